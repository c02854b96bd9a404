#include "toast.h"
#include "tourguide.h"

#include <QPointer>
#include <QSignalSpy>
#include <QLabel>
#include <QTest>

namespace {

bool isGreen(QRgb c) { return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100; }

int greenPixels(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += isGreen(img.pixel(x, y)) ? 1 : 0;
    return n;
}

struct TourFixture {
    QWidget host;
    QWidget* target = nullptr;
    TourGuide* guide = nullptr;
    TourFixture()
    {
        host.resize(600, 400);
        host.setAutoFillBackground(true);
        QPalette p = host.palette();
        p.setColor(QPalette::Window, QColor(230, 230, 230));
        host.setPalette(p);
        target = new QWidget(&host);
        target->setGeometry(100, 100, 50, 50);
        guide = new TourGuide(&host, &host);
        guide->setGeometry(0, 0, 600, 400);
    }
    QImage render() { return host.grab().toImage(); }
};

} // namespace

class TestToastTourGuide : public QObject
{
    Q_OBJECT
private slots:
    void toastEndsAfterItsDuration()
    {
        QWidget parent;
        parent.resize(400, 300);
        QPointer<Toast> toast = new Toast(QStringLiteral("保存成功"), &parent, 0);
        QVERIFY(toast->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), 10000);
    }

    void toastIsCentredAboveTheBottomEdge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Copied");
        QTest::newRow("wider than its parent") << QString(80, QLatin1Char('W'));
    }
    void toastIsCentredAboveTheBottomEdge()
    {
        QFETCH(QString, text);
        QWidget parent;
        parent.setGeometry(200, 150, 300, 200);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        auto* toast = new Toast(text, &parent, 60000);
        const QPoint centre = parent.mapToGlobal(QPoint((300 - 1) / 2, (200 - 1) / 2));
        QCOMPARE(toast->pos().x(), static_cast<int>(centre.x() - toast->width() * 0.5));
        QCOMPARE(toast->pos().y(), static_cast<int>(centre.y() + 100 - toast->height() - 10));
        if (toast->width() > parent.width()) {
            QVERIFY(toast->pos().x() < parent.mapToGlobal(QPoint(0, 0)).x());
            QVERIFY(toast->pos().x() + toast->width() > parent.mapToGlobal(QPoint(300, 0)).x());
        }
    }

    // A plug-in's message of several lines shows whole: every line inside the toast.
    void toastShowsEveryLine()
    {
        QWidget parent;
        parent.setGeometry(200, 150, 800, 600);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QString text = QStringLiteral("First line of the plug-in's message\nsecond line\nand the last line, "
                                            "which is long enough to be wrapped once more by the toast");
        auto* toast = new Toast(text, &parent, 60000);
        auto* label = toast->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(toast->width() > 170 && toast->height() > 82);
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 px for %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        const QRect inToast(label->mapTo(toast, QPoint(0, 0)), label->size());
        QVERIFY(toast->rect().contains(inToast));
        delete toast;
    }

    void emptyTourClosesOnFirstClick()
    {
        TourFixture f;
        f.host.show();
        QSignalSpy done(f.guide, &TourGuide::signalsSetSizeWindows);
        const QImage before = f.render();
        QCOMPARE(QColor(before.pixel(10, 10)), QColor(230, 230, 230));
        QTest::mouseClick(f.guide, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(done.count(), 1);
        QVERIFY(!f.guide->isVisible());
    }

    void pagesDarkenAroundTheTargetAndAdvance()
    {
        TourFixture f;
        f.guide->onAddWidget(f.target, QStringLiteral("Keys"), {QStringLiteral("Drag an action here")}, WSAD_D);
        f.guide->onAddWidget(nullptr, QStringLiteral("Gone"), {}, WSAD_S);
        f.guide->onAddWidget(f.target, QStringLiteral("Odd side"), {QStringLiteral("tip")}, 7);
        f.host.show();
        QSignalSpy done(f.guide, &TourGuide::signalsSetSizeWindows);

        QImage img = f.render();
        QVERIFY(qGray(img.pixel(10, 10)) < 80);                // darkened outside the target
        QCOMPARE(QColor(img.pixel(125, 125)), QColor(230, 230, 230)); // the target stays lit
        QVERIFY(greenPixels(img, QRect(155, 115, 20, 20)) > 0);  // arrow on its right

        QTest::mouseClick(f.guide, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.guide->currentIndex(), 1);
        img = f.render();
        QCOMPARE(QColor(img.pixel(10, 10)), QColor(230, 230, 230)); // null target: nothing painted

        QTest::mouseClick(f.guide, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.guide->currentIndex(), 2);
        img = f.render();
        QVERIFY(qGray(img.pixel(10, 10)) < 80);
        QCOMPARE(greenPixels(img, QRect(70, 70, 110, 110)), 0); // unknown side: no arrow
        QCOMPARE(done.count(), 0);

        QTest::mouseClick(f.guide, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(done.count(), 1);
        QVERIFY(!f.guide->isVisible());
        QCOMPARE(f.guide->currentIndex(), 2);
    }
};

QTEST_MAIN(TestToastTourGuide)
#include "tst_toasttourguide.moc"
