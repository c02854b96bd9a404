#include "fontsettings.h"

#include <QColor>
#include <QRegularExpression>

namespace {
const int s_fontSettingsMetaType = qRegisterMetaType<FontSettings>("FontSettings");
}

int FontSettings::colorValue(const QString& color)
{
    QColor parsed(color);
    if (!parsed.isValid()) {
        // The stored default "dfdfdf" lacks the "#"; reading it as no colour would turn every
        // default title black, so six bare hex digits count as a colour text too.
        static const QRegularExpression bareHex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
        if (bareHex.match(color).hasMatch())
            parsed = QColor(QLatin1Char('#') + color);
    }
    if (!parsed.isValid())
        return 0;
    return static_cast<int>(parsed.rgb() & 0xFFFFFFu);
}

QJsonObject FontSettings::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("FontName"), fontName);
    json.insert(QStringLiteral("Size"), size);
    json.insert(QStringLiteral("Color"), colorValue(color));
    json.insert(QStringLiteral("Align"), align);
    json.insert(QStringLiteral("ShowTitle"), showTitle);
    json.insert(QStringLiteral("Weight"), weight);
    return json;
}
