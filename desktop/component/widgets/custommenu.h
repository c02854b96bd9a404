#pragma once

#include <QMenu>

// A ready-made pop-up menu of the key names of hotkey texts; a choice is reported through
// QMenu's own signals, the chosen action's text being the key name.
class CustomMenu : public QMenu
{
    Q_OBJECT
public:
    explicit CustomMenu(QWidget *parent = nullptr);

    void initMenu();
    void setStyleSheetForMenu(QMenu *menu);
    QAction *getLeftRightMarkAction() const { return leftRightMarkAction; }
    QAction *getOnlyHotkeyAction() const { return onlyHotkeyAction; }

public slots:
    void toggleLeftRightMark(bool checked);

private:
    QMenu *createAlphanumericMenu();
    QMenu *createNumpadMenu();
    QMenu *createFunctionKeysMenu();
    QMenu *createOtherKeysMenu();
    void addDirectionActions(QMenu *menu);
    void addSpecialKeyActions(QMenu *menu);

    QAction *leftRightMarkAction = nullptr;
    QAction *onlyHotkeyAction = nullptr;
};
