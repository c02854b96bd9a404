#pragma once

#include <QLoggingCategory>

// The action catalogue, its container editors and the profile panels.
Q_DECLARE_LOGGING_CATEGORY(lcProfileUi)

// Registers the library's compiled-in pictures (idempotent).
void initProfileUiResources();
