// The desk clock kit's pickers, labels and overlays: colour swatches, icon, arrow and link labels,
// the title looks, separators, the busy dialog, the offline mask and the drop-down list.
#include "colorgroup.h"
#include "hline.h"
#include "iconlabel.h"
#include "itemtextlabel.h"
#include "linklabel.h"
#include "loadingdialog.h"
#include "offlinemaskwidget.h"
#include "splitter.h"
#include "tvcombobox.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Returns the path of the written file, or an empty string if it can't be opened. The file is
// closed when the function returns, so the caller can read it at once.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(data);
    return path;
}

// A solid SVG of the given size.
QByteArray svg(int w, int h)
{
    // Each arg() call replaces every occurrence of its number, so %1 and %2 can be repeated. The
    // view box equals the size, so the rectangle covers the picture right to its edges.
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %1 %2'>"
                          "<rect width='%1' height='%2' fill='#ff0000'/></svg>")
        .arg(w)
        .arg(h)
        .toUtf8();
}

// The href of the first anchor of a rich text.
QString firstHref(const QString &html)
{
    // Parsing the HTML instead of searching the string gives the address as a rich-text view would
    // see it, with entities such as &amp; already decoded.
    QTextDocument document;
    document.setHtml(html);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block is split into fragments of equal formatting, and the anchor is a property of the
        // fragment's format.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                return it.fragment().charFormat().anchorHref();
        }
    }
    // No anchor gives an empty string.
    return QString();
}
}

// Receives the links that the desktop services would hand to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they were opened, so the size also tells whether a link was let
    // through.
    QList<QUrl> urls;
public slots:
    // Must stay a slot with this name and a QUrl argument, because setUrlHandler looks it up by
    // the string "open".
    void open(const QUrl &url) { urls.append(url); }
};

// The class has no fields, so each test builds its own widgets and none depends on the order of
// the others.
class tst_TikoraKit : public QObject
{
    Q_OBJECT

private slots:
    void swatchesSelectOneAtATime();
    void swatchRemoval();
    void swatchesWrapFourToARow();
    void iconLabelRendersSvgAtItsSize();
    void arrowLabelHidesUntilNextExpand();
    void linkLabelOpensWebLinksOnly();
    void titleLooks_data();
    void titleLooks();
    void separatorsAndSplitter();
    void busyDialogStops();
    void busyDialogTimesOut();
    void busyDialogIgnoresSecondStart();
    void offlineMaskSwallowsClicks();
    void dropDownStartsEmpty();
    void dropDownPopupGeometry();
    void dropDownSelection();
    void dropDownClear();
    void dropDownPressTogglesList();
};

void tst_TikoraKit::swatchesSelectOneAtATime()
{
    ColorGroup group;
    QSignalSpy changed(&group, &ColorGroup::selectedChanged);
    const QList<QColor> colours{QColor("#FFFFFF"), QColor("#000000"), QColor("#FF0000")};
    group.setColors(colours);
    // Once when the first swatch arrives, once at the end.
    QCOMPARE(changed.count(), 2);
    for (const auto &args : changed)
        QCOMPARE(args, (QList<QVariant>{0, QColor("#FFFFFF")}));
    // The first swatch is selected without any call to selectItem.
    QCOMPARE(group.selectedIndex(), 0);

    // Selecting by colour returns whether the colour was found. The old swatch must lose its mark,
    // as only one may carry it.
    QVERIFY(group.setSelectedColor(QColor("#000000")));
    QVERIFY(!group.item(0)->isSelected());
    QVERIFY(group.item(1)->isSelected());
    QCOMPARE(group.property("selectedColor").value<QColor>(), QColor("#000000"));
    // An unknown colour returns false and leaves the selection where it was.
    QVERIFY(!group.setSelectedColor(QColor(Qt::blue)));
    QCOMPARE(group.selectedIndex(), 1);
    QCOMPARE(group.indexOfColor(QColor("#FF0000")), 2);

    // Earlier signals are dropped so that the count below covers only this click.
    changed.clear();
    QTest::mouseClick(group.item(1), Qt::LeftButton); // already selected: announced again
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QTest::mouseClick(group.item(2), Qt::RightButton); // only the left button picks
    QCOMPARE(group.selectedIndex(), 1);
    QTest::mouseClick(group.item(2), Qt::LeftButton);
    QCOMPARE(group.selectedIndex(), 2);
    QCOMPARE(changed.last(), (QList<QVariant>{2, QColor("#FF0000")}));
    QCOMPARE(group.item(1)->isSelected(), false);
}

void tst_TikoraKit::swatchRemoval()
{
    ColorGroup group;
    group.setColors({Qt::red, Qt::green, Qt::blue});
    group.selectItem(2);
    // Created after the set-up, so the signals from setColors and selectItem aren't counted.
    QSignalSpy changed(&group, &ColorGroup::selectedChanged);

    // Removing the selected last swatch selects the new last one.
    group.removeColor(2);
    QCOMPARE(group.count(), 2);
    QCOMPARE(group.selectedIndex(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0), (QList<QVariant>{1, QColor(Qt::green)}));
    QVERIFY(group.item(1)->isSelected());

    // Removing one before the selection keeps the same colour selected, silently.
    group.addColor(Qt::blue);
    group.selectItem(2);
    changed.clear();
    group.removeColor(0);
    QCOMPARE(group.selectedIndex(), 1);
    QCOMPARE(group.selectedColor(), QColor(Qt::blue));
    QCOMPARE(changed.count(), 0);

    group.removeColor(5); // out of range: ignored
    QCOMPARE(group.count(), 2);
    // Two calls with index 0 empty the group, as the second swatch moves up after the first
    // removal. Even losing the selected colour, which leaves index -1 and an invalid colour, is
    // silent.
    group.removeColor(0);
    group.removeColor(0);
    QCOMPARE(group.selectedIndex(), -1);
    QVERIFY(!group.selectedColor().isValid());
    QCOMPARE(changed.count(), 0);
}

void tst_TikoraKit::swatchesWrapFourToARow()
{
    ColorGroup group;
    group.setColors({Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta});
    group.resize(200, 100);
    // The widget is never shown, so the layout has to be run by hand before the geometries are
    // valid.
    group.layout()->activate();
    // Swatches are 32 px with gaps of 12 px, a step of 44. The fourth starts at 3 * 44 = 132, and
    // the fifth goes to the start of the next row at y = 44.
    QCOMPARE(group.item(3)->geometry(), QRect(132, 0, 32, 32));
    QCOMPARE(group.item(4)->geometry(), QRect(0, 44, 32, 32));
}

void tst_TikoraKit::iconLabelRendersSvgAtItsSize()
{
    QTemporaryDir dir;
    IconLabel label;
    // The size must be set before the icon, because an SVG is drawn at the label's size at that
    // moment.
    label.resize(20, 20);
    label.setIcon(writeFile(dir, QStringLiteral("square.svg"), svg(24, 24)));
    QCOMPARE(label.pixmap().size(), QSize(20, 20));
    // The bottom right pixel shows that the 24 px drawing was scaled to 20 px and fills the label.
    QCOMPARE(label.pixmap().toImage().pixelColor(19, 19), QColor(Qt::red));

    // Written in capitals, and squeezed into the label's square.
    label.setIcon(writeFile(dir, QStringLiteral("wide.SVG"), svg(40, 20)));
    QCOMPARE(label.pixmap().size(), QSize(20, 20));
    // A 40 × 20 drawing scaled with its proportions would leave empty bands above and below. A red
    // pixel in the bottom corner shows that it is stretched instead.
    QCOMPARE(label.pixmap().toImage().pixelColor(0, 19), QColor(Qt::red));

    // A bitmap keeps its own size.
    QImage bitmap(8, 6, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    bitmap.save(dir.filePath(QStringLiteral("pic.png")));
    label.setIcon(dir.filePath(QStringLiteral("pic.png")));
    QCOMPARE(label.pixmap().size(), QSize(8, 6));

    // Missing, empty and broken files clear the label.
    label.setIcon(dir.filePath(QStringLiteral("missing.svg")));
    QVERIFY(label.pixmap().isNull());
    // A valid picture is loaded again first, otherwise the label would already be empty and the
    // broken file would prove nothing.
    label.setIcon(dir.filePath(QStringLiteral("pic.png")));
    // The expected warning must be announced before the call that causes it, and the test fails if
    // it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid SVG:")));
    label.setIcon(writeFile(dir, QStringLiteral("broken.svg"), "<svg"));
    QVERIFY(label.pixmap().isNull());
}

void tst_TikoraKit::arrowLabelHidesUntilNextExpand()
{
    ArrowLabel arrow;
    QCOMPARE(arrow.size(), QSize(20, 20));
    QCOMPARE(arrow.cursor().shape(), Qt::PointingHandCursor);
    // Kept as the reference picture: the expanded arrow must differ from it, and the last step
    // must bring it back.
    const QImage collapsed = arrow.pixmap().toImage();
    QVERIFY(!collapsed.isNull());
    QCOMPARE(collapsed.size(), QSize(20, 20));
    arrow.setExpand(true);
    QVERIFY(!arrow.pixmap().isNull());
    QVERIFY(arrow.pixmap().toImage() != collapsed);

    // Hiding clears the pixmap itself, so a null pixmap is the sign of a hidden arrow.
    arrow.setIconVisible(false);
    QVERIFY(!arrow.iconVisible());
    QVERIFY(arrow.pixmap().isNull());
    arrow.setIconVisible(true); // stays hidden until the next setExpand
    QVERIFY(arrow.iconVisible());
    QVERIFY(arrow.pixmap().isNull());
    // Only setExpand draws the arrow, even when it sets the state the arrow should return to.
    arrow.setExpand(false);
    QCOMPARE(arrow.pixmap().toImage(), collapsed);
}

void tst_TikoraKit::linkLabelOpensWebLinksOnly()
{
    UrlCatcher catcher;
    // The file scheme is caught as well, so a file link that got through would be counted instead
    // of opening something on the desktop.
    const QList<QString> schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")};
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    // The handlers are global to the process, and a failed check leaves the function early, so a
    // guard removes them on every way out. It is declared after the catcher and the list and
    // therefore runs before either is destroyed.
    const auto unset = qScopeGuard([&schemes] {
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    });

    LinkLabel label;
    // The & between the two parameters must survive being written into HTML and read back.
    const QString url = QStringLiteral("https://example.com/help?a=1&b=2");
    label.setLink(url, QString());
    QCOMPARE(firstHref(label.text()), url);
    QTextDocument shown;
    shown.setHtml(label.text());
    QCOMPARE(shown.toPlainText(), url); // no text: the address is the link text

    // Markup in the text is shown, not interpreted.
    label.setLink(url, QStringLiteral("<b>Help</b>"));
    shown.setHtml(label.text());
    // The tags appear in the plain text, so they were escaped and not taken as bold type.
    QCOMPARE(shown.toPlainText(), QStringLiteral("<b>Help</b>"));

    // Emitting the signal stands in for a click, without having to find the link's position in the
    // label.
    emit label.linkActivated(firstHref(label.text()));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(url)});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("scheme not allowed")));
    emit label.linkActivated(QStringLiteral("file:///etc/passwd"));
    // Still one address: the file link never reached the handler.
    QCOMPARE(catcher.urls.size(), 1);

    // A quote in the address cannot end the link early.
    label.setLink(QStringLiteral("https://example.com/a'b"), QStringLiteral("x"));
    // The quote is percent-encoded as %27, so the address stays whole inside the HTML attribute.
    QCOMPARE(firstHref(label.text()), QStringLiteral("https://example.com/a%27b"));
}

void tst_TikoraKit::titleLooks_data()
{
    // The look column counts from 1, like the numbers of the style methods. Each row lists what
    // that method must produce.
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("pixelSize");

    QTest::newRow("1") << 1 << 18 << QColor("#65686D") << 12;
    QTest::newRow("2") << 2 << 20 << QColor("#FFFFFF") << 14;
    QTest::newRow("3") << 3 << 28 << QColor("#DFDFDF") << 18;
    QTest::newRow("4") << 4 << 28 << QColor("#A6A6A6") << 16;
    QTest::newRow("5") << 5 << 28 << QColor("#FFFFFF") << 18;
    QTest::newRow("6") << 6 << 20 << QColor("#DFDFDF") << 14;
    QTest::newRow("7") << 7 << 24 << QColor("#FFFFFF") << 16;
    QTest::newRow("8") << 8 << 20 << QColor("#FFFFFF") << 14;
    QTest::newRow("9") << 9 << 28 << QColor("#FFFFFF") << 16;
}

void tst_TikoraKit::titleLooks()
{
    QFETCH(int, look);
    QFETCH(int, minimumHeight);
    QFETCH(QColor, colour);
    QFETCH(int, pixelSize);

    ItemTextLabel label(QStringLiteral("Title"));
    QCOMPARE(label.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(label.wordWrap());
    using Look = void (ItemTextLabel::*)();
    // Pointers to the style methods in order, so that one test body serves all rows. Look 1 is at
    // index 0, which explains the look - 1 below.
    const Look looks[] = {&ItemTextLabel::initStyle,   &ItemTextLabel::initStyleV2, &ItemTextLabel::initStyleV3,
                          &ItemTextLabel::initStyleV4, &ItemTextLabel::initStyleV5, &ItemTextLabel::initStyleV6,
                          &ItemTextLabel::initStyleV7, &ItemTextLabel::initStyleV8, &ItemTextLabel::initStyleV9};
    (label.*looks[look - 1])();
    // The style sheet selects the class by name, so the look must reach the polished widget.
    label.ensurePolished();
    // Height, colour and font size are read from the widget, not from the style sheet text, so a
    // selector that doesn't match is noticed.
    QCOMPARE(label.minimumHeight(), minimumHeight);
    QCOMPARE(label.palette().color(QPalette::WindowText), colour);
    QCOMPARE(label.font().pixelSize(), pixelSize);

    // The description label gets its look without any style call.
    ItemDesTextLabel description(QStringLiteral("Hint"));
    description.ensurePolished();
    QCOMPARE(description.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(description.palette().color(QPalette::WindowText), QColor("#A6A6A6"));
}

void tst_TikoraKit::separatorsAndSplitter()
{
    HLine line;
    QCOMPARE(line.objectName(), QStringLiteral("line"));
    QCOMPARE(line.frameShape(), QFrame::HLine);
    QCOMPARE(line.maximumHeight(), 1);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new Splitter(&window);
    layout->addWidget(splitter);
    auto *left = new QLabel(QStringLiteral("left"));
    auto *right = new QLabel(QStringLiteral("right"));
    // Gives the left pane a known lower limit for the drag below.
    left->setMinimumWidth(10);
    splitter->addWidget(left);
    splitter->addWidget(right);
    window.resize(300, 100);
    window.show();
    // The panes and the handle only have their real positions once the window is laid out and
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(splitter->handleWidth(), 1);

    // Dragging the handle past the left edge stops at the pane's minimum.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // 400 px is more than the window's width of 300, so the pointer ends well beyond the left
    // edge.
    QTest::mouseMove(handle, start - QPoint(400, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start - QPoint(400, 0));
    QTRY_VERIFY(splitter->sizes().at(0) < 100);
    // QSplitter lets panes collapse to zero by default, so a width of at least 10 shows that this
    // one doesn't.
    QVERIFY(splitter->sizes().at(0) >= 10);
}

void tst_TikoraKit::busyDialogStops()
{
    LoadingDialog dialog;
    QCOMPARE(dialog.size(), QSize(120, 120));
    QSignalSpy timeout(&dialog, &LoadingDialog::timeout);
    bool wasRunning = false;
    // start() only returns when the dialog is finished, so everything that happens meanwhile must
    // be scheduled beforehand. The checks are stored in a variable and verified afterwards.
    QTimer::singleShot(50, &dialog, [&] {
        // More than one frame means that the movie is really animated.
        wasRunning = dialog.isVisible() && dialog.isRunning() && dialog.movie()->frameCount() > 1;
        dialog.stop();
    });
    // The long limit keeps the timer out of play, so it is stop() that ends this run.
    dialog.start(30000);
    QVERIFY(wasRunning);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.isRunning());
    // A stop by hand emits the timeout signal too, exactly once.
    QCOMPARE(timeout.count(), 1);
}

void tst_TikoraKit::busyDialogTimesOut()
{
    LoadingDialog dialog;
    QSignalSpy timeout(&dialog, &LoadingDialog::timeout);
    QElapsedTimer clock;
    clock.start();
    dialog.start(200); // a job that never finishes
    // Timers may fire slightly early, so 150 ms is accepted for a limit of 200 ms.
    QVERIFY(clock.elapsed() >= 150);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(timeout.count(), 1);

    // The same dialog runs the next job.
    QTimer::singleShot(20, &dialog, &LoadingDialog::stop);
    dialog.start(30000);
    QCOMPARE(timeout.count(), 2);
}

void tst_TikoraKit::busyDialogIgnoresSecondStart()
{
    LoadingDialog dialog;
    bool secondReturned = false;
    // Both values start at -1, so the check for more than 0 fails if the lambda never ran.
    int remainingBefore = -1;
    int remainingAfter = -1;
    QTimer::singleShot(100, &dialog, [&] {
        // Runs inside the first start(), while its timer is counting down from 30 s.
        remainingBefore = dialog.timer()->remainingTime();
        dialog.start(60000); // returns at once and does not re-arm the timer
        secondReturned = true;
        remainingAfter = dialog.timer()->remainingTime();
        dialog.stop();
    });
    dialog.start(30000);
    QVERIFY(secondReturned);
    // Time only runs down, so a larger value would mean that the timer was started again.
    QVERIFY(remainingAfter <= remainingBefore);
    QVERIFY(remainingAfter > 0);
    QVERIFY(remainingAfter < 45000); // still the first job's 30 s, not the second call's 60 s
}

void tst_TikoraKit::offlineMaskSwallowsClicks()
{
    // A parent that counts the presses reaching it.
    class Panel : public QWidget
    {
    public:
        // Counts the presses that reach the panel, either directly or passed up by a child that
        // ignored them.
        int presses = 0;
    protected:
        void mousePressEvent(QMouseEvent *event) override
        {
            ++presses;
            QWidget::mousePressEvent(event);
        }
    };
    Panel panel;
    panel.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("Sync"), &panel);
    button->setGeometry(10, 10, 100, 40);
    auto *mask = new OfflineMaskWidget(&panel);
    mask->setGeometry(panel.rect());
    // The mask and the button are siblings, so the mask must be on top to be hit first.
    mask->raise();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QSignalSpy clicked(button, &QPushButton::clicked);
    // The click goes to the window, so Qt itself finds the widget under the point. Sent straight
    // to the button, it would bypass the mask. The point (30, 30) lies inside the button, which
    // spans 10 to 110 by 10 to 50.
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QCoreApplication::processEvents();
    QCOMPARE(clicked.count(), 0);
    // A press that a widget ignores goes on to its parent, so zero here means that the mask
    // accepts it.
    QCOMPARE(panel.presses, 0);

    mask->hide(); // the same click goes through without the mask
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QTRY_COMPARE(clicked.count(), 1);
}

void tst_TikoraKit::dropDownStartsEmpty()
{
    TvComboBox box;
    QCOMPARE(box.getCurrentIndex(), -1);
    QVERIFY(box.getCurrentText().isEmpty());
    QVERIFY(box.lineEdit()->text().isEmpty());
    // The text can only change through the list or the calls, not by typing.
    QVERIFY(box.lineEdit()->isReadOnly());
    QCOMPARE(box.height(), 32);
}

void tst_TikoraKit::dropDownPopupGeometry()
{
    struct Case { int entries; int barWidth; QSize popup; };
    // The height is 22 px plus 32 per entry, up to ten entries: 3 give 22 + 96 = 118, while 11
    // give 22 + 320 = 342. The width follows the bar but is at least 160.
    for (const Case &c : {Case{0, 120, QSize(160, 22)}, Case{3, 300, QSize(300, 118)},
                          Case{11, 120, QSize(160, 342)}}) {
        TvComboBox box;
        for (int i = 0; i < c.entries; ++i)
            box.addItem(QStringLiteral("Entry %1").arg(i));
        box.setFixedWidth(c.barWidth);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        QVERIFY(box.popup()->isVisible());
        QCOMPARE(box.popup()->size(), c.popup);
        // The list opens 4 px below the bar, which is 32 px high.
        QCOMPARE(box.popup()->pos(), box.mapToGlobal(QPoint(0, 36)));
        // With more than ten entries the list has to scroll, and it does so by pixels, not by
        // whole rows.
        if (c.entries > 10)
            QCOMPARE(box.popup()->listWidget()->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        box.popup()->hide();
    }
}

void tst_TikoraKit::dropDownSelection()
{
    TvComboBox box;
    box.addItems({QStringLiteral("UTC"), QStringLiteral("CET"), QStringLiteral("CET"), QStringLiteral("JST")});
    QSignalSpy changed(&box, &TvComboBox::currentTextChanged);

    // Valid rows are 0 to 3. Values on either side are ignored without a signal and don't clear
    // the selection.
    box.setCurrentIndex(-1);
    box.setCurrentIndex(4);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box.getCurrentIndex(), -1);

    // A new row is reported by the list and by the call, with the same arguments.
    box.setCurrentIndex(3);
    QCOMPARE(changed.count(), 2);
    for (const auto &args : changed)
        QCOMPARE(args, (QList<QVariant>{3, QStringLiteral("JST")}));
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("JST"));
    changed.clear();
    // Choosing the current row again changes nothing in the list, so only the call itself reports,
    // once instead of twice.
    box.setCurrentIndex(3);
    QCOMPARE(changed.count(), 1);

    changed.clear();
    // A text that isn't in the list is ignored, and the old choice stays.
    box.setCurrentText(QStringLiteral("PST"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box.getCurrentText(), QStringLiteral("JST"));
    box.setCurrentText(QStringLiteral("CET")); // the first of two equal entries
    QCOMPARE(box.getCurrentIndex(), 1);
    QCOMPARE(changed.last(), (QList<QVariant>{1, QStringLiteral("CET")}));

    // A click on a row in the open list chooses it and closes the list.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.showPopup();
    QListWidget *list = box.popup()->listWidget();
    // Item views take their mouse events on the viewport, and visualItemRect uses the viewport's
    // coordinates too.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTRY_COMPARE(box.getCurrentIndex(), 0);
    QCOMPARE(box.getCurrentText(), QStringLiteral("UTC"));
    QTRY_VERIFY(!box.popup()->isVisible());
}

void tst_TikoraKit::dropDownClear()
{
    TvComboBox box;
    QSignalSpy changed(&box, &TvComboBox::currentTextChanged);
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    box.clear(); // no current row: nothing reported
    QCOMPARE(changed.count(), 0);

    // The entries are added again because the first clear() removed them.
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    box.setCurrentIndex(1);
    changed.clear();
    box.clear();
    QCOMPARE(changed.count(), 1);
    // Clearing with a selected row reports the empty state once, as row -1 with an empty text.
    QCOMPARE(changed.at(0), (QList<QVariant>{-1, QString()}));
    QCOMPARE(box.getCurrentIndex(), -1);
    QVERIFY(box.getCurrentText().isEmpty());
    QVERIFY(box.lineEdit()->text().isEmpty());
}

void tst_TikoraKit::dropDownPressTogglesList()
{
    TvComboBox box;
    box.addItems({QStringLiteral("a"), QStringLiteral("b")});
    box.resize(200, 32);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // Press and release are sent separately, as it is the press that opens or closes the list.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(20, 16));
    QTRY_VERIFY(box.popup()->isVisible()); // opened on the next pass of the event loop
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(20, 16));

    // A press while the list is open closes it and does not reopen it.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(20, 16));
    QVERIFY(!box.popup()->isVisible());
    // Opening is delayed to the event loop, so the events must be processed before it is certain
    // that the list stays closed.
    QCoreApplication::processEvents();
    QVERIFY(!box.popup()->isVisible());
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(20, 16));

    // The press that made Qt close the pop-up arrives right after it hid: not reopened either.
    box.showPopup();
    QElapsedTimer sinceHide;
    box.popup()->hide();
    // Measures how long ago the list was hidden, since a press is only ignored for a short time
    // after that.
    sinceHide.start();
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(20, 16));
    QCoreApplication::processEvents();
    // On a slow machine the press may come too late to be ignored, and the list may then open. The
    // check is made only if less than 25 ms have passed.
    if (sinceHide.elapsed() < 25)
        QVERIFY(!box.popup()->isVisible());
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(20, 16));
    // Makes sure the list is closed, whichever way the previous step went.
    box.popup()->hide();

    // A later press opens it again.
    QTest::qWait(40);
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(20, 16));
    QTRY_VERIFY(box.popup()->isVisible());
    box.popup()->hide();
}

// Supplies main() with a full widget application. The moc file included below is needed because
// the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_TikoraKit)
#include "tst_tikorakit.moc"
