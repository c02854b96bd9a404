// Windows on an X server without a compositing manager (the test's own Xvfb has none): a card
// dialog's scrim dims a picture of its host instead of turning the whole window black, and a
// pop-up menu with round corners is drawn opaque.

#include "desktopcompositing.h"
#include "scrimdialog.h"

#include <apptheme.h>

#include <QApplication>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QTest>

class tst_DesktopCompositing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scrimDimsTheHost();
    void menusAreOpaque();
};

void tst_DesktopCompositing::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("this test runs on an X server (run-on-xvfb)");
    QVERIFY(!DesktopCompositing::isActive());
    AppTheme::apply(*qApp);
}

void tst_DesktopCompositing::scrimDimsTheHost()
{
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor(200, 40, 40));
    host.setPalette(palette);
    host.setGeometry(100, 100, 400, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    ScrimDialog scrim(&host);
    scrim.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scrim));
    QTRY_COMPARE(scrim.geometry(), host.geometry());
    // What the screen shows at the middle of the window: the host's red, dimmed, not black.
    QColor shown;
    QTRY_VERIFY_WITH_TIMEOUT((shown = QGuiApplication::primaryScreen()->grabWindow(0, 300, 250, 1, 1).toImage().pixelColor(0, 0)).red() > 60, 5000);
    QVERIFY2(shown.red() < 160 && shown.red() > shown.green() * 2, qPrintable(shown.name()));
}

void tst_DesktopCompositing::menusAreOpaque()
{
    QMenu menu;
    menu.setAttribute(Qt::WA_TranslucentBackground);
    menu.setStyleSheet(QStringLiteral("QMenu { background: #18191B; border-radius: 8px; }"));
    menu.addAction(QStringLiteral("Rename"));
    menu.popup(QPoint(600, 500));
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(!menu.testAttribute(Qt::WA_TranslucentBackground));
    // The corner pixel is not black, once the menu is drawn.
    QColor corner;
    const auto cornerDrawn = [&] {
        corner = QGuiApplication::primaryScreen()->grabWindow(0, menu.x(), menu.y(), 1, 1).toImage().pixelColor(0, 0);
        return corner.lightness() > 10;
    };
    QVERIFY2(QTest::qWaitFor(cornerDrawn, 10000), qPrintable(corner.name()));
    menu.hide();
}

QTEST_MAIN(tst_DesktopCompositing)
#include "tst_desktopcompositing.moc"
