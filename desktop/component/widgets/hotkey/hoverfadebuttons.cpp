#include "hoverfadebuttons.h"

#include <QStyle>
#include <QStyleOptionButton>

QColor lerpColor(const QColor &from, const QColor &to, double t)
{
    const auto mix = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

HoverFadeCheckBox::HoverFadeCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
    , m_fader(this)
{
}

QColor HoverFadeCheckBox::outlineColor() const
{
    if (isChecked() || m_fader.hover() <= 0.0)
        return {};
    return lerpColor(QColor(0xdf, 0xde, 0xdf), QColor(0x00, 0xff, 0xe6), m_fader.hover());
}

bool HoverFadeCheckBox::event(QEvent *event)
{
    m_fader.handle(this, event);
    return QCheckBox::event(event);
}

void HoverFadeCheckBox::paintEvent(QPaintEvent *event)
{
    QCheckBox::paintEvent(event);
    const QColor outline = outlineColor();
    if (!outline.isValid())
        return;
    QStyleOptionButton option;
    option.initFrom(this);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    if (!indicator.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(indicator.topLeft());
    QPen pen(outline, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2.8, 2.8, 14.4, 14.4), 3.2, 3.2);
}
