#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for the name a preset file is saved under; refuses more than 20 characters.
class EditTextDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 20;

    explicit EditTextDialog(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString getText() const;
    void setTipText(const QString& text);
    bool checkLength(const QString& text);
    QLineEdit* lineEdit() const { return m_lineEdit; }
    QLabel* tipLabel() const { return m_tipLabel; }

private slots:
    void onClickOk();

private:
    void initUI();

    QLineEdit* m_lineEdit = nullptr;
    QLabel* m_tipLabel = nullptr;
};
