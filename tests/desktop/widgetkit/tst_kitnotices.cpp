// Desktop toasts, product notices (source over loopback HTTP, card, link schemes) and the switch.
#include "../iconmanager/loopbackhttpserver.h"
#include "datapaths.h"
#include "desktoptoast.h"
#include "networkaccessmanager.h"
#include "productcard.h"
#include "productcardwidget.h"
#include "switchbutton.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

// Stands in for the desktop's URL opening, so that no test starts a real browser. QDesktopServices
// calls the handler by its method name, so openUrl has to remain a slot that takes one QUrl.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl &url) { urls.append(url); }
};

// Every test creates its own manager, server or widget as locals. The two static helpers build the
// picture bytes and the JSON answers that the loopback server hands out.
class TstKitNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toastsStackQueueAndFade();
    void toastWidthAndNullPixmap();
    void removeToastLeavesWaitingMessages();
    void noticeSourceLoadsPicturesAndStoresIdAfterHandOn();
    void noticeSourceFailedPictureStillShown();
    void noticeSourceSeenIdDropsAnswer();
    void noticeLinkSchemes_data();
    void noticeLinkSchemes();
    void cardPagesAndViewNow();
    void switchKeepsBlockingState();

private:
    static QByteArray png();
    static QByteArray answer(int noticeId, const QJsonArray &notices);
};

void TstKitNotices::initTestCase()
{
    // Qt Test calls initTestCase before the other slots, so the standard paths already point to
    // separate test locations when the first file is written.
    QStandardPaths::setTestModeEnabled(true);
}

QByteArray TstKitNotices::png()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, so after save() the array holds a complete PNG that
    // the notice source can decode.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray TstKitNotices::answer(int noticeId, const QJsonArray &notices)
{
    // A negative id leaves the key out altogether: answer(7, ...) contains "notice_id": 7,
    // answer(-1, ...) has no such key.
    QJsonObject data{{"notices", notices}};
    if (noticeId >= 0)
        data.insert("notice_id", noticeId);
    return QJsonDocument(QJsonObject{{"succ", true}, {"code", 200}, {"data", data}}).toJson();
}

void TstKitNotices::toastsStackQueueAndFade()
{
    DesktopToastManager manager(nullptr);
    QList<qint64> ids;
    // Just the first toast is short-lived with 200 ms. The others last a minute, so none of them
    // can expire while the test watches the stack.
    for (int i = 0; i < 7; ++i)
        ids << manager.showToast(QStringLiteral("toast %1").arg(i), i == 0 ? 200 : 60000);
    for (int i = 1; i < ids.size(); ++i)
        QVERIFY(ids[i] > ids[i - 1]);
    // Seven messages against six places: six are live and 7 - 6 = 1 waits.
    QCOMPARE(manager.currentToastCount(), 6);
    QCOMPARE(manager.waitingCount(), 1);

    // Stacked oldest first, each below the previous one by its height plus the spacing.
    for (int i = 1; i < 6; ++i) {
        DesktopToast *above = manager.toast(ids[i - 1]);
        DesktopToast *below = manager.toast(ids[i]);
        // A toast at y 20 with a height of 70 puts the next one at 20 + 70 + 10 = 100.
        QCOMPARE(below->y(), above->y() + above->height() + 10);
        QCOMPARE(below->x(), above->x());
        // A notice must not take the keyboard focus from the window the user is working in.
        QVERIFY(below->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    QTRY_COMPARE_WITH_TIMEOUT(manager.toast(ids[1])->opacity(), 1.0, 5000);

    // The first fades out after its time; the waiting seventh takes a place below the other five.
    QPointer<DesktopToast> first = manager.toast(ids[0]);
    // The QPointer turns null when the toast is destroyed, so this waits for its deletion and not
    // merely for the end of the fade.
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);
    // A waiting message has an id but no widget yet, so toast() gives null for it until it gets a
    // place.
    QTRY_VERIFY_WITH_TIMEOUT(manager.toast(ids[6]) != nullptr, 5000);
    QCOMPARE(manager.currentToastCount(), 6);
    QCOMPARE(manager.waitingCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(manager.toast(ids[1])->y() < manager.toast(ids[2])->y(), 5000);
    QVERIFY(manager.toast(ids[6])->y() > manager.toast(ids[5])->y());
}

void TstKitNotices::toastWidthAndNullPixmap()
{
    DesktopToastManager manager(nullptr);
    // 150 is below the smallest width and is raised to it, hence the 200 expected below.
    manager.setToastWidth(150);
    const qint64 shortId = manager.showToast(QStringLiteral("short"), 60000);
    // Forty repeats of 15 characters make 600, far too many for one line at this width, so the
    // toast has to grow in height.
    const qint64 longId = manager.showToast(QStringLiteral("wrapping words ").repeated(40), 60000);
    DesktopToast *shortToast = manager.toast(shortId);
    DesktopToast *longToast = manager.toast(longId);
    QCOMPARE(shortToast->width(), 200);
    // The icon place is kept even without a picture.
    QCOMPARE(shortToast->iconLabel()->size(), QSize(48, 48));
    QVERIFY(shortToast->iconLabel()->isVisible());
    QVERIFY(longToast->height() > shortToast->height());
    // The distance follows the real height of the toast above, so stacking also works for toasts
    // of unequal height.
    QCOMPARE(longToast->y(), shortToast->y() + shortToast->height() + 10);
}

void TstKitNotices::removeToastLeavesWaitingMessages()
{
    DesktopToastManager manager(nullptr);
    manager.setMaxToasts(0); // clamped to 1
    const qint64 a = manager.showToast(QStringLiteral("a"), 60000);
    const qint64 b = manager.showToast(QStringLiteral("b"), 60000);
    QCOMPARE(manager.currentToastCount(), 1);
    // Removing a toast directly frees its place but does not bring up the next message; b is still
    // waiting afterwards.
    manager.removeToast(a);
    QCOMPARE(manager.currentToastCount(), 0);
    QCOMPARE(manager.waitingCount(), 1);
    manager.onToastHidden(a); // an id no longer live still releases a waiting message
    QVERIFY(manager.toast(b));
}

void TstKitNotices::noticeSourceLoadsPicturesAndStoresIdAfterHandOn()
{
    LoopbackHttpServer server;
    // The server must be listening before url() is used, since the picture addresses and the base
    // address are built from it.
    QVERIFY(server.listen());
    server.set("/a.png", {200, "image/png", png(), {}});
    server.set("/b.png", {200, "image/png", png(), {}});
    // The three entries cover a complete notice, one without description and link, and one without
    // a picture whose description is a number and is therefore read as empty.
    const QJsonArray notices{
        QJsonObject{{"title", "one"}, {"desc", "d1"}, {"redirectUrl", "https://x.test/1"}, {"iconUrl", server.url("/a.png").toString()}},
        QJsonObject{{"title", "two"}, {"iconUrl", server.url("/b.png").toString()}},
        QJsonObject{{"title", "three"}, {"desc", 5}},
    };
    server.set("/product/notices?lang=en_US", {200, "application/json", answer(7, notices), {}});

    // Differs from the id 7 in the answer, so the set counts as new.
    int stored = 3;
    QList<int> writes;
    ProductCard source;
    source.networkManager()->setBaseUrl(server.url(QString()));
    // The two callbacks read and write the last seen id. They hold references to stored and
    // writes, which are declared before the source and so outlive it.
    source.setNoticeIdStore([&] { return stored; }, [&](int id) { writes << id; stored = id; });
    QSignalSpy spy(&source, &ProductCard::updateCardProductInfo);
    source.queryProduct();
    // Notices with pictures are handed on after the downloads, so the signal arrives later than
    // the answer and has to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 10000);
    const auto list = spy.at(0).at(0).value<QList<QSharedPointer<CardProductInfo>>>();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0]->title, QStringLiteral("one"));
    QCOMPARE(list[0]->redirectUrl, QStringLiteral("https://x.test/1"));
    QVERIFY(!list[0]->icon.isNull());
    QVERIFY(!list[1]->icon.isNull());
    QVERIFY(list[2]->icon.isNull());
    QVERIFY(list[2]->desc.isEmpty());
    // Exactly one write for the whole set, not one per notice or picture.
    QCOMPARE(writes, QList<int>{7});
    // The downloaded pictures are removed once loaded.
    const QDir temp(DataPaths::dataRoot() + QStringLiteral("Marketplace/temp/"));
    QVERIFY(temp.entryList(QDir::Files).isEmpty());

    // The same set again is dropped without any download.
    source.queryProduct();
    // The hit count shows that the second request has arrived. The short wait that follows gives a
    // wrongly repeated signal time to show up before its absence is checked.
    QTRY_COMPARE_WITH_TIMEOUT(server.hits("/product/notices?lang=en_US"), 2, 10000);
    QTest::qWait(200);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(server.hits("/a.png"), 1);
}

void TstKitNotices::noticeSourceFailedPictureStillShown()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // /missing.png is not registered with the server, so that download fails while the other
    // succeeds.
    server.set("/b.png", {200, "image/png", png(), {}});
    const QJsonArray notices{
        QJsonObject{{"title", "missing"}, {"iconUrl", server.url("/missing.png").toString()}},
        QJsonObject{{"title", "fine"}, {"iconUrl", server.url("/b.png").toString()}},
    };
    server.set("/product/notices?lang=en_US", {200, "application/json", answer(9, notices), {}});

    int stored = 0;
    ProductCard source;
    source.networkManager()->setBaseUrl(server.url(QString()));
    source.setNoticeIdStore([&] { return stored; }, [&](int id) { stored = id; });
    QSignalSpy spy(&source, &ProductCard::updateCardProductInfo);
    source.queryProduct();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 10000);
    const auto list = spy.at(0).at(0).value<QList<QSharedPointer<CardProductInfo>>>();
    QCOMPARE(list.size(), 2);
    // A failed picture leaves the icon null but neither drops the notice nor changes its position
    // in the list.
    QVERIFY(list[0]->icon.isNull());
    QVERIFY(!list[1]->icon.isNull());
    // The id is stored despite the failed picture, so the set counts as seen at the next query.
    QCOMPARE(stored, 9);
}

void TstKitNotices::noticeSourceSeenIdDropsAnswer()
{
    // An unreachable service and an answer already seen hand nothing on and store nothing.
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.set("/product/notices?lang=en_US", {200, "application/json",
                                                answer(4, {QJsonObject{{"title", "t"}}}), {}});
    // Equal to the id in the answer, which marks the set as already seen.
    int stored = 4;
    int writes = 0;
    ProductCard source;
    source.networkManager()->setBaseUrl(server.url(QString()));
    source.setNoticeIdStore([&] { return stored; }, [&](int) { ++writes; });
    QSignalSpy spy(&source, &ProductCard::updateCardProductInfo);
    source.queryProduct();
    QTRY_COMPARE_WITH_TIMEOUT(server.hits("/product/notices?lang=en_US"), 1, 10000);
    // Fed in directly as a failed answer, so no unreachable server or network timeout is needed.
    source.onReceived(QJsonObject{{"succ", false}, {"code", 200}, {"data", QJsonObject{}}}, -1);
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(writes, 0);

    // A set without a notice id and without pictures is handed on at once.
    source.onReceived(QJsonDocument::fromJson(answer(-1, {QJsonObject{{"title", "t"}}})).object(), -1);
    // Checked without running the event loop: with nothing to download, the signal is emitted
    // inside the call.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(writes, 0);
}

void TstKitNotices::noticeLinkSchemes_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://www.tavelo.test/news?id=1" << true;
    QTest::newRow("http") << "http://www.tavelo.test/" << true;
    // QUrl turns the scheme into lower case when parsing, so the spelling in the notice makes no
    // difference.
    QTest::newRow("upper-case scheme") << "HTTPS://www.tavelo.test/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("no scheme") << "/usr/bin/xterm" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("custom") << "tavelodeck://install?x=1" << false;
    QTest::newRow("smb") << "smb://host/share" << false;
    // Three slashes leave the host empty. The right scheme alone is not enough for a link to be
    // opened.
    QTest::newRow("http without host") << "http:///etc" << false;
}

void TstKitNotices::noticeLinkSchemes()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    UrlRecorder recorder;
    // The refused schemes get the recorder as well, so a link that slipped through would be
    // counted and not handed to the desktop.
    for (const char *scheme : {"http", "https", "file", "javascript", "tavelodeck", "smb"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "openUrl");
    QCOMPARE(ProductCardWidget::openNoticeLink(link), opened);
    QCOMPARE(recorder.urls.size(), opened ? 1 : 0);
    // Handlers are registered for the whole process while the recorder is a local; left in place,
    // they would point to a destroyed object.
    for (const char *scheme : {"http", "https", "file", "javascript", "tavelodeck", "smb"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TstKitNotices::cardPagesAndViewNow()
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("https", &recorder, "openUrl");
    QDesktopServices::setUrlHandler("file", &recorder, "openUrl");
    QList<QSharedPointer<CardProductInfo>> notices;
    // One link of each kind: a web address, none at all, and a local file.
    for (const QString &link : {QStringLiteral("https://a.test/"), QString(), QStringLiteral("file:///tmp/x")}) {
        auto info = QSharedPointer<CardProductInfo>::create();
        // The list has not grown yet at this point, hence the + 1: the titles run from 1 to 3 and
        // match the page button ids.
        info->title = QStringLiteral("title ") + QString::number(notices.size() + 1);
        info->redirectUrl = link;
        notices << info;
    }
    ProductCardWidget card(notices);
    QCOMPARE(card.size(), QSize(594, 298));
    QCOMPARE(card.pageGroup()->buttons().size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(card.pageGroup()->checkedId(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(card.titleLabel()->text(), QStringLiteral("title 1"), 5000);
    // The button of the current page is twice as wide as the others, 16 against 8, at the same
    // height.
    QCOMPARE(card.pageGroup()->button(1)->size(), QSize(16, 8));
    QCOMPARE(card.pageGroup()->button(2)->size(), QSize(8, 8));

    card.checkNowButton()->click();
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl("https://a.test/")});
    card.pageGroup()->button(3)->click();
    QCOMPARE(card.titleLabel()->text(), QStringLiteral("title 3"));
    card.checkNowButton()->click(); // a file link is not opened
    card.pageGroup()->button(2)->click();
    card.checkNowButton()->click(); // no link: nothing
    // The file link and the empty one have added nothing to the single web address opened at
    // first.
    QCOMPARE(recorder.urls.size(), 1);

    // Hiding the card in any way ends its window task.
    card.show();
    QSignalSpy closed(&card, &ProductCardWidget::sigClose);
    card.closeButton()->click();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!card.isVisible());
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");

    // With a single notice there is nothing to turn to. The card is never shown, so isHidden() is
    // used to see that the page turner itself was hidden.
    ProductCardWidget single({notices.first()});
    QVERIFY(single.pageTurner()->isHidden());
}

void TstKitNotices::switchKeepsBlockingState()
{
    SwitchButton button;
    QVERIFY(!button.isChecked());
    QVERIFY(!button.signalsBlocked());
    QSignalSpy toggled(&button, &SwitchButton::toggled);
    // setSwitch() is for setting the state from code and stays silent; a click by the user, tested
    // further down, is what emits toggled.
    button.setSwitch(true);
    QVERIFY(button.isChecked());
    QCOMPARE(toggled.size(), 0);
    QVERIFY(!button.signalsBlocked());

    // An owner that blocked the switch keeps it blocked across setSwitch.
    button.blockSignals(true);
    button.setSwitch(false);
    // The previous blocking state has to be restored, not cleared, or the owner would receive
    // signals it had turned off.
    QVERIFY(button.signalsBlocked());
    QVERIFY(!button.isChecked());
    button.blockSignals(false);

    // Starting from on, one click turns the switch off, so the signal must carry false.
    button.setSwitch(true);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
}

QTEST_MAIN(TstKitNotices)
#include "tst_kitnotices.moc"
