#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The deck's board as this program sees it: every absolute board path lives below one root folder
// (given with --board-root, "/" on the board), and the host link may be a local socket instead of
// the HID gadget node. The board's programs (date, reboot, pgrep, kill, the watchdog) are found
// below the same root, so off the board a folder of stand-ins takes their place.
class Board
{
public:
    static void setRoot(const QString &root);
    static QString root();
    // The board path with the root in front: path("/tmp/icon/") is ROOT/tmp/icon/.
    static QString path(const QString &boardPath);

    // When set, the framed host link is a SOCK_SEQPACKET socket listening at this path.
    static void setLinkPath(const QString &path);
    static QString linkPath();

    // Where a board program lives: a bare name is the first executable file of that name in
    // ROOT/bin, ROOT/sbin, ROOT/usr/bin and ROOT/usr/sbin; an absolute name is ROOT plus the name.
    // Empty when there is no executable file there.
    static QString programPath(const QString &program);

    struct CommandResult
    {
        bool started = false; // the program was found and began to run
        bool finished = false; // it ended by itself, within the wait
        int exitCode = -1;
        QByteArray output; // its standard output
        bool succeeded() const { return finished && exitCode == 0; }
    };

    // Runs a board program (no shell between) and waits up to timeoutMs for it; a program still
    // running then is killed. A program that is not there is not run: the request is logged and
    // recorded in requestLogPath().
    static CommandResult runCommand(const QString &program, const QStringList &arguments, int timeoutMs = 30000);
    // Starts a board program that outlives this one. False when it is not there (recorded as
    // above) or does not start.
    static bool startCommand(const QString &program, const QStringList &arguments);
    static QString requestLogPath();
};
