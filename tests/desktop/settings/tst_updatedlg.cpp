// The application update dialog: skip list, checked package download over loopback HTTP, the
// package handed to a stub xdg-open, forced mode, and release-notes links leaving the view.
#include "downloadfilehttp.h"
#include "modaldialogrunner.h"
#include "updatedlg.h"

#include <apptheme.h>
#include <loopbacktls.h>
#include <readability.h>
#include <translatorresources.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSslServer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// Loopback HTTP/1.0 server: one canned answer per path, with or without Content-Length, or a
// partial body that is never finished.
class PackageServer : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool withLength = true;
        bool hang = false;  // sends the headers and half the body, then waits forever
        QByteArray contentType = "application/octet-stream";
    };

    bool listen()
    {
        accept(new QTcpServer(this));
        return m_server->listen(QHostAddress::LocalHost, 0);
    }
    // Serves https, presenting this configuration's certificate.
    bool listen(const QSslConfiguration &tls)
    {
        auto *server = new QSslServer(this);
        server->setSslConfiguration(tls);
        accept(server);
        m_scheme = QStringLiteral("https");
        return m_server->listen(QHostAddress::LocalHost, 0);
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_server->serverPort()).arg(path);
    }
    void set(const QByteArray &path, const Answer &answer) { m_answers.insert(path, answer); }
    int hits = 0;

private:
    void accept(QTcpServer *server)
    {
        m_server = server;
        const auto take = [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        };
        // A TLS connection is pending only once its handshake is done, after newConnection.
        connect(m_server, &QTcpServer::newConnection, this, take);
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, take);
    }

    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        ++hits;
        const QByteArray path = buffer.split(' ').value(1);
        buffer.clear();
        Answer answer;
        answer.status = 404;
        answer.body = "not found";
        answer.contentType = "text/plain";
        if (m_answers.contains(path))
            answer = m_answers.value(path);
        QByteArray reply = "HTTP/1.0 " + QByteArray::number(answer.status) + " X\r\nContent-Type: "
                           + answer.contentType + "\r\n";
        if (answer.withLength || answer.hang)
            reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        reply += "\r\n";
        if (answer.hang) {
            socket->write(reply + answer.body.left(answer.body.size() / 2));
            return;
        }
        socket->write(reply + answer.body);
        socket->disconnectFromHost();
    }

    QTcpServer *m_server = nullptr;
    QString m_scheme = QStringLiteral("http");
    QHash<QByteArray, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

QByteArray package()
{
    QByteArray body;
    for (int i = 0; i < 200000; ++i)
        body += char('a' + i % 23);
    return body;
}

QString md5Of(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void recordLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}
}  // namespace

class TstUpdateDlg : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void skipListMatchesWholeVersions_data();
    void skipListMatchesWholeVersions();
    void downloads_data();
    void downloads();
    void noMd5OverHttpFailsAtOnce();
    void refusedPackageIsToldWhy_data();
    void refusedPackageIsToldWhy();
    void refusedNotesPageIsLoggedWithWhy_data();
    void refusedNotesPageIsLoggedWithWhy();
    void emptyPackageUrlChangesNothing();
    void closingDuringDownloadLeavesNoFile();
    void progressBarKeepsTheDialogsMargin();
    void forcedModeAsksBeforeQuitting();
    void escapeNeverCloses();
    void releaseNotesLinkGoesToBrowser();
    void notesPageWithoutColoursIsReadable();

private:
    QStringList filesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
    updatedlg *makeDialog(const QString &url, qint64 size, const QString &md5);
    // A dialog whose package, at path, stops coming after its first half.
    updatedlg *makeStalledDialog(const char *path);

    PackageServer m_server;
    PackageServer m_tlsServer;
    QTemporaryDir m_stubDir;
    QScopedPointer<QTemporaryDir> m_saveDir;
    int m_quits = 0;
    QByteArray m_body;
};

void TstUpdateDlg::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_server.listen());
    LoopbackTls &tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    QVERIFY(m_tlsServer.listen(tls.serverConfiguration()));
    m_body = package();
    // A stub xdg-open, first on PATH, that records the path it was given.
    QVERIFY(m_stubDir.isValid());
    QFile stub(m_stubDir.filePath(QStringLiteral("xdg-open")));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\nprintf '%s\\n' \"$#:$1\" > \"$(dirname \"$0\")/opened.txt\"\n");
    stub.close();
    stub.setPermissions(stub.permissions() | QFileDevice::ExeOwner);
    qputenv("PATH", m_stubDir.path().toLocal8Bit() + ':' + qgetenv("PATH"));
}

void TstUpdateDlg::init()
{
    m_saveDir.reset(new QTemporaryDir);
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove(updatedlg::skipVersionsKey());
    QFile::remove(m_stubDir.filePath(QStringLiteral("opened.txt")));
    m_quits = 0;
}

void TstUpdateDlg::cleanup()
{
    ModalDialogRunner::setRunner({});
}

updatedlg *TstUpdateDlg::makeDialog(const QString &url, qint64 size, const QString &md5)
{
    auto *dlg = new updatedlg;
    dlg->setContext(QStringLiteral("3.6.0"), QStringLiteral("3.4.16"));
    dlg->setForceUpdate(false);
    dlg->setDownloadPath(url);
    dlg->setSavePath(m_saveDir->path());
    dlg->setExpectedPackage(size, md5);
    dlg->setQuitHandler([this] { ++m_quits; });
    return dlg;
}

updatedlg *TstUpdateDlg::makeStalledDialog(const char *path)
{
    PackageServer::Answer answer;
    answer.body = m_body;
    answer.hang = true;
    m_server.set(path, answer);
    return makeDialog(m_server.url(QString::fromLatin1(path)), m_body.size(), md5Of(m_body));
}

void TstUpdateDlg::skipListMatchesWholeVersions_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty list") << QString() << "3.6.0" << "3.6.0";
    QTest::newRow("already skipped") << "3.6.0" << "3.6.0" << "3.6.0";
    QTest::newRow("appended") << "3.6.0" << "3.7.0" << "3.6.0,3.7.0";
    QTest::newRow("prefix of a stored version") << "3.5.1" << "3.5" << "3.5.1,3.5";
    QTest::newRow("inside a stored version") << "13.5.1,4.0" << "3.5.1" << "13.5.1,4.0,3.5.1";
    QTest::newRow("last element") << "3.4.0,3.5.0" << "3.5.0" << "3.4.0,3.5.0";
}

void TstUpdateDlg::skipListMatchesWholeVersions()
{
    QFETCH(QString, stored);
    QFETCH(QString, version);
    QFETCH(QString, expected);
    if (!stored.isEmpty())
        QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue(updatedlg::skipVersionsKey(), stored);
    updatedlg dlg;
    QSignalSpy closed(&dlg, &updatedlg::closeDialog);
    dlg.setContext(version, QStringLiteral("3.4.16"));
    dlg.QDialog::show();
    dlg.findChild<QPushButton *>(QStringLiteral("pbtn_close"))->click();
    QCOMPARE(QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).value(updatedlg::skipVersionsKey()).toString(),
             expected);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!dlg.isVisible());
}

void TstUpdateDlg::downloads_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("https");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<bool>("installs");

    const qint64 size = package().size();
    const QString md5 = md5Of(package());
    QTest::newRow("match") << QByteArray("/pkg/TaveloDeck-3.6.0.deb") << false << true << 200 << size << md5 << true;
    QTest::newRow("match, body without length") << QByteArray("/nolen/TaveloDeck-3.6.0.deb") << false << false << 200 << size
                                                << md5 << true;
    QTest::newRow("wrong MD5") << QByteArray("/pkg/TaveloDeck-3.6.0.deb") << false << true << 200 << size
                               << QString(32, QLatin1Char('0')) << false;
    QTest::newRow("wrong size") << QByteArray("/pkg/TaveloDeck-3.6.0.deb") << false << true << 200 << size + 1 << md5 << false;
    QTest::newRow("shorter size") << QByteArray("/nolen/TaveloDeck-3.6.0.deb") << false << false << 200 << size - 10 << md5
                                  << false;
    // The update service announces no size, and no MD5 either: over https the package is taken
    // on the strength of the certificate checks and the installer cap.
    QTest::newRow("no size announced") << QByteArray("/pkg/TaveloDeck-3.6.0.deb") << false << true << 200 << qint64(-1)
                                       << md5 << true;
    QTest::newRow("neither size nor MD5, https") << QByteArray("/pkg/TaveloDeck-3.6.0.deb") << true << true << 200
                                                 << qint64(-1) << QString() << true;
    QTest::newRow("404") << QByteArray("/missing/TaveloDeck-3.6.0.deb") << false << true << 404 << size << md5 << false;
}

void TstUpdateDlg::downloads()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, https);
    QFETCH(bool, withLength);
    QFETCH(int, status);
    QFETCH(qint64, size);
    QFETCH(QString, md5);
    QFETCH(bool, installs);

    PackageServer &server = https ? m_tlsServer : m_server;
    if (status == 200) {
        PackageServer::Answer answer;
        answer.body = m_body;
        answer.withLength = withLength;
        server.set(path, answer);
    }
    QScopedPointer<updatedlg> dlg(makeDialog(server.url(QString::fromLatin1(path)), size, md5));
    dlg->show();
    auto *install = dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"));
    auto *title = dlg->findChild<QLabel *>(QStringLiteral("lb_title"));
    auto *progress = dlg->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    install->click();
    QCOMPARE(install->text(), QStringLiteral("取消"));
    QVERIFY(progress->isVisible());
    QVERIFY(!dlg->findChild<QPushButton *>(QStringLiteral("pbtn_close"))->isVisible());

    const QString opened = m_stubDir.filePath(QStringLiteral("opened.txt"));
    if (installs) {
        QTRY_VERIFY_WITH_TIMEOUT(m_quits == 1, 20000);
        const QStringList files = filesIn(m_saveDir->path());
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().endsWith(QStringLiteral("-TaveloDeck-3.6.0.deb")));
        const QString packagePath = QDir(m_saveDir->path()).absoluteFilePath(files.first());
        QFile file(packagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_body);
        // xdg-open got exactly one argument: the package.
        const auto recorded = [&opened] {
            QFile record(opened);
            return record.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(record.readAll()).trimmed() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(recorded(), QStringLiteral("1:") + packagePath, 20000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(install->text(), QStringLiteral("完成"), 20000);
        QCOMPARE(title->text(), QStringLiteral("下载失败,可能是新版本地址异常!"));
        QVERIFY(!progress->isVisible());
        QVERIFY(filesIn(m_saveDir->path()).isEmpty());
        QCOMPARE(m_quits, 0);
        QVERIFY(!QFile::exists(opened));
        // "Done" closes the dialog.
        install->click();
        QVERIFY(!dlg->isVisible());
    }
}

void TstUpdateDlg::noMd5OverHttpFailsAtOnce()
{
    PackageServer::Answer answer;
    answer.body = m_body;
    m_server.set("/pkg/a.deb", answer);
    // Without an MD5 only TLS could vouch for the package; this address is plain http.
    for (const qint64 size : {qint64(-1), qint64(m_body.size())}) {
        const QString md5;
        const int hitsBefore = m_server.hits;
        QScopedPointer<updatedlg> dlg(makeDialog(m_server.url(QStringLiteral("/pkg/a.deb")), size, md5));
        dlg->show();
        auto *install = dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"));
        install->click();
        // Failed without waiting for anything: no request, no file; and the title says why.
        QCOMPARE(install->text(), QStringLiteral("完成"));
        QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("lb_title"))->text(),
                 QStringLiteral("下载已拒绝:未加密的 http 地址,且没有校验值"));
        QVERIFY(!dlg->findChild<QProgressBar *>(QStringLiteral("progressBar"))->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(m_server.hits, hitsBefore);
        QVERIFY(filesIn(m_saveDir->path()).isEmpty());
    }
}

void TstUpdateDlg::refusedPackageIsToldWhy_data()
{
    QTest::addColumn<QString>("host");      // of the package's plain http address
    QTest::addColumn<QString>("md5");
    QTest::addColumn<QString>("language");  // of the window
    QTest::addColumn<QString>("told");      // the dialog's title
    const QString md5 = md5Of(package());
    QTest::newRow("no MD5 over plain http, English")
        << "127.0.0.1" << QString() << "en" << "Download refused: a plain http address without a checksum";
    QTest::newRow("no MD5 over plain http, German")
        << "127.0.0.1" << QString() << "de" << "Download abgelehnt: eine unverschlüsselte http-Adresse ohne Prüfsumme";
    QTest::newRow("plain http to a LAN host, English")
        << "10.77.0.1" << md5 << "en" << "Download refused: the new version's address is not allowed";
    QTest::newRow("plain http to a LAN host, German")
        << "10.77.0.1" << md5 << "de" << "Download abgelehnt: Die Adresse der neuen Version ist nicht zulässig";
    QTest::newRow("a malformed MD5, German")
        << "127.0.0.1" << "not-an-md5" << "de" << "Download abgelehnt: Das Update nennt keine gültige Prüfsumme";
}

// A package refused before it is asked for: the dialog says why, in its language, and nothing
// was fetched.
void TstUpdateDlg::refusedPackageIsToldWhy()
{
    QFETCH(QString, host);
    QFETCH(QString, md5);
    QFETCH(QString, language);
    QFETCH(QString, told);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
    QCoreApplication::installTranslator(&translator);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    PackageServer::Answer answer;
    answer.body = m_body;
    m_server.set("/pkg/refused.deb", answer);
    QUrl url(m_server.url(QStringLiteral("/pkg/refused.deb")));
    url.setHost(host);
    const int hitsBefore = m_server.hits;
    QScopedPointer<updatedlg> dlg(makeDialog(url.toString(), m_body.size(), md5));
    dlg->show();
    auto *install = dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"));
    install->click();
    QCOMPARE(dlg->findChild<QLabel *>(QStringLiteral("lb_title"))->text(), told);
    QCOMPARE(install->text(), QCoreApplication::translate("updatedlg", "完成"));
    QCoreApplication::processEvents();
    QCOMPARE(m_server.hits, hitsBefore);
    QVERIFY(filesIn(m_saveDir->path()).isEmpty());
}

void TstUpdateDlg::refusedNotesPageIsLoggedWithWhy_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("why");
    QTest::newRow("plain http to a LAN host") << "http://10.77.0.1/notes.html" << "plain http to a host that is not loopback";
    QTest::newRow("a user name and password") << "https://bob:hunter2@127.0.0.1/notes.html"
                                              << "the address carries a user name or password";
    QTest::newRow("another scheme") << "ftp://127.0.0.1/notes.html"
                                    << "scheme \"ftp\": https only, or plain http to a loopback host";
}

// A release notes page the rule refuses is logged with the reason that applies, without the
// address's user part; there is nothing to open.
void TstUpdateDlg::refusedNotesPageIsLoggedWithWhy()
{
    QFETCH(QString, page);
    QFETCH(QString, why);
    g_log.clear();
    g_previousHandler = qInstallMessageHandler(recordLog);
    const auto restore = qScopeGuard([] { qInstallMessageHandler(g_previousHandler); });
    QScopedPointer<updatedlg> dlg(makeDialog(QString(), -1, QString()));
    dlg->setUrl(page);
    QVERIFY(dlg->notesUrl().isEmpty());
    const QStringList refused = g_log.filter(QStringLiteral("Release notes page refused"));
    QCOMPARE(refused.size(), 1);
    QVERIFY2(refused.first().contains(why + QLatin1Char(':')), qPrintable(refused.first()));
    QVERIFY2(refused.first().contains(QStringLiteral("/notes.html")), qPrintable(refused.first()));
    QVERIFY2(!refused.first().contains(QStringLiteral("hunter2")), qPrintable(refused.first()));
}

void TstUpdateDlg::emptyPackageUrlChangesNothing()
{
    QScopedPointer<updatedlg> dlg(makeDialog(QString(), 10, md5Of("x")));
    dlg->show();
    auto *install = dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"));
    install->click();
    QCOMPARE(install->text(), QStringLiteral("安装更新"));
    QVERIFY(dlg->findChild<QLabel *>(QStringLiteral("lb_context"))->isVisible());
    QVERIFY(dlg->findChild<QPushButton *>(QStringLiteral("pbtn_close2"))->isVisible());
}

void TstUpdateDlg::closingDuringDownloadLeavesNoFile()
{
    QScopedPointer<updatedlg> dlg(makeStalledDialog("/slow/b.deb"));
    auto *progress = dlg->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    dlg->show();
    QSignalSpy closed(dlg.data(), &updatedlg::closeDialog);
    dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"))->click();
    // Half the package arrived.
    QTRY_COMPARE_WITH_TIMEOUT(progress->value(), 50, 20000);
    dlg->close();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!dlg->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(filesIn(m_saveDir->path()).isEmpty(), 20000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(filesIn(m_saveDir->path()).isEmpty());
    QCOMPARE(m_quits, 0);
}

// While the package comes, the progress bar stands under the texts and ends where they end,
// the dialog's margin short of its right edge.
void TstUpdateDlg::progressBarKeepsTheDialogsMargin()
{
    QScopedPointer<updatedlg> dlg(makeStalledDialog("/slow/m.deb"));
    // The application's logo comes with the program's resources, not with this test's.
    auto *logo = dlg->findChild<QLabel *>(QStringLiteral("lb_img"));
    if (logo->pixmap().isNull()) {
        QPixmap standIn(64, 64);
        standIn.fill(Qt::darkCyan);
        logo->setPixmap(standIn);
    }
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.data()));
    dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"))->click();
    auto *progress = dlg->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QTRY_COMPARE_WITH_TIMEOUT(progress->value(), 50, 20000);
    auto *title = dlg->findChild<QLabel *>(QStringLiteral("lb_title"));
    const QRect bar(progress->mapTo(dlg.data(), QPoint(0, 0)), progress->size());
    const QRect text(title->mapTo(dlg.data(), title->contentsRect().topLeft()), title->contentsRect().size());
    const int margin = dlg->layout()->contentsMargins().right();
    auto *cancel = dlg->findChild<QPushButton *>(QStringLiteral("pbtn_download"));
    QCOMPARE(bar.left(), text.left());
    QCOMPARE(bar.right(), text.right());
    QCOMPARE(bar.right(), cancel->mapTo(dlg.data(), QPoint(cancel->width() - 1, 0)).x());
    QCOMPARE(bar.right(), dlg->width() - margin - 1);
    QVERIFY(dlg->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/updatedlg-progress.png")));
    dlg->close();
    QTRY_VERIFY_WITH_TIMEOUT(filesIn(m_saveDir->path()).isEmpty(), 20000);
}

void TstUpdateDlg::forcedModeAsksBeforeQuitting()
{
    QScopedPointer<updatedlg> dlg(makeDialog(m_server.url(QStringLiteral("/pkg/c.deb")), 1, md5Of("x")));
    int shown = 0;
    bool answer = false;
    ModalDialogRunner::setRunner([&](QDialog *dialog) {
        if (dialog == dlg.data()) {  // the forced dialog itself: shown without blocking the test
            dialog->QDialog::show();
            return 0;
        }
        ++shown;
        if (answer)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    });
    dlg->setForceUpdate(true);
    QVERIFY(!(dlg->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dlg->windowFlags() & Qt::WindowMinimizeButtonHint));
    dlg->show();
    QVERIFY(dlg->isVisible());
    QVERIFY(!dlg->findChild<QPushButton *>(QStringLiteral("pbtn_close"))->isVisible());
    QVERIFY(!dlg->findChild<QPushButton *>(QStringLiteral("pbtn_close2"))->isVisible());
    QSignalSpy closed(dlg.data(), &updatedlg::closeDialog);

    dlg->close();  // declined: stays open, nothing ends
    QCOMPARE(shown, 1);
    QVERIFY(dlg->isVisible());
    QCOMPARE(closed.size(), 0);
    QCOMPARE(m_quits, 0);

    answer = true;
    dlg->close();  // confirmed: the application is asked to quit
    QCOMPARE(shown, 2);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(m_quits, 1);
}

void TstUpdateDlg::escapeNeverCloses()
{
    QScopedPointer<updatedlg> dlg(makeDialog(QString(), -1, QString()));
    dlg->show();
    QSignalSpy closed(dlg.data(), &updatedlg::closeDialog);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg.data(), &escape);
    QVERIFY(dlg->isVisible());
    QCOMPARE(closed.size(), 0);
}

void TstUpdateDlg::releaseNotesLinkGoesToBrowser()
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    PackageServer::Answer notes;
    notes.contentType = "text/html";
    notes.body = "<html><body><a id='l' href='https://example.org/release/3.6.0'>notes</a></body></html>";
    m_server.set("/notes.html", notes);

    QScopedPointer<updatedlg> dlg(makeDialog(QString(), -1, QString()));
    auto *view = dlg->findChild<QWebEngineView *>(QStringLiteral("webEngineView"));
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    dlg->setUrl(m_server.url(QStringLiteral("/notes.html")));
    dlg->show();
    // The notes load once the user opens them.
    QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("pbtn_notes")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
    QVERIFY(loaded.first().first().toBool());
    view->page()->runJavaScript(QStringLiteral("document.getElementById('l').click();"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/release/3.6.0"))},
                              30000);
    // The view stays on the notes.
    QCOMPARE(view->url(), QUrl(m_server.url(QStringLiteral("/notes.html"))));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// A notes page that sets no colours of its own, opened in the dialog as the program styles it
// (its dark palette): its text stands out from what it is drawn on, in the grab of the view.
void TstUpdateDlg::notesPageWithoutColoursIsReadable()
{
    const QPalette palette = qApp->palette();
    const QString sheet = qApp->styleSheet();
    const auto restore = qScopeGuard([&] {
        qApp->setStyleSheet(sheet);
        qApp->setPalette(palette);
    });
    AppTheme::apply(*qApp);
    PackageServer::Answer notes;
    notes.contentType = "text/html";
    notes.body = "<html><body><h1>What is new in 3.6.0</h1>"
                 "<p>Faster start-up, and the device list keeps its order.</p></body></html>";
    m_server.set("/plain-notes.html", notes);

    QScopedPointer<updatedlg> dlg(makeDialog(QString(), -1, QString()));
    auto *view = dlg->findChild<QWebEngineView *>(QStringLiteral("webEngineView"));
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    dlg->setUrl(m_server.url(QStringLiteral("/plain-notes.html")));
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.data()));
    QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("pbtn_notes")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
    QVERIFY(loaded.first().first().toBool());
    // The heading's band at the top of the page, once the page is painted.
    const QRect heading(0, 0, view->width(), 60);
    Readability::Ink ink;
    QImage shot;
    const bool readable = QTest::qWaitFor([&] {
        shot = dlg->grab().toImage();
        ink = Readability::inkIn(shot, heading.translated(view->mapTo(dlg.data(), QPoint(0, 0))));
        return ink.ratio >= Readability::kMinimumContrast;
    }, 15000);
    shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tst_updatedlg-plain-notes.png")));
    QVERIFY2(readable, qPrintable(QStringLiteral("text %1 on %2: contrast %3")
                                      .arg(ink.text.name(), ink.background.name())
                                      .arg(ink.ratio, 0, 'f', 2)));
}

QTEST_MAIN(TstUpdateDlg)
#include "tst_updatedlg.moc"
