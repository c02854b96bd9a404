#include "stylesheetdata.h"

QString StyleSheetData::getStyleSheet() const
{
    QString out = selector ? QStringLiteral("%1 {").arg(*selector) : QStringLiteral("{");
    if (backgroundColor)
        out += QStringLiteral("background-color: %1; ").arg(*backgroundColor);
    if (borderWidth && borderColor)
        out += QStringLiteral("border: %1px solid %2; ").arg(*borderWidth).arg(*borderColor);
    if (borderRadius)
        out += QStringLiteral("border-radius: %1px; ").arg(*borderRadius);
    if (color)
        out += QStringLiteral("color: %1; ").arg(*color);
    if (fontFamily)
        out += QStringLiteral("font-family: %1; ").arg(*fontFamily);
    if (fontSize)
        out += QStringLiteral("font-size: %1px; ").arg(*fontSize);
    if (fontWeight)
        out += QStringLiteral("font-weight: %1; ").arg(*fontWeight);
    if (minHeight)
        out += QStringLiteral("min-height: %1px; ").arg(*minHeight);
    if (padding)
        out += QStringLiteral("padding: %1; ").arg(*padding);
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        out += QStringLiteral("%1: %2; ").arg(it.key(), it.value());
    out += QLatin1Char('}');
    for (auto it = nested.cbegin(); it != nested.cend(); ++it) {
        if (selector)
            out += QStringLiteral(" %1%2 ").arg(*selector, it.key());
        out += it.value().getStyleSheet();
    }
    return out;
}
