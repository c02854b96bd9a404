/*
 * Exercises the agent sync, status card, scrim, toast, progress ring, microphone and guide widgets
 * by building them directly and driving them through their own buttons, timers and signals. Modal
 * dialogs run through exec(), so the answer is queued on the event loop beforehand and delivered
 * once the dialog runs. Waiting is kept short by changing a timer's interval or calling its slot
 * directly. Some state outlives a single test: the home directory set at the start, the consent
 * dialog's static web origin and URL opener, the activity gate and the window queue. Tests that
 * touch the opener, the gate or the queue put them back before they end.
 */
#include "actionringguide.h"
#include "dialogtoast.h"

#include <aiagentstatesyncdialog.h>
#include <micinputdialog.h>
#include <micinputmanager.h>
#include <switchbutton.h>
#include <windowmanager.h>
#include <systemaudioinputservice.h>
#include <otaactivitygate.h>
#include <otaprogresswidget.h>
#include <scrimdialog.h>
#include <statuscarddialog.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <QTest>

namespace {
// Plays the system's audio inputs from memory. The test changes the fields through change(), and
// the service learns of it through devicesChanged, as it would when hardware comes or goes.
class FakeBackend : public AudioInputBackend
{
public:
    QList<SystemAudioInputDevice> inputDevices() const override { return devices; }
    QByteArray defaultInputId() const override { return defaultId; }
    // Accepts whatever id it is given, listed or not, and emits nothing; the new default shows up
    // at the next defaultInputId() call.
    bool setDefaultInput(const QByteArray &id) override
    {
        defaultId = id;
        return true;
    }
    // Both fields are replaced before the signal goes out, so a slot that reads them back sees a
    // list and a default that belong together.
    void change(const QList<SystemAudioInputDevice> &list, const QByteArray &newDefault)
    {
        devices = list;
        defaultId = newDefault;
        emit devicesChanged();
    }
    QList<SystemAudioInputDevice> devices;
    QByteArray defaultId;
};

// Turns the rows into strings, so one comparison checks order, selection and badge together. A
// selected row "Mic B" with the badge "x" becomes "Mic B*[x]"; an unselected row without a badge
// is just its text.
QStringList describe(const QList<MicOptionRow *> &rows)
{
    QStringList out;
    for (MicOptionRow *row : rows)
        out << row->text() + (row->isSelected() ? QStringLiteral("*") : QString())
                + (row->badge().isEmpty() ? QString() : QLatin1Char('[') + row->badge() + QLatin1Char(']'));
    return out;
}
}  // namespace

// The card dialogs of agent sync, the scrim they share, the firmware toast and the progress ring.
class tst_ServiceWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void consentNeedsTheAgreement();
    void consentTitles_data();
    void consentTitles();
    void consentAnswers();
    void privacyPolicyLanguage_data();
    void privacyPolicyLanguage();
    void statusCardTimesOutIntoFailure();
    void statusCardRefusesDismissalWhileInProgress();
    void statusCardRestartsItsTimeoutAndHidesAnEmptyDetail();
    void scrimFollowsItsHostUntilHidden();
    void scrimWithoutParentKeepsItsGeometry();
    void toastDuration_data();
    void toastDuration();
    void toastAdvancesByItselfAndFinishesOnce();
    void toastManualProgress();
    void lockedToastHoldsTheGateUntilDestroyed();
    void progressRingClamps();
    void microphoneDialogFollowsTheManager();
    void ringGuideSteps();
    void ringGuideShowing();

private:
    // Has to outlive the test functions: QTemporaryDir deletes the directory when it is destroyed,
    // here together with the test object.
    QTemporaryDir m_home;
};

void tst_ServiceWidgets::initTestCase()
{
    // The input manager and the gate keep settings: they go to a home of the test's own.
    QVERIFY(m_home.isValid());
    // Set before a test creates an object that reads settings. XDG_CONFIG_HOME is set too, since a
    // value inherited from the environment would take precedence over the .config folder under
    // HOME.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
}

void tst_ServiceWidgets::consentNeedsTheAgreement()
{
    AiAgentStateSyncDialog dialog(AiAgentStateSyncDialog::SwitchedOn, nullptr);
    QVERIFY(!dialog.enableButton()->isEnabled());
    dialog.agreeCheckBox()->setChecked(true);
    QVERIFY(dialog.enableButton()->isEnabled());
    // Clearing the box has to disable the button again: it follows the box's present state, not
    // the first tick.
    dialog.agreeCheckBox()->setChecked(false);
    QVERIFY(!dialog.enableButton()->isEnabled());
}

void tst_ServiceWidgets::consentTitles_data()
{
    // The trigger travels as a plain int and is cast in consentTitles(), so a value without a
    // title can be tried as well. For 7 the title is empty, but the agreement text must still be
    // there.
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("title");
    QTest::newRow("switched on") << 0 << QStringLiteral("是否启用 Agent 状态同步？");
    QTest::newRow("light work mode") << 1 << QStringLiteral("激活此功能，需开启 Agent 状态同步");
    QTest::newRow("unknown trigger") << 7 << QString();
}

void tst_ServiceWidgets::consentTitles()
{
    QFETCH(int, trigger);
    QFETCH(QString, title);
    AiAgentStateSyncDialog dialog(AiAgentStateSyncDialog::Trigger(trigger), nullptr);
    QCOMPARE(dialog.titleLabel()->text(), title);
    QVERIFY(dialog.agreeLabel()->text().contains(QStringLiteral("《Tavelo Studio 隐私政策》")));
}

void tst_ServiceWidgets::consentAnswers()
{
    {
        AiAgentStateSyncDialog dialog(AiAgentStateSyncDialog::SwitchedOn, nullptr);
        QSignalSpy enabled(&dialog, &AiAgentStateSyncDialog::syncEnabled);
        // Ticked first because click() does nothing on a disabled button; exec() would then wait
        // without an answer.
        dialog.agreeCheckBox()->setChecked(true);
        // A zero timer fires once exec() runs its event loop. Clicking directly before exec()
        // would answer a dialog that is not running yet.
        QTimer::singleShot(0, dialog.enableButton(), &QPushButton::click);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(enabled.size(), 1);
    }
    {
        AiAgentStateSyncDialog dialog(AiAgentStateSyncDialog::SwitchedOn, nullptr);
        QSignalSpy declined(&dialog, &AiAgentStateSyncDialog::syncDeclined);
        // The box stays unticked here: declining needs no agreement.
        QTimer::singleShot(0, dialog.declineButton(), &QPushButton::click);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(declined.size(), 1);
    }
    {
        // Escape rejects without the decline signal.
        AiAgentStateSyncDialog dialog(AiAgentStateSyncDialog::LightWorkMode, nullptr);
        QSignalSpy declined(&dialog, &AiAgentStateSyncDialog::syncDeclined);
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // The result code is Rejected for Escape and for the decline button alike, so the signal
        // count is what tells the two apart.
        QCOMPARE(declined.size(), 0);
    }
}

void tst_ServiceWidgets::privacyPolicyLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("lang");
    QTest::newRow("known") << QStringLiteral("zh_CN") << QStringLiteral("zh-CN");
    // Codes are matched with their case: de_de is not recognised and falls back to en-US, like an
    // unknown or an empty code.
    QTest::newRow("case differs") << QStringLiteral("de_de") << QStringLiteral("en-US");
    QTest::newRow("unknown") << QStringLiteral("fr_FR") << QStringLiteral("en-US");
    QTest::newRow("none") << QString() << QStringLiteral("en-US");
}

void tst_ServiceWidgets::privacyPolicyLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, lang);
    AiAgentStateSyncDialog::setWebOrigin(QStringLiteral("https://web.example"));
    QCOMPARE(AiAgentStateSyncDialog::privacyPolicyUrl(code),
             QUrl(QStringLiteral("https://web.example/studio/h5/privacy-policy.html?lang=") + lang));

    // Without an application context the link opens the English page; a failed open is only logged.
    QList<QUrl> opened;
    // Returning false plays a failed open, which leads to the warning expected below. The opener
    // is static and holds a reference to the local list.
    AiAgentStateSyncDialog::setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return false;
    });
    AiAgentStateSyncDialog dialog(AiAgentStateSyncDialog::SwitchedOn, nullptr);
    // ignoreMessage() also demands the message: the test fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("打开隐私政策失败")));
    // Emitting the signal stands in for a click on the link. The "#" target is not what gets
    // opened; the dialog supplies the policy address itself.
    emit dialog.agreeLabel()->linkActivated(QStringLiteral("#"));
    // Removed before the list it refers to goes out of scope. No check that could return early
    // stands between setting and removing it.
    AiAgentStateSyncDialog::setUrlOpener({});
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://web.example/studio/h5/privacy-policy.html?lang=en-US"))});
}

void tst_ServiceWidgets::statusCardTimesOutIntoFailure()
{
    QWidget host;
    host.resize(600, 400);
    host.show();
    StatusCardDialog card(StatusCardDialog::InProgress, QStringLiteral("Enabling"), &host);
    QCOMPARE(card.timeoutTimer()->interval(), 15000);
    // The countdown starts in the constructor, without the card being shown.
    QVERIFY(card.timeoutTimer()->isActive());
    QVERIFY(card.spinner()->isRunning());
    // isHidden() rather than isVisible(): the card has not been shown, so isVisible() would be
    // false for its children whatever their own state.
    QVERIFY(card.confirmButton()->isHidden());
    // Cuts the 15 second wait to 50 ms, so the real timeout path runs within the 5 second limit
    // below.
    card.timeoutTimer()->setInterval(50);
    card.timeoutTimer()->start();
    QSignalSpy timedOut(&card, &StatusCardDialog::timedOut);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("进行中超时")));
    QVERIFY(timedOut.wait(5000));
    QCOMPARE(card.state(), StatusCardDialog::Failure);
    // The timeout changes the state but keeps the title, so "Enabling" still stands on the failed
    // card.
    QCOMPARE(card.title(), QStringLiteral("Enabling"));
    QVERIFY(!card.confirmButton()->isHidden());
    QVERIFY(card.confirmButton()->styleSheet().contains(QStringLiteral("#FA5659")));
    QVERIFY(!card.spinner()->isRunning());
    QVERIFY(!card.timeoutTimer()->isActive());
    QCOMPARE(timedOut.size(), 1);
}

void tst_ServiceWidgets::statusCardRefusesDismissalWhileInProgress()
{
    QWidget host;
    host.resize(600, 400);
    host.show();
    StatusCardDialog card(StatusCardDialog::InProgress, QStringLiteral("Working"), &host);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Escape and the window's close are separate ways out, and both must be refused. close()
    // returns false when the close event is ignored.
    QTest::keyClick(&card, Qt::Key_Escape);
    QVERIFY(card.isVisible());
    QVERIFY(!card.close());
    QVERIFY(card.isVisible());

    // Leaving InProgress lifts the refusal; a single confirm click then emits confirmed, accepts
    // the dialog and hides it.
    card.setState(StatusCardDialog::Success);
    QVERIFY(card.confirmButton()->styleSheet().contains(QStringLiteral("#00FFE6")));
    QSignalSpy confirmed(&card, &StatusCardDialog::confirmed);
    QSignalSpy accepted(&card, &QDialog::accepted);
    card.confirmButton()->click();
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(accepted.size(), 1);
    QVERIFY(!card.isVisible());

    // A failed card may also be closed without its confirm button.
    StatusCardDialog failed(StatusCardDialog::Failure, QStringLiteral("Failed"), &host);
    failed.show();
    QVERIFY(failed.close());
}

void tst_ServiceWidgets::statusCardRestartsItsTimeoutAndHidesAnEmptyDetail()
{
    StatusCardDialog card(StatusCardDialog::InProgress, QStringLiteral("Working"), nullptr);
    card.timeoutTimer()->setInterval(60000);
    card.timeoutTimer()->start();
    // Lets over a second of the 60 pass, so that a restart can be told from a timer that simply
    // went on.
    QTRY_VERIFY(card.timeoutTimer()->remainingTime() < 59000);
    const int before = card.timeoutTimer()->remainingTime();
    // Setting the same state again still restarts the countdown, at the current interval: had it
    // gone back to 15000, the remaining time would be below the value just read.
    card.setState(StatusCardDialog::InProgress);
    QVERIFY(card.timeoutTimer()->remainingTime() > before);

    card.setDetail(QStringLiteral("The agent is not installed."));
    QVERIFY(!card.detailLabel()->isHidden());
    card.setDetail(QString());
    QVERIFY(card.detailLabel()->isHidden());
}

void tst_ServiceWidgets::scrimFollowsItsHostUntilHidden()
{
    QWidget host;
    host.setGeometry(100, 100, 640, 480);
    QWidget *child = new QWidget(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Built on a child widget, yet the host is the top-level window around it, so the whole window
    // gets covered.
    ScrimDialog scrim(child);
    scrim.show();
    QCOMPARE(scrim.host(), &host);
    // The scrim is placed in screen coordinates, so the host's inner top-left corner is mapped to
    // global. The comparison is retried because the window system may apply geometry late.
    QTRY_COMPARE(scrim.geometry(), QRect(host.mapToGlobal(QPoint(0, 0)), host.size()));

    host.setGeometry(200, 150, 800, 500);
    QTRY_COMPARE(scrim.geometry(), QRect(host.mapToGlobal(QPoint(0, 0)), host.size()));

    scrim.hide();
    QCOMPARE(scrim.host(), nullptr);
    const QRect kept = scrim.geometry();
    host.resize(300, 300);
    // Delivers the host's pending resize events; a scrim that was still following would move here.
    QCoreApplication::processEvents();
    QCOMPARE(scrim.geometry(), kept);
}

void tst_ServiceWidgets::scrimWithoutParentKeepsItsGeometry()
{
    ScrimDialog scrim;
    scrim.setGeometry(10, 20, 300, 200);
    scrim.show();
    QCOMPARE(scrim.host(), nullptr);
    QCOMPARE(scrim.geometry().size(), QSize(300, 200));
    // Nothing dims without a parent: the painted image stays transparent.
    QImage image(scrim.size(), QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so without this fill the alpha read below would
    // mean nothing.
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so alpha at (5, 5) can come only from
    // what the scrim or its children paint.
    scrim.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
}

void tst_ServiceWidgets::toastDuration_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("steps");
    // Three steps are the minimum: 0, 2 and -5 are all raised to 3, while 4 is kept.
    QTest::newRow("0") << 0 << 3;
    QTest::newRow("2") << 2 << 3;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("4") << 4 << 4;
    QTest::newRow("negative") << -5 << 3;
}

void tst_ServiceWidgets::toastDuration()
{
    QFETCH(int, seconds);
    QFETCH(int, steps);
    DialogToast toast;
    toast.setDuration(seconds);
    QCOMPARE(toast.duration(), steps);
}

void tst_ServiceWidgets::toastAdvancesByItselfAndFinishesOnce()
{
    DialogToast toast;
    toast.setDuration(3);
    QSignalSpy finished(&toast, &DialogToast::progressFinished);
    QSignalSpy accepted(&toast, &QDialog::accepted);
    QList<int> values;
    // Calls the timer's slot directly instead of waiting for it. With three steps the bar reads
    // 33, 66 and 100; adding 33 each time would stop at 99.
    for (int i = 0; i < 3; ++i) {
        toast.onTimerout();
        values << toast.progress();
    }
    QCOMPARE(values, (QList<int>{33, 66, 100}));
    QCOMPARE(finished.size(), 1);
    // wait() needs a new emission, so the toast must accept itself later from the event loop, not
    // inside the third step. That closing must not report the finish again.
    QVERIFY(accepted.wait(5000));
    QCOMPARE(finished.size(), 1);
}

void tst_ServiceWidgets::toastManualProgress()
{
    QWidget host;
    host.resize(1400, 900);
    host.show();
    DialogToast toast(&host);
    toast.useManualProgress(true);
    // Automatic steps do nothing in manual mode; the owner drives the bar and closes the toast.
    toast.onTimerout();
    QCOMPARE(toast.progress(), 0);
    QTimer::singleShot(0, &toast, [&toast] {
        toast.setProgress(42);
        QCOMPARE(toast.progress(), 42);
        toast.accept();
    });
    QCOMPARE(toast.exec(), int(QDialog::Accepted));
    // Accepting the toast leaves the bar where its owner put it; it does not jump to 100.
    QCOMPARE(toast.progress(), 42);
}

void tst_ServiceWidgets::lockedToastHoldsTheGateUntilDestroyed()
{
    // On the heap so that the test decides when it is destroyed: the gate is released by
    // destruction, which for a local object would come after the last check.
    auto *toast = new DialogToast;
    toast->setClosable(false);
    toast->show();
    QVERIFY(OtaActivityGate::instance()->isActive());
    QTest::keyClick(toast, Qt::Key_Escape);
    QVERIFY(toast->isVisible());
    QVERIFY(!toast->close());
    toast->setClosable(true);
    QVERIFY(toast->close());
    // Closed, but still alive: the gate stays held until the object goes.
    QVERIFY(OtaActivityGate::instance()->isActive());
    delete toast;
    QVERIFY(!OtaActivityGate::instance()->isActive());
}

void tst_ServiceWidgets::progressRingClamps()
{
    OtaProgressWidget ring;
    QCOMPARE(ring.size(), QSize(152, 152));
    // Values out of range are pulled to the nearer end, so 101 reads back as 100 and -1 as 0.
    ring.setValue(101);
    QCOMPARE(ring.value(), 100);
    ring.setValue(-1);
    QCOMPARE(ring.value(), 0);
    ring.setBackgroundImage(QStringLiteral(":/no/such.svg"));
    QVERIFY(!ring.hasBackground());
}

void tst_ServiceWidgets::microphoneDialogFollowsTheManager()
{
    auto owned = std::make_unique<FakeBackend>();
    // Taken before the move, since the service owns the backend from then on. The pointer stays
    // good as long as the service lives.
    FakeBackend *backend = owned.get();
    SystemAudioInputService service(std::move(owned));
    MicInputManager manager(&service);
    // The manager stores the user's choice and lock: this function's are taken back after it.
    const auto forget = qScopeGuard([&manager] {
        manager.setLockEnabled(false);
        manager.setManualDevice({}, {});
    });
    // Declared last so that it is destroyed first: the guard above then resets a manager that
    // still exists, with no dialog listening.
    MicInputDialog dialog(nullptr, &manager);
    dialog.show();

    // No input and no choice: only the empty-list text.
    QVERIFY(!dialog.emptyLabel()->isHidden());
    QVERIFY(dialog.scrollArea()->isHidden());
    QVERIFY(dialog.rows().isEmpty());

    backend->change({{QStringLiteral("Mic A"), "a"}, {QStringLiteral("Mic B"), "b"}}, "a");
    QTRY_COMPARE(dialog.rows().size(), 2);
    QVERIFY(dialog.emptyLabel()->isHidden());

    // A click makes the manager choose the row; after the rebuild it alone is selected.
    QTest::mouseClick(dialog.rows().at(1), Qt::LeftButton);
    // The manager has the choice as soon as the click returns, while the rows are waited for.
    QCOMPARE(manager.manualDeviceId(), QByteArray("b"));
    QTRY_COMPARE(describe(dialog.rows()), (QStringList{QStringLiteral("Mic A"), QStringLiteral("Mic B*")}));

    // The chosen input unplugged: it stays first, selected and marked offline.
    backend->change({{QStringLiteral("Mic A"), "a"}}, "a");
    // Looked up through the translator, so the expected badge matches whatever language is loaded.
    const QString offline = QCoreApplication::translate("UiStrings", "已离线");
    QTRY_COMPARE(describe(dialog.rows()),
                 (QStringList{QStringLiteral("Mic B*[") + offline + QLatin1Char(']'), QStringLiteral("Mic A")}));

    // The lock switch drives the manager; a rebuild shows the lock without toggling it back.
    dialog.lockSwitch()->click();
    QVERIFY(manager.isLockEnabled());
    dialog.rebuildOptions();
    QVERIFY(dialog.lockSwitch()->isChecked());
    QVERIFY(manager.isLockEnabled());
}

void tst_ServiceWidgets::ringGuideSteps()
{
    ActionRingGuide guide;
    QCOMPARE(guide.steps().size(), 2);
    QVERIFY(guide.headingLabel()->isHidden());
    guide.show();
    QSignalSpy closed(&guide, &GuideDialog::sigClose);
    // Next on the last step closes it; it reopens at step 1.
    guide.nextButton()->click();
    // Steps count from 0 while the counter shows them from 1, so step 1 reads "(2/2)". One web
    // view serves both steps and swaps its page.
    QCOMPARE(guide.currentStep(), 1);
    QCOMPARE(guide.counterLabel()->text(), QStringLiteral("(2/2)"));
    QCOMPARE(guide.view()->page(), guide.pageOf(1));
    guide.nextButton()->click();
    QVERIFY(!guide.isVisible());
    QVERIFY(closed.size() >= 1);
    // The return to the first step happens while closing, not at the next show().
    QCOMPARE(guide.currentStep(), 0);
    QCOMPARE(guide.counterLabel()->text(), QStringLiteral("(1/2)"));
    // Skip on step 2 shows step 1 again before closing.
    guide.show();
    guide.nextButton()->click();
    guide.skipButton()->click();
    QVERIFY(!guide.isVisible());
    QCOMPARE(guide.counterLabel()->text(), QStringLiteral("(1/2)"));
    QCOMPARE(guide.view()->page(), guide.pageOf(0));
}

void tst_ServiceWidgets::ringGuideShowing()
{
    ActionRingGuideManager manager;
    QSignalSpy closedAfterAuto(&manager, &ActionRingGuideManager::sigCloseActionRingGuide);
    // An automatic request while another window holds the queue waits; a forced one takes it out
    // and shows the guide at once, and its close is not reported as the automatic showing's.
    QWidget blocker;
    WindowTask task;
    task.window = &blocker;
    task.showFunc = [&blocker] { blocker.show(); };
    // Ignores the callback it is given, so the blocker never reports that it is done and keeps
    // holding the queue until the tasks are removed.
    task.connectFunc = [](std::function<void()>) {};
    WindowManager::getInstance()->addWindowTask(task);
    manager.showActionRingGuide(false);
    // The automatic showing counts as used once it is requested, even though the guide is still
    // waiting.
    QVERIFY(manager.hasBeenDisplayedForAuto());
    QVERIFY(!manager.guide()->isVisible());
    manager.showActionRingGuide(true);
    QVERIFY(manager.guide()->isVisible());
    manager.guide()->onClose();
    QCOMPARE(closedAfterAuto.size(), 0);
    // Used up: a further automatic request queues nothing.
    manager.showActionRingGuide(false);
    // The window manager is shared and the blocker's task points at a local widget, so the tasks
    // are removed before this function returns.
    WindowManager::getInstance()->removeWindowTasks();
    QVERIFY(!manager.guide()->isVisible());
}

QTEST_MAIN(tst_ServiceWidgets)
#include "tst_servicewidgets.moc"
