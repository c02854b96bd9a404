#pragma once

#include "actionbase.h"
#include "obsactionregistry.h"

class QButtonGroup;

namespace Ui {
class AudioMixer;
class AudioMixerVolume;
}

// A key that sets, steps or mutes one OBS audio source; its icon shows the source's mute state.
class AudioMixer : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit AudioMixer(QWidget *parent = nullptr);
    ~AudioMixer() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg12(const QJsonObject &message) override;
    void doUpdate(const QJsonObject &param) override;
    void switchType(int type);
    void noticeParamChanged();

public slots:
    void onSwitchType(int id);
    void onComboBoxIndexChanged(int index);
    void onComboBox_2IndexChanged(int index);
    void onSliderVolumeValueChanged(double linear);
    void onSliderStepValueChanged(int step);

private:
    int m_renames = 0;
    Ui::AudioMixer *ui;
    QButtonGroup *m_group = nullptr;
    QString m_sourceUuid;
    QString m_sourceName;
    double m_volume = 0;
    int m_step = 0;
    int m_mode = 0;
    int m_type = 2;
};

// A knob that turns one OBS audio source up or down; its title shows the level in dB.
class AudioMixerVolume : public ActionBase
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit AudioMixerVolume(QWidget *parent = nullptr);
    ~AudioMixerVolume() override;

    static ObsActionUpdates evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                            ObsActionUpdateKind kind);
    void updateParamFromObsMsg12(const QJsonObject &message) override;
    void doUpdate(const QJsonObject &param) override;
    void noticeParamChanged();

public slots:
    void onComboBoxIndexChanged(int index);
    void onSliderValueChanged(int step);

private:
    Ui::AudioMixerVolume *ui;
    QString m_sourceUuid;
    QString m_sourceName;
    int m_step = 0;
};
