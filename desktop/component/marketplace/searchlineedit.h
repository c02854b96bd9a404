#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;
class QToolButton;

// The marketplace's search field: a magnifier and a text entry in a rounded frame. The owner
// works with innerEdit directly (text, signals, actions).
class SearchLineEdit : public QWidget
{
    Q_OBJECT

public:
    explicit SearchLineEdit(QWidget* parent = nullptr);

    QLineEdit* innerEdit = nullptr;

    QToolButton* searchButton() const { return m_searchButton; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    QToolButton* m_searchButton = nullptr;
    int m_radius = 12;
    QColor m_borderColor{QStringLiteral("#393A3C")};
    QColor m_backgroundColor{QStringLiteral("#1E1F22")};
    int m_borderWidth = 1;
};
