#pragma once

#include <QLoggingCategory>

class QWidget;

Q_DECLARE_LOGGING_CATEGORY(lcProfileUi)

// Registers the compiled-in pictures of the profile panels once; a static library's resources
// are not registered on their own.
void ensureProfileUiResources();

// Moves an already shown window so that its frame's centre lies on the owner's frame centre
// (halves truncated toward zero). Nothing happens without an owner.
void centreOnWindow(QWidget* window, const QWidget* owner);

// The main window, from the application object's property "MainWindowPtr"; null when unset.
QWidget* mainWindowWidget();
