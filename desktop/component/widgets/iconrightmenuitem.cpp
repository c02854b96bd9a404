/*
 * Builds a menu row from a push button with two child labels placed at fixed positions, one for
 * the text and one for the icon. The button's style sheet has a second rule for the "hovered"
 * property, which the owner switches through setHovered(). Clicks are passed on as triggered().
 */
#include "iconrightmenuitem.h"

#include <QIcon>
#include <QLabel>
#include <QStyle>

IconRightMenuItem::IconRightMenuItem(const QString &text, const QString &iconPath, const QSize &iconSize,
                                     const QSize &rowSize, const QSize &textSize, const QPoint &textPos,
                                     const QPoint &iconOffset, int bottomMargin, int fontSize,
                                     const QString &textColor, const QString &fontFamily,
                                     const QString &hoverBackground, int cornerRadius, QWidget *parent)
    : QPushButton(parent)
    , m_textLabel(new QLabel(text, this))
    , m_iconLabel(new QLabel(this))
    , m_iconSize(iconSize)
{
    setFixedSize(rowSize);
    m_textLabel->setFixedSize(textSize);
    m_textLabel->move(textPos);
    m_textLabel->setStyleSheet(QStringLiteral("\n          color: %1;\n          background: transparent;\n"
                                              "          font-family: %2;\n          font-size: %3px;\n"
                                              "          font-weight: 400;\n      ")
                                   .arg(textColor, fontFamily)
                                   .arg(fontSize));
    m_iconLabel->setFixedSize(iconSize);
    // iconOffset.x() counts from the right edge: a 200 px row with a 16 px icon and an offset of
    // 10 puts the label at x = 174.
    m_iconLabel->move(rowSize.width() - iconOffset.x() - iconSize.width(), iconOffset.y());
    m_iconLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    setActionIcon(iconPath);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("IconRightMenuItem { background: transparent; border-radius: %1px; "
                                 "margin-bottom: %2px; }IconRightMenuItem[hovered=\"true\"] { "
                                 "background: %3; border: none; }QWidget { background: transparent; }")
                      .arg(cornerRadius)
                      .arg(bottomMargin)
                      .arg(hoverBackground));
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, &IconRightMenuItem::triggered);
}

void IconRightMenuItem::setActionIcon(const QString &path)
{
    const QPixmap pixmap = path.isEmpty()
        ? QPixmap()
        : QIcon(path).pixmap(m_iconSize, QIcon::Normal, QIcon::Off);
    // An empty path or an image that can't be loaded hides the label, and a later valid icon shows
    // it again.
    if (pixmap.isNull()) {
        m_iconLabel->hide();
        return;
    }
    m_iconLabel->setPixmap(pixmap);
    m_iconLabel->show();
}

void IconRightMenuItem::setActionIconSize(const QSize &size)
{
    // Stored as well as applied, because setActionIcon() renders the next pixmap at this size.
    m_iconSize = size;
    m_iconLabel->setFixedSize(size);
    m_iconLabel->move(width() - size.width(), m_iconLabel->y());
}

void IconRightMenuItem::setActionText(const QString &text)
{
    m_textLabel->setText(text);
}

void IconRightMenuItem::setHovered(bool hovered)
{
    // A disabled row keeps its current state, and an unchanged value skips the restyling below.
    if (!isEnabled() || hovered == m_hovered)
        return;
    m_hovered = hovered;
    setProperty("hovered", hovered);
    // Qt doesn't re-evaluate property selectors when a dynamic property changes, so without this
    // pair the background would stay the same.
    style()->unpolish(this);
    style()->polish(this);
    update();
}
