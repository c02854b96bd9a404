#pragma once

#include "appbaseitemwidget.h"

#include <cloudrecords.h>

#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

class AuthorizationButtonWidget;
class QWebEngineProfile;

class TikoraSchemeHandler;
class ValidatedInput;
class ValidatedSaveButton;

// The editor of the Weibo follower app. Without a valid access token it offers authorisation:
// the cloud's authorisation address opens in a web view of its own (an off-the-record profile
// with its own "tikora" scheme handler), and the redirect to tikora://auth/callback hands back
// the token and user id, which are stored and pushed together. With a valid token it shows the
// user id row, saved after the cloud's follower check as in the other follower editors.
class SocialWeiboItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    explicit SocialWeiboItemWidget(QWidget* parent = nullptr);
    ~SocialWeiboItemWidget() override;

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> app) override;
    void onSaveToDeviceResult(bool ok, const QString& message) override;

    bool isAuthorizationRowShown() const;
    bool isAuthorizing() const { return m_authorizing; }
    QWebEngineView* authorizationView() const { return m_view; }

public slots:
    void validInput();
    void authorizeUrlReceived(const QString& url);
    void authorizeUrlFetchFailed(const ApiError& error);
    void tokenInfoReceived(const QString& token, const TokenRemoteInfo& info);
    void onWeiboTokenInfoFetchFailed(const QString& token, const QString& error);
    void tokenExpired(const QString& token);
    void onAuthCallbackReceived(const QUrl& url);
    void onFollowerInfoReceived(const FollowerRequest& request, const FollowerInfo& info);
    void onFollowerInfoFetchFailed(const FollowerRequest& request, const ApiError& error);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void requestAuthorizeUrl();
    void registerUrlScheme();
    void parseAuthCallbackUrl(const QUrl& url);
    void saveToken(const QString& token, qint64 expireIn);
    void saveData();
    bool matchesToken(const QString& token) const;
    void showAuthorizationRow();
    void showAccountRow();
    void showPart(QWidget* shown, QWidget* hidden);
    int partHeight(QWidget* part) const;
    // The shown part's height again, after its status or the editor's width changed.
    void fitHeight();

    AuthorizationButtonWidget* m_authorizationRow = nullptr;
    QWidget* m_accountWidget = nullptr;
    ValidatedInput* m_userIdInput = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;

    QString m_currentToken;
    QString m_pendingUserId;
    bool m_waitingForAuthorizeUrl = false;
    // Set while the view shows an authorisation this editor asked for; a callback counts only then.
    bool m_authorizing = false;
    QPointer<QWebEngineView> m_view;
    QWebEngineProfile* m_profile = nullptr;
    TikoraSchemeHandler* m_schemeHandler = nullptr;
};
