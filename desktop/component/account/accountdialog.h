#pragma once

#include "studioauth.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class Ui_AccountDialog;

// The door to the account service and the owner of the signed-in state: one modal dialog with the
// views log in (1), register (2) and forgot password (4), and behind it the automatic login at
// start, the user-info call that completes every login, logout, and the clearing of a session
// the server declares invalid. Late replies are made inert by a generation counter instead of
// being cancelled.
class AccountDialog : public QDialog
{
    Q_OBJECT
public:
    struct LoginData
    {
        int type = 0;
        bool autoLogin = false;
        QString nickName;
        QString account;
        QString password;
        QString code;
    };

    explicit AccountDialog(const QString &lang, QWidget *parent = nullptr);
    ~AccountDialog() override;

    bool isLogin() const { return m_isLogin; }
    void setLang(const QString &lang);
    // The account service's base address; StudioAuth::serviceBase() unless set.
    void setServiceBase(const QUrl &base) { m_serviceBase = base; }
    // How long a call may go without a byte, and by when it ends (StudioAuth::kTimes unless set);
    // applies to calls sent afterwards.
    void setCallTimes(const HttpDoor::Times &times) { m_callTimes = times; }
    HttpDoor::Times callTimes() const { return m_callTimes; }
    // How a notice is shown; a modal notice dialog unless replaced.
    void setNoticeRunner(std::function<void(const QString &)> run) { m_runNotice = std::move(run); }
    int state() const { return m_state; }

signals:
    void showAccountName(const QString &name);

public slots:
    // Runs the dialog on the view `state`, modal to the program's windows and kept above `over`
    // (the window it is opened from; the active window when none is named).
    int showDialog(int state);
    int showDialog(int state, QWidget *over);
    void login();
    void loginOut();
    void onPushButtonLogin();
    void onPushButtonConfirmLogin();
    void onToolButtonPostVerification();

private:
    using Callback = std::function<void(const StudioAuth::Response &)>;

    void setState(int state);
    void initLineEditAccount();
    void initLinrEditVerification();
    bool accountIsValid(const QString &text, bool showMessage);
    bool verificationIsValid();
    void togglePassword();
    void refreshPasswordEcho();
    void stopTimer();
    void startTimer();
    void onTick();

    QUrl serviceBase() const;
    QNetworkRequest authRequest(const QString &path, const QString &token) const;
    // True when the service's address is refused: nothing is sent, and the call is answered
    // soon after with why, as the service's own words would be.
    bool answerRefusal(const Callback &callback);
    void receive(QNetworkReply *reply, Callback callback);
    void postEncrypted(const StudioAuth::Input &input, Callback callback, bool retry);
    bool checkResponse(const StudioAuth::Response &response, bool showError, bool force);
    // What the user reads for a failed call that brought no words of the service.
    static QString failureText(const ReplyFailure &failure);
    // What the user reads for a service address that is refused: that it is, and why.
    static QString refusalText(StudioAuth::Refusal refusal, const QUrl &base);
    void showMessage(const QString &text, bool force);
    // The account store refused a write: said once per sign-in, sign-out or reset, as what it
    // is (the network had no part in it).
    void reportSaveFailure(bool force);
    bool clearSession();
    void login(const LoginData &data, bool showError);
    void userInfo(bool showError);
    void endCall();

    Ui_AccountDialog *m_ui = nullptr;
    QString m_lang;
    QNetworkAccessManager *m_network = nullptr;
    QTimer *m_timer = nullptr;
    QUrl m_serviceBase;
    HttpDoor::Times m_callTimes = StudioAuth::kTimes;
    std::function<void(const QString &)> m_runNotice;
    int m_state = 1;
    int m_passwordVisible = 0;
    quint8 m_countdown = 59;
    bool m_isLogin = false;
    bool m_busy = false;
    bool m_silent = false;
    bool m_saveFailureShown = false;
    QString m_account;
    QString m_token;
    quint64 m_generation = 0;
};
