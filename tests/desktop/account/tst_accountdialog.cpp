// The account dialog's flows against the stand-in service written apart from it (Python): sign-in,
// registration, password reset and sign-out, and how each failure is told.
#include "accountstandin.h"
#include "chainservice.h"
#include "tricklingdownload.h"

#include <accountdialog.h>
#include <confirmdialogimpl.h>
#include <error.h>
#include <httpdoor.h>
#include <loopbacktls.h>
#include <settingsstore.h>
#include <studioauth.h>
#include <translatorresources.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTest>

using namespace accountstandin;

namespace {
// The program's texts in a shipped language while it lives.
class Translation
{
public:
    explicit Translation(const QString &language)
        : m_loaded(m_translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)))
    {
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Translation() { QCoreApplication::removeTranslator(&m_translator); }
    bool isLoaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded;
};

// The requests the dialog has under way: each is a child of its manager from the call that asks
// it until it is answered, so none right after an action means the action asked nothing.
int underWay(const AccountDialog *d)
{
    return int(d->findChild<QNetworkAccessManager *>()->findChildren<QNetworkReply *>().size());
}
} // namespace

class tst_AccountDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void formatErrorsSendNothing_data();
    void formatErrorsSendNothing();
    void loginSignsInAndStoresTheSession();
    void localSaveFailureIsSaidOnce();
    void rejectedKeyIsRetriedOnce_data();
    void rejectedKeyIsRetriedOnce();
    void storedSessionRejectedAtStart();
    void redirectIsNotFollowed();
    void signInFailureToldByKind_data();
    void signInFailureToldByKind();
    void signInOverPlainHttpToLoopback_data();
    void signInOverPlainHttpToLoopback();
    void refusedAddressSendsNothing_data();
    void refusedAddressSendsNothing();
    void refusalIsShownOverTheDialog_data();
    void refusalIsShownOverTheDialog();
    void aDownloadGoesOnWhileAFailureNoticeIsOpen();
    void everyCallChecksTheAddress_data();
    void everyCallChecksTheAddress();
    void passwordResetSignsOut();
    void codeCountdownStopsOnViewSwitch();
    void logoutClearsTheSession();
    void fieldIconsAreShown();

private:
    QList<QJsonObject> log() const { return m_service.log(); }
    void script(const QJsonObject &answers) { m_service.script(answers); }
    AccountDialog *dialog(const QString &lang = QStringLiteral("en_US"));
    // Signs in as ann@example.com once the dialog runs, and ends it when a notice is shown.
    int signIn(AccountDialog *d);

    QTemporaryDir m_dir;
    Service m_service;
    QUrl m_base;
    FakeContext m_context;
    QStringList m_notices;
    std::unique_ptr<AccountDialog> m_dialog;
};

void tst_AccountDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QVERIFY(writeKeys(m_dir.path()));
    m_service.start(m_dir.path(), QStringLiteral("service"), LoopbackTls::instance().serverCertificateFile(),
                    LoopbackTls::instance().serverKeyFile());
    QVERIFY(m_service.port() > 0);
    m_base = m_service.base();
    qApp->setProperty("AppContext", QVariant::fromValue<QObject *>(&m_context));
}

void tst_AccountDialog::init()
{
    m_dialog.reset();
    m_service.reset();
    m_notices.clear();
    m_context.saves.clear();
    m_context.saveFails = false;
    m_context.storedAccount.clear();
    m_context.storedToken.clear();
    m_context.storedPassword.clear();
}

AccountDialog *tst_AccountDialog::dialog(const QString &lang)
{
    m_dialog = std::make_unique<AccountDialog>(lang);
    m_dialog->setServiceBase(m_base);
    m_dialog->setNoticeRunner([this](const QString &text) { m_notices << text; });
    return m_dialog.get();
}

int tst_AccountDialog::signIn(AccountDialog *d)
{
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    QTimer timer;
    connect(&timer, &QTimer::timeout, d, [this, d] {
        if (!m_notices.isEmpty())
            d->reject();
    });
    timer.start(50);
    QTimer::singleShot(30000, d, &QDialog::reject);
    return d->showDialog(1);
}

void tst_AccountDialog::formatErrorsSendNothing_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("notice");
    QTest::newRow("phone in English") << "en_US" << 1 << "13800000000" << "pw" << "" << "邮箱格式输入不正确";
    QTest::newRow("short phone in Chinese") << "zh_CN" << 1 << "12345" << "pw" << "" << "手机号格式不正确，请输入11位手机号";
    QTest::newRow("empty password") << "zh_CN" << 1 << "13800000000" << "" << "" << "密码不能为空";
    QTest::newRow("five-digit code") << "en_US" << 2 << "ann@example.com" << "pw" << "12345"
                                     << "验证码格式不对,请输入6位数的验证码";
}

void tst_AccountDialog::formatErrorsSendNothing()
{
    QFETCH(QString, lang);
    QFETCH(int, view);
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, code);
    QFETCH(QString, notice);
    AccountDialog *d = dialog(lang);
    int asked = -1;
    QTimer::singleShot(0, d, [&] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText(account);
        d->findChild<QLineEdit *>("lineEdit_password")->setText(password);
        d->findChild<QLineEdit *>("lineEdit_verification")->setText(code);
        d->findChild<QPushButton *>(view == 1 ? "pushButton_login" : "pushButton_confirm_login")->click();
        asked = underWay(d);
        d->reject();
    });
    d->showDialog(view);
    QCOMPARE(m_notices, QStringList{notice});
    QCOMPARE(asked, 0);
    QVERIFY(log().isEmpty());
}

void tst_AccountDialog::loginSignsInAndStoresTheSession()
{
    script({{"/api/v2/auth/login", QJsonArray{loginOk()}}, {"/api/userInfo", QJsonArray{userOk("nick name")}}});
    AccountDialog *d = dialog();
    QSignalSpy names(d, &AccountDialog::showAccountName);
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    QTimer::singleShot(30000, d, &QDialog::reject);
    QCOMPARE(d->showDialog(1), int(QDialog::Accepted));
    QVERIFY(d->isLogin());
    QCOMPARE(names.size(), 1);
    QCOMPARE(names.first().first().toString(), QStringLiteral("昵称"));
    QCOMPARE(m_context.saves.size(), 2);
    QCOMPARE(m_context.saves.at(0), (QStringList{"ann@example.com", kToken, "", ""}));
    QCOMPARE(m_context.saves.at(1), (QStringList{"ann@example.com", kToken, "12345", "nick name"}));
    const QList<QJsonObject> requests = log();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests.at(0).value("path").toString(), QStringLiteral("/api/v2/auth/key"));
    QCOMPARE(requests.at(1).value("contentType").toString(), QStringLiteral("application/json; charset=utf-8"));
    QVERIFY(requests.at(1).value("authorization").isNull());
    const QJsonObject plain = QJsonDocument::fromJson(requests.at(1).value("plaintext").toString().toUtf8()).object();
    QCOMPARE(plain.value("instanceId").toString(), QStringLiteral("6f9619ff-8b86-d011-b42d-00cf4fc964ff"));
    QCOMPARE(plain.value("platform").toString(), QStringLiteral("macos"));
    QCOMPARE(requests.at(2).value("authorization").toString(), "Bearer " + kToken);
    QCOMPARE(requests.at(2).value("query").toString(), QStringLiteral("source=app&lang=en-US"));
    QVERIFY(m_notices.isEmpty());
}

// A sign-in the service accepted but the account store refused: the user hears that once, as a
// failure of this computer, not of the network.
void tst_AccountDialog::localSaveFailureIsSaidOnce()
{
    script({{"/api/v2/auth/login", QJsonArray{loginOk()}}, {"/api/userInfo", QJsonArray{userOk("Ann")}}});
    m_context.saveFails = true;
    AccountDialog *d = dialog();
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d->findChild<QPushButton *>("pushButton_login")->click();
    });
    QTimer::singleShot(30000, d, &QDialog::reject);
    QCOMPARE(d->showDialog(1), int(QDialog::Accepted));
    QCOMPARE(m_context.saves.size(), 2);
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices.first().contains(QStringLiteral("无法在这台电脑上保存账号")), qPrintable(m_notices.first()));
}

void tst_AccountDialog::rejectedKeyIsRetriedOnce_data()
{
    QTest::addColumn<int>("rejections");
    QTest::newRow("once") << 1;
    QTest::newRow("twice") << 2;
}

void tst_AccountDialog::rejectedKeyIsRetriedOnce()
{
    QFETCH(int, rejections);
    QJsonArray answers;
    for (int i = 0; i < rejections; ++i)
        answers << fail(400, "key_unknown", "Key unknown");
    answers << loginOk();
    script({{"/api/v2/auth/login", answers}, {"/api/userInfo", QJsonArray{userOk("Ann")}}});
    AccountDialog *d = dialog();
    const int result = signIn(d);
    int posts = 0, keys = 0;
    for (const QJsonObject &entry : log()) {
        posts += entry.value("path").toString() == "/api/v2/auth/login";
        keys += entry.value("path").toString() == "/api/v2/auth/key";
    }
    QVERIFY2(posts == 2 && keys == 2, qPrintable(QString("posts %1, keys %2, notices: %3").arg(posts).arg(keys).arg(m_notices.join('|'))));
    QCOMPARE(result == QDialog::Accepted, rejections == 1);
    QCOMPARE(m_notices, rejections == 1 ? QStringList() : QStringList{"Key unknown"});
    QVERIFY(d->findChild<QPushButton *>("pushButton_login")->isEnabled());
}

void tst_AccountDialog::storedSessionRejectedAtStart()
{
    m_context.storedAccount = "ann@example.com";
    m_context.storedToken = kToken;
    script({{"/api/userInfo", QJsonArray{fail(401, "session_invalid", "Signed out elsewhere")}}});
    AccountDialog *d = dialog();
    QSignalSpy names(d, &AccountDialog::showAccountName);
    d->login();
    QTRY_COMPARE_WITH_TIMEOUT(m_notices, QStringList{"Signed out elsewhere"}, 20000); // shown while hidden
    QCOMPARE(m_context.saves, (QList<QStringList>{{"", "", "", ""}}));
    QCOMPARE(names.size(), 1);
    QVERIFY(names.first().first().toString().isEmpty());
    QVERIFY(!d->isLogin());
}

// The account service answers every call itself: a redirect, even on its own origin, ends the call
// as a network failure, and its target is never asked.
void tst_AccountDialog::redirectIsNotFollowed()
{
    const auto moved = [](const QString &to) {
        QJsonObject answer = loginOk();
        answer["status"] = 302;
        answer["location"] = to;
        return answer;
    };
    script({{"/api/v2/auth/login", QJsonArray{moved("/api/v2/auth/login2")}},
            {"/api/v2/auth/login2", QJsonArray{loginOk()}},
            {"/api/userInfo", QJsonArray{userOk("Ann")}}});
    AccountDialog *d = dialog();
    QCOMPARE(signIn(d), int(QDialog::Rejected));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(!d->isLogin());
    QStringList paths;
    for (const QJsonObject &entry : log())
        paths << entry.value("path").toString();
    QCOMPARE(paths, (QStringList{"/api/v2/auth/key", "/api/v2/auth/login"}));
    QVERIFY(m_context.saves.isEmpty());
}

void tst_AccountDialog::signInFailureToldByKind_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cause");
    QTest::newRow("silent, en") << "silent" << "en" << "No answer in time";
    QTest::newRow("silent, de") << "silent" << "de" << "Keine rechtzeitige Antwort";
    QTest::newRow("refused, en") << "refused" << "en" << "Connection refused by %1";
    QTest::newRow("refused, de") << "refused" << "de" << "Verbindung von %1 abgelehnt";
    QTest::newRow("HTTP 500, en") << "HTTP 500" << "en" << "The server answered with an error (HTTP 500)";
    QTest::newRow("HTTP 500, de") << "HTTP 500" << "de" << "Der Server antwortete mit einem Fehler (HTTP 500)";
}

// A sign-in that fails without the service's words: the account's own sentence, then how it
// failed, so that a service that is gone, one that refuses and one that errs read apart.
void tst_AccountDialog::signInFailureToldByKind()
{
    QFETCH(QString, service);
    QFETCH(QString, language);
    QFETCH(QString, cause);
    const Translation translation(language);
    QVERIFY(translation.isLoaded());

    QTcpServer peer;
    QList<QTcpSocket *> held;
    QUrl base = m_base;
    if (service == QLatin1String("HTTP 500")) {
        script({{"/api/v2/auth/key", QJsonArray{fail(500, QString())}}});
    } else {
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        base.setPort(peer.serverPort());
        if (service == QLatin1String("refused"))
            peer.close();
        connect(&peer, &QTcpServer::newConnection, &peer, [&peer, &held] {
            while (QTcpSocket *socket = peer.nextPendingConnection())
                held << socket;  // takes the connection, says nothing
        });
    }
    AccountDialog *d = dialog(language == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
    d->setServiceBase(base);
    d->setCallTimes(HttpDoor::Times().withStall(800).withDeadline(5000));
    QCOMPARE(signIn(d), int(QDialog::Rejected));
    QCOMPARE(m_notices.size(), 1);
    const QString where = QStringLiteral("127.0.0.1:%1").arg(base.port());
    QCOMPARE(m_notices.first(), Error::instance()->toString(Error::NetworkError) + QLatin1Char('\n')
                                    + (cause.contains(QLatin1String("%1")) ? cause.arg(where) : cause));
    QVERIFY(!d->isLogin());
    QVERIFY(m_context.saves.isEmpty());
}

void tst_AccountDialog::signInOverPlainHttpToLoopback_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("fromSettings"); // the program's own reading of Account/serviceBase
    QTest::addColumn<QString>("said"); // the service's words for the sign-in; none signs in
    QTest::newRow("127.0.0.1 from the settings, signed in") << "127.0.0.1" << true << "";
    QTest::newRow("localhost, the service's words") << "localhost" << false << "Wrong password, says the stand-in";
}

// A stand-in of the service on this computer may be reached over plain http: the sealed sign-in
// reaches it, and what it answers is what the dialog tells.
void tst_AccountDialog::signInOverPlainHttpToLoopback()
{
    QFETCH(QString, host);
    QFETCH(bool, fromSettings);
    QFETCH(QString, said);
    Service plain;
    plain.start(m_dir.path(), QStringLiteral("plain"), QStringLiteral("-"), QStringLiteral("-"));
    QVERIFY(plain.port() > 0);
    plain.script({{"/api/v2/auth/login", QJsonArray{said.isEmpty() ? loginOk() : fail(500, "x", said)}},
                  {"/api/userInfo", QJsonArray{userOk("Ann")}}});
    QUrl base = plain.base(QStringLiteral("http"));
    base.setHost(host);
    AccountDialog *d = dialog();
    const auto settings = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    const auto forget = qScopeGuard([&settings] { settings->remove(QStringLiteral("Account/serviceBase")); });
    if (fromSettings) {
        settings->setValue(QStringLiteral("Account/serviceBase"), base.toString());
        settings->sync();
        d->setServiceBase(QUrl());
    } else {
        d->setServiceBase(base);
    }
    QSignalSpy names(d, &AccountDialog::showAccountName);
    const int result = signIn(d);

    const QList<QJsonObject> requests = plain.log();
    QStringList paths;
    for (const QJsonObject &entry : requests)
        paths << entry.value("path").toString();
    QStringList expected{"/api/v2/auth/key", "/api/v2/auth/login"};
    if (said.isEmpty())
        expected << "/api/userInfo";
    QCOMPARE(paths, expected);
    const QJsonObject sealed = QJsonDocument::fromJson(requests.at(1).value("plaintext").toString().toUtf8()).object();
    QCOMPARE(sealed.value("userName").toString(), QStringLiteral("ann@example.com"));
    if (said.isEmpty()) {
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.first().first().toString(), QStringLiteral("Ann"));
        QVERIFY(m_notices.isEmpty());
    } else {
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(m_notices, QStringList{said});
        QVERIFY(!d->isLogin());
    }
    QVERIFY(log().isEmpty()); // the https stand-in was not asked
}

void tst_AccountDialog::refusedAddressSendsNothing_data()
{
    QTest::addColumn<QString>("base"); // %1: the port of a listener on this computer
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("words"); // %1: the address as shown
    QTest::addColumn<QString>("shown");
    const QString otherHost = QStringLiteral("http://example.invalid/api");
    const QString ftp = QStringLiteral("ftp://127.0.0.1:%1/api");
    const QString user = QStringLiteral("https://ann:secret@127.0.0.1:%1/api");
    const QString originEn = QStringLiteral("The account service address %1 was refused: only an https address may be "
                                            "used, or an http address of this computer (localhost or a loopback "
                                            "address).");
    const QString originDe = QStringLiteral("Die Adresse des Kontodienstes %1 wurde abgelehnt: Erlaubt ist nur eine "
                                            "https-Adresse oder eine http-Adresse dieses Computers (localhost oder "
                                            "eine Loopback-Adresse).");
    const QString userEn = QStringLiteral("The account service address %1 was refused: an address may not contain a "
                                          "user name or password.");
    const QString userDe = QStringLiteral("Die Adresse des Kontodienstes %1 wurde abgelehnt: Eine Adresse darf keinen "
                                          "Benutzernamen und kein Passwort enthalten.");
    QTest::newRow("http to another host, en") << otherHost << "en" << originEn << otherHost;
    QTest::newRow("http to another host, de") << otherHost << "de" << originDe << otherHost;
    QTest::newRow("ftp to this computer, en") << ftp << "en" << originEn << ftp;
    QTest::newRow("ftp to this computer, de") << ftp << "de" << originDe << ftp;
    QTest::newRow("user and password, en") << user << "en" << userEn << "https://127.0.0.1:%1/api";
    QTest::newRow("user and password, de") << user << "de" << userDe << "https://127.0.0.1:%1/api";
    // The HTTP client would send even an empty user part as an Authorization header.
    QTest::newRow("empty user part, en") << QStringLiteral("http://@127.0.0.1:%1/api") << "en" << userEn
                                         << "http://127.0.0.1:%1/api";
}

// An address the rule refuses is told as refused, with why, in the user's language; no request
// goes anywhere, and the password of an address is not shown.
void tst_AccountDialog::refusedAddressSendsNothing()
{
    QFETCH(QString, base);
    QFETCH(QString, language);
    QFETCH(QString, words);
    QFETCH(QString, shown);
    const Translation translation(language);
    QVERIFY(translation.isLoaded());
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const QString port = QString::number(listener.serverPort());
    const QString address = base.contains(QLatin1String("%1")) ? base.arg(port) : base;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Account service address .* refused; "
                                                                         "nothing is sent$")));

    AccountDialog *d = dialog(language == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
    d->setServiceBase(QUrl(address));
    QCOMPARE(signIn(d), int(QDialog::Rejected));
    QCOMPARE(m_notices, QStringList{words.arg(shown.contains(QLatin1String("%1")) ? shown.arg(port) : shown)});
    QVERIFY(!m_notices.first().contains(QLatin1String("secret")));
    QVERIFY(!d->isLogin());
    QVERIFY(d->findChild<QPushButton *>("pushButton_login")->isEnabled());
    // A connection made now is queued behind any the dialog made before its notice.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    QVERIFY(listener.waitForNewConnection(10000));
    QTcpSocket *first = listener.nextPendingConnection();
    QVERIFY(probe.state() == QAbstractSocket::ConnectedState || probe.waitForConnected(10000));
    QCOMPARE(first->peerPort(), probe.localPort());
    QVERIFY(log().isEmpty());
}

void tst_AccountDialog::refusalIsShownOverTheDialog_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
}

// The refusal in the program's own notice over the login view, kept as a grab beside the test
// program.
void tst_AccountDialog::refusalIsShownOverTheDialog()
{
    QFETCH(QString, language);
    const Translation translation(language);
    QVERIFY(translation.isLoaded());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused; nothing is sent$")));
    const QUrl base(QStringLiteral("http://example.invalid/api"));
    AccountDialog d(language == QLatin1String("de") ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
    d.setServiceBase(base);
    QString told;
    QImage grab;
    QTimer::singleShot(0, &d, [&d] {
        d.findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d.findChild<QLineEdit *>("lineEdit_password")->setText("pw");
        d.findChild<QPushButton *>("pushButton_login")->click();
    });
    QTimer poll;
    connect(&poll, &QTimer::timeout, &d, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *notice = qobject_cast<ConfirmDialogImpl *>(window);
            if (!notice || !notice->isVisible())
                continue;
            for (const QLabel *label : notice->findChildren<QLabel *>()) {
                QTextDocument document;
                document.setHtml(label->text());
                if (document.toPlainText().contains(base.toString()))
                    told = document.toPlainText();
            }
            // Both windows as they stand on the screen.
            const QRect area = d.frameGeometry().united(notice->frameGeometry());
            grab = QImage(area.size(), QImage::Format_RGB32);
            grab.fill(Qt::black);
            QPainter painter(&grab);
            painter.drawPixmap(d.geometry().topLeft() - area.topLeft(), d.grab());
            painter.drawPixmap(notice->geometry().topLeft() - area.topLeft(), notice->grab());
            painter.end();
            poll.stop();
            notice->reject();
            d.reject();
            return;
        }
    });
    poll.start(50);
    QTimer::singleShot(30000, &d, &QDialog::reject);
    d.showDialog(1);
    QVERIFY2(told.startsWith(language == QLatin1String("de") ? QStringLiteral("Die Adresse des Kontodienstes")
                                                             : QStringLiteral("The account service address")),
             qPrintable(told));
    QVERIFY(grab.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("tst_accountdialog-refusal-%1.png").arg(language))));
}

// The failure notice of a sign-in runs a nested loop (its exec()) from the handler of the reply
// that failed, told after another reply of the window's thread in the same turn: a download
// beside them goes on while the notice is open, and ends whole.
void tst_AccountDialog::aDownloadGoesOnWhileAFailureNoticeIsOpen()
{
    const QString said = QStringLiteral("The service is resting");
    // The key's answer waits, so that the window is busy when it comes.
    script({{"/api/v2/auth/key", QJsonArray{fail(500, "x", said)}},
            {"_delays", QJsonObject{{"/api/v2/auth/key", 1.0}}}});
    AccountDialog d(QStringLiteral("en_US"));
    d.setServiceBase(m_base);
    d.show();

    ChainService other;
    QNetworkAccessManager network;
    TricklingDownload download(network, 3000);
    QVERIFY(download.started());

    // Answered before the key, and told first once the window is free again: its handler works a
    // while, so that the key's failure is told in the turn after.
    std::unique_ptr<QNetworkReply> first(
        HttpDoor::get(&network, QNetworkRequest(other.url(QStringLiteral("/delay/600"))), HttpDoor::Limits()));
    connect(first.get(), &QNetworkReply::finished, this, [] { keepBusy(20); });
    d.findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
    d.findChild<QLineEdit *>("lineEdit_password")->setText("pw");
    d.findChild<QPushButton *>("pushButton_login")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!log().isEmpty() && other.asked().size() == 1, 10000);
    // The window is busy while both answers come.
    QElapsedTimer held;
    held.start();
    while (other.asked().first().closedMs < 0 && held.elapsed() < 5000)
        QThread::msleep(5);
    QThread::msleep(1300);

    QString told;
    bool closed = false;
    bool downloadEndedWhileOpen = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *notice = qobject_cast<ConfirmDialogImpl *>(window);
            if (!notice || !notice->isVisible())
                continue;
            for (const QLabel *label : notice->findChildren<QLabel *>()) {
                QTextDocument document;
                document.setHtml(label->text());
                if (document.toPlainText().contains(said))
                    told = document.toPlainText();
            }
            if (told.isEmpty() || !download.isFinished())
                continue;
            downloadEndedWhileOpen = true;
            closed = true;
            notice->reject();
        }
    });
    poll.start(50);
    // Closed after a while whatever the download does.
    QTimer::singleShot(20000, this, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *notice = qobject_cast<ConfirmDialogImpl *>(window); notice && notice->isVisible()) {
                closed = true;
                notice->reject();
            }
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(closed, 30000);
    QVERIFY2(told.contains(said), qPrintable(told));
    QVERIFY2(download.reply()->error() == QNetworkReply::NoError, qPrintable(download.reply()->errorString()));
    QCOMPARE(download.read().size(), TricklingDownload::kBytes);
    QVERIFY(downloadEndedWhileOpen);
    QCOMPARE(first->error(), QNetworkReply::NoError);
}

void tst_AccountDialog::everyCallChecksTheAddress_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("the stored session's check at start") << "start";
    QTest::newRow("sign-out") << "sign-out";
    QTest::newRow("the sealed request after its key") << "sealed";
}

// The address is checked before each call, not only before a sign-in's first: a session checked
// at start and a sign-out ask nothing of a refused address, and a sign-in whose address is
// refused while its key is on the way sends no sealed request. Each says why in the log.
void tst_AccountDialog::everyCallChecksTheAddress()
{
    QFETCH(QString, call);
    const Translation translation(QStringLiteral("en"));
    QVERIFY(translation.isLoaded());
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const QUrl refused(QStringLiteral("ftp://127.0.0.1:%1/api").arg(listener.serverPort()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Account service address ftp://127.0.0.1:"
                                                                         "\\d+/api refused; nothing is sent$")));
    const QString words = QStringLiteral("The account service address %1 was refused").arg(refused.toString());
    AccountDialog *d = dialog();
    if (call == QLatin1String("start")) {
        m_context.storedAccount = "ann@example.com";
        m_context.storedToken = kToken;
        d->setServiceBase(refused);
        d->login();
        QCOMPARE(underWay(d), 0);
        // Checked silently at start: the session is kept for a later try.
        QVERIFY(!d->isLogin());
        QVERIFY(m_context.saves.isEmpty());
    } else if (call == QLatin1String("sign-out")) {
        m_context.storedAccount = "ann@example.com";
        m_context.storedToken = kToken;
        script({{"/api/userInfo", QJsonArray{userOk("Ann")}}});
        QSignalSpy names(d, &AccountDialog::showAccountName);
        d->login();
        QTRY_COMPARE_WITH_TIMEOUT(names.size(), 1, 20000);
        d->setServiceBase(refused);
        d->loginOut();
        QCOMPARE(underWay(d), 0);
        QTRY_COMPARE(m_notices.size(), 1);
        QVERIFY2(m_notices.first().startsWith(words), qPrintable(m_notices.first()));
        QVERIFY(d->isLogin());
        QCOMPARE(log().size(), 1);
    } else {
        // The key's answer waits, so the address is refused while it is on the way.
        script({{"_delays", QJsonObject{{"/api/v2/auth/key", 2.0}}}});
        QTimer watch;
        connect(&watch, &QTimer::timeout, d, [&] {
            if (!log().isEmpty()) {
                watch.stop();
                d->setServiceBase(refused);
            }
        });
        watch.start(20);
        QCOMPARE(signIn(d), int(QDialog::Rejected));
        QCOMPARE(m_notices.size(), 1);
        QVERIFY2(m_notices.first().startsWith(words), qPrintable(m_notices.first()));
        QCOMPARE(log().size(), 1);
        QCOMPARE(log().first().value("path").toString(), QStringLiteral("/api/v2/auth/key"));
    }
    QVERIFY(!listener.hasPendingConnections());
}

void tst_AccountDialog::passwordResetSignsOut()
{
    script({{"/api/v2/auth/reset-password", QJsonArray{ok()}}});
    AccountDialog *d = dialog();
    QTimer::singleShot(0, d, [d] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        d->findChild<QLineEdit *>("lineEdit_password")->setText("new");
        d->findChild<QLineEdit *>("lineEdit_verification")->setText("123456");
        d->findChild<QPushButton *>("pushButton_confirm_login")->click();
    });
    QTimer timer;
    connect(&timer, &QTimer::timeout, d, [this, d] {
        if (!m_context.saves.isEmpty())
            d->reject();
    });
    timer.start(50);
    QTimer::singleShot(30000, d, &QDialog::reject);
    d->showDialog(4);
    QCOMPARE(m_context.saves, (QList<QStringList>{{"", "", "", ""}}));
    QCOMPARE(d->state(), 1);
    QVERIFY(d->findChild<QLineEdit *>("lineEdit_password")->text().isEmpty());
    QVERIFY(!d->findChild<QWidget *>("frame_verification")->isVisibleTo(d));
}

void tst_AccountDialog::codeCountdownStopsOnViewSwitch()
{
    script({{"/api/v2/auth/send-code", QJsonArray{ok()}}});
    AccountDialog *d = dialog();
    auto *time = d->findChild<QToolButton *>("toolButton_time");
    auto *send = d->findChild<QToolButton *>("toolButton_postVerification");
    auto *code = d->findChild<QLineEdit *>("lineEdit_verification");
    QStringList seen;
    QTimer::singleShot(0, d, [&] {
        d->findChild<QLineEdit *>("lineEdit_account")->setText("ann@example.com");
        send->click();
    });
    QTimer poll;
    connect(&poll, &QTimer::timeout, d, [&] {
        if (time->isVisible() && !seen.contains(time->text()))
            seen << time->text();
        if (seen.contains("57")) {
            code->setText("123");
            d->findChild<QPushButton *>("pushButton_toLogin")->click();
            d->reject();
        }
    });
    poll.start(20);
    QTimer::singleShot(30000, d, &QDialog::reject);
    d->showDialog(2);
    QCOMPARE(seen, (QStringList{"59", "58", "57"}));
    QVERIFY(!time->isVisibleTo(d));
    QVERIFY(!send->isHidden());
    QCOMPARE(time->text(), QStringLiteral("59"));
    QVERIFY(code->text().isEmpty());
    QCOMPARE(log().size(), 2); // the key, then the sealed request
}

// A stored session signs in at start; logging out ends it on the service and in the store.
void tst_AccountDialog::logoutClearsTheSession()
{
    m_context.storedAccount = "ann@example.com";
    m_context.storedToken = kToken;
    script({{"/api/userInfo", QJsonArray{userOk("Ann")}}, {"/api/v2/auth/logout", QJsonArray{ok()}}});
    AccountDialog *d = dialog();
    QSignalSpy names(d, &AccountDialog::showAccountName);
    d->login();
    QTRY_COMPARE_WITH_TIMEOUT(names.size(), 1, 20000);
    QCOMPARE(names.first().first().toString(), QStringLiteral("Ann"));
    d->loginOut();
    QTRY_COMPARE_WITH_TIMEOUT(names.size(), 2, 20000);
    QVERIFY(names.last().first().toString().isEmpty());
    QVERIFY(!d->isLogin());
    QCOMPARE(m_context.saves.last(), (QStringList{"", "", "", ""}));
    QCOMPARE(log().last().value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(log().last().value("authorization").toString(), "Bearer " + kToken);
    QTRY_COMPARE(underWay(d), 0);
    d->loginOut(); // no token any more: nothing is sent
    QCOMPARE(underWay(d), 0);
    QCOMPARE(log().size(), 2);
}

// Every field of the dialog shows its icon, set off from the field's ground, and the eye changes
// with the password's visibility.
void tst_AccountDialog::fieldIconsAreShown()
{
    AccountDialog *d = dialog();
    const char *const names[] = {"toolButton_verificationIcon", "toolButton_accountIcon", "toolButton_passwordIcon",
                                 "toolButton_showPassword", "toolButton_nickName"};
    QStringList problems;
    // The registration view shows every field; it is modal, so it is looked at while open.
    QTimer::singleShot(0, d, [&] {
        for (const char *name : names) {
            auto *button = d->findChild<QToolButton *>(QLatin1String(name));
            if (!button || button->icon().pixmap(button->iconSize()).isNull()) {
                problems << QStringLiteral("%1: no icon").arg(QLatin1String(name));
                continue;
            }
            const QImage image = button->parentWidget()->grab().toImage();
            const QRect area = button->geometry();
            const QColor ground = image.pixelColor(area.left() + 1, area.top() + 1);
            int marked = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    marked += qAbs(image.pixelColor(x, y).lightness() - ground.lightness()) > 60;
            if (marked < 20)
                problems << QStringLiteral("%1: %2 pixels stand out from the field").arg(QLatin1String(name)).arg(marked);
        }
        // The address the code is sent to comes before the code and its "Send code".
        const QWidget *address = d->findChild<QWidget *>(QStringLiteral("frame_account"));
        const QWidget *code = d->findChild<QWidget *>(QStringLiteral("frame_verification"));
        if (!address || !code || !address->isVisible() || !code->isVisible() || address->y() >= code->y())
            problems << QStringLiteral("the code is asked for above the address it is sent to");
        d->reject();
    });
    d->showDialog(2);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    auto *eye = d->findChild<QToolButton *>(QStringLiteral("toolButton_showPassword"));
    auto *password = d->findChild<QLineEdit *>(QStringLiteral("lineEdit_password"));
    const QImage hidden = eye->icon().pixmap(24, 24).toImage();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    eye->click();
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    const QImage shown = eye->icon().pixmap(24, 24).toImage();
    QVERIFY(!shown.isNull());
    QVERIFY(shown != hidden);
}


QTEST_MAIN(tst_AccountDialog)
#include "tst_accountdialog.moc"
