#pragma once

#include <QWidget>

class IconLabel;
class InputLineEdit;
class QHBoxLayout;
class QLabel;
class SaveButton;

// The status shown beside a control; the owner decides it.
enum Status { NoStatus = 0, SuccessStatus = 1, ErrorStatus = 2 };

// A status line: an icon and a text. The text asks for the width it takes on one line; where its
// row gives it less, it breaks into lines beside the icon and the row grows to hold them all.
class ValidatedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ValidatedLabel(QWidget *parent = nullptr);

    void setContext(const QString &icon, const QString &text);
    // On by default; off keeps the text on one line, cut where the row ends.
    void setWordWrap(bool wrap);
    QString iconPath() const { return m_iconPath; }
    QString text() const;
    QLabel *textLabel() const { return m_textLabel; }

public slots:
    void setStatus(Status state, const QString &des);

private:
    IconLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QString m_iconPath;
};

// A line edit with a status line to its right.
class ValidatedInput : public QWidget
{
    Q_OBJECT

public:
    explicit ValidatedInput(QWidget *parent = nullptr);

    InputLineEdit *m_lineEdit = nullptr;
    ValidatedLabel *m_statusLabel = nullptr;

public slots:
    void setStatus(Status state, const QString &des);
};

// A save button with a status line to its right. A press clears the line before the owner acts
// on it, so the answer to an earlier press never reads as that of the new one.
class ValidatedSaveButton : public QWidget
{
    Q_OBJECT

public:
    explicit ValidatedSaveButton(QWidget *parent = nullptr);
    void setContentsMargins(int left, int top, int right, int bottom);

    QHBoxLayout *m_layout = nullptr;
    SaveButton *m_saveButton = nullptr;
    ValidatedLabel *statusLabel() const { return m_statusLabel; }

signals:
    // The line shows another status or text: owners of a fixed height measure it anew.
    void statusChanged();

public slots:
    void resetValidatedLabel();
    void showError(const QString &msg = QString());
    void showSuccess(const QString &msg = QString());

private:
    ValidatedLabel *m_statusLabel = nullptr;
};

Q_DECLARE_METATYPE(Status)
