#pragma once

// Registers the icons of the picture widgets (upload, slot menu, zoom) once; a static library's
// resources are not registered by themselves.
void ensureImageEditorResources();
