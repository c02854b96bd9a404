#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeansmallwindowkey.h"
#include "recordingsmallwindow.h"
#include "roundedgiflabel.h"
#include "small_window.h"
#include "smallwindowhost.h"
#include "ui_itembeanview.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {
QSharedPointer<ItemBeanProfile> statusRecord(const QJsonObject& param)
{
    QSharedPointer<ItemBeanProfile> r(new ItemBeanProfile(nullptr));
    r->m_actionUuid = ItemBeanActionIds::SmallWindow;
    r->m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
    r->m_actionParam = param;
    r->m_column = 3;
    r->m_row = 2;
    r->m_viewParam = QJsonArray{QJsonObject{{"Text", "title"}}};
    r->m_title = QStringLiteral("title");
    return r;
}
}  // namespace

// The status key of the deck board: what it asks of its preview for its action's record, usage
// values and the knob's encoder item, and selection by the left button only.
class tst_ItemBeanSmallWindowKey : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SelectedButton::instance()->update(nullptr); }
    void showsThePreviewOnly();
    void contentMode_data();
    void contentMode();
    void forwardsToThePreview();
    void rightClickDoesNotSelect();
    void boardRendererShowsTheKey();

private:
    RecordingSmallWindows m_previews;
};

void tst_ItemBeanSmallWindowKey::showsThePreviewOnly()
{
    ItemBeanSmallWindowKey key;
    RecordingSmallWindow* window = RecordingSmallWindows::of(key.smallWindow());
    QVERIFY(window);
    QVERIFY(key.isSmallWindowKey());
    QCOMPARE(window->size(), QSize(128, 56));
    QCOMPARE(window->type, int(SmallWindowView::BoardTile));
    QVERIFY(key.form()->icon->isHidden());
    QVERIFY(key.form()->item_par->isHidden());
    // The tile shows no title, whatever the record's.
    key.setProfile(statusRecord({}));
    QVERIFY(key.form()->text->text().isEmpty());
}

void tst_ItemBeanSmallWindowKey::contentMode_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<int>("mode");
    QTest::newRow("no SmallViewMode: clock face") << QJsonObject{} << 1;
    QTest::newRow("usage gauges") << QJsonObject{{"SmallViewMode", 0}} << 0;
    QTest::newRow("knob layouts") << QJsonObject{{"SmallViewMode", 100}} << 100;
    QTest::newRow("date and weekday") << QJsonObject{{"SmallViewMode", 200}} << 200;
}

// The record's mode reaches the preview when the record is bound and whenever it changes.
void tst_ItemBeanSmallWindowKey::contentMode()
{
    QFETCH(QJsonObject, param);
    QFETCH(int, mode);
    ItemBeanSmallWindowKey key;
    auto record = statusRecord(param);
    key.setProfile(record);
    RecordingSmallWindow* window = RecordingSmallWindows::of(key.smallWindow());
    QCOMPARE(window->modes.last(), mode);
    record->updateActionParam(QStringLiteral("SmallViewMode"), 2, false);
    QCOMPARE(window->modes.last(), 2);
}

void tst_ItemBeanSmallWindowKey::forwardsToThePreview()
{
    ItemBeanSmallWindowKey key;
    auto record = statusRecord({});
    key.setProfile(record);
    RecordingSmallWindow* window = RecordingSmallWindows::of(key.smallWindow());

    key.updateUsage(37, 5, 61);
    QCOMPARE(window->values, (QHash<QString, int>{{"CPU", 37}, {"GPU", 5}, {"RAM", 61}}));
    key.onEncoderItemSelected(true);
    QVERIFY(window->encoderSelected);
    key.onEncoderItemSelected(false);
    QVERIFY(!window->encoderSelected);
    key.updateStyleSheet(true);
    QVERIFY(window->selected);
    key.updateStyleSheet(false);
    QVERIFY(!window->selected);
    auto* processor = reinterpret_cast<LayoutProcessor*>(&key);  // only its address is passed on
    key.setupLayoutProcessor(processor);
    QCOMPARE(window->processor, processor);

    // The state's picture becomes the background, a still picture or an animation.
    QPixmap picture(8, 8);
    picture.fill(Qt::magenta);
    record->updateIconForPixmap(picture, 0, 0, true);
    QCOMPARE(window->background.toImage().pixelColor(2, 2), QColor(Qt::magenta));
}

void tst_ItemBeanSmallWindowKey::rightClickDoesNotSelect()
{
    ItemBeanSmallWindowKey key;
    key.setProfile(statusRecord({}));
    key.show();
    QSignalSpy clicked(&key, &ItemBeanButton::sigItemClicked);
    QTest::mousePress(&key, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(SelectedButton::instance()->isEmpty());
    QCOMPARE(clicked.size(), 0);
    QTest::mousePress(&key, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(SelectedButton::instance()->getSelected(), &key);
    QCOMPARE(clicked.size(), 1);
}

// The board view's own renderer: the record's mode, usage values and picture reach the screen.
void tst_ItemBeanSmallWindowKey::boardRendererShowsTheKey()
{
    const SmallWindowView::Factory recording = SmallWindowView::setFactory({});
    {
        ItemBeanSmallWindowKey key;
        auto* host = qobject_cast<SmallWindowHost*>(key.smallWindow());
        QVERIFY(host);
        SmallWindow* window = host->renderer();
        QCOMPARE(window->size(), QSize(128, 56));
        auto record = statusRecord({});
        QPixmap picture(8, 8);
        picture.fill(Qt::magenta);
        record->updateIconForPixmap(picture, 0, 0, false);
        key.setProfile(record);
        QCOMPARE(window->currentPage(), int(SmallWindow::TimePage));
        QCOMPARE(window->backgroundLabel()->currentPixmap().toImage().pixelColor(2, 2), QColor(Qt::magenta));

        record->updateActionParam(QStringLiteral("SmallViewMode"), 0, false);
        QCOMPARE(window->currentPage(), int(SmallWindow::PerformancePage));
        key.updateUsage(37, 5, 61);
        QStringList shown;
        for (QLabel* label : window->findChildren<QLabel*>())
            shown << label->text();
        for (const QString& value : {QStringLiteral("37%"), QStringLiteral("5%"), QStringLiteral("61%")})
            QVERIFY2(shown.contains(value), qPrintable(shown.join(',')));
        key.onEncoderItemSelected(true);
        QCOMPARE(window->currentPage(), int(SmallWindow::EncoderPage));
        key.onEncoderItemSelected(false);
        QCOMPARE(window->currentPage(), int(SmallWindow::PerformancePage));
    }
    SmallWindowView::setFactory(recording);
}

QTEST_MAIN(tst_ItemBeanSmallWindowKey)
#include "tst_itembeansmallwindowkey.moc"
