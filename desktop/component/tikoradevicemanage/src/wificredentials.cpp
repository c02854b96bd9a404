#include "wificredentials.h"

#include <QCoreApplication>

namespace WifiCredentials {

QString problem(const QString &ssid, const QString &password)
{
    const qsizetype ssidBytes = ssid.toUtf8().size();
    if (ssidBytes < 1 || ssidBytes > kMaxSsidBytes)
        return QCoreApplication::translate("TikoraStrTranslations", "Wi-Fi 名称须为 1 到 32 个字节");
    for (const QChar c : ssid) {
        if (c.category() == QChar::Other_Control)
            return QCoreApplication::translate("TikoraStrTranslations", "Wi-Fi 名称不能包含控制字符");
    }
    bool printable = password.size() >= kMinPasswordLength && password.size() <= kMaxPasswordLength;
    for (const QChar c : password)
        printable = printable && c.unicode() >= 0x20 && c.unicode() <= 0x7e;
    if (!printable)
        return QCoreApplication::translate("TikoraStrTranslations",
                                           "Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号");
    return QString();
}

}  // namespace WifiCredentials
