#pragma once

// The menu-bar status item behind TrayIcon. On this platform it is a QSystemTrayIcon when the
// desktop offers a tray; without one the item is kept as state only (image, tool tip, menu and
// visibility), so the rest of the application behaves the same.

#include <QPixmap>
#include <QString>

class QMenu;
class TrayIcon;

void initMacTrayIcon(TrayIcon *trayIcon);
void updateMacTrayIcon(const QPixmap &pixmap);
void updateMacTrayMenu(QMenu *menu);
void cleanupMacTrayIcon();
void updateMacTrayToolTip(const QString &toolTip);
void setMacTrayIconVisible(bool visible);
bool isMacTrayIconVisible();

// What the status item shows now (kept while it is hidden).
QPixmap macTrayCachedImage();
QString macTrayCachedToolTip();
