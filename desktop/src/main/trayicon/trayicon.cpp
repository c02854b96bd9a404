/*
 * Builds the tray menu, keeps its microphone entries and its quit entry in step with
 * MicInputManager and OtaActivityGate, and shuts the program down in order. The tray item itself
 * is reached through the MacTray functions, which are handed the pixmap, the tooltip and the menu.
 * The menu is filled once, from setMainWidget. A microphone choice goes to MicInputManager, whose
 * stateChanged leads back to onMenuAboutToShow for a rebuild of the submenu.
 */
#include "trayicon.h"

#include "micinputmanager.h"
#include "otaactivitygate.h"
#include "traylog.h"
#include "traystatusitem.h"
#include "uistrings.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcTray, "tavelo.trayicon")

static void initTrayResources()
{
    // Registers the compiled-in resources explicitly, as they can be left out when linked from a
    // static library.
    Q_INIT_RESOURCE(trayicon);
}

// With no devices the state is disabled and has no items. An empty current identifier checks a
// device only if that device's own identifier is empty.
TrayMicrophoneMenuState TrayMicrophoneMenuState::from(const QList<TrayMicrophoneInputDevice> &devices,
                                                      const QByteArray &currentIdentifier)
{
    TrayMicrophoneMenuState state;
    state.m_enabled = !devices.isEmpty();
    for (const TrayMicrophoneInputDevice &device : devices) {
        state.m_items.append({device.displayName, device.identifier,
                              device.identifier == currentIdentifier});
    }
    return state;
}

QString trayMicrophoneInputMenuTitle(QString title)
{
    // U+FF1A is the full-width colon of Chinese text. One colon at most is removed, so "Input::"
    // becomes "Input:".
    if (title.endsWith(QLatin1Char(':')) || title.endsWith(QChar(0xFF1A)))
        title.chop(1);
    return title;
}

TrayIcon *TrayIcon::Instance()
{
    static TrayIcon instance;
    return &instance;
}

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent)
{
    initTrayResources();
    // A QMenu can only have a widget as its parent and this object is none, so the destructor or
    // closeAll has to delete it.
    m_menu = new QMenu;
    m_exitDirect = true;
    initMacTrayIcon(this);
    updateIconForTheme(false);
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    qCInfo(lcTray) << "TrayIcon::TrayIcon dpr:" << dpr;
    applyIcon(QStringLiteral(":/resource/favicon/favicon_light.svg"));
    updateMacTrayToolTip(QStringLiteral("Tavelo Studio"));
    connect(MicInputManager::instance(), &MicInputManager::stateChanged, this,
            &TrayIcon::onMenuAboutToShow);
}

TrayIcon::~TrayIcon()
{
    qCInfo(lcTray) << "TrayIcon::~TrayIcon";
    cleanupMacTrayIcon();
    // The process-wide instance dies after the application object; widgets cannot be
    // deleted then, and the process is ending anyway.
    if (QApplication::instance())
        delete m_menu;
}

void TrayIcon::applyIcon(const QString &resource)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // At a ratio of 2 the side is 64 device pixels, and marking the pixmap with that ratio makes
    // it 32 units wide when drawn.
    const int side = qRound(32 * dpr);
    // Ratio 1 here: the side is already in device pixels.
    QPixmap pixmap = QIcon(resource).pixmap(QSize(side, side), 1.0);
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(dpr);
    updateMacTrayIcon(pixmap);
}

void TrayIcon::updateIconForTheme(bool dark)
{
    qCInfo(lcTray) << "系统主题已切换:" << (dark ? "暗色模式" : "亮色模式");
    applyIcon(dark ? QStringLiteral(":/resource/favicon/favicon_dark.svg")
                   : QStringLiteral(":/resource/favicon/favicon_light.svg"));
}

void TrayIcon::setMainWidget(QWidget *widget)
{
    m_mainWidget = widget;
    // The widget is replaced on each call, but entries are added only while the menu is empty.
    // After closeAll the menu is null and is not built again.
    if (!m_menu || !m_menu->actions().isEmpty())
        return;

    QAction *mainAction = m_menu->addAction(tr("主界面"));
    connect(mainAction, &QAction::triggered, this, &TrayIcon::showMainWidget);

    m_micMenu = m_menu->addMenu(UiStrings::setInputAudioWithoutColon());
    m_micMenuAction = m_micMenu->menuAction();
    refreshMicrophoneInputMenu();

    m_quitAction = m_menu->addAction(tr("退出"));
    connect(m_quitAction.data(), &QAction::triggered, this, &TrayIcon::closeAll);
    OtaActivityGate *gate = OtaActivityGate::instance();
    // The gate signals changes only, so its present state is read once here; a gate already held
    // would otherwise leave quitting enabled.
    m_quitAction->setEnabled(!gate->isActive());
    // The action is the connection's context, so the connection ends with the menu that owns the
    // action, while the gate lives on.
    connect(gate, &OtaActivityGate::activeChanged, m_quitAction.data(), [this](bool active) {
        if (m_quitAction)
            m_quitAction->setEnabled(!active);
    });

    updateMacTrayMenu(m_menu);
}

void TrayIcon::setVisible(bool visible)
{
    setMacTrayIconVisible(visible);
}

bool TrayIcon::getVisible() const
{
    return isMacTrayIconVisible();
}

void TrayIcon::setShow()
{
    setMacTrayIconVisible(true);
}

void TrayIcon::setToolTip(const QString &toolTip)
{
    updateMacTrayToolTip(toolTip);
}

void TrayIcon::refreshMicrophoneInputMenu()
{
    if (!m_micMenu || !m_micMenuAction)
        return;
    MicInputManager *mic = MicInputManager::instance();
    const QList<SystemAudioInputDevice> devices = mic->availableDevices();
    const QByteArray manualId = mic->manualDeviceId();
    // Nothing chosen and nothing to choose: the submenu stays visible but greyed out. If a choice
    // exists, an empty device list still goes on below, so that the offline entry appears.
    if (manualId.isEmpty() && devices.isEmpty()) {
        m_micMenuAction->setVisible(true);
        m_micMenuAction->setEnabled(false);
        m_micMenu->clear();
        return;
    }

    m_micMenu->clear();
    const QString offline = mic->manualDisconnectedDeviceText();
    if (!offline.isEmpty()) {
        QAction *entry = m_micMenu->addAction(offline);
        // Checked but disabled: the entry shows which device is still bound, yet cannot be picked.
        entry->setCheckable(true);
        entry->setChecked(true);
        entry->setEnabled(false);
    }
    for (const SystemAudioInputDevice &device : devices) {
        QAction *entry = m_micMenu->addAction(device.name);
        entry->setCheckable(true);
        entry->setChecked(!manualId.isEmpty() && device.id == manualId);
        // Copied because the loop's device reference is gone by the time the user clicks.
        const QByteArray id = device.id;
        const QString name = device.name;
        // Deferred: the choice rebuilds this menu, which deletes the entry being triggered.
        connect(entry, &QAction::triggered, entry, [this, id, name] {
            // The timer belongs to this object rather than to the entry, so the choice is still
            // carried out if the entry is deleted first.
            QTimer::singleShot(0, this, [id, name] {
                MicInputManager::instance()->setManualDevice(id, name);
            });
        });
    }
    m_micMenuAction->setVisible(true);
    m_micMenuAction->setEnabled(true);
}

void TrayIcon::onMenuAboutToShow()
{
    refreshMicrophoneInputMenu();
    updateMacTrayMenu(m_menu);
}

void TrayIcon::showMainWidget()
{
    if (!m_mainWidget)
        return;
    // This also restores a minimized window, and takes a maximized or full-screen one back to its
    // normal size.
    m_mainWidget->showNormal();
    m_mainWidget->activateWindow();
    m_mainWidget->raise();
}

void TrayIcon::iconIsActived(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        showMainWidget();
}

void TrayIcon::closeAll()
{
    // Once: the main window closed here asks for the quit again where no tray is shown.
    if (m_closing || OtaActivityGate::instance()->isActive())
        return;
    m_closing = true;
    cleanupMacTrayIcon();
    // Deferred because this method can run from the quit entry's own triggered signal, and
    // deleting the menu at once would destroy that action during its call. The pointers are
    // cleared immediately, so a later microphone change finds no submenu to fill.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = nullptr;
    m_micMenu = nullptr;
    m_micMenuAction = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->isVisible())
            widget->close();
    }
    QCoreApplication::quit();
    qCInfo(lcTray) << "TrayIcon::closeAll - Start";
}

void TrayIcon::setExitDirect(bool exitDirect)
{
    // Stores the flag, then passes the current widget again, which fills the menu if that has not
    // happened yet.
    m_exitDirect = exitDirect;
    setMainWidget(m_mainWidget);
}

// Does nothing with its arguments, and neither do resetTrayIcon and setIcon below; the picture is
// changed through applyIcon.
void TrayIcon::showMessage(const QString &, const QString &, QSystemTrayIcon::MessageIcon, int)
{
}

void TrayIcon::resetTrayIcon(QSystemTrayIcon *&)
{
}

void TrayIcon::setIcon(const QIcon &)
{
}
