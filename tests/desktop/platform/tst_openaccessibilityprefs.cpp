#include "OpenAccessibilityPrefs.h"

#include <QtTest>

// Runs twice: on a virtual X server (input simulation available) and without a display.
class tst_OpenAccessibilityPrefs : public QObject
{
    Q_OBJECT

private slots:
    void trustFollowsTheDisplay();
};

void tst_OpenAccessibilityPrefs::trustFollowsTheDisplay()
{
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    OpenAccessibilityPrefs prefs;
    QCOMPARE(prefs.isAccessibilityTrusted(), display);
    QCOMPARE(prefs.checkAccessibilityEnable(), display);
    QCOMPARE(OpenAccessibilityPrefs::requestAccessibilityPermissionOnce(), display);
    QCOMPARE(OpenAccessibilityPrefs::requestAccessibilityPermissionStatic(), display);
    // A finished request leaves the way open for the next one.
    QCOMPARE(OpenAccessibilityPrefs::requestAccessibilityPermissionOnce(), display);
}

QTEST_GUILESS_MAIN(tst_OpenAccessibilityPrefs)
#include "tst_openaccessibilityprefs.moc"
