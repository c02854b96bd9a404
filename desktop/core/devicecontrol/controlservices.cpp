/*
 * Keeps the callbacks through which control records reach the board view and the action catalogue
 * without depending on either. The setters replace the callbacks under a mutex; each query copies
 * its callback under the same mutex and calls the copy.
 */
#include "controlservices.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
struct Services
{
    QMutex mutex;
    ControlServices::BoardInfoLookup boardInfo;
    ControlServices::CatalogContains contains;
    ControlServices::CatalogSvgIcon svgIcon;
};

Services& services()
{
    // Built on first use, so a setter may run during static initialisation; C++ makes this
    // construction thread-safe.
    static Services s;
    return s;
}
}  // namespace

void ControlServices::setBoardInfoLookup(BoardInfoLookup lookup)
{
    QMutexLocker locker(&services().mutex);
    services().boardInfo = std::move(lookup);
}

void ControlServices::setCatalog(CatalogContains contains, CatalogSvgIcon svgIcon)
{
    // One lock covers both assignments, so no query can run between them.
    QMutexLocker locker(&services().mutex);
    services().contains = std::move(contains);
    services().svgIcon = std::move(svgIcon);
}

BaseInfo* ControlServices::boardInfo(DeckControl control)
{
    BoardInfoLookup lookup;
    {
        // The lock ends before the callback is called. QMutex is not recursive by default, so a
        // callback that used ControlServices again would otherwise deadlock.
        QMutexLocker locker(&services().mutex);
        lookup = services().boardInfo;
    }
    return lookup ? lookup(control) : nullptr;
}

bool ControlServices::catalogContains(const QString& actionId)
{
    // Answered before any callback is looked at, so it holds even with no catalogue installed.
    if (actionId == QLatin1String("com.tavelo.tavelodeck.smallwindow.window"))
        return true;
    CatalogContains contains;
    {
        QMutexLocker locker(&services().mutex);
        contains = services().contains;
    }
    return contains && contains(actionId);
}

QString ControlServices::catalogSvgIcon(const QString& actionId)
{
    CatalogSvgIcon svgIcon;
    {
        QMutexLocker locker(&services().mutex);
        svgIcon = services().svgIcon;
    }
    return svgIcon ? svgIcon(actionId) : QString();
}
