#include <windowlanguage.h>
#include "bundlehome.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <devicemanager.h>
#include <modaldialogrunner.h>
#include <translatorresources.h>

#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// The application's update check and the deck's firmware check against a service that refuses,
// one that says nothing and one that answers HTTP 500: each is told in its own words, in the
// window's language, in a notice of its own.
class tst_UpdateCheckWords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void failedChecksAreToldByKind_data();
    void failedChecksAreToldByKind();

private:
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
};

void tst_UpdateCheckWords::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
}

void tst_UpdateCheckWords::failedChecksAreToldByKind_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    const QString english = QStringLiteral("The update check failed: %1. Try again later.");
    const QString german = QStringLiteral("Die Suche nach Updates ist fehlgeschlagen: %1. Versuchen Sie es später erneut.");
    QTest::newRow("refused, en") << "refused" << "en" << english.arg("Connection refused by %1");
    QTest::newRow("refused, de") << "refused" << "de" << german.arg("Verbindung von %1 abgelehnt");
    QTest::newRow("silent, en") << "silent" << "en" << english.arg("No answer in time");
    QTest::newRow("silent, de") << "silent" << "de" << german.arg("Keine rechtzeitige Antwort");
    QTest::newRow("HTTP 500, en") << "HTTP 500" << "en"
                                  << english.arg("The server answered with an error (HTTP 500)");
    QTest::newRow("HTTP 500, de") << "HTTP 500" << "de"
                                  << german.arg("Der Server antwortete mit einem Fehler (HTTP 500)");
}

void tst_UpdateCheckWords::failedChecksAreToldByKind()
{
    QFETCH(QString, service);
    QFETCH(QString, language);
    QFETCH(QString, told);

    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
    const QString where = QStringLiteral("127.0.0.1:%1").arg(peer.serverPort());
    if (service == QLatin1String("refused"))
        peer.close();
    QList<QTcpSocket *> held;
    connect(&peer, &QTcpServer::newConnection, &peer, [&] {
        while (QTcpSocket *socket = peer.nextPendingConnection()) {
            held << socket;
            if (service != QLatin1String("HTTP 500"))
                continue;
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (!socket->peek(1 << 16).contains("\r\n\r\n"))
                    return;
                socket->readAll();
                const QByteArray body = R"({"succ":false,"code":500,"error":"internal"})";
                socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        }
    });

    QStringList notices;
    ModalDialogRunner::setRunner([&notices](QDialog *dialog) {
        if (dialog->objectName() == QLatin1String("windowNotice")) {
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    texts << label->text();
            }
            notices << texts.join(QLatin1Char('|'));
        }
        return int(QDialog::Accepted);
    });
    const auto restoreRunner = qScopeGuard([] { ModalDialogRunner::setRunner({}); });

    TaveloDeck window;
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    window.updateService().setOrigin(QUrl(QStringLiteral("http://%1").arg(where)));
    window.updateService().setStallTimeout(800);
    QSignalSpy firmwareMessages(&window, &TaveloDeck::firmwareUpdateMessage);
    window.updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.0.0"));

    const QString expected = told.contains(QLatin1String("%1")) ? told.arg(where) : told;
    QTRY_COMPARE_WITH_TIMEOUT(firmwareMessages.size(), 1, 15000);
    QCOMPARE(firmwareMessages.first().first().toString(), expected);
    // One notice for each check; each shows its text as rich text: the words are inside it.
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 2, 15000);
    for (const QString &notice : std::as_const(notices))
        QVERIFY2(notice.contains(expected), qPrintable(notice));
}

QTEST_MAIN(tst_UpdateCheckWords)
#include "tst_updatecheckwords.moc"
