#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Reads the project's own #include lines and checks them against the layers of the desktop
// application and the borders between the suite's programs.
//
// Every library's folder is a public include root, so headers are included by bare name; a name
// is resolved the way the compiler finds it: a quoted name beside the including file first, then
// every project file whose path ends with the name, preferring those of the including program.
// Names that resolve to no project file (Qt, the standard library, generated moc files) are not
// the project's and are skipped.
namespace IncludeGraph {

// Lowest first: a file may include files of its own layer and of those below it.
enum Layer { Ground, Core, Components, MainWindow, Shell, NoLayer };
QString layerName(Layer layer);

struct FolderLayer
{
    QString prefix; // path below the source root, ending in "/"
    Layer layer;
};

// An include that runs upward because the layout puts the file there and the design has the
// lower file use it. The including side is one or more path prefixes; the included side is a
// path or a folder (ending in "/").
struct Exception
{
    QStringList from;
    QString to;
    QString reason;
};

struct Rules
{
    // The program trees to read; the first is the desktop application, the others its siblings.
    QStringList programs;
    QList<FolderLayer> desktopLayers;
    // Paths or folders (ending in "/") made to be shared between the programs: mostly of the
    // desktop tree for its siblings, and a plug-in's interface that the desktop loads it through.
    QStringList sharedWithSiblings;
    QList<Exception> exceptions;
};

struct Include
{
    QString file;     // including file, relative to the root
    int line = 0;
    QString written;  // the name as written
    QString target;   // the resolved project file
};

struct Result
{
    QStringList violations;
    // Exceptions that no include needs any more.
    QList<Exception> unusedExceptions;
    int includesChecked = 0;
};

Result check(const QString &root, const Rules &rules);

}  // namespace IncludeGraph
