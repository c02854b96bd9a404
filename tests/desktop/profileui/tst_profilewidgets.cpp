// The small widgets of the profile panels, drawn offscreen, and the shared name prompt over a
// real profile store.
#include "basewidget.h"
#include "createwidget.h"
#include "inputdialogimpl.h"
#include "profiledialogs.h"
#include "profilemanager.h"
#include "progresscompenent.h"
#include "roundedgiflabel.h"
#include "truncatedlabel.h"
#include "typecontrol.h"
#include "typewidget.h"

#include <QBuffer>
#include <QGraphicsEffect>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

namespace {
QImage render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QPixmap solid(int w, int h, QColor colour)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}
} // namespace

class tst_ProfileWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { ProfileDialogs::setModalRunner({}); }

    void roundedLabelDrawsCentredAndRounded();
    void roundedLabelMovieLifecycle();
    void kindChooserHoverAndPress();
    void checkName_data();
    void checkName();
    void pageTitlesAndSizes();
    void overlayNeverCatchesClicks();
    void truncatedLabelShortensToTwoLines();
    void percentBarIgnoresOutOfRange();

private:
    QTemporaryDir m_root;
    const QString m_device = QStringLiteral("SN-WIDGETS");
};

void tst_ProfileWidgets::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
    ProfileManager::instance()->createProfile(m_device, QStringLiteral("Alpha"), QPixmap(), QString());
    QVERIFY(ProfileManager::instance()->containsProfileName(m_device, QStringLiteral("Alpha")));
}

void tst_ProfileWidgets::roundedLabelDrawsCentredAndRounded()
{
    RoundedGifLabel label;
    QCOMPARE(label.cornerRadius(), 5);
    label.resize(40, 40);
    label.setCornerRadius(8);
    label.setPixmap(solid(80, 40, Qt::red)); // 2:1 in a square: full width, centred vertically
    const QImage image = render(label);
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(20, 5).alpha(), 0);   // strip above the picture stays empty
    QCOMPARE(image.pixelColor(20, 34).alpha(), 0);  // and below
    QCOMPARE(image.pixelColor(0, 20), QColor(Qt::red)); // no rounding where it does not meet a corner
    QCOMPARE(image.pixelColor(20, 10), QColor(Qt::red));

    label.setPixmap(solid(40, 40, Qt::blue));
    const QImage square = render(label);
    QCOMPARE(square.pixelColor(0, 0).alpha(), 0); // corner clipped by the radius
    QCOMPARE(square.pixelColor(20, 0), QColor(Qt::blue));

    // Without picture or movie it paints its text like a plain label.
    label.clear();
    label.setText(QStringLiteral("text"));
    QVERIFY(label.pixmap().isNull());
    QVERIFY(!label.movie());
}

void tst_ProfileWidgets::roundedLabelMovieLifecycle()
{
    QImage frame(4, 4, QImage::Format_ARGB32);
    frame.fill(Qt::green);
    QByteArray gif;
    QBuffer buffer(&gif);
    buffer.open(QIODevice::WriteOnly);
    if (!frame.save(&buffer, "GIF"))
        QSKIP("no GIF writer in this Qt build");
    buffer.close();
    auto data = new QBuffer(&gif);
    auto movie = QSharedPointer<QMovie>::create(data, QByteArray("GIF"));

    RoundedGifLabel label;
    label.resize(20, 20);
    label.setPixmap(solid(20, 20, Qt::red));
    label.setMovie(movie);
    QCOMPARE(label.movie(), movie);
    QCOMPARE(movie->state() == QMovie::NotRunning, false);
    // A still picture drops the movie (disconnected, released) but does not stop it.
    label.setPixmap(solid(20, 20, Qt::yellow));
    QVERIFY(!label.movie());
    QWeakPointer<QMovie> weak = movie;
    QVERIFY(!QObject::disconnect(movie.data(), nullptr, &label, nullptr));
    QCOMPARE(render(label).pixelColor(10, 10), QColor(Qt::yellow));
    // An empty movie leaves the picture on show.
    label.setMovie({});
    QCOMPARE(render(label).pixelColor(10, 10), QColor(Qt::yellow));
}

void tst_ProfileWidgets::kindChooserHoverAndPress()
{
    TypeControl chooser;
    chooser.resize(chooser.minimumSizeHint().expandedTo(QSize(904, 284)));
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QSignalSpy chosen(&chooser, &TypeControl::selectType);

    for (int type : {1, 2, 4}) {
        TypeCompenent* card = chooser.card(type);
        QTest::mousePress(&chooser, Qt::LeftButton, {}, card->geometry().center());
        QCOMPARE(chosen.takeFirst().at(0).toInt(), type);
    }
    // Gap between two cards, and the right button: nothing.
    const QRect first = chooser.card(1)->geometry();
    QTest::mousePress(&chooser, Qt::LeftButton, {}, QPoint(first.right() + 16, first.center().y()));
    QTest::mousePress(&chooser, Qt::RightButton, {}, chooser.card(2)->geometry().center());
    QCOMPARE(chosen.count(), 0);

    TypeCompenent* card = chooser.card(2);
    QSignalSpy hover(card, &TypeCompenent::sigHover);
    const QImage before = render(*card);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(card, &enter);
    QCoreApplication::sendEvent(card, &enter);
    QCOMPARE(hover.count(), 1);
    QVERIFY(card->isSelected());
    QCOMPARE(card->graphicsEffect() != nullptr, true);
    QVERIFY(card->graphicsEffect()->isEnabled());
    // The outline thickens from 1 to 3 pixels: the third pixel in from the edge now carries it.
    const QImage after = render(*card);
    QVERIFY(after.pixelColor(3, card->height() / 2) != before.pixelColor(3, card->height() / 2));
    // Reopening the chooser clears the card it last highlighted.
    chooser.reset();
    QVERIFY(!card->isSelected());
    QVERIFY(!card->graphicsEffect()->isEnabled());
    QCOMPARE(hover.count(), 2);
}

void tst_ProfileWidgets::checkName_data()
{
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("name");

    QTest::newRow("free name") << "Preset1" << "Work" << true << 1 << "Work";
    QTest::newRow("spaces only pass the empty check") << "x" << "   " << true << 1 << "   ";
    QTest::newRow("empty refused") << "x" << "" << true << 0 << "";
    QTest::newRow("taken refused") << "x" << "Alpha" << true << 0 << "Alpha";
    QTest::newRow("case differs: accepted") << "x" << "alpha" << true << 1 << "alpha";
    QTest::newRow("unchanged rename refused") << "Alpha" << QString() << true << 0 << "Alpha";
    QTest::newRow("cancel keeps the field") << "Proposal" << QString() << false << 0 << "Proposal";
    QTest::newRow("41 characters cut to 40") << "x" << QString(41, QLatin1Char('a')) << true << 1
                                             << QString(40, QLatin1Char('a'));
}

void tst_ProfileWidgets::checkName()
{
    QFETCH(QString, proposal);
    QFETCH(QString, typed);
    QFETCH(bool, confirm);
    QFETCH(int, result);
    QFETCH(QString, name);

    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        auto* input = qobject_cast<InputDialogImpl*>(dialog);
        if (!input)
            return -1;
        if (!typed.isNull())
            input->getInputField()->setText(typed);
        if (!confirm)
            return 0;
        input->getConfirmButton()->click();
        QCoreApplication::processEvents(); // the confirmation is queued
        return dialog->result();
    });
    QString value = proposal;
    QCOMPARE(TypeWidget::checkName(m_device, value, 2, nullptr), result);
    QCOMPARE(value, name);
}

void tst_ProfileWidgets::pageTitlesAndSizes()
{
    BaseWidget base;
    base.setDes(QStringLiteral("Deck"));
    QCOMPARE(base.titleLabel()->text(), BaseWidget::tr("为%1添加预设文件").arg(QStringLiteral("Deck")));

    CreateWidget create;
    create.setType(2);
    create.setDes(QStringLiteral("Safari"));
    QCOMPARE(create.titleLabel()->text(), CreateWidget::tr("为%1创建空白预设文件").arg(QStringLiteral("Safari")));
    create.setType(1);
    create.setDes(QStringLiteral("Anything"));
    QCOMPARE(create.titleLabel()->text(), CreateWidget::tr("创建默认预设文件"));
    QVERIFY(create.exitButton()->isHidden());

    create.setModel(ModelQ310X);
    QCOMPARE(create.createCompenent()->minimumSize(), QSize(448, 463));
    QCOMPARE(create.createCompenent()->pictureLabel()->size(), QSize(448, 347));
    create.setModel(ModelDial);
    QCOMPARE(create.createCompenent()->pictureLabel()->size(), QSize(448, 269));

    // Left click on the title accepts the page; right click does nothing.
    base.show();
    QSignalSpy accepted(&base, &QDialog::accepted);
    QTest::mouseClick(base.titleLabel(), Qt::RightButton);
    QCOMPARE(accepted.count(), 0);
    QTest::mouseClick(base.titleLabel(), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
}

void tst_ProfileWidgets::overlayNeverCatchesClicks()
{
    BaseWidget page;
    page.resize(1280, 768);
    page.enableOverlay(true);
    RoundedOverlayDialog* overlay = page.overlay();
    page.enableOverlay(true);
    QCOMPARE(page.overlay(), overlay);
    QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    page.enableOverlay(false);
    QVERIFY(overlay->isHidden());
}

void tst_ProfileWidgets::truncatedLabelShortensToTwoLines()
{
    TruncatedLabel label;
    label.resize(120, 100);
    label.setText(QStringLiteral("short"));
    QCOMPARE(label.text(), QStringLiteral("short"));

    const QString longText = QStringLiteral("word ").repeated(60);
    label.setText(longText);
    QVERIFY(label.text().endsWith(QStringLiteral("...")));
    const QString base = label.text().chopped(3);
    QVERIFY(longText.startsWith(base));
    // One more character would not fit in two lines.
    const QFontMetrics metrics(label.font());
    const QRect bounds(0, 0, label.width(), 2147483646);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    QVERIFY(metrics.boundingRect(bounds, flags, label.text()).height() <= metrics.lineSpacing() * 2);
    QVERIFY(metrics.boundingRect(bounds, flags, longText.left(base.size() + 1) + QStringLiteral("...")).height()
            > metrics.lineSpacing() * 2);

    label.resize(600, 100); // widening keeps the shortened text until the next setText
    QVERIFY(label.text().endsWith(QStringLiteral("...")));
    label.setText(QString());
    QCOMPARE(label.text(), QString());
}

void tst_ProfileWidgets::percentBarIgnoresOutOfRange()
{
    ProgressCompenent progress;
    progress.setProgress(50);
    QCOMPARE(progress.bar()->size(), QSize(500, 12));
    const QImage image = render(*progress.bar());
    QVERIFY(image.pixelColor(240, 6).alpha() > 200);
    QVERIFY(image.pixelColor(260, 6) != image.pixelColor(240, 6));
    // The left end is half transparent over the grey track, the filled part ends at 250.
    QVERIFY(image.pixelColor(3, 6).green() < image.pixelColor(240, 6).green() - 40);
    QCOMPARE(image.pixelColor(260, 6), QColor(69, 71, 76));
    progress.setProgress(150);
    QCOMPARE(progress.label()->text(), QStringLiteral("150%"));
    QCOMPARE(progress.bar()->value(), 50);
    progress.setProgress(-5);
    QCOMPARE(progress.label()->text(), QStringLiteral("-5%"));
    QCOMPARE(progress.bar()->value(), 50);
}

QTEST_MAIN(tst_ProfileWidgets)
#include "tst_profilewidgets.moc"
