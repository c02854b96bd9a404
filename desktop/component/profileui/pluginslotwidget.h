#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QHBoxLayout;

// The action tile of an accessory control: a 16 x 16 icon that may be tinted with one colour, a
// one-line title elided to its room, and an optional background picture behind both. The inner
// container takes the mouse and drops for the labels, so the owner watches one widget.
class PluginSlotWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PluginSlotWidget(QWidget* parent = nullptr);
    ~PluginSlotWidget() override;

    void setText(const QString& text);
    // The full text; the label may show it elided.
    QString text() const { return m_fullText; }
    // An invalid colour keeps the earlier tint; Qt::transparent itself turns tinting off.
    void setIcon(const QPixmap& pixmap, const QColor& color);
    // The picture the icon label shows (tinted when a tint is set).
    QPixmap icon() const;
    void setBackgroundPixmap(const QPixmap& pixmap);
    QPixmap backgroundPixmap() const { return m_background; }
    void setTextStyleSheet(const QString& styleSheet);
    QWidget* interactionTarget() const;
    // What the text label shows now.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Form
    {
        QHBoxLayout* horizontalLayout = nullptr;
        QWidget* widget = nullptr;
        QHBoxLayout* horizontalLayout_2 = nullptr;
        QLabel* icon = nullptr;
        QLabel* text = nullptr;
    };
    void elideText();
    void tintIcon();

    Form* m_ui = nullptr;
    QPixmap m_background;
    QPixmap m_icon;
    QString m_fullText;
    QColor m_tint = Qt::transparent;
};
