#pragma once

#include <QAbstractButton>

class QPropertyAnimation;

// The on/off switch of the settings window. A user change animates the knob; values read from a
// device or a store are shown with setInitialChecked, which emits nothing.
class SettingsSwitch : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(double knobPos READ knobPos WRITE setKnobPos)

public:
    explicit SettingsSwitch(QWidget *parent = nullptr);

    void setInitialChecked(bool checked);
    double knobPos() const { return m_knobPos; }
    void setKnobPos(double pos);
    QPropertyAnimation *animation() const { return m_animation; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void animateTo(double target);

    double m_knobPos = 0.0;
    QPropertyAnimation *m_animation = nullptr;
};
