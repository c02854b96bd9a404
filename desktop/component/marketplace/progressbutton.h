#pragma once

#include "placedata.h"

#include <QColor>
#include <QPointer>
#include <QPushButton>

// The action button of a marketplace product. It paints itself: a rounded ground, while a
// download runs a bar filling it from the left, an optional border, and the text.
//
// A button can be linked to another (setInstance1): every later change made to this button is
// repeated on the linked one, and a click on the linked one counts as a click on this one. The
// details page's title button follows a card's button that way.
class ProgressButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(double progress READ progress WRITE setProgress)

public:
    explicit ProgressButton(QWidget* parent = nullptr);

    double progress() const { return m_progress; }
    int radius() const { return m_radius; }
    QColor progressColor() const { return m_progressColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor fontColor() const { return m_fontColor; }
    QColor borderColor() const { return m_borderColor; }
    int borderWidth() const { return m_borderWidth; }
    InstallState state() const { return m_state; }
    ProgressButton* linkedButton() const { return m_link; }

    // Percent; kept within 0 to 100. A value equal to the current one changes nothing, here or
    // along the link.
    void setProgress(double value);
    void setProgressColor(const QColor& color);
    void setProgressHintColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setFontColor(const QColor& color);
    void setBorderColor(const QColor& color);
    void setRadius(int radius);
    void setBorderWidth(int width);
    void setState(InstallState state);
    // Hides the base's setText so that the text reaches the linked buttons too.
    void setText(const QString& text);

    // Links other to this button (null removes the link); other copies this button at once.
    void setInstance1(ProgressButton* other);
    void updateContent(const ProgressButton* source);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template<typename Apply>
    void alongLink(Apply apply);

    double m_progress = 0;
    int m_radius = 5;
    QColor m_progressColor{0x00, 0x7A, 0xFF};
    QColor m_progressHintColor{Qt::transparent};
    QColor m_backgroundColor{Qt::transparent};
    QColor m_fontColor;
    QColor m_borderColor;
    int m_borderWidth = 0;
    InstallState m_state = Install;
    QPointer<ProgressButton> m_link;
};
