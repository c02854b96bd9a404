/*
 * Offers the profile panels their shared helpers: a log category, one-time picture registration,
 * window centring and a lookup of the main window.
 */
#include "profileuilog.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

Q_LOGGING_CATEGORY(lcProfileUi, "tavelo.profileui")

// The library is static: its pictures register when the first widget that needs them is built.
void initProfileUiResources()
{
    Q_INIT_RESOURCE(profileui);
}

void ensureProfileUiResources()
{
    // The initialiser of a local static runs on the first call, even with several threads calling.
    static const bool done = (initProfileUiResources(), true);
    Q_UNUSED(done);
}

void centreOnWindow(QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return;
    const QRect outer = owner->frameGeometry();
    const QRect own = window->frameGeometry();
    // right() is left + width - 1: an owner from 0 to 799 and a window 200 wide give 399 - 99 =
    // 300.
    const int x = (outer.left() + outer.right()) / 2 - (own.right() - own.left()) / 2;
    const int y = (outer.top() + outer.bottom()) / 2 - (own.bottom() - own.top()) / 2;
    window->move(x, y);
}

QWidget* mainWindowWidget()
{
    if (!qApp)
        return nullptr;
    const QVariant value = qApp->property("MainWindowPtr");
    if (!value.isValid())
        return nullptr;
    // An object that is not a widget also gives null.
    return qobject_cast<QWidget*>(value.value<QObject*>());
}
