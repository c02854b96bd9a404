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
    bool passphrase = password.size() >= kMinPasswordLength && password.size() <= kMaxPasswordLength;
    bool rawKey = password.size() == kRawKeyHexDigits;
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        passphrase = passphrase && u >= 0x20 && u <= 0x7e;
        rawKey = rawKey && ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'));
    }
    if (!passphrase && !rawKey)
        return passwordRule();
    return QString();
}

QString passwordRule()
{
    return QCoreApplication::translate("TikoraStrTranslations",
                                       "Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数");
}

}  // namespace WifiCredentials
