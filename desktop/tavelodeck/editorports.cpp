#include "editorports.h"

EditorCatalogue::~EditorCatalogue() = default;
EditorBoard::~EditorBoard() = default;
EditorDevicePanels::~EditorDevicePanels() = default;
EditorMarketplace::~EditorMarketplace() = default;
EditorLayouts::~EditorLayouts() = default;
EditorPanelFactory::~EditorPanelFactory() = default;
