#pragma once

#include <QWidget>

class IconLabel;
class QLineEdit;
class QPushButton;

// The picker's pictures and the stored Qt Quick form live in this static library's resources.
void initCitySearchResources();

// The picker's text field with a search icon and a clear button.
class SearchBox : public QWidget
{
    Q_OBJECT
public:
    explicit SearchBox(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    // Selects the whole text, so that typing replaces it.
    void selectAll();

signals:
    void searchTextModified(const QString& text);

public slots:
    void onTextChanged(const QString& text);

private:
    IconLabel* m_icon = nullptr;
    QLineEdit* m_field = nullptr;
    QPushButton* m_clearButton = nullptr;
};
