/*
 * Provides sliders that show their value in a bubble above the handle while the pointer is over
 * them. The base class creates, shows and places the bubble, and each slider kind writes its own
 * text in updatePopup, which runs on entry and on each value change. FloatSlider keeps an integer
 * position underneath and converts it with its minimum, step and precision.
 */
#include "customslider.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QtMath>

namespace {
// To the nearest integer, halves away from zero.
int roundAway(double value)
{
    // For example, 2.5 gives 3 and -2.5 gives -3.
    return int(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}
}

CustomPopup::CustomPopup(QWidget *parent) : QWidget(parent)
{
    // As a tool window the bubble can extend beyond the slider, though the slider remains its
    // parent.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(60, 30);
}

void CustomPopup::setText(const QString &text)
{
    m_text = text;
    update();
}

// The point is where the arrow's tip goes, at the bottom centre of the bubble.
void CustomPopup::moveToPos(const QPointF &point)
{
    move(int(point.x() - width() * 0.5), int(point.y() - height()));
}

void CustomPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRect(0, 0, w, h - 10), 5, 5);
    // At 60x30, c is 29: the arrow runs from (34, 19) to its tip at (29, 29) and back up to (24,
    // 19), under a body 20 high.
    const int c = (w - 1) / 2;
    QPainterPath pointer;
    pointer.setFillRule(Qt::OddEvenFill);
    pointer.moveTo(c + 5, h - 11);
    pointer.lineTo(c, h - 1);
    pointer.lineTo(c - 5, h - 11);
    pointer.lineTo(c + 5, h - 11);
    painter.drawPath(pointer);
    QFont f = font();
    f.setPointSize(9);
    painter.setFont(f);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(5, 5), QPoint(w - 6, h - 16)), Qt::AlignCenter, m_text);
}

BaseSliderEx::BaseSliderEx(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    init();
}

BaseSliderEx::BaseSliderEx(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent)
{
    init();
}

BaseSliderEx::~BaseSliderEx()
{
    m_popup->deleteLater();
}

void BaseSliderEx::init()
{
    m_popup = new CustomPopup(this);
    m_popup->hide();
    connect(this, &QAbstractSlider::valueChanged, this, [this] { updatePopup(); });
}

void BaseSliderEx::enterEvent(QEnterEvent *event)
{
    QSlider::enterEvent(event);
    // Position and text are refreshed before the bubble appears.
    updatePopup();
    m_popup->show();
}

void BaseSliderEx::leaveEvent(QEvent *event)
{
    QSlider::leaveEvent(event);
    m_popup->hide();
}

// Returns false for an empty range, which would divide by zero below; callers then leave the text
// as it was.
bool BaseSliderEx::placePopup()
{
    if (maximum() == minimum())
        return false;
    const QPoint g = parentWidget() ? parentWidget()->mapToGlobal(pos()) : mapToGlobal(pos());
    // In a range of 0 to 100, value 25 gives 0.25, so on a slider 200 wide the bubble is centred
    // 50 pixels from the left edge.
    const double share = double(QSlider::value() - minimum()) / double(maximum() - minimum());
    m_popup->move(int(g.x() + width() * share - m_popup->width() * 0.5), g.y() - m_popup->height());
    return true;
}

void CustomSlider::showValuePercent(bool show)
{
    m_suffix = show ? QStringLiteral("%") : QString();
    update();
}

void CustomSlider::updatePopup()
{
    if (!placePopup())
        return;
    // The ratio scales only the displayed text, not the slider's value.
    m_popup->setText(QStringLiteral("%1").arg(qint64(QSlider::value()) * m_ratio) + m_suffix);
}

// Leaves 0 out of the outward values by shifting the lower half by one: internal 1 reads as 1, 0
// as -1 and -1 as -2. The range set on the slider is in internal numbers.
int CustomStepSlider::value() const
{
    const int internal = QSlider::value();
    return internal > 0 ? internal : internal - 1;
}

void CustomStepSlider::setValue(int value)
{
    // The inverse of value(): -1 is stored as 0 and -2 as -1. A request for 0 is stored as 1.
    QSlider::setValue(value > 0 ? value : value + 1);
}

void CustomStepSlider::updatePopup()
{
    if (!placePopup())
        return;
    m_popup->setText(QStringLiteral("%1").arg(value()) + m_suffix);
    emit valueChanged(value());
}

FloatSlider::FloatSlider(QWidget *parent) : BaseSliderEx(parent)
{
    init();
}

FloatSlider::FloatSlider(Qt::Orientation orientation, QWidget *parent) : BaseSliderEx(orientation, parent)
{
    init();
}

void FloatSlider::init()
{
    // The range is set before the connection below, so this first setup emits no
    // floatValueChanged.
    updateIntRange();
    connect(this, &QAbstractSlider::valueChanged, this,
            [this](int value) { emit floatValueChanged(mapIntToFloat(value)); });
}

void FloatSlider::updateIntRange()
{
    if (qFuzzyIsNull(m_floatStep) && m_floatStep == 0.0)
        return;
    // Rounding absorbs floating-point error: 0.3 / 0.1 comes out just under 3 and would be cut to
    // 2 steps.
    const int n = roundAway((m_floatMax - m_floatMin) / m_floatStep);
    setRange(0, n);
    setSingleStep(1);
    setPageStep(qMax(1, n / 10));
}

void FloatSlider::setFloatMin(double min)
{
    // qFuzzyCompare is unreliable around zero, hence the separate test for two zeros.
    if (qFuzzyCompare(min, m_floatMin) || (min == 0.0 && m_floatMin == 0.0))
        return;
    m_floatMin = min;
    updateIntRange();
    emit floatMinChanged(min);
}

void FloatSlider::setFloatMax(double max)
{
    if (qFuzzyCompare(max, m_floatMax) || (max == 0.0 && m_floatMax == 0.0))
        return;
    m_floatMax = max;
    updateIntRange();
    emit floatMaxChanged(max);
}

void FloatSlider::setFloatStep(double step)
{
    if (step <= 0) {
        qWarning("FloatSlider: Step must be positive!");
        return;
    }
    if (qFuzzyCompare(step, m_floatStep))
        return;
    m_floatStep = step;
    // Takes the precision from the step's decimals: 0.25 prints as "0.250000", is trimmed to
    // "0.25" and gives 2, while a step of 2 ends as "2." and gives 0. This replaces a value from
    // setPrecision, so a custom precision must be set after the step.
    QString digits = QString::number(step, 'f', 6).remove(QRegularExpression(QStringLiteral("0*$")));
    const int dot = digits.indexOf(QLatin1Char('.'));
    m_precision = dot < 0 ? 0 : int(digits.size() - dot - 1);
    updateIntRange();
    emit floatStepChanged(step);
}

void FloatSlider::setPrecision(int precision)
{
    if (precision < 0 || precision > 6) {
        qWarning("FloatSlider: Precision must be 0~6!");
        return;
    }
    m_precision = precision;
}

int FloatSlider::mapFloatToInt(double value) const
{
    return roundAway((value - m_floatMin) / m_floatStep);
}

double FloatSlider::mapIntToFloat(int value) const
{
    const double scale = std::pow(10.0, m_precision);
    // Rounds off binary noise: with step 0.1 and precision 1, position 3 yields exactly the double
    // nearest 0.3.
    return roundAway((value * m_floatStep + m_floatMin) * scale) / scale;
}

void FloatSlider::setFloatValue(double value)
{
    // The inner qMax keeps the upper bound from falling below the lower one, as qBound requires.
    // The value then snaps to the nearest step: 0.26 with step 0.1 and minimum 0 becomes position
    // 3.
    const double bounded = qBound(m_floatMin, value, qMax(m_floatMin, m_floatMax));
    setValue(mapFloatToInt(bounded));
}

void FloatSlider::updatePopup()
{
    if (!placePopup())
        return;
    const double v = mapIntToFloat(QSlider::value());
    m_popup->setText(m_unit.isEmpty() ? QStringLiteral("%1").arg(v)
                                      : QStringLiteral("%1 %2").arg(v).arg(m_unit));
}
