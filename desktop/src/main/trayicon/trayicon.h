#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>

class QAction;
class QIcon;
class QMenu;

struct TrayMicrophoneInputDevice
{
    QString displayName;
    QByteArray identifier;
};

struct TrayMicrophoneMenuItemState
{
    QString displayName;
    QByteArray identifier;
    bool checked = false;
};

// The rules of the microphone submenu as values.
class TrayMicrophoneMenuState
{
public:
    static TrayMicrophoneMenuState from(const QList<TrayMicrophoneInputDevice> &devices,
                                        const QByteArray &currentIdentifier);
    bool isVisible() const { return true; }
    bool isEnabled() const { return m_enabled; }
    QList<TrayMicrophoneMenuItemState> items() const { return m_items; }

private:
    bool m_enabled = false;
    QList<TrayMicrophoneMenuItemState> m_items;
};

// Removes one trailing ":" or "：".
QString trayMicrophoneInputMenuTitle(QString title);

// The application's menu-bar presence: the tray menu (main window, microphone input, quit),
// the icon and the tool tip.
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    static TrayIcon *Instance();

    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // Records the main window and builds the menu once.
    void setMainWidget(QWidget *widget);
    void setVisible(bool visible);
    bool getVisible() const;
    void setShow();
    void setToolTip(const QString &toolTip);
    void updateIconForTheme(bool dark);
    void refreshMicrophoneInputMenu();
    void setExitDirect(bool exitDirect);
    void showMessage(const QString &title, const QString &message,
                     QSystemTrayIcon::MessageIcon icon, int duration);
    void resetTrayIcon(QSystemTrayIcon *&trayIcon);
    void setIcon(const QIcon &icon);

    // The tray menu; null after closeAll.
    QMenu *menu() const { return m_menu; }

signals:
    void trayIconExit();

public slots:
    void closeAll();
    void showMainWidget();
    void onMenuAboutToShow();
    void iconIsActived(QSystemTrayIcon::ActivationReason reason);

private:
    void applyIcon(const QString &resource);

    // Not owned; guarded because the main window goes before this process-wide object.
    QPointer<QWidget> m_mainWidget;
    QMenu *m_menu = nullptr;
    bool m_exitDirect = true;
    bool m_closing = false;  // closeAll has run: the program is ending
    QPointer<QAction> m_quitAction;
    QMenu *m_micMenu = nullptr;
    QAction *m_micMenuAction = nullptr;
};
