#include "citydatabasepackageinfo.h"

#include <QRegularExpression>

bool CityDatabasePackageInfo::fromJson(const QJsonObject& json, CityDatabasePackageInfo* info, QString* errorMessage)
{
    auto fail = [errorMessage](const QString& message) {
        if (errorMessage)
            *errorMessage = message;
        return false;
    };
    if (!info)
        return fail(QStringLiteral("Package info output is null"));
    const QJsonValue version = json.value(QStringLiteral("version"));
    if (!version.isString())
        return fail(QStringLiteral("Package version must be a string"));
    QString versionError;
    if (!parseCityDataVersion(version.toString(), &versionError))
        return fail(versionError);
    const QJsonValue fileUrl = json.value(QStringLiteral("fileUrl"));
    if (!fileUrl.isString())
        return fail(QStringLiteral("Package fileUrl must be a string"));
    const QUrl url(fileUrl.toString(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || url.host(QUrl::FullyDecoded).isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return fail(QStringLiteral("Package fileUrl must be an absolute HTTP(S) URL"));
    QByteArray digest;
    if (json.contains(QStringLiteral("sha256"))) {
        const QJsonValue sha = json.value(QStringLiteral("sha256"));
        if (!sha.isString())
            return fail(QStringLiteral("Package sha256 must be a string"));
        // The whole text: "$" alone would let a final line feed through.
        static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
        if (!hex.match(sha.toString()).hasMatch())
            return fail(QStringLiteral("Package sha256 must be 64 lowercase hex characters"));
        digest = sha.toString().toLatin1();
    } else if (scheme == QLatin1String("http")) {
        return fail(QStringLiteral("Package over http must carry a sha256"));
    }
    info->version = version.toString();
    info->fileUrl = url;
    info->sha256 = digest;
    if (errorMessage)
        errorMessage->clear();
    return true;
}
