#pragma once

#include "decktypes.h"

#include <QString>

#include <functional>

class BaseInfo;

// What the control records ask of the board view and of the action catalogue. Those subsystems
// install their answers at start-up; until then every question answers empty, as the catalogue
// does before its action list exists.
class ControlServices
{
public:
    // The board record of the first live board element showing the control; null when none.
    using BoardInfoLookup = std::function<BaseInfo*(DeckControl)>;
    // Whether the catalogue lists the action id.
    using CatalogContains = std::function<bool(const QString&)>;
    // The icon path the catalogue stores for the action id.
    using CatalogSvgIcon = std::function<QString(const QString&)>;

    static void setBoardInfoLookup(BoardInfoLookup lookup);
    static void setCatalog(CatalogContains contains, CatalogSvgIcon svgIcon);

    static BaseInfo* boardInfo(DeckControl control);
    // The small-window action is always known, with or without a catalogue.
    static bool catalogContains(const QString& actionId);
    static QString catalogSvgIcon(const QString& actionId);
};
