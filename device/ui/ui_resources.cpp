#include "ui_resources.h"

#include <QtGlobal>

void deckUiInitResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    Q_INIT_RESOURCE(deckkey_ui);
}
