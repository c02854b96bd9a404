#include "socialweiboitemwidget.h"

#include "applink.h"
#include "editorlog.h"
#include "editortext.h"
#include "iconlabel.h"
#include "itemtextlabel.h"
#include "linklabel.h"
#include "savebutton.h"
#include "tikoraschemehandler.h"
#include "validatedinput.h"

#include <tikoralocale.h>

#include <QEvent>
#include <QResizeEvent>
#include <QGridLayout>
#include <QLayout>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>

namespace {

// The authorisation page: its navigation filter takes the callback address before the page
// would load it, and so do the pages it opens as new windows (never shown).
class WeiboAuthWebPage : public QWebEnginePage
{
public:
    using Filter = std::function<bool(const QUrl&)>;

    WeiboAuthWebPage(QWebEngineProfile* profile, Filter filter, QObject* parent)
        : QWebEnginePage(profile, parent), m_filter(std::move(filter))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (m_filter && m_filter(url))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        auto* page = new WeiboAuthWebPage(profile(), m_filter, this);
        connect(page, &QWebEnginePage::urlChanged, page, [page](const QUrl& url) {
            if (page->m_filter && page->m_filter(url))
                page->deleteLater();
        });
        return page;
    }

private:
    Filter m_filter;
};

} // namespace

SocialWeiboItemWidget::SocialWeiboItemWidget(QWidget* parent) : AppBaseItemWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_authorizationRow = new AuthorizationButtonWidget(this);
    layout->addWidget(m_authorizationRow);

    m_accountWidget = new QWidget(this);
    m_accountWidget->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    auto* grid = new QGridLayout(m_accountWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(new ItemDesTextLabel(tikoraText("用户ID"), m_accountWidget), 0, 0);
    m_userIdInput = new ValidatedInput(m_accountWidget);
    m_userIdInput->m_lineEdit->setObjectName(QStringLiteral("userIdInput"));
    m_userIdInput->m_lineEdit->setPlaceholderText(tikoraText("请输入用户ID"));
    grid->addWidget(m_userIdInput, 0, 1);
    auto* link = new LinkLabel(m_accountWidget);
    link->setLink(TikoraNameSpace::getAppLink(AppWeibo, TikoraLocale::instance()->m_locale),
                  tikoraText("如何获取用户ID？"));
    grid->addWidget(link, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_saveButton = new ValidatedSaveButton(m_accountWidget);
    grid->addWidget(m_saveButton, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_accountWidget);
    layout->addStretch();

    connect(m_saveButton->m_saveButton, &QPushButton::clicked, this, &SocialWeiboItemWidget::validInput);
    connect(m_userIdInput->m_lineEdit, &QLineEdit::textChanged, m_saveButton, &ValidatedSaveButton::resetValidatedLabel);
    // The editor's height is fixed to the part it shows: a status that breaks into lines needs more.
    connect(m_saveButton, &ValidatedSaveButton::statusChanged, this, &SocialWeiboItemWidget::fitHeight);
    connect(m_authorizationRow->m_button, &QPushButton::clicked, this, &SocialWeiboItemWidget::requestAuthorizeUrl);

    TikoraLocale* hub = TikoraLocale::instance();
    ApiService* api = &hub->m_apiService;
    connect(api, &ApiService::weiboAuthorizeUrlReceived, this, &SocialWeiboItemWidget::authorizeUrlReceived);
    connect(api, &ApiService::weiboAuthorizeUrlFetchFailed, this, &SocialWeiboItemWidget::authorizeUrlFetchFailed);
    connect(api, &ApiService::weiboTokenInfoReceived, this, &SocialWeiboItemWidget::tokenInfoReceived);
    connect(api, &ApiService::weiboTokenInfoFetchFailed, this, &SocialWeiboItemWidget::onWeiboTokenInfoFetchFailed);
    connect(&hub->m_tokenManager, &TokenManager::tokenExpired, this, &SocialWeiboItemWidget::tokenExpired);
    connect(api, &ApiService::followerInfoReceived, this, &SocialWeiboItemWidget::onFollowerInfoReceived);
    connect(api, &ApiService::followerInfoFetchFailed, this, &SocialWeiboItemWidget::onFollowerInfoFetchFailed);
}

SocialWeiboItemWidget::~SocialWeiboItemWidget()
{
    if (!m_view)
        return;
    m_view->removeEventFilter(this);
    if (m_view->isVisible())
        m_view->close();
    // The page (a child of the view) must go before its profile.
    QWebEngineProfile* profile = m_profile;
    connect(m_view, &QObject::destroyed, profile, &QObject::deleteLater);
    m_view->deleteLater();
}

void SocialWeiboItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    AppBaseItemWidget::setData(sn, app);
    if (auto* social = dynamic_cast<SocialData*>(m_data.get())) {
        m_userIdInput->m_lineEdit->setText(social->userId);
        m_currentToken = social->token;
    }
    TikoraLocale* hub = TikoraLocale::instance();
    if (m_currentToken.isEmpty()) {
        showAuthorizationRow();
    } else if (!hub->m_tokenManager.contains(m_currentToken)) {
        showAccountRow();
        hub->m_apiService.fetchWeiboTokenInfo(m_currentToken, TikoraLocale::getVersion(), m_sn);
    } else if (hub->m_tokenManager.isTokenValid(m_currentToken)) {
        showAccountRow();
    } else {
        showAuthorizationRow();
    }
}

bool SocialWeiboItemWidget::isAuthorizationRowShown() const
{
    return !m_authorizationRow->isHidden();
}

void SocialWeiboItemWidget::showPart(QWidget* shown, QWidget* hidden)
{
    hidden->hide();
    shown->show();
    setFixedHeight(partHeight(shown));
    emit sizeChanged();
}

int SocialWeiboItemWidget::partHeight(QWidget* part) const
{
    // The statuses wrap: the part's height follows the width the editor has. A text just set
    // reaches the layouts that hold it only with the next layout pass, so each of them, down to
    // the status line's own, is measured anew.
    if (QLayout* layout = part->layout())
        layout->invalidate();
    for (QLayout* layout : part->findChildren<QLayout*>())
        layout->invalidate();
    if (part->hasHeightForWidth() && width() > 0)
        return part->heightForWidth(width());
    return part->sizeHint().height();
}

void SocialWeiboItemWidget::fitHeight()
{
    QWidget* shown = isAuthorizationRowShown() ? static_cast<QWidget*>(m_authorizationRow) : m_accountWidget;
    const int height = partHeight(shown);
    if (height == this->height())
        return;
    setFixedHeight(height);
    emit sizeChanged();
}

void SocialWeiboItemWidget::resizeEvent(QResizeEvent* event)
{
    AppBaseItemWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

void SocialWeiboItemWidget::showAuthorizationRow()
{
    showPart(m_authorizationRow, m_accountWidget);
}

void SocialWeiboItemWidget::showAccountRow()
{
    showPart(m_accountWidget, m_authorizationRow);
}

bool SocialWeiboItemWidget::matchesToken(const QString& token) const
{
    return !token.isEmpty() && token.toLower() == m_currentToken.toLower();
}

void SocialWeiboItemWidget::tokenInfoReceived(const QString& token, const TokenRemoteInfo& info)
{
    if (!matchesToken(token))
        return;
    if (info.isValid)
        showAccountRow();
    else
        showAuthorizationRow();
}

void SocialWeiboItemWidget::onWeiboTokenInfoFetchFailed(const QString& token, const QString& error)
{
    if (!matchesToken(token))
        return;
    qCWarning(lcTikoraEditors).noquote() << "[SocialWeiboItemWidget] Token info fetch failed:" << error;
    showAuthorizationRow();
}

void SocialWeiboItemWidget::tokenExpired(const QString& token)
{
    if (matchesToken(token))
        showAuthorizationRow();
}

void SocialWeiboItemWidget::requestAuthorizeUrl()
{
    m_authorizationRow->resetStatus();
    fitHeight();
    m_waitingForAuthorizeUrl = true;
    setEnabled(false);
    TikoraLocale::instance()->m_apiService.fetchWeiboAuthorizeUrl();
}

void SocialWeiboItemWidget::authorizeUrlReceived(const QString& url)
{
    // Every Weibo editor hears every address; only the one whose button asked opens it.
    if (!m_waitingForAuthorizeUrl)
        return;
    m_waitingForAuthorizeUrl = false;
    setEnabled(true);
    if (!m_view) {
        registerUrlScheme();
        m_view = new QWebEngineView;
        // Off the record and of this editor alone: no other page reaches its callback handler,
        // and nothing of the authorisation stays on disk.
        m_profile = new QWebEngineProfile;
        QPointer<SocialWeiboItemWidget> self(this);
        auto* page = new WeiboAuthWebPage(
            m_profile,
            [self](const QUrl& address) {
                if (!TikoraSchemeHandler::isAuthCallbackUrl(address))
                    return false;
                if (self)
                    self->onAuthCallbackReceived(address);
                return true;
            },
            m_view);
        m_view->setPage(page);
        m_profile->installUrlSchemeHandler("tikora", m_schemeHandler);
        m_view->installEventFilter(this);
    }
    if (m_view->isVisible()) {
        m_view->raise();
        m_view->activateWindow();
        return;
    }
    m_authorizing = true;
    m_view->page()->load(QUrl(url));
    m_view->show();
}

void SocialWeiboItemWidget::authorizeUrlFetchFailed(const ApiError& error)
{
    if (!m_waitingForAuthorizeUrl)
        return;
    m_waitingForAuthorizeUrl = false;
    setEnabled(true);
    // The button is usable again; beside it the user reads why nothing opened.
    qCWarning(lcTikoraEditors).noquote() << "[SocialWeiboItemWidget] Authorisation address fetch failed:"
                                         << error.toString();
    m_authorizationRow->showError(error.userText());
    fitHeight();
}

void SocialWeiboItemWidget::registerUrlScheme()
{
    if (m_schemeHandler)
        return;
    m_schemeHandler = new TikoraSchemeHandler(this);
    connect(m_schemeHandler, &TikoraSchemeHandler::authCallbackReceived, this,
            &SocialWeiboItemWidget::onAuthCallbackReceived);
}

bool SocialWeiboItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The user closed the view: a callback arriving afterwards no longer counts.
    if (watched == m_view && event->type() == QEvent::Close)
        m_authorizing = false;
    return AppBaseItemWidget::eventFilter(watched, event);
}

void SocialWeiboItemWidget::onAuthCallbackReceived(const QUrl& url)
{
    // Counts once, and only while this editor's view authorises (the other catchers of the same
    // redirect, or a page left over from an earlier attempt, come too late).
    if (!m_authorizing)
        return;
    m_authorizing = false;
    qCDebug(lcTikoraEditors) << "onAuthCallbackReceived" << url.adjusted(QUrl::RemoveQuery);
    parseAuthCallbackUrl(url);
    if (m_view)
        m_view->close();
    showAccountRow();
}

void SocialWeiboItemWidget::parseAuthCallbackUrl(const QUrl& url)
{
    const QUrlQuery query(url);
    const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    const QString uid = query.queryItemValue(QStringLiteral("uid"), QUrl::FullyDecoded);
    if (token.isEmpty()) {
        qCWarning(lcTikoraEditors) << "Token is empty in auth callback URL";
        return;
    }
    bool ok = false;
    qint64 expireIn = query.queryItemValue(QStringLiteral("expireIn"), QUrl::FullyDecoded).toLongLong(&ok);
    if (!ok)
        expireIn = 0;
    if (!uid.isEmpty())
        m_userIdInput->m_lineEdit->setText(uid);
    saveToken(token, expireIn);
    qCInfo(lcTikoraEditors) << "Weibo authorisation callback received for uid" << uid;
}

void SocialWeiboItemWidget::saveToken(const QString& token, qint64 expireIn)
{
    m_currentToken = token;
    TikoraLocale::instance()->m_tokenManager.checkToken(token, expireIn);
    auto* social = dynamic_cast<SocialData*>(m_data.get());
    if (!social)
        return;
    // One push with the new token and the user id the callback brought.
    social->userId = m_userIdInput->m_lineEdit->text();
    social->token = token;
    updateData(MsgSaved);
}

void SocialWeiboItemWidget::validInput()
{
    const QString userId = m_userIdInput->m_lineEdit->text();
    if (userId.isEmpty()) {
        m_saveButton->showError(tikoraText("用户ID不能为空"));
        return;
    }
    m_pendingUserId = userId;
    TikoraLocale* hub = TikoraLocale::instance();
    FollowerRequest request;
    request.lang = hub->m_locale;
    request.platform = SocialPlatform::Weibo;
    request.uid = userId;
    request.token = m_currentToken;
    request.appType = beginCloudRequest();
    hub->m_apiService.fetchFollowerInfo(request, TikoraLocale::getVersion(), m_sn);
}

void SocialWeiboItemWidget::onFollowerInfoReceived(const FollowerRequest& request, const FollowerInfo&)
{
    if (request.uid == m_pendingUserId && finishCloudRequest(request.appType))
        saveData();
}

void SocialWeiboItemWidget::onFollowerInfoFetchFailed(const FollowerRequest& request, const ApiError& error)
{
    if (request.uid == m_pendingUserId && finishCloudRequest(request.appType)) {
        error.print();
        m_saveButton->showError(error.userText());
    }
}

void SocialWeiboItemWidget::saveData()
{
    auto* social = dynamic_cast<SocialData*>(m_data.get());
    if (!social)
        return;
    social->userId = m_pendingUserId;
    updateData(MsgSaved);
}

void SocialWeiboItemWidget::onSaveToDeviceResult(bool ok, const QString& message)
{
    if (ok)
        m_saveButton->showSuccess(QString());
    else
        m_saveButton->showError(message);
}
