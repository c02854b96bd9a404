#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

// One action write into a page: the key, the controller type ("Keypad" or "Encoder") and the
// action record; an empty record removes the key.
struct ProfileActionUpdate
{
    QString key;
    QString controllerType;
    QJsonObject record;
};

// The part of the profile and page store that the action model writes through: action
// records into page manifests, and creating, copying, counting and removing folder pages.
class ProfileManager : public QObject
{
    Q_OBJECT
public:
    static ProfileManager* instance();

    // Where the profile of a device lives (its folder, ending with "/").
    void setProfileFolder(const QString& deviceSn, const QString& profileName, const QString& profileDir);
    QString profileFolder(const QString& deviceSn, const QString& profileName) const;

    void updateAction(const QString& device, const QString& profile, const QString& page, const QString& key,
                      const QString& beanType, const QJsonObject& record);
    void updateActions(const QString& deviceSn, const QString& profileName, const QString& pageUuid,
                       const QList<ProfileActionUpdate>& updates);

    void createChildPageEx(const QString& folder, const QJsonObject& actions);
    void copyFolderPageBetweenProfiles(const QString& sourcePagesFolder, const QString& sourcePageUuid,
                                       const QString& targetPagesFolder, const QString& targetPageUuid);
    QList<QString> removeChildPage(const QString& folder);
    int getChildPageActionCount(const QString& folder);

    // A folder key's page id is usable only as a UUID: anything else could name a path
    // outside the pages folder.
    static bool isSafePageId(const QString& pageUuid);

private:
    ProfileManager() = default;
    void collectChildPages(const QString& folder, QList<QString>& out) const;
    void copyPage(const QString& sourcePagesFolder, const QString& sourcePageUuid,
                  const QString& targetPagesFolder, const QString& targetPageUuid, QList<QString>& visited);

    mutable QMutex m_mutex;
    QHash<QString, QString> m_profileFolders;
};
