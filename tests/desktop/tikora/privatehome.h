#pragma once

#include <QStandardPaths>
#include <QTemporaryDir>

// The desk clock module's store reads back, at its first use, the data file that earlier runs left
// in the data folder of the home folder. A test process gets a home folder of its own, so what
// other tests (or other runs of this one, at the same time) stored never reaches it. Called before
// the store is first used.
inline void usePrivateHome()
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
}
