#pragma once

#include <QColor>
#include <QFont>
#include <QJsonObject>
#include <QLabel>

// The title of a key as the on-screen device shows it: the label text in the key-title font,
// filled with the title colour and ringed by a thin black outline so it stays readable over any
// key image; with a cyan rounded frame around the key while selected. Paints everything itself.
class OutlineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit OutlineLabel(QWidget *parent = nullptr);

    // Applies a key-title font object ("FontName", "Size", "Align", "Weight", "Color",
    // "ShowTitle") and repaints.
    void SetFontObject(QJsonObject font);
    // Shows at the next paint; callers restyle the key right after.
    void setSelected(bool selected, double radius);

    QFont titleFont() const { return m_font; }
    QColor textColor() const { return m_textColor; }
    QColor outlineColor() const { return m_outlineColor; }
    bool showTitle() const { return m_showTitle; }
    bool isSelected() const { return m_selected; }
    double borderRadius() const { return m_borderRadius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawGlyphPath(QPainter &painter, const QPainterPath &path) const;

    QFont m_font;
    QColor m_textColor;
    QColor m_outlineColor;
    bool m_showTitle = true;
    bool m_selected = false;
    double m_borderRadius = 16.0;
};
