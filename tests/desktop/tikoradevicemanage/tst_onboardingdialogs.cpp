/*
 * Opens the device set-up dialogs as real windows, drives their QML pages with mouse events and
 * checks what they show, which signals they emit and how they close. Data rows carry a Factory
 * instead of a dialog, so the dialog is built inside the test, after a context or translator is in
 * place. Location permission and Wi-Fi scanning come from injected functions that hold for the
 * whole process, and init() and cleanup() reset them around every row. The network guide scans on
 * the global thread pool, so tests that hold a scan back must release it and wait for the pool.
 * Layout, timers and deferred deletion need the event loop and are awaited with the QTRY macros.
 */
#include "onboardingtesthelpers.h"

#include <bluetoothnodevicefounddlg.h>
#include <common.h>
#include <deviceconnectingdlg.h>
#include <devicelistdialog.h>
#include <devicenetworkguidedlg.h>
#include <deviceofflinedlg.h>
#include <documentationlink.h>
#include <guidedialogs.h>
#include <screenfit.h>
#include <maclocationpermission.h>
#include <tikoraloadingdialog.h>
#include <translatorresources.h>
#include <wificonfigdlg.h>
#include <wifiscanner.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QRegularExpression>
#include <QPointer>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

using namespace OnboardingTest;

namespace {

using Factory = std::function<QDialog *()>;

// Gives null when the dialog holds no QQuickWidget. pagesLoad() checks for that; the other callers
// use the result directly.
QQuickWidget *viewOf(QDialog *dialog)
{
    return dialog->findChild<QQuickWidget *>();
}

// Runs `answer` on the next application-modal window that opens (a nested exec()).
void onNextModal(std::function<void(QWidget *)> answer)
{
    // A nested exec() blocks its caller, so the answer has to come from a timer started
    // beforehand, which the nested loop still serves. Use this only where a modal window is sure
    // to open, because the timer polls every 10 ms until it sees one.
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // The timer is stopped before the answer runs. If the answer entered an event loop
            // itself, another tick would answer a second time. Deletion is deferred because the
            // timer is still inside its own signal.
            timer->deleteLater();
            timer->stop();
            answer(modal);
        }
    });
    timer->start(10);
}

WifiScanResult scanOf(const QStringList &available)
{
    WifiScanResult result;
    result.availableSsids = available;
    // Every name gets the same level, so tests using this helper can tell scans apart only by
    // their names.
    for (const QString &name : available)
        result.signalLevels.insert(name, 3);
    return result;
}

} // namespace

// Makes Factory usable as a test data column. The macro has to stand in the global namespace,
// outside the unnamed one above.
Q_DECLARE_METATYPE(Factory)

class tst_OnboardingDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MacLocationPermission::setAuthorizationSource(nullptr, nullptr);
        WifiScanner::setScanSource(nullptr);
    }
    void cleanup()
    {
        // Runs after a failed check too. Without it a source that captured a local variable, such
        // as the prompt counter in networkGuidePermission(), would stay installed after that
        // variable is gone.
        WifiScanner::setScanSource(nullptr);
        MacLocationPermission::setAuthorizationSource(nullptr, nullptr);
    }

    void pagesLoad_data();
    void pagesLoad();
    void guideDialogs_data();
    void guideDialogs();
    void guideBackArrowCountsReleaseAnywhere();
    void noDeviceDialog();
    void documentationLinks_data();
    void documentationLinks();
    void dialogLinksFollowTheInterfaceLanguage_data();
    void dialogLinksFollowTheInterfaceLanguage();
    void connectingProgressAndBack();
    void connectingThumbStaysOnTheTrack_data();
    void connectingThumbStaysOnTheTrack();
    void offlineDialog();
    void deviceListRowsAndChoice();
    void networkGuidePermission_data();
    void networkGuidePermission();
    void networkGuideFollowsTheNewestScan();
    void networkGuideLeftDuringScan();
    void loadingDialogDelay();
    void loadingDialogWidth_data();
    void loadingDialogWidth();
    void loadingDialogPlacement();
    void scanOrdering();
    void readability_data();
    void readability();
};

void tst_OnboardingDialogs::pagesLoad_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<QString>("rootName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixed");
    // The lambda is wrapped in Factory explicitly because the type streamed into a row has to
    // match the type of its column.
    QTest::newRow("guide") << Factory([] { return new BluetoothTikoraGuideDlg; }) << "guidePage" << QSize(1280, 770) << false;
    QTest::newRow("searching guide") << Factory([] { return new Device_ConnectingGuidDlg; }) << "guidePage"
                                     << QSize(1280, 770) << false;
    QTest::newRow("no device") << Factory([] { return new Bluetooth_Not_device_FoundDlg; }) << "noDevicePage"
                               << QSize(1280, 770) << false;
    QTest::newRow("device list") << Factory([] { return new DeviceListDialog; }) << "deviceListPage" << QSize(1280, 770)
                                 << false;
    QTest::newRow("network guide") << Factory([] { return new DeviceNetworkGuideDlg; }) << "networkGuidePage"
                                   << QSize(1280, 770) << false;
    QTest::newRow("wifi form") << Factory([] { return new WifiConfigDlg; }) << "wifiConfigPage" << QSize(1280, 832) << false;
    QTest::newRow("connecting") << Factory([] { return new DeviceConnectingDlg; }) << "connectingPage"
                                << QSize(1280, 770) << false;
    QTest::newRow("offline") << Factory([] { return new DeviceOfflineDlg; }) << "offlinePage" << QSize(1280, 770) << false;
}

void tst_OnboardingDialogs::pagesLoad()
{
    QFETCH(Factory, factory);
    QFETCH(QString, rootName);
    QFETCH(QSize, size);
    QFETCH(bool, fixed);
    std::unique_ptr<QDialog> dialog(factory());
    QQuickWidget *view = viewOf(dialog.get());
    QVERIFY(view);
    // Checked before the root object, which is null when the QML did not load, so that a load
    // error shows up as a wrong status.
    QCOMPARE(view->status(), QQuickWidget::Ready);
    QVERIFY2(view->rootObject(), qPrintable(rootName));
    QCOMPARE(view->rootObject()->objectName(), rootName);
    // A dialog kept within the screen's free area takes what of its size the screen holds.
    const auto* keeper = dialog->findChild<ScreenFit::MinimumKeeper*>(QString(), Qt::FindDirectChildrenOnly);
    // On a screen with less than 770 pixels of free height the dialog itself is smaller, but the
    // keeper still reports the 1280 by 770 it was asked for. Without a keeper the dialog must have
    // that size itself.
    QCOMPARE(keeper ? keeper->wanted() : dialog->size(), size);
    QCOMPARE(dialog->minimumSize() == dialog->maximumSize(), fixed);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The page follows the view.
    QCOMPARE(view->rootObject()->width(), qreal(view->width()));
}

void tst_OnboardingDialogs::guideDialogs_data()
{
    QTest::addColumn<Factory>("factory");
    // The file name also drives the animation check: a row whose icon ends in .gif expects the
    // picture to be animated, the others expect it not to be.
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("hasButton");
    QTest::newRow("bluetooth off") << Factory([] { return new BluetoothTikoraGuideDlg; }) << "bluetooth_open.png" << true;
    QTest::newRow("wifi off") << Factory([] { return new WifiGuideDlg; }) << "wifi_open.png" << true;
    QTest::newRow("location") << Factory([] { return new LocationPermissionDlg; }) << "location_permission.svg" << true;
    QTest::newRow("no bluetooth") << Factory([] { return new Bluetooth_Scan_FailedDlg; }) << "bluetooth_scan_failed.png"
                                  << false;
    QTest::newRow("no wifi") << Factory([] { return new WIFI_NOT_GuideDlg; }) << "wifi_close.png" << false;
    QTest::newRow("searching") << Factory([] { return new Device_ConnectingGuidDlg; }) << "find_devices.gif" << false;
}

void tst_OnboardingDialogs::guideDialogs()
{
    QFETCH(Factory, factory);
    QFETCH(QString, icon);
    QFETCH(bool, hasButton);
    std::unique_ptr<QDialog> dialog(factory());
    auto *guide = qobject_cast<BaseGuideDialog *>(dialog.get());
    QVERIFY(guide);
    QCOMPARE(guide->windowTitle(), QStringLiteral("Tavelo Studio"));
    QQuickWidget *view = guide->quickWidget();
    QCOMPARE(view->rootObject()->property("iconSource").toString(), "qrc:/tikoradevicemanage/images/" + icon);
    QVERIFY(!view->rootObject()->property("title").toString().isEmpty());
    guide->show();
    QVERIFY(QTest::qWaitForWindowExposed(guide));

    QQuickItem *buttonRow = item(view, "buttonRow");
    QCOMPARE(buttonRow->isVisible(), hasButton);
    // The button row and the filler stand in for each other, so exactly one of them is visible on
    // each guide.
    QCOMPARE(item(view, "filler")->isVisible(), !hasButton);
    if (!hasButton) {
        // Hiding the row is not enough: it must also give up its height, or the page would keep a
        // gap where the button would be.
        QCOMPARE(buttonRow->height(), 0.0);
    } else {
        // The button reports; what it does is the opener's, and the guide stays open.
        QSignalSpy pressed(guide, &BaseGuideDialog::guideButtonClicked);
        click(view, item(view, "actionButton"));
        QCOMPARE(pressed.count(), 1);
        QVERIFY(guide->isVisible());
    }
    // An animated picture plays whatever the case of its suffix.
    const bool animated = icon.endsWith(".gif");
    QQuickItem *picture = item(view, "picture");
    QCOMPARE(picture->property("animated").toBool(), animated);
    if (animated) {
        // No picture can be opened under the upper-case name, so Qt warns when the source is set.
        // The message has to be announced before that, and the test fails if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("find_devices.GIF"));
        view->rootObject()->setProperty("iconSource", "qrc:/tikoradevicemanage/images/find_devices.GIF");
        QVERIFY(picture->property("animated").toBool());
    }
}

void tst_OnboardingDialogs::guideBackArrowCountsReleaseAnywhere()
{
    Device_ConnectingGuidDlg guide;
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    QSignalSpy rejected(&guide, &QDialog::rejected);
    QQuickWidget *view = guide.quickWidget();
    QQuickItem *arrow = item(view, "backArea");
    // click() would press and release in the same spot, so the steps are sent one by one. The item
    // that took the press keeps the mouse and gets the release at (600, 400), far from the arrow.
    QTest::mousePress(view, Qt::LeftButton, {}, centreOf(view, arrow));
    QTest::mouseMove(view, QPoint(600, 400));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(600, 400));
    QTRY_COMPARE(rejected.count(), 1);
    QVERIFY(!guide.isVisible());
}

void tst_OnboardingDialogs::noDeviceDialog()
{
    // Declared before the dialogs, so the language is published when they build their links and is
    // withdrawn only after they are gone.
    StubShellContext context(QStringLiteral("ja_JP"));
    UrlRecorder links;
    Bluetooth_Not_device_FoundDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QQuickWidget *view = dialog.quickWidget();
    QSignalSpy rescan(&dialog, &Bluetooth_Not_device_FoundDlg::signalRescanClicked);
    QSignalSpy help(&dialog, &Bluetooth_Not_device_FoundDlg::signalHelpCenterClicked);

    // The help link opens each time and leaves the dialog open.
    click(view, item(view, "helpLink"));
    click(view, item(view, "helpLink"));
    QCOMPARE(help.count(), 2);
    // The recorder counts links really handed to the desktop, while the spy counts only the
    // dialog's signal. The two could differ, so both are checked.
    QCOMPARE(links.opened.size(), 2);
    QVERIFY(links.opened.first().toString().endsWith("/wm415/faq/?lang=ja_JP"));
    QVERIFY(dialog.isVisible());

    click(view, item(view, "rescanButton"));
    QCOMPARE(rescan.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Back gives the same result, without a new search.
    Bluetooth_Not_device_FoundDlg second;
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QSignalSpy secondRescan(&second, &Bluetooth_Not_device_FoundDlg::signalRescanClicked);
    second.onBackClicked();
    // A dialog that was never finished has the result 0, which is Rejected, so Accepted shows that
    // going back really closed this one.
    QCOMPARE(second.result(), int(QDialog::Accepted));
    QCOMPARE(secondRescan.count(), 0);
}

void tst_OnboardingDialogs::documentationLinks_data()
{
    const QString base = TikoraNameSpace::linkUrl;
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("link");
    QTest::newRow("folder keeps its slash") << "faq/" << "zh_CN" << base + "/wm415/faq/?lang=zh_CN";
    // An empty language falls back to en_US, whereas an unknown one such as xx is passed on as it
    // is. There is no check against a list of languages.
    QTest::newRow("empty language") << "faq/" << "" << base + "/wm415/faq/?lang=en_US";
    QTest::newRow("en_US itself") << "faq/" << "en_US" << base + "/wm415/faq/?lang=en_US";
    QTest::newRow("unlisted language passes") << "faq/" << "xx" << base + "/wm415/faq/?lang=xx";
    // Appended at the very end, the query would become part of the fragment, so ?lang=de_DE has to
    // go in before #weather.
    QTest::newRow("query before fragment") << "tools/guide.html#weather" << "de_DE"
                                           << base + "/wm415/tools/guide.html?lang=de_DE#weather";
    // The space becomes %20 and the é its two UTF-8 bytes, %C3%A9.
    QTest::newRow("space and non-ASCII encoded") << "faq/a b é.html" << "en_US"
                                                 << base + "/wm415/faq/a%20b%20%C3%A9.html?lang=en_US";
    // The query that came with the path is dropped and not merged: ?a=1 gives way to ?lang=ko_KR.
    QTest::newRow("query of the path replaced") << "page.html?a=1" << "ko_KR" << base + "/wm415/page.html?lang=ko_KR";
}

void tst_OnboardingDialogs::documentationLinks()
{
    QFETCH(QString, path);
    QFETCH(QString, language);
    // QTEST compares with the named column of the current row, which is why "link" is not fetched
    // above.
    QTEST(TikoraNameSpace::makeDocumentationLink(path, language), "link");
}

void tst_OnboardingDialogs::dialogLinksFollowTheInterfaceLanguage_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("page");
    QTest::newRow("no device") << Factory([] { return new Bluetooth_Not_device_FoundDlg; }) << "helpCenterUrl" << "faq/";
    QTest::newRow("connecting") << Factory([] { return new DeviceConnectingDlg; }) << "troubleshootUrl"
                                << "faq/connection-troubleshooting.html";
    QTest::newRow("wifi form") << Factory([] { return new WifiConfigDlg; }) << "wifiNotSupportedUrl"
                               << "faq/wifi-not-supported.html";
}

void tst_OnboardingDialogs::dialogLinksFollowTheInterfaceLanguage()
{
    QFETCH(Factory, factory);
    QFETCH(QString, property);
    QFETCH(QString, page);
    const QString expected = TikoraNameSpace::linkUrl + "/wm415/" + page + "?lang=";
    {
        // No published application context yet: English, not a crash.
        QVERIFY(!Common::getShellContext());
        // The check above relies on earlier tests having withdrawn their context, which
        // StubShellContext does in its destructor.
        std::unique_ptr<QDialog> dialog(factory());
        QCOMPARE(viewOf(dialog.get())->rootObject()->property(qPrintable(property)).toString(), expected + "en_US");
    }
    StubShellContext context(QStringLiteral("pt_PT"));
    // A second dialog is built for the second language, and the property is read without showing
    // it, so the link must already be complete after construction.
    std::unique_ptr<QDialog> dialog(factory());
    QCOMPARE(viewOf(dialog.get())->rootObject()->property(qPrintable(property)).toString(), expected + "pt_PT");
}

void tst_OnboardingDialogs::connectingProgressAndBack()
{
    UrlRecorder links;
    auto *dialog = new DeviceConnectingDlg;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog lives on the heap because closing it deletes it. The guarded pointer turns null
    // at that moment, which is how the end of the test sees that it was freed.
    QPointer<DeviceConnectingDlg> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QQuickWidget *view = dialog->quickWidget();
    QQuickItem *root = view->rootObject();
    QVERIFY(root->property("tipTitle").toString().contains("100%"));
    QTRY_VERIFY(root->property("progressValue").toInt() >= 1);

    // The link opens without stopping the bar.
    click(view, item(view, "troubleshootLink"));
    QCOMPARE(links.opened.size(), 1);
    // Read after the click, so the increase awaited next can only have happened with the link
    // already open.
    const int before = root->property("progressValue").toInt();
    QTRY_VERIFY(root->property("progressValue").toInt() > before);

    // At 100 % the timer stops for good.
    root->setProperty("progressValue", 99);
    // Starting from 99 spares the wait for the whole run.
    QTRY_COMPARE(root->property("progressValue").toInt(), 100);
    // A QML timer is not a visual item, so items() cannot find it. It is searched for among the
    // QObject children instead.
    QObject *timer = root->findChild<QObject *>("progressTimer");
    QTRY_VERIFY(!timer->property("running").toBool());

    QStringList order;
    connect(dialog, &DeviceConnectingDlg::backClicked, this, [&order] { order << "back"; });
    connect(dialog, &QDialog::finished, this, [&order](int result) { order << QString::number(result); });
    click(view, item(view, "backArea"));
    // Both signals write to one list, so this fixes that backClicked comes before finished, whose
    // result is 0 for Rejected.
    QCOMPARE(order, QStringList({"back", QString::number(QDialog::Rejected)}));
    // Deletion on close is deferred to the event loop, so the pointer has to be awaited here.
    QTRY_VERIFY(!guard);
}

void tst_OnboardingDialogs::connectingThumbStaysOnTheTrack_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<qreal>("fill");
    QTest::addColumn<qreal>("thumb");
    QTest::newRow("0") << 0 << 0.0 << 0.0;
    // The numbers fit a track 278 pixels wide and a thumb 14 wide, centred on the end of the fill:
    // half of 278 is 139, and 139 - 7 = 132.
    QTest::newRow("50") << 50 << 139.0 << 132.0;
    // Centred on the fill the thumb would start at 272.44 - 7 = 265.44, but it may go no further
    // than 278 - 14 = 264. In the same way it stops at 0 on the left.
    QTest::newRow("98") << 98 << 272.44 << 264.0;
    QTest::newRow("100") << 100 << 278.0 << 264.0;
}

void tst_OnboardingDialogs::connectingThumbStaysOnTheTrack()
{
    QFETCH(int, progress);
    QFETCH(qreal, fill);
    QFETCH(qreal, thumb);
    DeviceConnectingDlg dialog;
    QQuickItem *root = dialog.quickWidget()->rootObject();
    root->setProperty("isConnecting", true); // hold the bar still
    root->setProperty("progressValue", progress);
    // Compared in whole hundredths of a pixel, because 98 % of 278 has no exact binary value: both
    // sides become 27244.
    QTRY_COMPARE(qRound(item(dialog.quickWidget(), "fill")->width() * 100), qRound(fill * 100));
    QTRY_COMPARE(item(dialog.quickWidget(), "thumb")->x(), thumb);
}

void tst_OnboardingDialogs::offlineDialog()
{
    auto *dialog = new DeviceOfflineDlg;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<DeviceOfflineDlg> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QQuickWidget *view = dialog->quickWidget();
    QCOMPARE(view->rootObject()->property("iconSource").toString(),
             QStringLiteral("qrc:/tikoradevicemanage/images/device_state.png"));
    QSignalSpy detail(dialog, &DeviceOfflineDlg::signalDetailClicked);
    QSignalSpy faq(dialog, &DeviceOfflineDlg::signalFaqClicked);
    click(view, item(view, "detailLink"));
    click(view, item(view, "detailLink"));
    QCOMPARE(detail.count(), 2);
    QVERIFY(dialog->isVisible());
    click(view, item(view, "faqLink"));
    QCOMPARE(faq.count(), 1);
    // A wider window keeps the column centred and the texts within 420 pixels.
    dialog->resize(1600, 900);
    QTRY_COMPARE(view->rootObject()->width(), 1600.0);
    // The arrow's position is worked out at the moment of the click, so it is also found in the
    // resized page.
    click(view, item(view, "backArea"));
    QTRY_VERIFY(!guard);
}

void tst_OnboardingDialogs::deviceListRowsAndChoice()
{
    auto *dialog = new DeviceListDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<DeviceListDialog> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QQuickWidget *view = dialog->quickWidget();
    QQuickItem *root = view->rootObject();
    // No translator is installed, so the page shows its Chinese source text.
    QCOMPARE(root->property("titleText").toString(), QStringLiteral("连接"));

    QVariantList devices;
    // The fourth device has an empty name, which the dialog reports below as "Unknown Device".
    for (const auto &[sn, name] : {std::pair{"aa01", "Tavelo WM415 A"}, {"aa02", "Tavelo WM415 B"},
                                    {"aa03", "Tavelo WM415 C"}, {"aa04", ""}})
        devices << QVariantMap{{"sn", QString::fromLatin1(sn)}, {"name", QString::fromLatin1(name)}};
    dialog->setDevices(devices);
    QList<QQuickItem *> cards;
    // The assignment sits inside the macro so that each retry collects the cards again. In the end
    // the list holds the four that were counted.
    QTRY_COMPARE((cards = items(root, "deviceCard")).size(), 4);
    // Three a row, centred, the fourth alone at the left of the second row (cards come in list order).
    const auto at = [root](QQuickItem *card) { return card->mapToItem(root, QPointF()); };
    // Rows and the column place their items on the next polish.
    QTRY_COMPARE(at(cards[1]).x(), 40.0 + 380 + 30);
    // Cards are 380 by 262 with gaps of 30. Three of them take 3 * 380 + 2 * 30 = 1200 of the 1280
    // pixels, which leaves 40 on each side. The second card then starts at 450 and the second row
    // lies 292 below the first.
    QTRY_COMPARE(at(cards[3]).y(), at(cards[0]).y() + 262 + 30);
    QCOMPARE(at(cards[0]).x(), 40.0);
    QCOMPARE(at(cards[3]).x(), 40.0);

    // Selecting a card, then pressing another card's button: the choice is reported and the
    // selection stays.
    QSignalSpy connectRequested(dialog, &DeviceListDialog::deviceConnectRequested);
    // Aims at the middle of the card's width, 100 below its top, where the card itself takes the
    // click. The single connect request counted below confirms that no button was hit here.
    QTest::mouseClick(view, Qt::LeftButton, {}, (at(cards[0]) + QPointF(190, 100)).toPoint());
    QCOMPARE(root->property("selectedDeviceSn").toString(), QStringLiteral("aa01"));
    // Every card has a button with this name, so the search starts at the fourth card. A search
    // from the root would give the first match on the page.
    click(view, items(cards[3], "connectButton").first());
    QCOMPARE(connectRequested.count(), 1);
    QCOMPARE(connectRequested.first(), QVariantList({"aa04", "Unknown Device"}));
    QCOMPARE(root->property("selectedDeviceSn").toString(), QStringLiteral("aa01"));
    QVERIFY(dialog->isVisible());

    // A new list clears the selection.
    dialog->setDevices(devices);
    // The list is the same as before, so it is the call that clears the selection, not a change in
    // the devices.
    QCOMPARE(root->property("selectedDeviceSn").toString(), QString());

    QSignalSpy back(dialog, &DeviceListDialog::backClicked);
    click(view, item(view, "backArea"));
    QCOMPARE(back.count(), 1);
    QTRY_VERIFY(!guard);
}

void tst_OnboardingDialogs::networkGuidePermission_data()
{
    QTest::addColumn<int>("raw");     // the location service's authorization
    QTest::addColumn<int>("answer");  // what the prompt answers (raw), -1 no prompt
    QTest::addColumn<bool>("scans");
    QTest::newRow("authorized") << 3 << -1 << true;
    QTest::newRow("asked and granted") << 0 << 3 << true;
    QTest::newRow("asked and refused") << 0 << 2 << false;
    QTest::newRow("denied") << 2 << -1 << false;
    QTest::newRow("restricted") << 1 << -1 << false;
    // Of the raw values only 3 lets the scan run. 4 is refused like denied and restricted, and 0
    // is the only one that leads to a prompt.
    QTest::newRow("when in use only") << 4 << -1 << false;
}

void tst_OnboardingDialogs::networkGuidePermission()
{
    QFETCH(int, raw);
    QFETCH(int, answer);
    QFETCH(bool, scans);
    auto current = std::make_shared<int>(raw);
    int prompts = 0;
    // The status is shared with the source, so the test can change it later as the user's answer
    // would. The counter is captured by reference and is valid only until this function returns.
    MacLocationPermission::setAuthorizationSource([current] { return *current; }, [&prompts] { ++prompts; });
    WifiScanner::setScanSource([] { return scanOf({"Home"}); });

    DeviceNetworkGuideDlg guide;
    QSignalSpy started(&guide, &DeviceNetworkGuideDlg::scanStarted);
    QSignalSpy requested(&guide, &DeviceNetworkGuideDlg::wifiConfigRequested);
    QSignalSpy finished(&guide, &DeviceNetworkGuideDlg::scanFinished);
    QString shownGuide;
    if (!scans) {
        // Set up before the button is pressed, because the permission guide opens in a nested
        // exec() that would not return until someone closes it.
        onNextModal([&shownGuide](QWidget *modal) {
            shownGuide = QString::fromLatin1(modal->metaObject()->className());
            static_cast<QDialog *>(modal)->reject();
        });
    }
    guide.onButtonClicked();
    QCOMPARE(prompts, raw == 0 ? 1 : 0);
    if (answer >= 0) {
        *current = answer;
        // The source already gives the new value when the notice arrives, so the dialog sees the
        // same answer whether it takes the argument or asks again.
        MacLocationPermission::notifyAuthorization(answer);
    }
    if (scans) {
        // The end of the scan is awaited first; the other signals are then expected to have been
        // emitted already and are compared at once.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(started.count(), 1);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().value<WifiScanResult>().availableSsids, QStringList({"Home"}));
        QCOMPARE(guide.result(), int(QDialog::Accepted));
    } else {
        QTRY_COMPARE(shownGuide, QStringLiteral("LocationPermissionDlg"));
        QCOMPARE(started.count(), 0);
    }
}

void tst_OnboardingDialogs::networkGuideFollowsTheNewestScan()
{
    auto gate = std::make_shared<QSemaphore>();
    auto calls = std::make_shared<QAtomicInt>(0);
    WifiScanner::setScanSource([gate, calls] {
        // The counter returns its old value, so the first scan is named Scan0 and the second
        // Scan1.
        const int call = calls->fetchAndAddOrdered(1);
        // The semaphore starts empty, so each scan blocks here until the test releases it.
        gate->acquire();
        return scanOf({QStringLiteral("Scan%1").arg(call)});
    });
    DeviceNetworkGuideDlg guide;
    QSignalSpy started(&guide, &DeviceNetworkGuideDlg::scanStarted);
    QSignalSpy requested(&guide, &DeviceNetworkGuideDlg::wifiConfigRequested);
    QSignalSpy finished(&guide, &DeviceNetworkGuideDlg::scanFinished);
    guide.onButtonClicked();
    QTRY_COMPARE(calls->loadAcquire(), 1);
    guide.onButtonClicked();
    // Both scans are now held inside the source at the same time, which takes two free threads in
    // the pool. Waiting for each to arrive before going on also fixes which one is Scan0.
    QTRY_COMPARE(calls->loadAcquire(), 2);
    // Both are let go together and may finish in either order. Whichever comes first, only the
    // newer one may be reported: two starts, one finish, one request with Scan1.
    gate->release(2);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(started.count(), 2);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().first().value<WifiScanResult>().availableSsids, QStringList({"Scan1"}));
    // The outdated scan may still be running, so the pool is emptied before the test ends.
    QThreadPool::globalInstance()->waitForDone();
}

void tst_OnboardingDialogs::networkGuideLeftDuringScan()
{
    auto gate = std::make_shared<QSemaphore>();
    WifiScanner::setScanSource([gate] {
        gate->acquire();
        return scanOf({"Late"});
    });
    auto *guide = new DeviceNetworkGuideDlg;
    QSignalSpy requested(guide, &DeviceNetworkGuideDlg::wifiConfigRequested);
    guide->onButtonClicked();
    guide->onBackClicked();
    QCOMPARE(guide->result(), int(QDialog::Rejected));
    delete guide;
    // Released only after the guide is deleted, so the result comes back when its receiver no
    // longer exists. The spy keeps its own record and can still be read.
    gate->release();
    QThreadPool::globalInstance()->waitForDone();
    // Delivers whatever the finished scan queued for this thread. Without it the count would be 0
    // merely because nothing had been delivered yet.
    QCoreApplication::processEvents();
    QCOMPARE(requested.count(), 0);
}

void tst_OnboardingDialogs::loadingDialogDelay()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    TikoraLoadingDialog loading(QStringLiteral("正在扫描Wi-Fi..."), &window);
    loading.showWithDelay(0);
    // Even a delay of 0 goes through the event loop, so the dialog is not visible yet when
    // showWithDelay() returns.
    QVERIFY(!loading.isVisible());
    QTRY_VERIFY(loading.isVisible());
    loading.closeImmediately();
    QVERIFY(!loading.isVisible());
    QCOMPARE(loading.result(), int(QDialog::Accepted));

    // Closed before the delay ends: never shown, not by a later expiry either.
    TikoraLoadingDialog quick(QStringLiteral("连接中..."), &window);
    quick.showWithDelay(100);
    quick.closeImmediately();
    // Waits well past the 100 ms delay, so a timer left running would have shown the dialog by
    // now.
    QTest::qWait(250);
    QVERIFY(!quick.isVisible());
    QVERIFY(!quick.findChild<QTimer *>()->isActive());
}

void tst_OnboardingDialogs::loadingDialogWidth_data()
{
    QTest::addColumn<int>("advance");
    QTest::addColumn<int>("width");
    QTest::newRow("narrow") << 20 << 42;
    // The label is the text's advance plus 10, but at least 42. An advance of 32 gives exactly 42,
    // 33 is the first to go beyond it, and 20 is raised from 30.
    QTest::newRow("32") << 32 << 42;
    QTest::newRow("33") << 33 << 43;
    QTest::newRow("wide") << 100 << 110;
}

void tst_OnboardingDialogs::loadingDialogWidth()
{
    QFETCH(int, advance);
    QTEST(TikoraLoadingDialog::labelWidthFor(advance), "width");
}

void tst_OnboardingDialogs::loadingDialogPlacement()
{
    QWidget window;
    window.setGeometry(100, 80, 900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TikoraLoadingDialog loading(QStringLiteral("连接中..."), &window);
    loading.showWithDelay(0);
    QTRY_VERIFY(loading.isVisible());
    // A centre in whole pixels is rounded when a side has an even number of them, so one pixel of
    // difference is allowed.
    QVERIFY(qAbs(loading.geometry().center().x() - window.geometry().center().x()) <= 1);
    QVERIFY(qAbs(loading.geometry().center().y() - window.geometry().center().y()) <= 1);
    // The spinner is there, not the fallback.
    QMovie spinner(":/tikoradevicemanage/images/loading.gif");
    QVERIFY2(spinner.isValid(), qPrintable(spinner.lastErrorString()));
    QVERIFY(loading.findChild<QLabel *>("loadingIcon")->movie());

    // A longer text widens the box where it stands.
    const QPoint topLeft = loading.pos();
    const int width = loading.width();
    loading.setText(QStringLiteral("正在连接蓝牙设备... 正在连接蓝牙设备..."));
    // The new width comes with a later layout pass and is awaited. The position is compared after
    // that, since a dialog that centred itself again would have moved by then.
    QTRY_VERIFY(loading.width() > width);
    QCOMPARE(loading.pos(), topLeft);

    // Readable: the whole text fits its label, light on the dark box.
    auto *label = loading.findChild<QLabel *>("loadingText");
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    const QImage grab = loading.grab().toImage();
    // The label's area is mapped into the dialog, because the image covers the whole dialog and
    // only the text may count for the contrast.
    const QRect textArea(label->mapTo(&loading, QPoint()), label->size());
    const Readability::Ink ink = Readability::inkIn(grab, textArea);
    QVERIFY2(ink.ratio >= Readability::kMinimumContrast, qPrintable(QString::number(ink.ratio)));
    loading.closeImmediately();

    TikoraLoadingDialog alone(QStringLiteral("连接中..."));
    alone.show();
    QTRY_VERIFY(alone.isVisible());
    // Without a parent window there is nothing to centre on but the screen. Only the horizontal
    // centre is compared.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(alone.geometry().center().x() - screen.center().x()) <= 1);
}

void tst_OnboardingDialogs::scanOrdering()
{
    WifiScanResult raw;
    // Holds an exact duplicate, two names that differ only in case and one with spaces around it.
    raw.availableSsids = {"home", "Home", "office", "Home", "  spaced "};
    raw.unavailableSsids = {"b5", "A5", "b5"};
    raw.signalLevels = {{"home", 4}, {"Home", 2}};
    WifiScanner::setScanSource([raw] { return raw; });
    const WifiScanResult result = scanWifiNetworks();
    // Only the exact duplicate goes; Home and home are different networks and both stay. The
    // spaces belong to the name and are kept, and they sort before the letters.
    QCOMPARE(result.availableSsids, QStringList({"  spaced ", "Home", "home", "office"}));
    QCOMPARE(result.unavailableSsids, QStringList({"A5", "b5"}));
    // The levels pass through unchanged: office has none and gets none.
    QCOMPARE(result.signalLevels, raw.signalLevels);
    WifiScanner::setScanSource([] { return WifiScanResult(); });
    const WifiScanResult empty = scanWifiNetworks();
    QVERIFY(empty.availableSsids.isEmpty() && empty.unavailableSsids.isEmpty() && empty.signalLevels.isEmpty());
}

void tst_OnboardingDialogs::readability_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<QString>("language");
    const QList<std::pair<const char *, Factory>> dialogs = {
        {"bluetooth guide", [] { return new BluetoothTikoraGuideDlg; }},
        {"wifi guide", [] { return new WifiGuideDlg; }},
        {"searching", [] { return new Device_ConnectingGuidDlg; }},
        {"no bluetooth", [] { return new Bluetooth_Scan_FailedDlg; }},
        {"no wifi", [] { return new WIFI_NOT_GuideDlg; }},
        {"location", [] { return new LocationPermissionDlg; }},
        {"no device", [] { return new Bluetooth_Not_device_FoundDlg; }},
        {"device list",
         [] {
             // Filled with two devices, so that the texts on the cards are judged as well and not
             // just an empty page.
             auto *dialog = new DeviceListDialog;
             dialog->setDevices({QVariantMap{{"sn", "a1"}, {"name", "Tavelo WM415 7F2A"}},
                                 QVariantMap{{"sn", "a2"}, {"name", "Tavelo WM415 0C11"}}});
             return dialog;
         }},
        {"network guide", [] { return new DeviceNetworkGuideDlg; }},
        {"connecting", [] { return new DeviceConnectingDlg; }},
        {"offline", [] { return new DeviceOfflineDlg; }},
    };
    // Three languages times eleven dialogs make 33 rows, each named after both.
    for (const char *language : {"zh_CN", "de", "en"})
        for (const auto &[name, factory] : dialogs)
            QTest::addRow("%s %s", name, language) << factory << QString::fromLatin1(language);
}

void tst_OnboardingDialogs::readability()
{
    QFETCH(Factory, factory);
    QFETCH(QString, language);
    QTranslator translator;
    // The source texts are Chinese, so zh_CN needs no translator and the other languages load one.
    if (language != "zh_CN") {
        QVERIFY(translator.load(":" + translatorResourceFolder() + "/lang_" + language + ".qm"));
        QCoreApplication::installTranslator(&translator);
    }
    std::unique_ptr<QDialog> dialog(factory());
    // The texts are looked up while the dialog is built, so the translator is needed only around
    // the factory call. What the page took over then is what gets judged.
    QCoreApplication::removeTranslator(&translator);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QQuickWidget *view = viewOf(dialog.get());
    QTRY_VERIFY(view->rootObject()->findChildren<QQuickItem *>().size() > 0);
    const QStringList faults = unreadableTexts(view);
    // The faults are collected and joined, so one run names every bad text of the page instead of
    // stopping at the first.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Creates a full QApplication, which the widgets need, unlike the tests that run without a GUI.
QTEST_MAIN(tst_OnboardingDialogs)
#include "tst_onboardingdialogs.moc"
