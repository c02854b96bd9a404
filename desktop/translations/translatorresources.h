#pragma once

#include <QString>

// The resource folder that holds the compiled translation files of the interface languages
// ("lang_<code>.qm") and Qt's own ("qtbase_<code>.qm"), linked in with this library.
QString translatorResourceFolder();
