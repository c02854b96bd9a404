#include "screen_off_window.h"
#include "ui_resources.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString picture(const QTemporaryDir &dir, const QString &name, QSize size, QColor colour = Qt::gray)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}
}

class tst_ScreenOffWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { deckUiInitResources(); }

    void placement_data();
    void placement();
    void builtInWallpaper();
    void slideshowOrder();
    void singlePictureStays();
    void unreadableAndEmpty();
};

void tst_ScreenOffWindow::placement_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("shown");
    QTest::newRow("full HD fitted") << QSize(1920, 1080) << QRect(14, 11, 1220, 686);
    QTest::newRow("smaller kept") << QSize(800, 600) << QRect(224, 54, 800, 600);
    QTest::newRow("exact area") << QSize(1220, 708) << QRect(14, 0, 1220, 708);
    QTest::newRow("built-in size") << QSize(260, 260) << QRect(227, 45, 630, 630);
    QTest::newRow("near built-in size") << QSize(260, 300) << QRect(494, 204, 260, 300);
}

void tst_ScreenOffWindow::placement()
{
    QFETCH(QSize, image);
    QFETCH(QRect, shown);
    QTemporaryDir dir;
    ScreenOffWindow window;
    window.setIconPath(picture(dir, QStringLiteral("wall.png"), image));
    QCOMPARE(window.imageLabel()->geometry(), shown);
    // The picture keeps its aspect inside the label, so a side may lose a pixel to rounding.
    const QSize size = window.imageLabel()->pixmap(Qt::ReturnByValue).size();
    QVERIFY(qAbs(size.width() - shown.width()) <= 1 && qAbs(size.height() - shown.height()) <= 1);
}

void tst_ScreenOffWindow::builtInWallpaper()
{
    ScreenOffWindow window;
    window.setIconList({QStringLiteral(":/resource/icon/wallpaper.png")});
    window.start();
    QCOMPARE(window.imageLabel()->geometry(), QRect(227, 45, 630, 630));
}

void tst_ScreenOffWindow::slideshowOrder()
{
    QTemporaryDir dir;
    const QStringList list{picture(dir, QStringLiteral("a.png"), QSize(100, 100)),
                           picture(dir, QStringLiteral("b.png"), QSize(100, 100)),
                           picture(dir, QStringLiteral("c.png"), QSize(100, 100))};
    ScreenOffWindow window;
    QCOMPARE(window.timer()->interval(), 10000);
    window.timer()->setInterval(20);
    window.setIconList(list);
    window.start();
    QVERIFY(window.timer()->isActive());
    QCOMPARE(window.iconPath(), list.at(1));
    QTRY_COMPARE(window.iconPath(), list.at(2));
    QTRY_COMPARE(window.iconPath(), list.at(0));
    window.finish();
    QVERIFY(!window.timer()->isActive());
    QVERIFY(!window.imageLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void tst_ScreenOffWindow::singlePictureStays()
{
    QTemporaryDir dir;
    ScreenOffWindow window;
    window.setIconList({picture(dir, QStringLiteral("only.png"), QSize(100, 100))});
    window.start();
    QVERIFY(!window.timer()->isActive());
    QCOMPARE(window.index(), 0);
    QVERIFY(!window.imageLabel()->pixmap(Qt::ReturnByValue).isNull());
}

void tst_ScreenOffWindow::unreadableAndEmpty()
{
    QTemporaryDir dir;
    const QString good = picture(dir, QStringLiteral("good.png"), QSize(100, 100));
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    ScreenOffWindow window;
    window.timer()->setInterval(20);
    window.setIconList({good, bad});
    window.start(); // shows the second entry first: the unreadable one blanks the screen
    QVERIFY(window.imageLabel()->pixmap(Qt::ReturnByValue).isNull());
    QTRY_COMPARE(window.iconPath(), good);
    QVERIFY(!window.imageLabel()->pixmap(Qt::ReturnByValue).isNull());

    window.setIconList({});
    window.start();
    QVERIFY(window.imageLabel()->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(window.timer()->isActive());
}

QTEST_MAIN(tst_ScreenOffWindow)
#include "tst_screenoffwindow.moc"
