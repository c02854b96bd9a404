// The main window's painted controls: the arrow button and round picture label of the notice
// card, the key-title label, the device menu row and its neighbours, and the combo box pieces.
#include "customarrowbutton.h"
#include "customcombobox.h"
#include "customroundlabel.h"
#include "indicatorlabel.h"
#include "inputaudiocomborefresher.h"
#include "menuitemwidget.h"
#include "outlinelabel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QJsonObject>
#include <QListView>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {
// Renders the widget alone, without any window background, on a transparent image.
QImage renderWidget(QWidget *widget)
{
    // Device pixel ratio is 1 here, so a pixel coordinate in the image equals a widget coordinate
    // and the tests can compare the two directly. The flags omit DrawWindowBackground, so a pixel
    // the widget does not paint keeps alpha 0.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Columns and rows that hold a pixel matching the predicate; null when none does.
template<typename Pred>
QRect inkBounds(const QImage &image, Pred pred)
{
    // A default QRect is null, and uniting a null rectangle with another yields the other. The
    // first match therefore sets the bounds and later ones widen them: matches at (2, 3) and (5,
    // 4) give left 2, right 5 and size 4 x 2.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pred(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Half opacity as the limit keeps faint antialiased edge pixels out of the bounds, which would
// otherwise move them by a pixel.
bool isInk(const QColor &c)
{
    return c.alpha() > 128;
}

QPixmap solid(const QSize &size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// A title label of a 56 x 56 key with the given font object and text.
QImage renderTitle(OutlineLabel &label, const QString &text)
{
    // The text stays set on the label afterwards. Size and font object are the caller's business
    // and must be set before this call.
    label.setText(text);
    return renderWidget(&label);
}
}

// Qt Test runs the private slots in the order declared here, and a slot ending in _data fills the
// table for the slot of the same name. The class has no fields: each test builds its own widgets,
// so no test depends on one before it.
class tst_KitControls : public QObject
{
    Q_OBJECT

private slots:
    void arrowButtonSizeHints();
    void arrowButtonCentresTextAndIcon();
    void arrowButtonPressedColour();
    void roundLabelCornersAndStretch();
    void titleFontObject_data();
    void titleFontObject();
    void titleLinesAndAlignment();
    void titleOutlineAndFrame();
    void menuRowIcons();
    void indicatorDot();
    void microphoneRefresh_data();
    void microphoneRefresh();
    void microphoneRefreshKeepsBlocking();
    void comboBoxRefillsBeforeOpening();
    void separatorRows();
};

void tst_KitControls::arrowButtonSizeHints()
{
    // The expected width depends on the installed fonts, so it is measured rather than written
    // down. A fixed pixel size, with the same font object given to button and metrics, keeps both
    // measurements equal.
    CustomArrowButton button(QStringLiteral("立即查看"));
    QFont font = button.font();
    font.setPixelSize(16);
    button.setFont(font);
    const int advance = QFontMetrics(font).horizontalAdvance(button.text());

    // Without an icon the hints leave its width out.
    QCOMPARE(button.sizeHint(), QSize(advance + 32, 44));
    button.setCustomIcon(QIcon(solid(QSize(16, 16), Qt::red)));
    // The icon adds exactly its own width of 16; the remaining 32 and the height of 44 are as
    // without it.
    QCOMPARE(button.sizeHint(), QSize(advance + 16 + 32, 44));
    // The minimum is the larger of 112 and the full hint. An advance of 64 gives 64 + 48 = 112
    // from both sides, an advance of 70 gives 118.
    QCOMPARE(button.minimumSizeHint(), QSize(qMax(112, advance + 48), 44));

    // One letter without an icon stays far below 112, so this checks the lower limit alone.
    CustomArrowButton tiny(QStringLiteral("a"));
    QCOMPARE(tiny.minimumSizeHint(), QSize(112, 44));
    QVERIFY(tiny.isFlat());
    QCOMPARE(tiny.focusPolicy(), Qt::StrongFocus);
    // The three background colours are the same cyan until changed, through the properties too.
    QCOMPARE(tiny.property("hoverColor").value<QColor>(), QColor(0x00, 0xFF, 0xE6));
    // Written through the property system and read back through the getter, which shows that both
    // reach the same value.
    QVERIFY(tiny.setProperty("pressedColor", QColor(Qt::blue)));
    QCOMPARE(tiny.pressedColor(), QColor(Qt::blue));
}

// Finds the painted text and icon by colour and compares the free space to the left and right of
// them, once with an icon and once without.
void tst_KitControls::arrowButtonCentresTextAndIcon()
{
    for (const bool withIcon : {true, false}) {
        CustomArrowButton button(QStringLiteral("MMMM"));
        button.resize(200, 44);
        // Normal and hover colour are both black, so the background is the same whether or not the
        // button counts as hovered.
        button.setNormalColor(Qt::black);
        button.setHoverColor(Qt::black);
        button.setTextColor(Qt::white);
        if (withIcon)
            button.setCustomIcon(QIcon(solid(QSize(16, 16), Qt::red)));
        const QImage image = renderWidget(&button);
        // Everything that is not the black pill: the text and the icon as one group.
        const QRect group = inkBounds(image, [](const QColor &c) {
            // White text and the red icon each have a channel above 128, the black pill has none.
            // Full alpha leaves out the blended pixels along the rounded edge.
            return c.alpha() == 255 && (c.red() > 128 || c.green() > 128 || c.blue() > 128);
        });
        QVERIFY2(!group.isNull(), withIcon ? "with icon" : "without icon");
        const int left = group.left();
        // QRect::right() is the last column inside the rectangle, hence the - 1. In a width of
        // 200, a group from column 60 to 139 leaves 60 on the left and 200 - 1 - 139 = 60 on the
        // right.
        const int right = image.width() - 1 - group.right();
        // Glyphs have side bearings, so their ink does not start and end exactly where the
        // measured text does; three pixels allow for that and for rounding.
        QVERIFY2(qAbs(left - right) <= 3, qPrintable(QStringLiteral("left %1 right %2").arg(left).arg(right)));
        // Low green and blue separate the icon from the white text, which is high in all three
        // channels, and from its grey edge pixels.
        const QRect icon = inkBounds(image, [](const QColor &c) {
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        });
        if (withIcon) {
            // The icon follows the text and is centred vertically.
            QCOMPARE(icon.size(), QSize(16, 16));
            // The icon's right edge is also that of the whole group, so no text lies to the right
            // of it.
            QCOMPARE(icon.right(), group.right());
            // (44 - 16) / 2 = 14 rows remain above a 16 pixel icon in a 44 pixel button.
            QCOMPARE(icon.top(), 14);
        } else {
            QVERIFY(icon.isNull());
        }
    }
}

void tst_KitControls::arrowButtonPressedColour()
{
    // With empty text and no icon, the centre pixel (60, 22) shows the background colour and
    // nothing else.
    CustomArrowButton button(QString{});
    button.resize(120, 44);
    button.setNormalColor(Qt::green);
    button.setPressedColor(Qt::blue);
    QCOMPARE(renderWidget(&button).pixelColor(60, 22), QColor(Qt::green));
    // setDown() puts the button into its pressed state without a mouse event, so no click is
    // emitted and no release is needed.
    button.setDown(true);
    QCOMPARE(renderWidget(&button).pixelColor(60, 22), QColor(Qt::blue));
    // The pill's corners are rounded with the border radius.
    QCOMPARE(renderWidget(&button).pixelColor(0, 0).alpha(), 0);
}

void tst_KitControls::roundLabelCornersAndStretch()
{
    CustomRoundLabel label;
    label.resize(40, 40);
    QVERIFY(inkBounds(renderWidget(&label), isInk).isNull()); // no pixmap: nothing painted

    // A tall pixmap, stretched over the square label.
    label.setPixmap(solid(QSize(10, 20), Qt::red));
    QImage plain = renderWidget(&label);
    // Keeping the 10 x 20 shape would give 20 x 40 and leave columns free at the sides. Red in
    // three corners of the 40 x 40 label shows that the pixmap is stretched to both dimensions.
    QCOMPARE(plain.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(38, 38), QColor(Qt::red));
    QCOMPARE(plain.pixelColor(38, 0), QColor(Qt::red));

    // The first and last arguments round the two left corners, the middle two belong to the right
    // ones. Both left radii are equal, so the checks below do not tell which of the two outer
    // arguments is the top one.
    label.setCornerRadius(12, 0, 0, 12);
    const QImage rounded = renderWidget(&label);
    // The centre of pixel (0, 0) is about 16.3 away from the arc's centre at (12, 12), well beyond
    // the radius of 12, so it must stay fully transparent.
    QCOMPARE(rounded.pixelColor(0, 0).alpha(), 0);   // top-left rounded
    QCOMPARE(rounded.pixelColor(0, 38).alpha(), 0);  // bottom-left rounded
    QCOMPARE(rounded.pixelColor(38, 0), QColor(Qt::red));  // right corners square
    QCOMPARE(rounded.pixelColor(38, 38), QColor(Qt::red));
    QCOMPARE(rounded.pixelColor(6, 20), QColor(Qt::red));  // edges away from corners stay
    QCOMPARE(rounded.pixelColor(20, 1), QColor(Qt::red));
}

void tst_KitControls::titleFontObject_data()
{
    QTest::addColumn<QJsonObject>("font");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("verticalAlign");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("showTitle");

    // The column is declared as int and Qt Test demands the exact type for each value, so the
    // alignment flags are converted instead of streamed as enums.
    const int bottom = Qt::AlignBottom;
    QTest::newRow("top") << QJsonObject{{"Align", "top"}, {"Size", 20}} << 20 << int(Qt::AlignTop)
                         << QColor(Qt::white) << true;
    // Without a Size key the row expects 12, the size that the earlier object in titleFontObject()
    // has set.
    QTest::newRow("center") << QJsonObject{{"Align", "center"}} << 12 << int(Qt::AlignVCenter)
                            << QColor(Qt::white) << true;
    // The alignment names are matched with their case; a name that is not recognised gives bottom,
    // just as a missing one does.
    QTest::newRow("capital Top is bottom") << QJsonObject{{"Align", "Top"}} << 12 << bottom
                                           << QColor(Qt::white) << true;
    // The colour is a number holding red, green and blue in its low 24 bits: 255 is 0x0000FF, pure
    // blue.
    QTest::newRow("blue") << QJsonObject{{"Color", 255}} << 12 << bottom << QColor(0, 0, 255) << true;
    // The bits above the low 24 are dropped: 0x10FF0000 leaves 0xFF0000, and the colour comes out
    // opaque red.
    QTest::newRow("alpha bits ignored") << QJsonObject{{"Color", 0x10FF0000}} << 12 << bottom
                                        << QColor(255, 0, 0) << true;
    QTest::newRow("colour as text is white") << QJsonObject{{"Color", "255"}} << 12 << bottom
                                             << QColor(Qt::white) << true;
    QTest::newRow("size 0 keeps the size") << QJsonObject{{"Size", 0}} << 12 << bottom
                                           << QColor(Qt::white) << true;
    // Both weight rows lead to the same result, since titleFontObject() expects bold for every
    // row; the key has no effect on the title.
    QTest::newRow("weight 0") << QJsonObject{{"Weight", 0}} << 12 << bottom << QColor(Qt::white) << true;
    QTest::newRow("weight 100") << QJsonObject{{"Weight", 100}} << 12 << bottom << QColor(Qt::white) << true;
    // The other rows leave ShowTitle out and expect true, although the earlier object had turned
    // the title off. A missing key therefore resets the flag and does not keep it.
    QTest::newRow("hidden") << QJsonObject{{"ShowTitle", false}} << 12 << bottom << QColor(Qt::white) << false;
}

void tst_KitControls::titleFontObject()
{
    QFETCH(QJsonObject, font);
    QFETCH(int, pixelSize);
    QFETCH(int, verticalAlign);
    QFETCH(QColor, colour);
    QFETCH(bool, showTitle);

    // A previous object that every row overrides or keeps.
    OutlineLabel label;
    // Alignment, colour and visibility all differ here from what a missing key gives, so a value
    // left over from this object would fail the comparison. The size is the exception and is
    // carried over.
    label.SetFontObject(QJsonObject{{"Size", 12}, {"Align", "top"}, {"Color", 0x00FF00}, {"ShowTitle", false}});
    label.SetFontObject(font);
    QCOMPARE(label.titleFont().pixelSize(), pixelSize);
    // alignment() combines horizontal and vertical flags in one value; each mask picks out one
    // part so that they can be compared separately.
    QCOMPARE(int(label.alignment() & Qt::AlignVertical_Mask), verticalAlign);
    QCOMPARE(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(label.textColor(), colour);
    QCOMPARE(label.showTitle(), showTitle);
    QCOMPARE(label.titleFont().weight(), QFont::Bold);
    QCOMPARE(label.outlineColor(), QColor(Qt::black));
}

void tst_KitControls::titleLinesAndAlignment()
{
    OutlineLabel label;
    label.resize(56, 56);
    label.SetFontObject(QJsonObject{{"Size", 12}});
    // Taken from the label's own font after the font object is applied, so the line spacing below
    // is the one used for drawing.
    const QFontMetrics metrics(label.titleFont());
    const auto ink = [](const QImage &image) { return inkBounds(image, isInk); };

    // Bottom: a single line and the last of three end at the same place.
    const QRect single = ink(renderTitle(label, QStringLiteral("C")));
    const QRect three = ink(renderTitle(label, QStringLiteral("A\nB\nC")));
    QVERIFY(!single.isNull());
    // Both titles end in the same letter, so equal bottoms mean equal baselines; different letters
    // could differ through their shapes.
    QCOMPARE(three.bottom(), single.bottom());
    // "A" and a line feed: A sits one line spacing above a single bottom line.
    const QRect a = ink(renderTitle(label, QStringLiteral("A")));
    const QRect aAndEmpty = ink(renderTitle(label, QStringLiteral("A\n")));
    // A trailing line feed opens an empty last line that takes the bottom place. With a line
    // spacing of 15, ink that ended at row 50 would now end at row 35.
    QCOMPARE(aAndEmpty.bottom(), a.bottom() - metrics.lineSpacing());

    // An empty middle line still takes its line.
    label.SetFontObject(QJsonObject{{"Size", 12}, {"Align", "top"}});
    const QRect topA = ink(renderTitle(label, QStringLiteral("B")));
    const QRect gapped = ink(renderTitle(label, QStringLiteral("B\n\nB")));
    QCOMPARE(gapped.top(), topA.top());
    // The second B is the third line, two line spacings below the first. If the empty line were
    // skipped, the difference would be one spacing.
    QCOMPARE(gapped.bottom(), topA.bottom() + 2 * metrics.lineSpacing());

    // A title a little wider than the key is drawn smaller, whole, on one line: its first and
    // last letters show ("open-test" once showed as "pen-tes").
    const QString title = QStringLiteral("open-test");
    // Guards the case itself: with a font in which the title fits into 56 pixels, nothing would
    // have to shrink and the checks below would prove nothing.
    QVERIFY(metrics.horizontalAdvance(title) > 56);
    const QRect fitted = ink(renderTitle(label, title));
    // Columns 0 and 55 are the key's outermost ones. Ink in neither means that no letter is cut
    // off at the sides.
    QVERIFY2(fitted.left() > 0 && fitted.right() < 55, qPrintable(QStringLiteral("%1..%2").arg(fitted.left()).arg(fitted.right())));
    // A wrapped title would reach a full line spacing further down. Half a spacing still leaves
    // room for the p, which descends below the B it is compared with.
    QVERIFY(fitted.bottom() < topA.bottom() + metrics.lineSpacing() / 2);
    // A far wider one ends in an ellipsis inside the key, not cut at both edges, not wrapped.
    const QRect wide = ink(renderTitle(label, QStringLiteral("WWWWWWWWWWWWWW")));
    QVERIFY(wide.left() > 0 && wide.right() < 55);
    QVERIFY(wide.bottom() < topA.bottom() + metrics.lineSpacing() / 2);
}

void tst_KitControls::titleOutlineAndFrame()
{
    OutlineLabel label;
    label.resize(56, 56);
    label.setText(QStringLiteral("Ab"));
    // Before a font object: black fill, no outline.
    QImage image = renderWidget(&label);
    // Black text has no light pixels, so any light pixel here would be a white fill that should
    // appear only with a font object.
    QVERIFY(inkBounds(image, [](const QColor &c) { return c.alpha() > 200 && c.lightness() > 200; }).isNull());

    label.SetFontObject(QJsonObject{{"Size", 20}, {"Align", "center"}});
    image = renderWidget(&label);
    const QRect white = inkBounds(image, [](const QColor &c) { return c.alpha() > 200 && c.lightness() > 200; });
    const QRect black = inkBounds(image, [](const QColor &c) { return c.alpha() > 200 && c.lightness() < 50; });
    QVERIFY(!white.isNull());
    // The outline rings the white glyphs.
    QVERIFY(black.contains(white));
    // contains() is also true for two equal rectangles, so this second check is what proves that
    // the black extends beyond the white.
    QVERIFY(black != white);

    // Hidden title or empty text: nothing but, when selected, the frame.
    label.SetFontObject(QJsonObject{{"ShowTitle", false}});
    QVERIFY(inkBounds(renderWidget(&label), isInk).isNull());
    label.setSelected(true, 6.0);
    label.update();
    image = renderWidget(&label);
    const QColor cyan(0, 255, 230);
    QCOMPARE(image.pixelColor(1, 28), cyan);
    // The frame's right edge may fall on either of the last two columns, so one of them in the
    // frame colour is enough.
    QVERIFY(image.pixelColor(54, 28) == cyan || image.pixelColor(55, 28) == cyan);
    QCOMPARE(image.pixelColor(28, 1), cyan);
    // The centre stays transparent: the frame is an outline and is not filled.
    QCOMPARE(image.pixelColor(28, 28).alpha(), 0);
    QVERIFY(image.pixelColor(1, 1).alpha() < 255); // rounded corner
    label.setSelected(false, 6.0);
    QVERIFY(inkBounds(renderWidget(&label), isInk).isNull());
}

void tst_KitControls::menuRowIcons()
{
    MenuItemWidget row(QStringLiteral("Deck"), QString(), nullptr);
    QCOMPARE(row.checkLabel()->size(), QSize(16, 16));
    QVERIFY(row.checkLabel()->pixmap().isNull()); // the space stays, so names line up
    row.setChecked(true);
    // On a high-density screen the pixmap holds more pixels than its nominal size; 32 x 32 at
    // ratio 2 still counts as 16 x 16.
    QCOMPARE(row.checkLabel()->pixmap().deviceIndependentSize().toSize(), QSize(16, 16));
    row.setChecked(false);
    QVERIFY(row.checkLabel()->pixmap().isNull());

    struct Case { int type; bool shown; };
    // Types 1, 2 and 3 each have a picture. 0 and 7 stand for no connection and for a value
    // outside the known ones, and both must hide the label.
    for (const Case &c : {Case{1, true}, Case{2, true}, Case{3, true}, Case{0, false}, Case{7, false}}) {
        row.updateConnectionIcon(ConnectionType(c.type));
        // The row is never shown, so isVisible() would be false in every case. isHidden() reports
        // whether the label itself was hidden.
        QCOMPARE(row.rightLabel()->isHidden(), !c.shown);
        QCOMPARE(row.rightLabel()->pixmap().isNull(), !c.shown);
    }

    // This one text is treated as a state and turns on a picture in the right label; any other, as
    // below, hides the label again.
    row.updateShortcut(QCoreApplication::translate("MenuItemWidget", "已连接"));
    QVERIFY(!row.rightLabel()->isHidden());
    QVERIFY(!row.rightLabel()->pixmap().isNull());
    row.updateShortcut(QStringLiteral("Ctrl+1"));
    QVERIFY(row.rightLabel()->isHidden());
    QVERIFY(row.rightLabel()->text().isEmpty()); // the shortcut text is never shown

    QSignalSpy clicked(&row, &MenuItemWidget::clicked);
    // A press without a release is enough, and the right button counts too: the row emits clicked
    // on the press itself.
    QTest::mousePress(&row, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
}

void tst_KitControls::indicatorDot()
{
    IndicatorLabel dot;
    QCOMPARE(dot.size(), QSize(12, 12));
    QVERIFY(!dot.pixmap().isNull());
}

void tst_KitControls::microphoneRefresh_data()
{
    QTest::addColumn<QByteArray>("currentId");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");

    // The ids are built as mic-1, mic-2 and so on, so mic-2 is found at index 1.
    QTest::newRow("in use is selected") << QByteArray("mic-2") << 3 << 1;
    QTest::newRow("absent keeps the first") << QByteArray("mic-9") << 3 << 0;
    QTest::newRow("case matters") << QByteArray("MIC-3") << 3 << 0;
    // -1 is QComboBox's index for no selection, the one possible result without items.
    QTest::newRow("empty list") << QByteArray("mic-1") << 0 << -1;
}

void tst_KitControls::microphoneRefresh()
{
    QFETCH(QByteArray, currentId);
    QFETCH(int, count);
    QFETCH(int, current);

    QComboBox combo;
    // Two old entries with the second one selected: a refresh that appended instead of replacing,
    // or kept the old index, would give a wrong count or selection.
    combo.addItems({QStringLiteral("old 1"), QStringLiteral("old 2")});
    combo.setCurrentIndex(1);
    // Attached after the setup, so it counts the changes made by the refresh alone.
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    QList<InputAudioComboItem> items;
    for (int i = 1; i <= count; ++i)
        items.append({QStringLiteral("Microphone %1").arg(i), QByteArray("mic-") + QByteArray::number(i)});
    InputAudioComboRefresher::refresh(&combo, items, currentId);

    QCOMPARE(combo.count(), count);
    QCOMPARE(combo.currentIndex(), current);
    if (count)
        QCOMPARE(combo.itemData(1, Qt::UserRole).toByteArray(), QByteArray("mic-2"));
    // The refill clears, adds and selects, each of which can change the index. None of it may
    // reach listeners, who would take it for a choice by the user.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!combo.signalsBlocked());
}

void tst_KitControls::microphoneRefreshKeepsBlocking()
{
    InputAudioComboRefresher::refresh(nullptr, {{QStringLiteral("m"), "m"}}, "m"); // nothing happens
    QComboBox combo;
    // The refresh has to restore the blocking state it found. Simply unblocking at the end would
    // switch on signals that the caller had turned off.
    combo.blockSignals(true);
    InputAudioComboRefresher::refresh(&combo, {{QStringLiteral("m"), "m"}}, "m");
    QVERIFY(combo.signalsBlocked());
    QCOMPARE(combo.count(), 1);
}

void tst_KitControls::comboBoxRefillsBeforeOpening()
{
    CustomComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    QStringList shownAtOpen;
    // The handler replaces the list while the popup is being requested. It has to run before the
    // list opens, or the user would see the stale entry.
    connect(&combo, &CustomComboBox::showPopupSig, &combo, [&combo] {
        combo.clear();
        combo.addItems({QStringLiteral("Editor"), QStringLiteral("Browser")});
    });
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QTRY_VERIFY(combo.view()->isVisible());
    // Read through the popup's view, so this checks what the open list shows and not just what the
    // combo box stores.
    const QAbstractItemModel *model = combo.view()->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Editor"));
    combo.hidePopup();
}

void tst_KitControls::separatorRows()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Item")));
    // The marker is the text "separator" under the accessible description role. The comparison
    // respects case, so the third row stays an ordinary item. The model takes ownership of the
    // items.
    auto *separator = new QStandardItem;
    separator->setData(QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
    model.appendRow(separator);
    auto *capital = new QStandardItem(QStringLiteral("Capital"));
    capital->setData(QStringLiteral("Separator"), Qt::AccessibleDescriptionRole);
    model.appendRow(capital);

    MCustomComboBoxItemDelegate delegate;
    QVERIFY(!delegate.isSeparator(model.index(0, 0)));
    QVERIFY(delegate.isSeparator(model.index(1, 0)));
    QVERIFY(!delegate.isSeparator(model.index(2, 0)));

    // QComboBox's own separator insertion leaves the marker the delegate looks for.
    QComboBox combo;
    combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
    // Inserted at index 1, between a and b, which gives the order a, separator, b.
    combo.insertSeparator(1);
    QVERIFY(delegate.isSeparator(combo.model()->index(1, 0)));

    QListView view;
    view.setModel(&model);
    view.resize(220, 100);
    // Without scroll bar and frame the viewport is as wide as the view, which the painted line's
    // end at column 219 depends on.
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFrameShape(QFrame::NoFrame);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.viewport()->width(), 220);

    QStyleOptionViewItem option;
    option.initFrom(&view);
    // The delegate receives the view through the option; it is the only source here for a width of
    // 220, as the rectangle is just 50 wide.
    option.widget = &view;
    option.rect = QRect(0, 0, 50, 3); // narrower than the viewport: the line still crosses it
    QCOMPARE(delegate.sizeHint(option, model.index(1, 0)), QSize(3, 3));
    QVERIFY(delegate.sizeHint(option, model.index(0, 0)) != QSize(3, 3));

    QImage image(220, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is read; an image should not be inspected
        // while a painter is still active on it.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(1, 0));
    }
    const QColor grey(0x84, 0x84, 0x84);
    QCOMPARE(image.pixelColor(0, 1), grey);
    QCOMPARE(image.pixelColor(219, 1), grey);
    // The rows above and below the middle one stay clear, so the line is exactly one pixel high.
    QCOMPARE(image.pixelColor(100, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(100, 2).alpha(), 0);
}

QTEST_MAIN(tst_KitControls)
#include "tst_kitcontrols.moc"
