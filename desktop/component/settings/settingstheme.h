#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// Colours, font and style sheet shared by the settings window and its widgets.
namespace SettingsTheme {

inline const QColor CardBg{0x31, 0x33, 0x38};
inline const QColor BorderSubtle{0x40, 0x42, 0x49};
inline const QColor SurfaceHover{0x40, 0x42, 0x49};
inline const QColor BorderPopup{0x4F, 0x50, 0x58};
inline const QColor SwitchOffTrack{0x4F, 0x50, 0x58};
inline const QColor TextPrimary{0xFF, 0xFF, 0xFF};
inline const QColor TextSecondary{0xA6, 0xA6, 0xA6};
inline const QColor Accent{0x00, 0xFF, 0xE6};
inline const QColor SliderTrack{0x18, 0x19, 0x1B};
inline const QColor SwitchKnobOn{0x1E, 0x1F, 0x22};
inline const QColor MaskColor{0, 0, 0, 128};

// "Source Han Sans SC" at pixelSize pixels, weight 700 when bold, else 400.
QFont font(int pixelSize, bool bold);

// The style sheet of the settings window: labels by their "role" property, buttons by their
// "variant" property, message boxes opened from the pages kept readable on the dark background.
QString styleSheet();

} // namespace SettingsTheme
