#pragma once

#include <QString>
#include <QStringList>

// The deck's board as this program sees it: every absolute board path lives below one root folder
// (given with --board-root, "/" on the board), and the host link may be a local socket instead of
// the HID gadget node. Programs that change the machine (reboot, date, the watchdog) are only
// recorded, never run.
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

    // Records a request to run one of the board's system programs: a log line, and a line appended
    // to ROOT/board-requests.log. Returns true once recorded.
    static bool requestCommand(const QString &program, const QStringList &arguments);
    static QString requestLogPath();
};
