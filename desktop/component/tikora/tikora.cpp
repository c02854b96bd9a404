#include "tikora.h"

#include <citydatamanager.h>
#include <citydataupdatecontroller.h>
#include <configpanel.h>
#include <confirmdialogimpl.h>
#include <customtreeview.h>
#include <devicesyncservice.h>
#include <editortext.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <toastdialogimpl.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTikora, "tavelo.tikora")

QString AutomaticFirmwareCheckState::normalizedFirmwareVersion(const QString& mcuVersion, const QString& appVersion)
{
    return TikoraLocale::firmwareVersion(mcuVersion, appVersion);
}

bool AutomaticFirmwareCheckState::markRequestStarted(const std::shared_ptr<FirmwareCheckRequest>& request)
{
    if (!request || targetDeviceSn.isEmpty() || targetDeviceSn != request->deviceSn
        || startedDeviceSns.contains(targetDeviceSn))
        return false;
    startedDeviceSns.insert(targetDeviceSn);
    activeRequest = request;
    return true;
}

Tikora::Tikora(QObject* parent)
    : QObject(parent)
{
    setup();
}

Tikora::~Tikora() = default;

void Tikora::setup()
{
    m_configPanel = new ConfigPanel();
    m_customTreeView = new CustomTreeView();
    connect(m_customTreeView, &CustomTreeView::sigSelect, m_configPanel, &ConfigPanel::selectNode);

    TikoraLocale* hub = TikoraLocale::instance();
    connect(hub, &TikoraLocale::resetWifi, this, &Tikora::resetWifi);
    connect(hub, &TikoraLocale::checkUpdateResult, this, &Tikora::checkUpdateResult);
    connect(hub, &TikoraLocale::checkUpdateError, this, &Tikora::checkUpdateError);

    TikoraDataManagerController* store = TikoraDataManagerController::instance();
    connect(store, &TikoraDataManagerController::settingsChanged, this, [this](const QString& sn) {
        if (checkDue(sn))
            TikoraDataManagerController::instance()->getAboutData(sn, true);
    });
    connect(store, &TikoraDataManagerController::aboutDataReceived, this, &Tikora::tryStartAutomaticFirmwareCheck);
    connect(store, &TikoraDataManagerController::dataNotSaved, this, &Tikora::showDataNotSaved);
    // Queued: the start reads the store in this thread, and the notice waits in a loop of its own.
    connect(store, &TikoraDataManagerController::dataSetAside, this, &Tikora::showDataSetAside, Qt::QueuedConnection);
    connect(store, &TikoraDataManagerController::changesLostAtQuit, this,
            [this](TikoraDataManager::SaveRefusal, const QString& path) { showChangesLostAtQuit(path); });

    ApiService* api = &hub->m_apiService;
    connect(api, &ApiService::updateEventsReceived, this, &Tikora::onAutomaticFirmwareUpdateReceived);
    connect(api, &ApiService::updateEventsFetchFailed, this, &Tikora::onAutomaticFirmwareUpdateFailed);

    m_cityDataUpdateController = api->findChild<CityDataUpdateController*>(QString(), Qt::FindDirectChildrenOnly);
    if (!m_cityDataUpdateController)
        m_cityDataUpdateController = new CityDataUpdateController(CityDataManager::instance(), {}, api);
    // The controller lives with the hub's service, beyond this module: each module made makes
    // sure the two are joined, once.
    connect(m_cityDataUpdateController, &CityDataUpdateController::finished, api,
            &ApiService::cityDatabaseUpdateFinished, Qt::UniqueConnection);
    connect(api, &ApiService::cityDatabasePackageReceived, this, [this](const CityDatabasePackageInfo& info) {
        m_cityDataUpdateController->start(info, this);
    });

    m_customTreeView->init();
}

QWidget* Tikora::getConfigPanel() const
{
    return m_configPanel;
}

CustomTreeView* Tikora::getCustomTreeView() const
{
    return m_customTreeView;
}

void Tikora::setLocale(const QString& locale)
{
    m_locale = locale;
    TikoraLocale::instance()->m_locale = locale;
}

void Tikora::loadPlugin()
{
    const QString folder = m_pluginFolder.isEmpty()
                               ? QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/Plugins/Tikora")
                               : m_pluginFolder;
    const QDir dir(folder);
    const QFileInfoList bundles = dir.entryInfoList({QStringLiteral("*.taveloPlugin")},
                                                    QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& bundle : bundles)
        m_customTreeView->loadPlugin(bundle.filePath(), m_locale);
    m_customTreeView->hideItems();
}

void Tikora::loadData()
{
    // What earlier runs stored is in the store before any clock of this run is added or saved,
    // so a save writes what the clocks report over it, never defaults. Read once: a second read
    // would put the file's older state over changes whose save is still queued.
    TikoraDataManagerController::instance()->ensureFileRead();
}

void Tikora::defaultSelect()
{
    m_customTreeView->setDefaultSelect();
}

void Tikora::onSearch(const QString& text)
{
    m_customTreeView->onSearch(text);
}

void Tikora::setDevice(const QString& sn, bool isCurrent)
{
    qCDebug(lcTikora) << "Tikora::setDevice" << sn << (isCurrent ? "true" : "false");
    if (isCurrent)
        m_configPanel->setDevice(sn);
    TikoraDataManagerController::instance()->addDevice(sn, false);
}

void Tikora::setDeviceConnectState(const QString& sn, bool connected)
{
    if (m_configPanel)
        m_configPanel->setDeviceConnectState(sn, connected);
}

void Tikora::setUpdateButtonVisible(const QString& sn, bool visible)
{
    emit TikoraLocale::instance()->updateButtonVisible(sn, visible);
}

void Tikora::loadDataFromDevice(const QString& sn, const QString& host, int port)
{
    DeviceSyncService::instance()->connectDevice(sn, host, port);
    DeviceSyncService::instance()->loadFromDevice(sn);
}

void Tikora::setModel(const QString& sn, const QString& model)
{
    TikoraLocale::instance()->m_deviceModels.insert(sn, model);
    if (checkDue(sn))
        TikoraDataManagerController::instance()->getAboutData(sn, true);

    static bool cityDataStarted = false;
    if (model.compare(QLatin1String("WM415"), Qt::CaseInsensitive) != 0 || cityDataStarted)
        return;
    cityDataStarted = true;
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    auto* watcher = new QFutureWatcher<bool>(api);
    connect(watcher, &QFutureWatcher<bool>::finished, api, [watcher, api] {
        const bool ready = watcher->result();
        watcher->deleteLater();
        if (!ready)
            qCWarning(lcTikora) << "[Tikora] Local city data preparation failed; trying remote package";
        api->checkCityDatabaseUpdate();
    });
    watcher->setFuture(CityDataManager::instance()->ensureReadyAsync());
}

bool Tikora::checkDue(const QString& sn) const
{
    return !m_firmwareCheckState.targetDeviceSn.isEmpty() && m_firmwareCheckState.targetDeviceSn == sn
           && !m_firmwareCheckState.startedDeviceSns.contains(sn);
}

void Tikora::showDataNotSaved(TikoraDataManager::SaveRefusal reason, const QString& path)
{
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(path));
    QString text;
    // Nothing keeps the changes past this run: the notice says so, rather than promise a save.
    switch (reason) {
    case TikoraDataManager::SaveRefusal::FileUnreadable:
        text = tikoraText("无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。");
        break;
    case TikoraDataManager::SaveRefusal::PicturesFolderLink:
        text = tikoraText("时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。");
        break;
    case TikoraDataManager::SaveRefusal::WriteFailed:
        text = tikoraText("无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。");
        break;
    case TikoraDataManager::SaveRefusal::TooManyChanges:
        text = tikoraText("等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。");
        break;
    case TikoraDataManager::SaveRefusal::FileTooLarge:
        text = tikoraText("时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。");
        break;
    }
    showStoreNotice(QStringLiteral("clockDataNotSavedToast"), text.arg(where));
}

void Tikora::showDataSetAside(TikoraDataManager::SetAside what, const QString& path)
{
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(path));
    QString text;
    // What is gone from the window and where it is: the user can look for it, or know that the
    // clocks bring their settings back when they connect.
    switch (what) {
    case TikoraDataManager::SetAside::DamagedFileKept:
        text = tikoraText("时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。");
        break;
    case TikoraDataManager::SetAside::OversizedFileMoved:
        text = tikoraText("时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。");
        break;
    case TikoraDataManager::SetAside::PicturesLeftOut:
        text = tikoraText("部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。");
        break;
    }
    showStoreNotice(QStringLiteral("clockDataSetAsideToast"), text.arg(where));
}

void Tikora::showStoreNotice(const QString& name, const QString& text)
{
    m_storeNotices.append({name, text});
    showNextStoreNotice();
}

QWidget* Tikora::noticeWindow() const
{
    if (auto* owner = qobject_cast<QWidget*>(parent()))
        return owner->window();
    return m_configPanel ? m_configPanel->window() : nullptr;
}

void Tikora::showNextStoreNotice()
{
    QWidget* window = noticeWindow();
    if (m_storeNotices.isEmpty() || m_storeNoticeShown || !window)
        return;
    // The store tells what it read while the program starts, before its window is up: a notice
    // shown then would end up behind the window, or be gone before anyone looks.
    QWindow* handle = window->windowHandle();
    window->installEventFilter(this);
    if (!window->isVisible() || !handle || !handle->isExposed()) {
        if (handle)
            handle->installEventFilter(this);
        return;
    }
    const StoreNotice notice = m_storeNotices.takeFirst();
    // A window of the module's window: kept above it, and closed with it.
    auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, window);
    toast->setObjectName(notice.name);
    // About a second for every dozen characters, never less than 15 s: it names a file to find.
    toast->setAutoClose(std::clamp(8000 + 80 * int(notice.text.size()), 15000, 60000));
    toast->setContent(notice.text);
    toast->move(window->frameGeometry().center() - toast->rect().center());
    m_storeNoticeShown = toast;
    // The next one once this one is read: two at one place would cover each other.
    connect(toast, &QObject::destroyed, this, &Tikora::showNextStoreNotice, Qt::QueuedConnection);
    toast->exec();
}

bool Tikora::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Expose:
        QMetaObject::invokeMethod(this, &Tikora::showNextStoreNotice, Qt::QueuedConnection);
        break;
    case QEvent::ZOrderChange:
    case QEvent::WindowActivate:
        // The window brought to the front keeps its notice over it, also where no window manager
        // stacks a window's own windows above it.
        if (m_storeNoticeShown) {
            QMetaObject::invokeMethod(
                m_storeNoticeShown, [notice = m_storeNoticeShown] { notice->raise(); }, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Tikora::showChangesLostAtQuit(const QString& path)
{
    // The program goes once this returns: a notice the user confirms, not a toast that would
    // vanish with it.
    ConfirmDialogImpl notice(DialogNotice, nullptr);
    notice.setObjectName(QStringLiteral("clockChangesLostNotice"));
    notice.setContent(tikoraText("本次对时钟的更改无法保存到 %1，已丢失。").arg(QDir::toNativeSeparators(QDir::cleanPath(path))));
    if (QWidget* window = m_configPanel ? m_configPanel->window() : nullptr; window && window->isVisible())
        notice.move(window->frameGeometry().center() - notice.rect().center());
    // A quit nobody watches (a logout, a termination signal) still ends.
    QTimer::singleShot(m_changesLostNoticeMs, &notice, &QDialog::reject);
    notice.exec();
}

void Tikora::setAutomaticFirmwareCheckDevice(const QString& sn)
{
    if (sn == m_firmwareCheckState.targetDeviceSn)
        return;
    m_firmwareCheckState.targetDeviceSn = sn;
    m_firmwareCheckState.activeRequest.reset();
    qCDebug(lcTikora) << "[Tikora] Automatic firmware check target changed:" << sn;
    if (sn.isEmpty())
        return;
    tryStartAutomaticFirmwareCheck(sn, TikoraDataManagerController::instance()->getAboutData(sn, false));
}

void Tikora::tryStartAutomaticFirmwareCheck(const QString& sn, const AboutData& about)
{
    if (!checkDue(sn))
        return;
    if (about.devSn.isEmpty() || about.devSn != sn) {
        qCDebug(lcTikora) << "[Tikora] Automatic firmware check waiting for device data:" << sn;
        return;
    }
    // The program's one check of a clock's firmware, which the About Device page runs too.
    const std::shared_ptr<FirmwareCheckRequest> request =
        TikoraLocale::instance()->checkFirmware(about.devSn, about.mcuVer, about.appVer);
    if (!request) {
        qCDebug(lcTikora) << "[Tikora] Automatic firmware check waiting for version/model:" << sn;
        return;
    }
    m_firmwareCheckState.markRequestStarted(request);
    qCDebug(lcTikora) << "[Tikora] Starting automatic firmware check:" << sn;
}

void Tikora::onAutomaticFirmwareUpdateReceived(const std::shared_ptr<FirmwareCheckRequest>& request,
                                               const UpdateResult& result)
{
    if (!request || request != m_firmwareCheckState.activeRequest
        || request->deviceSn != m_firmwareCheckState.targetDeviceSn)
        return;
    if (result.needUpdate) {
        qCDebug(lcTikora) << "[Tikora] Automatic firmware update available:" << request->deviceSn;
        emit automaticFirmwareUpdateAvailable(request->deviceSn, result);
    } else {
        qCDebug(lcTikora) << "[Tikora] Automatic firmware check found no update:" << request->deviceSn;
    }
}

void Tikora::onAutomaticFirmwareUpdateFailed(const std::shared_ptr<FirmwareCheckRequest>& request,
                                             const ApiError& error)
{
    if (!request || request != m_firmwareCheckState.activeRequest
        || request->deviceSn != m_firmwareCheckState.targetDeviceSn)
        return;
    // An error's text may hold what the service sent: a bounded prefix, without secrets.
    qCWarning(lcTikora).noquote() << "[Tikora] Automatic firmware check failed:" << ('"' + request->deviceSn + '"')
                                  << LogRedaction::redact(HttpDoor::logPrefix(error.toString().toUtf8()));
    // The hub keeps the failure for the clock: its About Device page tells it, now or once opened.
}
