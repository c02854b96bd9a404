// The marketplace's widgets: the grid with a limit, bordered panels, the badge, the two-icon
// button, the search field, the progress button with its link, the image slider, menu rows and
// the product card bodies, drawn offscreen and checked by their pixels.
#include <badgelabel.h>
#include <checkableiconbutton.h>
#include <imageslider.h>
#include <limitgridlayout.h>
#include <orderitemwidget.h>
#include <placebase.h>
#include <placewidget.h>
#include <profiledialogs.h>
#include <progressbutton.h>
#include <qborderwidget.h>
#include <searchlineedit.h>

#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <truncatedlabel.h>

namespace {

// True when the colours agree within a small tolerance per channel (antialiasing, blending).
bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

QString describe(const QColor& color)
{
    return color.name(QColor::HexArgb);
}

#define QVERIFY_COLOR(image, x, y, expected)                                                                      \
    QVERIFY2(near((image).pixelColor((x), (y)), (expected)),                                                      \
             qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")                                              \
                            .arg(x).arg(y).arg(describe((image).pixelColor((x), (y))), describe(expected))))

class PressCounter : public QLabel
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QLabel::mousePressEvent(event);
    }
};

QImage grabOf(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// With TAVELO_KEEP_GRABS naming a folder, grabs are kept there to be looked at.
void keepGrab(const QImage& image, const QString& name)
{
    if (qEnvironmentVariableIsSet("TAVELO_KEEP_GRABS"))
        image.save(QStringLiteral("%1/%2.png").arg(qEnvironmentVariable("TAVELO_KEEP_GRABS"), name));
}

} // namespace

class tst_MarketKit : public QObject
{
    Q_OBJECT

private slots:
    void limitGridHoldsBackAndLoadsInBatches();
    void borderWidgetPaintsInsetOutline();
    void badgeDotInTopRightCorner();
    void checkableButtonIconFollowsOwner();
    void searchMagnifierPassesPresses();
    void progressClampsAndStopsOnEqualValues();
    void progressFillShapes_data();
    void progressFillShapes();
    void progressTextPlacement();
    void progressLinkFollowsAndForwardsClicks();
    void sliderButtonsAndScrolling();
    void sliderSlotsFilledByIndex();
    void sliderGifPlaysFromMemory();
    void orderRowPressClearsHover();
    void cardBodies_data();
    void cardBodies();
    void roundedImages();
    void cardShowsStateOnButtonAndBadge();
    void cardIconDownloadRoundsAndKeepsImage();
};

void tst_MarketKit::limitGridHoldsBackAndLoadsInBatches()
{
    QWidget host;
    auto* grid = new LimitGridLayout(&host, 3, 2);
    QList<QWidget*> loaded;
    connect(grid, &LimitGridLayout::loadWidget, this, [&loaded](QWidget* widget, QLabel*) { loaded.append(widget); });
    QList<QWidget*> widgets;
    for (int i = 0; i < 7; ++i) {
        auto* widget = new QWidget(&host);
        widget->setFixedSize(40, 30);
        widgets.append(widget);
        grid->addWidget(widget, nullptr, i / 4, i % 4);
    }
    host.show();
    const auto ellipsis = [&host]() -> QLabel* {
        for (QLabel* label : host.findChildren<QLabel*>())
            if (label->property("isEllipsis").toInt() == 1 && !label->isHidden())
                return label;
        return nullptr;
    };
    QCOMPARE(loaded, widgets.mid(0, 3));
    QCOMPARE(grid->heldBackCount(), 4);
    QLabel* dots = ellipsis();
    QVERIFY(dots);
    QCOMPARE(dots->text(), QString("..."));
    QCOMPARE(dots->size(), QSize(40, 30));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(dots), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), QPoint(3, 0));
    QVERIFY(!widgets.at(4)->isVisible());

    QTest::mousePress(dots, Qt::LeftButton);
    QCOMPARE(loaded, widgets.mid(0, 5));
    QTRY_VERIFY(ellipsis() && ellipsis() != dots);
    grid->getItemPosition(grid->indexOf(ellipsis()), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QPoint(column, row), QPoint(1, 1));
    QVERIFY(widgets.at(4)->isVisible());

    QTest::mousePress(ellipsis(), Qt::LeftButton);
    QCOMPARE(loaded, widgets);
    QCOMPARE(grid->heldBackCount(), 0);
    QTRY_VERIFY(!ellipsis());

    // A press on a label that is no ellipsis goes on to the label.
    PressCounter other;
    other.installEventFilter(grid);
    QTest::mousePress(&other, Qt::LeftButton);
    QCOMPARE(other.presses, 1);

    // Spans and alignment reach the grid; the caption of this overload is null.
    LimitGridLayout spans(nullptr, 5, 5);
    QWidget wide;
    QSignalSpy spanLoads(&spans, &LimitGridLayout::loadWidget);
    spans.addWidget(&wide, 1, 0, 1, 2, Qt::AlignRight);
    spans.getItemPosition(spans.indexOf(&wide), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({1, 0, 1, 2}));
    QCOMPARE(spans.itemAt(spans.indexOf(&wide))->alignment(), Qt::AlignRight);
    QCOMPARE(spanLoads.size(), 1);
    QCOMPARE(spanLoads.first().at(1).value<QLabel*>(), nullptr);
    spans.removeWidget(&wide);
}

void tst_MarketKit::borderWidgetPaintsInsetOutline()
{
    const QColor border("#FF0000");
    const QColor ground("#0000FF");
    QBorderWidget panel(nullptr, 0, border, ground, 2);
    panel.resize(40, 20);
    QImage image = grabOf(panel);
    // The outline is inset by its width: its pen straddles x = 2.
    QCOMPARE(image.pixelColor(0, 10).alpha(), 0);
    QVERIFY_COLOR(image, 2, 10, border);
    QVERIFY_COLOR(image, 20, 10, ground);

    // Width 0 fills everything; Qt's cosmetic pen still strokes the edge in the border colour.
    panel.setBorderStyle(0, border, 0);
    image = grabOf(panel);
    QVERIFY_COLOR(image, 20, 10, ground);
    QVERIFY2(image.pixelColor(20, 0).red() > 0, qPrintable(describe(image.pixelColor(20, 0))));
    QCOMPARE(image.pixelColor(20, 0).blue() < 255, true);
}

void tst_MarketKit::badgeDotInTopRightCorner()
{
    BadgeLabel label;
    label.resize(54, 54);
    label.setStyleSheet("background: #000000;");
    QCOMPARE(label.badgeEnabled(), false);
    QImage image = grabOf(label);
    QVERIFY(image.pixelColor(47, 7).red() < 40);
    label.setBadgeEnabled(true);
    image = grabOf(label);
    // The 8 x 8 dot sits at (43, 3): 3 pixels from the right and the top.
    QVERIFY2(image.pixelColor(47, 7).red() > 200, qPrintable(describe(image.pixelColor(47, 7))));
    QVERIFY(image.pixelColor(41, 7).red() < 40);
    QVERIFY(image.pixelColor(47, 1).red() < 40);
    QVERIFY(image.pixelColor(52, 7).red() < 40);
}

void tst_MarketKit::checkableButtonIconFollowsOwner()
{
    QPixmap red(8, 8), green(8, 8);
    red.fill(Qt::red);
    green.fill(Qt::green);
    const QIcon unchecked(red), checked(green);
    CheckableIconButton button;
    QCOMPARE(button.iconSize(), QSize(24, 24));
    button.setCheckable(true);
    button.setChecked(true);
    button.setIcons(unchecked, checked);
    QCOMPARE(button.icon().cacheKey(), checked.cacheKey());
    // A click toggles the state through the base only: the icon stays for the owner to set.
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(!button.isChecked());
    QCOMPARE(button.icon().cacheKey(), checked.cacheKey());
    button.setChecked(false);
    QCOMPARE(button.icon().cacheKey(), unchecked.cacheKey());
}

void tst_MarketKit::searchMagnifierPassesPresses()
{
    SearchLineEdit search;
    search.resize(300, 48);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
    QCOMPARE(search.objectName(), QString("SLineEdit"));
    QVERIFY(search.innerEdit);
    QVERIFY(!search.innerEdit->placeholderText().isEmpty());
    QToolButton* magnifier = search.searchButton();
    QVERIFY(!magnifier->icon().isNull());
    const QPoint centre = magnifier->geometry().center();
    // The magnifier is decoration: a press there reaches the search field behind it.
    QCOMPARE(search.childAt(centre), nullptr);
    QVERIFY(magnifier->geometry().right() < search.innerEdit->geometry().left());
    search.innerEdit->setText("Clock");
    const QImage image = grabOf(search);
    keepGrab(image, "search");
    QVERIFY_COLOR(image, 150, 4, QColor("#1E1F22"));
}

void tst_MarketKit::progressClampsAndStopsOnEqualValues()
{
    ProgressButton card, title;
    card.setProgress(150);
    QCOMPARE(card.progress(), 100.0);
    card.setProgress(-5);
    QCOMPARE(card.progress(), 0.0);

    card.setInstance1(&title);
    card.setProgress(40);
    QCOMPARE(title.progress(), 40.0);
    // The same value again stops at the first button: the linked one keeps its own value.
    title.setProgress(10);
    card.setProgress(40);
    QCOMPARE(title.progress(), 10.0);
    card.setProgress(41);
    QCOMPARE(title.progress(), 41.0);
    QCOMPARE(card.property("progress").toDouble(), 41.0);
}

void tst_MarketKit::progressFillShapes_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QList<QPoint>>("filled");
    QTest::addColumn<QList<QPoint>>("unfilled");
    QTest::addColumn<QList<QPoint>>("outside");
    // A 112 x 32 pill of radius 16: g = 5.6 at 5 %, 56 at 50 %, 108.64 at 97 %.
    QTest::newRow("sliver of the left end") << 5.0 << QList<QPoint>{{2, 16}, {4, 12}}
                                            << QList<QPoint>{{8, 16}, {56, 16}, {108, 16}}
                                            << QList<QPoint>{{0, 0}, {111, 31}};
    QTest::newRow("straight cut in the middle") << 50.0 << QList<QPoint>{{2, 16}, {20, 1}, {54, 30}, {55, 16}}
                                                << QList<QPoint>{{57, 16}, {100, 16}}
                                                << QList<QPoint>{{0, 0}, {0, 31}};
    QTest::newRow("all but a sliver of the right end") << 97.0 << QList<QPoint>{{2, 16}, {56, 1}, {100, 3}, {106, 16}}
                                                       << QList<QPoint>{{110, 16}}
                                                       << QList<QPoint>{{111, 0}, {111, 31}};
    QTest::newRow("whole pill") << 100.0 << QList<QPoint>{{2, 16}, {56, 16}, {110, 16}}
                                << QList<QPoint>{} << QList<QPoint>{{0, 0}, {111, 31}};
}

void tst_MarketKit::progressFillShapes()
{
    QFETCH(double, percent);
    QFETCH(QList<QPoint>, filled);
    QFETCH(QList<QPoint>, unfilled);
    QFETCH(QList<QPoint>, outside);
    const QColor bar("#FF0000"), hint("#0000FF"), ground("#00FF00");
    ProgressButton button;
    button.resize(112, 32);
    button.setRadius(16);
    button.setProgressColor(bar);
    button.setProgressHintColor(hint);
    button.setBackgroundColor(ground);
    button.setProgress(percent);
    const QImage image = grabOf(button);
    for (const QPoint& p : filled)
        QVERIFY_COLOR(image, p.x(), p.y(), bar);
    for (const QPoint& p : unfilled)
        QVERIFY_COLOR(image, p.x(), p.y(), hint);
    for (const QPoint& p : outside)
        QVERIFY2(image.pixelColor(p).alpha() < 40, qPrintable(describe(image.pixelColor(p))));
    // The background colour only shows while nothing is filled.
    for (int x = 0; x < 112; ++x)
        QVERIFY(!near(image.pixelColor(x, 16), ground));
}

void tst_MarketKit::progressTextPlacement()
{
    // With nothing filled: the background, the border and the text; in state 4 the text starts
    // 22 pixels from the left edge, otherwise it is centred.
    const auto firstTextColumn = [](InstallState state) {
        ProgressButton button;
        button.resize(112, 32);
        button.setRadius(16);
        button.setBackgroundColor(QColor("#000000"));
        button.setBorderColor(QColor("#00FF00"));
        button.setBorderWidth(1);
        button.setFontColor(QColor("#FFFFFF"));
        button.setState(state);
        button.setText("I");
        const QImage image = grabOf(button);
        for (int x = 0; x < 112; ++x)
            for (int y = 4; y < 28; ++y)
                if (image.pixelColor(x, y).red() > 128)
                    return x;
        return -1;
    };
    const int left = firstTextColumn(Downloading);
    const int centred = firstTextColumn(Install);
    QVERIFY2(left >= 22 && left < 30, qPrintable(QString::number(left)));
    QVERIFY2(centred > 45 && centred < 60, qPrintable(QString::number(centred)));

    ProgressButton button;
    button.resize(112, 32);
    button.setRadius(16);
    button.setBackgroundColor(QColor("#000000"));
    button.setBorderColor(QColor("#00FF00"));
    button.setBorderWidth(1);
    const QImage image = grabOf(button);
    QVERIFY_COLOR(image, 56, 16, QColor("#000000"));
    // The 1-pixel border straddles y = 1, half over the background.
    QVERIFY2(image.pixelColor(56, 1).green() > 90, qPrintable(describe(image.pixelColor(56, 1))));
}

void tst_MarketKit::progressLinkFollowsAndForwardsClicks()
{
    ProgressButton card, title;
    card.setState(Downloading);
    card.setFontColor(QColor("#123456"));
    card.setText("7%");
    card.setProgress(7);
    QSignalSpy cardClicks(&card, &QPushButton::clicked);

    // Linking copies the card at once, state and colours included.
    card.setInstance1(&title);
    QCOMPARE(title.text(), QString("7%"));
    QCOMPARE(title.state(), Downloading);
    QCOMPARE(title.fontColor(), QColor("#123456"));
    QCOMPARE(title.progress(), 7.0);

    card.setText("50%");
    card.setBackgroundColor(QColor("#00FFE6"));
    card.setState(Installing);
    QCOMPARE(title.text(), QString("50%"));
    QCOMPARE(title.backgroundColor(), QColor("#00FFE6"));
    QCOMPARE(title.state(), Installing);
    QTest::mouseClick(&title, Qt::LeftButton);
    QCOMPARE(cardClicks.size(), 1);

    card.setInstance1(nullptr);
    card.setText("done");
    QCOMPARE(title.text(), QString("50%"));
    QTest::mouseClick(&title, Qt::LeftButton);
    QCOMPARE(cardClicks.size(), 1);

    // A button that goes away ends the chain; a chain that loops back ends too.
    auto* gone = new ProgressButton;
    card.setInstance1(gone);
    delete gone;
    card.setText("after");
    QCOMPARE(card.linkedButton(), nullptr);
    card.setInstance1(&title);
    title.setInstance1(&card);
    card.setText("loop");
    QCOMPARE(title.text(), QString("loop"));
}

void tst_MarketKit::sliderButtonsAndScrolling()
{
    ImageSlider slider;
    slider.resize(1000, 366);
    for (int i = 0; i < 5; ++i) {
        QPixmap picture(100, 50);
        picture.fill(Qt::red);
        slider.addImage(picture);
    }
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QCOMPARE(slider.scrollArea()->viewport()->width(), 1000);
    QCOMPARE(slider.visibleCount(), 2);
    QVERIFY(slider.previousButton()->isVisible());
    QVERIFY(slider.nextButton()->isVisible());
    QVERIFY(!slider.previousButton()->isEnabled());
    QVERIFY(slider.nextButton()->isEnabled());
    QCOMPARE(slider.previousButton()->pos(), QPoint(10, (366 - 80) / 2));
    QCOMPARE(slider.nextButton()->pos(), QPoint(1000 - 50 - 10, (366 - 80) / 2));
    keepGrab(grabOf(slider), "slider");

    // One step moves the strip by a slot and its spacing, animated.
    QScrollBar* bar = slider.scrollArea()->horizontalScrollBar();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(slider.nextButton(), Qt::LeftButton);
    QCOMPARE(slider.currentIndex(), 1);
    QVERIFY(slider.previousButton()->isEnabled());
    QTRY_COMPARE(bar->value(), 408);
    QVERIFY(clock.elapsed() >= 250);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(slider.nextButton(), Qt::LeftButton);
    QCOMPARE(slider.currentIndex(), 3);
    QVERIFY(!slider.nextButton()->isEnabled());
    slider.onNextButtonClicked();
    QCOMPARE(slider.currentIndex(), 3);
    // 3 x 408 lies past the end of the strip: the last step stops at its end.
    QTRY_COMPARE(bar->value(), bar->maximum());

    // Two pictures where three fit: no buttons. A new set starts at its first picture.
    QTemporaryDir dir;
    QPixmap picture(30, 20);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(dir.filePath("a.png")));
    slider.resize(1300, 366);
    slider.setImages(QList<QString>{dir.filePath("a.png"), dir.filePath("a.png")});
    QCOMPARE(slider.imageSlots().size(), 2);
    QCOMPARE(slider.visibleCount(), 3);
    QVERIFY(!slider.previousButton()->isVisible());
    QVERIFY(!slider.nextButton()->isVisible());
    QCOMPARE(slider.currentIndex(), 0);
}

void tst_MarketKit::sliderSlotsFilledByIndex()
{
    QTemporaryDir dir;
    QPixmap picture(732, 244);
    picture.fill(Qt::green);
    QVERIFY(picture.save(dir.filePath("wide.png")));
    QFile text(dir.filePath("notes.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    ImageSlider slider;
    slider.resize(1300, 366);
    slider.setImages(3);
    slider.setImage(1, dir.filePath("wide.png"));
    slider.setImage(7, dir.filePath("wide.png"));
    slider.setImage(-1, dir.filePath("wide.png"));
    slider.setImage(2, dir.filePath("notes.png"));
    const QList<QLabel*> cells = slider.imageSlots();
    QCOMPARE(cells.size(), 3);
    QVERIFY(cells.at(0)->isHidden());
    QVERIFY(!cells.at(1)->isHidden());
    QVERIFY(cells.at(0)->pixmap().isNull());
    // Scaled into the 366 x 244 slot, keeping the aspect ratio.
    QCOMPARE(cells.at(1)->pixmap().size(), QSize(366, 122));
    QCOMPARE(cells.at(1)->size(), QSize(366, 244));
    // Neither a picture nor a GIF: the slot stays empty.
    QVERIFY(cells.at(2)->pixmap().isNull());
    QVERIFY(!cells.at(2)->movie());
    // The strip keeps room for all three, hidden ones included.
    QCOMPARE(slider.strip()->minimumWidth(), 3 * 366 + 2 * 42);
}

void tst_MarketKit::sliderGifPlaysFromMemory()
{
    QTemporaryDir dir;
    const QString gif = dir.filePath("anim.gif");
    QVERIFY(QFile::copy(QStringLiteral(TAVELO_TEST_DATA_DIR "/anim.gif"), gif));
    ImageSlider slider;
    slider.setImages(2);
    slider.setImage(0, gif);
    QVERIFY(QFile::remove(gif));
    QLabel* slot = slider.imageSlots().first();
    const QSharedPointer<QMovie> movie = slider.movieOf(slot);
    QVERIFY(movie);
    QCOMPARE(slot->movie(), movie.data());
    QCOMPARE(movie->scaledSize(), QSize(366, 244));
    // Still playing after its file is gone: the frames come from memory.
    QCOMPARE(movie->state(), QMovie::Running);
    const int first = movie->currentFrameNumber();
    QTRY_VERIFY(movie->currentFrameNumber() != first);
    // Replacing the slots stops it.
    slider.setImages(0);
    QCOMPARE(movie->state(), QMovie::NotRunning);
    QVERIFY(slider.imageSlots().isEmpty());
    QVERIFY(!slider.previousButton()->isVisible());
}

void tst_MarketKit::orderRowPressClearsHover()
{
    QWidget menu;
    menu.setStyleSheet("background: #000000;");
    menu.resize(200, 60);
    auto* row = new OrderItemWidget("Popular", 4, &menu);
    row->move(0, 10);
    row->resize(150, 26);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QLabel* label = row->findChild<QLabel*>();
    QVERIFY(label);
    QTest::mouseMove(label, QPoint(20, 10));
    QTRY_VERIFY(label->underMouse());
    QTRY_VERIFY(near(grabOf(*label).pixelColor(20, 13), QColor("#404249")));

    QSignalSpy clicks(row, &OrderItemWidget::clicked);
    QTest::mousePress(row, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first().toInt(), 4);
    // Shown again, the row does not look hovered.
    QVERIFY(!label->underMouse());
    QVERIFY2(!near(grabOf(*label).pixelColor(20, 13), QColor("#404249")),
             qPrintable(describe(grabOf(*label).pixelColor(20, 13))));
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(clicks.size(), 1);
}

void tst_MarketKit::cardBodies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<int>("cardHeight");
    QTest::newRow("plug-in") << 1 << "PlacePluginWidget" << QSize(54, 54) << 166;
    QTest::newRow("profile") << 2 << "PlaceProfileWidget" << QSize(232, 115) << 277;
    QTest::newRow("icon pack") << 4 << "PlaceIconWidget" << QSize(232, 115) << 277;
    QTest::newRow("no such type") << 3 << "" << QSize() << 0;
}

void tst_MarketKit::cardBodies()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QFETCH(QSize, imageSize);
    QFETCH(int, cardHeight);
    std::unique_ptr<PlaceBase> body(createPlaceBase(type));
    if (className.isEmpty()) {
        QVERIFY(!body);
        return;
    }
    QVERIFY(body);
    QCOMPARE(QString(body->metaObject()->className()), className);
    QVERIFY(!body->parent());
    QCOMPARE(body->iconLabel()->size(), imageSize);
    QVERIFY(body->iconLabel()->pixmap().isNull());

    PlaceData data;
    data.uuid = "com.example.x";
    data.contentType = "Tools";
    data.productName = "<b>Bold</b>";
    data.author = "Someone";
    data.overview = QString("word ").repeated(60);
    body->setContext(data);
    QCOMPARE(body->pluginUuid(), QString("com.example.x"));
    QCOMPARE(body->typeLabel()->text(), QString("Tools"));
    QCOMPARE(body->authorLabel()->text(), QString("Someone"));
    // Service texts stay text; a long overview is shortened to fit.
    QCOMPARE(body->nameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(body->nameLabel()->text(), QString("<b>Bold</b>"));
    QVERIFY(body->descriptionLabel()->text().endsWith("..."));
    QCOMPARE(body->descriptionLabel()->fullText(), data.overview);

    // The card holds the body above a 44-pixel bar with the action button at its left.
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
    auto context = std::make_shared<PlaceData>(data);
    PlaceWidget card(type, context, "en_US", nullptr);
    QCOMPARE(card.height(), cardHeight);
    QCOMPARE(card.placeBase()->metaObject()->className(), className);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&card, &leave);
    const QImage image = grabOf(card);
    QVERIFY_COLOR(image, 12 + 8, cardHeight - 44 + 16, QColor("#00FFE6"));
    QVERIFY_COLOR(image, 200, cardHeight - 20, QColor("#404249"));
    QCOMPARE(card.progressButton()->geometry().size(), QSize(112, 32));
    QVERIFY(card.placeBase()->geometry().bottom() < cardHeight - 44 + 1);
    QVERIFY(!card.findChild<QWidget*>("toolButton")->isVisible());
    QVERIFY(!card.findChild<QWidget*>("progressBar")->isVisible());
    keepGrab(image, QStringLiteral("card-%1").arg(type));
}

void tst_MarketKit::roundedImages()
{
    QVERIFY(PlaceBase::getRoundRectPixmap(PlaceBase::Plugin, QPixmap(), QSize(54, 54), 9).isNull());

    // A tall picture with a green band on top: stretched, the band stays at the top edge.
    QImage tall(50, 200, QImage::Format_ARGB32);
    tall.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 50; ++x)
            tall.setPixelColor(x, y, Qt::green);
    const QImage icon = PlaceBase::getRoundRectPixmap(PlaceBase::Plugin, QPixmap::fromImage(tall), QSize(54, 54), 9)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(54, 54));
    QVERIFY_COLOR(icon, 27, 2, QColor(Qt::green));
    QVERIFY_COLOR(icon, 27, 40, QColor(Qt::red));
    // All four corners are cut for plug-ins.
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(icon.pixelColor(53, 53).alpha(), 0);

    const QImage banner = PlaceBase::getRoundRectPixmap(PlaceBase::Profile, QPixmap::fromImage(tall), QSize(232, 115), 9)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(banner.size(), QSize(232, 115));
    QCOMPARE(banner.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(banner.pixelColor(231, 0).alpha(), 0);
    // Only the top corners: the bottom ones sit on the card's texts.
    QVERIFY(banner.pixelColor(1, 113).alpha() > 200);
    QVERIFY(banner.pixelColor(229, 113).alpha() > 200);
}

void tst_MarketKit::cardShowsStateOnButtonAndBadge()
{
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
    auto context = std::make_shared<PlaceData>();
    context->productName = "P";
    PlaceWidget card(1, context, "en_US", nullptr);
    ProgressButton* button = card.progressButton();
    BadgeLabel* badge = card.placeBase()->iconLabel();
    QCOMPARE(card.state(), Install);
    QVERIFY(!badge->badgeEnabled());

    card.setPushButtonState(Update, 0);
    QVERIFY(badge->badgeEnabled());
    QCOMPARE(button->state(), Update);
    card.setPushButtonState(Installed, 0);
    QVERIFY(!badge->badgeEnabled());
    QCOMPARE(button->borderWidth(), 1);
    QCOMPARE(button->fontColor(), QColor("#00FFE6"));
    QCOMPARE(button->backgroundColor(), QColor("#404249"));

    card.onProgress(30, 60, 0.5);
    QCOMPARE(button->state(), Downloading);
    QCOMPARE(button->progress(), 50.0);
    QCOMPARE(button->text(), QString("50%"));
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->borderWidth(), 0);

    // A failed download returns to the resting state with an empty bar, ready to try again.
    card.onDownloadFinished(QString(), false);
    QCOMPARE(card.state(), Install);
    QCOMPARE(button->progress(), 0.0);
    QVERIFY(button->isEnabled());
    button->resize(112, 32);
    QVERIFY_COLOR(grabOf(*button), 100, 16, QColor("#00FFE6"));
}

void tst_MarketKit::cardIconDownloadRoundsAndKeepsImage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("icon.png");
    QPixmap picture(80, 40);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path));
    auto context = std::make_shared<PlaceData>();
    PlaceWidget card(1, context, "en_US", nullptr);
    card.onDownloadIconFinished(path);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(context->pixmap.size(), QSize(54, 54));
    const QImage kept = context->pixmap.toImage();
    QCOMPARE(kept.pixelColor(0, 0).alpha(), 0);
    QVERIFY_COLOR(kept, 27, 27, QColor(Qt::red));
    QCOMPARE(card.placeBase()->iconLabel()->pixmap().cacheKey(), context->pixmap.cacheKey());

    // A later card of the same record shows the kept image without a download.
    PlaceWidget later(1, context, "en_US", nullptr);
    QCOMPARE(later.placeBase()->iconLabel()->pixmap().cacheKey(), context->pixmap.cacheKey());
}

QTEST_MAIN(tst_MarketKit)
#include "tst_marketkit.moc"
