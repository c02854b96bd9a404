#pragma once

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class IconlibManager;
class MarketplaceInstalls;
class PluginInstall;
class PluginJsManager;
class ProfileManager;

// One product of the marketplace catalogue, shared between the window and the card showing it.
struct PlaceData
{
    bool shown = false;
    int id = 0;
    int popular = 0;
    int classify = -1;
    QPixmap pixmap;
    QString iconUrl;
    QString contentType = QStringLiteral("应用");
    QString productName = QStringLiteral("名称");
    QString author = QStringLiteral("Tavelo");
    QString overview = QStringLiteral("描述");
    QString version;
    QString size;
    QString uuid;
    QString updateTime;
};

// The state of a product card's action button.
enum InstallState { Install = 0, Download = 1, Installed = 2, Update = 3, Downloading = 4, Installing = 5 };

// What the marketplace hands its cards: the installers of the three product types, the plug-in
// host, the service origin, and the login gate.
struct MarketplaceServices
{
    QPointer<PluginInstall> plugins;
    QPointer<ProfileManager> profiles;
    QPointer<IconlibManager> icons;
    QPointer<PluginJsManager> host;
    // Holds the installs the cards started; a card without one keeps its own.
    QPointer<MarketplaceInstalls> installs;
    QUrl serviceBase;
    // Asks for a login when needed; true when the user is signed in afterwards. Without one every
    // press goes on.
    std::function<bool()> loginGate;
};
