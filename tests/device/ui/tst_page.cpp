#include "board_fixture.h"
#include "key_button.h"
#include "outline_label.h"
#include "page.h"
#include "protocol.h"
#include "small_window.h"
#include "ui_resources.h"

#include <QImage>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A page package as the host sends it, already unpacked: manifest plus pictures below Images/.
QString writePackage(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("/Images"));
    QImage picture(150, 150, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    picture.save(folder + QStringLiteral("/Images/blue.png"));
    QImage wide(300, 100, QImage::Format_ARGB32);
    wide.fill(Qt::yellow);
    wide.save(folder + QStringLiteral("/Images/wide.png"));

    BoardFixture::writeFile(folder + QStringLiteral("/manifest.json"), R"({
      "0_0": {"State": 0, "ActionParam": {"Path": "ctrlc"},
              "ViewParam": [{"Icon": "Images/blue.png", "Text": "Copy",
                             "Font": {"FontName": "DejaVu Serif", "Size": 20, "Align": "top",
                                      "Color": 65280, "ShowTitle": true}}]},
      "2_1": {"State": 1, "ViewParam": [{"Icon": "Images/blue.png", "Text": "Off"},
                                        {"Icon": "Images/blue.png", "Text": "Seven"}]},
      "3_2": {"State": 0, "ViewParam": [{"Icon": "Images/wide.png", "Text": "ignored"}]},
      "4_2": {"State": 0, "ViewParam": [{"Icon": "Images/blue.png", "Text": "no tile"}]}
    })");
    return folder + QStringLiteral("/manifest.json");
}

KeyButton *tile(const Page &page, int id)
{
    for (const auto &button : page.keyButtons()) {
        if (button->id() == id)
            return button.get();
    }
    return nullptr;
}

bool hasPixmap(const QLabel *label)
{
    return !label->pixmap(Qt::ReturnByValue).isNull();
}
}

class tst_Page : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { deckUiInitResources(); }
    void init() { detail::setDefaultFontInfo(std::nullopt); }

    void layout();
    void packageLandsOnTiles();
    void keyRouting_data();
    void keyRouting();
    void runResultMarksOneTile();
    void deviceTypeSwitchesSmallWindowPage();
    void deckFontReachesTiles();
    void hostPathsClearedOnLeavingHost();
};

void tst_Page::layout()
{
    Page page(1);
    page.initialization();
    QCOMPARE(page.keyWidgets().size(), 14);
    QCOMPARE(page.keyButtons().size(), 13);
    for (int id = 0; id < 13; ++id) {
        const KeyButton *button = tile(page, id);
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(196, 196));
        // Column c, row r: id c + 5 * r.
        const int column = id % 5;
        const int row = id / 5;
        QCOMPARE(button->y(), row == 0 ? 0 : row == 1 ? 256 : 511);
        QCOMPARE(button->x(), QList<int>({14, 271, 530, 789, 1049}).at(column));
    }
    QCOMPARE(page.smallWindow()->geometry(), QRect(782, 512, 458, 196));
    QCOMPARE(page.smallWindow()->id(), 13);
}

void tst_Page::packageLandsOnTiles()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/icon/");
    const auto keys = Protocol::parseManifest(writePackage(folder), folder);
    QVERIFY(keys);

    Page page(1);
    page.initialization();
    for (int id = 0; id < 13; ++id) {
        // The worker fills every position the package leaves out with an empty key.
        KeyAction empty;
        empty.id = id;
        empty.state = -1;
        page.update(empty);
    }
    for (const KeyAction &key : *keys)
        page.update(key);

    KeyButton *copy = tile(page, 0);
    QCOMPARE(copy->titleLabel()->text(), QStringLiteral("Copy"));
    QCOMPARE(copy->titleLabel()->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(copy->titleLabel()->font().pointSize(), 17);
    QCOMPARE(copy->titleLabel()->color(), QColor(Qt::green));
    QVERIFY(copy->titleLabel()->alignment() & Qt::AlignTop);
    QCOMPARE(copy->iconPath(), folder + QStringLiteral("Images/blue.png"));
    QCOMPARE(copy->action().path, QStringLiteral("ctrlc"));

    // Column 2, row 1 is tile 7, showing its second view in the built-in title font.
    KeyButton *seven = tile(page, 7);
    QCOMPARE(seven->titleLabel()->text(), QStringLiteral("Seven"));
    QCOMPARE(seven->titleLabel()->font().family(), QStringLiteral("Source Han Sans SC"));
    QCOMPARE(seven->titleLabel()->font().pointSize(), 9);
    QVERIFY(hasPixmap(seven->iconLabel()));

    // Column 3, row 2 is the small window: it shows the picture only.
    QVERIFY(hasPixmap(page.smallWindow()->iconLabel()));
    QCOMPARE(page.smallWindow()->iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(452, 190));

    for (int id : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) {
        QVERIFY2(!hasPixmap(tile(page, id)->iconLabel()), qPrintable(QString::number(id)));
        QVERIFY(tile(page, id)->titleLabel()->text().isEmpty());
    }
}

void tst_Page::keyRouting_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Control is tile 0") << 0x01000021 << QStringList{"1 0 1 1", "1 0 1 0"};
    QTest::newRow("digit 8 is tile 7") << 0x38 << QStringList{"1 7 1 1", "1 7 1 0"};
    QTest::newRow("S is tile 12") << 0x53 << QStringList{"1 c 1 1", "1 c 1 0"};
    // The small window sends the page it moved to: clock (1) becomes gauges (0).
    QTest::newRow("A is the small window") << 0x41 << QStringList{"0 d 1 1", "0 d 1 0"};
    QTest::newRow("unknown key") << 0x42 << QStringList{};
}

void tst_Page::keyRouting()
{
    QFETCH(int, key);
    QFETCH(QStringList, messages);
    Page page(1);
    page.initialization();
    QSignalSpy sent(&page, &Page::sendMessage);
    page.keyPress(key);
    page.keyRelease(key);
    QStringList got;
    for (const auto &args : sent)
        got << args.at(0).toString();
    QCOMPARE(got, messages);
}

void tst_Page::runResultMarksOneTile()
{
    Page page(1);
    page.initialization();
    RunResultMessage result;
    result.id = 13;
    result.state = 1;
    page.update(result); // the small window takes no run results
    result.id = 20;
    page.update(result);
    for (const auto &button : page.keyButtons())
        QVERIFY(!button->isMarkShown());

    result.id = 3;
    page.update(result);
    for (const auto &button : page.keyButtons())
        QCOMPARE(button->isMarkShown(), button->id() == 3);
}

void tst_Page::deviceTypeSwitchesSmallWindowPage()
{
    BoardFixture board;
    board.makeBacklight(255, 100);
    Page page(1);
    page.initialization();
    SmallWindow *small = page.smallWindow();

    SmallWindowMessage imageMode;
    imageMode.page = 2;
    page.update(imageMode);
    QVERIFY(small->stack().isHidden());

    page.update(Protocol::STANDALONE);
    QCOMPARE(small->stack().currentIndex(), int(SmallWindow::StatusPage));
    QVERIFY(!small->stack().isHidden());
    QCOMPARE(small->deviceType, int(Protocol::STANDALONE));
    for (const auto &tile : page.keyWidgets())
        QCOMPARE(tile->deviceType(), Protocol::STANDALONE);

    page.update(Protocol::TAVELO_DECK);
    QCOMPARE(small->stack().currentIndex(), int(SmallWindow::ClockPage));
    small->stack().setCurrentIndex(SmallWindow::PerformancePage);
    page.update(Protocol::TAVELO_DECK); // unchanged value still resets to the clock
    QCOMPARE(small->stack().currentIndex(), int(SmallWindow::ClockPage));
}

void tst_Page::deckFontReachesTiles()
{
    Page page(1);
    page.initialization();
    KeyAction action;
    action.id = 4;
    action.viewParams << KeyAction::ViewParam{QString(), QString(), QStringLiteral("Four"), std::nullopt};
    page.update(action);

    KeyAction::ViewParam::FontInfo font;
    font.fontName = QStringLiteral("DejaVu Sans Mono");
    font.size = 15;
    font.align = QStringLiteral("center");
    font.color = 0x0000FF;
    page.update(font);

    const OutlineLabel *title = tile(page, 4)->titleLabel();
    QCOMPARE(title->font().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(title->font().pointSize(), 12);
    QCOMPARE(title->color(), QColor(Qt::blue));
    QCOMPARE(title->text(), QStringLiteral("Four"));
}

void tst_Page::hostPathsClearedOnLeavingHost()
{
    BoardFixture board;
    board.makeBacklight(255);
    Page page(1);
    page.initialization();
    QSignalSpy raw(&page, &Page::sendRawData);
    QSignalSpy sent(&page, &Page::sendMessage);
    KeyAction hostKey;
    hostKey.id = 0;
    hostKey.path = QStringLiteral("ctrlc");
    page.update(hostKey);

    // Between the switch to standalone use and the built-in pages, the host's path types nothing.
    page.update(Protocol::STANDALONE);
    QVERIFY(tile(page, 0)->action().path.isEmpty());
    page.keyPress(0x01000021);
    page.keyRelease(0x01000021);
    QCOMPARE(raw.count(), 0);
    QCOMPARE(sent.count(), 0);

    // Paths of the built-in pages stay when the deck moves between its two host-less states.
    page.update(hostKey);
    page.update(Protocol::HOST_SHUTDOWN);
    page.update(Protocol::STANDALONE);
    QCOMPARE(tile(page, 0)->action().path, QStringLiteral("ctrlc"));
    page.keyPress(0x01000021);
    QCOMPARE(raw.count(), 2);
}

QTEST_MAIN(tst_Page)
#include "tst_page.moc"
