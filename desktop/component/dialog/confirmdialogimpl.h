#pragma once

#include "dialog.h"

class QCheckBox;

// The application's message and question box: blocks, sizes, colours and texts follow the
// dialog type; confirm accepts, cancel rejects.
class ConfirmDialogImpl : public BaseDialog
{
    Q_OBJECT
public:
    explicit ConfirmDialogImpl(DialogType type = DialogNone, QWidget *parent = nullptr);

    // Shows the text as written (escaped, line breaks kept) and fits label and window height.
    void setContent(const QString &text) override;
    void hideCancel();
    // The question confirms a command that deletes or discards: Return and the first focus go to
    // Cancel, its harmless answer, and the confirm button is never the default. The questions
    // of deleting an entry, quitting during a download or a flashing and quitting without saving
    // are made so by their type.
    void setDestructive();

    QWidget *createCheckBoxRow();
    void setCheckBoxText(const QString &text);
    QString checkBoxText() const;
    void setCheckBoxChecked(bool checked);
    bool isCheckBoxChecked() const;
    void updateCheckBoxRowHeight();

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
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_checkBoxRow = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QLabel *m_checkBoxDescription = nullptr;
};
