#pragma once

#include "board.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A board folder in a temporary directory: backlight files and the key mode live below it.
class BoardFixture
{
public:
    BoardFixture()
    {
        Board::setRoot(m_dir.path());
    }
    ~BoardFixture() { Board::setRoot(QStringLiteral("/")); }

    QString path(const QString &boardPath) const { return Board::path(boardPath); }

    void makeBacklight(int maximum, int level = 0)
    {
        const QString folder = path(QStringLiteral("/sys/class/backlight/backlight"));
        QDir().mkpath(folder);
        writeFile(folder + QStringLiteral("/max_brightness"), QByteArray::number(maximum) + '\n');
        writeFile(folder + QStringLiteral("/brightness"), QByteArray::number(level) + '\n');
    }

    int backlight() const
    {
        QFile file(path(QStringLiteral("/sys/class/backlight/backlight/brightness")));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return file.readAll().trimmed().toInt();
    }

    void setKeyMode(const QByteArray &mode)
    {
        QDir().mkpath(path(QStringLiteral("/userdata")));
        writeFile(path(QStringLiteral("/userdata/keyMode")), mode);
    }

    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private:
    QTemporaryDir m_dir;
};
