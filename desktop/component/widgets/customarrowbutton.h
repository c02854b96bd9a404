/*
 * Declares the button's colours, metrics and painting hooks. The state colours and the spacing are
 * also Qt properties, so they can be set by name, for instance from a style sheet with the
 * qproperty- prefix. Radius, text colour, icon and icon size are reachable only through their
 * setters.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QPushButton>

// A pill-shaped push button that paints its own background, its text and an icon after the
// text; text and icon form one group centred in the pill.
class CustomArrowButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor normalColor READ normalColor WRITE setNormalColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QColor pressedColor READ pressedColor WRITE setPressedColor)
    Q_PROPERTY(int iconTextSpacing READ iconTextSpacing WRITE setIconTextSpacing)

public:
    explicit CustomArrowButton(QWidget *parent = nullptr);
    explicit CustomArrowButton(const QString &text, QWidget *parent = nullptr);

    void setBorderRadius(int radius);
    void setCustomIcon(const QIcon &icon);
    void setCustomIconSize(const QSize &size);
    void setIconTextSpacing(int spacing);
    int iconTextSpacing() const { return m_iconTextSpacing; }
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setNormalColor(const QColor &color);
    QColor normalColor() const { return m_normalColor; }
    void setHoverColor(const QColor &color);
    QColor hoverColor() const { return m_hoverColor; }
    void setPressedColor(const QColor &color);
    QColor pressedColor() const { return m_pressedColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupButton();
    // Shared by both size hints, so they agree on what the content needs.
    int contentWidth() const;

    QIcon m_customIcon;
    // Used for layout and painting in place of QPushButton's own iconSize(), which has no effect
    // here.
    QSize m_customIconSize{16, 16};
    int m_iconTextSpacing = 0;
    QColor m_textColor{0x1E, 0x1F, 0x22};
    // The three state colours start out equal, so hovering and pressing show no change until the
    // owner sets different ones.
    QColor m_normalColor{0x00, 0xFF, 0xE6};
    QColor m_hoverColor{0x00, 0xFF, 0xE6};
    QColor m_pressedColor{0x00, 0xFF, 0xE6};
    int m_paddingLeft = 16;
    int m_paddingTop = 6;
    int m_paddingRight = 16;
    int m_paddingBottom = 6;
    int m_borderRadius = 8;
};
