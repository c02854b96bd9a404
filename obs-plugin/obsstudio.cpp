/*
 * Reads and writes message fields for the handlers; getParam returns a copy, so changes count only
 * after setParam.
 */
#include "obsstudio.h"

QJsonObject ObsStudio::getParam(const QJsonObject &envelope)
{
    return envelope.value(QStringLiteral("param")).toObject();
}

int ObsStudio::msgtypeOf(const QJsonObject &envelope)
{
    return envelope.value(QStringLiteral("msgtype")).toInt();
}

void ObsStudio::setParam(QJsonObject &envelope, const QJsonObject &param)
{
    envelope.insert(QStringLiteral("param"), param);
}
