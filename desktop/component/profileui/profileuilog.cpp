#include "profileuilog.h"

Q_LOGGING_CATEGORY(lcProfileUi, "tavelo.profileui")

// The library is static: its pictures register when the first catalogue widget is built.
void initProfileUiResources()
{
    Q_INIT_RESOURCE(profileui);
}
