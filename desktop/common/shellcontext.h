#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The few values of the application context that the subsystems below the application shell
// read. The context implements it; they reach it through Common::getShellContext(), so that
// none of them depends on the shell.
class ShellContext
{
public:
    virtual ~ShellContext();

    // The interface language code.
    virtual QString getLanguageCode() = 0;
    // 1 when the knob of the device opens the small window, else 0.
    virtual int getKnobTriggerSmallWindowOpenStatus(const QString &device) = 0;
    // The stored account record ("account", "username", "uid"); empty when nobody is signed in.
    virtual QJsonObject loadAccount() = 0;
    // The account session: account name and session token (and the stored password of an older
    // file when password is given); false when the account file cannot be read. The default has
    // no store.
    virtual bool loadAccount(QString &account, QString &sessionToken, QString *password);
    // Stores the session and the user record; four empty strings sign out. The default has no
    // store and fails.
    virtual bool saveAccount(const QString &account, const QString &sessionToken, const QString &uid,
                             const QString &username);
    // The installation's id (a UUID with braces); empty by default.
    virtual QString applicationId();
    // The address of the feedback form in the interface language; empty by default.
    virtual QString feedbackUrl();
    // The key images used recently, most recent first; files that are gone are left out.
    virtual QStringList getRecentImagePaths();
    // Takes a path off the recently used key images; the default keeps no list.
    virtual void removeRecentImagePath(const QString &path);
    // Puts a key image first among the recently used ones; the default keeps no list.
    virtual void addRecentImagePath(const QString &path);
};
