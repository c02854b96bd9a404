#pragma once

#include <QPushButton>
#include <QSize>

class QLabel;

// One clickable row of a hand-made menu: text at the left, an optional icon at the right edge
// and a rounded background while the row is marked as hovered.
class IconRightMenuItem : public QPushButton
{
    Q_OBJECT
public:
    IconRightMenuItem(const QString &text, const QString &iconPath, const QSize &iconSize,
                      const QSize &rowSize, const QSize &textSize, const QPoint &textPos,
                      const QPoint &iconOffset, int bottomMargin, int fontSize,
                      const QString &textColor, const QString &fontFamily,
                      const QString &hoverBackground, int cornerRadius, QWidget *parent = nullptr);

    void setActionIcon(const QString &path);
    void setActionIconSize(const QSize &size);
    void setActionText(const QString &text);
    void setHovered(bool hovered);
    bool isHovered() const { return m_hovered; }

    QLabel *textLabel() const { return m_textLabel; }
    QLabel *iconLabel() const { return m_iconLabel; }

signals:
    void triggered();

private:
    QLabel *m_textLabel;
    QLabel *m_iconLabel;
    QSize m_iconSize;
    bool m_hovered = false;
};
