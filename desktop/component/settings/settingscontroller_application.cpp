// The settings controller's application settings, log folder and upload, agreement pages and
// agent sync.
#include "settingscontroller.h"
#include "systemopener.h"

#include "aiagentstatesyncdialog.h"
#include "statuscarddialog.h"

#include "confirmdialogimpl.h"
#include "decktypes.h"
#include "modaldialogrunner.h"
#include "settingsapplicationport.h"
#include "settingscontrollerview.h"
#include "settingslog.h"
#include "settingsstrings.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
// Agent-sync generations from here carry the top bit, so they never meet small numbers counted
// elsewhere.
constexpr quint64 kGenerationBit = quint64(1) << 63;
}  // namespace

// Needs the application port with an action engine; without one the method returns before anything
// changes. The general state is applied last, so it is built after the port has taken the new
// value.
void SettingsController::onStartupEdited(bool on)
{
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    if (!app || !app->hasActionEngine())
        return;
    app->enableStartup(on);
    applyGeneralState();
}

void SettingsController::onPresetSwitchEdited(bool on)
{
    if (SettingsApplicationPort *app = SettingsApplicationPort::instance())
        app->setPresetSwitchPrompt(on);
    applyGeneralState();
}

// The page speaks of hiding and the port of showing, so the value is inverted: hide = true calls
// setTrayMenuShown(false). The state is applied even without a context, so the page is given a
// fresh one after an edit that could not be passed on.
void SettingsController::onHideTrayMenuEdited(bool hide)
{
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    if (app && app->hasContext())
        app->setTrayMenuShown(!hide);
    applyGeneralState();
}

QString SettingsController::logFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Cuts the last component but keeps its slash: "/data/App" becomes "/data/", and the result is
    // "/data/Tavelo/TaveloDeck/logs". The application's own folder name therefore does not appear
    // in the path.
    base = base.left(base.lastIndexOf(QLatin1Char('/')) + 1);
    return base + QStringLiteral("Tavelo/TaveloDeck/logs");
}

// The folder is looked up, not created: when it does not exist, a line is logged and nothing
// opens.
void SettingsController::onViewLogs()
{
    if (SettingsApplicationPort *app = SettingsApplicationPort::instance())
        app->syncLog();
    const QString folder = logFolder();
    if (!QDir(folder).exists()) {
        qCInfo(lcSettings) << "No log folder to open:" << folder;
        return;
    }
    const QUrl url = QUrl::fromLocalFile(folder);
    // An installed opener takes precedence over the system one. The test is needed because calling
    // an empty std::function throws.
    if (m_urlOpener)
        m_urlOpener(url);
    else
        SystemOpener::open(url);
}

void SettingsController::onUploadLogs()
{
    if (m_logUploadInProgress)
        return;
    if (SettingsApplicationPort *app = SettingsApplicationPort::instance())
        app->syncLog();
    // The flag is set before the signal goes out: a directly connected receiver may call
    // onLogUploadFinished within the emit, and that call is ignored while the flag is still false.
    // Until it is cleared, further upload requests return early.
    m_logUploadInProgress = true;
    applyGeneralState();
    emit logUploadRequested();
}

void SettingsController::onLogUploadFinished()
{
    if (!m_logUploadInProgress)
        return;
    m_logUploadInProgress = false;
    applyGeneralState();
}

void SettingsController::setUpdateCheckInProgress(bool inProgress)
{
    // A repeated value is dropped, so the page state is rebuilt only when the check starts or
    // ends.
    if (inProgress == m_updateCheckInProgress)
        return;
    m_updateCheckInProgress = inProgress;
    applyGeneralState();
}

void SettingsController::openAgreement(const QString &path)
{
    SettingsApplicationPort *app = SettingsApplicationPort::instance();
    const QString code = app ? app->languageCode() : QString();
    // A language code absent from the map, including the empty one used without a port, falls back
    // to "en-US".
    const QString locale = LOCALE_FORMAT_MAP.value(code, QStringLiteral("en-US"));
    // The path carries the %1 marker and is filled in before the origin is put in front, so a
    // percent sign in the origin is never taken for a marker.
    const QUrl url(m_agreementOrigin + path.arg(locale));
    if (m_urlOpener)
        m_urlOpener(url);
    else
        SystemOpener::open(url);
}

void SettingsController::onUserAgreement()
{
    openAgreement(QStringLiteral("/studio/h5/user-agreement.html?lang=%1"));
}

void SettingsController::onPrivacyPolicy()
{
    openAgreement(QStringLiteral("/studio/h5/privacy-policy.html?lang=%1"));
}

void SettingsController::requestAgentSyncState()
{
    if (m_agentSyncSupported)
        emit agentSyncStatusRequested();
}

// Runs the dialog modally and returns true only when it is accepted. Trigger 0 selects the variant
// for the switch on the general page; any other value selects the one for the light's work mode.
bool SettingsController::askAgentSyncConsent(int trigger)
{
    AiAgentStateSyncDialog consent(trigger == 0 ? AiAgentStateSyncDialog::SwitchedOn : AiAgentStateSyncDialog::LightWorkMode,
                                   dialogParent());
    return ModalDialogRunner::run(&consent) == QDialog::Accepted;
}

// Switching on needs consent, switching off does not. Each refusal applies the general state
// again, so that the page goes back to the stored value instead of keeping the user's click.
void SettingsController::onAgentSyncEdited(bool on)
{
    if (!m_agentSyncKnown || m_agentSyncBusy) {
        applyGeneralState();
        return;
    }
    if (on && !askAgentSyncConsent(0)) {
        applyGeneralState();
        return;
    }
    // Reports may have arrived while the consent dialog ran.
    if (m_agentSyncBusy) {
        applyGeneralState();
        return;
    }
    beginAgentSyncOperation(on);
}

// Starts one enable or disable request. It ends in onAgentSyncOperationFinished with the same
// generation, or in onAgentSyncTimeout; until then m_agentSyncBusy keeps both callers from
// starting another.
void SettingsController::beginAgentSyncOperation(bool enable)
{
    m_agentSyncBusy = true;
    ++m_agentSyncSequence;
    // The sequence number is combined with the top bit: the first request has sequence 1 and
    // generation 2^63 + 1. A generation is thus never 0, which leaves 0 free to mean that no
    // request is awaited.
    m_agentSyncGeneration = m_agentSyncSequence | kGenerationBit;
    m_agentSyncTimer->start();
    applyGeneralState();
    // The card shows the request running; it cannot be dismissed until the outcome is known.
    if (QWidget *parent = dialogParent(); parent && m_view) {
        if (m_agentSyncCard)
            m_agentSyncCard->deleteLater();
        auto *card = new StatusCardDialog(StatusCardDialog::InProgress,
                                          enable ? tr("开启中，请稍等…") : tr("关闭中，请稍等…"), parent);
        card->setObjectName(QStringLiteral("agentSyncProgressCard"));
        card->setAttribute(Qt::WA_DeleteOnClose);
        m_agentSyncCard = card;
        card->show();
    }
    // Emitted last, when the busy flag, generation, timer and card are in place, so an answer
    // delivered within the emit finds the operation fully set up.
    if (enable)
        emit agentSyncEnableRequested(m_agentSyncGeneration);
    else
        emit agentSyncDisableRequested(m_agentSyncGeneration);
}

void SettingsController::maybePromptAgentSyncForWorkMode()
{
    if (!m_agentSyncKnown || m_agentSyncEnabled || m_agentSyncBusy)
        return;
    if (!askAgentSyncConsent(1))
        return;
    // Checked again because the state may have changed while the dialog was open: sync may be on
    // already, or another operation may be running.
    if (m_agentSyncBusy || m_agentSyncEnabled)
        return;
    beginAgentSyncOperation(true);
}

// While an operation runs, the report is stored but not shown, so the page does not change
// halfway. A successful outcome overwrites it; after a failure it is the value the page gets.
void SettingsController::onAgentSyncStateChanged(bool known, bool enabled)
{
    m_agentSyncKnown = known;
    m_agentSyncEnabled = enabled;
    if (!m_agentSyncBusy)
        applyGeneralState();
}

void SettingsController::onAgentSyncOperationFinished(quint64 generation, bool enable, bool succeeded,
                                                      AgentSyncError error)
{
    // Drops answers to requests that are no longer awaited. After a timeout the stored generation
    // is 0, so a late answer to the cancelled request matches nothing.
    if (generation != m_agentSyncGeneration || generation == 0)
        return;
    m_agentSyncTimer->stop();
    m_agentSyncBusy = false;
    if (succeeded) {
        m_agentSyncKnown = true;
        m_agentSyncEnabled = enable;
        applyGeneralState();
        if (StatusCardDialog *card = m_agentSyncCard) {
            // The member is cleared before closing, so the controller no longer refers to a card
            // that deletes itself on close.
            m_agentSyncCard = nullptr;
            card->setState(StatusCardDialog::Success);
            card->close();
        }
        return;
    }
    applyGeneralState();
    showAgentSyncFailure(error, enable);
}

void SettingsController::onAgentSyncTimeout()
{
    if (!m_agentSyncBusy)
        return;
    const quint64 generation = m_agentSyncGeneration;
    qCWarning(lcSettings) << "[agentSync] 操作超时，作废请求 gen=" << generation;
    emit agentSyncCancelRequested(generation);
    // Invalidates the request, so that a success arriving after the timeout cannot change the
    // state behind the failure card.
    m_agentSyncGeneration = 0;
    m_agentSyncBusy = false;
    // The second argument has no effect here: the timeout title is the same for enabling and
    // disabling.
    showAgentSyncFailure(AgentSyncError::TIMEOUT, false);
    applyGeneralState();
}

// Turns the progress card into the failure card, or builds a new one if it is gone. Only the
// not-installed case has a detail text; errors without a case of their own get a title that
// depends on the direction.
void SettingsController::showAgentSyncFailure(AgentSyncError error, bool enable)
{
    QWidget *parent = dialogParent();
    if (!m_view || !parent)
        return;
    QString title;
    QString detail;
    switch (error) {
    case AgentSyncError::TIMEOUT:
        title = SettingsStrings::agentSyncTimeoutTitle();
        break;
    case AgentSyncError::AGENT_NOT_INSTALLED:
        title = SettingsStrings::agentSyncNotInstalledTitle();
        detail = SettingsStrings::agentSyncNotInstalledBody();
        break;
    default:
        title = enable ? SettingsStrings::agentSyncEnableFailedTitle() : SettingsStrings::agentSyncDisableFailedTitle();
        break;
    }
    StatusCardDialog *card = m_agentSyncCard;
    // Gives up the card, so the next operation, which deletes the card it finds in this member,
    // leaves the failure message for the user to close.
    m_agentSyncCard = nullptr;
    if (!card) {
        card = new StatusCardDialog(StatusCardDialog::Failure, title, parent);
        card->setAttribute(Qt::WA_DeleteOnClose);
    }
    card->setObjectName(QStringLiteral("agentSyncFailureCard"));
    card->setTitle(title);
    card->setDetail(detail);
    card->setState(StatusCardDialog::Failure);
    card->setModal(false);
    card->show();
}
