#pragma once

#include <QObject>

// Whether this application may simulate keyboard and mouse input, and the way to the settings
// that allow it. On an X11 session input simulation works when the display offers XTEST.
class OpenAccessibilityPrefs : public QObject
{
    Q_OBJECT

public:
    explicit OpenAccessibilityPrefs(QObject *parent = nullptr);

    // Never prompts; logs the answer.
    bool checkAccessibilityEnable();
    // Never prompts, never logs.
    bool isAccessibilityTrusted();
    static bool requestAccessibilityPermissionStatic();
    static void openSystemPreferences();
    // Asks at most once at a time; a caller arriving during a request gets false.
    static bool requestAccessibilityPermissionOnce();

public slots:
    void slotOpenAccessibilityPrefs();
};
