#pragma once

#include <QMap>
#include <QString>

// What the hotkey selector needs to know about the user's keyboard: the display name of each key
// code on a US or a German keyboard, the identifier of the current layout and whether it is the
// German one.
class GlobalKeyListener
{
public:
    // Key code -> display name; the German map for true, the US map for false.
    static const QMap<quint16, QString> &keyNameMap(bool german);
    // The current keyboard layout's identifier ("us", "de", ...), empty when there is none.
    static QString getCurrentKeyboardLayout();
    // True only when the current layout is the German one by its exact name; a layout whose
    // identifier merely contains "de" (Swiss German, "dvorak-de...", "Sweden") is not.
    static bool currentLayoutIsGerman();
};
