#include "traystatusitem.h"

#include "trayicon.h"
#include "traylog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>

namespace {
struct StatusItem
{
    TrayIcon *trayIcon = nullptr;  // not owned
    std::unique_ptr<QSystemTrayIcon> tray;  // null where the desktop has no tray
    QPointer<QMenu> menu;
    QPixmap cachedImage;
    QString cachedToolTip;
    bool visible = false;

    void createItem()
    {
        visible = true;
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            qCInfo(lcTray) << "No system tray available; the tray icon is kept without a display";
            return;
        }
        tray = std::make_unique<QSystemTrayIcon>();
        apply();
        tray->show();
    }

    void apply()
    {
        if (!tray)
            return;
        if (!cachedImage.isNull())
            tray->setIcon(QIcon(cachedImage));
        tray->setToolTip(cachedToolTip);
        tray->setContextMenu(menu);
    }
};

std::unique_ptr<StatusItem> s_item;

bool paletteIsDark()
{
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}
}

void initMacTrayIcon(TrayIcon *trayIcon)
{
    if (!s_item)
        s_item = std::make_unique<StatusItem>();
    s_item->tray.reset();
    s_item->menu = nullptr;
    s_item->cachedImage = QPixmap();
    s_item->cachedToolTip.clear();
    s_item->trayIcon = trayIcon;
    s_item->createItem();
    // Report the current appearance once the item is set up.
    if (trayIcon) {
        QTimer::singleShot(0, trayIcon, [trayIcon] { trayIcon->updateIconForTheme(paletteIsDark()); });
    }
}

void updateMacTrayIcon(const QPixmap &pixmap)
{
    // A null image keeps the previous one.
    if (!s_item || pixmap.isNull())
        return;
    s_item->cachedImage = pixmap;
    s_item->apply();
}

void updateMacTrayMenu(QMenu *menu)
{
    if (!s_item)
        return;
    if (menu && s_item->trayIcon) {
        QObject::connect(menu, &QMenu::aboutToShow, s_item->trayIcon, &TrayIcon::onMenuAboutToShow,
                         Qt::UniqueConnection);
    }
    if (s_item->menu != menu) {
        s_item->menu = menu;
        s_item->apply();
    }
}

void cleanupMacTrayIcon()
{
    // Without an application object (static destruction at exit) the tray object must not be
    // touched any more.
    if (s_item && !QCoreApplication::instance())
        (void)s_item->tray.release();
    s_item.reset();
}

void updateMacTrayToolTip(const QString &toolTip)
{
    if (!s_item)
        return;
    s_item->cachedToolTip = toolTip;
    s_item->apply();
}

void setMacTrayIconVisible(bool visible)
{
    if (!s_item)
        return;
    s_item->visible = visible;
    if (!visible) {
        s_item->tray.reset();
        return;
    }
    if (!s_item->tray)
        s_item->createItem();
}

bool isMacTrayIconVisible()
{
    return s_item && s_item->visible;
}

QPixmap macTrayCachedImage()
{
    return s_item ? s_item->cachedImage : QPixmap();
}

QString macTrayCachedToolTip()
{
    return s_item ? s_item->cachedToolTip : QString();
}
