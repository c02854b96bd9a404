#include "obsstudio.h"

QJsonObject ObsStudio::getParam(const QJsonObject &envelope)
{
    return envelope.value(QStringLiteral("param")).toObject();
}

void ObsStudio::setParam(QJsonObject &envelope, const QJsonObject &param)
{
    envelope.insert(QStringLiteral("param"), param);
}
