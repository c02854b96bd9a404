/*
 * Paints a flat push button by itself: a rounded background in the colour of the current state,
 * then the text, then an optional icon. The setters store a value and schedule a repaint, and
 * paintEvent() reads all of them afresh. contentWidth() measures the same text, icon and spacing
 * that paintEvent() lays out, so a change to one layout has to be made in the other too.
 */
#include "customarrowbutton.h"

#include <QPainter>

namespace {
constexpr int kButtonHeight = 44;
constexpr int kMinimumWidth = 112;
}

CustomArrowButton::CustomArrowButton(QWidget *parent) : QPushButton(parent)
{
    setupButton();
}

CustomArrowButton::CustomArrowButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setupButton();
}

void CustomArrowButton::setupButton()
{
    setFlat(true);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Enter and leave must repaint the hover colour.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

void CustomArrowButton::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    update();
}

void CustomArrowButton::setCustomIcon(const QIcon &icon)
{
    m_customIcon = icon;
    update();
}

void CustomArrowButton::setCustomIconSize(const QSize &size)
{
    m_customIconSize = size;
    update();
}

void CustomArrowButton::setIconTextSpacing(int spacing)
{
    m_iconTextSpacing = spacing;
    update();
}

void CustomArrowButton::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void CustomArrowButton::setNormalColor(const QColor &color)
{
    m_normalColor = color;
    update();
}

void CustomArrowButton::setHoverColor(const QColor &color)
{
    m_hoverColor = color;
    update();
}

void CustomArrowButton::setPressedColor(const QColor &color)
{
    m_pressedColor = color;
    update();
}

// Width of the text, icon, spacing and side paddings. Text of 60, an icon of 16, spacing 4 and
// paddings of 16 each give 112. Without an icon the icon width is 0 but the spacing still counts,
// as it does in paintEvent(), giving 96.
int CustomArrowButton::contentWidth() const
{
    const int iconWidth = m_customIcon.isNull() ? 0 : m_customIconSize.width();
    return fontMetrics().horizontalAdvance(text()) + iconWidth + m_iconTextSpacing + m_paddingLeft
        + m_paddingRight;
}

QSize CustomArrowButton::sizeHint() const
{
    return QSize(contentWidth(), kButtonHeight);
}

// Never narrower than kMinimumWidth: a content width of 96 yields 112, while 150 stays 150.
QSize CustomArrowButton::minimumSizeHint() const
{
    return QSize(qMax(kMinimumWidth, contentWidth()), kButtonHeight);
}

void CustomArrowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor background = m_normalColor;
    // Pressed is tested before hover because a button held down by the mouse is usually under it
    // as well, and the pressed colour must win.
    if (isDown())
        background = m_pressedColor;
    else if (underMouse())
        background = m_hoverColor;
    // Without this the pill would get an outline. The pen is set again before the text, which
    // would be invisible with no pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRect(0, 0, width(), height()), m_borderRadius, m_borderRadius);

    const QFontMetrics metrics = painter.fontMetrics();
    const int textAdvance = metrics.horizontalAdvance(text());
    const int fontHeight = metrics.height();
    // A missing icon gets width 0, so the text alone, with the spacing, is centred.
    const QSize iconSize = m_customIcon.isNull() ? QSize(0, m_customIconSize.height()) : m_customIconSize;

    // Text and icon are centred as one group; the paddings only size the button.
    const int x0 = (width() - iconSize.width() - textAdvance - m_iconTextSpacing) / 2;
    const QRect textRect(x0, (height() - fontHeight) / 2, textAdvance, fontHeight);
    painter.setPen(m_textColor);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());

    if (!m_customIcon.isNull()) {
        const QRect iconRect(textRect.right() + m_iconTextSpacing, (height() - iconSize.height()) / 2,
                             iconSize.width(), iconSize.height());
        m_customIcon.paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
}
