#include "font_param.h"

#include <QColor>

namespace detail {

namespace {
std::optional<KeyAction::ViewParam::FontInfo> &deckDefault()
{
    static std::optional<KeyAction::ViewParam::FontInfo> font;
    return font;
}
}

FontParam getFontParam(const KeyAction::ViewParam::FontInfo &font)
{
    FontParam param;
    param.pointSize = font.size - 3;
    param.family = font.fontName;
    Qt::Alignment vertical = Qt::AlignBottom;
    if (font.align == QLatin1String("top"))
        vertical = Qt::AlignTop;
    else if (font.align == QLatin1String("center"))
        vertical = Qt::AlignVCenter;
    param.alignment = vertical | Qt::AlignHCenter;
    param.color = static_cast<unsigned int>(font.color) & 0xFFFFFF;
    param.styleSheet = QStringLiteral("color: %1").arg(QColor::fromRgb(param.color).name());
    param.showTitle = font.showTitle;
    return param;
}

FontParam builtInFontParam()
{
    FontParam param;
    param.showTitle = true;
    param.pointSize = 9;
    param.family = QStringLiteral("Source Han Sans SC");
    param.styleSheet = QStringLiteral("color: white;");
    param.color = 0xFFFFFF;
    param.alignment = Qt::AlignBottom | Qt::AlignHCenter;
    return param;
}

FontParam getFontParam(const std::optional<KeyAction::ViewParam::FontInfo> &font)
{
    if (font)
        return getFontParam(*font);
    if (deckDefault())
        return getFontParam(*deckDefault());
    return builtInFontParam();
}

const std::optional<KeyAction::ViewParam::FontInfo> &defaultFontInfo()
{
    return deckDefault();
}

void setDefaultFontInfo(const std::optional<KeyAction::ViewParam::FontInfo> &font)
{
    deckDefault() = font;
}

} // namespace detail
