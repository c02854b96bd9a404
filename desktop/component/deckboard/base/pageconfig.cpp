/*
 * Turns page and profile manifests from JSON into in-memory records and back, and keeps the lists
 * of pages a profile holds. Reading runs from PageConfig::fromJson into Controller::fromJson,
 * which splits the actions into live items and entries that are only carried along; toJson merges
 * the two again, so what the grid cannot show survives a save. ProfileConfig::fromJson reads the
 * profile manifest alone, and page records are added afterwards, as by addPage. The controller
 * getters and currentPage() can insert an empty entry when theirs is missing, so a lookup may
 * change the record.
 */
#include "pageconfig.h"

#include "devicemanager.h"
#include "filefunc.h"
#include "itembeanprofile.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcPageConfig, "tavelo.pageconfig")

namespace {
// Each name is both the map key and the "Type" in the manifest, so a controller read with Type
// "Keypad" is the one getKeyPadController() finds.
const QString kKeypad = QStringLiteral("Keypad");
const QString kEncoder = QStringLiteral("Encoder");
const int kFallbackColumns = 3;
}  // namespace

int Controller::columnsForDevice(const QString& deviceKey)
{
    const int columns = DeviceManager::instance().getDeviceColumn(deviceKey, kFallbackColumns);
    // A layout without a usable column count would hide every key of the page.
    return columns > 0 ? columns : kFallbackColumns;
}

// With 3 columns, "2_0" gives 2, while "3_0" and "-1_0" give -1; "1_2_3" has three parts and gives
// -1 too. The row is not checked here.
int Controller::visibleColumn(const QString& key, int columns)
{
    const QStringList parts = key.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return -1;
    bool ok = false;
    int column = parts.first().toInt(&ok, 10);
    if (!ok)
        column = 0;
    if (column < 0 || column >= columns)
        return -1;
    return column;
}

Controller Controller::fromJson(const QJsonObject& json, const QString& deviceKey,
                                QJsonObject translations)
{
    Controller controller;
    controller.Type = json.value(QStringLiteral("Type")).toString();
    if (!json.contains(QStringLiteral("Actions")))
        return controller;

    const int columns = columnsForDevice(deviceKey);
    const QJsonObject actions = json.value(QStringLiteral("Actions")).toObject();
    for (auto it = actions.constBegin(); it != actions.constEnd(); ++it) {
        if (visibleColumn(it.key(), columns) < 0) {
            // Not shown on this device's grid, but still the user's action: keep it for write-back.
            controller.StoredOnly.insert(it.key(), it.value());
            qCDebug(lcPageConfig).noquote()
                << "action kept but not loaded, key" << it.key() << "outside" << columns << "columns";
            continue;
        }
        // The run-time state is taken out of a copy before the item is built; it.value() stays as
        // read, and that is what goes into StoredOnly below.
        const QJsonObject action = actionConfigWithoutRuntimeState(it.value().toObject());
        QSharedPointer<ItemBeanProfile> item =
            ItemBeanProfile::fromJson(action, controller.Type, it.key(), deviceKey, translations);
        // An entry that yields no item is kept as raw JSON, because toJson() would otherwise drop
        // it at the next save.
        if (item)
            controller.Actions.insert(it.key(), item);
        else
            controller.StoredOnly.insert(it.key(), it.value());
    }
    return controller;
}

QJsonObject Controller::toJson() const
{
    // Starts from the carried entries and lays the live ones over them: "4_0" in StoredOnly and
    // "0_0" in Actions give an object with both keys.
    QJsonObject actions = StoredOnly;
    for (auto it = Actions.constBegin(); it != Actions.constEnd(); ++it) {
        actions.remove(it.key());  // a live action replaces a stored-only one at the same key
        // A null item, or one whose config comes out empty, leaves no entry at its key, since the
        // remove above has already taken out a stored one.
        if (!it.value())
            continue;
        const QJsonObject stored = it.value()->toConfigJson();
        if (!stored.isEmpty())
            actions.insert(it.key(), stored);
    }
    return QJsonObject{{QStringLiteral("Type"), Type}, {QStringLiteral("Actions"), actions}};
}

// Both containers are cleared because toJson() merges them; an entry left in StoredOnly would be
// written again at the next save.
void Controller::removeAction(const QString& key)
{
    Actions.remove(key);
    StoredOnly.remove(key);
}

PageConfig PageConfig::fromJson(const QJsonObject& json, QString folder, QString deviceKey,
                                QJsonObject translations)
{
    PageConfig page;
    page.Icon = json.value(QStringLiteral("Icon")).toString();
    page.Name = json.value(QStringLiteral("Name")).toString();
    page.folder = folder;
    if (json.contains(QStringLiteral("Controllers"))) {
        const QJsonArray controllers = json.value(QStringLiteral("Controllers")).toArray();
        for (const QJsonValue& value : controllers) {
            Controller controller = Controller::fromJson(value.toObject(), deviceKey, translations);
            // The type is the map key, so of two controllers with the same type in one manifest
            // the later one replaces the earlier.
            page.Controllers.insert(controller.Type, controller);
        }
    }
    // A non-empty translation table makes reading write as well: the page goes straight back to
    // its manifest. This has to come last, as writeToFile() needs the folder and the controllers
    // filled in.
    if (!translations.isEmpty())
        page.writeToFile(true);
    return page;
}

QJsonObject PageConfig::toJson() const
{
    QJsonArray controllers;
    for (const Controller& controller : Controllers)
        controllers.append(controller.toJson());
    return QJsonObject{{QStringLiteral("Icon"), Icon},
                       {QStringLiteral("Name"), Name},
                       {QStringLiteral("Controllers"), controllers}};
}

bool PageConfig::saveConfig(const QString& path, const PageConfig& page)
{
    // Atomic, so a failed write never leaves a truncated manifest behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcPageConfig).noquote() << "Failed to open file for writing:" << path;
        return false;
    }
    // A failed write needs no test of its own: QSaveFile remembers the error, and commit() then
    // returns false.
    file.write(QJsonDocument(page.toJson()).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        qCWarning(lcPageConfig).noquote() << "Failed to write file:" << path << file.errorString();
        return false;
    }
    return true;
}

void PageConfig::writeToFile(bool write) const
{
    if (!write)
        return;
    if (folder.isEmpty()) {
        // A relative "manifest.json" would land in whatever the working directory is.
        qCWarning(lcPageConfig).noquote() << "page without a folder is not written";
        return;
    }
    // This is plain concatenation, so the slash that ends folder matters: "p1/" gives
    // "p1/manifest.json", but "p1" would give "p1manifest.json".
    FileFunc::writeFile(folder + QStringLiteral("manifest.json"), toJson());
}

Controller& PageConfig::getKeyPadController()
{
    // operator[] creates a missing entry with no type, so the type is set on each call; without it
    // toJson() would write a controller that fromJson() files under another key.
    Controller& controller = Controllers[kKeypad];
    controller.Type = kKeypad;
    return controller;
}

Controller& PageConfig::getEncoderController()
{
    Controller& controller = Controllers[kEncoder];
    controller.Type = kEncoder;
    return controller;
}

Controller& PageConfig::getController(QString kind)
{
    // find() adds no entry for an unknown kind, as operator[] would; the fallback may still add
    // the keypad one.
    auto it = Controllers.find(kind);
    if (it != Controllers.end())
        return it.value();
    return getKeyPadController();
}

ProfileConfig::DeviceInfo ProfileConfig::DeviceInfo::fromJson(const QJsonObject& json)
{
    DeviceInfo info;
    info.Model = json.value(QStringLiteral("Model")).toString();
    info.UUID = json.value(QStringLiteral("UUID")).toString();
    return info;
}

QJsonObject ProfileConfig::DeviceInfo::toJson() const
{
    return QJsonObject{{QStringLiteral("Model"), Model}, {QStringLiteral("UUID"), UUID}};
}

ProfileConfig::PagesInfo ProfileConfig::PagesInfo::fromJson(const QJsonObject& json)
{
    PagesInfo info;
    info.Current = json.value(QStringLiteral("Current")).toString();
    const QJsonArray pages = json.value(QStringLiteral("Pages")).toArray();
    for (const QJsonValue& page : pages)
        info.Pages.append(page.toString());
    return info;
}

QJsonObject ProfileConfig::PagesInfo::toJson() const
{
    QJsonArray pages;
    for (const QString& page : Pages)
        pages.append(page);
    return QJsonObject{{QStringLiteral("Current"), Current}, {QStringLiteral("Pages"), pages}};
}

// Opens no page manifests: pageConfigs, openPage and extra are still empty in the returned
// profile.
ProfileConfig ProfileConfig::fromJson(const QJsonObject& json, QString folder, QString deviceKey, bool)
{
    ProfileConfig profile;
    profile.Device = DeviceInfo::fromJson(json.value(QStringLiteral("Device")).toObject());
    profile.Pages = PagesInfo::fromJson(json.value(QStringLiteral("Pages")).toObject());
    profile.Icon = json.value(QStringLiteral("Icon")).toString();
    profile.Name = json.value(QStringLiteral("Name")).toString();
    profile.Version = json.value(QStringLiteral("Version")).toString();
    if (json.contains(QStringLiteral("App")))
        profile.App = json.value(QStringLiteral("App")).toString();
    profile.folder = folder;
    profile.deviceKey = deviceKey;
    return profile;
}

QJsonObject ProfileConfig::toJson() const
{
    QJsonObject json{{QStringLiteral("Device"), Device.toJson()},
                     {QStringLiteral("Icon"), Icon},
                     {QStringLiteral("Name"), Name},
                     {QStringLiteral("Pages"), Pages.toJson()},
                     {QStringLiteral("Version"), Version}};
    // App is written only when it has text, so a manifest without "App" does not gain one by being
    // saved.
    if (!App.isEmpty())
        json.insert(QStringLiteral("App"), App);
    return json;
}

PageConfig& ProfileConfig::currentPage()
{
    // openPage goes before Pages.Current, but only while its record is loaded. An unknown Current
    // gets an empty page below; that page has no folder, so writeToFile() on it writes nothing.
    if (!openPage.isEmpty()) {
        auto it = pageConfigs.find(openPage);
        if (it != pageConfigs.end())
            return it.value();
    }
    return pageConfigs[Pages.Current];
}

void ProfileConfig::addPage(const QString& pageId, PageConfig& page, bool second)
{
    if (second)
        Pages.ChildPages.append(pageId);
    else
        Pages.Pages.append(pageId);
    // The map holds a copy, so later changes to the caller's page do not reach it, though both
    // copies point to the same action items. An id that is already present gets its record
    // replaced.
    pageConfigs.insert(pageId, page);
}

void ProfileConfig::setCurrent(const QString& pageId)
{
    if (!Pages.Pages.contains(pageId) && !Pages.ChildPages.contains(pageId)) {
        qCWarning(lcPageConfig).noquote() << "ProfileConfig not find current pageUUID";
        return;
    }
    // Only the manifest's current page changes here; currentPage() goes on returning openPage
    // while that one is loaded.
    Pages.Current = pageId;
}

void ProfileConfig::removePage(const QString& pageId)
{
    // Pages.Current and openPage keep their values. When Current names the removed page, another
    // one has to be set before currentPage() falls back to it, or an empty record appears under
    // the removed id.
    Pages.Pages.removeOne(pageId);
    Pages.ChildPages.removeOne(pageId);
    pageConfigs.remove(pageId);
}
