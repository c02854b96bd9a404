#include "neighbours/imagestruct.h"
#include "layoutwidget.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMovie>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A cell fills 126 x 140 device pixels, which paint as the whole 36 x 40 cell.
const QRect kWholeCell(0, 0, 126, 140);

PluginLayoutItem layer(const QString& key, int type, const QRect& rect = kWholeCell)
{
    PluginLayoutItem item;
    item.key = key;
    item.type = type;
    item.enabled = true;
    item.rect = rect;
    return item;
}

PluginLayout layoutOf(const QList<PluginLayoutItem>& items, const QString& id = QStringLiteral("L1"),
                      const QString& path = QString())
{
    PluginLayout layout;
    layout.id = id;
    layout.path = path;
    for (const PluginLayoutItem& item : items)
        layout.items.insert(item.key, item);
    return layout;
}

QImage solidImage(const QColor& color, const QSize& size = QSize(8, 8))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QString dataUrl(const QColor& color)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    solidImage(color).save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// A one-pixel red GIF.
const QByteArray kRedGif = QByteArray::fromHex("47494638396101000100800000ff000000000021f90400000000002c"
                                               "00000000010001000002024401003b");

QColor pixel(QWidget& widget, int x, int y)
{
    return widget.grab().toImage().pixelColor(x, y);
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

// Left-most and right-most columns with light pixels (the text) on the black cell.
QPair<int, int> inkColumns(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int left = image.width();
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) > 90) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

class tst_LayoutWidget : public QObject
{
    Q_OBJECT

private slots:
    void positionsReachTheirCell();
    void emptinessFollowsTheLayoutId();
    void barFill_data();
    void barFill();
    void textAlignment_data();
    void textAlignment();
    void equalZOrderKeepsKeyOrder();
    void dataUrlPictureIsCachedPerLayer();
    void filePictureIsCachedPerLayer();
    void relativeReferenceWithoutPath();
    void gifMovieIsCreatedOnce();
    void runtimePictures();
};

void tst_LayoutWidget::positionsReachTheirCell()
{
    EncoderLayoutWidget row;
    QCOMPARE(row.size(), QSize(127, 56));
    for (int position = 0; position < 3; ++position) {
        QCOMPARE(row.item(position)->position(), position);
        QCOMPARE(row.item(position)->size(), QSize(36, 40));
    }
    row.onLayoutUpdate(-1, layoutOf({}, QStringLiteral("minus")));
    row.onLayoutUpdate(3, layoutOf({}, QStringLiteral("three")));
    QVERIFY(row.isEmpty());

    row.onLayoutUpdate(1, layoutOf({}, QStringLiteral("one")));
    QCOMPARE(row.item(1)->layoutId(), QStringLiteral("one"));
    QVERIFY(row.item(0)->layoutId().isEmpty());
    QVERIFY(row.item(2)->layoutId().isEmpty());

    // A cell takes only its own position, also when called directly.
    row.item(1)->onLayoutUpdate(0, layoutOf({}, QStringLiteral("zero")));
    QCOMPARE(row.item(1)->layoutId(), QStringLiteral("one"));
}

void tst_LayoutWidget::emptinessFollowsTheLayoutId()
{
    EncoderLayoutWidget row;
    PluginLayoutItem hidden = layer(QStringLiteral("title"), PluginLayoutItem::Text);
    hidden.enabled = false;
    row.onLayoutUpdate(2, layoutOf({hidden}, QStringLiteral("disabled"), QStringLiteral("/plugins/p")));
    QVERIFY(row.item(2)->layers().isEmpty());
    QCOMPARE(row.item(2)->layoutPath(), QStringLiteral("/plugins/p"));
    QVERIFY(!row.isEmpty());

    row.onLayoutUpdate(2, PluginLayout());
    QVERIFY(row.isEmpty());
}

void tst_LayoutWidget::barFill_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("fillColor");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<bool>("leftFilled");
    QTest::addColumn<bool>("rightFilled");
    QTest::addColumn<QColor>("fill");

    const QColor red(255, 0, 0);
    const QColor defaultFill(0, 180, 0);
    QTest::newRow("half") << 50 << 0 << 100 << "#ff0000" << 0 << true << false << red;
    QTest::newRow("above max is full") << 150 << 0 << 100 << "#ff0000" << -1 << true << true << red;
    QTest::newRow("below min is empty") << -5 << 0 << 100 << "#ff0000" << 0 << false << false << red;
    QTest::newRow("empty range is empty") << 10 << 10 << 10 << "#ff0000" << 0 << false << false << red;
    QTest::newRow("unparsable fill colour") << 100 << 0 << 100 << "nonsense" << 0 << true << true << defaultFill;
}

void tst_LayoutWidget::barFill()
{
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(QString, fillColor);
    QFETCH(int, borderWidth);
    QFETCH(bool, leftFilled);
    QFETCH(bool, rightFilled);
    QFETCH(QColor, fill);

    PluginLayoutItem bar = layer(QStringLiteral("bar"), PluginLayoutItem::Bar);
    bar.barValue = value;
    bar.min = min;
    bar.max = max;
    bar.barFillColor = fillColor;
    bar.borderWidth = borderWidth;
    bar.barBorderColor = QStringLiteral("blue");
    EncoderItemWidget cell(0);
    cell.setLayoutItems(layoutOf({bar}));

    const QColor track(30, 30, 30);
    QVERIFY(near(pixel(cell, 2, 20), leftFilled ? fill : track));
    QVERIFY(near(pixel(cell, 33, 20), rightFilled ? fill : track));
    // No frame without a positive width: the edge shows the bar itself.
    QVERIFY(near(pixel(cell, 0, 0), leftFilled ? fill : track));
}

void tst_LayoutWidget::textAlignment_data()
{
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("where");
    QTest::newRow("right in capitals") << "RIGHT" << "ii" << "right";
    QTest::newRow("left") << "left" << "ii" << "left";
    QTest::newRow("unknown word centres") << "middle" << "ii" << "centre";
    QTest::newRow("empty centres") << "" << "ii" << "centre";
    QTest::newRow("too wide starts left") << "right" << "WWWWWWWWWWWW" << "left";
}

void tst_LayoutWidget::textAlignment()
{
    QFETCH(QString, alignment);
    QFETCH(QString, text);
    QFETCH(QString, where);

    PluginLayoutItem label = layer(QStringLiteral("title"), PluginLayoutItem::Text);
    label.background = QStringLiteral("black");
    label.color = QStringLiteral("white");
    label.fontSize = 8;
    label.alignment = alignment;
    label.text = text;
    EncoderItemWidget cell(0);
    cell.setLayoutItems(layoutOf({label}));

    const auto [left, right] = inkColumns(cell);
    QVERIFY2(right >= left, "no text drawn");
    if (where == QLatin1String("left")) {
        QVERIFY2(left <= 3, qPrintable(QString::number(left)));
    } else if (where == QLatin1String("right")) {
        QVERIFY2(right >= 32 && left > 10, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    } else {
        QVERIFY2(left > 5 && right < 30, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        QVERIFY(qAbs((left + right) / 2 - 18) <= 3);
    }
}

void tst_LayoutWidget::equalZOrderKeepsKeyOrder()
{
    PluginLayoutItem a = layer(QStringLiteral("a"), PluginLayoutItem::Unknown);
    a.background = QStringLiteral("red");
    PluginLayoutItem b = layer(QStringLiteral("b"), PluginLayoutItem::Unknown);
    b.background = QStringLiteral("#0000ff");
    EncoderItemWidget cell(0);
    cell.setLayoutItems(layoutOf({b, a}));
    QVERIFY(near(pixel(cell, 18, 20), Qt::blue));

    a.zOrder = 2;
    b.zOrder = 1;
    cell.setLayoutItems(layoutOf({a, b}));
    QVERIFY(near(pixel(cell, 18, 20), Qt::red));
}

// A plug-in that sends a new picture every moment must not fill the cell with old ones.
void tst_LayoutWidget::dataUrlPictureIsCachedPerLayer()
{
    EncoderItemWidget cell(0);
    PluginLayoutItem icon = layer(QStringLiteral("icon"), PluginLayoutItem::Pixmap);
    icon.value = dataUrl(Qt::red);
    cell.setLayoutItems(layoutOf({icon}));
    QVERIFY(near(pixel(cell, 18, 20), Qt::red));
    QCOMPARE(cell.cachedPictureCount(), 1);

    for (const QColor& color : {QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow)}) {
        icon.value = dataUrl(color);
        cell.setLayoutItems(layoutOf({icon}));
        QVERIFY(near(pixel(cell, 18, 20), color));
        QCOMPARE(cell.cachedPictureCount(), 1);
    }

    // A layout without the layer lets its picture go.
    cell.setLayoutItems(layoutOf({layer(QStringLiteral("title"), PluginLayoutItem::Text)}));
    QCOMPARE(cell.cachedPictureCount(), 0);

    // A broken data URL draws nothing and caches nothing.
    icon.value = QStringLiteral("data:image/png;base64,@@@");
    icon.background = QStringLiteral("black");
    cell.setLayoutItems(layoutOf({icon}));
    QVERIFY(near(pixel(cell, 18, 20), Qt::black));
    QCOMPARE(cell.cachedPictureCount(), 0);
}

void tst_LayoutWidget::filePictureIsCachedPerLayer()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(solidImage(Qt::red).save(folder.filePath(QStringLiteral("pic.png"))));
    QVERIFY(solidImage(Qt::green).save(folder.filePath(QStringLiteral("other.png"))));

    EncoderItemWidget cell(0);
    PluginLayoutItem icon = layer(QStringLiteral("icon"), PluginLayoutItem::Pixmap);
    icon.value = QStringLiteral("pic.png");
    cell.setLayoutItems(layoutOf({icon}, QStringLiteral("L1"), folder.path()));
    QVERIFY(near(pixel(cell, 18, 20), Qt::red));

    // Loaded once: a changed file under the same reference is still served from the cache.
    QVERIFY(solidImage(Qt::blue).save(folder.filePath(QStringLiteral("pic.png"))));
    cell.setLayoutItems(layoutOf({icon}, QStringLiteral("L1"), folder.path()));
    QVERIFY(near(pixel(cell, 18, 20), Qt::red));

    // A new reference replaces the layer's picture.
    icon.value = QStringLiteral("other.png");
    cell.setLayoutItems(layoutOf({icon}, QStringLiteral("L1"), folder.path()));
    QVERIFY(near(pixel(cell, 18, 20), Qt::green));
    QCOMPARE(cell.cachedPictureCount(), 1);

    // Two layers showing one file at different sizes each keep their own picture.
    PluginLayoutItem small = layer(QStringLiteral("small"), PluginLayoutItem::Pixmap, QRect(0, 0, 35, 35));
    small.value = QStringLiteral("other.png");
    cell.setLayoutItems(layoutOf({icon, small}, QStringLiteral("L1"), folder.path()));
    QVERIFY(near(pixel(cell, 5, 5), Qt::green));
    QCOMPARE(cell.cachedPictureCount(), 2);
}

void tst_LayoutWidget::relativeReferenceWithoutPath()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(solidImage(Qt::green).save(folder.filePath(QStringLiteral("rel.png"))));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    EncoderItemWidget cell(0);
    PluginLayoutItem icon = layer(QStringLiteral("icon"), PluginLayoutItem::Pixmap);
    icon.value = QStringLiteral("rel.png");
    cell.setLayoutItems(layoutOf({icon}));
    const QColor seen = pixel(cell, 18, 20);
    QDir::setCurrent(previous);
    QVERIFY(near(seen, Qt::green));
}

void tst_LayoutWidget::gifMovieIsCreatedOnce()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile gif(folder.filePath(QStringLiteral("spin.GIF")));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    gif.write(kRedGif);
    gif.close();

    EncoderItemWidget cell(0);
    PluginLayoutItem icon = layer(QStringLiteral("icon"), PluginLayoutItem::Pixmap);
    icon.value = QStringLiteral("spin.GIF");
    cell.setLayoutItems(layoutOf({icon}, QStringLiteral("L1"), folder.path()));
    // The first paint starts the movie; its frames arrive with the next paints.
    QTRY_VERIFY_WITH_TIMEOUT(near(pixel(cell, 18, 20), Qt::red), 5000);
    QCOMPARE(cell.movieCount(), 1);
    QCOMPARE(cell.cachedPictureCount(), 0);
    QVERIFY(near(pixel(cell, 18, 20), Qt::red));
    QCOMPARE(cell.movieCount(), 1);

    // Empty value, no run-time picture: only the background.
    icon.value.clear();
    icon.background = QStringLiteral("#0000ff");
    cell.setLayoutItems(layoutOf({icon}, QStringLiteral("L1"), folder.path()));
    QVERIFY(near(pixel(cell, 18, 20), Qt::blue));
}

void tst_LayoutWidget::runtimePictures()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString gifPath = folder.filePath(QStringLiteral("a.gif"));
    QFile gif(gifPath);
    QVERIFY(gif.open(QIODevice::WriteOnly));
    gif.write(kRedGif);
    gif.close();

    EncoderItemWidget cell(0);
    PluginLayoutItem icon = layer(QStringLiteral("icon"), PluginLayoutItem::Pixmap);
    auto still = std::make_shared<ImageStruct>();
    still->type = 0;
    still->pixmap = QPixmap::fromImage(solidImage(Qt::green));
    icon.image = still;
    cell.setLayoutItems(layoutOf({icon}));
    QVERIFY(near(pixel(cell, 18, 20), Qt::green));

    auto animated = std::make_shared<ImageStruct>();
    animated->type = 1;
    animated->movie = QSharedPointer<QMovie>::create(gifPath);
    icon.image = animated;
    cell.setLayoutItems(layoutOf({icon}));
    QTRY_VERIFY_WITH_TIMEOUT(near(pixel(cell, 18, 20), Qt::red), 5000);
    QCOMPARE(cell.movieCount(), 1);

    // Another movie for the layer replaces the first one.
    auto next = std::make_shared<ImageStruct>(*animated);
    next->movie = QSharedPointer<QMovie>::create(gifPath);
    icon.image = next;
    cell.setLayoutItems(layoutOf({icon}));
    QTRY_VERIFY_WITH_TIMEOUT(near(pixel(cell, 18, 20), Qt::red), 5000);
    QCOMPARE(cell.movieCount(), 1);
}

QTEST_MAIN(tst_LayoutWidget)
#include "tst_layoutwidget.moc"
