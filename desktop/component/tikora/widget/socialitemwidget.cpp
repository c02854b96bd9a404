#include "socialitemwidget.h"

#include "applink.h"
#include "editortext.h"
#include "iconlabel.h"
#include "itemtextlabel.h"
#include "linklabel.h"
#include "savebutton.h"
#include "validatedinput.h"

#include <tikoralocale.h>

#include <QGridLayout>

SocialItemWidget::SocialItemWidget(TikoraAppType type, QWidget* parent) : SocialItemWidget(type, false, parent) {}

SocialItemWidget::SocialItemWidget(TikoraAppType type, bool withToken, QWidget* parent)
    : AppBaseItemWidget(parent), m_type(type)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int row = 0;
    grid->addWidget(new ItemDesTextLabel(tikoraText("用户ID"), this), row, 0);
    m_userIdInput = new ValidatedInput(this);
    m_userIdInput->m_lineEdit->setObjectName(QStringLiteral("userIdInput"));
    m_userIdInput->m_lineEdit->setPlaceholderText(tikoraText("请输入用户ID"));
    grid->addWidget(m_userIdInput, row++, 1);
    if (withToken) {
        grid->addWidget(new ItemDesTextLabel(QStringLiteral("Token"), this), row, 0);
        m_tokenInput = new ValidatedInput(this);
        m_tokenInput->m_lineEdit->setObjectName(QStringLiteral("tokenInput"));
        m_tokenInput->m_lineEdit->setPlaceholderText(tikoraText("请输入Token"));
        m_tokenInput->m_lineEdit->setEchoMode(QLineEdit::Password);
        grid->addWidget(m_tokenInput, row++, 1);
    }
    auto* link = new LinkLabel(this);
    link->setLink(TikoraNameSpace::getAppLink(type, TikoraLocale::instance()->m_locale), tikoraText("如何获取用户ID？"));
    grid->addWidget(link, row++, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_saveButton = new ValidatedSaveButton(this);
    grid->addWidget(m_saveButton, row, 1, Qt::AlignLeft | Qt::AlignVCenter);

    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &SocialItemWidget::validInput);
    connect(m_userIdInput->m_lineEdit, &QLineEdit::textChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    if (m_tokenInput)
        connect(m_tokenInput->m_lineEdit, &QLineEdit::textChanged, m_saveButton,
                &ValidatedSaveButton::resetValidatedLabel);
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    connect(api, &ApiService::followerInfoReceived, this, &SocialItemWidget::onFollowerInfoReceived);
    connect(api, &ApiService::followerInfoFetchFailed, this, &SocialItemWidget::onFollowerInfoFetchFailed);
}

void SocialItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    AppBaseItemWidget::setData(sn, app);
    auto* social = dynamic_cast<SocialData*>(m_data.get());
    if (!social)
        return;
    m_userIdInput->m_lineEdit->setText(social->userId);
    if (m_tokenInput)
        m_tokenInput->m_lineEdit->setText(social->token);
}

void SocialItemWidget::validInput()
{
    const QString userId = m_userIdInput->m_lineEdit->text();
    const QString token = m_tokenInput ? m_tokenInput->m_lineEdit->text() : QString();
    if (userId.isEmpty()) {
        m_saveButton->showError(tikoraText("用户ID不能为空"));
        return;
    }
    if (m_tokenInput && token.isEmpty()) {
        m_saveButton->showError(tikoraText("Token不能为空"));
        return;
    }
    m_pendingUserId = userId;
    m_pendingToken = token;

    TikoraLocale* hub = TikoraLocale::instance();
    FollowerRequest request;
    request.lang = hub->m_locale;
    request.platform = SocialPlatform(toSocialPlatform(m_type));
    request.uid = userId;
    request.token = token;
    // Busy before the request leaves: a request refused at once answers within this call.
    request.appType = beginCloudRequest();
    hub->m_apiService.fetchFollowerInfo(request, TikoraLocale::getVersion(), m_sn);
}

bool SocialItemWidget::isOwnAnswer(const FollowerRequest& request)
{
    return request.uid == m_pendingUserId && finishCloudRequest(request.appType);
}

void SocialItemWidget::onFollowerInfoReceived(const FollowerRequest& request, const FollowerInfo&)
{
    if (isOwnAnswer(request))
        saveData();
}

void SocialItemWidget::onFollowerInfoFetchFailed(const FollowerRequest& request, const ApiError& error)
{
    if (isOwnAnswer(request)) {
        error.print();
        m_saveButton->showError(error.userText());
    }
}

void SocialItemWidget::saveData()
{
    auto* social = dynamic_cast<SocialData*>(m_data.get());
    if (!social)
        return;
    // What the cloud checked, even when the inputs changed while the answer was on its way.
    social->userId = m_pendingUserId;
    if (m_tokenInput)
        social->token = m_pendingToken;
    updateData(MsgSaved);
}

void SocialItemWidget::onSaveToDeviceResult(bool ok, const QString& message)
{
    if (ok)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}

SocialTokenItemWidget::SocialTokenItemWidget(TikoraAppType type, QWidget* parent) : SocialItemWidget(type, true, parent)
{
}
