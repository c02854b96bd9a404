#include "deviceprotocolerror.h"

#include <QCoreApplication>

QString DeviceProtocolError::refusalText(int code, const QString& clockMessage)
{
    const QString said = clockMessage.trimmed();
    if (code == 0) {
        if (said.isEmpty())
            return QCoreApplication::translate("DeviceProtocolError", "时钟拒绝了请求");
        return QCoreApplication::translate("DeviceProtocolError", "时钟拒绝了请求:%1").arg(said);
    }
    if (said.isEmpty())
        return QCoreApplication::translate("DeviceProtocolError", "时钟拒绝了请求(代码 %1)").arg(code);
    return QCoreApplication::translate("DeviceProtocolError", "时钟拒绝了请求(代码 %1):%2")
        .arg(QString::number(code), said);
}
