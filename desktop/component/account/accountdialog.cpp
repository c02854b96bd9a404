/*
 * Runs the account dialog, a single window whose rows are shown or hidden for login (state 1),
 * registration (2) and password reset (4), and makes the calls to the account service behind it. A
 * button handler checks the fields and fills a LoginData, login() sends it through
 * postEncrypted(), and a new session goes on to userInfo(), which stores the account and closes
 * the dialog. m_busy keeps a second login or logout from starting until endCall() releases it.
 * m_generation marks the current session: an answer to a call made under an older number is
 * dropped. Failed answers go through checkResponse(), which ends the call and decides whether the
 * user is told.
 */
#include "accountdialog.h"

#include "error.h"

#include <analytics.h>
#include <common.h>
#include <confirmdialogimpl.h>
#include <decktypes.h>
#include <httpdoor.h>
#include <shellcontext.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <QWindow>

Q_LOGGING_CATEGORY(lcAccount, "tavelo.account")

// The field icons live in this static library's resources; Q_INIT_RESOURCE must not sit in a
// namespace.
static void initAccountDialogResources()
{
    Q_INIT_RESOURCE(accountdialog);
}

namespace {
// In bytes, 256 * 1024: the largest answer that callLimits() lets a call read.
constexpr qint64 kMaxWaiting = 262144;
const char kAppVersion[] = "3.4.16";
// Name of the dynamic property in which receive() notes, on the reply itself, the generation the
// call was made under.
const char kGeneration[] = "accountGeneration";

QIcon resourceIcon(const QString &name)
{
    // A static local is initialised once, so the resources are registered on the first icon
    // request and before QIcon looks up the path. Without the registration a linker may leave a
    // static library's resources out, and the icons would come up blank.
    static const bool registered = (initAccountDialogResources(), true);
    Q_UNUSED(registered);
    return QIcon(QStringLiteral(":/TaveloDeck/resource/%1.png").arg(name));
}

// Every call of the account service: its answer is read whole, so it is bounded.
HttpDoor::Limits callLimits(const HttpDoor::Times &times)
{
    HttpDoor::Limits limits = HttpDoor::serviceAnswer(kMaxWaiting, times);
    // The account service answers every call itself: a redirect is its answer, wherever it leads.
    limits.followRedirects = false;
    // readResponse never parses an answer marked so.
    limits.overLimit = [](QNetworkReply *reply, qint64 bytes, bool) {
        qCWarning(lcAccount).noquote() << "Answer of" << reply->url().toDisplayString(QUrl::RemoveQuery) << "has"
                                       << bytes << "bytes, more than" << kMaxWaiting << "; ended";
        reply->setProperty("oversized", true);
    };
    return limits;
}
} // namespace

// The widget tree of the dialog, object names as the style sheets and tests know them.
class Ui_AccountDialog
{
public:
    // All pointers are null until setupUi() has run. The widgets belong to their Qt parents, not
    // to this object, so deleting it frees none of them.
    QWidget *widget_info = nullptr;
    QFrame *frame_verification = nullptr;
    QToolButton *toolButton_verificationIcon = nullptr;
    QLineEdit *lineEdit_verification = nullptr;
    QFrame *frame_wait = nullptr;
    QToolButton *toolButton_time = nullptr;
    QToolButton *toolButton_postVerification = nullptr;
    QFrame *frame_account = nullptr;
    QToolButton *toolButton_accountIcon = nullptr;
    QLineEdit *lineEdit_account = nullptr;
    QFrame *frame_password = nullptr;
    QToolButton *toolButton_passwordIcon = nullptr;
    QLineEdit *lineEdit_password = nullptr;
    QToolButton *toolButton_showPassword = nullptr;
    QFrame *frame_nickName = nullptr;
    QToolButton *toolButton_nickName = nullptr;
    QLineEdit *lineEdit_nickName = nullptr;
    QFrame *frame_login = nullptr;
    QPushButton *pushButton_confirm_login = nullptr;
    QPushButton *pushButton_login = nullptr;
    QFrame *frame_stateSwitch = nullptr;
    QFrame *frame_registerState = nullptr;
    QLabel *label_account_exist = nullptr;
    QPushButton *pushButton_toLogin = nullptr;
    QFrame *frame_loginState = nullptr;
    QLabel *label_account_none = nullptr;
    QPushButton *pushButton_toRegister = nullptr;
    QPushButton *pushButton_toForget = nullptr;
    QFrame *frame_forgetState = nullptr;
    QPushButton *pushButton_toLogin2 = nullptr;

    // Builds the rows of all states at once; setState() later only shows and hides them, so a new
    // row must also be entered in its lists there. Members are filled in as the layout is built,
    // and nothing here connects a signal.
    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("AccountDialog"));
        dialog->resize(509, 448);
        dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        dialog->setStyleSheet(QStringLiteral(
            "QDialog#AccountDialog{background:rgb(40,40,40);color:rgb(216,216,216);}"
            "QLabel{color:rgb(216,216,216);}"
            "QWidget#widget_info QFrame{border-radius:4px;background:white;}"
            "QWidget#widget_info QLineEdit{color:black;background:white;border:none;}"
            "QWidget#widget_info QToolButton{color:black;background:transparent;border:none;}"
            "QFrame#frame_login QPushButton{background:rgb(90,90,90);color:rgb(216,216,216);border-radius:4px;"
            "min-height:36px;}"
            "QFrame#frame_stateSwitch QPushButton{background:transparent;color:rgb(120,170,255);border:none;}"));
        auto *root = new QVBoxLayout(dialog);
        root->setContentsMargins(40, 30, 40, 30);

        widget_info = new QWidget(dialog);
        widget_info->setObjectName(QStringLiteral("widget_info"));
        auto *info = new QVBoxLayout(widget_info);
        info->setContentsMargins(0, 0, 0, 0);
        // Creates one framed line, stores it in the member passed by reference and returns its
        // layout for the caller to fill. Each frame is added to the column at once, so the order
        // of the calls is the order on screen.
        auto row = [&](QFrame *&frame, const char *name) {
            frame = new QFrame(widget_info);
            frame->setObjectName(QLatin1String(name));
            frame->setMinimumHeight(44);
            auto *layout = new QHBoxLayout(frame);
            layout->setContentsMargins(8, 4, 8, 4);
            info->addWidget(frame);
            return layout;
        };
        auto icon = [](QWidget *parent, QToolButton *&button, const char *name, const QString &file, int w) {
            button = new QToolButton(parent);
            button->setObjectName(QLatin1String(name));
            button->setIcon(resourceIcon(file));
            button->setIconSize(QSize(w, 24));
            return button;
        };
        auto edit = [](QWidget *parent, QLineEdit *&line, const char *name, const QString &placeholder) {
            line = new QLineEdit(parent);
            line->setObjectName(QLatin1String(name));
            line->setPlaceholderText(placeholder);
            line->setAttribute(Qt::WA_MacShowFocusRect, false);
            return line;
        };

        // The address first: the code is sent to it.
        QHBoxLayout *l = row(frame_account, "frame_account");
        l->addWidget(icon(frame_account, toolButton_accountIcon, "toolButton_accountIcon", QStringLiteral("user-1"), 24));
        l->addWidget(edit(frame_account, lineEdit_account, "lineEdit_account",
                          QCoreApplication::translate("AccountDialog", "输入手机号码或者邮箱地址")));

        l = row(frame_verification, "frame_verification");
        l->addWidget(icon(frame_verification, toolButton_verificationIcon, "toolButton_verificationIcon",
                          QStringLiteral("verification"), 24));
        l->addWidget(edit(frame_verification, lineEdit_verification, "lineEdit_verification",
                          QCoreApplication::translate("AccountDialog", "输入验证码")));
        // Holds the countdown and the send button side by side. startTimer() and stopTimer() swap
        // them, so one of the two is visible at a time.
        frame_wait = new QFrame(frame_verification);
        frame_wait->setObjectName(QStringLiteral("frame_wait"));
        auto *wait = new QHBoxLayout(frame_wait);
        wait->setContentsMargins(0, 0, 0, 0);
        toolButton_time = new QToolButton(frame_wait);
        toolButton_time->setObjectName(QStringLiteral("toolButton_time"));
        toolButton_time->setText(QStringLiteral("59"));
        toolButton_postVerification = new QToolButton(frame_wait);
        toolButton_postVerification->setObjectName(QStringLiteral("toolButton_postVerification"));
        toolButton_postVerification->setText(QCoreApplication::translate("AccountDialog", "发送验证码"));
        toolButton_postVerification->setCheckable(true);
        toolButton_postVerification->setChecked(true);
        wait->addWidget(toolButton_time);
        wait->addWidget(toolButton_postVerification);
        l->addWidget(frame_wait);

        l = row(frame_password, "frame_password");
        l->addWidget(icon(frame_password, toolButton_passwordIcon, "toolButton_passwordIcon",
                          QStringLiteral("password"), 20));
        l->addWidget(edit(frame_password, lineEdit_password, "lineEdit_password",
                          QCoreApplication::translate("AccountDialog", "输入密码")));
        lineEdit_password->setEchoMode(QLineEdit::Password);
        l->addWidget(icon(frame_password, toolButton_showPassword, "toolButton_showPassword",
                          QStringLiteral("hidepassword"), 24));
        toolButton_showPassword->setCheckable(true);
        toolButton_showPassword->setAutoRaise(true);

        l = row(frame_nickName, "frame_nickName");
        l->addWidget(icon(frame_nickName, toolButton_nickName, "toolButton_nickName", QStringLiteral("nick"), 24));
        l->addWidget(edit(frame_nickName, lineEdit_nickName, "lineEdit_nickName",
                          QCoreApplication::translate("AccountDialog", "输入昵称")));
        root->addWidget(widget_info);

        frame_login = new QFrame(dialog);
        frame_login->setObjectName(QStringLiteral("frame_login"));
        auto *login = new QVBoxLayout(frame_login);
        pushButton_confirm_login = new QPushButton(QCoreApplication::translate("AccountDialog", "确认并登录"), frame_login);
        pushButton_confirm_login->setObjectName(QStringLiteral("pushButton_confirm_login"));
        pushButton_login = new QPushButton(QCoreApplication::translate("AccountDialog", "登录"), frame_login);
        pushButton_login->setObjectName(QStringLiteral("pushButton_login"));
        login->addWidget(pushButton_confirm_login);
        login->addWidget(pushButton_login);
        root->addWidget(frame_login);

        frame_stateSwitch = new QFrame(dialog);
        frame_stateSwitch->setObjectName(QStringLiteral("frame_stateSwitch"));
        auto *switches = new QVBoxLayout(frame_stateSwitch);
        auto switchRow = [&](QFrame *&frame, const char *name) {
            frame = new QFrame(frame_stateSwitch);
            frame->setObjectName(QLatin1String(name));
            auto *layout = new QHBoxLayout(frame);
            layout->setContentsMargins(0, 0, 0, 0);
            switches->addWidget(frame);
            return layout;
        };
        // The text arrives as a plain pointer, which the translation tools cannot collect from the
        // translate() call in here. The callers therefore wrap their literals in QT_TRANSLATE_NOOP
        // with the same context.
        auto link = [](QWidget *parent, QPushButton *&button, const char *name, const char *text) {
            button = new QPushButton(QCoreApplication::translate("AccountDialog", text), parent);
            button->setObjectName(QLatin1String(name));
            return button;
        };
        l = switchRow(frame_registerState, "frame_registerState");
        label_account_exist = new QLabel(QCoreApplication::translate("AccountDialog", "已有账号？"), frame_registerState);
        label_account_exist->setObjectName(QStringLiteral("label_account_exist"));
        l->addWidget(label_account_exist);
        l->addWidget(link(frame_registerState, pushButton_toLogin, "pushButton_toLogin", QT_TRANSLATE_NOOP("AccountDialog", "立即登录")));
        l->addStretch();
        l = switchRow(frame_loginState, "frame_loginState");
        label_account_none = new QLabel(QCoreApplication::translate("AccountDialog", "还没有账号？"), frame_loginState);
        label_account_none->setObjectName(QStringLiteral("label_account_none"));
        l->addWidget(label_account_none);
        l->addWidget(link(frame_loginState, pushButton_toRegister, "pushButton_toRegister", QT_TRANSLATE_NOOP("AccountDialog", "立即注册")));
        l->addStretch();
        l->addWidget(link(frame_loginState, pushButton_toForget, "pushButton_toForget", QT_TRANSLATE_NOOP("AccountDialog", "忘记密码？")));
        l = switchRow(frame_forgetState, "frame_forgetState");
        l->addWidget(link(frame_forgetState, pushButton_toLogin2, "pushButton_toLogin2", QT_TRANSLATE_NOOP("AccountDialog", "返回登录")));
        l->addStretch();
        root->addWidget(frame_stateSwitch);

        // These buttons only carry a picture. Letting mouse events pass through keeps them from
        // reacting to hover or press like a real button.
        for (QToolButton *b : {toolButton_verificationIcon, toolButton_accountIcon, toolButton_passwordIcon,
                               toolButton_nickName})
            b->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The list type is spelled out because the braces mix QPushButton and QToolButton
        // pointers, from which the loop could not deduce a common type.
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{
                 pushButton_confirm_login, pushButton_login, pushButton_toLogin, pushButton_toRegister,
                 pushButton_toForget, pushButton_toLogin2, toolButton_postVerification, toolButton_showPassword})
            b->setCursor(Qt::PointingHandCursor);
    }
};

// setupUi() has to come first, since the remaining steps use its widgets, and setState(1) last,
// since it touches the timer as well as the fields. The network manager and the timer are children
// of the dialog and go with it.
AccountDialog::AccountDialog(const QString &lang, QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui_AccountDialog)
    , m_lang(lang)
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
{
    m_ui->setupUi(this);
    m_ui->lineEdit_password->setMaxLength(1024);
    initLineEditAccount();
    initLinrEditVerification();
    m_ui->toolButton_time->hide();
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &AccountDialog::onTick);
    connect(m_ui->pushButton_toLogin, &QPushButton::clicked, this, [this] { setState(1); });
    connect(m_ui->pushButton_toLogin2, &QPushButton::clicked, this, [this] { setState(1); });
    connect(m_ui->pushButton_toRegister, &QPushButton::clicked, this, [this] { setState(2); });
    connect(m_ui->pushButton_toForget, &QPushButton::clicked, this, [this] { setState(4); });
    connect(m_ui->pushButton_login, &QPushButton::clicked, this, &AccountDialog::onPushButtonLogin);
    connect(m_ui->pushButton_confirm_login, &QPushButton::clicked, this, &AccountDialog::onPushButtonConfirmLogin);
    connect(m_ui->toolButton_postVerification, &QToolButton::clicked, this,
            &AccountDialog::onToolButtonPostVerification);
    connect(m_ui->toolButton_showPassword, &QToolButton::clicked, this, &AccountDialog::togglePassword);
    // Notices go through a callable, which showMessage() tests before use. exec() returns only
    // when the notice is closed, but it runs an event loop meanwhile, so replies and timer ticks
    // can still arrive while a notice is open.
    m_runNotice = [](const QString &text) {
        auto *notice = new ConfirmDialogImpl(DialogNotice, nullptr);
        notice->setContent(text);
        notice->exec();
        delete notice;
    };
    setState(1);
}

AccountDialog::~AccountDialog()
{
    m_timer->stop();
    // Frees only the struct of pointers; the widgets are destroyed afterwards by the QWidget base
    // class as children of the dialog.
    delete m_ui;
}

// The accepted account format depends on the language, so the validator is rebuilt. Texts already
// on the widgets are not translated again here.
void AccountDialog::setLang(const QString &lang)
{
    m_lang = lang;
    initLineEditAccount();
}

void AccountDialog::initLineEditAccount()
{
    const QString phone = QStringLiteral("^1\\d{10}$");
    const QString email = QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$");
    // Under zh_CN either a phone number (a 1 followed by ten digits) or an email address is
    // accepted; any other language takes an email address only. Both halves carry their own ^ and
    // $, so joining them with | needs no brackets.
    const QString pattern = m_lang == QLatin1String("zh_CN") ? phone + QLatin1Char('|') + email : email;
    // The line edit does not own its validator. The old one would otherwise stay alive as its
    // child, one more for each change of language. On the first call there is none, and deleting
    // null does nothing.
    delete m_ui->lineEdit_account->validator();
    m_ui->lineEdit_account->setValidator(
        new QRegularExpressionValidator(QRegularExpression(pattern), m_ui->lineEdit_account));
}

// While typing, the validator refuses whatever cannot become six digits, but it lets a shorter
// code stand in the field. verificationIsValid() is what catches that case.
void AccountDialog::initLinrEditVerification()
{
    m_ui->lineEdit_verification->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{6}$")), m_ui->lineEdit_verification));
}

// Tests the text against the pattern of the field's own validator, so the format is defined in one
// place. The validator tolerates half-typed input, which is why the buttons ask again here. With
// no validator, or with a broken pattern, the text passes.
bool AccountDialog::accountIsValid(const QString &text, bool showError)
{
    const auto *validator = qobject_cast<const QRegularExpressionValidator *>(m_ui->lineEdit_account->validator());
    if (validator && validator->regularExpression().isValid()
        && !validator->regularExpression().match(text).hasMatch()) {
        qCDebug(lcAccount) << "Account format is invalid";
        if (showError) {
            // Guesses what the user meant to enter: under zh_CN "12345" gets the phone message and
            // "abc" the email one. In other languages digits also get the email message, because a
            // phone number is not accepted there.
            const bool digits = QRegularExpression(QStringLiteral("^\\d+$")).match(text).hasMatch();
            showMessage(Error::instance()->toString(digits && m_lang == QLatin1String("zh_CN")
                                                        ? Error::PhoneFormatInvalid
                                                        : Error::EmailFormatInvalid),
                        false);
        }
        return false;
    }
    return true;
}

bool AccountDialog::verificationIsValid()
{
    const auto *validator =
        qobject_cast<const QRegularExpressionValidator *>(m_ui->lineEdit_verification->validator());
    if (validator && validator->regularExpression().isValid()
        && !validator->regularExpression().match(m_ui->lineEdit_verification->text()).hasMatch()) {
        qCDebug(lcAccount) << "------------ verification is invalid";
        showMessage(Error::instance()->toString(Error::CodeFormatInvalid), false);
        return false;
    }
    return true;
}

// Switches the dialog to login (1), registration (2) or password reset (4). The same numbers
// travel on as LoginData::type, so they must stay in step with login(). The account and nickname
// fields keep their text, while the password and code are emptied, the code by stopTimer().
void AccountDialog::setState(int state)
{
    m_state = state;
    m_ui->pushButton_login->setDefault(state == 1);
    m_ui->pushButton_confirm_login->setDefault(state == 2 || state == 4);
    m_passwordVisible = 0;
    refreshPasswordEcho();
    m_ui->lineEdit_password->clear();
    stopTimer();

    // The account and password rows are in neither list because each state uses them. For another
    // number, such as 3, both lists stay empty: the rows remain as they were and neither button is
    // the default.
    QList<QWidget *> shown;
    QList<QWidget *> hidden;
    if (state == 1) {
        setWindowTitle(tr("登录"));
        shown = {m_ui->pushButton_login, m_ui->frame_loginState};
        hidden = {m_ui->frame_nickName, m_ui->frame_verification, m_ui->pushButton_confirm_login,
                  m_ui->frame_registerState, m_ui->frame_forgetState};
    } else if (state == 2) {
        setWindowTitle(tr("注册"));
        shown = {m_ui->frame_nickName, m_ui->frame_verification, m_ui->pushButton_confirm_login,
                 m_ui->frame_registerState};
        hidden = {m_ui->pushButton_login, m_ui->frame_loginState, m_ui->frame_forgetState};
    } else if (state == 4) {
        setWindowTitle(tr("忘记密码"));
        shown = {m_ui->frame_verification, m_ui->pushButton_confirm_login, m_ui->frame_forgetState};
        hidden = {m_ui->frame_nickName, m_ui->pushButton_login, m_ui->frame_loginState, m_ui->frame_registerState};
    }
    for (QWidget *w : shown)
        w->show();
    for (QWidget *w : hidden)
        w->hide();
}

// With no active window the pointer is null, and the dialog opens without being tied to a host
// window.
int AccountDialog::showDialog(int state)
{
    return showDialog(state, QApplication::activeWindow());
}

int AccountDialog::showDialog(int state, QWidget *over)
{
    // Comes before exec(), so the dialog appears with the right rows, an empty password and no
    // countdown left from its last use.
    setState(state);
    // It blocks every window of the program: the window manager keeps it above the one it was
    // opened from, so that a click there never hides what holds it.
    QWidget *host = over ? over->window() : nullptr;
    if (host && host != this) {
        // windowHandle() is null until a native window exists, and winId() forces its creation.
        // Both windows need this before one can be made the transient parent of the other.
        winId();
        host->winId();
        windowHandle()->setTransientParent(host->windowHandle());
    }
    return exec();
}

void AccountDialog::togglePassword()
{
    m_passwordVisible = (m_passwordVisible + 1) % 2;
    refreshPasswordEcho();
}

// Sets icon and echo mode together from m_passwordVisible, so that they cannot disagree.
// togglePassword() flips the value between 0 and 1, and setState() puts it back to 0, which hides
// the password again.
void AccountDialog::refreshPasswordEcho()
{
    m_ui->toolButton_showPassword->setIcon(resourceIcon(m_passwordVisible ? QStringLiteral("showpassword")
                                                                          : QStringLiteral("hidepassword")));
    m_ui->lineEdit_password->setEchoMode(m_passwordVisible ? QLineEdit::Normal : QLineEdit::Password);
}

// Returns the code row to its starting point: button back, label at 59, code field emptied. It
// runs when the countdown is over and at each change of state, so it must also work with a timer
// that is not running.
void AccountDialog::stopTimer()
{
    if (m_timer->isActive())
        m_timer->stop();
    m_ui->toolButton_time->hide();
    m_ui->toolButton_postVerification->show();
    m_ui->lineEdit_verification->clear();
    m_ui->toolButton_time->setText(QStringLiteral("59"));
}

void AccountDialog::startTimer()
{
    m_ui->toolButton_postVerification->hide();
    m_ui->toolButton_time->show();
    // The label already reads 59 at this point, from setupUi() or the last stopTimer(), so only
    // the counter has to be set.
    m_countdown = 59;
    m_timer->start(1000);
}

// Ticks once a second. From 59 the counter reaches 0 after 59 ticks, and the 60th finds 0 and
// brings the send button back, so a new code can be requested after about 60 seconds.
void AccountDialog::onTick()
{
    if (m_countdown == 0) {
        stopTimer();
        return;
    }
    --m_countdown;
    m_ui->toolButton_time->setText(QString::number(m_countdown));
}

// Read anew for each request. An address set on the dialog takes precedence over the general one
// from StudioAuth.
QUrl AccountDialog::serviceBase() const
{
    return m_serviceBase.isEmpty() ? StudioAuth::serviceBase() : m_serviceBase;
}

QNetworkRequest AccountDialog::authRequest(const QString &path, const QString &token) const
{
    // A language without an entry in the map is sent as en-US.
    const QString language = LOCALE_FORMAT_MAP.value(m_lang, QStringLiteral("en-US"));
    return StudioAuth::request(serviceBase(), path, token, language);
}

// Returns true if the service address is refused; the caller must then send nothing, as the
// callback gets the refusal instead. It is queued rather than called directly, so a caller sees
// its answer arrive later, just as from the network.
bool AccountDialog::answerRefusal(const Callback &callback)
{
    const QUrl base = serviceBase();
    const StudioAuth::Refusal refusal = StudioAuth::refusalOf(base);
    if (refusal == StudioAuth::Refusal::None)
        return false;
    StudioAuth::Response refused;
    refused.message = refusalText(refusal, base);
    qCWarning(lcAccount).noquote() << "Account service address"
                                   << base.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                                   << "refused; nothing is sent";
    refused.failure = ReplyFailure(ReplyFailure::Kind::AddressRefused);
    // The generation is copied when the refusal is queued. If the session changes before the event
    // loop gets to it, the refusal is dropped like any other outdated answer. With the dialog as
    // context object, nothing runs after its destruction.
    QTimer::singleShot(0, this, [this, callback, refused, generation = m_generation] {
        if (generation == m_generation)
            callback(refused);
    });
    return true;
}

// Gives an answer to the callback only if the session is still the one it was asked for. A call
// sent under generation 4 whose answer comes after clearSession() has moved on to 5 is read and
// freed, but its callback never runs.
void AccountDialog::receive(QNetworkReply *reply, Callback callback)
{
    reply->setProperty(kGeneration, m_generation);
    connect(reply, &QNetworkReply::finished, this, [this, reply, callback = std::move(callback)] {
        const StudioAuth::Response response = StudioAuth::readResponse(reply);
        // deleteLater() because this code runs inside a signal of the reply; deleting it directly
        // would destroy the sender in mid-call. The property can still be read on the next line.
        reply->deleteLater();
        if (reply->property(kGeneration).toULongLong() == m_generation)
            callback(response);
    });
}

// Sends one encrypted request in two steps: fetch the service's public key, then post the input
// encrypted with it. Callers pass retry as false; it is true only for the single repeat after a
// rejected key.
void AccountDialog::postEncrypted(const StudioAuth::Input &input, Callback callback, bool retry)
{
    if (answerRefusal(callback))
        return;
    receive(HttpDoor::get(m_network, authRequest(QStringLiteral("/api/v2/auth/key"), QString()),
                          callLimits(m_callTimes)),
            [this, input, callback, retry](const StudioAuth::Response &keyReply) {
                if (!keyReply.ok) {
                    callback(keyReply);
                    return;
                }
                // get_if yields null if the payload is not a key. That case and a failed
                // encryption both end up as an empty body, so one test covers the two.
                const auto *key = std::get_if<StudioAuth::PublicKey>(&keyReply.payload);
                const std::optional<QByteArray> body = key ? StudioAuth::encryptRequest(*key, input) : std::nullopt;
                if (!body) {
                    // The callback has to run here as well: it is what releases m_busy or the send
                    // button.
                    callback(StudioAuth::Response());
                    return;
                }
                // Checked again because the address is looked up anew for the second request and
                // may have changed while the key was on its way.
                if (answerRefusal(callback))
                    return;
                QNetworkRequest req = authRequest(StudioAuth::requestPath(input), QString());
                req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json; charset=utf-8"));
                receive(HttpDoor::post(m_network, req, *body, callLimits(m_callTimes)),
                        [this, input, callback, retry](const StudioAuth::Response &r) {
                            // A rejected key starts the whole sequence over with a fresh one. A
                            // second rejection goes to the callback, so there are at most two key
                            // requests and two posts.
                            if (r.keyRejected && !retry)
                                postEncrypted(input, callback, true);
                            else
                                callback(r);
                        });
            });
}

// Releases everything a call may have locked, and does no harm if nothing was. It resets m_silent
// too, so code that depends on that flag must read it before calling this.
void AccountDialog::endCall()
{
    m_busy = false;
    m_silent = false;
    m_ui->pushButton_login->setEnabled(true);
    m_ui->pushButton_confirm_login->setEnabled(true);
    // Needed even after a login: starting one raises m_generation, so the answer to a code request
    // still on its way is dropped and cannot enable its own button.
    m_ui->toolButton_postVerification->setEnabled(true);
}

// On success it returns true and leaves the call open, so the caller must carry on until
// endCall(). On failure it has already ended the call, and the caller just returns.
bool AccountDialog::checkResponse(const StudioAuth::Response &response, bool showError, bool force)
{
    if (response.ok)
        return true;
    bool cleared = false;
    // A session the service no longer accepts is wiped here, in memory and in the store. The
    // automatic login with a stored password is silent and leaves both as they are.
    if (response.sessionInvalid && !m_silent) {
        clearSession();
        cleared = true;
    }
    // Before the message, because the notice blocks until it is closed and the buttons would stay
    // disabled behind it. A cleared session is announced even if the dialog is hidden or the
    // caller asked for no errors.
    endCall();
    if (cleared || showError)
        showMessage(response.message.isEmpty() ? failureText(response.failure) : response.message, cleared || force);
    return false;
}

QString AccountDialog::failureText(const ReplyFailure &failure)
{
    // The account's own sentence for a failure without the service's words, then how it failed.
    const QString text = Error::instance()->toString(Error::NetworkError);
    // Without a recorded cause the general sentence stands alone; otherwise the cause follows on a
    // second line.
    if (!failure.isFailure())
        return text;
    return text + QLatin1Char('\n') + failure.text();
}

QString AccountDialog::refusalText(StudioAuth::Refusal refusal, const QUrl &base)
{
    // User name, password, query and fragment are cut off before the address is shown, so a
    // password written into it does not appear in the notice.
    const QString shown = base.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (refusal == StudioAuth::Refusal::UserInfo)
        return tr("账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。").arg(shown);
    return tr("账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。")
        .arg(shown);
}

// Logs each failure but shows one notice per operation. A login can save twice, first in login()
// and then in userInfo(), and a full disk would otherwise be reported both times. login() and
// loginOut() reset the flag.
void AccountDialog::reportSaveFailure(bool force)
{
    qCWarning(lcAccount) << "The account store refused to save the account";
    if (m_saveFailureShown)
        return;
    // Set before the notice opens, since its event loop can deliver another failed save while the
    // first notice is still on screen.
    m_saveFailureShown = true;
    showMessage(tr("无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。"),
                force);
}

// Without force a hidden dialog stays quiet, which keeps failures of the automatic login at
// startup off the screen. An empty text shows nothing, even with force.
void AccountDialog::showMessage(const QString &text, bool force)
{
    if (text.isEmpty() || !(force || isVisible()))
        return;
    if (m_runNotice)
        m_runNotice(text);
}

// Forgets the session in memory, in the analytics and in the store. The result concerns only the
// store: false means that the old account may still be saved, also when there is no shell context.
// The rest has been cleared by then.
bool AccountDialog::clearSession()
{
    // Makes answers still on their way outdated, so none of them can bring the old session back.
    ++m_generation;
    m_isLogin = false;
    m_account.clear();
    m_token.clear();
    cly::Analytics::getInstance().setUserInfo({}, {}, {}, {});
    emit showAccountName(QString());
    ShellContext *context = Common::getShellContext();
    if (!context)
        return false;
    return context->saveAccount(QString(), QString(), QString(), QString());
}

// Resumes the stored session without user input. A stored token is tried first and needs only
// userInfo(); without one, a stored account and password go through a quiet login. If neither is
// there, nothing is sent.
void AccountDialog::login()
{
    if (m_isLogin || m_busy)
        return;
    ShellContext *context = Common::getShellContext();
    QString password;
    if (!context || !context->loadAccount(m_account, m_token, &password))
        return;
    if (!m_token.isEmpty()) {
        // userInfo() does not set the flag itself but relies on its caller; the other login() has
        // set it too by the time it gets there.
        m_busy = true;
        userInfo(false);
    } else if (!m_account.isEmpty() && !password.isEmpty()) {
        LoginData data;
        data.type = 1;
        data.autoLogin = true;
        data.account = m_account;
        data.password = password;
        login(data, false);
    }
}

void AccountDialog::login(const LoginData &data, bool showError)
{
    if (m_busy)
        return;
    m_saveFailureShown = false;
    // Both the typed and the automatic login raise m_generation, so answers to earlier calls no
    // longer count. Registration and password reset leave it unchanged. Only the automatic login
    // is silent.
    if (data.type == 1 && !data.autoLogin) {
        ++m_generation;
        m_busy = true;
        m_silent = false;
    } else {
        m_busy = true;
        m_silent = data.autoLogin;
        if (data.autoLogin)
            ++m_generation;
    }
    QString instanceId;
    if (ShellContext *context = Common::getShellContext()) {
        // An application id that does not parse as a UUID gives a null one, and the instance id
        // then stays empty. A valid id is sent without its braces.
        const QUuid id(context->applicationId());
        if (!id.isNull())
            instanceId = id.toString(QUuid::WithoutBraces);
    }
    StudioAuth::Input input;
    const QString platform = QStringLiteral("macos");
    const QString version = QString::fromLatin1(kAppVersion);
    // The type picks the kind of request, which also decides the path in postEncrypted(). Whatever
    // is neither 4 nor 2 is sent as a login.
    if (data.type == 4)
        input = StudioAuth::ResetPasswordInput{data.account, data.password, data.code};
    else if (data.type == 2)
        input = StudioAuth::RegisterInput{data.account, data.password, instanceId, platform, version, data.nickName,
                                          data.code};
    else
        input = StudioAuth::LoginInput{data.account, data.password, instanceId, platform, version};

    const int type = data.type;
    const QString account = data.account;
    postEncrypted(input, [this, type, account, showError](const StudioAuth::Response &reply) {
        if (!checkResponse(reply, showError, false))
            return;
        // A password reset brings no session. The old one is dropped and the dialog returns to the
        // login state, where the user signs in with the new password.
        if (type == 4) {
            if (!clearSession())
                reportSaveFailure(false);
            endCall();
            setState(1);
            return;
        }
        const auto *credential = std::get_if<StudioAuth::Credential>(&reply.payload);
        if (!credential) {
            // A successful answer without a credential is put through checkResponse() as an empty
            // one, so that it ends the call by the same path as other failures.
            checkResponse(StudioAuth::Response(), showError, false);
            return;
        }
        m_account = account;
        m_token = credential->sessionToken;
        // Saved before the profile is known, with id and nickname empty, so the new token is not
        // lost if the next call fails. A silent login waits for the save in userInfo().
        if (!m_silent) {
            ShellContext *context = Common::getShellContext();
            if (!context || !context->saveAccount(m_account, m_token, QString(), QString()))
                reportSaveFailure(false);
        }
        // m_busy stays set across this second call; userInfo() or checkResponse() releases it.
        userInfo(showError);
    }, false);
}

// Last step of each login: fetches the profile with m_token and only then marks the user as logged
// in. The caller must have set m_busy, m_account and m_token.
void AccountDialog::userInfo(bool showError)
{
    const Callback answered = [this, showError](const StudioAuth::Response &reply) {
        if (!checkResponse(reply, showError, false))
            return;
        const auto *user = std::get_if<StudioAuth::UserInfo>(&reply.payload);
        if (!user) {
            checkResponse(StudioAuth::Response(), showError, false);
            return;
        }
        m_isLogin = true;
        // The literal "nick name" counts as no name, like an empty one. The window then gets a
        // translated placeholder, while the analytics and the store receive the nickname as it
        // came.
        const bool unnamed = user->nickname.isEmpty() || user->nickname == QLatin1String("nick name");
        emit showAccountName(unnamed ? QObject::tr("昵称") : user->nickname);
        cly::Analytics::getInstance().setUserInfo(user->nickname.toStdString(), user->email.toStdString(),
                                                  user->phonenumber.toStdString(), user->id.toStdString());
        ShellContext *context = Common::getShellContext();
        if (!context || !context->saveAccount(m_account, m_token, user->id, user->nickname))
            reportSaveFailure(false);
        m_ui->lineEdit_password->clear();
        m_ui->lineEdit_verification->clear();
        endCall();
        // Ends the exec() in showDialog() with Accepted. After an automatic login the dialog was
        // never opened, so there is nothing to close.
        if (isVisible())
            done(QDialog::Accepted);
    };
    if (answerRefusal(answered))
        return;
    receive(HttpDoor::get(m_network, authRequest(QStringLiteral("/api/userInfo"), m_token), callLimits(m_callTimes)),
            answered);
}

// Asks the service first and clears the local session only once it agrees, or if it reports the
// session as invalid. After a network failure the user stays logged in. Messages are forced
// because the dialog is usually hidden at this point.
void AccountDialog::loginOut()
{
    if (m_token.isEmpty() || m_busy)
        return;
    m_busy = true;
    m_saveFailureShown = false;
    const Callback answered = [this](const StudioAuth::Response &reply) {
        if (!checkResponse(reply, true, true))
            return;
        if (!clearSession())
            reportSaveFailure(true);
        endCall();
    };
    if (answerRefusal(answered))
        return;
    receive(HttpDoor::post(m_network, authRequest(QStringLiteral("/api/v2/auth/logout"), m_token), QByteArray(),
                           callLimits(m_callTimes)),
            answered);
}

void AccountDialog::onPushButtonLogin()
{
    if (!accountIsValid(m_ui->lineEdit_account->text(), true))
        return;
    if (m_ui->lineEdit_password->text().isEmpty()) {
        showMessage(QCoreApplication::translate("TikoraStrTranslations", "密码不能为空"), false);
        return;
    }
    // Disabled only after all checks have passed, since an early return would leave it so;
    // endCall() enables it again.
    m_ui->pushButton_login->setEnabled(false);
    LoginData data;
    data.type = m_state;
    data.account = m_ui->lineEdit_account->text();
    data.password = m_ui->lineEdit_password->text();
    login(data, true);
}

// Serves registration and password reset. The checks run in the order address, password, code and
// stop at the first failure, so the user sees one message at a time.
void AccountDialog::onPushButtonConfirmLogin()
{
    if (!accountIsValid(m_ui->lineEdit_account->text(), true))
        return;
    if (m_ui->lineEdit_password->text().isEmpty()) {
        showMessage(QCoreApplication::translate("TikoraStrTranslations", "密码不能为空"), false);
        return;
    }
    if (!verificationIsValid())
        return;
    LoginData data;
    if (m_state == 2) {
        data.nickName = m_ui->lineEdit_nickName->text();
    } else if (m_state != 4) {
        // Reached only in a state that this button does not serve; it returns before the button is
        // disabled.
        qCDebug(lcAccount) << "AccountDialog::onPushButtonConfirmLogin：m_state =" << m_state;
        return;
    }
    m_ui->pushButton_confirm_login->setEnabled(false);
    data.type = m_state;
    data.account = m_ui->lineEdit_account->text();
    data.password = m_ui->lineEdit_password->text();
    data.code = m_ui->lineEdit_verification->text();
    login(data, true);
}

// Requests a code for the entered address. It respects m_busy but does not set it; its own
// disabled button is what prevents a second request while the first is open.
void AccountDialog::onToolButtonPostVerification()
{
    if (m_busy || !accountIsValid(m_ui->lineEdit_account->text(), true))
        return;
    // Removes an earlier code, so it cannot be submitted in place of the one now requested.
    m_ui->lineEdit_verification->clear();
    m_ui->toolButton_postVerification->setEnabled(false);
    postEncrypted(StudioAuth::SendCodeInput{m_ui->lineEdit_account->text()},
                  [this](const StudioAuth::Response &reply) {
                      m_ui->toolButton_postVerification->setEnabled(true);
                      // The countdown starts only when the service has accepted the request. After
                      // a failure the button is available at once for another try.
                      if (checkResponse(reply, true, false))
                          startTimer();
                  },
                  false);
}
