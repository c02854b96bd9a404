#pragma once

#include <QObject>

#include <functional>
#include <memory>

class AccountDialog;
class QAction;
class QMenu;
class TaveloDeck;

// The account menu of the title bar's "pushButtonUser": a header row with the account's name,
// log in, sign up and log out, and the program's one account dialog (the marketplace shares it).
class AccountMenu : public QObject
{
public:
    explicit AccountMenu(TaveloDeck *window);

    // Builds the menu and the dialog; runs once, with the window's panels.
    void init();
    QMenu *accountMenu() const { return m_accountMenu; }
    QAction *loginAction() const { return m_loginAction; }
    QAction *signUpAction() const { return m_signUpAction; }
    QAction *logoutAction() const { return m_logoutAction; }
    // The dialog opener takes 1 (log in) or 2 (sign up).
    void setAccountDialogOpener(std::function<void(int)> open) { m_openAccountDialog = std::move(open); }
    void setAccountLogout(std::function<void()> logout) { m_accountLogout = std::move(logout); }
    std::shared_ptr<AccountDialog> &accountDialog() { return m_accountDialog; }
    // The signed-in account name; empty after logging out.
    void onShowAccountName(QString name);

private:
    TaveloDeck *m_window = nullptr;
    QMenu *m_accountMenu = nullptr;
    QAction *m_accountHeader = nullptr;
    QAction *m_loginAction = nullptr;
    QAction *m_signUpAction = nullptr;
    QAction *m_logoutAction = nullptr;
    std::function<void(int)> m_openAccountDialog;
    std::function<void()> m_accountLogout;
    std::shared_ptr<AccountDialog> m_accountDialog;
};
