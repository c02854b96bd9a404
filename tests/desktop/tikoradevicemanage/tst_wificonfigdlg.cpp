/*
 * Drives a real Wi-Fi configuration dialog through its QML page and checks what the user sees and
 * what the dialog emits. Tests put values in through page properties, mouse clicks, keys or the
 * clipboard, then read root properties such as currentSsid and wifiScanning, or spy on
 * sendWifiPwdClicked. The scanner and the location permission are replaced by sources the test
 * controls, so results arrive when the test decides. Scans run on the global thread pool, so the
 * tests poll for their results, and the pool has to be idle before a scan source is removed.
 */
#include "onboardingtesthelpers.h"

#include <maclocationpermission.h>
#include <translatorresources.h>
#include <wificonfigdlg.h>
#include <wifiscanner.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QAtomicInt>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <memory>

using namespace OnboardingTest;

namespace {

// Builds a scan result by hand. Available names get signal level 2; unavailable names get no level
// entry, so scanOf({"A"}, {"B"}) has a single level, for A.
WifiScanResult scanOf(const QStringList &available, const QStringList &unavailable = {})
{
    WifiScanResult result;
    result.availableSsids = available;
    result.unavailableSsids = unavailable;
    for (const QString &name : available)
        result.signalLevels.insert(name, 2);
    return result;
}

// A scan source that blocks until the test lets it finish, counting its runs.
struct GatedScan
{
    // The three members are shared pointers because a scan runs on a pool thread and may still use
    // them when the test function that holds this struct has returned.
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    std::shared_ptr<QAtomicInt> runs = std::make_shared<QAtomicInt>(0);
    std::shared_ptr<WifiScanResult> result = std::make_shared<WifiScanResult>();

    // The source captures copies of the pointers, not this struct. A run counts itself first and
    // then waits, so a run count of 1 tells the test that a worker has entered the scan. The
    // result is copied after the gate opens, so a test may fill it at any point before release().
    // One release() lets one run through.
    void install()
    {
        auto gateCopy = gate;
        auto runsCopy = runs;
        auto resultCopy = result;
        WifiScanner::setScanSource([gateCopy, runsCopy, resultCopy] {
            runsCopy->fetchAndAddOrdered(1);
            gateCopy->acquire();
            return *resultCopy;
        });
    }
};

// Reads the names back from the page's wifiList, in list order, so a comparison checks order as
// well as content.
QStringList ssidsOf(QQuickItem *root)
{
    QStringList names;
    for (const QVariant &entry : root->property("wifiList").toList())
        names << entry.toMap().value("ssid").toString();
    return names;
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so no row sees
// the form state left by another. A function ending in _data supplies the rows for the function of
// the same name without the suffix; renaming one without the other breaks the pair.
class tst_WifiConfigDlg : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MacLocationPermission::setAuthorizationSource(nullptr, nullptr);
        m_dialog = new WifiConfigDlg;
        // Closing now deletes the dialog while hiding does not. closedDuringScan() relies on the
        // first, confirmSendsExactlyWhatWasChosen() on the second.
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->show();
        // Clicks and keys sent later need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_view = m_dialog->quickWidget();
        m_root = m_view->rootObject();
        QVERIFY(m_root);
    }
    // The order matters: the dialog goes first, then running scans are waited for, and after that
    // the scan source is removed, so no worker is inside a source while it is being replaced.
    void cleanup()
    {
        // The pointer is null when the test has closed the dialog; deleting null does nothing.
        delete m_dialog;
        QThreadPool::globalInstance()->waitForDone();
        WifiScanner::setScanSource(nullptr);
        MacLocationPermission::setAuthorizationSource(nullptr, nullptr);
    }

    void listsReachThePage();
    void passwordFilter_data();
    void passwordFilter();
    void canConfirm_data();
    void canConfirm();
    void confirmSendsExactlyWhatWasChosen();
    void confirmRefusesWhatAClockCannotTake_data();
    void confirmRefusesWhatAClockCannotTake();
    void longPasswordIsRefusedNotCut_data();
    void longPasswordIsRefusedNotCut();
    void pastedPasswordIsTakenOrRefusedAloud_data();
    void pastedPasswordIsTakenOrRefusedAloud();
    void listHeights_data();
    void listHeights();
    void unavailableCountInEnglish_data();
    void unavailableCountInEnglish();
    void popupsExcludeEachOther();
    void refreshAdoptsTheScanAfterTimeout();
    void lateResultAfterTimeoutIsDropped();
    void refreshIgnoredWhileRunning();
    void emptyScanKeepsTheList();
    void refreshBehindPermission_data();
    void refreshBehindPermission();
    void closedDuringScan();
    void readability_data();
    void readability();

private:
    // Sets the name straight on the page but sends the password through the input field, so the
    // field's filter still decides what reaches currentPassword.
    void choose(const QString &ssid, const QString &password)
    {
        m_root->setProperty("currentSsid", ssid);
        item(m_view, "passwordField")->setProperty("text", password);
    }
    // Finds the timer by its object name, which must stay the same in the dialog; with another
    // name this returns null and the tests that shorten the wait would crash.
    QTimer *timeoutTimer() const { return m_dialog->findChild<QTimer *>("scanTimeoutTimer"); }

    // A QPointer turns null by itself when the dialog is deleted on close. The view and root below
    // are plain pointers into the dialog and must not be used after that.
    QPointer<WifiConfigDlg> m_dialog;
    QQuickWidget *m_view = nullptr;
    QQuickItem *m_root = nullptr;
};

void tst_WifiConfigDlg::listsReachThePage()
{
    WifiScanResult result = scanOf({"Alpha", "Beta"}, {"Fast5G"});
    // Beta stays available but loses its level, which the page must receive as 0 and not as a
    // missing entry.
    result.signalLevels.remove("Beta");
    m_dialog->setWifiList(result);
    const QVariantList list = m_root->property("wifiList").toList();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).toMap(), QVariantMap({{"ssid", "Alpha"}, {"level", 2}}));
    QCOMPARE(list.at(1).toMap(), QVariantMap({{"ssid", "Beta"}, {"level", 0}}));
    QCOMPARE(m_root->property("unavailableWifiList").toList(), QVariantList({"Fast5G"}));
    // Level 0 shows the plain icon, the others their bars.
    m_root->setProperty("isDropDownOpen", true);
    QList<QQuickItem *> icons;
    // The assignment sits inside the polled expression, so the icons are looked up anew on every
    // try until both rows exist.
    QTRY_COMPARE((icons = items(m_root, "signalIcon")).size(), 2);
    QStringList sources;
    for (QQuickItem *icon : icons)
        sources << icon->property("source").toUrl().fileName();
    // Sorted so that the check does not depend on the order in which the items are found.
    sources.sort();
    QCOMPARE(sources, QStringList({"icon_wifi.svg", "wifi_signal_2.svg"}));
}

void tst_WifiConfigDlg::passwordFilter_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    // Replaces one character with another, so the length stays 70. It is above both accepted
    // lengths, 63 characters and 64 hexadecimal digits.
    const QString seventy = QString(70, 'a').replace(10, 1, '!');
    QTest::newRow("printable ASCII") << "pa;ss w0rd!~" << "pa;ss w0rd!~";
    // Never cut: the form judges the length.
    QTest::newRow("70 pasted, kept whole") << seventy << seventy;
    QTest::newRow("non-ASCII removed") << "café€x" << "cafx";
    QTest::newRow("control characters removed") << "a\tb\nc" << "abc";
}

// Covers two ways into the field: text set by code and single key presses. Both must end in
// currentPassword with the same filter applied.
void tst_WifiConfigDlg::passwordFilter()
{
    QFETCH(QString, input);
    QQuickItem *field = item(m_view, "passwordField");
    field->setProperty("text", input);
    QTEST(m_root->property("currentPassword").toString(), "kept");

    // Typing goes through the same rules: a non-ASCII key is refused.
    field->setProperty("text", QString());
    field->forceActiveFocus();
    QTest::keyClicks(m_view, "ab");
    // The letter has no ASCII key to click, so the event carries it as text with an unknown key
    // code. The b before it and the c after it must still arrive, giving abc.
    QTest::sendKeyEvent(QTest::Click, m_view, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    QTest::keyClicks(m_view, "c");
    QCOMPARE(m_root->property("currentPassword").toString(), QStringLiteral("abc"));
}

// enabled is what the page's button shows and sent is whether the dialog emits the values. They
// differ for one character: the page asks merely for a non-empty password, while the form also
// applies the length rule.
void tst_WifiConfigDlg::canConfirm_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("sent");
    QTest::newRow("nothing") << "" << "" << false << false;
    QTest::newRow("network, no password") << "Home" << "" << false << false;
    QTest::newRow("password, no network") << "" << "secretpw" << false << false;
    // Offered by the page, refused by the form: no WPA password is that short.
    QTest::newRow("one character") << "Home" << "x" << true << false;
    QTest::newRow("eight characters") << "Home" << "12345678" << true << true;
    QTest::newRow("spaces are a password") << "Home" << "        " << true << true;
}

void tst_WifiConfigDlg::canConfirm()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    QFETCH(bool, sent);
    choose(ssid, password);
    QCOMPARE(m_root->property("canConfirm").toBool(), enabled);
    // The spy has to exist before the click, because it records just the signals emitted after it
    // is attached.
    QSignalSpy sends(m_dialog.data(), &WifiConfigDlg::sendWifiPwdClicked);
    click(m_view, item(m_view, "confirmButton"));
    QCOMPARE(sends.count(), sent ? 1 : 0);
    // A sent form hides itself; a refused or disabled one stays open so the user can correct it.
    QCOMPARE(m_dialog->isVisible(), !sent);
}

// Rows sit on both sides of each limit. The name is measured in UTF-8 bytes, not characters, and
// the password has two accepted forms: 8 to 63 printable ASCII characters, or exactly 64
// hexadecimal digits.
void tst_WifiConfigDlg::confirmRefusesWhatAClockCannotTake_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("refusal");  // empty: sent as it stands
    const QString badName = QStringLiteral("Wi-Fi 名称须为 1 到 32 个字节");
    const QString control = QStringLiteral("Wi-Fi 名称不能包含控制字符");
    const QString badPassword = QStringLiteral("Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数");
    // 22 characters repeated 3 times give 66, cut to 64. Both letter cases are included, so upper
    // and lower case digits must be accepted.
    const QString hex64 = QString("0123456789abcdefABCDEF").repeated(3).left(64);
    // This letter takes two bytes in UTF-8: 16 of them make 32 bytes and pass, 17 make 34 and are
    // refused, although both names are well under 32 characters.
    const QString e = QStringLiteral("\u00e9");
    QTest::newRow("32 bytes of UTF-8") << e.repeated(16) << "password" << "";
    QTest::newRow("34 bytes of UTF-8") << e.repeated(17) << "password" << badName;
    QTest::newRow("200-byte name") << QString(200, 'n') << "password" << badName;
    QTest::newRow("colon in the name, sent as it stands") << "Ho:me" << "pa:ss;wd" << "";
    QTest::newRow("new line in the name") << "Home\nwifi=evil" << "password" << control;
    QTest::newRow("NUL in the name") << QStringLiteral("Home") + QChar(0) << "password" << control;
    QTest::newRow("seven characters") << "Home" << "1234567" << badPassword;
    QTest::newRow("63 characters") << "Home" << QString(63, 'p') << "";
    QTest::newRow("64 hexadecimal digits, a raw key") << "Home" << hex64 << "";
    // Still 64 characters long, but one g at index 40 makes it no raw key, and it is one too long
    // for a text password.
    QTest::newRow("64 characters, one not hexadecimal") << "Home" << QString(hex64).replace(40, 1, 'g') << badPassword;
    QTest::newRow("65 hexadecimal digits") << "Home" << hex64 + QStringLiteral("0") << badPassword;
    QTest::newRow("200 characters") << "Home" << QString(200, 'p') << badPassword;
    QTest::newRow("new line in the password") << "Home" << "pass\nword" << badPassword;
    QTest::newRow("non-ASCII password") << "Home" << QStringLiteral("pass") + e + QStringLiteral("word") << badPassword;
}

// The values go to the page's properties as a hostile scan result or a pasted text would put
// them there, past the page's own filters.
void tst_WifiConfigDlg::confirmRefusesWhatAClockCannotTake()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    m_root->setProperty("currentSsid", ssid);
    m_root->setProperty("currentPassword", password);
    QSignalSpy sent(m_dialog.data(), &WifiConfigDlg::sendWifiPwdClicked);
    // Calls the slot directly instead of clicking, so the form's own checks are tested whatever
    // the page's button would allow.
    m_dialog->onConfirmClicked();
    if (refusal.isEmpty()) {
        QCOMPARE(sent.count(), 1);
        // Name and password must come out unchanged, with no trimming or escaping, even with a
        // colon or semicolon in them.
        QCOMPARE(sent.first(), QVariantList({ssid, password}));
        QVERIFY(!m_dialog->isVisible());
        return;
    }
    QCOMPARE(sent.count(), 0);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_root->property("wifiErrorVisible").toBool());
    QCOMPARE(m_root->property("wifiErrorTip").toString(), refusal);
    QVERIFY(item(m_view, "errorTip")->isVisible());
    // The clock's own refusal later brings back the usual text.
    m_dialog->showWifiError();
    QCOMPARE(m_root->property("wifiErrorTip").toString(), QStringLiteral("Wi-Fi 信息有误，请核对名称和密码"));
}

void tst_WifiConfigDlg::longPasswordIsRefusedNotCut_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("password");
    // 16 digits repeated 5 times give 80, cut to 65. Hexadecimal digits matter here: dropping the
    // last one would leave 64 that pass as a raw key.
    const QString hex65 = QString("0123456789abcdef").repeated(5).left(65);
    QTest::newRow("65 hexadecimal digits typed") << true << hex65;
    QTest::newRow("65 hexadecimal digits pasted") << false << hex65;
    QTest::newRow("70 characters pasted") << false << QString(70, 'p');
}

// A password longer than a clock takes, cut to 64, would be sent as a raw key the user does not
// have: it stays whole in the field and the form refuses it with its reason.
void tst_WifiConfigDlg::longPasswordIsRefusedNotCut()
{
    QFETCH(bool, typed);
    QFETCH(QString, password);
    m_root->setProperty("currentSsid", "Home");
    QQuickItem *field = item(m_view, "passwordField");
    field->forceActiveFocus();
    // Typing and pasting reach the field in different ways, and a length limit in either one would
    // show up as a shortened currentPassword.
    if (typed) {
        QTest::keyClicks(m_view, password);
    } else {
        QGuiApplication::clipboard()->setText(password);
        QTest::keyClick(m_view, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(m_root->property("currentPassword").toString(), password);
    QSignalSpy sent(m_dialog.data(), &WifiConfigDlg::sendWifiPwdClicked);
    click(m_view, item(m_view, "confirmButton"));
    QCOMPARE(sent.count(), 0);
    QVERIFY(m_dialog->isVisible());
    QTRY_VERIFY(item(m_view, "errorTip")->isVisible());
    QCOMPARE(item(m_view, "errorTip")->property("text").toString(),
             QStringLiteral("Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数"));
    QCOMPARE(m_root->property("currentPassword").toString(), password);
}

// Line breaks at either end are dropped, and any other unacceptable character refuses the whole
// paste. So "pass\nword" leaves the field empty and does not become "password", and a tab at the
// end is refused although a line break there is not.
void tst_WifiConfigDlg::pastedPasswordIsTakenOrRefusedAloud_data()
{
    QTest::addColumn<QString>("typed");    // in the field before the paste
    QTest::addColumn<QString>("pasted");   // on the clipboard
    QTest::addColumn<QString>("kept");     // in the field after it
    QTest::addColumn<bool>("english");     // the form in English
    QTest::addColumn<QString>("refusal");  // beside the field; empty: taken
    const QString rule = QStringLiteral("Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数");
    QTest::newRow("line break at the end") << "" << "password\n" << "password" << false << "";
    QTest::newRow("CR LF at the end") << "" << "password\r\n" << "password" << false << "";
    QTest::newRow("line breaks at both ends") << "" << "\r\npass word\n\n" << "pass word" << false << "";
    QTest::newRow("after typed text") << "pass" << "word\n" << "password" << false << "";
    QTest::newRow("line break inside") << "" << "pass\nword" << "" << false << rule;
    QTest::newRow("tab at the end") << "" << "password\t" << "" << false << rule;
    QTest::newRow("non-ASCII, typed text kept") << "pass" << QStringLiteral("w\u00f6rd") << "pass" << false << rule;
    QTest::newRow("refused in English") << "" << QStringLiteral("caf\u00e9caf\u00e9") << "" << true
                                        << "The Wi-Fi password must be 8 to 63 letters, digits or symbols, or 64 "
                                           "hexadecimal digits";
}

// A password copied from a line of text brings its line break: the paste is taken without it, or,
// with a character no clock takes, refused with the reason beside the field, never dropped unseen.
void tst_WifiConfigDlg::pastedPasswordIsTakenOrRefusedAloud()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(bool, english);
    QFETCH(QString, refusal);
    QTranslator translator;
    std::unique_ptr<WifiConfigDlg> englishDialog;
    // Declared last, so it runs first on every way out, including a failed check, and the
    // translator is uninstalled before it is destroyed. In the rows without English nothing was
    // installed and the call has no effect.
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    WifiConfigDlg *dialog = m_dialog;
    if (english) {
        QVERIFY(translator.load(":" + translatorResourceFolder() + "/lang_en.qm"));
        QCoreApplication::installTranslator(&translator);
        // Built after the translator is installed, so its texts are in English from the start. It
        // has no delete-on-close attribute, because the unique_ptr owns it.
        englishDialog = std::make_unique<WifiConfigDlg>();
        englishDialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(englishDialog.get()));
        dialog = englishDialog.get();
    }
    QQuickWidget *view = dialog->quickWidget();
    QQuickItem *root = view->rootObject();
    root->setProperty("currentSsid", "Home");
    item(view, "passwordField")->forceActiveFocus();
    QTest::keyClicks(view, typed);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(root->property("currentPassword").toString(), kept);
    // Follows the text that remains, not the outcome of the paste: a refused paste after typing
    // "pass" keeps those four characters, and the button stays enabled.
    QCOMPARE(root->property("canConfirm").toBool(), !kept.isEmpty());
    QCOMPARE(root->property("wifiErrorVisible").toBool(), !refusal.isEmpty());
    if (!refusal.isEmpty()) {
        QTRY_VERIFY(item(view, "errorTip")->isVisible());
        QCOMPARE(item(view, "errorTip")->property("text").toString(), refusal);
        // Saves a picture of the English refusal beside the test program; a failed save fails the
        // row.
        if (english)
            QVERIFY(view->grabFramebuffer().save(QDir(QCoreApplication::applicationDirPath()).filePath(
                QStringLiteral("tst_wificonfigdlg-paste-refused.png"))));
        return;
    }
    QSignalSpy sent(dialog, &WifiConfigDlg::sendWifiPwdClicked);
    click(view, item(view, "confirmButton"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first(), QVariantList({"Home", kept}));
}

void tst_WifiConfigDlg::confirmSendsExactlyWhatWasChosen()
{
    // The spaces catch trimming, and %2 here and %1 in the password catch values pushed through
    // QString::arg, which would replace such markers.
    m_dialog->setWifiList(scanOf({"  Net%2 "}));
    m_root->setProperty("isDropDownOpen", true);
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = item(m_view, "availableRow")));
    click(m_view, row);
    QCOMPARE(m_root->property("currentSsid").toString(), QStringLiteral("  Net%2 "));
    QVERIFY(!m_root->property("isDropDownOpen").toBool());
    item(m_view, "passwordField")->setProperty("text", "p%1x-pass");
    // Raises the error before confirming, so the later check proves that a successful confirm
    // clears it.
    m_dialog->showWifiError();
    QSignalSpy sent(m_dialog.data(), &WifiConfigDlg::sendWifiPwdClicked);
    click(m_view, item(m_view, "confirmButton"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first(), QVariantList({"  Net%2 ", "p%1x-pass"}));
    // Hidden, not closed: the opener shows it again with the error.
    QVERIFY(m_dialog);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_root->property("wifiErrorVisible").toBool());
    m_dialog->showWifiError();
    m_dialog->show();
    QVERIFY(item(m_view, "errorTip")->isVisible());
    QCOMPARE(m_root->property("currentPassword").toString(), QStringLiteral("p%1x-pass"));
}

// Reading the sums: the list starts at 33 and a row adds 36, with available rows counted up to
// three, so four also give 33 + 108 = 141 and scroll. Unavailable networks add 1 + 33 while
// collapsed; expanding adds another 33 plus their rows, counted up to two. One available and three
// unavailable, expanded, give 33 + 36 + 1 + 33 + 33 + 72 = 208.
void tst_WifiConfigDlg::listHeights_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<int>("unavailable");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("availableBar");
    QTest::newRow("both empty") << 0 << 0 << false << 33 << false;
    QTest::newRow("three available") << 3 << 0 << false << 33 + 108 << false;
    QTest::newRow("four available scroll") << 4 << 0 << false << 33 + 108 << true;
    QTest::newRow("one unavailable, collapsed") << 2 << 1 << false << 33 + 72 + 1 + 33 << false;
    QTest::newRow("one unavailable, expanded") << 2 << 1 << true << 33 + 72 + 1 + 33 + 33 + 36 << false;
    QTest::newRow("three unavailable, expanded") << 1 << 3 << true << 33 + 36 + 1 + 33 + 33 + 72 << false;
}

void tst_WifiConfigDlg::listHeights()
{
    QFETCH(int, available);
    QFETCH(int, unavailable);
    QFETCH(bool, expanded);
    QFETCH(bool, availableBar);
    QStringList names, others;
    for (int i = 0; i < available; ++i)
        names << QStringLiteral("Net%1").arg(i);
    for (int i = 0; i < unavailable; ++i)
        others << QStringLiteral("Five%1").arg(i);
    m_root->setProperty("isDropDownOpen", true);
    // A new list arriving while the list is open resizes it at once.
    m_dialog->setWifiList(scanOf(names, others));
    m_root->setProperty("isShowUnavailableWifi", expanded);
    QQuickItem *list = item(m_view, "networkList");
    // Compared without waiting, so the height has to be right as soon as the properties change.
    QTEST(qRound(list->height()), "height");
    QQuickItem *availableList = item(m_view, "availableList");
    // The rows are laid out on the next polish.
    QTRY_COMPARE(availableList->property("contentHeight").toReal() > availableList->height() + 1, availableBar);
    if (unavailable > 0) {
        const QString count = item(m_view, "unavailableCountText")->property("text").toString();
        // The number must appear in the text, and a leftover %1 would mean the count was never
        // filled in.
        QVERIFY2(count.contains(QString::number(unavailable)) && !count.contains("%1"), qPrintable(count));
    }
}

// One and three are both needed, because English uses a different plural form for each and the
// translation must supply both.
void tst_WifiConfigDlg::unavailableCountInEnglish_data()
{
    QTest::addColumn<int>("unavailable");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one") << 1 << "1 unavailable network hidden" << "1 unavailable network shown";
    QTest::newRow("three") << 3 << "3 unavailable networks hidden" << "3 unavailable networks shown";
}

void tst_WifiConfigDlg::unavailableCountInEnglish()
{
    QFETCH(int, unavailable);
    QTranslator english;
    QVERIFY(english.load(":" + translatorResourceFolder() + "/lang_en.qm"));
    QCoreApplication::installTranslator(&english);
    auto removeTranslator = qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
    // Created after the translator is installed and destroyed before the guard removes it. It is
    // never shown; the texts are read from the items.
    WifiConfigDlg dialog;
    QStringList others;
    for (int i = 0; i < unavailable; ++i)
        others << QStringLiteral("Five%1").arg(i);
    dialog.setWifiList(scanOf({"Home"}, others));
    QQuickItem *root = dialog.quickWidget()->rootObject();
    root->setProperty("isDropDownOpen", true);
    QQuickItem *count = item(dialog.quickWidget(), "unavailableCountText");
    QTEST(count->property("text").toString(), "hidden");
    root->setProperty("isShowUnavailableWifi", true);
    QTEST(count->property("text").toString(), "shown");
}

// Opens the popups with real clicks, since the rule is about what a click on one does to the
// other; setting the properties would bypass the click handling.
void tst_WifiConfigDlg::popupsExcludeEachOther()
{
    click(m_view, item(m_view, "selectBox"));
    QVERIFY(m_root->property("isDropDownOpen").toBool());
    click(m_view, item(m_view, "infoButton"));
    QVERIFY(m_root->property("isInfoPopoverOpen").toBool());
    QVERIFY(!m_root->property("isDropDownOpen").toBool());
    click(m_view, item(m_view, "selectBox"));
    QVERIFY(!m_root->property("isInfoPopoverOpen").toBool());
    // A click on empty ground closes both.
    QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(1200, 800));
    QVERIFY(!m_root->property("isDropDownOpen").toBool());
}

void tst_WifiConfigDlg::refreshAdoptsTheScanAfterTimeout()
{
    GatedScan scan;
    *scan.result = scanOf({"Fresh"});
    scan.install();
    m_dialog->setWifiList(scanOf({"Old"}));
    // Fills in a name, a password and the expanded list, so that the reset at the end has
    // something to clear.
    choose("Old", "secret");
    m_root->setProperty("isShowUnavailableWifi", true);
    // Shortens the wait to 50 ms while the gate stays shut, so the timeout is certain to come
    // before the result.
    timeoutTimer()->setInterval(50);

    m_dialog->onRefreshClicked();
    QVERIFY(m_root->property("wifiScanning").toBool());
    // The wait runs out: the spinner stops, the old list stays, refresh is possible again.
    QTRY_VERIFY(!m_root->property("wifiScanning").toBool());
    QCOMPARE(ssidsOf(m_root), QStringList({"Old"}));

    // A refresh while that scan still runs adopts it instead of starting a second one.
    timeoutTimer()->setInterval(10000);
    m_dialog->onRefreshClicked();
    QVERIFY(m_root->property("wifiScanning").toBool());
    scan.gate->release();
    QTRY_COMPARE(ssidsOf(m_root), QStringList({"Fresh"}));
    // Two refreshes but one run: the second took over the scan that was already going.
    QCOMPARE(scan.runs->loadAcquire(), 1);
    QVERIFY(!m_root->property("wifiScanning").toBool());
    // A successful refresh resets the form.
    QCOMPARE(m_root->property("currentSsid").toString(), QString());
    QCOMPARE(m_root->property("currentPassword").toString(), QString());
    QVERIFY(!m_root->property("isShowUnavailableWifi").toBool());
}

// The counterpart of the adoption test: here no refresh is waiting when the scan ends, so its
// result must not replace a list the user may already be choosing from.
void tst_WifiConfigDlg::lateResultAfterTimeoutIsDropped()
{
    GatedScan scan;
    *scan.result = scanOf({"Late"});
    scan.install();
    m_dialog->setWifiList(scanOf({"Old"}));
    timeoutTimer()->setInterval(50);
    m_dialog->onRefreshClicked();
    QTRY_VERIFY(!m_root->property("wifiScanning").toBool());
    scan.gate->release();
    // Once the worker has finished, its result can at most be queued for this thread. Processing
    // events then delivers it, so the check below would notice a list that was wrongly replaced.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(ssidsOf(m_root), QStringList({"Old"}));
    // The next refresh starts a scan of its own.
    *scan.result = scanOf({"Next"});
    timeoutTimer()->setInterval(10000);
    m_dialog->onRefreshClicked();
    // The first release was used up by the first scan, so the second needs its own.
    scan.gate->release();
    QTRY_COMPARE(ssidsOf(m_root), QStringList({"Next"}));
    // Here the earlier scan was over before the refresh, so there was nothing to adopt and a
    // second run is right.
    QCOMPARE(scan.runs->loadAcquire(), 2);
}

void tst_WifiConfigDlg::refreshIgnoredWhileRunning()
{
    GatedScan scan;
    *scan.result = scanOf({"One"});
    scan.install();
    m_dialog->onRefreshClicked();
    m_dialog->onRefreshClicked();
    // The worker starts at some later moment, so the count is polled. It is checked again at the
    // end, when a wrongly started second scan would have shown up.
    QTRY_COMPARE(scan.runs->loadAcquire(), 1);
    // The confirmed, hidden form still takes the result.
    choose("Some", "password");
    m_dialog->onConfirmClicked();
    QVERIFY(!m_dialog->isVisible());
    scan.gate->release();
    QTRY_COMPARE(ssidsOf(m_root), QStringList({"One"}));
    QCOMPARE(scan.runs->loadAcquire(), 1);
    QCOMPARE(m_root->property("currentSsid").toString(), QString());
}

// A scan that finds nothing ends the spinner but leaves both the list and the chosen name alone,
// unlike a successful refresh, which resets the form.
void tst_WifiConfigDlg::emptyScanKeepsTheList()
{
    WifiScanner::setScanSource([] { return WifiScanResult(); });
    m_dialog->setWifiList(scanOf({"Kept"}));
    choose("Kept", "password");
    m_dialog->onRefreshClicked();
    QTRY_VERIFY(!m_root->property("wifiScanning").toBool());
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(ssidsOf(m_root), QStringList({"Kept"}));
    QCOMPARE(m_root->property("currentSsid").toString(), QStringLiteral("Kept"));
}

// raw is the status reported when refresh is clicked, and answer is the one sent after the prompt,
// with -1 for rows where no prompt is answered. As the rows show, 3 allows the scan, 0 leads to a
// prompt and 2 blocks it.
void tst_WifiConfigDlg::refreshBehindPermission_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("scans");
    QTest::newRow("authorized") << 3 << -1 << true;
    QTest::newRow("asked and granted") << 0 << 3 << true;
    QTest::newRow("asked and refused") << 0 << 2 << false;
    QTest::newRow("denied") << 2 << -1 << false;
}

void tst_WifiConfigDlg::refreshBehindPermission()
{
    QFETCH(int, raw);
    QFETCH(int, answer);
    QFETCH(bool, scans);
    auto current = std::make_shared<int>(raw);
    // The status is read through a shared value, so the test can change it later. The request
    // function does nothing, which leaves the prompt open until the test sends an answer.
    MacLocationPermission::setAuthorizationSource([current] { return *current; }, [] {});
    auto runs = std::make_shared<QAtomicInt>(0);
    WifiScanner::setScanSource([runs] {
        runs->fetchAndAddOrdered(1);
        return scanOf({"Granted"});
    });
    QString guide;
    // A refusal opens a modal guide, which may hold up the call that opened it. The timer is
    // therefore started before the refresh; it notes the guide's class name and rejects it.
    if (!scans) {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [timer, &guide] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                guide = QString::fromLatin1(modal->metaObject()->className());
                // Stopped before the dialog is rejected, so the timer cannot fire again for the
                // same guide.
                timer->stop();
                timer->deleteLater();
                static_cast<QDialog *>(modal)->reject();
            }
        });
        timer->start(10);
    }
    m_dialog->onRefreshClicked();
    if (answer >= 0) {
        // A click while the prompt is open is ignored.
        m_dialog->onRefreshClicked();
        *current = answer;
        // The source already returns the new status by now, so code that reads it again on this
        // notice gets the same answer.
        MacLocationPermission::notifyAuthorization(answer);
    }
    if (scans) {
        QTRY_COMPARE(ssidsOf(m_root), QStringList({"Granted"}));
        QCOMPARE(runs->loadAcquire(), 1);
    } else {
        QTRY_COMPARE(guide, QStringLiteral("LocationPermissionDlg"));
        // Without permission the scan source must not be called at all.
        QCOMPARE(runs->loadAcquire(), 0);
        // Refresh is possible again.
        *current = 3;
        m_dialog->onRefreshClicked();
        // Exactly one run shows that the refusal left no pending state behind to block the next
        // refresh.
        QTRY_COMPARE(runs->loadAcquire(), 1);
    }
}

// Passes if nothing crashes: the scan finishes after its dialog is gone, and whatever it reports
// must not reach the deleted object.
void tst_WifiConfigDlg::closedDuringScan()
{
    GatedScan scan;
    scan.install();
    m_dialog->onRefreshClicked();
    // Makes sure the worker is inside the scan before the dialog closes; otherwise the test could
    // close it before the scan had begun.
    QTRY_COMPARE(scan.runs->loadAcquire(), 1);
    click(m_view, item(m_view, "backArea"));
    // The dialog is deleted from the event loop after closing, so the null pointer has to be
    // waited for.
    QTRY_VERIFY(!m_dialog);
    scan.gate->release();
    QThreadPool::globalInstance()->waitForDone();
    // Delivers anything the worker queued, so a late call to the deleted dialog would happen
    // within this test.
    QCoreApplication::processEvents();
}

void tst_WifiConfigDlg::readability_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("filled form") << "filled";
    QTest::newRow("placeholders") << "empty";
    QTest::newRow("network list") << "list";
}

// Collects the unreadable texts for one state of the form, and a failure lists all of them at
// once.
void tst_WifiConfigDlg::readability()
{
    QFETCH(QString, state);
    m_dialog->setWifiList(scanOf({"HomeNet", "Office 2.4G", "Cafe"}, {"HomeNet-5G"}));
    QStringList faults;
    if (state == "filled") {
        choose("HomeNet", "secret");
        m_dialog->showWifiError();
        faults = unreadableTexts(m_view);
    } else if (state == "empty") {
        // The dim confirm button of an empty form is inactive; its hints are judged.
        faults = unreadableTexts(m_view, item(m_view, "selectBox")) + unreadableTexts(m_view, item(m_view, "passwordBox"));
    } else {
        // The open list covers part of the form: only the list is judged.
        m_root->setProperty("isDropDownOpen", true);
        m_root->setProperty("isShowUnavailableWifi", true);
        // The rows are created some time after the list opens; judging earlier could pass simply
        // because no text was there yet.
        QTRY_COMPARE(items(m_root, "availableRow").size(), 3);
        faults = unreadableTexts(m_view, item(m_view, "networkList"));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Supplies main() with an application object, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WifiConfigDlg)
#include "tst_wificonfigdlg.moc"
