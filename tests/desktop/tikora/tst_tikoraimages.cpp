/*
 * Exercises the picture widgets, GIF code and synchronisation of the Tikora DIY picture app by
 * sending synthetic events and comparing signals, pixels and HTTP bodies. The helpers build
 * pictures, drags and GIFs in memory. The early tests work on single widgets, while the diy tests
 * run an edit from the editor through the data record to a simulated clock that logs the requests
 * it receives. initTestCase starts the store and connects that clock before the other tests run,
 * and the store, the clock and the serial number are then shared by them. Tests that count
 * requests therefore clear the log first.
 */
#include "privatehome.h"
#include "clocksimulator.h"
#include "windowreadability.h"

#include <deviceprotocolservice.h>
#include <devicesyncservice.h>
#include <diyimageitemwidget.h>
#include <filedownloader.h>
#include <gifreadwriter.h>
#include <iconlabel.h>
#include <imagecontainerwidget.h>
#include <imageeditorarea.h>
#include <imageeditordialog.h>
#include <imagepreviewarea.h>
#include <imageslotwidget.h>
#include <imageuploadbutton.h>
#include <savebutton.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <toastdialogimpl.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMimeData>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace {

// The serial number under which initTestCase connects the simulated clock. Editors given the same
// number in setData post to that clock.
const QString kSn = QStringLiteral("SN-DIY");

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Builds a PNG item of one colour. The default 52 x 16 is the size the editor cuts to, and an
// index of -1 leaves the numbering to the grid's addImageItem.
ImageItemData picture(int index, QColor colour, int w = 52, int h = 16)
{
    ImageItemData item;
    item.index = index;
    item.format = QStringLiteral("PNG");
    item.base64 = TikoraLocale::qimageToBase64(solid(w, h, colour), "PNG");
    return item;
}

// Turns an item back into pixels. The conversion to ARGB32 gives the comparisons one pixel layout
// with alpha, whatever the decoder returned; the detected format is dropped.
QImage decode(const ImageItemData& item)
{
    QString format;
    return TikoraLocale::base64ToQImage(item.base64, format).convertToFormat(QImage::Format_ARGB32);
}

// Reduces a list to its protocol indexes, so that a test can compare membership and order in one
// step.
QList<int> indexes(const QList<ImageItemData>& items)
{
    QList<int> result;
    for (const ImageItemData& item : items)
        result << item.index;
    return result;
}

// Delivers the event synchronously, so its effects can be checked on the next line. As in Qt's own
// events, `button` is the one that changed and `buttons` those still held: a move has NoButton and
// LeftButton, a release LeftButton and NoButton.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Builds the payload of a slot drag: the dragged position as decimal text under the private type.
// The object is on the heap because dragOnto deletes it.
QMimeData* slotDrag(const QByteArray& position, const QString& type = ImageSlotWidget::dragMimeType())
{
    auto* mime = new QMimeData;
    mime->setData(type, position);
    return mime;
}

// Sends a drag entering at `enter` and dropping at `drop`; true when the enter was accepted.
bool dragOnto(QWidget* target, QMimeData* mime, QPoint enter, QPoint drop)
{
    // The two events go straight to the target without a platform drag. The drop is sent even
    // after a refused enter, so a test also sees whether the target leaves such a drop alone.
    QDragEnterEvent enterEvent(enter, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enterEvent);
    const bool accepted = enterEvent.isAccepted();
    QDropEvent dropEvent(QPointF(drop), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropEvent);
    // Takes ownership of the payload, so callers must pass a heap object and must not use it
    // again.
    delete mime;
    return accepted;
}

// Runs `check` once `dialog` is shown modally, then closes it.
void whenShown(QDialog* dialog, std::function<void()> check)
{
    // A modal dialog blocks the code that opens it but still runs an event loop, so a timer armed
    // beforehand is the way in. As a child of the dialog it cannot outlive it.
    auto* timer = new QTimer(dialog);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, check] {
        // Keeps polling every 10 ms until the dialog is on screen; the opening may come much
        // later, for instance after a download.
        if (!dialog->isVisible())
            return;
        timer->stop();
        // The timer is inside its own timeout signal here, so it is deleted later from the event
        // loop and not on the spot.
        timer->deleteLater();
        check();
        // Ends the modal loop, which lets the code that opened the dialog return. It has to come
        // after the check, which reads the open dialog.
        dialog->reject();
    });
    timer->start();
}

// Random pixels hardly compress, so the size of the result grows with frames and area. That makes
// it a source which has to be reduced to meet a byte limit.
QByteArray noisyGif(int frames, int w, int h)
{
    QList<QImage> images;
    QList<int> delays;
    auto* random = QRandomGenerator::global();
    for (int f = 0; f < frames; ++f) {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(random->bounded(256), random->bounded(256), random->bounded(256)));
        images << image;
        delays << 5;
    }
    return GifReadWriter::encodeGifFrames(images, delays, w, h);
}

// The filter is a plain function pointer and cannot capture anything, so the filter it replaces is
// kept here for chaining and for putting back afterwards.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Debug lines of the picture editing shown whatever the environment's rules say.
void showImageDebug(QLoggingCategory* category)
{
    // Installing a filter runs it over the existing categories before installFilter returns, and
    // so before this variable is assigned. The pointer is still null during that pass.
    if (g_previousFilter)
        g_previousFilter(category);
    if (qstrcmp(category->categoryName(), "tavelo.tikora.images") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// A body that is not a JSON object gives an empty object, which then fails the comparison with the
// expected one.
QJsonObject body(const ClockSimulator::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// A GIF of `frames` one-pixel frames behind a claimed screen: a few hundred bytes whose decoding
// would compose every frame on the whole screen. Written byte by byte, apart from any GIF code.
QByteArray claimedScreenGif(int width, int height, int frames)
{
    QByteArray gif("GIF89a");
    // GIF stores its 16-bit numbers low byte first: 4096 is 0x1000 and goes out as 0x00, 0x10.
    const auto le16 = [&gif](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char((v >> 8) & 0xFF));
    };
    le16(width);
    le16(height);
    gif.append(char(0x80)); // a global table of two colours
    gif.append(char(0));
    gif.append(char(0));
    gif.append(QByteArray::fromHex("ff0000ffffff"));
    // A frame costs 15 bytes and covers one pixel at the origin, so the file stays tiny however
    // large the claimed screen is. What grows is the composing work, width * height * frames.
    for (int i = 0; i < frames; ++i) {
        gif.append(char(0x2C));
        le16(0);
        le16(0);
        le16(1);
        le16(1);
        gif.append(char(0));
        gif.append(QByteArray::fromHex("0202440100")); // clear, index 0, end
    }
    gif.append(char(0x3B));
    return gif;
}

// Finds a visible toast by object name among the top-level windows. It returns null while there is
// none, so callers can poll it; the pointer is borrowed and dies with the toast.
ToastDialogImpl* shownToast(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* toast = qobject_cast<ToastDialogImpl*>(widget);
        if (toast && toast->isVisible() && toast->objectName() == name)
            return toast;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase first. A slot ending in
// _data supplies the rows for the slot of the same name, which then runs once per row.
class tst_TikoraImages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void uploadButtonDrops_data();
    void uploadButtonDrops();
    void slotClicksAndDrags();
    void slotDrawsPictureFitted();

    void gridProtocolIndexes();
    void gridFullReplacesLast();
    void gridDeleteMovesSelection();
    void gridDragReorders_data();
    void gridDragReorders();
    void gridTakesOnlyItsOwnDrags();

    void editorFitsAndCuts();
    void editorZoomLimitsAndPanning();
    void editorStillFormats_data();
    void editorStillFormats();
    void editorGifUnderLimit();

    void diyShowsStoredOrder();
    void diyPushesEachEdit();
    void diyKindsCrossByNumber_data();
    void diyKindsCrossByNumber();
    void diyLinkImport();
    void diyRefusesGifBombs();
    void windowsReadable();

private:
    // Saves a picture into m_dir and returns its full path, for the tests that open pictures from
    // files.
    QString write(const QString& name, const QImage& image, const char* format);

    // Holds the files the tests write and is removed together with the test object. File names are
    // shared between tests, so reusing one overwrites the earlier file.
    QTemporaryDir m_dir;
    // Plays the clock for the whole run. Its log also holds requests caused by earlier tests until
    // clearRequests is called.
    ClockSimulator m_clock;
};

void tst_TikoraImages::initTestCase()
{
    // Called ahead of the first use of the store in this run; keep it in front of start().
    usePrivateHome();
    QVERIFY(m_dir.isValid());
    store()->start();
    // Port 0 leaves the choice of a free port to the system, so parallel runs do not collide. The
    // listening has to precede connectDevice, which needs the port that was chosen.
    QVERIFY(m_clock.listen(QHostAddress("127.0.0.7"), 0));
    m_clock.setAnswer("POST /setDiyImages", 200, R"({"code":200})");
    DeviceSyncService::instance()->connectDevice(kSn, m_clock.host(), m_clock.port());
}

QString tst_TikoraImages::write(const QString& name, const QImage& image, const char* format)
{
    const QString path = m_dir.filePath(name);
    // The explicit format decides the encoding; the file suffix plays no part in it.
    QImageWriter writer(path, format);
    // A failure is logged and the path is returned all the same, so the test goes on and fails at
    // its own comparisons, with this line as the hint.
    if (!writer.write(image))
        qWarning() << "cannot write" << path << writer.errorString();
    return path;
}

void tst_TikoraImages::uploadButtonDrops_data()
{
    QTest::addColumn<QStringList>("names"); // dropped in this order; "dir" is a folder
    QTest::addColumn<QString>("reported");  // empty: refused
    // An empty `reported` stands for a refusal in both steps: the enter is not accepted and the
    // drop emits nothing.
    QTest::newRow("folder") << QStringList{"dir"} << QString();
    QTest::newRow("text file") << QStringList{"notes.txt"} << QString();
    QTest::newRow("capital suffix") << QStringList{"shot.PNG"} << "shot.PNG";
    QTest::newRow("two pictures: the first") << QStringList{"a.gif", "b.jpeg"} << "a.gif";
    // A file that does not qualify is passed over and does not spoil the whole drop: the first
    // picture in the list is reported.
    QTest::newRow("text then picture") << QStringList{"notes.txt", "c.jpg"} << "c.jpg";
}

void tst_TikoraImages::uploadButtonDrops()
{
    QFETCH(QStringList, names);
    QFETCH(QString, reported);
    QDir(m_dir.path()).mkpath("dir");
    QList<QUrl> urls;
    for (const QString& name : names) {
        const QString path = m_dir.filePath(name);
        if (name != "dir") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One letter is no picture, so the accepted rows show that the button goes by the file
            // name, not by the content. The file closes at the end of this block, before the drop.
            file.write("x");
        }
        urls << QUrl::fromLocalFile(path);
    }
    ImageUploadButton button;
    QSignalSpy selected(&button, &ImageUploadButton::imageSelected);
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &enter);
    // The enter is accepted exactly when the list holds something to report, so the cursor already
    // tells the user the outcome.
    QCOMPARE(enter.isAccepted(), !reported.isEmpty());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent for the refused rows too, to prove that the drop handler checks the files itself and
    // does not rely on the enter.
    QApplication::sendEvent(&button, &drop);
    if (reported.isEmpty()) {
        QCOMPARE(selected.size(), 0);
        return;
    }
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), m_dir.filePath(reported));
    // An accepted drop also records its folder as the last picture folder.
    QCOMPARE(TikoraLocale::instance()->m_lastImageDir, m_dir.path());
}

// One slot goes through all the steps, so the selected state and the number of clicks carry over
// from each step to the next.
void tst_TikoraImages::slotClicksAndDrags()
{
    ImageSlotWidget slot;
    // An arbitrary number that is easy to recognise: it returns as the first argument of clicked
    // and as the text of the drag payload.
    slot.setIndex(4);
    QSignalSpy clicked(&slot, &ImageSlotWidget::clicked);
    QSignalSpy dragged(&slot, &ImageSlotWidget::dragStarted);
    const QPoint start(10, 10);
    // Two pixels beyond the platform's drag threshold, so the move counts as a drag whatever that
    // threshold is.
    const int far = QApplication::startDragDistance() + 2;

    // Without a picture a long move starts no drag; the release counts as a click.
    sendMouse(&slot, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&slot, QEvent::MouseMove, start + QPoint(far, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(&slot, QEvent::MouseButtonRelease, start + QPoint(far, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(dragged.size(), 0);
    QCOMPARE(clicked.size(), 1);
    // The arguments are the slot's index and its new checked state; the slot started unselected.
    QCOMPARE(clicked.at(0), (QVariantList{4, true}));

    // A short move and a release: the second click unchecks.
    slot.setImage(QPixmap::fromImage(solid(52, 16, Qt::red)));
    // A move of one pixel stays below the drag threshold, so with a picture present this is still
    // a click.
    sendMouse(&slot, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&slot, QEvent::MouseMove, start + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    sendMouse(&slot, QEvent::MouseButtonRelease, start + QPoint(1, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1), (QVariantList{4, false}));
    QVERIFY(!slot.isSelected());

    // A drag of an unselected slot selects it first and carries its position in the private type.
    slot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slot));
    QByteArray carried;
    // The payload is read while dragStarted is being emitted, because the QDrag need not exist any
    // more once the move event has returned.
    connect(&slot, &ImageSlotWidget::dragStarted, this, [&carried, &slot] {
        if (auto* drag = slot.findChild<QDrag*>())
            carried = drag->mimeData()->data(ImageSlotWidget::dragMimeType());
        // End the platform's drag loop as a released button does.
        QTimer::singleShot(20, &slot, [&slot] {
            // The release goes to the window and not to the widget, since the platform's loop
            // watches window events. It has to be scheduled from the handler: the test itself is
            // stuck in the move event until the loop ends.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(slot.mapToGlobal(QPoint(10, 10))),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(slot.windowHandle(), &release);
        });
    });
    sendMouse(&slot, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Returns only after the drag loop has ended, so the checks below see the finished drag.
    sendMouse(&slot, QEvent::MouseMove, start + QPoint(far, 0), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dragged.size(), 1);
    // The third click comes from the start of the drag, not from a release: the previous step had
    // left the slot unselected.
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(clicked.at(2), (QVariantList{4, true}));
    QCOMPARE(carried, QByteArray("4"));
    // The release after the drag does not toggle the selection back.
    sendMouse(&slot, QEvent::MouseButtonRelease, start + QPoint(far, 0), Qt::LeftButton, Qt::NoButton);
    QVERIFY(slot.isSelected());
    QCOMPARE(clicked.size(), 3);
}

void tst_TikoraImages::slotDrawsPictureFitted()
{
    ImageSlotWidget slot;
    slot.setImage(QPixmap::fromImage(solid(52, 16, Qt::red)));
    QImage shot = slot.grab().toImage();
    // The slot is exactly twice 52 x 16, so a picture of the clock's shape fills it without bars.
    // The points below lie near the left edge, the top and the lower right corner.
    QCOMPARE(shot.size(), QSize(104, 32));
    for (QPoint p : {QPoint(4, 16), QPoint(52, 2), QPoint(99, 29)})
        QCOMPARE(shot.pixelColor(p), QColor(Qt::red));

    // A square picture: 32 x 32 in the middle, black on both sides.
    slot.setImage(QPixmap::fromImage(solid(10, 10, Qt::green)));
    shot = slot.grab().toImage();
    QCOMPARE(shot.pixelColor(20, 16), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(52, 16), QColor(Qt::green));
    // The 32 px wide square starts at (104 - 32) / 2 = 36 and ends at 67. Pixel 37 is therefore
    // just inside, while 20 and 84 lie in the bars.
    QCOMPARE(shot.pixelColor(37, 16), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(84, 16), QColor(Qt::black));
}

// Covers the two numberings of the grid: the position counts shown pictures from 0, while the
// protocol index starts at 1, belongs to the picture and stays with it when it moves.
void tst_TikoraImages::gridProtocolIndexes()
{
    ImageContainerWidget grid;
    QSignalSpy added(&grid, &ImageContainerWidget::imageAdded);
    QVERIFY(grid.addImageItem(picture(-1, Qt::red)));
    // An index of -1 asks for a free one. The first picture of an empty grid gets position 0 and
    // protocol index 1.
    QCOMPARE(added.at(0), (QVariantList{0, 1}));
    // An item without picture data is refused when it is added singly, whereas addImageItems below
    // puts it aside.
    QVERIFY(!grid.addImageItem(ImageItemData{}));

    // Unfetched pictures (no data) stay aside and keep their protocol indexes out of reach.
    ImageItemData unfetched;
    unfetched.index = 3;
    // Replaces the whole content: the picture added above is gone from the list afterwards.
    grid.addImageItems({picture(1, Qt::red), picture(2, Qt::green), unfetched, picture(4, Qt::blue)});
    QCOMPARE(indexes(grid.imageItemList()), (QList<int>{1, 2, 4}));
    QCOMPARE(indexes(grid.unfetchedItems()), (QList<int>{3}));
    QVERIFY(grid.addImageItem(picture(-1, Qt::white)));
    // Indexes 1, 2 and 4 are shown and 3 is held by the unfetched picture, so the new one takes 5.
    // It is the fourth shown picture, hence position 3.
    QCOMPARE(added.last(), (QVariantList{3, 5}));

    // Orders: shown pictures in display order, an unfetched one kept at its stored place.
    QCOMPARE(grid.buildImageOrder(), (QList<int>{1, 2, 4, 5}));
    // The shown pictures give {1, 2, 4, 5}. The unfetched 3 is second in the order passed in, so
    // it is inserted at that place: {1, 3, 2, 4, 5}.
    QCOMPARE(grid.buildImageOrder({4, 3, 1, 2}), (QList<int>{1, 3, 2, 4, 5}));
    ImageContainerWidget mixed;
    mixed.addImageItems({picture(3, Qt::red), picture(-1, Qt::green), picture(1, Qt::blue)});
    // A picture added in bulk with index -1 is left out of the order, because the clock has no
    // number for it.
    QCOMPARE(mixed.buildImageOrder(), (QList<int>{3, 1}));

    // addImageItems keeps more than maxCount.
    QList<ImageItemData> eight;
    for (int i = 1; i <= 8; ++i)
        eight << picture(i, Qt::red);
    // The ninth item has no data, so it gets no slot: eight pictures and eight slots remain.
    eight << ImageItemData{};
    grid.addImageItems(eight);
    QCOMPARE(grid.imageItemList().size(), 8);
    QCOMPARE(grid.slotWidgets().size(), 8);
}

void tst_TikoraImages::gridFullReplacesLast()
{
    ImageContainerWidget grid;
    // Six is where addImageItem stops adding. The spies are created after the filling, so they
    // count just the seventh call.
    for (int i = 0; i < 6; ++i)
        QVERIFY(grid.addImageItem(picture(-1, Qt::red)));
    QSignalSpy added(&grid, &ImageContainerWidget::imageAdded);
    QSignalSpy replaced(&grid, &ImageContainerWidget::imageReplaced);
    QVERIFY(grid.addImageItem(picture(-1, Qt::blue)));
    QCOMPARE(added.size(), 0);
    QCOMPARE(replaced.size(), 1);
    // Position 5 with protocol index 6: the replaced picture hands its index on, so the clock
    // overwrites it and gets no seventh one.
    QCOMPARE(replaced.at(0), (QVariantList{5, 6}));
    QCOMPARE(grid.imageItemList().size(), 6);
    QCOMPARE(decode(grid.imageItemAt(5)).pixelColor(0, 0), QColor(Qt::blue));
}

void tst_TikoraImages::gridDeleteMovesSelection()
{
    ImageContainerWidget grid;
    grid.addImageItems({picture(1, Qt::red), picture(2, Qt::green), picture(3, Qt::blue)});
    QSignalSpy selection(&grid, &ImageContainerWidget::selectionChanged);
    QSignalSpy deleted(&grid, &ImageContainerWidget::imageDeleted);
    grid.setSelectedIndex(2);
    QCOMPARE(selection.takeFirst(), (QVariantList{3})); // the protocol index, not the position
    grid.deleteImageAt(0);
    // Reports position 0 and protocol index 1. takeFirst also empties the spy, so the later sizes
    // count from zero.
    QCOMPARE(deleted.takeFirst(), (QVariantList{0, 1}));
    // The selection stays on the same picture, which has moved from position 2 to position 1.
    QCOMPARE(grid.selectedIndex(), 1);
    grid.deleteImageAt(1);
    // Deleting the selected picture clears the selection; no neighbour takes it over.
    QCOMPARE(grid.selectedIndex(), -1);
    // Neither the shift nor the clearing emits selectionChanged, so listeners have to follow
    // imageDeleted to keep up.
    QCOMPARE(selection.size(), 0);
    // A position out of range is ignored. The one entry in the spy belongs to the deletion before
    // it.
    grid.deleteImageAt(7);
    QCOMPARE(deleted.size(), 1);
}

void tst_TikoraImages::gridDragReorders_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("selectedAfter");
    // In every row A is dragged onto C, so A, B, C becomes B, C, A. The selection follows its
    // picture: position 0 goes to 2, 1 to 0 and 2 to 1.
    QTest::newRow("nothing selected") << -1 << -1;
    QTest::newRow("dragged one selected") << 0 << 2;
    QTest::newRow("C selected") << 2 << 1;
    QTest::newRow("B selected") << 1 << 0;
}

void tst_TikoraImages::gridDragReorders()
{
    QFETCH(int, selected);
    QFETCH(int, selectedAfter);
    ImageContainerWidget grid;
    grid.addImageItems({picture(1, Qt::red), picture(2, Qt::green), picture(3, Qt::blue)});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setSelectedIndex(selected);
    QSignalSpy order(&grid, &ImageContainerWidget::imageOrderUpdate);
    // Read after the window is exposed, because the layout has not placed the slots before that.
    // The points stay usable after the rebuild, as three slots fill the same places.
    const QPoint a = grid.slotWidgets().at(0)->geometry().center();
    const QPoint c = grid.slotWidgets().at(2)->geometry().center();

    QVERIFY(dragOnto(&grid, slotDrag("0"), c, c));
    QCOMPARE(indexes(grid.imageItemList()), (QList<int>{2, 3, 1}));
    QCOMPARE(grid.selectedIndex(), selectedAfter);
    QCOMPARE(order.size(), 1);
    // The mark of the drop target is cleared by the drop.
    QCOMPARE(grid.highlightIndex(), -1);
    QTRY_COMPARE(grid.slotWidgets().at(2)->index(), 2); // rebuilt after the drag
    // Replaced slots may wait for their deferred deletion and still be found as children, so the
    // count is polled until three are left.
    QTRY_VERIFY(grid.findChildren<ImageSlotWidget*>().size() == 3);

    // A drop on its own slot or between slots changes nothing.
    QVERIFY(!dragOnto(&grid, slotDrag("0"), a, a));
    QVERIFY(!dragOnto(&grid, slotDrag("1"), QPoint(2, 2), QPoint(2, 2)));
    QCOMPARE(indexes(grid.imageItemList()), (QList<int>{2, 3, 1}));
    QCOMPARE(order.size(), 1);
}

void tst_TikoraImages::gridTakesOnlyItsOwnDrags()
{
    ImageContainerWidget grid;
    grid.addImageItems({picture(1, Qt::red), picture(2, Qt::green), picture(3, Qt::blue)});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy list(&grid, &ImageContainerWidget::imageListUpdate);
    const QPoint c = grid.slotWidgets().at(2)->geometry().center();

    auto* text = new QMimeData;
    text->setText(QStringLiteral("hello")); // a text from another program
    // The enter must be refused and the drop must change nothing. The payloads are on the heap
    // because dragOnto deletes them.
    QVERIFY(!dragOnto(&grid, text, c, c));
    auto* number = new QMimeData;
    number->setText(QStringLiteral("0")); // a number, but not one of our slots
    QVERIFY(!dragOnto(&grid, number, c, c));
    // The right type with a text that is no number. It must be refused and not read as position 0,
    // which a failed toInt() would give.
    QVERIFY(!dragOnto(&grid, slotDrag("zero"), c, c));
    QCOMPARE(indexes(grid.imageItemList()), (QList<int>{1, 2, 3}));
    QCOMPARE(list.size(), 0);
}

void tst_TikoraImages::editorFitsAndCuts()
{
    // A wide picture: left half red, right half blue.
    QImage wide(1040, 320, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 320; ++y)
        for (int x = 520; x < 1040; ++x)
            wide.setPixelColor(x, y, Qt::blue);
    ImageEditorDialog dialog;
    QSignalSpy finished(&dialog, &ImageEditorDialog::imageFinished);
    dialog.setImage(write("wide.png", wide, "png"));
    // The area is 208 x 64, four times 52 x 16. The picture fits by 208 / 1040 = 0.2, and 320 *
    // 0.2 = 64 fills the height as well.
    QCOMPARE(dialog.editorArea()->zoomFactor(), 0.2);
    QCOMPARE(dialog.editorArea()->imageRect(), QRectF(0, 0, 208, 64));
    dialog.onSaveClicked();
    QCOMPARE(finished.size(), 1);
    ImageItemData item = finished.at(0).at(0).value<ImageItemData>();
    // The second argument is the slot the picture came from; -1 marks a new one that was opened
    // from a file.
    QCOMPARE(finished.at(0).at(1).toInt(), -1);
    QCOMPARE(item.format, QString("PNG"));
    QVERIFY(item.base64.startsWith("data:image/PNG;base64,"));
    QImage cut = decode(item);
    QCOMPARE(cut.size(), QSize(52, 16));
    // The seam lies at x = 26 of the cut, so both sample points keep clear of pixels blended by
    // the scaling.
    QCOMPARE(cut.pixelColor(5, 8), QColor(Qt::red));
    QCOMPARE(cut.pixelColor(46, 8), QColor(Qt::blue));

    // A square picture: 64 x 64 in the middle, transparent sides 18 px wide in the cut.
    dialog.setImageItem(picture(4, Qt::green, 100, 100), 2);
    // The height limits the fit: 64 / 100 = 0.64. The picture becomes 64 px wide and is centred at
    // (208 - 64) / 2 = 72.
    QCOMPARE(dialog.editorArea()->zoomFactor(), 0.64);
    QCOMPARE(dialog.editorArea()->offset(), QPointF(72, 0));
    dialog.onSaveClicked();
    QCOMPARE(finished.size(), 2);
    QCOMPARE(finished.at(1).at(1).toInt(), 2); // a modified picture goes back to its slot
    cut = decode(finished.at(1).at(0).value<ImageItemData>());
    QCOMPARE(cut.size(), QSize(52, 16));
    // The cut is a quarter of the area: the picture starts at 72 / 4 = 18 and is 16 wide, so it
    // covers columns 18 to 33. Columns 17 and 34 are the first transparent ones on either side.
    QCOMPARE(cut.pixelColor(17, 8).alpha(), 0);
    QCOMPARE(cut.pixelColor(34, 8).alpha(), 0);
    QCOMPARE(cut.pixelColor(18, 8), QColor(Qt::green));
    QCOMPARE(cut.pixelColor(33, 8), QColor(Qt::green));
    // The preview works at the size of the area, not at that of the 52 x 16 cut.
    QCOMPARE(dialog.previewArea()->currentPixmap().size(), QSize(208, 64));
}

void tst_TikoraImages::editorZoomLimitsAndPanning()
{
    ImageEditorArea area;
    area.setImage(QPixmap::fromImage(solid(208, 64, Qt::red)));
    QCOMPARE(area.zoomFactor(), 1.0);
    for (int i = 0; i < 12; ++i)
        area.zoomIn();
    // One step multiplies by 1.2, and 1.2 to the power of 12 is about 8.916. The thirteenth step
    // would give 10.7 and is held at 10.
    QVERIFY(qAbs(area.zoomFactor() - 8.916) < 0.001);
    area.zoomIn();
    QCOMPARE(area.zoomFactor(), 10.0);
    for (int i = 0; i < 40; ++i)
        area.zoomOut();
    // Forty steps down from 10 would reach about 0.007, so the lower bound of 0.01 applies.
    QCOMPARE(area.zoomFactor(), 0.01);

    // Dragged wholly out of the area, the picture leaves nothing to show or save.
    area.fitToArea();
    sendMouse(&area, QEvent::MouseButtonPress, QPoint(100, 30), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&area, QEvent::MouseMove, QPoint(150, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(&area, QEvent::MouseMove, QPoint(400, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(&area, QEvent::MouseButtonRelease, QPoint(400, 30), Qt::LeftButton, Qt::NoButton);
    // The offset follows the pointer from the press at 100 to 400, over both moves. At 300 it lies
    // beyond the 208 px width, as panning is not held to the area.
    QCOMPARE(area.offset(), QPointF(300, 0));
    const QImage visible = area.scaledVisiblePixmap().toImage();
    // The result keeps the full size of the area and is merely transparent, so callers need not
    // handle an empty pixmap.
    QCOMPARE(visible.size(), QSize(208, 64));
    for (QPoint p : {QPoint(0, 0), QPoint(104, 32), QPoint(207, 63)})
        QCOMPARE(visible.pixelColor(p).alpha(), 0);
}

void tst_TikoraImages::editorStillFormats_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("saved");
    QTest::newRow("png") << QByteArray("png") << "PNG" << "PNG";
    QTest::newRow("jpeg stays jpeg") << QByteArray("jpeg") << "JPEG" << "JPEG";
    // The dialog reports the format it opened, but a BMP is written out as PNG, so the opened and
    // saved formats are separate columns.
    QTest::newRow("bmp saved as png") << QByteArray("bmp") << "BMP" << "PNG";
}

void tst_TikoraImages::editorStillFormats()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, opened);
    QFETCH(QString, saved);
    ImageEditorDialog dialog;
    QSignalSpy finished(&dialog, &ImageEditorDialog::imageFinished);
    dialog.setImage(write("still." + QString::fromLatin1(written), solid(80, 40, Qt::red), written.constData()));
    QCOMPARE(dialog.format(), opened);
    dialog.onSaveClicked();
    QCOMPARE(finished.size(), 1);
    const ImageItemData item = finished.at(0).at(0).value<ImageItemData>();
    QCOMPARE(item.format, saved);
    QVERIFY2(item.base64.startsWith("data:image/" + saved + ";base64,"), qPrintable(item.base64.left(30)));
    QString format;
    const QByteArray bytes = TikoraLocale::base64ToByteArray(item.base64, format);
    // The item's format field, the prefix of its data URL and the type found in the bytes must all
    // agree, so the format is also read from the bytes themselves.
    QCOMPARE(QString::fromLatin1(TikoraLocale::getImageFormatFromByteArray(bytes)).toUpper(), saved);
}

void tst_TikoraImages::editorGifUnderLimit()
{
    const QByteArray gif = noisyGif(120, 104, 32);
    // The cut has a quarter of the source's pixels. Starting above four times the limit means that
    // scaling alone can hardly be enough, so frames have to go as well.
    QVERIFY(gif.size() > 4 * ImageEditorDialog::kGifByteLimit);
    const QString path = m_dir.filePath("noisy.gif");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gif);
    }
    ImageEditorDialog dialog;
    QSignalSpy finished(&dialog, &ImageEditorDialog::imageFinished);
    dialog.setImage(path);
    QCOMPARE(dialog.format(), QString("GIF"));
    // A GIF is shown fitted and cannot be panned or zoomed: the zoom step below leaves the factor
    // as it was.
    QVERIFY(!dialog.editorArea()->interactionEnabled());
    QVERIFY(dialog.previewArea()->isAnimating());
    const double factor = dialog.editorArea()->zoomFactor();
    dialog.onZoomInClicked();
    QCOMPARE(dialog.editorArea()->zoomFactor(), factor);

    dialog.onSaveClicked(); // waits in the busy indicator until the pool's result arrives
    // The result arrives from a worker thread, so the signal is awaited here, unlike the still
    // pictures, whose signal is out when onSaveClicked returns.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    const ImageItemData item = finished.at(0).at(0).value<ImageItemData>();
    QCOMPARE(item.format, QString("GIF"));
    QVERIFY(item.base64.startsWith("data:image/gif;base64,"));
    QString format;
    const QByteArray resized = TikoraLocale::base64ToByteArray(item.base64, format);
    QVERIFY2(resized.size() <= ImageEditorDialog::kGifByteLimit, QByteArray::number(resized.size()));
    QList<QImage> frames;
    QList<int> delays;
    QVERIFY(GifReadWriter::decodeGifFrames(resized, frames, delays, QSize(52, 16)));
    // Fewer than 120 frames shows that some were dropped to meet the limit; more than one shows
    // that the result is still an animation.
    QVERIFY(frames.size() > 1 && frames.size() < 120);
    QCOMPARE(frames.first().size(), QSize(52, 16));

    // A stored GIF whose format is written in lower case opens as a GIF again.
    ImageItemData stored = item;
    stored.format = QStringLiteral("gif");
    dialog.setImageItem(stored, 1);
    QCOMPARE(dialog.format(), QString("GIF"));
    QVERIFY(dialog.editorArea()->isPlayingGif());
}

void tst_TikoraImages::diyShowsStoredOrder()
{
    auto app = TikoraAppFactory::instance().createApp(AppDiyImage);
    // Points into the record that `app` owns and the editor shares, so the test can set and read
    // the fields the editor works on. `app` must stay alive as long as it is used.
    auto* diy = dynamic_cast<DiyImageData*>(app.get());
    QVERIFY(diy);
    diy->imageList = {picture(1, Qt::red), picture(2, Qt::green), picture(3, Qt::blue)};
    // Picture 2 is missing from the stored order. It must not get lost, so it is shown after the
    // ordered ones: {3, 1, 2}.
    diy->imageOrder = {3, 1};
    diy->selectedIndex = 2;
    DiyImageItemWidget editor;
    editor.setData(kSn, app);
    QCOMPARE(indexes(editor.imageContainer()->imageItemList()), (QList<int>{3, 1, 2}));
    // Loading data drops a stored selection, so an editor opens with nothing selected.
    QCOMPARE(diy->selectedIndex, -1);

    diy->imageOrder.clear();
    diy->imageList = {picture(2, Qt::green), picture(1, Qt::red)};
    editor.setData(kSn, app);
    // With no stored order the pictures keep the order of the list, and are not sorted by index.
    QCOMPARE(indexes(editor.imageContainer()->imageItemList()), (QList<int>{2, 1}));

    // The import button follows the link input.
    QVERIFY(!editor.importButton()->isEnabled());
    editor.linkInput()->setText("https://example.invalid/work/1");
    QVERIFY(editor.importButton()->isEnabled());
    editor.linkInput()->clear();
    QVERIFY(!editor.importButton()->isEnabled());
}

// The steps build on one another: record, grid and clock keep the outcome of one edit for the
// next, so a step cannot be moved or removed alone.
void tst_TikoraImages::diyPushesEachEdit()
{
    auto app = TikoraAppFactory::instance().createApp(AppDiyImage);
    auto* diy = dynamic_cast<DiyImageData*>(app.get());
    ImageItemData unfetched;
    unfetched.index = 1;
    unfetched.format = QStringLiteral("PNG");
    diy->imageList = {unfetched, picture(2, Qt::green)};
    diy->imageOrder = {1, 2};
    DiyImageItemWidget editor;
    editor.setData(kSn, app);
    // Attached after setData, so the count starts with the first edit. It is a running total over
    // the test, whereas the request log is cleared between steps.
    QSignalSpy changed(&editor, &AppBaseItemWidget::dataChanged);
    m_clock.clearRequests();

    // A new picture takes the first index the unfetched one leaves free, and goes out alone,
    // then the order; the unfetched picture stays in the record and in the order.
    const ImageItemData added = picture(-1, Qt::blue);
    editor.onImageEditorFinished(added, -1);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setDiyImages"), 2, 10000);
    QList<ClockSimulator::Request> posts = m_clock.requests("POST /setDiyImages");
    const QJsonArray order{1, 2, 3};
    QCOMPARE(body(posts.at(0)),
             (QJsonObject{{"images", QJsonArray{QJsonObject{{"index", 3}, {"base64", added.base64}, {"enable", true}}}},
                          {"imageOrder", order}}));
    QCOMPARE(body(posts.at(1)), (QJsonObject{{"imageOrder", order}}));
    // The record lists the shown pictures first and the unfetched one last; the true sequence {1,
    // 2, 3} is kept in the order field.
    QCOMPARE(indexes(diy->imageList), (QList<int>{2, 3, 1}));
    // The store's own copy is updated a little later than the editor's record, so it is polled. It
    // must still hold the unfetched picture.
    QTRY_VERIFY(indexes(std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(kSn, AppDiyImage, false))->imageList)
                    .contains(1));
    QCOMPARE(changed.size(), 1);

    // Selecting writes nothing and sends nothing: the preview alone hears of it.
    m_clock.clearRequests();
    editor.imageContainer()->setSelectedIndex(1);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(diy->selectedIndex, 1);
    // Position 1 holds the picture with protocol index 3. selectedIndex keeps the position,
    // changedIndex the protocol index.
    QCOMPARE(diy->changedIndex, 3);

    // An import while a slot is selected replaces that picture and keeps its index.
    const ImageItemData replacement = picture(-1, Qt::white);
    // The same call with -1 as above, but now a picture is selected, so it replaces and does not
    // add. The order has not changed and is not sent.
    editor.onImageEditorFinished(replacement, -1);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setDiyImages"), 1, 10000);
    QCOMPARE(body(m_clock.requests("POST /setDiyImages").at(0)),
             (QJsonObject{{"images",
                           QJsonArray{QJsonObject{{"index", 3}, {"base64", replacement.base64}, {"enable", true}}}}}));

    // A drag sends the order only, with the unfetched picture kept at its place.
    m_clock.clearRequests();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    ImageContainerWidget* grid = editor.imageContainer();
    const QPoint second = grid->slotWidgets().at(1)->geometry().center();
    // The shown pictures are {2, 3}. Dragging position 0 onto position 1 gives {3, 2}, and the
    // unfetched 1 keeps the first place: {1, 3, 2}.
    QVERIFY(dragOnto(grid, slotDrag("0"), second, second));
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setDiyImages"), 1, 10000);
    QCOMPARE(body(m_clock.requests("POST /setDiyImages").at(0)), (QJsonObject{{"imageOrder", QJsonArray{1, 3, 2}}}));
    QCOMPARE(changed.size(), 3); // the replacement; no dataChanged for an order

    // Deleting sends the index with the new order.
    m_clock.clearRequests();
    grid->deleteImageAt(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setDiyImages"), 1, 10000);
    // Position 0 held picture 3 after the drag. An entry with an index and no base64 is what tells
    // the clock to delete.
    QCOMPARE(body(m_clock.requests("POST /setDiyImages").at(0)),
             (QJsonObject{{"images", QJsonArray{QJsonObject{{"index", 3}}}}, {"imageOrder", QJsonArray{1, 2}}}));
    QCOMPARE(indexes(diy->imageList), (QList<int>{2, 1}));
}

void tst_TikoraImages::diyKindsCrossByNumber_data()
{
    // The kinds as the numbers that cross to the synchronisation: 4 deletes, 5 replaces.
    const QJsonObject upload{{"index", 2}, {"base64", picture(2, Qt::green).base64}, {"enable", true}};
    const QJsonArray order{2, 1};
    QTest::addColumn<int>("kind");
    QTest::addColumn<QJsonArray>("bodies"); // in the order they reach the clock
    // An empty list means that the kind is not sent to the clock at all; the test proves this by
    // looking for requests under way.
    QTest::newRow("0 refreshed") << 0 << QJsonArray();
    QTest::newRow("1 switch") << 1 << QJsonArray{QJsonObject{{"enable", true}}};
    QTest::newRow("2 save") << 2 << QJsonArray();
    QTest::newRow("3 added") << 3
        << QJsonArray{QJsonObject{{"images", QJsonArray{upload}}, {"imageOrder", order}},
                      QJsonObject{{"imageOrder", order}}};
    QTest::newRow("4 deleted") << 4
        << QJsonArray{QJsonObject{{"images", QJsonArray{QJsonObject{{"index", 2}}}}, {"imageOrder", order}}};
    QTest::newRow("5 replaced") << 5 << QJsonArray{QJsonObject{{"images", QJsonArray{upload}}}};
    QTest::newRow("6 order") << 6 << QJsonArray{QJsonObject{{"imageOrder", order}}};
    QTest::newRow("7 selected") << 7 << QJsonArray();
}

void tst_TikoraImages::diyKindsCrossByNumber()
{
    QFETCH(int, kind);
    QFETCH(QJsonArray, bodies);
    auto app = TikoraAppFactory::instance().createApp(AppDiyImage);
    auto* diy = dynamic_cast<DiyImageData*>(app.get());
    diy->enabled = true;
    diy->imageList = {picture(1, Qt::red), picture(2, Qt::green)};
    diy->imageOrder = {2, 1};
    diy->changedIndex = 2;
    // The base class is enough here: what is sent follows from the number and the record, without
    // the picture editor. changedIndex picks the picture for kinds 3, 4 and 5.
    AppBaseItemWidget editor;
    editor.setData(kSn, app);

    // A request is under way from the moment it is posted, so a kind that sends nothing shows at once.
    QObject* service = DeviceSyncService::instance()->protocolService(kSn);
    QVERIFY(service);
    // Counts the replies still running among the direct children of the device's protocol service.
    const auto underWay = [service] {
        int n = 0;
        for (QNetworkReply* reply : service->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly))
            n += !reply->isFinished();
        return n;
    };
    // Requests of earlier rows or tests must have ended before the log is cleared, or a late one
    // would be counted in this row.
    QTRY_COMPARE(underWay(), 0);
    m_clock.clearRequests();
    editor.updateData(AppDataMsgType(kind));
    QCOMPARE(underWay(), bodies.isEmpty() ? 0 : 1); // an added picture's order follows its answer
    // For a kind that sends nothing this holds at once and would prove little; the count of
    // running requests above covers that case.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setDiyImages"), int(bodies.size()), 10000);
    // Waits for the last answer, so that the comparison sees the complete list in order of
    // arrival.
    QTRY_COMPARE(underWay(), 0);
    QJsonArray sent;
    for (const ClockSimulator::Request& request : m_clock.requests("POST /setDiyImages"))
        sent.append(body(request));
    QCOMPARE(sent, bodies);
}

void tst_TikoraImages::diyLinkImport()
{
    // A second server stands in for the web site, apart from the clock, so its log holds the
    // downloads alone.
    ClockSimulator site;
    QVERIFY(site.listen(QHostAddress("127.0.0.8"), 0));
    site.setAnswer("GET /work.png", 200, QByteArray("not really a picture"), "image/png");
    const QString base = QStringLiteral("http://%1:%2").arg(site.host()).arg(site.port());
    DiyImageItemWidget editor;
    auto app = TikoraAppFactory::instance().createApp(AppDiyImage);
    editor.setData(kSn, app);

    // A failed download: one debug line, the editor is usable again, nothing opens.
    g_previousFilter = QLoggingCategory::installFilter(showImageDebug);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^DiyImageItemWidget::onDownloadFinished: http://"
                                                        ".*/missing\\.png \\S"));
    // The site has no answer set for this path, which makes the download fail.
    editor.linkInput()->setText(base + "/missing.png");
    editor.importButton()->click();
    // The editor is disabled within the click itself, which blocks a second import while the
    // download runs.
    QVERIFY(!editor.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(editor.isEnabled(), 30000);
    QVERIFY(!editor.imageEditor()->isVisible());
    QLoggingCategory::installFilter(g_previousFilter);

    // Picture bytes of an unknown format reach the dialog as PNG.
    QString format;
    bool shown = false;
    // Armed before the click, since opening the dialog blocks its caller. The format is read while
    // the dialog is open, and closing it lets the import finish.
    whenShown(editor.imageEditor(), [&] {
        shown = true;
        format = editor.imageEditor()->format();
    });
    editor.linkInput()->setText(base + "/work.png");
    editor.importButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(shown, 30000);
    QCOMPARE(format, QString("PNG"));
    QVERIFY(editor.isEnabled());
    // The download is made once: the dialog gets the bytes already fetched.
    QCOMPARE(site.count("GET /work.png"), 1);
}

void tst_TikoraImages::diyRefusesGifBombs()
{
    // Nine frames on a 4096 x 4096 screen: 151 million pixels to decode from 180 bytes.
    const QByteArray bomb = claimedScreenGif(4096, 4096, 9);
    const QString path = m_dir.filePath("bomb.gif");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bomb);
    }
    ClockSimulator site;
    QVERIFY(site.listen(QHostAddress("127.0.0.8"), 0));
    site.setAnswer("GET /bomb.gif", 200, bomb, "image/gif");
    DiyImageItemWidget editor;
    editor.setData(kSn, TikoraAppFactory::instance().createApp(AppDiyImage));
    bool editorShown = false;
    auto* guard = new QTimer(&editor);
    // Should a refused GIF open the dialog after all, its modal loop would hang the test. The
    // guard notes the opening and closes the dialog, so the test can report it.
    connect(guard, &QTimer::timeout, editor.imageEditor(), [&] {
        if (editor.imageEditor()->isVisible()) {
            editorShown = true;
            editor.imageEditor()->reject();
        }
    });
    guard->start(10);

    const auto refusedWithNotice = [&](const char* where) {
        ToastDialogImpl* toast = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((toast = shownToast("gifRefusedToast")) != nullptr, 30000);
        QVERIFY2(toast->getTitleLabel()->text().contains(QString("此 GIF 过大，无法打开")),
                 qPrintable(toast->getTitleLabel()->text()));
        // Tracks the destruction of this toast. Unless it is gone, the next call could find the
        // old toast and take it for a new one.
        const QPointer<ToastDialogImpl> shown(toast);
        toast->close();
        QTRY_VERIFY(!shown);
        QVERIFY2(!editorShown, where);
        QVERIFY(editor.imageEditor()->lastLoadRefused());
        // The area must be empty as well, so that nothing of a refused or an earlier picture can
        // be saved.
        QVERIFY(!editor.imageEditor()->editorArea()->hasImage());
    };

    // A local file, a link and the clock's own picture: each refused where it was chosen.
    const QRegularExpression logged("^GIF refused in ImageEditorDialog: more than 134217728 pixels to decode in 9 frames");
    // One registration covers one message, so it is repeated before each step. The bound of
    // 134217728 is 8 * 4096 * 4096, which makes nine frames the smallest number to exceed it on
    // this screen.
    QTest::ignoreMessage(QtWarningMsg, logged);
    // Emits the button's signal directly, which takes the path of a chosen file without opening a
    // file dialog.
    emit editor.uploadButton()->imageSelected(path);
    refusedWithNotice("local file");

    QTest::ignoreMessage(QtWarningMsg, logged);
    editor.linkInput()->setText(QStringLiteral("http://%1:%2/bomb.gif").arg(site.host()).arg(site.port()));
    editor.importButton()->click();
    refusedWithNotice("link");
    QVERIFY(editor.isEnabled());

    ImageItemData clockPicture;
    clockPicture.index = 1;
    clockPicture.format = QStringLiteral("GIF");
    clockPicture.base64 = TikoraLocale::byteArrayToBase64(bomb, QStringLiteral("gif"));
    // The clock's picture is checked twice: by the slot when it is added, and by the dialog when
    // it is opened for replacing. Hence two expected warnings.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GIF refused in ImageSlotWidget: "));
    editor.imageContainer()->addImageItem(clockPicture);
    QTest::ignoreMessage(QtWarningMsg, logged);
    emit editor.imageContainer()->requestReplace(0);
    refusedWithNotice("clock picture");

    // The resizer refuses the same bytes on its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GifReadWriter: refusing a GIF: "));
    // An empty result is how the resizer reports a refusal, so it does not depend on the dialog's
    // check.
    QVERIFY(GifReadWriter::resizeWithGiflib(bomb, 52, 16, ImageEditorDialog::kGifByteLimit).isEmpty());

    // A GIF within the bounds still opens.
    const QByteArray fine = claimedScreenGif(480, 270, 20);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fine);
    file.close();
    emit editor.uploadButton()->imageSelected(path);
    // Still false after the three refusals, so it can turn true here just by the dialog opening
    // for this file. The guard closes it again.
    QTRY_VERIFY(editorShown);
    QVERIFY(!editor.imageEditor()->lastLoadRefused());
    QCOMPARE(editor.imageEditor()->format(), QString("GIF"));
}

void tst_TikoraImages::windowsReadable()
{
    ImageEditorDialog dialog;
    dialog.setImageItem(picture(1, Qt::red), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Readability returns one text per problem, so an empty list is a pass and the joined texts
    // explain a failure.
    QStringList problems = Readability::problems(&dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // The editor sits in its app card, on the panel background.
    QWidget card;
    card.setObjectName("card");
    card.setAttribute(Qt::WA_StyledBackground);
    // The selector with the object name limits the colour to the card, so its children keep their
    // own backgrounds.
    card.setStyleSheet("#card { background-color: #18191B; }");
    auto* layout = new QVBoxLayout(&card);
    // Owned by the card, which is on the stack and deletes the editor with it.
    auto* editor = new DiyImageItemWidget(&card);
    layout->addWidget(editor);
    auto app = TikoraAppFactory::instance().createApp(AppDiyImage);
    editor->setData(kSn, app);
    // A filled link enables the import button, so its enabled look is what gets checked.
    editor->linkInput()->setText("https://example.invalid/work/1");
    card.resize(720, 280);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // The help link keeps the widget kit's link grey, which is the kit's to judge.
    problems = Readability::problems(&card).filter(QRegularExpression("^(?!.*/LinkLabel )"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_TikoraImages)
#include "tst_tikoraimages.moc"
