/*
 * Draws a push button in two passes: the style paints the frame without content, then the icon and
 * text are painted at positions computed here. The painting and the two position getters share one
 * calculation, so they agree as long as both go through place().
 */
#include "settingstextbutton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int Gap = 8;

} // namespace

SettingsTextButton::SettingsTextButton(QWidget *parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

QSize SettingsTextButton::sizeHint() const
{
    // The icon size counts only when an icon is set, since iconSize() has a value even without
    // one.
    const int iconWidth = icon().isNull() ? 0 : iconSize().width();
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // The size a plain push button with the same text, icon and style would ask for.
    const QSize plain = QPushButton::sizeHint();
    int width;
    // Qt's own hint already counts 4 px between icon and text, so 4 more make room for the gap of
    // 8.
    if (iconWidth > 0 && textWidth > 0)
        width = qMax(plain.width() + 4, iconWidth + Gap + textWidth);
    else
        width = qMax(plain.width(), iconWidth + textWidth);
    return QSize(width, plain.height());
}

QSize SettingsTextButton::minimumSizeHint() const
{
    return sizeHint();
}

// Works from the current state on each call and stores nothing. With contents starting at 20 and
// 100 wide, a 16 px icon and 40 px of text, the group is 64 wide, half the rest is 18, the icon
// starts at 38 and the text at 62.
SettingsTextButton::Placement SettingsTextButton::place() const
{
    Placement placement;
    QStyleOptionButton option;
    initStyleOption(&option);
    placement.contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int iconWidth = icon().isNull() ? 0 : iconSize().width();
    placement.textWidth = fontMetrics().horizontalAdvance(text());
    const int gap = iconWidth > 0 && placement.textWidth > 0 ? Gap : 0;
    const int group = iconWidth + gap + placement.textWidth;
    const int half = (placement.contents.width() - group) / 2;
    // A group wider than the contents starts at their left edge instead of moving out to the left.
    int left = placement.contents.left() + (half >= 1 ? half : 0);
    if (iconWidth > 0) {
        placement.iconLeft = left;
        left += iconWidth + gap;
    }
    if (placement.textWidth > 0)
        placement.textLeft = left;
    return placement;
}

int SettingsTextButton::iconLeft() const
{
    return place().iconLeft;
}

int SettingsTextButton::textLeft() const
{
    return place().textLeft;
}

void SettingsTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon left in the option would be drawn by the style as well and appear twice.
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    const Placement placement = place();
    const QRect contents = placement.contents;
    // The default of -1 marks a missing part, which is then not drawn.
    if (placement.iconLeft >= 0) {
        const QSize size = iconSize();
        const QRect iconRect(placement.iconLeft, contents.top() + (contents.height() - size.height()) / 2,
                             size.width(), size.height());
        icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
    }
    if (placement.textLeft >= 0) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(QRect(placement.textLeft, contents.top(), placement.textWidth, contents.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}
