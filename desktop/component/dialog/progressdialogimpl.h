#pragma once

#include "dialog.h"

class QProgressBar;

// A thin progress bar with its percentage under a title and one line of text; closes itself as
// accepted once the job reports completion.
class ProgressDialogImpl : public BaseDialog
{
    Q_OBJECT
public:
    explicit ProgressDialogImpl(DialogType type = DialogNone, QWidget *parent = nullptr);

    // Values from 100 on complete the job and accept the dialog.
    void setProgress(int percent);
    void cancel();

    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *percentLabel() const { return m_percentLabel; }

protected:
    void createLayout() override;
    void setupStyle() override;
    QLabel *createTitleLabel() override;
    QLabel *createContentLabel() override;
    QLabel *createIconLabel() override;
    QLineEdit *createInputField() override;
    QLabel *createInputTips() override;
    QPushButton *createConfirmButton() override;
    QPushButton *createCancelButton() override;
    QHBoxLayout *createProgressLayout() override;

private:
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_percentLabel = nullptr;
};
