/*
 * Gives Qt sliders a value bubble and several ways to present their integer position: with a ratio
 * and suffix, with zero left out, or as a decimal. BaseSliderEx holds the bubble and handles the
 * pointer entering and leaving; the variants override updatePopup() as their hook for it. QSlider
 * still holds the integer position in all of them, so a variant's public value is a view of that
 * position.
 */
#pragma once

#include <QSlider>
#include <QWidget>

// The value bubble shown above a slider.
class CustomPopup : public QWidget
{
    Q_OBJECT

public:
    explicit CustomPopup(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void moveToPos(const QPointF &point);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text = QStringLiteral("0");
};

// A slider that shows its value in a bubble while the pointer is over it.
class BaseSliderEx : public QSlider
{
    Q_OBJECT

public:
    explicit BaseSliderEx(QWidget *parent = nullptr);
    BaseSliderEx(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~BaseSliderEx() override;

    CustomPopup *popup() const { return m_popup; }

public slots:
    // Empty rather than pure virtual, so a plain BaseSliderEx can be created; calling this on one
    // changes nothing.
    virtual void updatePopup() {}

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Moves the bubble over the value's share of the slider; false when the range is empty.
    bool placePopup();

    CustomPopup *m_popup = nullptr;

private:
    void init();
};

class CustomSlider : public BaseSliderEx
{
    Q_OBJECT

public:
    using BaseSliderEx::BaseSliderEx;

    void showValuePercent(bool show);
    void setRatio(int ratio) { m_ratio = ratio; }
    int getRatio() const { return m_ratio; }

public slots:
    void updatePopup() override;

protected:
    QString m_suffix;
    int m_ratio = 1;
};

// Leaves out zero: the public values run ... -2, -1, 1, 2 ...
class CustomStepSlider : public CustomSlider
{
    Q_OBJECT

public:
    using CustomSlider::CustomSlider;

    // value() and setValue() hide the QSlider functions, which are not virtual: code that holds
    // this object as a QSlider pointer works on the raw position, not on the public value.
    int value() const;
    void setValue(int value);

signals:
    // Hides the QAbstractSlider signal of the same name, so a connection has to name
    // CustomStepSlider::valueChanged to get this one.
    void valueChanged(int value);

public slots:
    void updatePopup() override;
};

// Maps the integer positions onto a decimal range with a step and a display precision.
class FloatSlider : public BaseSliderEx
{
    Q_OBJECT
    Q_PROPERTY(double floatMin READ floatMin WRITE setFloatMin NOTIFY floatMinChanged)
    Q_PROPERTY(double floatMax READ floatMax WRITE setFloatMax NOTIFY floatMaxChanged)
    Q_PROPERTY(double floatStep READ floatStep WRITE setFloatStep NOTIFY floatStepChanged)
    Q_PROPERTY(double floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)

public:
    explicit FloatSlider(QWidget *parent = nullptr);
    FloatSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    double floatMin() const { return m_floatMin; }
    double floatMax() const { return m_floatMax; }
    double floatStep() const { return m_floatStep; }
    // Worked out from the integer position at each read. No decimal is stored, so a value between
    // two positions cannot be kept.
    double floatValue() const { return mapIntToFloat(QSlider::value()); }
    int precision() const { return m_precision; }

    void setFloatMin(double min);
    void setFloatMax(double max);
    void setFloatStep(double step);
    void setPrecision(int precision);
    void setUint(const QString &unit) { m_unit = unit; }

    int mapFloatToInt(double value) const;
    double mapIntToFloat(int value) const;

signals:
    void floatMinChanged(double min);
    void floatMaxChanged(double max);
    void floatStepChanged(double step);
    void floatValueChanged(double value);

public slots:
    void setFloatValue(double value);
    void updatePopup() override;

private:
    // Separate from BaseSliderEx::init(), which is private there and cannot be called from here.
    void init();
    void updateIntRange();

    double m_floatMin = 0.0;
    double m_floatMax = 10.0;
    double m_floatStep = 0.1;
    int m_precision = 1;
    QString m_unit;
};
