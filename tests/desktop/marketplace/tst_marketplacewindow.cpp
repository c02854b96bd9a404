// The marketplace window as a user meets it on a real X server when its service cannot be
// reached: what it says, its Refresh button, and a search on top of that message. The grab stays
// in the build folder's "grabs" folder.
#include <apptheme.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <profiledialogs.h>
#include <searchlineedit.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

class tst_MarketplaceWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unreachableServiceIsSaid();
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

QTEST_MAIN(tst_MarketplaceWindow)
#include "tst_marketplacewindow.moc"
