#pragma once

#include "settingslayout.h"
#include "settingspage.h"

// The General tab: cards of application-wide items; every edit leaves as one of its signals.
class SettingsGeneralPage : public SettingsPage
{
    Q_OBJECT

public:
    explicit SettingsGeneralPage(QWidget *parent = nullptr);

    void addCards(const QList<CardSpec> &cards);
    void setCards(const QList<CardSpec> &cards);
    void applyState(const DeviceUiState &state);

signals:
    void languageEdited(const QString &code);
    void updateCheckRequested();
    void startupEdited(bool enabled);
    void viewLogsRequested();
    void uploadLogsRequested();
    void userAgreementRequested();
    void privacyPolicyRequested();
    void presetSwitchEdited(bool enabled);
    void hideTrayMenuEdited(bool hidden);
    void agentSyncEdited(bool enabled);
    void microphoneInputRequested();

private:
    ItemSignalSink makeSink();

    QList<SettingsItemInstance> m_items;
};

CardSpec generalSystemCard();
CardSpec generalMicrophoneCard();
QList<CardSpec> defaultGeneralCards();
// A new page (the caller owns it) with the default cards.
SettingsGeneralPage *buildGeneralPage();
