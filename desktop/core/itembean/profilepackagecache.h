#pragma once

#include "profilepackagebuilder.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

// Page packages already built, one per slot (a page, or a key of a page): a page shown again
// unchanged goes out as the archive built the first time instead of being built again (icons
// copied or encoded, all compressed).
//
// Two ways in. find() is the fast one: the slot's archive when it was built at the page's
// current content revision, which every edit of the page advances; one lookup, no file. build()
// compares content: the page, its manifest and every icon's source (a file by path, size and
// time of last write, a picture or bytes by their data); an unchanged page gets the kept bytes
// and the slot takes the snapshot's revision. Any thread.
class ProfilePackageCache
{
public:
    using Builder = std::function<ProfilePackageBuildResult(const ProfilePackageSnapshot&)>;

    // An empty builder stands for ProfilePackageBuilder::build; capacity counts archives kept.
    explicit ProfilePackageCache(Builder builder = {}, int capacity = 16);

    // The slot of a kind of package (ProfilePackageJobKind) and key of a page.
    static QString slotOf(const ProfilePageIdentity& identity, int kind, const QString& key);

    // The archive kept for the slot if it was built at this content revision; empty otherwise.
    QByteArray find(const QString& slot, quint64 contentRevision) const;

    // As the builder, with the archive in the result's bytes and no file left behind; from the
    // kept bytes when the slot's content is unchanged. A snapshot without a slot is built and
    // returned as the builder returns it.
    ProfilePackageBuildResult build(const ProfilePackageSnapshot& snapshot);

    // What tells this snapshot's content apart; empty when an icon's source cannot be read.
    static QByteArray fingerprint(const ProfilePackageSnapshot& snapshot);

    int builds() const;

private:
    struct Entry
    {
        QByteArray fingerprint;
        quint64 contentRevision = 0;
        QByteArray archive;
        quint64 lastUse = 0;
    };

    Builder m_builder;
    int m_capacity;
    mutable QMutex m_mutex;
    mutable QHash<QString, Entry> m_entries;  // find() marks its use
    mutable quint64 m_uses = 0;
    int m_builds = 0;
};
