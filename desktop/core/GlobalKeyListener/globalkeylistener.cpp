#include "globalkeylistener.h"

#include "inputsimulator.h"
#include "keynamemapper.h"

const QMap<quint16, QString> &GlobalKeyListener::keyNameMap(bool german)
{
    return KeyNameMapper::displayNames(german);
}

QString GlobalKeyListener::getCurrentKeyboardLayout()
{
    return InputSimulator::getCurrentKeyboardLayout();
}

bool GlobalKeyListener::currentLayoutIsGerman()
{
    return InputSimulator::isGermanLayout(getCurrentKeyboardLayout());
}
