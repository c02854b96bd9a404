#pragma once

#include <QWidget>

class IconLabel;
class InputLineEdit;
class QPushButton;

// A small search field of the desk clock module: icon, text and a clear button that shows while
// there is text. A press anywhere but on the clear button is a click, so a read-only box can act
// as the button that opens a search window.
class CustomSearchBox : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSearchBox(QWidget* parent = nullptr);

    QString searchText() const;
    void setSearchText(const QString& text);
    void setPlaceholderText(const QString& text);
    void enableManuleInputSearchText(bool enable);
    InputLineEdit* lineEdit() const { return m_lineEdit; }
    QPushButton* clearButton() const { return m_clearButton; }

signals:
    void clicked();
    void clear();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    IconLabel* m_icon = nullptr;
    InputLineEdit* m_lineEdit = nullptr;
    QPushButton* m_clearButton = nullptr;
};
