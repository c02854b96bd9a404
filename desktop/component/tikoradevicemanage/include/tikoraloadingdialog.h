#pragma once

#include <QCoreApplication>
#include <QDialog>

class QLabel;
class QMovie;
class QTimer;

// The onboarding's small busy box: a spinner and one line of text, centred over its parent (or
// the primary screen), shown at once or only after a delay so that short waits never show it.
// Not deleted on close: the owner or the parent deletes it.
class TikoraLoadingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TikoraLoadingDialog(const QString &text = QCoreApplication::translate("TikoraStrTranslations", "连接中..."),
                                 QWidget *parent = nullptr);
    ~TikoraLoadingDialog() override;

    void setText(const QString &text);
    // Shows the dialog `ms` milliseconds from now unless closeImmediately comes first; a second
    // call restarts the wait.
    void showWithDelay(int ms);
    // Hides the dialog (accepted) and cancels a pending show.
    void closeImmediately();

    // The text label's width for a text of that horizontal advance.
    static int labelWidthFor(int advance);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitText();
    void placeCentred();

    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QMovie *m_movie = nullptr;
    QTimer *m_delayTimer = nullptr;
    bool m_showPending = false;
};
