#include "devicebehavioritems.h"

#include "settingschoicerow.h"
#include "settingsdropdown.h"
#include "settingsline.h"
#include "settingsrow.h"
#include "settingsslider.h"
#include "settingsstrings.h"
#include "settingsswitch.h"

#include <QPushButton>

#include <memory>

namespace {

using BoolEdit = std::function<void(bool)> ItemSignalSink::*;
using StateBool = bool DeviceUiState::*;

// A switch row: the edit reports the new state, a refresh shows the value without an edit.
SettingsItemFactory switchItem(QString (*title)(), QString (*subtitle)(), BoolEdit edit, StateBool value,
                               StateBool knownField)
{
    return [=](const DeviceParams &, const ItemSignalSink &sink) {
        auto *sw = new SettingsSwitch;
        auto *line = new SettingsLine(title(), subtitle ? subtitle() : QString());
        line->addControl(sw);
        QObject::connect(sw, &QAbstractButton::toggled, sw, [sink, edit](bool on) { callIfSet(sink.*edit, on); });
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [sw, value, knownField](const DeviceUiState &state) {
            sw->setEnabled(state.*knownField && state.known && state.online);
            sw->setInitialChecked(state.*value);
        };
        return instance;
    };
}

// A choice row kept alive by the refresher that captures it.
SettingsItemInstance choiceInstance(const std::shared_ptr<SettingsChoiceRow> &choice,
                                    std::function<void(SettingsChoiceRow &, const DeviceUiState &)> refresh)
{
    SettingsItemInstance instance;
    instance.row = choice->m_row;
    instance.applyState = [choice, refresh](const DeviceUiState &state) { refresh(*choice, state); };
    return instance;
}

} // namespace

SettingsItemFactory standbyItem()
{
    return [](const DeviceParams &params, const ItemSignalSink &sink) {
        QList<ChoiceOption> options;
        for (int seconds : params.standbyOptions)
            options.append({QString::number(seconds), SettingsStrings::standbyOption(seconds)});
        auto choice = std::make_shared<SettingsChoiceRow>(SettingsStrings::autoStandbyTitle(), options);
        choice->m_onChanged = [sink](const QString &value) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            if (ok)
                callIfSet(sink.standbyEdited, seconds);
        };
        return choiceInstance(choice, [](SettingsChoiceRow &row, const DeviceUiState &state) {
            row.setValue(QString::number(state.standbySeconds), state.standbyKnown, state.known && state.online);
        });
    };
}

SettingsItemFactory autoPowerOffItem()
{
    return switchItem(&SettingsStrings::autoPowerOffTitle, &SettingsStrings::autoPowerOffSubtitle,
                      &ItemSignalSink::autoPowerOffEdited, &DeviceUiState::autoPowerOff,
                      &DeviceUiState::autoPowerOffKnown);
}

SettingsItemFactory denoiseItem()
{
    return switchItem(&SettingsStrings::denoiseModeTitle, nullptr, &ItemSignalSink::denoiseEdited,
                      &DeviceUiState::denoise, &DeviceUiState::denoiseKnown);
}

SettingsItemFactory denoiseModeItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        const QList<ChoiceOption> options{{QStringLiteral("0"), SettingsStrings::denoiseOptionRaw()},
                                          {QStringLiteral("1"), SettingsStrings::denoiseOptionNormal()},
                                          {QStringLiteral("2"), SettingsStrings::denoiseOptionAi()}};
        auto choice = std::make_shared<SettingsChoiceRow>(SettingsStrings::denoiseModeTitle(), options);
        choice->m_onChanged = [sink](const QString &value) {
            bool ok = false;
            const int level = value.toInt(&ok);
            if (ok)
                callIfSet(sink.denoiseLevelEdited, level);
        };
        return choiceInstance(choice, [](SettingsChoiceRow &row, const DeviceUiState &state) {
            row.setValue(QString::number(qMax(state.denoiseLevel, 0)), state.denoiseLevel >= 0 && state.denoiseKnown,
                         state.known && state.online);
        });
    };
}

SettingsItemFactory motorFeedbackItem()
{
    return switchItem(&SettingsStrings::touchFeedbackTitle, nullptr, &ItemSignalSink::motorFeedbackEdited,
                      &DeviceUiState::motorFeedback, &DeviceUiState::motorFeedbackKnown);
}

SettingsItemFactory lightModeItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        const QList<ChoiceOption> options{{QStringLiteral("0"), SettingsStrings::lightModeAlwaysOn()},
                                          {QStringLiteral("1"), SettingsStrings::lightModePowerSaving()},
                                          {QStringLiteral("2"), SettingsStrings::lightModeWork()}};
        auto choice = std::make_shared<SettingsChoiceRow>(SettingsStrings::lightModeTitle(), options,
                                                          SettingsStrings::lightModeSubtitle());
        choice->m_onChanged = [sink](const QString &value) {
            bool ok = false;
            const int mode = value.toInt(&ok);
            if (ok && mode >= 0 && mode <= 2)
                callIfSet(sink.lightModeEdited, static_cast<LightMode>(mode));
        };
        return choiceInstance(choice, [](SettingsChoiceRow &row, const DeviceUiState &state) {
            row.setValue(QString::number(int(state.lightMode)), state.lightKnown, state.known && state.online);
        });
    };
}

SettingsItemFactory lightBrightnessItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        auto *slider = new SettingsSlider;
        auto *line = new SettingsLine(SettingsStrings::lightBrightnessTitle(), QString());
        line->addControl(slider);
        auto *row = new SettingsRow(line);
        QObject::connect(slider, &SettingsSlider::valueChanged, slider,
                         [sink](int value) { callIfSet(sink.lightBrightnessEdited, value); });
        SettingsItemInstance instance;
        instance.row = row;
        instance.applyParams = [slider](const DeviceParams &params) {
            const bool blocked = slider->blockSignals(true);
            slider->setRange(params.lightBrightnessMin, params.lightBrightnessMax);
            slider->blockSignals(blocked);
        };
        instance.applyState = [row, slider](const DeviceUiState &state) {
            slider->setEnabled(state.lightKnown && state.known && state.online);
            if (!state.lightKnown) {
                row->hide();
                return;
            }
            row->setVisible(state.lightMode != LightMode::AllOff && state.online);
            if (state.online) {
                const bool blocked = slider->blockSignals(true);
                slider->setValue(state.lightBrightness);
                slider->blockSignals(blocked);
            }
        };
        return instance;
    };
}

SettingsItemFactory screenBrightnessItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        auto *slider = new SettingsSlider;
        slider->setRange(0, 100);
        auto *line = new SettingsLine(SettingsStrings::brightnessTitle(), QString());
        line->addControl(slider);
        QObject::connect(slider, &SettingsSlider::valueChanged, slider,
                         [sink](int value) { callIfSet(sink.screenBrightnessEdited, value); });
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [slider](const DeviceUiState &state) {
            slider->setEnabled(state.screenBrightnessKnown && state.known && state.online);
            if (state.screenBrightnessKnown) {
                const bool blocked = slider->blockSignals(true);
                slider->setValue(state.screenBrightness);
                slider->blockSignals(blocked);
            }
        };
        return instance;
    };
}

SettingsItemFactory autoStandbyScreensaverRow()
{
    return [](const DeviceParams &params, const ItemSignalSink &sink) {
        const QList<int> options = params.deckStandbyOptions;
        auto *dropdown = new SettingsDropdown;
        QList<QString> labels;
        for (int minutes : options)
            labels.append(SettingsStrings::q310StandbyOption(minutes));
        dropdown->setItems(labels);
        auto *standbyLine = new SettingsLine(SettingsStrings::autoStandbyTitle(), QString());
        standbyLine->addControl(dropdown);
        QObject::connect(dropdown, &SettingsDropdown::currentIndexChanged, dropdown, [sink, options](int index) {
            if (index >= 0 && index < options.size())
                callIfSet(sink.deckStandbyEdited, options.at(index));
        });

        QPushButton *button = makeSettingsButton(SettingsStrings::settingsButton());
        auto *saverLine = new SettingsLine(SettingsStrings::screensaverTitle(), SettingsStrings::screenResolutionSubtitle());
        saverLine->addControl(button);
        QObject::connect(button, &QPushButton::clicked, button, [sink] { callIfSet(sink.screenSaverRequested); });

        SettingsItemInstance instance;
        instance.row = new SettingsRow({standbyLine, saverLine});
        instance.applyState = [standbyLine, dropdown, button, options](const DeviceUiState &state) {
            standbyLine->setVisible(state.deckStandbySupported);
            dropdown->setEnabled(state.deckSleepTimeKnown && state.known && state.online);
            button->setEnabled(state.known && state.online);
            if (!state.deckSleepTimeKnown)
                return;
            const int index = int(options.indexOf(state.deckSleepTime));
            if (index < 0)
                return;
            const bool blocked = dropdown->blockSignals(true);
            dropdown->setCurrentIndex(index);
            dropdown->blockSignals(blocked);
        };
        return instance;
    };
}

SettingsItemFactory visionPopItem()
{
    return switchItem(&SettingsStrings::visionPopTitle, &SettingsStrings::visionPopSubtitle,
                      &ItemSignalSink::visionPopEdited, &DeviceUiState::visionPop, &DeviceUiState::visionPopKnown);
}

SettingsItemFactory knobPreviewItem()
{
    return switchItem(&SettingsStrings::knobPreviewTitle, &SettingsStrings::knobPreviewSubtitle,
                      &ItemSignalSink::knobPreviewEdited, &DeviceUiState::knobPreview,
                      &DeviceUiState::knobPreviewKnown);
}
