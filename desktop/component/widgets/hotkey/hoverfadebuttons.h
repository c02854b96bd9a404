#pragma once

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVariantAnimation>

// Hover effect of the hotkey selector's buttons: the hover colour shows at once when the cursor
// enters and fades back over 300 ms when it leaves.

// Each of red, green, blue and alpha moved from `from` towards `to` by t (0..1).
QColor lerpColor(const QColor &from, const QColor &to, double t);

namespace HoverFade {
constexpr int kFadeMs = 300;

// Shared by the buttons and the check box: the animation object and the hover value it drives.
class Fader
{
public:
    explicit Fader(QWidget *widget)
        : m_animation(new QVariantAnimation(widget))
    {
        widget->setAttribute(Qt::WA_Hover);
        m_animation->setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(m_animation, &QVariantAnimation::valueChanged, widget, [this, widget](const QVariant &value) {
            m_hover = value.toDouble();
            widget->update();
        });
    }

    // Runs before the widget's base class sees the event.
    void handle(QWidget *widget, QEvent *event)
    {
        if (event->type() == QEvent::HoverEnter) {
            m_animation->stop();
            m_hover = 1.0;
            widget->update();
        } else if (event->type() == QEvent::HoverLeave) {
            m_animation->stop();
            m_animation->setDuration(kFadeMs);
            m_animation->setStartValue(m_hover);
            m_animation->setEndValue(0.0);
            m_animation->start();
        }
    }

    double hover() const { return m_hover; }
    QVariantAnimation *animation() const { return m_animation; }

private:
    QVariantAnimation *m_animation;
    double m_hover = 0.0;
};
} // namespace HoverFade

// A tool or push button whose unchecked background is painted in a colour between its base and
// its hover colour; a checked button is left to its style sheet.
template<typename Base>
class HoverFadeButtonT : public Base
{
public:
    explicit HoverFadeButtonT(QWidget *parent = nullptr)
        : Base(parent)
        , m_fader(this)
    {
    }
    HoverFadeButtonT(const QString &text, QWidget *parent)
        : Base(text, parent)
        , m_fader(this)
    {
    }

    void setBaseColor(const QColor &color) { m_baseColor = color; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    QColor hoverColor() const { return m_hoverColor; }
    double hoverValue() const { return m_fader.hover(); }
    QVariantAnimation *fadeAnimation() const { return m_fader.animation(); }
    // The fill painted under the base class's drawing; transparent for a checked button.
    QColor currentFill() const
    {
        return this->isChecked() ? QColor(Qt::transparent) : lerpColor(m_baseColor, m_hoverColor, m_fader.hover());
    }

protected:
    bool event(QEvent *event) override
    {
        m_fader.handle(this, event);
        return Base::event(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        if (!this->isChecked()) {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(currentFill());
            painter.drawRoundedRect(QRectF(0, 0, this->width(), this->height()), 4, 4);
        }
        Base::paintEvent(event);
    }

private:
    HoverFade::Fader m_fader;
    QColor m_baseColor = Qt::transparent;
    QColor m_hoverColor = QColor(0x40, 0x42, 0x49);
};

using HoverFadeToolButton = HoverFadeButtonT<QToolButton>;
using HoverFadePushButton = HoverFadeButtonT<QPushButton>;

// A check box whose unchecked indicator gains a glowing outline while hovered.
class HoverFadeCheckBox : public QCheckBox
{
public:
    HoverFadeCheckBox(const QString &text, QWidget *parent = nullptr);

    double hoverValue() const { return m_fader.hover(); }
    QVariantAnimation *fadeAnimation() const { return m_fader.animation(); }
    // The outline's colour at the current hover value, invalid when none is drawn.
    QColor outlineColor() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    HoverFade::Fader m_fader;
};
