#pragma once

// The window the program builds, keeping its own board, editor area and presenter: only the deck
// link, the plug-in host and the action engine, which would reach processes, are stood in for.

#include "dispatchfakes.h"
#include "tavelodeck.h"

#include <memory>

struct OwnWindow
{
    CallLog log;
    FakePluginHost plugins{log};
    FakeActionEngine engine{log};
    FakeDeckLink link{log};
    std::unique_ptr<TaveloDeck> window;

    // Builds the window over the stored devices; the catalogue the actions are read from stays
    // actionTree, which the window's own start would replace.
    void build(FakeCatalogue& actionTree)
    {
        PluginActionParameter::instance()->setActionTree(&actionTree);
        window = std::make_unique<TaveloDeck>();
        TaveloDeckPorts ports = window->dispatchPorts();
        ports.plugins = &plugins;
        ports.actions = &engine;
        ports.deckLink = &link;
        window->setDispatchPorts(ports);
        PluginActionParameter::instance()->setActionTree(&actionTree);
    }
};
