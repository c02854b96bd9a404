#pragma once

#include <functional>

class QDialog;

// Every modal dialog of the settings runs through here, so that one place decides how a modal
// dialog is run: exec() in the application, a scripted answer where no user is present.
namespace ModalDialogRunner {
using Runner = std::function<int(QDialog *dialog)>;

// Runs the dialog modally and returns its result code.
int run(QDialog *dialog);
// Replaces how dialogs run; an empty runner restores exec().
void setRunner(Runner runner);
}
