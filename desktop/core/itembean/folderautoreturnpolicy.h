#pragma once

#include <QList>
#include <QString>

// Per device: one level per opened folder. A folder set to return by itself is left once an
// ordinary key on its child page has gone down and come up again.
class FolderAutoReturnPolicy
{
public:
    struct Context
    {
        QString childPageUuid;
        bool autoReturn = false;
        QString armedActionId;
        QString armedKey;
        bool completed = false;
    };

    void enter(const QString& childPageUuid, bool autoReturn);
    bool leave();
    void clear();
    static bool isCandidate(const QString& actionUuid);
    bool begin(const QString& pageUuid, const QString& actionId, const QString& key, const QString& actionUuid);
    bool complete(const QString& pageUuid, const QString& actionId, const QString& key);
    QString popCompletedLevel();
    QString currentChildPageUuid() const;

private:
    QList<Context> m_levels;
};
