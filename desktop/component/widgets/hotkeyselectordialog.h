#pragma once

#include "hotkeykeycatalogue.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGraphicsOpacityEffect;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;

// The modal dialog in which the user records a hotkey by pressing it, or picks it from a
// categorised key grid. Accepted after Save; selectedHotkey() is the canonical hotkey text.
class HotkeySelectorDialog : public QDialog, public HotkeySelection
{
    Q_OBJECT
public:
    HotkeySelectorDialog(const QString &hotkey, QWidget *parent);
    ~HotkeySelectorDialog() override;

    // Capture (a press on the input frame arms it, a press elsewhere ends it).
    void setCapturing(bool capturing);
    bool isCapturing() const { return m_capturing; }
    bool isCaptureHookInstalled() const { return m_tapInstalled; }
    // One key event of a global capture, in macOS virtual key codes and Quartz flags
    // (type 10 key down, 11 key up, 12 flags changed).
    void handleCapturedKeyMac(int type, quint16 keyCode, quint64 flags);
    QString capturedKeyNameMac(quint16 keyCode, quint64 flags) const;
    QString keyNameFromEvent(QKeyEvent *event) const;
    void applyCapturedKeyName(const QString &name);
    void applyReleasedKeyName(const QString &name);
    QTimer *commitTimer() const { return m_commitTimer; }

    // The widgets, for the owner's tests and styling.
    QLineEdit *inputField() const { return m_inputField; }
    QFrame *inputFrame() const { return m_inputFrame; }
    QToolButton *clearButton() const { return m_clearButton; }
    QToolButton *mouseModeButton() const { return m_mouseModeButton; }
    QToolButton *keyboardModeButton() const { return m_keyboardModeButton; }
    QCheckBox *leftRightCheckBox() const { return m_leftRightCheckBox; }
    QPushButton *exitButton() const { return m_exitButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QList<QPushButton *> keyButtons() const { return m_keyButtons; }
    QList<QPushButton *> categoryButtons() const { return m_categoryButtons; }
    QFrame *keyGrid() const { return m_keyGrid; }

    // A label fitted to a button width (two lines at a space or between CJK characters).
    static QString fitKeyLabel(const QString &label, const QFont &font, int limit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onCategoryClicked(int category);
    void onKeyClicked();
    void onDistinguishToggled(bool on);
    void onModeToggled(int id, bool checked);
    void onClear();
    void onExit();
    void onSave();

private:
    void buildUi();
    void layoutControls();
    void updateModeUi();
    void rebuildCategorySidebar();
    void rebuildKeyGrid();
    void refreshAllKeyButtons();
    void updatePreview();
    void updateCategoryDots();
    void updateInputFrameStyle();
    void updateHoverTarget();
    void refreshHoverBorder();
    void resetHoverBorder();
    double effectiveHoverAlpha(double alpha) const;
    QWidget *hoverTargetUnderCursor() const;
    void installCaptureHook();
    void uninstallCaptureHook();
    void handleKeyPress(QKeyEvent *event);
    void handleKeyRelease(QKeyEvent *event);
    void releaseKeyName(const QString &name);
    void commitCheck();
    QString sidedName(const QString &plain, bool isLeft) const;

    // Capture.
    bool m_capturing = false;
    bool m_started = false;
    QStringList m_pressedKeys;
    QTimer *m_commitTimer = nullptr;
    bool m_tapInstalled = false;
    bool m_filterInstalled = false;

    // Hover border.
    QFrame *m_hoverBorder = nullptr;
    QGraphicsOpacityEffect *m_hoverOpacity = nullptr;
    QPointer<QWidget> m_hoverTarget;
    double m_hoverAlpha = 0.0;
    QVariantAnimation *m_hoverFade = nullptr;

    // Window dragging.
    bool m_dragging = false;
    QPoint m_dragOffset;

    QString m_initialHotkey;

    QFrame *m_card = nullptr;
    QFrame *m_inputFrame = nullptr;
    QLineEdit *m_inputField = nullptr;
    QToolButton *m_clearButton = nullptr;
    QToolButton *m_mouseModeButton = nullptr;
    QToolButton *m_keyboardModeButton = nullptr;
    QButtonGroup *m_modeGroup = nullptr;
    QLabel *m_titleLabel = nullptr;
    QFrame *m_sidebar = nullptr;
    QVBoxLayout *m_sidebarLayout = nullptr;
    QButtonGroup *m_categoryGroup = nullptr;
    QList<QPushButton *> m_categoryButtons;
    QFrame *m_keyGrid = nullptr;
    QList<QPushButton *> m_keyButtons;
    QCheckBox *m_leftRightCheckBox = nullptr;
    // The check box's whole text; the box may show it elided.
    QString m_leftRightText;
    QPushButton *m_exitButton = nullptr;
    QPushButton *m_saveButton = nullptr;
};
