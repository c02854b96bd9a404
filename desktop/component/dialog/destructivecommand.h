#pragma once

class QPushButton;

// A command that deletes or discards is never what Return runs: its button is no dialog's
// default, and a question that confirms it takes Return as its harmless answer
// (ConfirmDialogImpl::setDestructive).
namespace DestructiveCommand {
// The button is never the default of the dialog it sits in, not even while it has the focus:
// Return reaches the dialog instead, as it would from any other control.
void markButton(QPushButton* button);
}  // namespace DestructiveCommand
