#pragma once

#include "knobactionparam.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// Removes the run-time part of a stored action: "State", also in the nested child actions of
// "ActionParam"."Actions" (one level of arrays deep for paged multi-actions).
QJsonObject actionConfigWithoutRuntimeState(QJsonObject action);

// One controller of a page manifest: the actions of one controller kind keyed by position.
struct Controller
{
    QString Type;  // "Keypad" or "Encoder"
    QMap<QString, QSharedPointer<ItemBeanProfile>> Actions;
    // Stored actions under keys the device's current grid cannot show (column beyond the layout,
    // negative column, malformed key). They are kept as read and written back unchanged, so a
    // smaller layout never deletes a user's actions from disk.
    QJsonObject StoredOnly;

    static Controller fromJson(const QJsonObject& json, const QString& deviceKey,
                               QJsonObject translations);
    QJsonObject toJson() const;

    // Removes the action at key, also a stored-only one.
    void removeAction(const QString& key);

    // Columns the filter uses for a device: the layout's column count; the fallback 3 when the
    // layout has no usable count.
    static int columnsForDevice(const QString& deviceKey);
    // Column of a position key "c_r" when the key can be shown in a grid of that many columns;
    // -1 when it cannot (not two parts, negative column, column not below the count).
    static int visibleColumn(const QString& key, int columns);
};

// In-memory record of one page manifest.
struct PageConfig
{
    QString Icon;
    QString Name;
    QMap<QString, Controller> Controllers;  // by kind; written in ascending kind order
    QString folder;  // in memory: page folder ending in "/"

    static PageConfig fromJson(const QJsonObject& json, QString folder, QString deviceKey,
                               QJsonObject translations);
    QJsonObject toJson() const;
    // Indented write of the page to path; atomic, so a failed write keeps the previous file.
    static bool saveConfig(const QString& path, const PageConfig& page);
    // Writes the page to folder + "manifest.json" atomically (compact JSON) when write is true.
    void writeToFile(bool write) const;

    Controller& getKeyPadController();
    Controller& getEncoderController();
    // The controller of that kind, else the "Keypad" one (created empty when missing).
    Controller& getController(QString kind);
};

// In-memory record of one profile manifest.
struct ProfileConfig
{
    struct DeviceInfo
    {
        QString Model;
        QString UUID;

        static DeviceInfo fromJson(const QJsonObject& json);
        QJsonObject toJson() const;
    };

    struct PagesInfo
    {
        QString Current;
        QList<QString> Pages;
        QList<QString> ChildPages;  // in memory only

        static PagesInfo fromJson(const QJsonObject& json);
        QJsonObject toJson() const;
    };

    DeviceInfo Device;
    QString Icon;
    QString Name;
    PagesInfo Pages;
    QString Version;
    QString App;  // null when the manifest has none

    // In memory only.
    QString folder;     // ending in "/"
    QString deviceKey;
    QString openPage;
    QJsonObject extra;  // translation table handed to page readers
    QMap<QString, PageConfig> pageConfigs;

    static ProfileConfig fromJson(const QJsonObject& json, QString folder, QString deviceKey,
                                  bool unused = true);
    QJsonObject toJson() const;

    // The open page when it is set and loaded, else the "Current" page (created empty).
    PageConfig& currentPage();
    // Lists the page (in the in-memory child list when second) and stores its record.
    void addPage(const QString& pageId, PageConfig& page, bool second);
    // Makes the page current when either page list holds it; otherwise logs and changes nothing.
    void setCurrent(const QString& pageId);
    // Drops the page from both lists (first occurrence each) and drops its record.
    void removePage(const QString& pageId);
};
