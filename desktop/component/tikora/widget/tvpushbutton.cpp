/*
 * Sets the fixed looks of the panels' buttons, check boxes and separators through style sheets and
 * sizes. A button's constructor sets only the cursor and height; its owner then picks a look with
 * one of the initStyle functions, each of which replaces the previous sheet.
 */
#include "tvpushbutton.h"

namespace {
// The border argument is a complete value, such as "none" or "1px solid #65686D". The rules name
// the class, so they do not spill over to child widgets of other types.
QString outlinedLook(const char *background, const char *colour, const char *border)
{
    return QStringLiteral(
               "TvPushButton{font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400;"
               " font-size: 14px; line-height: 20px; letter-spacing: 0px; border-radius: 4px;"
               " padding: 6px 16px; background: %1; color: %2; border: %3;}")
        .arg(QLatin1String(background), QLatin1String(colour), QLatin1String(border));
}
}

TvPushButton::TvPushButton(QWidget *parent) : QPushButton(parent)
{
    // Virtual dispatch does not reach a subclass during construction, so an override of setupUI()
    // is not run from here; the qualified call makes that plain.
    TvPushButton::setupUI();
}

TvPushButton::TvPushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    TvPushButton::setupUI();
}

void TvPushButton::setupUI()
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
}

void TvPushButton::initStyle() { setStyleSheet(outlinedLook("#00FFE6", "#1E1F22", "none")); }
void TvPushButton::initStyleV2() { setStyleSheet(outlinedLook("transparent", "#A6A6A6", "1px solid #65686D")); }
void TvPushButton::initStyleV3() { setStyleSheet(outlinedLook("transparent", "#FFFFFF", "1px solid #FFFFFF")); }
void TvPushButton::initStyleV4() { setStyleSheet(outlinedLook("rgba(0,0,0,0)", "#00FFE6", "1px solid #00FFE6")); }

void TvPushButton::initStyleV5()
{
    setStyleSheet(QStringLiteral(
        "TvPushButton{background: transparent; border: none; border-radius: 4px;}"
        "TvPushButton:hover{border: 1px solid #FFFFFF;}"
        "TvPushButton:disabled{border: none;}"));
    // With the 32 px height from setupUI() this makes a square icon button. The width and icon
    // size remain if another look is applied later.
    setFixedWidth(32);
    setIconSize(QSize(24, 24));
}

TvCheckBox::TvCheckBox(QWidget *parent) : QCheckBox(parent)
{
    applyLook();
}

TvCheckBox::TvCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    applyLook();
}

void TvCheckBox::applyLook()
{
    QFont f(QStringLiteral("Source Han Sans CN"));
    f.setWeight(QFont::Normal);
    f.setStyle(QFont::StyleNormal);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    f.setPixelSize(14);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    // The label turns from grey to white when checked, along with the indicator image; the font
    // comes from the QFont above.
    setStyleSheet(QStringLiteral(
        "QCheckBox{min-height: 20px; spacing: 4px; color: #A6A6A6; background: transparent;}"
        "QCheckBox:checked{color: #FFFFFF;}"
        "QCheckBox::indicator{width: 20px; height: 20px;}"
        "QCheckBox::indicator:unchecked{image: url(:/resource/images/option_off.svg);}"
        "QCheckBox::indicator:checked{image: url(:/resource/images/option_on.svg);}"));
}

VLine::VLine(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("line"));
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
    // An alpha of 20 out of 255 leaves the white line at about 8 percent opacity.
    setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 20);"));
    setFixedWidth(1);
}
