#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

class ItemBeanProfile;

// The action record a key press hands to the action engine, kept per item between presses.
// Building the record is most of the cost of a press; an item pressed again unchanged gets the
// record it got before. Every field the record is made of is compared (shared JSON data
// compares in one step), so a changed item is always built anew. GUI thread only.
class DispatchRecordCache
{
public:
    QJsonObject record(const QSharedPointer<ItemBeanProfile> &item);
    void clear() { m_entries.clear(); }
    int size() const { return int(m_entries.size()); }

    // Entries beyond this many are pruned of items that no longer exist.
    static constexpr int kPruneAbove = 256;

private:
    struct Entry
    {
        QWeakPointer<ItemBeanProfile> item;
        QString name;
        QString action;
        QString actionId;
        QJsonObject actionParam;
        QJsonArray viewParam;
        QJsonObject plugin;
        QString profile;
        QString pageUuid;
        int column = 0;
        int row = 0;
        int state = 0;
        int overrideState = -1;
        bool linkedTitle = true;
        bool executableFlow = false;
        bool container = false;
        QJsonObject record;
    };
    static Entry entryOf(const QSharedPointer<ItemBeanProfile> &item);
    static bool sameInputs(const Entry &e, const ItemBeanProfile &item);
    void prune();

    QHash<const ItemBeanProfile *, Entry> m_entries;
};
