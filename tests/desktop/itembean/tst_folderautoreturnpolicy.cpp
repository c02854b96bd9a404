/*
 * Tests when a key used inside a folder page sends the user back out of it. Calling enter adds a
 * folder level, begin arms it on a press, and complete accepts the matching release. Only then
 * does popCompletedLevel hand out the page and drop the level. The tests take these calls out of
 * order, with other keys and with nested folders, to pin down when nothing may happen.
 */
#include "folderautoreturnpolicy.h"

#include <QTest>

namespace {
const QString kChild = QStringLiteral("child-page");
const QString kKeyA = QStringLiteral("0_1");
const QString kKeyB = QStringLiteral("1_1");
// An ordinary action that may trigger the return, used wherever a test needs a press that arms.
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
}

class tst_FolderAutoReturnPolicy : public QObject
{
    Q_OBJECT

private slots:
    void candidates_data();
    void candidates();
    void pressAndReleaseCompletes();
    void folderWithoutAutoReturnNeverArms();
    void otherReleaseDisarms();
    void completedLevelOnlyOnce();
    void nestedFoldersArmInnermostOnly();
    void releaseWithoutPressNeverCompletes();
};

void tst_FolderAutoReturnPolicy::candidates_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("candidate");
    // Page navigation and the small window are excluded by their exact ids.
    for (const char* id : {"com.tavelo.tavelodeck.page.folder", "com.tavelo.tavelodeck.page.back",
                           "com.tavelo.tavelodeck.page.prev", "com.tavelo.tavelodeck.page.next",
                           "com.tavelo.tavelodeck.page.goto", "com.tavelo.tavelodeck.page.switch",
                           "com.tavelo.tavelodeck.smallwindow.window"})
        QTest::newRow(id) << QString(id) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("hotkey") << kHotkey << true;
    QTest::newRow("plug-in action") << "com.example.plugin.action" << true;
    // The comparison is case-sensitive: "Back" is not the excluded "back", so it counts as an
    // ordinary action.
    QTest::newRow("case differs") << "com.tavelo.tavelodeck.page.Back" << true;
}

void tst_FolderAutoReturnPolicy::candidates()
{
    QFETCH(QString, action);
    QFETCH(bool, candidate);
    QCOMPARE(FolderAutoReturnPolicy::isCandidate(action), candidate);
}

void tst_FolderAutoReturnPolicy::pressAndReleaseCompletes()
{
    FolderAutoReturnPolicy policy;
    policy.enter(kChild, true);
    // A press arms only on the current child page and only with a candidate action. Both refusals
    // leave nothing to pop.
    QVERIFY(!policy.begin("other-page", "a", kKeyA, kHotkey));
    QVERIFY(!policy.begin(kChild, "a", kKeyA, "com.tavelo.tavelodeck.page.back"));
    QCOMPARE(policy.popCompletedLevel(), QString());
    QVERIFY(policy.begin(kChild, "a", kKeyA, kHotkey));
    // The press alone is not enough; the level can be popped only after its release.
    QCOMPARE(policy.popCompletedLevel(), QString());
    QVERIFY(policy.complete(kChild, "a", kKeyA));
    QCOMPARE(policy.popCompletedLevel(), kChild);
    QCOMPARE(policy.currentChildPageUuid(), QString());
    // Popping already removed the only level, so there is none left to leave.
    QVERIFY(!policy.leave());
}

void tst_FolderAutoReturnPolicy::folderWithoutAutoReturnNeverArms()
{
    FolderAutoReturnPolicy policy;
    // The level is still tracked as the current page, but no press can arm it.
    policy.enter(kChild, false);
    QVERIFY(!policy.begin(kChild, "a", kKeyA, kHotkey));
    QVERIFY(!policy.complete(kChild, "a", kKeyA));
    QCOMPARE(policy.currentChildPageUuid(), kChild);
}

void tst_FolderAutoReturnPolicy::otherReleaseDisarms()
{
    FolderAutoReturnPolicy policy;
    policy.enter(kChild, true);
    QVERIFY(policy.begin(kChild, "a", kKeyA, kHotkey));
    // The release of another key drops the armed press, so the right release that follows comes
    // too late.
    QVERIFY(!policy.complete(kChild, "b", kKeyB));
    QVERIFY(!policy.complete(kChild, "a", kKeyA));
    // A newer press re-arms.
    QVERIFY(policy.begin(kChild, "a", kKeyA, kHotkey));
    // The second press replaces the first without a release in between, and the release of key B
    // then completes.
    QVERIFY(policy.begin(kChild, "b", kKeyB, kHotkey));
    QVERIFY(policy.complete(kChild, "b", kKeyB));
}

void tst_FolderAutoReturnPolicy::completedLevelOnlyOnce()
{
    FolderAutoReturnPolicy policy;
    policy.enter(kChild, true);
    QVERIFY(policy.begin(kChild, "a", kKeyA, kHotkey));
    QVERIFY(policy.complete(kChild, "a", kKeyA));
    // The first release used up the press, so a repeated one is refused even though the level has
    // not been popped yet.
    QVERIFY(!policy.complete(kChild, "a", kKeyA));
}

void tst_FolderAutoReturnPolicy::nestedFoldersArmInnermostOnly()
{
    FolderAutoReturnPolicy policy;
    policy.enter("outer", true);
    policy.enter(kChild, true);
    // The outer folder also allows auto return, but while a child is open its page is not the
    // current one.
    QVERIFY(!policy.begin("outer", "a", kKeyA, kHotkey));
    QVERIFY(policy.begin(kChild, "a", kKeyA, kHotkey));
    QVERIFY(policy.complete(kChild, "a", kKeyA));
    QCOMPARE(policy.popCompletedLevel(), kChild);
    QCOMPARE(policy.currentChildPageUuid(), QString("outer"));
    // Completing the inner level does not carry over to the outer one, so this pop returns nothing
    // and the outer level stays until clear.
    QCOMPARE(policy.popCompletedLevel(), QString());
    policy.clear();
    QCOMPARE(policy.currentChildPageUuid(), QString());
}

void tst_FolderAutoReturnPolicy::releaseWithoutPressNeverCompletes()
{
    FolderAutoReturnPolicy policy;
    policy.enter(kChild, true);
    // Empty values are used on purpose: they must not pass as a match when no press came before.
    QVERIFY(!policy.complete(kChild, QString(), QString()));
    QCOMPARE(policy.popCompletedLevel(), QString());
}

QTEST_MAIN(tst_FolderAutoReturnPolicy)
#include "tst_folderautoreturnpolicy.moc"
