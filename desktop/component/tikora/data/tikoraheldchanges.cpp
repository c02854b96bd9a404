// The changes the store holds while its file cannot be read, applied once it can be.
#include "tikoradatamanager.h"

#include "tikorastoreparts.h"

using namespace tikorastore;

namespace {

// The bound of the changes held while the file cannot be read: far above what a user and the
// clocks' reports set in a session (one each per record or field), below what would weigh on
// the program.
constexpr qsizetype kMaxHeldChanges = 4096;
constexpr qint64 kMaxHeldBytes = qint64(32) << 20;

// Whether every value in touched is set again, unread, by the changes after it (needless).
bool allSetAgain(const QSet<QString>& setAgain, const QStringList& touched)
{
    for (const QString& token : touched) {
        if (!setAgain.contains(token) && (token == kPresence || !setAgain.contains(kAllValues)))
            return false;
    }
    return true;
}

// Drops from setAgain what a change reads: before it, those values count again.
void readBy(QSet<QString>* setAgain, bool values, bool presence)
{
    if (values) {
        const bool keepPresence = setAgain->contains(kPresence);
        setAgain->clear();
        if (keepPresence)
            setAgain->insert(kPresence);
    }
    if (presence)
        setAgain->remove(kPresence);
}

} // namespace

bool TikoraDataManager::applyChange(const QString& unit, const Effect& effect, const Change& change, const Size& size)
{
    if (!change(m_devices))
        return false;
    ++m_changes;
    keepChange(unit, effect, change, size);
    return true;
}

void TikoraDataManager::keepChange(const QString& unit, const Effect& effect, const Change& change, const Size& size)
{
    // Until a save has written them, the run's changes are kept as changes too: a read of the
    // file (the first one, which a file unreadable at start leaves to a later save, or a caller's
    // later load) makes them again on what the file holds, in the order they were made. A change
    // is never moved: one made again after others of its record comes after them, and those
    // built on an earlier one (a picture of a slot a list gave) still come after that one. What
    // keeps the held changes few is that a change whose every value a later one sets again,
    // unread by anything between, is needless: a clock reporting the same again and again holds
    // one, while an edit that builds on the record keeps what came before it.
    if (!m_fileRead || m_filePath.isEmpty())
        return;
    const quint64 made = ++m_lastHeld;
    // What the change holds, and about as much again for the change and its unit.
    const qint64 bytes = (size ? size() : 0) + 2 * unit.size() + 256;
    QList<quint64> needless;
    qint64 freed = 0;
    const auto units = m_heldUnits.constFind(unit);
    if (!unit.isEmpty() && units != m_heldUnits.cend()) {
        // From the newest back: what is set again after each point, and not read before.
        QSet<QString> setAgain(effect.sets.cbegin(), effect.sets.cend());
        readBy(&setAgain, effect.readsValues, effect.readsPresence);
        for (qsizetype i = units->size() - 1; i >= 0 && !setAgain.isEmpty(); --i) {
            const HeldChange& held = m_heldChanges[units->at(i)];
            if (allSetAgain(setAgain, held.effect.maySet)) {
                needless.append(units->at(i));
                freed += held.bytes;
                continue;
            }
            for (const QString& token : held.effect.sets)
                setAgain.insert(token);
            readBy(&setAgain, held.effect.readsValues, held.effect.readsPresence);
        }
    }
    const qsizetype count = m_heldChanges.size() - needless.size() + 1;
    if (count > kMaxHeldChanges || m_heldBytes - freed + bytes > kMaxHeldBytes) {
        if (m_lastDropped == 0)
            qCWarning(lcTikoraStore) << "Too many clock changes wait to be saved; further ones are not kept for"
                                        " the data file:"
                                     << m_filePath;
        m_lastDropped = made;
        // Lost at the first read of the file; after it, the store itself still holds them.
        m_dropToTell = m_dropToTell || !m_fileLoaded;
        return;
    }
    if (!needless.isEmpty()) {
        QList<quint64>& list = m_heldUnits[unit];
        for (quint64 number : std::as_const(needless)) {
            m_heldChanges.remove(number);
            list.removeOne(number);
        }
    }
    m_heldChanges.insert(made, HeldChange{unit, effect, change, bytes});
    if (!unit.isEmpty())
        m_heldUnits[unit].append(made);
    m_heldBytes += bytes - freed;
}

void TikoraDataManager::forgetHeldChanges(quint64 written)
{
    // A change made after the save took its copy stays, whatever it made needless meanwhile.
    for (auto it = m_heldChanges.begin(); it != m_heldChanges.end() && it.key() <= written;) {
        if (!it->unit.isEmpty()) {
            auto units = m_heldUnits.find(it->unit);
            if (units != m_heldUnits.end()) {
                units->removeOne(it.key());
                if (units->isEmpty())
                    m_heldUnits.erase(units);
            }
        }
        m_heldBytes -= it->bytes;
        it = m_heldChanges.erase(it);
    }
    if (m_lastDropped <= written)
        m_lastDropped = 0;
}

