/*
 * Builds the whole key menu once, in the constructor. Four helpers create the submenus, initMenu()
 * puts them in order among the entries that sit directly in the top menu, and a final recursive
 * pass applies the colours. The texts are fetched during this build and stay as they were then.
 * Two actions are kept as members so that the owner can reach them through the getters.
 */
#include "custommenu.h"

#include "keystrings.h"
#include "widgetkitlog.h"

CustomMenu::CustomMenu(QWidget *parent)
    : QMenu(parent)
{
    initMenu();
}

// Like the other create functions, returns a submenu that is not attached yet. It is parented to
// this menu because addMenu() does not take ownership of it.
QMenu *CustomMenu::createAlphanumericMenu()
{
    auto *menu = new QMenu(Strings::ALPHANUMERIC(), this);
    // Digits and then capital letters, 10 + 26 = 36 entries; each text is the single character
    // itself.
    for (char c = '0'; c <= '9'; ++c)
        menu->addAction(QString(QLatin1Char(c)));
    for (char c = 'A'; c <= 'Z'; ++c)
        menu->addAction(QString(QLatin1Char(c)));
    return menu;
}

QMenu *CustomMenu::createNumpadMenu()
{
    auto *menu = new QMenu(Strings::NUMPAD(), this);
    const QStringList keys = {Strings::NUMPAD_0(),     Strings::NUMPAD_1(),      Strings::NUMPAD_2(),
                              Strings::NUMPAD_3(),     Strings::NUMPAD_4(),      Strings::NUMPAD_5(),
                              Strings::NUMPAD_6(),     Strings::NUMPAD_7(),      Strings::NUMPAD_8(),
                              Strings::NUMPAD_9(),     Strings::NUMPAD_ASTERISK(), Strings::NUMPAD_PLUS(),
                              Strings::NUMPAD_MINUS(), Strings::NUMPAD_PERIOD(), Strings::NUMPAD_SLASH(),
                              Strings::NUMPAD_EQUAL_M(), Strings::NUMPAD_ENTER_M(), Strings::NUMPAD_CLEAR_M()};
    for (const QString &key : keys)
        menu->addAction(key);
    return menu;
}

QMenu *CustomMenu::createFunctionKeysMenu()
{
    auto *menu = new QMenu(Strings::FUNCTION_KEYS(), this);
    // The upper bound is included, so the entries run from F1 to F20.
    for (int i = 1; i <= 20; ++i)
        menu->addAction(QStringLiteral("F%1").arg(i));
    return menu;
}

QMenu *CustomMenu::createOtherKeysMenu()
{
    auto *menu = new QMenu(Strings::OTHER(), this);
    const QStringList punctuation = {tr("`"), tr("-"), tr("="), tr("["), tr("]"), tr(";"),
                                     tr("'"), tr("\\"), tr(","), tr("."), tr("/")};
    for (const QString &key : punctuation)
        menu->addAction(key);
    for (const QString &key : {Strings::MOUSE_LEFT(), Strings::MOUSE_MIDDLE(), Strings::MOUSE_RIGHT(),
                               Strings::MOUSE_WHEEL_UP(), Strings::MOUSE_WHEEL_DOWN()})
        menu->addAction(key);
    return menu;
}

// Adds its entries straight into the given menu rather than into a submenu, so they are one click
// away; addSpecialKeyActions() does the same.
void CustomMenu::addDirectionActions(QMenu *menu)
{
    for (const QString &key : {Strings::DIRECTION_LEFT_M(), Strings::DIRECTION_RIGHT_M(),
                               Strings::DIRECTION_UP_M(), Strings::DIRECTION_DOWN_M()})
        menu->addAction(key);
}

void CustomMenu::addSpecialKeyActions(QMenu *menu)
{
    for (const QString &key :
         {Strings::SPECIAL_KEY_TAB(), Strings::SPECIAL_KEY_SPACE_M(), Strings::SPECIAL_KEY_ESC(),
          Strings::SPECIAL_KEY_ENTER_M(), Strings::SPECIAL_KEY_BACKSPACE_M(), Strings::SPECIAL_KEY_HOME(),
          Strings::SPECIAL_KEY_END(), Strings::SPECIAL_KEY_PGUP(), Strings::SPECIAL_KEY_PGDOWN(),
          Strings::SPECIAL_KEY_HELP_M(), Strings::SPECIAL_KEY_DEL()})
        menu->addAction(key);
}

// Must run only once per menu, and the constructor already does so: a second call would append
// every entry again and make both action members point to the new copies.
void CustomMenu::initMenu()
{
    QMenu *alphanumeric = createAlphanumericMenu();
    QMenu *numpad = createNumpadMenu();
    QMenu *functionKeys = createFunctionKeysMenu();
    QMenu *other = createOtherKeysMenu();

    leftRightMarkAction = addAction(Strings::LEFT_RIGHT_MARK());
    // Checkable, so the action itself keeps the on or off state and flips it when chosen.
    leftRightMarkAction->setCheckable(true);
    addSeparator();
    addMenu(alphanumeric);
    addSeparator();
    addDirectionActions(this);
    addSeparator();
    addSpecialKeyActions(this);
    addSeparator();
    addMenu(numpad);
    addSeparator();
    addMenu(functionKeys);
    addSeparator();
    addMenu(other);
    addSeparator();
    addAction(QStringLiteral("Fn"));
    addSeparator();
    onlyHotkeyAction = addAction(Strings::MODIFIER_ONLY_HOTKEY());
    // Starts greyed out and cannot be chosen until the owner enables it through
    // getOnlyHotkeyAction().
    onlyHotkeyAction->setEnabled(false);
    // Comes last because the recursion finds submenus through the actions already added.
    setStyleSheetForMenu(this);
}

void CustomMenu::setStyleSheetForMenu(QMenu *menu)
{
    // The rule for disabled items follows the one for selected items. Both are equally specific
    // and the later one wins, so a disabled entry under the mouse gets no blue highlight.
    menu->setStyleSheet(QStringLiteral("QMenu{background-color: #18191B;}"
                                       "QMenu::item:selected {background-color: #0078FF;}"
                                       "QMenu::item:!enabled{background: transparent;}"));
    for (QAction *action : menu->actions()) {
        if (action->menu())
            setStyleSheetForMenu(action->menu());
    }
}

// Writes the state to the log and changes nothing in the menu.
void CustomMenu::toggleLeftRightMark(bool checked)
{
    qCDebug(lcWidgetKit) << "Left/Right Mark Checked: " << (checked ? "true" : "false");
}
