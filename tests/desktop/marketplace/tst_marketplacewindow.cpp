// The marketplace window as a user meets it on a real X server when its service cannot be
// reached, or answers with an error: what it says, its Refresh button, and a search on top of that
// message; and while it fetches its catalogue. The grabs stay in the build folder's "grabs" folder.
#include <apptheme.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <profiledialogs.h>
#include <searchlineedit.h>
#include <translatorresources.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTranslator>

class tst_MarketplaceWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unreachableServiceIsSaid();
    void serviceErrorIsSaidInTheLanguage_data();
    void serviceErrorIsSaidInTheLanguage();
};

void tst_MarketplaceWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The look the application gives every window.
    AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}

void tst_MarketplaceWindow::unreachableServiceIsSaid()
{
    // A loopback port where nothing listens: every request is refused at once.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const QUrl base(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
    probe.close();

    MarketplaceWidget window("en_US");
    MarketplaceServices services;
    services.serviceBase = base;
    window.setServices(services);
    window.resize(800, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Three attempts five seconds apart, then the last word and the Refresh button.
    QTRY_VERIFY_WITH_TIMEOUT(window.queryMessage().contains(QStringLiteral("点击“刷新”")), 30000);
    const QString message = window.queryMessage();
    QVERIFY2(message.contains(QStringLiteral("无法连接应用市场服务")), qPrintable(message));
    QVERIFY2(!message.contains("3/3") && !message.contains(QStringLiteral("产品")), qPrintable(message));
    auto* refresh = window.findChild<QPushButton*>("pushButton_refresh");
    QVERIFY(refresh && refresh->isVisible() && refresh->isEnabled());
    // Framed as the type buttons are: the middle of its left edge is the frame's colour.
    const QImage button = refresh->grab().toImage();
    QCOMPARE(button.pixelColor(0, button.height() / 2), QColor("#65686D"));

    // A search over the empty catalogue: one message, not two drawn over each other.
    auto* field = window.findChild<SearchLineEdit*>();
    QVERIFY(field && field->innerEdit);
    QLineEdit* search = field->innerEdit;
    search->setFocus();
    QTest::keyClicks(search, "relay");
    QCOMPARE(search->text(), QString("relay"));
    auto* notFound = window.findChild<QLabel*>("notFoundLabel");
    auto* queryLabel = window.findChild<QLabel*>("queryMessageLabel");
    QVERIFY(notFound && queryLabel);
    QVERIFY(queryLabel->isVisible());
    QVERIFY(!notFound->isVisible() || !notFound->geometry().intersects(queryLabel->geometry()));
    // The message fits its label: no line cut off.
    QVERIFY(queryLabel->height() >= queryLabel->heightForWidth(queryLabel->width()));

    // Painted and flushed to the X server before the grab reads it back.
    window.repaint();
    QCoreApplication::processEvents();
    const QString grabs = QStringLiteral(TAVELO_BUILD_DIR "/grabs");
    QVERIFY(QDir().mkpath(grabs));
    QVERIFY(window.screen()->grabWindow(window.winId()).save(grabs + "/marketplace-unreachable.png"));

    // Refresh asks again and the cycle starts over.
    refresh->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.queryMessage().contains(QStringLiteral("正在重试（第 1 次，共 3 次）")), 10000);
}

void tst_MarketplaceWindow::serviceErrorIsSaidInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("loading");
    QTest::addColumn<QString>("failed");  // the last word of the cycle
    QTest::newRow("English") << "en" << "Loading the marketplace catalogue..."
                             << "The marketplace service failed: The server answered with an error (HTTP 500). Press "
                                "Refresh to try again later.";
    QTest::newRow("German") << "de" << "Der Katalog des Marktplatzes wird geladen ..."
                            << "Der Marktplatz-Dienst meldet einen Fehler: Der Server antwortete mit einem Fehler (HTTP "
                               "500). Klicken Sie später auf „Aktualisieren“, um es erneut zu versuchen.";
}

// A service that takes its time and then answers HTTP 500: first the list says the catalogue is
// being fetched, then that the service failed, with its status, in the window's language.
void tst_MarketplaceWindow::serviceErrorIsSaidInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, loading);
    QFETCH(QString, failed);
    QTranslator translator;
    QVERIFY(translator.load(":" + translatorResourceFolder() + "/lang_" + language + ".qm"));
    QCoreApplication::installTranslator(&translator);
    // The first request is held until the grab of the fetching list; every answer is a 500.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket*> held;
    bool hold = true;
    const auto answer = [](QTcpSocket* socket) {
        socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        socket->disconnectFromHost();
    };
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                if (!socket->peek(64 << 10).contains("\r\n\r\n"))
                    return;
                socket->readAll();
                if (hold)
                    held << socket;
                else
                    answer(socket);
            });
        }
    });

    CatalogueTiming timing;
    timing.retryDelayMs = 200;
    MarketplaceWidget window(language == QLatin1String("de") ? "de_DE" : "en_US", nullptr, timing);
    MarketplaceServices services;
    services.serviceBase = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    window.setServices(services);
    window.resize(800, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(!held.isEmpty(), 10000);
    QCOMPARE(window.loadingMessage(), loading);
    auto* label = window.findChild<QLabel*>("loadingLabel");
    QVERIFY(label && label->isVisible());
    QVERIFY(label->height() >= label->heightForWidth(label->width()));
    const QString grabs = QStringLiteral(TAVELO_BUILD_DIR "/grabs");
    QVERIFY(QDir().mkpath(grabs));
    window.repaint();
    QCoreApplication::processEvents();
    QVERIFY(window.screen()->grabWindow(window.winId()).save(grabs + "/marketplace-loading-" + language + ".png"));

    hold = false;
    for (QTcpSocket* socket : std::as_const(held))
        answer(socket);
    QTRY_COMPARE_WITH_TIMEOUT(window.queryMessage(), failed, 20000);
    QVERIFY(window.loadingMessage().isEmpty());
    auto* queryLabel = window.findChild<QLabel*>("queryMessageLabel");
    QVERIFY(queryLabel && queryLabel->height() >= queryLabel->heightForWidth(queryLabel->width()));
    window.repaint();
    QCoreApplication::processEvents();
    QVERIFY(window.screen()->grabWindow(window.winId()).save(grabs + "/marketplace-service-error-" + language + ".png"));
    window.close();
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(tst_MarketplaceWindow)
#include "tst_marketplacewindow.moc"
