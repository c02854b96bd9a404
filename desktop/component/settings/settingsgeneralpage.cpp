/*
 * Builds the application-wide settings page from card specs and turns the rows' callbacks into
 * signals of the page. Edits travel outwards from a row through the sink to a signal; state
 * travels inwards through applyState, which runs the refreshers collected in m_items while the
 * cards were built. That list must match the rows on the page.
 */
#include "settingsgeneralpage.h"

#include "generalitems.h"
#include "settingscard.h"
#include "settingsrow.h"

SettingsGeneralPage::SettingsGeneralPage(QWidget *parent)
    : SettingsPage(parent)
{
}

// Leaves the device callbacks of the sink empty. The lambdas capture the page itself, so they must
// not be called once it is gone.
ItemSignalSink SettingsGeneralPage::makeSink()
{
    ItemSignalSink sink;
    sink.languageEdited = [this](const QString &code) { emit languageEdited(code); };
    sink.updateCheckRequested = [this] { emit updateCheckRequested(); };
    sink.startupEdited = [this](bool on) { emit startupEdited(on); };
    sink.viewLogsRequested = [this] { emit viewLogsRequested(); };
    sink.uploadLogsRequested = [this] { emit uploadLogsRequested(); };
    sink.userAgreementRequested = [this] { emit userAgreementRequested(); };
    sink.privacyPolicyRequested = [this] { emit privacyPolicyRequested(); };
    sink.presetSwitchEdited = [this](bool on) { emit presetSwitchEdited(on); };
    sink.hideTrayMenuEdited = [this](bool hidden) { emit hideTrayMenuEdited(hidden); };
    sink.agentSyncEdited = [this](bool on) { emit agentSyncEdited(on); };
    sink.microphoneInputRequested = [this] { emit microphoneInputRequested(); };
    return sink;
}

// Adds to the cards already there; setCards replaces them. No device is involved, so the factories
// get default parameters.
void SettingsGeneralPage::addCards(const QList<CardSpec> &cards)
{
    const DeviceParams params;
    const ItemSignalSink sink = makeSink();
    for (const CardSpec &spec : cards)
        addCard(buildSettingsCard(spec, params, sink, m_items));
}

void SettingsGeneralPage::setCards(const QList<CardSpec> &cards)
{
    // Refreshers hold raw pointers into the old rows: drop them before the rows go.
    m_items.clear();
    clearCards();
    addCards(cards);
}

void SettingsGeneralPage::applyState(const DeviceUiState &state)
{
    for (const SettingsItemInstance &item : std::as_const(m_items)) {
        if (item.applyState)
            item.applyState(state);
    }
    // Refreshed rows may need a different amount of space, so the layout and the listeners are
    // told once, after all of them.
    updateGeometry();
    emit contentChanged();
}

CardSpec generalSystemCard()
{
    return {QStringLiteral("general-system"),
            {softwareVersionItem(), languageItem(), launchAtStartupItem(), logFilesItem()}};
}

// The behaviour card of defaultGeneralCards holds these two items as well, so a page with both
// cards shows them twice.
CardSpec generalMicrophoneCard()
{
    return {QStringLiteral("general-microphone"), {hideTrayMenuSwitchItem(), microphoneInputItem()}};
}

QList<CardSpec> defaultGeneralCards()
{
    return {generalSystemCard(),
            {QStringLiteral("general-behavior"),
             {presetSwitchItem(), agentStatusSyncItem(), hideTrayMenuSwitchItem(), microphoneInputItem()}},
            {QStringLiteral("general-legal"), {userAgreementItem(), privacyPolicyItem()}}};
}

SettingsGeneralPage *buildGeneralPage()
{
    auto *page = new SettingsGeneralPage;
    page->addCards(defaultGeneralCards());
    return page;
}
