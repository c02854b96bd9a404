#pragma once

#include "hostevent.h"

#include <QString>

#include <optional>

namespace detail {
// What a key tile applies to its title label.
struct FontParam
{
    bool showTitle = true;
    int pointSize = 9;
    QString family;
    QString styleSheet;
    unsigned int color = 0xFFFFFF;
    Qt::Alignment alignment = Qt::AlignBottom | Qt::AlignHCenter;
};

FontParam getFontParam(const KeyAction::ViewParam::FontInfo &font);
// The key's own font when present, else the deck-wide default when one was received, else the
// built-in default.
FontParam getFontParam(const std::optional<KeyAction::ViewParam::FontInfo> &font);
FontParam builtInFontParam();

// The deck-wide default title font the host sent last; empty until one arrives.
const std::optional<KeyAction::ViewParam::FontInfo> &defaultFontInfo();
void setDefaultFontInfo(const std::optional<KeyAction::ViewParam::FontInfo> &font);
} // namespace detail
