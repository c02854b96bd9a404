#pragma once

#include <QLoggingCategory>

class QWidget;

// The action catalogue, its container editors and the profile panels.
Q_DECLARE_LOGGING_CATEGORY(lcProfileUi)

// Registers the library's compiled-in pictures (idempotent).
void initProfileUiResources();
// The same, done at most once per process; the profile panels call it before loading pictures.
void ensureProfileUiResources();

// Moves an already shown window so that its frame's centre lies on the owner's frame centre
// (halves truncated toward zero). Nothing happens without an owner.
void centreOnWindow(QWidget* window, const QWidget* owner);

// The main window, from the application object's property "MainWindowPtr"; null when unset.
QWidget* mainWindowWidget();
