/*
 * Converts between linear gain, decibels and slider travel, and keeps a volume slider's three
 * readings in step. m_percent is the one stored value; decibels and gain are computed from it on
 * demand. User moves enter through onPosition() and program changes through the setters, and both
 * end in emitValues().
 */
#include "volumeslider.h"

#include <cmath>

const double DBFS::m_limit = 96.0;
const double DBFS::m_offset = 6.0;

double DBFS::fromDBFS(double db) { return db <= -m_limit ? 0.0 : std::pow(10.0, db / 20.0); }

double DBFS::toDBFS(double multiplier) { return multiplier <= 0 ? -m_limit : 20.0 * std::log10(multiplier); }

double DBFS::percentToDBFS(double fraction)
{
    if (fraction <= 0)
        return -m_limit;
    if (fraction >= 1)
        return 0;
    // With the limits 96 and 6 this is 6 - 102 * 17^(-fraction), which meets -96 at 0 and 0 at 1.
    // Half travel gives 6 - 102 / 4.123, about -18.7 dB.
    return m_offset - std::pow((m_limit + m_offset) / m_offset, -fraction) * (m_limit + m_offset);
}

double DBFS::DBFSToPercent(double db)
{
    if (db <= -m_limit)
        return 0;
    if (db >= 0)
        return 1;
    // Solves the formula of percentToDBFS() for the fraction, so the two must change together.
    return (std::log10(m_limit + m_offset) - std::log10(m_offset - db))
           / (std::log10(m_limit + m_offset) - std::log10(m_offset));
}

VolumeSlider::VolumeSlider(QWidget *parent) : BaseSliderEx(parent) {}

VolumeSlider::VolumeSlider(Qt::Orientation orientation, QWidget *parent) : BaseSliderEx(orientation, parent) {}

void VolumeSlider::init()
{
    setRange(0, 1000);
    setSingleStep(1);
    setPageStep(50);
    // The position is set before the signal is connected, so the starting value is not reported as
    // a change.
    QSlider::setValue(mapPercentToInt(m_percent));
    setSliderPosition(mapPercentToInt(m_percent));
    connect(this, &QAbstractSlider::valueChanged, this, &VolumeSlider::onPosition);
}

double VolumeSlider::dbfsValue() const { return DBFS::percentToDBFS(m_percent / 100); }

double VolumeSlider::linearValue() const { return DBFS::fromDBFS(dbfsValue()); }

void VolumeSlider::emitValues()
{
    emit percentChanged(m_percent);
    emit dbfsValueChanged(dbfsValue());
    emit linearValueChanged(linearValue());
}

void VolumeSlider::onPosition(int position)
{
    const double p = position / 10.0;
    // Ignores the echo of a setter's own setValue(): 25.0 percent becomes position 250, which maps
    // back to 25.0.
    if (std::abs(p - m_percent) <= 0.001)
        return;
    m_percent = p;
    updatePopup();
    emitValues();
}

void VolumeSlider::setPercent(double percent)
{
    const double p = qBound(0.0, percent, 100.0);
    if (p == m_percent)
        return;
    m_percent = p;
    QSlider::setValue(mapPercentToInt(p));
    emitValues();
}

void VolumeSlider::setDbfsValue(double db)
{
    const double p = qBound(0.0, DBFS::DBFSToPercent(db) * 100, 100.0);
    // A tolerance is used because a value sent through the logarithm and back rarely returns bit
    // for bit.
    if (std::abs(p - m_percent) <= 0.001)
        return;
    m_percent = p;
    QSlider::setValue(mapPercentToInt(p));
    emitValues();
}

// Gain above 1 is held at 0 dB. A gain of 0.1 becomes -20 dB, which is about 48.2 percent of the
// travel.
void VolumeSlider::setLinearValue(double linear) { setDbfsValue(DBFS::toDBFS(qBound(0.0, linear, 1.0))); }

void VolumeSlider::updatePopup()
{
    if (!placePopup())
        return;
    // The lowest position stands for silence, so it reads "-inf" rather than -96.0.
    const QString level = QSlider::value() == minimum() ? QStringLiteral("-inf")
                                                        : QStringLiteral("%1").arg(dbfsValue(), 0, 'f', 1);
    m_popup->setText(level + QStringLiteral(" dB"));
}

void VolumeStepSlider::updatePopup()
{
    if (!placePopup())
        return;
    // The parts end up in the order prefix, value, m_suffix, suffix.
    QString text = QStringLiteral("%1").arg(value()) + m_suffix;
    if (!prefix.isEmpty())
        text.prepend(prefix);
    if (!suffix.isEmpty())
        text.append(suffix);
    m_popup->setText(text);
    emit valueChanged(value());
}
