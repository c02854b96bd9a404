#pragma once

#include "profilepackagebuilder.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

// Page packages already built, by content: a page shown again unchanged goes out as the archive
// built the first time instead of being built again (icons copied or encoded, all compressed).
// The content is the page, its manifest and every icon's source: a file by path, size and time
// of last write, a picture or bytes by their data. A changed page, or one whose icon file changed,
// is built anew. Any thread.
class ProfilePackageCache
{
public:
    using Builder = std::function<ProfilePackageBuildResult(const ProfilePackageSnapshot&)>;

    // An empty builder stands for ProfilePackageBuilder::build; capacity counts archives kept.
    explicit ProfilePackageCache(Builder builder = {}, int capacity = 16);

    // As the builder: a new archive file that belongs to the caller, from the kept bytes when
    // this content was built before.
    ProfilePackageBuildResult build(const ProfilePackageSnapshot& snapshot);

    // What tells this snapshot's content apart; empty when an icon's source cannot be read.
    static QByteArray fingerprint(const ProfilePackageSnapshot& snapshot);

    int builds() const;

private:
    struct Entry
    {
        QByteArray archive;
        quint64 lastUse = 0;
    };

    Builder m_builder;
    int m_capacity;
    mutable QMutex m_mutex;
    QHash<QByteArray, Entry> m_entries;
    quint64 m_uses = 0;
    int m_builds = 0;
};
