/*
 * Holds the destructor bodies of the dispatch interfaces. Their other methods are pure virtual,
 * but a destructor needs a body because derived destructors call it.
 */
#include "dispatchports.h"

DispatchActionEngine::~DispatchActionEngine() = default;
DispatchPluginHost::~DispatchPluginHost() = default;
DispatchPopKeys::~DispatchPopKeys() = default;
DispatchDeckLink::~DispatchDeckLink() = default;
DispatchBoard::~DispatchBoard() = default;
DispatchDialDevices::~DispatchDialDevices() = default;
DispatchProfileList::~DispatchProfileList() = default;
DispatchEditor::~DispatchEditor() = default;
DispatchActionRing::~DispatchActionRing() = default;
