// One-time guides of the main window: the guide record "ui.txt", the spotlight tour on the first
// device switch of a run, and the small dial's first-connection sequence (its upgrade, the tour,
// then its POP guide), strictly one pop-up at a time through the window queue.
#include "windowguides.h"
#include "tavelodeck.h"

#include "accessoryupgradeport.h"
#include "deviceiolog.h"
#include "turnletguidedialog.h"

#include <actiontreewidget.h>
#include <devicemanager.h>
#include <productcardwidget.h>
#include <profilelistwidget.h>
#include <profilemainwidget.h>
#include <tourguideex.h>
#include <windowmanager.h>

#include <QFile>
#include <QTimer>
#include <QToolButton>

namespace {
// One string does two jobs: it is compared with the device type that DeviceManager reports, and it
// is the line written to the guide record once the dial's guide was shown. Changing it breaks both
// matches, and records already on disk would no longer count as seen.
const QString kTurnletKey = QStringLiteral("Q150N");
// Once per run of the application.
bool s_tourSetUp = false;
}  // namespace

// No QObject parent is passed on, so whoever creates this object also owns it. The window pointer
// is used without null checks throughout and must stay valid as long as this object does.
WindowGuides::WindowGuides(TaveloDeck *window) : m_window(window) {}

// Null until initTourGuide() builds the tour, and null again once the tour is destroyed, because
// the member is a QPointer.
TourGuideEx *WindowGuides::tourGuide() const
{
    return m_tourGuide;
}

TurnletGuideDialog *WindowGuides::turnletGuideDialog() const
{
    return m_turnletGuideDialog;
}

QString WindowGuides::guideRecordPath() const
{
    return m_window->m_uiFile;
}

// Matches whole lines, case-sensitively, after trimming: "Q150N\r" counts as Q150N, while "Q150N2"
// does not. A missing or unreadable record means nothing was seen yet.
bool WindowGuides::uiSeenLineExists(const QString &key) const
{
    QFile file(guideRecordPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.trimmed() == key)
            return true;
    }
    return false;
}

void WindowGuides::uiAppendSeenLine(const QString &key)
{
    QFile file(guideRecordPath());
    // ReadWrite is needed because the last byte is read back before appending. Opening also
    // creates a missing record, and the mere existence of that file keeps initTourGuide() from
    // building the tour in later runs.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    // A last line without its end (written by hand or cut short) must not swallow the new key.
    QByteArray line = key.toUtf8() + '\n';
    // With a file holding just "abc" (3 bytes), the seek goes to 2, the read returns "c", and
    // "\nQ150N\n" is written. An empty file skips the check, so it gets no blank first line.
    if (file.size() > 0) {
        file.seek(file.size() - 1);
        if (file.read(1) != "\n")
            line.prepend('\n');
    }
    file.write(line);
    file.flush();
}

void WindowGuides::checkProductCardShow()
{
    if (!m_productCards)
        m_productCards = new ProductCardController(m_window, m_window);
    m_productCards->popProductCardWidget();
}

void WindowGuides::initTourGuide()
{
    // The flag is file-wide rather than a member, so a second WindowGuides in the same process
    // does not build the tour again.
    if (s_tourSetUp)
        return;
    const QString type = DeviceManager::instance().deviceType(m_window->currentDeviceSerial());
    qCInfo(lcDeviceIo) << "TaveloDeck::initTourGuide devSn" << m_window->currentDeviceSerial() << "devType" << type;
    if (TaveloDeck::isTikora(type)) {
        // A later switch to another kind of device can still build the tour.
        checkProductCardShow();
        return;
    }
    // Set before the record is looked at, so a run that finds the record also stops here on later
    // switches and no longer reaches the product card call through this method.
    s_tourSetUp = true;
    // Only the existence of the record counts for the tour, not its lines; an empty file is enough
    // to suppress it.
    if (QFile::exists(guideRecordPath())) {
        checkProductCardShow();
        return;
    }

    delete m_tourGuide;
    m_tourGuide = new TourGuideEx(m_window);
    ProfileStrip *profiles = m_window->profileStrip();
    ProfileMainWidget *strip = profiles ? profiles->findChild<ProfileMainWidget *>() : nullptr;
    const QString skip = TaveloDeck::tr("跳过");
    // Margins are given as left, top, right, bottom. The number is the step's place out of 4, and
    // step 4 gets the finishing button text instead of the one for the next step.
    const auto step = [&](QWidget *target, const QString &title, const QString &text, QList<int> margins, int anchor,
                          int card, QPoint offset, int number) {
        GuideTargetData data;
        data.leftMargin = margins.at(0);
        data.topMargin = margins.at(1);
        data.rightMargin = margins.at(2);
        data.bottomMargin = margins.at(3);
        data.anchorCorner = anchor;
        data.cardCorner = card;
        data.offsetX = offset.x();
        data.offsetY = offset.y();
        data.card = {title, text, skip, number == 4 ? TaveloDeck::tr("完成") : TaveloDeck::tr("下一步"), number, 4};
        data.target = target;
        m_tourGuide->addGuidance(data);
    };
    step(m_window->form().device_tool, TaveloDeck::tr("切换你的设备"), TaveloDeck::tr("在这里快速切换并管理不同设备"), {-10, -10, 10, 10}, 8, 1,
         QPoint(0, 16), 1);
    // Without a profile strip the target is null but the step is still added, so the numbering
    // stays at 4 steps.
    step(strip ? static_cast<QWidget *>(strip->profileListWidget()) : nullptr, TaveloDeck::tr("预设文件切换"),
         TaveloDeck::tr("点击体验!「左右排版预设文件」，创作/办公模式一键切换，效率拉满。"), {-10, -10, 10, 10}, 8, 1, QPoint(0, 16), 2);
    step(m_window->catalogue().actionTree(), TaveloDeck::tr("插件调整"),
         TaveloDeck::tr("右侧插件功能区分类就绪，模块清晰呈现，点击对应功能，即刻解锁高效创作姿势"), {-10, 0, 0, 0}, 1, 2,
         QPoint(-16, 36), 3);
    step(strip ? static_cast<QWidget *>(strip->addProfileButton()) : nullptr, TaveloDeck::tr("创建预设文件"),
         TaveloDeck::tr("点击「+」号，创建你的Deck智能生态"), {-10, -10, 10, -10}, 4, 2, QPoint(0, 16), 4);

    // Returns before the tour is queued or the record is created; enqueueMainGuideForTurnletSeq()
    // does both when the sequence reaches the tour.
    if (TaveloDeck::isTurnlet(type)) {
        // The small dial's sequence shows the tour after its upgrade offer.
        m_mainGuidePending = true;
        return;
    }
    // The tour can be destroyed during the 100 ms delay or while it waits in the queue, so each
    // lambda holds a QPointer and tests it before use.
    QPointer<TourGuideEx> tour = m_tourGuide;
    QTimer::singleShot(100, this, [this, tour] {
        if (!tour)
            return;
        WindowTask task;
        task.window = tour;
        task.showFunc = [tour] {
            if (tour)
                tour->start();
        };
        task.connectFunc = [tour](std::function<void()> done) {
            if (tour)
                connect(tour, &TourGuideEx::sigClose, tour, [done] { done(); }, Qt::SingleShotConnection);
        };
        WindowManager::getInstance()->addWindowTask(task);
        m_window->checkActionRingGuideShow();
        checkProductCardShow();
    });
    // WriteOnly creates the file empty. It would also truncate an existing one, but this point is
    // reached only when the record was absent above.
    QFile record(guideRecordPath());
    if (record.open(QIODevice::WriteOnly))
        qCInfo(lcDeviceIo) << "文件创建成功";
    else
        qCWarning(lcDeviceIo) << "无法创建文件";
}

void WindowGuides::onDeviceSwitch(const QString &serial, const QString &model)
{
    Q_UNUSED(serial)
    if (TaveloDeck::isTurnlet(model)) {
        // Each switch to a small dial gets its own wait for the version number; a timeout left
        // from an earlier dial would otherwise skip it.
        m_versionWaitStarted = false;
        m_versionWaitTimedOut = false;
    }
    // Must run before the sequence: it sets m_mainGuidePending, without which the sequence would
    // pass over the tour and go on to the dial's own guide.
    initTourGuide();
    runTurnletGuideSeq();
}

// True means the sequence has to hold back. A running check or an open upgrade dialog holds it
// even after the timeout; the timeout overrides only a missing version or a dial that is not
// listed yet. Without an upgrade port there is nothing to wait for.
bool WindowGuides::turnletSeqOtaUndecided() const
{
    AccessoryUpgradePort *upgrades = m_window->settingsHost().upgradePort();
    if (!upgrades)
        return false;
    if (upgrades->turnletCheckPending() || upgrades->upgradeDialogOpen())
        return true;
    if (m_versionWaitTimedOut)
        return false;
    DialDevicePort *dials = m_window->accessoryLink().port();
    for (const DialDeviceInfo &info : dials ? dials->getAllDevices() : QList<DialDeviceInfo>()) {
        if (info.flashId == m_window->currentDeviceSerial())
            return info.deviceVersion.isEmpty();
    }
    return true;
}

// Works as a re-entrant step function: each call picks at most one stage, in the order upgrade,
// tour, dial guide. When the tour or the dial guide closes, its handler calls this again to find
// the next stage.
void WindowGuides::runTurnletGuideSeq()
{
    if (DeviceManager::instance().deviceType(m_window->currentDeviceSerial()) != kTurnletKey)
        return;
    if (m_waitingForPopupClose) {
        qCInfo(lcDeviceIo) << "[TurnletSeq] 进入 | 正在等上一个弹窗关闭 → 退出";
        return;
    }
    if (!turnletSeqOtaUndecided()) {
        AccessoryUpgradePort *upgrades = m_window->settingsHost().upgradePort();
        if (upgrades && upgrades->turnletUpgradeDue(m_window->currentDeviceSerial())) {
            qCInfo(lcDeviceIo) << "[TurnletSeq] 进入 | → 走 OTA 弹窗";
            upgrades->performTurnletOta();
            return;
        }
        if (m_mainGuidePending) {
            qCInfo(lcDeviceIo) << "[TurnletSeq] 进入 | → 走 新手指引";
            // Cleared before queueing, so the pass after the tour closes falls through to the dial
            // guide instead of queueing the tour twice.
            m_mainGuidePending = false;
            enqueueMainGuideForTurnletSeq();
            return;
        }
        qCInfo(lcDeviceIo) << "[TurnletSeq] 进入 | → 走 Turnlet教学弹窗";
        checkTurnletGuideShow();
        return;
    }
    // Starts at most one 2000 ms timer per switch to a dial. Once it has fired, a pass that is
    // still undecided only logs and leaves, and a later call has to resume the sequence.
    if (!m_versionWaitStarted && !m_versionWaitTimedOut) {
        m_versionWaitStarted = true;
        qCInfo(lcDeviceIo) << "[TurnletSeq] 进入 | OTA 还没定论 → 挂起，最多等 2s 版本号";
        QTimer::singleShot(2000, this, [this] {
            m_versionWaitTimedOut = true;
            qCInfo(lcDeviceIo) << "[TurnletSeq] 等版本号超时 → 当作没有 OTA，继续往下";
            runTurnletGuideSeq();
        });
        return;
    }
    qCInfo(lcDeviceIo) << "[TurnletSeq] 进入 | OTA 还没定论 → 挂起";
}

void WindowGuides::checkTurnletGuideShow()
{
    const QString id = m_window->currentDeviceSerial();
    const QString type = DeviceManager::instance().deviceType(id);
    const bool online = !id.isEmpty() && m_window->deviceList().isDeviceOnline(id);
    const QString empty = QStringLiteral("(空)");
    qCInfo(lcDeviceIo).noquote() << QStringLiteral("[TurnletGuide] check | 已弹过:%1 | SN:%2 | 在线:%3 | 型号:%4")
                                        .arg(int(m_turnletGuideShown))
                                        .arg(id.isEmpty() ? empty : id)
                                        .arg(int(online))
                                        .arg(type.isEmpty() ? empty : type);
    // This member stops repeats within the run, while the record checked next stops them across
    // runs.
    if (m_turnletGuideShown || id.isEmpty() || !online)
        return;
    if (type != kTurnletKey || uiSeenLineExists(kTurnletKey))
        return;
    if (!m_turnletGuideDialog) {
        m_turnletGuideDialog = new TurnletGuideDialog(m_window);
        // Connected once, when the dialog is created, and therefore ahead of the single-shot
        // connection that reports to the queue. The zero timer puts off the next stage until the
        // other close handlers, including the queue's done callback, have run.
        connect(m_turnletGuideDialog, &GuideDialog::sigClose, this, [this] {
            QTimer::singleShot(0, this, [this] {
                m_waitingForPopupClose = false;
                runTurnletGuideSeq();
            });
        });
    }
    QPointer<TurnletGuideDialog> dialog = m_turnletGuideDialog;
    WindowTask task;
    task.window = dialog;
    task.showFunc = [this, dialog] {
        qCInfo(lcDeviceIo) << "[TurnletGuide] WindowManager 调 showFunc → 显示引导";
        if (dialog)
            dialog->show();
        // Recorded when it is really on screen, not when it was queued.
        uiAppendSeenLine(kTurnletKey);
    };
    task.connectFunc = [dialog](std::function<void()> done) {
        if (dialog)
            connect(dialog, &GuideDialog::sigClose, dialog, [done] { done(); }, Qt::SingleShotConnection);
    };
    qCInfo(lcDeviceIo) << "[TurnletGuide] 各道门全过 → 入队 WindowManager";
    // Raised before the task is handed over, so a sequence call made while the queue handles it
    // already finds the flag set.
    m_waitingForPopupClose = true;
    WindowManager::getInstance()->addWindowTask(task);
    m_turnletGuideShown = true;
}

void WindowGuides::enqueueMainGuideForTurnletSeq()
{
    if (!m_tourGuide)
        return;
    // Creates the record empty, truncating any content. In the sequence the dial's key is appended
    // only later, after the tour has closed, so it is not lost here.
    QFile record(guideRecordPath());
    if (record.open(QIODevice::WriteOnly))
        record.close();
    QPointer<TourGuideEx> tour = m_tourGuide;
    WindowTask task;
    task.window = tour;
    task.showFunc = [tour] {
        qCInfo(lcDeviceIo) << "[TurnletSeq] 新手指引 showFunc → 显示";
        if (tour)
            tour->start();
    };
    task.connectFunc = [this, tour](std::function<void()> done) {
        if (!tour)
            return;
        connect(tour, &TourGuideEx::sigClose, tour, [done] { done(); }, Qt::SingleShotConnection);
        // A second connection next to the queue's: it resumes the sequence, again through a zero
        // timer so that done() comes first. Its context is this object, so it goes away with the
        // guides even if the tour lives on.
        connect(
            tour, &TourGuideEx::sigClose, this,
            [this] {
                QTimer::singleShot(0, this, [this] {
                    m_waitingForPopupClose = false;
                    runTurnletGuideSeq();
                });
            },
            Qt::SingleShotConnection);
    };
    m_waitingForPopupClose = true;
    WindowManager::getInstance()->addWindowTask(task);
    m_window->checkActionRingGuideShow();
    checkProductCardShow();
}
