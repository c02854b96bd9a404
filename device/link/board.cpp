#include "board.h"

#include "link_log.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_mutex;
QString g_root = QStringLiteral("/");
QString g_linkPath;
}

void Board::setRoot(const QString &root)
{
    QMutexLocker lock(&g_mutex);
    g_root = root.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(root);
}

QString Board::root()
{
    QMutexLocker lock(&g_mutex);
    return g_root;
}

QString Board::path(const QString &boardPath)
{
    const QString base = root();
    if (base == QLatin1String("/"))
        return boardPath;
    return base + (boardPath.startsWith(QLatin1Char('/')) ? boardPath : QLatin1Char('/') + boardPath);
}

void Board::setLinkPath(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    g_linkPath = path;
}

QString Board::linkPath()
{
    QMutexLocker lock(&g_mutex);
    return g_linkPath;
}

QString Board::requestLogPath()
{
    return path(QStringLiteral("/board-requests.log"));
}

bool Board::requestCommand(const QString &program, const QStringList &arguments)
{
    const QString line = (QStringList{program} + arguments).join(QLatin1Char(' '));
    qCDebug(lcDeckLink) << "board request:" << line;
    QFile file(requestLogPath());
    QMutexLocker lock(&g_mutex); // keeps lines from two threads whole
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qCDebug(lcDeckLink) << "board request not recorded:" << file.errorString();
        return false;
    }
    file.write(line.toUtf8() + '\n');
    return true;
}
