#include "scheduleitemwidget.h"

#include "applink.h"
#include "editortext.h"
#include "iconlabel.h"
#include "itemtextlabel.h"
#include "linklabel.h"
#include "savebutton.h"
#include "validatedinput.h"

#include <tikoralocale.h>

#include <QGridLayout>

namespace {

QGridLayout* editorGrid(QWidget* editor)
{
    auto* grid = new QGridLayout(editor);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    return grid;
}

ValidatedInput* addInput(QGridLayout* grid, QWidget* editor, int row, const char* label, const char* placeholder,
                         const QString& name)
{
    grid->addWidget(new ItemDesTextLabel(tikoraText(label), editor), row, 0);
    auto* input = new ValidatedInput(editor);
    input->m_lineEdit->setObjectName(name);
    input->m_lineEdit->setPlaceholderText(tikoraText(placeholder));
    grid->addWidget(input, row, 1);
    return input;
}

// The help link and the Save button in the two rows below the inputs.
ValidatedSaveButton* addFooter(QGridLayout* grid, QWidget* editor, int row, TikoraAppType type)
{
    auto* link = new LinkLabel(editor);
    link->setLink(TikoraNameSpace::getAppLink(type, TikoraLocale::instance()->m_locale),
                  tikoraText("如何获取账号信息？"));
    grid->addWidget(link, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    auto* save = new ValidatedSaveButton(editor);
    grid->addWidget(save, row + 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return save;
}

void showResult(ValidatedSaveButton* save, bool ok, const QString& message)
{
    if (ok)
        save->showSuccess(QString());
    else
        save->showError(message);
}

} // namespace

ScheduleGeneralItemWidget::ScheduleGeneralItemWidget(TikoraAppType type, QWidget* parent) : AppBaseItemWidget(parent)
{
    QGridLayout* grid = editorGrid(this);
    const bool serverFirst = type == AppWeCom;
    m_usernameInput = addInput(grid, this, 0, "用户名", "请输入用户名", QStringLiteral("usernameInput"));
    m_passwordInput = addInput(grid, this, serverFirst ? 2 : 1, "密码", "请输入密码", QStringLiteral("passwordInput"));
    m_passwordInput->m_lineEdit->setEchoMode(QLineEdit::Password);
    m_serverInput =
        addInput(grid, this, serverFirst ? 1 : 2, "服务器地址", "请输入服务器地址", QStringLiteral("serverInput"));
    m_saveButton = addFooter(grid, this, 3, type);

    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ScheduleGeneralItemWidget::validInput);
    for (ValidatedInput* input : {m_usernameInput, m_passwordInput, m_serverInput})
        connect(input->m_lineEdit, &QLineEdit::textChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    connect(api, &ApiService::calDavEventsReceived, this, &ScheduleGeneralItemWidget::onCalDavEventsReceived);
    connect(api, &ApiService::calDavEventsFetchFailed, this, &ScheduleGeneralItemWidget::onCalDavEventsFetchFailed);
}

void ScheduleGeneralItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    AppBaseItemWidget::setData(sn, app);
    auto* account = dynamic_cast<ScheduleGenericData*>(m_data.get());
    if (!account)
        return;
    m_usernameInput->m_lineEdit->setText(account->username);
    m_passwordInput->m_lineEdit->setText(account->password);
    m_serverInput->m_lineEdit->setText(account->serverAddress);
}

void ScheduleGeneralItemWidget::validInput()
{
    const QString username = m_usernameInput->m_lineEdit->text();
    const QString password = m_passwordInput->m_lineEdit->text();
    const QString server = m_serverInput->m_lineEdit->text();
    if (username.isEmpty()) {
        m_saveButton->showError(tikoraText("用户名不能为空"));
        return;
    }
    if (password.isEmpty()) {
        m_saveButton->showError(tikoraText("密码不能为空"));
        return;
    }
    if (server.isEmpty()) {
        m_saveButton->showError(tikoraText("服务器地址不能为空"));
        return;
    }
    m_pendingUsername = username;
    m_pendingPassword = password;
    m_pendingServer = server;

    TikoraLocale* hub = TikoraLocale::instance();
    CalDavRequest request;
    request.lang = hub->m_locale;
    request.period = QStringLiteral("1");
    request.username = username;
    request.password = password;
    request.serverUrl = server;
    // Busy before the request leaves: a request refused at once answers within this call.
    request.appType = beginCloudRequest();
    hub->m_apiService.fetchCalDavEvents(request, TikoraLocale::getVersion(), m_sn);
}

bool ScheduleGeneralItemWidget::isOwnAnswer(const CalDavRequest& request)
{
    return request.username == m_pendingUsername && request.serverUrl == m_pendingServer
           && finishCloudRequest(request.appType);
}

void ScheduleGeneralItemWidget::onCalDavEventsReceived(const CalDavRequest& request, const QList<CalendarEvent>&)
{
    if (isOwnAnswer(request))
        saveData();
}

void ScheduleGeneralItemWidget::onCalDavEventsFetchFailed(const CalDavRequest& request, const ApiError& error)
{
    if (isOwnAnswer(request)) {
        error.print();
        m_saveButton->showError(error.userText());
    }
}

void ScheduleGeneralItemWidget::saveData()
{
    auto* account = dynamic_cast<ScheduleGenericData*>(m_data.get());
    if (!account)
        return;
    // What the cloud checked, even when the inputs changed while the answer was on its way.
    account->username = m_pendingUsername;
    account->password = m_pendingPassword;
    account->serverAddress = m_pendingServer;
    updateData(MsgSaved);
}

void ScheduleGeneralItemWidget::onSaveToDeviceResult(bool ok, const QString& message)
{
    showResult(m_saveButton, ok, message);
}

ScheduleUrlItemWidget::ScheduleUrlItemWidget(TikoraAppType type, QWidget* parent) : AppBaseItemWidget(parent)
{
    QGridLayout* grid = editorGrid(this);
    m_urlInput = addInput(grid, this, 0, "url", "请输入Url", QStringLiteral("urlInput"));
    m_saveButton = addFooter(grid, this, 1, type);

    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &ScheduleUrlItemWidget::validInput);
    connect(m_urlInput->m_lineEdit, &QLineEdit::textChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    connect(api, &ApiService::webCalEventsReceived, this, &ScheduleUrlItemWidget::onWebCalEventsReceived);
    connect(api, &ApiService::webCalEventsFetchFailed, this, &ScheduleUrlItemWidget::onWebCalEventsFetchFailed);
}

void ScheduleUrlItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    AppBaseItemWidget::setData(sn, app);
    if (auto* calendar = dynamic_cast<ScheduleUrlData*>(m_data.get()))
        m_urlInput->m_lineEdit->setText(calendar->url);
}

void ScheduleUrlItemWidget::validInput()
{
    const QString url = m_urlInput->m_lineEdit->text();
    if (url.isEmpty()) {
        m_saveButton->showError(tikoraText("URL不能为空"));
        return;
    }
    m_pendingUrl = url;
    TikoraLocale* hub = TikoraLocale::instance();
    WebCalRequest request;
    request.lang = hub->m_locale;
    request.period = QStringLiteral("1");
    request.url = url;
    request.appType = beginCloudRequest();
    hub->m_apiService.fetchWebCalEvents(request, TikoraLocale::getVersion(), m_sn);
}

bool ScheduleUrlItemWidget::isOwnAnswer(const WebCalRequest& request)
{
    return request.url == m_pendingUrl && finishCloudRequest(request.appType);
}

void ScheduleUrlItemWidget::onWebCalEventsReceived(const WebCalRequest& request, const QList<CalendarEvent>&)
{
    if (isOwnAnswer(request))
        saveData();
}

void ScheduleUrlItemWidget::onWebCalEventsFetchFailed(const WebCalRequest& request, const ApiError& error)
{
    if (isOwnAnswer(request)) {
        error.print();
        m_saveButton->showError(error.userText());
    }
}

void ScheduleUrlItemWidget::saveData()
{
    auto* calendar = dynamic_cast<ScheduleUrlData*>(m_data.get());
    if (!calendar)
        return;
    calendar->url = m_pendingUrl;
    updateData(MsgSaved);
}

void ScheduleUrlItemWidget::onSaveToDeviceResult(bool ok, const QString& message)
{
    showResult(m_saveButton, ok, message);
}
