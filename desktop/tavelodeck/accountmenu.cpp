// The account menu of the title bar and the program's one account dialog.
#include "accountmenu.h"
#include "tavelodeck.h"

#include <accountdialog.h>
#include <common.h>
#include <shellcontext.h>

#include <QMenu>
#include <QPushButton>

AccountMenu::AccountMenu(TaveloDeck *window) : m_window(window) {}

void AccountMenu::init()
{
    m_accountMenu = new QMenu(m_window);
    m_accountMenu->setObjectName(QStringLiteral("accountMenu"));
    m_accountHeader = m_accountMenu->addAction(TaveloDeck::tr("账户"));
    m_accountHeader->setEnabled(false);
    m_loginAction = m_accountMenu->addAction(TaveloDeck::tr("登录"));
    m_signUpAction = m_accountMenu->addAction(TaveloDeck::tr("注册"));
    m_logoutAction = m_accountMenu->addAction(TaveloDeck::tr("退出登录"));
    m_logoutAction->setVisible(false);

    // The one account dialog of the program, without a parent; the marketplace shares it.
    ShellContext *context = Common::getShellContext();
    m_accountDialog = std::make_shared<AccountDialog>(context ? context->getLanguageCode() : QString());
    setAccountDialogOpener([this](int view) { m_accountDialog->showDialog(view, m_window); });
    setAccountLogout([this] { m_accountDialog->loginOut(); });
    connect(m_accountDialog.get(), &AccountDialog::showAccountName, this, &AccountMenu::onShowAccountName);

    AccountDialog *dialog = m_accountDialog.get();
    connect(m_loginAction, &QAction::triggered, dialog, [this] {
        if (m_openAccountDialog)
            m_openAccountDialog(1);
    });
    connect(m_signUpAction, &QAction::triggered, dialog, [this] {
        if (m_openAccountDialog)
            m_openAccountDialog(2);
    });
    connect(m_logoutAction, &QAction::triggered, dialog, [this] {
        if (m_accountLogout)
            m_accountLogout();
    });
    QPushButton *user = m_window->form().pushButtonUser;
    connect(user, &QPushButton::clicked, this, [this, user] {
        m_accountMenu->popup(user->mapToGlobal(QPoint(0, user->height())));
    });
}

void AccountMenu::onShowAccountName(QString name)
{
    const bool signedIn = !name.isEmpty();
    m_accountHeader->setText(signedIn ? name : TaveloDeck::tr("账户"));
    m_logoutAction->setVisible(signedIn);
    m_loginAction->setVisible(!signedIn);
    m_signUpAction->setVisible(!signedIn);
}
