#include "decktypes.h"

QString DeckKeyEvent::toString() const
{
    return QStringLiteral("DeckKeyEvent{type=%1, status=%2, isFlowItem=%3}")
        .arg(static_cast<int>(type))
        .arg(static_cast<int>(status))
        .arg(isFlowItem ? 1 : 0);
}

QDebug operator<<(QDebug debug, const DeckKeyEvent &event)
{
    debug << event.toString();
    return debug;
}

int DeckTypes::registerMetaTypes()
{
    // Qt 6 records equality, ordering and data-stream operations of enums with the meta-type
    // itself (as their 32-bit underlying integer); the event record gets its debug operator.
    qRegisterMetaType<DeckControl>("DeckControl");
    qRegisterMetaType<DeckElement>("DeckElement");
    qRegisterMetaType<DeckKeyType>("DeckKeyType");
    qRegisterMetaType<DeckKeyStatus>("DeckKeyStatus");
    qRegisterMetaType<KnobDirection>("KnobDirection");
    return qRegisterMetaType<DeckKeyEvent>("DeckKeyEvent");
}
