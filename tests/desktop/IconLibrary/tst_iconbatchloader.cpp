#include <iconbatchloader.h>
#include <iconloadqueuethread.h>
#include <limitgridlayout.h>

#include <QGridLayout>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_IconBatchLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void batchesAndPlaces();
    void heldBackCellsGetNoThumbnails();
    void thumbnailsAndClicks();
    void emptyListStartsNothing();
    void stopLeavesASharedQueueRunning();

private:
    QList<ImageFile*> makeImages(int count, const QString& path = QStringLiteral("/none/x_%1.png"));
    QList<ImageFile*> m_images;
    IconLibraryWindowConfig m_config;
    QMap<QString, QPixmap> m_cache;
};

void tst_IconBatchLoader::init()
{
    m_cache.clear();
}

void tst_IconBatchLoader::cleanup()
{
    qDeleteAll(m_images);
    m_images.clear();
}

QList<ImageFile*> tst_IconBatchLoader::makeImages(int count, const QString& path)
{
    QList<ImageFile*> list;
    for (int i = 0; i < count; ++i)
        list << new ImageFile(path.arg(i));
    m_images << list;
    return list;
}

void tst_IconBatchLoader::batchesAndPlaces()
{
    IconBatchLoader loader(&m_config, m_cache, false, 80, 320);
    int finished = 0;
    loader.initialize(makeImages(81), nullptr, [&] { ++finished; }, nullptr);
    loader.start();
    auto* grid = qobject_cast<QGridLayout*>(loader.get_widget()->layout());
    QCOMPARE(grid->count(), 80);
    QCOMPARE(finished, 0);
    QTRY_COMPARE_WITH_TIMEOUT(grid->count(), 81, 10000);
    QCOMPARE(finished, 1);
    // With 8 columns, index 8 is row 1, column 0.
    int row = -1, column = -1, rs, cs;
    const QList<QWidget*> cells = loader.get_widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < grid->count(); ++i) {
        QWidget* cell = grid->itemAt(i)->widget();
        if (cell && cell->findChild<QLabel*>()->property("file_path") == "/none/x_8.png")
            grid->getItemPosition(i, &row, &column, &rs, &cs);
    }
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
    QVERIFY(cells.size() >= 81);
}

void tst_IconBatchLoader::heldBackCellsGetNoThumbnails()
{
    IconLoadQueueThread queue;
    IconBatchLoader loader(&m_config, m_cache, false, 2000, 10);
    int requested = 0;
    loader.initialize(makeImages(1001), nullptr, nullptr, &queue);
    auto* layout = loader.get_widget()->findChild<LimitGridLayout*>();
    QVERIFY(layout);
    connect(layout, &LimitGridLayout::loadWidget, this, [&] { ++requested; });
    loader.start();
    QCOMPARE(requested, 1000);
    QCOMPARE(layout->heldBackCount(), 1);
    QLabel* ellipsis = nullptr;
    for (QLabel* label : loader.get_widget()->findChildren<QLabel*>())
        if (label->property("isEllipsis").toInt() == 1)
            ellipsis = label;
    QVERIFY(ellipsis);
    int row, column, rs, cs;
    layout->getItemPosition(layout->indexOf(ellipsis), &row, &column, &rs, &cs);
    QCOMPARE(row, 1000 / 8);
    QCOMPARE(column, 1000 % 8);
    QTest::mouseClick(ellipsis, Qt::LeftButton);
    QCOMPARE(requested, 1001);
    QCOMPARE(layout->heldBackCount(), 0);
}

void tst_IconBatchLoader::thumbnailsAndClicks()
{
    QTemporaryDir dir;
    QImage image(100, 50, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dir.filePath("wide_one.png")));
    IconBatchLoader loader(&m_config, m_cache, false, 80, 320);
    QList<QPair<QLabel*, QWidget*>> clicks;
    QList<Qt::MouseButton> buttons;
    loader.initialize(makeImages(1, dir.filePath("wide_one.png")),
                      [&](QMouseEvent* event, QLabel* label, QWidget* cell) {
                          clicks << qMakePair(label, cell);
                          buttons << event->button();
                      },
                      nullptr, nullptr);
    loader.start();
    QLabel* label = loader.get_widget()->findChild<QLabel*>();
    QVERIFY(label);
    QTRY_VERIFY_WITH_TIMEOUT(!label->pixmap().isNull(), 10000);
    QCOMPARE(label->pixmap().size(), QSize(38, 19));
    QVERIFY(m_cache.contains(dir.filePath("wide_one.png")));

    QTest::mousePress(label, Qt::RightButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first, label);
    QCOMPARE(buttons.first(), Qt::RightButton);
    QTest::mousePress(label->parentWidget(), Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
}

void tst_IconBatchLoader::emptyListStartsNothing()
{
    IconBatchLoader loader(&m_config, m_cache, false, 80, 320);
    int finished = 0;
    loader.initialize({}, nullptr, [&] { ++finished; }, nullptr);
    loader.start();
    QVERIFY(!loader.is_running());
    QCOMPARE(finished, 0);
}

void tst_IconBatchLoader::stopLeavesASharedQueueRunning()
{
    IconLoadQueueThread queue;
    queue.start();
    IconBatchLoader loader(&m_config, m_cache, false, 10, 50);
    loader.initialize(makeImages(100), nullptr, nullptr, &queue);
    loader.start();
    QPointer<QWidget> grid = loader.get_widget();
    loader.stop();
    QVERIFY(grid.isNull());
    QVERIFY(!loader.get_widget());
    QVERIFY(queue.isRunning());
    QTest::qWait(150);
    QVERIFY(!loader.is_running());
}

QTEST_MAIN(tst_IconBatchLoader)
#include "tst_iconbatchloader.moc"
