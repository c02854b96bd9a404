#pragma once

// The real application started for a test that works its main window on the X server: on the
// xcb platform, in a system locale of the test's choosing, with the first-start tour recorded as
// seen (it would cover the window).

#include "deckappfixture.h"

#include <QByteArray>
#include <QString>

namespace e2e {

// The system locale the application runs in ("de_DE.UTF-8"); an empty one keeps the fixture's.
inline void setLocale(AppOptions& app, const QString& locale)
{
    if (locale.isEmpty())
        return;
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        app.environment.insert(QString::fromLatin1(name), locale);
    app.environment.insert(QStringLiteral("LANGUAGE"), locale.left(2));
}

inline AppOptions windowAppOptions(const QString& locale = QString())
{
    AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    setLocale(app, locale);
    return app;
}

// The record the tour leaves once it was seen.
inline bool markTourSeen(const DeckAppFixture& fixture)
{
    return DeckAppFixture::writeFile(fixture.dataRoot() + QStringLiteral("ui.txt"), QByteArray());
}

}  // namespace e2e
