#include "mac_utils.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QTest>

class tst_MacUtils : public QObject
{
    Q_OBJECT

private slots:
    void abortClosesTheOpenMenu();
    void forceQuitEndsModalLoopsAndTheEventLoop();
};

void tst_MacUtils::abortClosesTheOpenMenu()
{
    QMenu menu;
    menu.addAction("Quit");
    QMenu *sub = menu.addMenu("Microphone");
    sub->addAction("Built-in");
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    abortMacOSTrayIconEventLoop();
    QVERIFY(!menu.isVisible());
    QVERIFY(!QApplication::activePopupWidget());
    abortMacOSTrayIconEventLoop(); // nothing open: harmless
    postTrayIconMouseEvent();
}

void tst_MacUtils::forceQuitEndsModalLoopsAndTheEventLoop()
{
    QDialog dialog;
    bool dialogEnded = false;
    bool loopEnded = false;
    QTimer::singleShot(0, [&]() {
        QTimer::singleShot(50, []() { forceQuitMacOS(); });
        dialog.exec();
        dialogEnded = true;
    });
    QTimer::singleShot(5000, []() { QCoreApplication::exit(1); }); // safety net
    const int code = QCoreApplication::exec();
    loopEnded = true;
    QVERIFY(dialogEnded);
    QVERIFY(loopEnded);
    QCOMPARE(code, 0);
}

QTEST_MAIN(tst_MacUtils)
#include "tst_mac_utils.moc"
