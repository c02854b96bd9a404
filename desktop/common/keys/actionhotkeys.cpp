#include "actionhotkeys.h"

#include "inputsimulator.h"
#include "keynamemapper.h"

#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace {

QMutex &tablesMutex()
{
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<const HotkeyKeyTables> &tablesSlot()
{
    static std::shared_ptr<const HotkeyKeyTables> slot;
    return slot;
}

// A snapshot: installing new tables never changes them under a parse that is running.
std::shared_ptr<const HotkeyKeyTables> currentTables()
{
    QMutexLocker lock(&tablesMutex());
    std::shared_ptr<const HotkeyKeyTables> &slot = tablesSlot();
    if (!slot) {
        const bool german = InputSimulator::isGermanLayout(InputSimulator::getCurrentKeyboardLayout());
        slot = std::make_shared<const HotkeyKeyTables>(ActionHotkeys::engineTables(german));
    }
    return slot;
}

const QRegularExpression &modifierPattern()
{
    static const QRegularExpression pattern(QStringLiteral("(L-(⌃|⌥|⇧|⌘)|R-(⌃|⌥|⇧|⌘)|(⌃|⌥|⇧|⌘|Fn))"));
    return pattern;
}

} // namespace

namespace ActionHotkeys {

HotkeyKeyTables engineTables(bool germanLayout)
{
    const KeyNameMapper *mapper = KeyNameMapper::instance();
    HotkeyKeyTables tables;
    tables.special = mapper->getspecialKeyMap();
    tables.modifier = mapper->getModifierKeyMap();
    tables.displayNames = mapper->getOriginalMap();
    tables.oneKey = germanLayout ? InputSimulator::getGermanOneKeyMap() : InputSimulator::getOneKeyMap();
    tables.keys = InputSimulator::getKeyMap();
    const QMap<QString, InputSimulator::MouseAction> &actions = InputSimulator::getActionMap();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        tables.mouse.insert(it.key(), quint16(it.value()));
    return tables;
}

void installKeyTables(const HotkeyKeyTables &tables)
{
    auto installed = std::make_shared<const HotkeyKeyTables>(tables);
    QMutexLocker lock(&tablesMutex());
    tablesSlot() = std::move(installed);
}

QList<quint16> parseHotKey(const QString &text)
{
    return currentTables()->parse(text, modifierPattern(), "Unknown key 22:");
}

quint16 getKeyCode(const QString &name)
{
    return currentTables()->keyCode(name);
}

} // namespace ActionHotkeys
