#include "folderautoreturnpolicy.h"

#include "itembeancommonutils.h"

void FolderAutoReturnPolicy::enter(const QString& childPageUuid, bool autoReturn)
{
    Context level;
    level.childPageUuid = childPageUuid;
    level.autoReturn = autoReturn;
    m_levels.append(level);
}

bool FolderAutoReturnPolicy::leave()
{
    if (m_levels.isEmpty())
        return false;
    m_levels.removeLast();
    return true;
}

void FolderAutoReturnPolicy::clear()
{
    m_levels.clear();
}

bool FolderAutoReturnPolicy::isCandidate(const QString& actionUuid)
{
    using namespace ItemBeanActionIds;
    if (actionUuid.isEmpty())
        return false;
    for (const QString* excluded : {&Folder, &PageBack, &PagePrev, &PageNext, &PageGoto, &PageSwitch, &SmallWindow}) {
        if (actionUuid == *excluded)
            return false;
    }
    return true;
}

bool FolderAutoReturnPolicy::begin(const QString& pageUuid, const QString& actionId, const QString& key,
                                   const QString& actionUuid)
{
    if (m_levels.isEmpty() || !isCandidate(actionUuid))
        return false;
    Context& top = m_levels.last();
    if (!top.autoReturn || top.childPageUuid != pageUuid)
        return false;
    top.armedActionId = actionId;
    top.armedKey = key;
    top.completed = false;
    return true;
}

bool FolderAutoReturnPolicy::complete(const QString& pageUuid, const QString& actionId, const QString& key)
{
    if (m_levels.isEmpty())
        return false;
    Context& top = m_levels.last();
    if (!top.autoReturn || top.completed)
        return false;
    // A release with nothing armed (no press seen on this page) never completes the level.
    const bool armed = !top.armedActionId.isEmpty() || !top.armedKey.isEmpty();
    if (armed && pageUuid == top.childPageUuid && actionId == top.armedActionId && key == top.armedKey) {
        top.completed = true;
        return true;
    }
    top.armedActionId.clear();
    top.armedKey.clear();
    return false;
}

QString FolderAutoReturnPolicy::popCompletedLevel()
{
    if (m_levels.isEmpty() || !m_levels.last().completed)
        return {};
    return m_levels.takeLast().childPageUuid;
}

QString FolderAutoReturnPolicy::currentChildPageUuid() const
{
    return m_levels.isEmpty() ? QString() : m_levels.last().childPageUuid;
}
