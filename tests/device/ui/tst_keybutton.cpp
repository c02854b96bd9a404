#include "board_fixture.h"
#include "key_button.h"
#include "outline_label.h"
#include "ui_resources.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {
const detail::info kTile7{0x38, 7, 196, 196, 530, 256};

QString writeImage(const QString &folder, const QString &name, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path);
    return path;
}

QString writeSvg(const QString &folder)
{
    const QString path = folder + QStringLiteral("/icon.svg");
    BoardFixture::writeFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\">"
                                  "<rect width=\"24\" height=\"24\" fill=\"#00ff00\"/></svg>");
    return path;
}

KeyAction oneView(const QString &icon, const QString &text,
                  std::optional<KeyAction::ViewParam::FontInfo> font = std::nullopt, int state = 0)
{
    KeyAction action;
    action.id = 7;
    action.state = state;
    KeyAction::ViewParam view;
    view.icon = icon;
    view.text = text;
    view.font = font;
    action.viewParams << view;
    return action;
}

QSize shownSize(const KeyButton &button)
{
    const QPixmap pixmap = button.iconLabel()->pixmap(Qt::ReturnByValue);
    return pixmap.isNull() ? QSize() : pixmap.size();
}

// Rows of the label that hold painted pixels, as (first, last).
QPair<int, int> paintedRows(const QImage &image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}
}

class tst_KeyButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { deckUiInitResources(); }
    void init() { detail::setDefaultFontInfo(std::nullopt); }

    void iconSizing_data();
    void iconSizing();
    void animatedIconShrinks();
    void unreadableIconIsForgotten();
    void blankStates_data();
    void blankStates();
    void runResultMark();
    void titleFont_data();
    void titleFont();
    void deckDefaultFontSparesOwnFonts();
    void outlinePainting();
    void titleIsPlainText();
    void pressEmitsClickOncePerEdge();
    void standaloneDimsBacklight();
};

void tst_KeyButton::iconSizing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("full");
    QTest::addColumn<QSize>("held");
    // Small pictures are shown at half the label, middle ones at their own size, large ones fitted.
    QTest::newRow("64 png") << "png" << QSize(64, 64) << QSize(95, 95) << QSize(64, 64);
    QTest::newRow("150 png") << "png" << QSize(150, 150) << QSize(150, 150) << QSize(130, 130);
    QTest::newRow("400x300 png") << "png" << QSize(400, 300) << QSize(190, 142) << QSize(145, 108);
    QTest::newRow("svg") << "svg" << QSize(24, 24) << QSize(190, 190) << QSize(145, 145);
}

void tst_KeyButton::iconSizing()
{
    QFETCH(QString, kind);
    QFETCH(QSize, image);
    QFETCH(QSize, full);
    QFETCH(QSize, held);
    QTemporaryDir dir;
    const QString path = kind == QLatin1String("svg") ? writeSvg(dir.path())
                                                      : writeImage(dir.path(), QStringLiteral("icon.png"), image);
    KeyButton button(kTile7);
    button.update(oneView(path, QString()));
    QCOMPARE(shownSize(button), full);

    button.keyPress(kTile7.key);
    QCOMPARE(shownSize(button), held);
    button.keyRelease(kTile7.key);
    QCOMPARE(shownSize(button), full);
}

void tst_KeyButton::animatedIconShrinks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("spin.gif"));
    BoardFixture::writeFile(path, QByteArray::fromHex("47494638396101000100800000000000FFFFFF21F904010000"
                                                      "00002C00000000010001000002024401003B"));
    KeyButton button(kTile7);
    button.update(oneView(path, QString()));
    QVERIFY(button.movie());
    QCOMPARE(button.movie()->scaledSize(), QSize(190, 190));
    button.keyPress(kTile7.key);
    QCOMPARE(button.movie()->scaledSize(), QSize(145, 145));
    button.keyRelease(kTile7.key);
    QCOMPARE(button.movie()->scaledSize(), QSize(190, 190));
}

void tst_KeyButton::unreadableIconIsForgotten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.png"));
    BoardFixture::writeFile(path, "not a picture");
    KeyButton button(kTile7);
    button.update(oneView(path, QStringLiteral("T")));
    QVERIFY(button.iconPath().isEmpty());
    QVERIFY(button.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    button.keyPress(kTile7.key);
    button.keyRelease(kTile7.key);
    QVERIFY(button.iconPath().isEmpty());
}

void tst_KeyButton::blankStates_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("empty key") << -1;
    QTest::newRow("beyond last view") << 1;
}

void tst_KeyButton::blankStates()
{
    QFETCH(int, state);
    QTemporaryDir dir;
    const QString icon = writeImage(dir.path(), QStringLiteral("a.png"), QSize(150, 150));
    KeyButton button(kTile7);
    button.update(oneView(icon, QStringLiteral("Title")));
    QVERIFY(!shownSize(button).isEmpty());

    button.update(oneView(icon, QStringLiteral("Title"), std::nullopt, state));
    QVERIFY(button.titleLabel()->text().isEmpty());
    QVERIFY(button.iconPath().isEmpty());
    QVERIFY(button.iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(button.action().state, state);
}

void tst_KeyButton::runResultMark()
{
    QTemporaryDir dir;
    const QString icon = writeImage(dir.path(), QStringLiteral("a.png"), QSize(150, 150));
    KeyButton button(kTile7);

    button.updateExclamationMark(5, 100);
    QVERIFY(!button.isMarkShown());

    button.updateExclamationMark(1, 100);
    QVERIFY(button.isMarkShown());
    QVERIFY(!button.markLabel()->pixmap(Qt::ReturnByValue).isNull());

    // A new icon hides the mark at once, and so does a font.
    button.setIcon(icon);
    QVERIFY(!button.isMarkShown());
    QVERIFY(button.markLabel()->pixmap(Qt::ReturnByValue).isNull());
    button.updateExclamationMark(1, 100);
    button.updateFont();
    QVERIFY(!button.isMarkShown());

    // Left alone, the mark goes after three seconds.
    button.updateExclamationMark(1, 100);
    QTRY_VERIFY_WITH_TIMEOUT(button.markLabel()->pixmap(Qt::ReturnByValue).isNull(), 4000);
}

void tst_KeyButton::titleFont_data()
{
    QTest::addColumn<bool>("hasFont");
    QTest::addColumn<QString>("align");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("color");
    QTest::addColumn<bool>("showTitle");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("built-in default") << false << "" << 0 << 0 << true << "Source Han Sans SC" << 9
                                      << int(Qt::AlignBottom) << QColor(Qt::white);
    QTest::newRow("centred red") << true << "center" << 12 << 0xFF0000 << true << "DejaVu Serif" << 9
                                 << int(Qt::AlignVCenter) << QColor(Qt::red);
    QTest::newRow("top") << true << "top" << 20 << 0x00FF00 << true << "DejaVu Serif" << 17
                         << int(Qt::AlignTop) << QColor(Qt::green);
    QTest::newRow("unknown align is bottom") << true << "middle" << 20 << 0 << true << "DejaVu Serif" << 17
                                             << int(Qt::AlignBottom) << QColor(Qt::black);
    QTest::newRow("hidden") << true << "center" << 20 << 0 << false << "DejaVu Serif" << 17
                            << int(Qt::AlignVCenter) << QColor(Qt::black);
}

void tst_KeyButton::titleFont()
{
    QFETCH(bool, hasFont);
    QFETCH(QString, align);
    QFETCH(int, size);
    QFETCH(int, color);
    QFETCH(bool, showTitle);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(int, vertical);
    QFETCH(QColor, fill);

    std::optional<KeyAction::ViewParam::FontInfo> font;
    if (hasFont) {
        KeyAction::ViewParam::FontInfo info;
        info.align = align;
        info.size = size;
        info.color = color;
        info.showTitle = showTitle;
        info.fontName = QStringLiteral("DejaVu Serif");
        font = info;
    }
    QWidget window;
    KeyButton button(kTile7, &window);
    window.show();
    button.update(oneView(QString(), QStringLiteral("Title"), font));

    OutlineLabel *title = button.titleLabel();
    QCOMPARE(title->text(), QStringLiteral("Title"));
    QCOMPARE(title->font().family(), family);
    QCOMPARE(title->font().pointSize(), pointSize);
    QCOMPARE(int(title->alignment() & Qt::AlignVertical_Mask), vertical);
    QVERIFY(title->alignment() & Qt::AlignHCenter);
    QCOMPARE(title->color(), fill);
    QCOMPARE(title->isVisible(), showTitle);
}

void tst_KeyButton::deckDefaultFontSparesOwnFonts()
{
    KeyAction::ViewParam::FontInfo own;
    own.size = 20;
    own.fontName = QStringLiteral("DejaVu Serif");
    KeyButton plain(kTile7);
    KeyButton styled(kTile7);
    plain.update(oneView(QString(), QStringLiteral("A")));
    styled.update(oneView(QString(), QStringLiteral("B"), own));

    KeyAction::ViewParam::FontInfo deck;
    deck.size = 30;
    deck.fontName = QStringLiteral("DejaVu Sans Mono");
    deck.align = QStringLiteral("top");
    KeyButton::UpdateDefaultFontInfo(deck);
    plain.updateFont();
    styled.updateFont();

    QCOMPARE(plain.titleLabel()->font().pointSize(), 27);
    QCOMPARE(plain.titleLabel()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(plain.titleLabel()->text(), QStringLiteral("A"));
    QCOMPARE(styled.titleLabel()->font().pointSize(), 17);
    QCOMPARE(styled.titleLabel()->font().family(), QStringLiteral("DejaVu Serif"));
}

void tst_KeyButton::outlinePainting()
{
    OutlineLabel label;
    label.resize(196, 184);
    label.setAttribute(Qt::WA_TranslucentBackground);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    label.setFont(font);
    label.setColor(0xFF0000);

    QImage empty = label.grab().toImage();
    QCOMPARE(paintedRows(empty).first, -1);

    label.setText(QStringLiteral("HH"));
    label.setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    QImage bottom = label.grab().toImage();
    const QFontMetrics metrics([&] { QFont f = font; f.setWeight(QFont::Bold); return f; }());
    const auto bottomRows = paintedRows(bottom);
    // Base line at height - 1 - descent: capitals end just above it.
    QVERIFY2(qAbs(bottomRows.second - (184 - 1 - metrics.descent())) <= 2, qPrintable(QString::number(bottomRows.second)));

    label.setAlignment(Qt::AlignVCenter | Qt::AlignHCenter);
    const auto centreRows = paintedRows(label.grab().toImage());
    const int baseLine = (184 + metrics.ascent() - metrics.descent()) / 2;
    QVERIFY(qAbs(centreRows.second - baseLine) <= 2);

    // Red fill inside, black outline around it.
    QImage centre = label.grab().toImage();
    bool red = false, black = false;
    for (int x = 0; x < centre.width(); ++x) {
        const QColor c = centre.pixelColor(x, baseLine - metrics.capHeight() / 2);
        if (c.alpha() == 255 && c.red() > 200 && c.green() < 50)
            red = true;
        if (c.alpha() > 128 && c.red() < 60 && c.green() < 60 && c.blue() < 60)
            black = true;
    }
    QVERIFY(red);
    QVERIFY(black);
}

void tst_KeyButton::titleIsPlainText()
{
    QTemporaryDir dir;
    const QString big = writeImage(dir.path(), QStringLiteral("big.png"), QSize(600, 600));
    KeyButton button(kTile7);
    const QString markup = QStringLiteral("<img src=\"%1\">").arg(big);
    button.update(oneView(QString(), markup));
    QCOMPARE(button.titleLabel()->text(), markup);
    // Read as markup the label would load the picture and ask for its size.
    QVERIFY(button.titleLabel()->sizeHint().height() < 100);
}

void tst_KeyButton::pressEmitsClickOncePerEdge()
{
    KeyButton button(kTile7);
    QSignalSpy clicks(&button, &KeyWidget::click);
    button.keyRelease(kTile7.key); // release without press
    button.pressSlot(kTile7.key, 2); // wrong page
    button.keyPress(0x39);           // wrong key
    QCOMPARE(clicks.count(), 0);
    button.keyPress(kTile7.key);
    button.keyPress(kTile7.key); // second press without release
    QCOMPARE(clicks.count(), 1);
    button.keyRelease(kTile7.key);
    QCOMPARE(clicks.count(), 2);
}

void tst_KeyButton::standaloneDimsBacklight()
{
    BoardFixture board;
    board.makeBacklight(255, 100);
    KeyButton button(kTile7);
    button.dimTimer()->setInterval(50);

    // Outside standalone use presses leave the backlight alone.
    button.keyPress(kTile7.key);
    button.keyRelease(kTile7.key);
    QCOMPARE(board.backlight(), 100);

    button.setDeviceType(Protocol::STANDALONE);
    QVERIFY(button.dimTimer()->isActive());
    QTRY_COMPARE(board.backlight(), 10);
    button.keyPress(kTile7.key);
    QCOMPARE(board.backlight(), 255);
    button.keyRelease(kTile7.key);
    QTRY_COMPARE(board.backlight(), 10);

    button.setDeviceType(Protocol::HOST_SHUTDOWN);
    QCOMPARE(board.backlight(), 0);
    button.setDeviceType(Protocol::TAVELO_DECK);
    QVERIFY(!button.dimTimer()->isActive());
}

QTEST_MAIN(tst_KeyButton)
#include "tst_keybutton.moc"
