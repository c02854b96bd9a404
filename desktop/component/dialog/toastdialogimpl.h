#pragma once

#include "dialog.h"

class QTimer;

// A short modeless notice that does not take the focus, closes itself when its time is up and
// deletes itself on close.
class ToastDialogImpl : public BaseDialog
{
    Q_OBJECT
public:
    explicit ToastDialogImpl(DialogType type = DialogNone, ToastLayout layout = ToastLayoutStandard,
                             QWidget *parent = nullptr);

    // Starts (or restarts) the auto-close timer; 0 or less starts nothing.
    void setAutoClose(int ms);
    void createAutoCloseTimer();
    // The text is shown as written (escaped); the label and window follow its wrapped height.
    void setContent(const QString &text) override;
    // Shows the toast and returns Accepted at once.
    int exec() override;

    QTimer *autoCloseTimer() const { return m_autoCloseTimer; }

protected:
    void createLayout() override;
    void setupStyle() override;
    QLabel *createTitleLabel() override;
    QLabel *createIconLabel() override;

private:
    QTimer *m_autoCloseTimer = nullptr;
};
