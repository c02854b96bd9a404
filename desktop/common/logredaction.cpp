#include "logredaction.h"

#include <QJsonDocument>
#include <QRegularExpression>

QString LogRedaction::redact(const QString &text)
{
    // A key among the three, its colon, then a string (closed, or open to the end of a cut-off
    // text) or a bare value up to the next separator.
    static const QRegularExpression secret(
        QStringLiteral(R"re(("(?:password|mqtt_pwd|token)"\s*:\s*)(?:"(?:[^"\\]|\\.)*(?:"|\\?$)|[^,}\]\s]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(secret, QStringLiteral("\\1\"***\""));
    return out;
}

QString LogRedaction::redact(const QByteArray &utf8)
{
    return redact(QString::fromUtf8(utf8));
}

QString LogRedaction::redact(const QJsonObject &object)
{
    return redact(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
