#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QLabel;

// The action tile of an accessory control: a background picture with the action's icon and
// title on it. One inner widget covering the tile receives its mouse, key and drag events, so
// the owner watches a single widget.
class PluginSlotWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PluginSlotWidget(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    // Recoloured with mask unless the mask is transparent (or invalid).
    void setIcon(const QPixmap& icon, const QColor& mask);
    QPixmap icon() const;
    void setBackgroundPixmap(const QPixmap& background);
    QPixmap backgroundPixmap() const { return m_background; }
    void setTextStyleSheet(const QString& styleSheet);
    QWidget* interactionTarget() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_background;
    QWidget* m_target = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};
