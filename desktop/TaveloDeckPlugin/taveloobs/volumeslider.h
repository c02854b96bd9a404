#pragma once

#include "customslider.h"

// The decibel scale of the audio actions: linear multiplier, dBFS with -96 dB as silence, and a
// logarithmic slider fraction that is finer near 0 dB than near silence.
class DBFS
{
public:
    static const double m_limit;
    static const double m_offset;

    static double fromDBFS(double db);
    static double toDBFS(double multiplier);
    static double percentToDBFS(double fraction);
    static double DBFSToPercent(double db);
};

// A slider from silence to 0 dB; reports its position as percent, dBFS and linear multiplier.
class VolumeSlider : public BaseSliderEx
{
    Q_OBJECT
    Q_PROPERTY(double linearValue READ linearValue WRITE setLinearValue NOTIFY linearValueChanged)
    Q_PROPERTY(double dbfsValue READ dbfsValue WRITE setDbfsValue NOTIFY dbfsValueChanged)
    Q_PROPERTY(int percent READ percentValue WRITE setPercent NOTIFY percentChanged)

public:
    explicit VolumeSlider(QWidget *parent = nullptr);
    VolumeSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Call once after construction: range, position and the following of the user's moves.
    void init();
    double linearValue() const;
    double dbfsValue() const;
    int percentValue() const { return int(m_percent); }
    double percent() const { return m_percent; }
    static int mapPercentToInt(double percent) { return int(percent * 10); }

signals:
    void linearValueChanged(double linearValue);
    void dbfsValueChanged(double dbfsValue);
    void percentChanged(double percent);

public slots:
    void setLinearValue(double linearVal);
    void setDbfsValue(double dbVal);
    void setPercent(double percent);
    void updatePopup() override;

private:
    void onPosition(int position);
    void emitValues();

    double m_percent = 50.0;
};

// A stepped decibel slider whose bubble carries a prefix and a suffix.
class VolumeStepSlider : public CustomStepSlider
{
    Q_OBJECT

public:
    explicit VolumeStepSlider(QWidget *parent = nullptr) : CustomStepSlider(parent) {}
    VolumeStepSlider(Qt::Orientation orientation, QWidget *parent = nullptr) : CustomStepSlider(orientation, parent) {}

    QString prefix;
    QString suffix;

public slots:
    void updatePopup() override;
};
