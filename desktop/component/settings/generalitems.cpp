/*
 * Makes the rows of the General tab as factories: each call of a returned closure creates new
 * widgets, connects them to the sink and hands back a SettingsItemInstance. Edits leave through
 * callIfSet() on a copy of the sink, and values come in through the instance's applyState. The
 * refreshers hold plain pointers to widgets, so they must not be called once the row is destroyed.
 * Switch rows, buttons and legal rows share the helpers at the top.
 */
#include "generalitems.h"

#include "settingschoicerow.h"
#include "settingsline.h"
#include "settingsrow.h"
#include "settingsstrings.h"
#include "settingsswitch.h"

#include <QPushButton>

#include <memory>

namespace {

using BoolEdit = std::function<void(bool)> ItemSignalSink::*;
using VoidEdit = std::function<void()> ItemSignalSink::*;
using StateBool = bool DeviceUiState::*;

// Pointers to members choose which sink callback and which state flag a row uses, so one body
// serves several switches. The title is passed as a function, so its text is fetched when the row
// is built and not when the factory is made.
SettingsItemFactory switchItem(QString (*title)(), BoolEdit edit, StateBool value)
{
    return [=](const DeviceParams &, const ItemSignalSink &sink) {
        auto *sw = new SettingsSwitch;
        auto *line = new SettingsLine(title(), QString());
        line->addControl(sw);
        // The sink is copied into the lambda because the reference ends with the factory call.
        // Naming the switch as context ends the connection along with it.
        QObject::connect(sw, &QAbstractButton::toggled, sw, [sink, edit](bool on) { callIfSet(sink.*edit, on); });
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [sw, value](const DeviceUiState &state) { sw->setInitialChecked(state.*value); };
        return instance;
    };
}

// The button comes back connected but not yet placed; the caller must add it to a line. As in
// switchItem(), the lambda keeps its own copy of the sink.
QPushButton *clickButton(const QString &text, const ItemSignalSink &sink, VoidEdit edit)
{
    QPushButton *button = makeSettingsButton(text);
    QObject::connect(button, &QPushButton::clicked, button, [sink, edit] { callIfSet(sink.*edit); });
    return button;
}

// These rows show nothing that changes with device or state, so both refreshers stay empty and
// callers have to test for that.
SettingsItemFactory legalItem(QString (*title)(), VoidEdit edit)
{
    return [=](const DeviceParams &, const ItemSignalSink &sink) {
        auto *line = new SettingsLine(title(), QString());
        line->addControl(clickButton(SettingsStrings::viewButton(), sink, edit));
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        return instance;
    };
}

} // namespace

SettingsItemFactory softwareVersionItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        // The subtitle starts empty, since the version text arrives only with the first state.
        auto *line = new SettingsLine(SettingsStrings::softwareVersionTitle(), QString());
        QPushButton *check =
            clickButton(SettingsStrings::checkForUpdatesButton(), sink, &ItemSignalSink::updateCheckRequested);
        line->addControl(check);
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        instance.applyState = [line, check](const DeviceUiState &state) {
            line->setSubtitle(state.appVersionText);
            // While a check runs the button says so and starts no other.
            check->setEnabled(!state.updateCheckInProgress);
            check->setText(state.updateCheckInProgress ? SettingsStrings::checkingForUpdatesButton()
                                                       : SettingsStrings::checkForUpdatesButton());
        };
        return instance;
    };
}

SettingsItemFactory languageItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        // The code on the left is what state and edits carry; the label on the right is only
        // shown. A further language needs a pair here, and its code must match the one used in
        // languageCode.
        const QList<ChoiceOption> options{
            {QStringLiteral("zh_CN"), SettingsStrings::languageSimplifiedChinese()},
            {QStringLiteral("zh_HK"), SettingsStrings::languageTraditionalChinese()},
            {QStringLiteral("en_US"), SettingsStrings::languageEnglish()},
            {QStringLiteral("de_DE"), SettingsStrings::languageGerman()},
            {QStringLiteral("ja_JP"), SettingsStrings::languageJapanese()},
            {QStringLiteral("pt_PT"), SettingsStrings::languagePortuguese()},
            {QStringLiteral("es_ES"), SettingsStrings::languageSpanish()},
            {QStringLiteral("ko_KR"), SettingsStrings::languageKorean()},
        };
        // The row object must outlive this call, so the applyState closure shares ownership of it;
        // a plain local would be gone by the first refresh. m_onChanged captures only the sink,
        // because capturing the choice there would make it own itself and never be freed.
        auto choice = std::make_shared<SettingsChoiceRow>(SettingsStrings::languageTitle(), options);
        choice->m_onChanged = [sink](const QString &code) { callIfSet(sink.languageEdited, code); };
        SettingsItemInstance instance;
        instance.row = choice->m_row;
        instance.applyState = [choice](const DeviceUiState &state) { choice->setValue(state.languageCode, true, true); };
        return instance;
    };
}

SettingsItemFactory launchAtStartupItem()
{
    return switchItem(&SettingsStrings::launchAtStartupTitle, &ItemSignalSink::startupEdited,
                      &DeviceUiState::launchAtStartup);
}

SettingsItemFactory logFilesItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        auto *line = new SettingsLine(SettingsStrings::logFilesTitle(), QString());
        QPushButton *view = clickButton(SettingsStrings::viewLogsButton(), sink, &ItemSignalSink::viewLogsRequested);
        QPushButton *upload =
            clickButton(SettingsStrings::uploadLogsButton(), sink, &ItemSignalSink::uploadLogsRequested);
        line->addControl(view)->addControl(upload);
        SettingsItemInstance instance;
        instance.row = new SettingsRow(line);
        // Only the upload button depends on state. While an upload runs it is disabled and shows
        // the progress text; the next state with the flag cleared restores both.
        instance.applyState = [upload](const DeviceUiState &state) {
            upload->setEnabled(!state.logUploadInProgress);
            upload->setText(state.logUploadInProgress ? SettingsStrings::uploadingLogsButton()
                                                      : SettingsStrings::uploadLogsButton());
        };
        return instance;
    };
}

SettingsItemFactory presetSwitchItem()
{
    return switchItem(&SettingsStrings::presetSwitchHintTitle, &ItemSignalSink::presetSwitchEdited,
                      &DeviceUiState::presetSwitchPrompt);
}

SettingsItemFactory hideTrayMenuSwitchItem()
{
    return switchItem(&SettingsStrings::hideTrayMenuTitle, &ItemSignalSink::hideTrayMenuEdited,
                      &DeviceUiState::hideTrayMenu);
}

// Builds its switch by hand because, unlike the rows from switchItem(), this one can also be
// hidden, disabled or of unknown value.
SettingsItemFactory agentStatusSyncItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        auto *sw = new SettingsSwitch;
        auto *line = new SettingsLine(SettingsStrings::agentStatusSyncTitle(), SettingsStrings::unknownValue());
        line->addControl(sw);
        QObject::connect(sw, &QAbstractButton::toggled, sw, [sink](bool on) { callIfSet(sink.agentSyncEdited, on); });
        auto *row = new SettingsRow(line);
        // Hidden from the start, so the row does not appear before a state has reported support.
        row->hide();
        SettingsItemInstance instance;
        instance.row = row;
        // New parameters may belong to another device, so the earlier answer no longer counts. The
        // row hides whatever the parameters say, and only the next state can bring it back.
        instance.applyParams = [row](const DeviceParams &) { row->hide(); };
        instance.applyState = [row, sw, line](const DeviceUiState &state) {
            row->setVisible(state.agentSyncSupported);
            // All three conditions must hold. Supported but not yet known gives a visible,
            // disabled switch with the unknown text below the title; known but busy keeps the
            // normal subtitle and is disabled too.
            sw->setEnabled(state.agentSyncSupported && state.agentSyncKnown && !state.agentSyncBusy);
            sw->setInitialChecked(state.agentSyncEnabled);
            line->setSubtitle(state.agentSyncKnown ? SettingsStrings::agentStatusSyncSubtitle()
                                                   : SettingsStrings::unknownValue());
        };
        return instance;
    };
}

// Follows the same rule as the agent row: hidden at first and after new parameters, shown once a
// state reports support. State must therefore be applied after parameters, or the row stays
// hidden.
SettingsItemFactory microphoneInputItem()
{
    return [](const DeviceParams &, const ItemSignalSink &sink) {
        auto *line = new SettingsLine(SettingsStrings::microphoneInputTitle(), QString());
        QPushButton *button =
            clickButton(SettingsStrings::clickToSelectButton(), sink, &ItemSignalSink::microphoneInputRequested);
        line->addControl(button);
        auto *row = new SettingsRow(line);
        row->hide();
        SettingsItemInstance instance;
        instance.row = row;
        instance.applyParams = [row](const DeviceParams &) { row->hide(); };
        instance.applyState = [row, line, button](const DeviceUiState &state) {
            row->setVisible(state.microphoneInputSupported);
            // The subtitle names the current input as the state reports it; a click only sends a
            // request, and the label changes with a later state.
            line->setSubtitle(state.microphoneInputLabel);
            button->setEnabled(state.microphoneInputSupported);
        };
        return instance;
    };
}

SettingsItemFactory userAgreementItem()
{
    return legalItem(&SettingsStrings::userAgreementTitle, &ItemSignalSink::userAgreementRequested);
}

SettingsItemFactory privacyPolicyItem()
{
    return legalItem(&SettingsStrings::privacyPolicyTitle, &ItemSignalSink::privacyPolicyRequested);
}
