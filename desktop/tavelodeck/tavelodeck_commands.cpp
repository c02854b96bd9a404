// Commands of the main window that come from its buttons and other components: opening the
// settings or the marketplace, a finished log upload and a profile chosen in the preset ring.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <accountdialog.h>
#include <shellcontext.h>
#include <micinputmanager.h>
#include <screenfit.h>
#include <profiledialogs.h>
#include <profilemanager.h>
#include <refusalnotice.h>
#include <toastdialogimpl.h>
#include <settingdialog.h>

#include <appcontext.h>
#include <common.h>
#include <confirmdialogimpl.h>
#include <devicemanager.h>

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

int TaveloDeck::deviceVariant(const QString &model, const QString &serial) const
{
    if (!model.contains(QLatin1String("Q310"), Qt::CaseInsensitive))
        return 0;
    return getSolutionCodeForDeviceEx(serial) == QLatin1String("02") ? 1 : 2;
}

void TaveloDeck::OpenSetting()
{
    m_settingsHost.open(0);
}

void TaveloDeck::onShowMarketplace()
{
    if (!m_marketplace)
        return;
    // It opens whole on the screen of this window; once shown it stays where the user put it.
    if (!m_marketplace->isVisible())
        ScreenFit::keepWithin(m_marketplace, screen());
    m_marketplace->showNormal();
    m_marketplace->activateWindow();
    m_marketplace->raise();
}

void TaveloDeck::onActionRingItemClicked(int index, QString label, QString deviceSN)
{
    Q_UNUSED(index)
    qCInfo(lcDeviceIo) << "TaveloDeck::onActionRingItemClicked" << label;
    if (label.isEmpty())
        return;
    // The ring lists the profiles it was opened with; one removed since then is not made current.
    ProfileManager *store = ProfileManager::instance();
    if (!store || !store->profileNamesList(deviceSN).contains(label)) {
        qCWarning(lcDeviceIo) << "Preset ring entry names no profile of" << deviceSN << ":" << label;
        if (m_ports.actionRing)
            m_ports.actionRing->hide();
        return;
    }
    ProfileChangedForSn(label, deviceSN);
    if (deviceSN == mCurrentDeviceSN && m_profileStrip)
        m_profileStrip->setCurrent(label);
    if (m_ports.actionRing)
        m_ports.actionRing->hide();
}

void TaveloDeck::connectMicInputSettings()
{
    MicInputManager *inputs = MicInputManager::instance();
    const auto showLabel = [this, inputs] {
        if (m_viewPorts.settings)
            m_viewPorts.settings->setMicrophoneInputLabel(inputs->summaryText());
    };
    connect(inputs, &MicInputManager::stateChanged, this, showLabel);
    showLabel();
}

void TaveloDeck::onProfilePagesLimited(const QString &sn, const QString &profile, int pagesFound)
{
    qCInfo(lcDeviceIo) << "profile entered the store with its first" << ProfileManager::kMaxPages << "of"
                       << pagesFound << "pages:" << sn << profile;
    auto *notice = new ConfirmDialogImpl(DialogNotice, this);
    notice->setObjectName(QStringLiteral("profilePagesLimited"));
    // In one pass: a "%2" in the profile's name stays as written.
    notice->setContent(tr("预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。")
                           .arg(profile, QString::number(pagesFound), QString::number(ProfileManager::kMaxPages)));
    // The window may go while the notice waits; the notice then goes with it.
    const QPointer<ConfirmDialogImpl> guard(notice);
    ProfileDialogs::exec(notice);
    delete guard.data();
}

void TaveloDeck::onProfilePagesHeld(const QString &sn, const QString &profile, int pagesFound)
{
    qCInfo(lcDeviceIo) << "stored profile shown with its first" << ProfileManager::kMaxPages << "of" << pagesFound
                       << "pages, the others kept:" << sn << profile;
    // A later notice takes the place of the one shown: while the notice of held pages is still on
    // screen, the next one names the profiles it named too, so that none goes unseen. Once it
    // closed (or another notice took its place), a new one starts afresh.
    if (!m_heldPagesNotice || !m_heldPagesNotice->isVisible()
        || m_heldPagesNotice->objectName() != QLatin1String(RefusalNotice::kObjectName))
        m_heldPagesShown.clear();
    const auto same = [&](const HeldPagesTold &told) { return told.sn == sn && told.profile == profile; };
    if (std::none_of(m_heldPagesShown.cbegin(), m_heldPagesShown.cend(), same))
        m_heldPagesShown.append({sn, profile, pagesFound});
    QString text;
    if (m_heldPagesShown.size() == 1) {
        const HeldPagesTold &told = m_heldPagesShown.first();
        text = tr("预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。")
                   .arg(told.profile, QString::number(told.pages), QString::number(ProfileManager::kMaxPages));
    } else {
        QStringList named;
        for (const HeldPagesTold &told : std::as_const(m_heldPagesShown))
            named << tr("“%1”（%2 页）").arg(told.profile, QString::number(told.pages));
        text = tr("预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。")
                   .arg(named.join(tr("、")), QString::number(ProfileManager::kMaxPages));
    }
    // Each text is filled in one pass, so that a "%2" in a profile's name stays as written.
    m_heldPagesNotice = RefusalNotice::say(this, text);
    // Remembered only once the user has it on screen: a start that ends before tells again.
    if (m_heldPagesNotice && m_heldPagesNotice->isVisible())
        ProfileManager::instance()->markPagesHeldTold(sn, profile, pagesFound);
}

void TaveloDeck::onTikoraCheckUpdateError(QString error)
{
    auto *notice = new ConfirmDialogImpl(DialogNotice, this);
    notice->setObjectName(QStringLiteral("deskClockUpdateError"));
    notice->setContent(error);
    notice->exec();
    delete notice;
}

void TaveloDeck::cleanApplication(bool restart)
{
    // Path and arguments are taken now: the step runs when this process may already be going.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TvldeckUpdate"));
    const QStringList arguments = restart ? QCoreApplication::arguments().mid(1) : QStringList{QStringLiteral("kill")};
    ProcessStarter starter = m_processStarter;
    QTimer::singleShot(100, this, [program, arguments, starter] {
        const bool started = starter ? starter(program, arguments) : QProcess::startDetached(program, arguments);
        if (!started)
            qCWarning(lcDeviceIo) << "Relauncher did not start:" << program;
    });
}
