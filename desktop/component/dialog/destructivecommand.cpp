#include "destructivecommand.h"

#include <QPushButton>

namespace DestructiveCommand {

void markButton(QPushButton* button)
{
    if (!button)
        return;
    // A push button in a dialog is an auto-default one: focused, it takes Return itself, and the
    // first of them becomes the dialog's default when it shows.
    button->setAutoDefault(false);
    button->setDefault(false);
}

}  // namespace DestructiveCommand
