#pragma once

// Reading a running Qt application's widgets from outside, as a screen reader does: a private
// D-Bus daemon stands in for the session bus, this process answers as the accessibility bus
// launcher ("org.a11y.Bus", handing out the same bus), and the application's accessibility bridge
// then serves its widget tree over AT-SPI. The tree gives each widget's role, name (its text),
// description (its tooltip, or a field's placeholder), whether it is showing, and its rectangle
// on the screen. Nothing in the application is built for the tests.

#include "dbusstandin.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace e2e {

struct AccessibleNode
{
    QString service;
    QString path;
    QString role;         // AT-SPI role name: "push button", "label", "page tab", "text", ...
    QString name;
    QString description;
    QRect rect;           // on the screen
    bool showing = false;
    int parent = -1;      // index in the list the node came in, -1 for a top-level window
    int depth = 0;

    // Name and description together, for matching a text wherever the widget keeps it.
    QString texts() const { return name + QLatin1Char('\n') + description; }
};

class AccessibilityBus
{
public:
    AccessibilityBus();
    ~AccessibilityBus();

    // Starts the private bus in this folder and answers as its accessibility launcher.
    bool start(const QString& folder);
    void stop();
    QString errorString() const { return m_error; }

    // What an application started on this bus needs in its environment.
    QMap<QString, QString> environment() const;

    // The bus name of the process, once it has connected; empty before.
    QString serviceOf(qint64 pid) const;
    // The application's windows and everything in them that is showing (depth first, parents
    // before their children); subtrees that are not showing are skipped. With hiddenToo, the
    // children of a showing node come whether they say they are showing or not: the items of a
    // Qt Quick page in a widget say they are not, as their scene's window is not on the screen.
    QList<AccessibleNode> tree(const QString& service, int maxDepth = 40, bool hiddenToo = false) const;

private:
    QString m_error;
    DBusStandIn m_standIn;
};

// Filters over a tree.
QList<AccessibleNode> findNodes(const QList<AccessibleNode>& nodes, const std::function<bool(const AccessibleNode&)>& match);
// True when each ancestor's rectangle holds the node's (within a pixel): nothing of it is cut off.
bool insideAncestors(const QList<AccessibleNode>& nodes, int index);

}  // namespace e2e
