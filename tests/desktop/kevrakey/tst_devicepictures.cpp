// The accessories' pictures as their panels show them: each file is the device's drawing (its
// outline, transparent outside, and its controls where the panel places them) at 1x and 2x, and
// the panel draws it unscaled at the screen's scale. The test runs once at scale 1 and once at 2.
#include <createwidget.h>
#include <kevrakeywidget.h>
#include <kevraringwidget.h>
#include <kevratalkwidget.h>
#include <pluginslotwidget.h>
#include <turnletwidget.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {
// An unrecognised model falls through to the key panel, and the model is passed on to it, so one
// class serves NQ705, NQ705-X and NQ705-B.
std::unique_ptr<AccessoryPanel> makePanel(const QString& model)
{
    if (model == QLatin1String("Q150N"))
        return std::make_unique<TurnletWidget>();
    if (model == QLatin1String("NQ704"))
        return std::make_unique<KevraTalkWidget>();
    if (model == QLatin1String("NQ703"))
        return std::make_unique<KevraRingWidget>();
    auto key = std::make_unique<KevraKeyWidget>();
    key->updateDeviceImage(model);
    return key;
}

QString atScale(const QString& picture, int scale)
{
    if (scale == 1)
        return picture;
    return picture.left(picture.size() - 4) + QStringLiteral("@%1x.png").arg(scale);
}

// A file that cannot be read stays a null image through the conversion, which lets the caller test
// isNull(). Files and grabs share this one format before their pixels are compared.
QImage loaded(const QString& file)
{
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

// Sums the three channel distances, from 0 for equal colours to 765 for black against white; alpha
// is ignored, so callers check opacity first. For example (10,20,30) against (20,20,60) gives 10 +
// 0 + 30 = 40.
int difference(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// Where a control stands, the drawing shows one: across its whole extent (70 % of the way to each
// edge) it stands out from the body just outside its edge.
QString controlMissing(const QImage& image, const QRectF& control, int scale)
{
    // The control is already in image pixels; scale only widens the 3-pixel step beyond its edge.
    // A 20x20 control centred on (50,50) at scale 1 is probed to the left at x = 50 - 7 = 43
    // inside and x = 50 - 13 = 37 outside.
    const QPointF centre = control.center();
    const QPointF half(control.width() / 2, control.height() / 2);
    const QPointF directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int compared = 0;
    for (const QPointF& d : directions) {
        const QPoint inside = (centre + QPointF(d.x() * half.x(), d.y() * half.y()) * 0.7).toPoint();
        const QPoint outside =
            (centre + QPointF(d.x() * (half.x() + 3 * scale), d.y() * (half.y() + 3 * scale))).toPoint();
        if (!image.valid(inside) || qAlpha(image.pixel(inside)) < 255)
            return QStringLiteral("nothing drawn at %1,%2").arg(inside.x()).arg(inside.y());
        // A control at the rim of the device has no body on that side, so the direction is skipped
        // instead of failing.
        if (!image.valid(outside) || qAlpha(image.pixel(outside)) < 255)
            continue;
        if (difference(image.pixel(inside), image.pixel(outside)) < 40)
            return QStringLiteral("%1,%2 looks like the body at %3,%4")
                .arg(inside.x())
                .arg(inside.y())
                .arg(outside.x())
                .arg(outside.y());
        ++compared;
    }
    // An empty string means the control was found. Two compared sides are required, since a
    // control with transparency all round would otherwise pass without one comparison.
    return compared >= 2 ? QString() : QStringLiteral("no body around the control");
}

// Returns the rectangles in the order of the names, so callers can index both lists together. One
// name that is not found empties the whole result.
QList<QRectF> controlsOn(QWidget* picture, const QStringList& names, int scale)
{
    QList<QRectF> out;
    for (const QString& name : names) {
        QWidget* panel = picture->window();
        auto* control = panel->findChild<QWidget*>(name);
        if (!control)
            return {};
        // The controls stand over the picture, as its children or its siblings.
        const QRect r(control->mapTo(panel, QPoint(0, 0)) - picture->mapTo(panel, QPoint(0, 0)), control->size());
        // Widget geometry is in logical units and the image in pixels: a 10x10 control at (12,8)
        // on the picture becomes 20x20 at (24,16) for scale 2.
        out << QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
    }
    return out;
}
}  // namespace

// Qt Test runs each slot once per row of its _data partner, and all three share one table. The
// first test checks the files against the panel's layout, the second what the panel renders, the
// third the creation card.
class tst_DevicePictures : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsTheDrawnDevice_data();
    void pictureIsTheDrawnDevice();
    void panelShowsThePictureUnscaled_data() { pictureIsTheDrawnDevice_data(); }
    void panelShowsThePictureUnscaled();
    void creationCardShowsThePictureAtTheScreensScale_data() { pictureIsTheDrawnDevice_data(); }
    void creationCardShowsThePictureAtTheScreensScale();
};

// shownIn and controls hold object names looked up in the panel. NQ703 has two rows because its
// panel shows the same file in two widgets, each with its own buttons.
void tst_DevicePictures::pictureIsTheDrawnDevice_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("small dial") << "Q150N" << ":/turnlet/images/turnlet_device.png" << "deviceImage"
                                << QStringList{"knobDeviceButton", "buttonDeviceButton"};
    const QStringList keys{"devKnobIcon", "devKeyTalkIcon", "devKeyConfirmIcon", "devKeyCancelIcon"};
    QTest::newRow("key") << "NQ705" << ":/images/kevrakey.png" << "widgetDevIcon" << keys;
    QTest::newRow("key X") << "NQ705-X" << ":/images/kevrakey_x.png" << "widgetDevIcon" << keys;
    QTest::newRow("key B") << "NQ705-B" << ":/images/kevrakey_b.png" << "widgetDevIcon" << keys;
    QTest::newRow("talk") << "NQ704" << ":/images/kevratalk.png" << "deviceImage"
                          << QStringList{"firstDeviceButton", "secondDeviceButton"};
    QTest::newRow("ring, first") << "NQ703" << ":/images/kevraring_device.png" << "micADeviceImage"
                                 << QStringList{"micALeftButton", "micARightButton"};
    QTest::newRow("ring, second") << "NQ703" << ":/images/kevraring_device.png" << "micBDeviceImage"
                                  << QStringList{"micBLeftButton", "micBRightButton"};
}

void tst_DevicePictures::pictureIsTheDrawnDevice()
{
    QFETCH(QString, model);
    QFETCH(QString, picture);
    QFETCH(QString, shownIn);
    QFETCH(QStringList, controls);
    const std::unique_ptr<AccessoryPanel> panel = makePanel(model);
    panel->show();  // lays the controls out
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    auto* shown = panel->findChild<QWidget*>(shownIn);
    QVERIFY(shown);
    // Both files are loaded by name, so both are checked whatever the scale of the run.
    for (int scale : {1, 2}) {
        const QImage image = loaded(atScale(picture, scale));
        QVERIFY2(!image.isNull(), qPrintable(atScale(picture, scale)));
        QCOMPARE(image.size(), shown->size() * scale);
        // Transparent outside the outline, drawn inside it, and more than one colour.
        const int w = image.width() - 1;
        const int h = image.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        QCOMPARE(qAlpha(image.pixel(w / 2, h / 2)), 255);
        QSet<QRgb> colours;
        // Every second pixel in each direction is enough to tell a drawing from a flat fill.
        // Values that differ only in alpha count as separate colours.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 32, qPrintable(QString::number(colours.size())));
        const QList<QRectF> places = controlsOn(shown, controls, scale);
        // Catches a control name that was not found, before the loop indexes both lists.
        QCOMPARE(places.size(), controls.size());
        for (int i = 0; i < places.size(); ++i) {
            const QString missing = controlMissing(image, places.at(i), scale);
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 at %2x: %3").arg(controls.at(i)).arg(scale).arg(missing)));
        }
    }
}

void tst_DevicePictures::panelShowsThePictureUnscaled()
{
    QFETCH(QString, model);
    QFETCH(QString, picture);
    QFETCH(QString, shownIn);
    QFETCH(QStringList, controls);
    const std::unique_ptr<AccessoryPanel> panel = makePanel(model);
    // What stands over the picture in use (slots, lights) is left out of the grab.
    panel->setIndicatorAndSlotVisible(false);
    for (PluginSlotWidget* slot : panel->findChildren<PluginSlotWidget*>())
        slot->hide();
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    auto* shown = panel->findChild<QWidget*>(shownIn);
    QVERIFY(shown);
    const QPixmap grab = panel->grab();
    const int scale = qRound(grab.devicePixelRatio());
    const QImage screen = grab.toImage().convertToFormat(QImage::Format_ARGB32);
    // Pictures exist at 1x and 2x only, so a larger screen scale still loads the 2x file.
    const QImage drawing = loaded(atScale(picture, qMin(scale, 2)));
    // Both the mapped position and the grab start at the panel's corner, but the grab is in device
    // pixels: (10,5) becomes (20,10) at scale 2.
    const QPoint origin = shown->mapTo(panel.get(), QPoint(0, 0)) * scale;
    QCOMPARE(drawing.size(), shown->size() * scale);
    int differing = 0;
    // Only fully opaque pixels are compared, because translucent edges blend with whatever the
    // panel paints behind them. A summed difference of 6, such as 2 per channel, is tolerated; 7
    // counts.
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            if (qAlpha(drawing.pixel(x, y)) == 255 && difference(drawing.pixel(x, y), screen.pixel(origin + QPoint(x, y))) > 6)
                ++differing;
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ at %2x").arg(differing).arg(scale)));
    // Cut to the picture's own area, because controlsOn gives positions relative to the picture,
    // not the panel.
    const QImage shownPart = screen.copy(QRect(origin, shown->size() * scale));
    const QList<QRectF> places = controlsOn(shown, controls, scale);
    for (int i = 0; i < places.size(); ++i) {
        const QString missing = controlMissing(shownPart, places.at(i), scale);
        QVERIFY2(missing.isEmpty(), qPrintable(controls.at(i) + QStringLiteral(": ") + missing));
    }
}

// The profile creation card shows the device at the screen's scale, not a picture of scale 1
// that the screen stretches.
void tst_DevicePictures::creationCardShowsThePictureAtTheScreensScale()
{
    QFETCH(QString, picture);
    CreateCompenent card;
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Set only once the card is exposed, so the picture is made for a window already on its
    // screen.
    card.setProductIcon(picture);
    const QPixmap shown = card.pictureLabel()->pixmap();
    QVERIFY(!shown.isNull());
    const qreal ratio = card.devicePixelRatioF();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const QSize label = card.pictureLabel()->size();
    const QSize logical = (QSizeF(shown.size()) / ratio).toSize();
    // The picture must fit the label and fill it in at least one direction, which leaves room for
    // a kept aspect ratio. In a 100x100 label at ratio 2, a 200x150 pixmap is 100x75 and passes,
    // while 160x120 is 80x60 and fails.
    QVERIFY2(logical.width() <= label.width() && logical.height() <= label.height()
                 && (logical.width() == label.width() || logical.height() == label.height()),
             qPrintable(QStringLiteral("%1x%2").arg(logical.width()).arg(logical.height())));
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_DevicePictures)
#include "tst_devicepictures.moc"
