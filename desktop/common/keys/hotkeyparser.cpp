/*
 * Splits a stored hotkey text at ", " and joins the codes that ActionHotkeys::parseHotKey gives
 * for its parts. Creating the single instance first builds the simulator's tables and the name
 * mapper; the parser itself keeps no state.
 */
#include "hotkeyparser.h"

#include "actionhotkeys.h"
#include "inputsimulator.h"
#include "keynamemapper.h"

#include <QDebug>
#include <QStringList>

HotkeyParser *HotkeyParser::instance()
{
    static HotkeyParser parser;
    return &parser;
}

HotkeyParser::HotkeyParser()
{
    InputSimulator::initKeyMap();
    KeyNameMapper::instance();
}

QList<quint16> HotkeyParser::parse(const QString &text) const
{
    QList<quint16> codes;
    if (text.isEmpty())
        return codes;

    const QStringList parts = text.split(QStringLiteral(", "), Qt::KeepEmptyParts);
    qDebug() << "parseHotkeys:" << parts;
    for (const QString &part : parts) {
        // Tested before the " + " check, so that a keypad plus followed by a blank is still
        // parsed.
        if (part.contains(QStringLiteral("NumPad +"))) {
            const QList<quint16> partCodes = ActionHotkeys::parseHotKey(part);
            qDebug() << "NumPad hotkey parsed:" << partCodes;
            codes += partCodes;
        } else if (!part.contains(QStringLiteral(" + "))) {
            const QList<quint16> partCodes = ActionHotkeys::parseHotKey(part);
            qDebug() << "Regular hotkey parsed:" << partCodes;
            codes += partCodes;
        }
    }
    return codes;
}
