#pragma once

#include <QWidget>

class QLabel;

// A section title row for menus: a caption over a hairline.
class TitleItemWidget : public QWidget
{
    Q_OBJECT

public:
    TitleItemWidget(const QString& title, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* m_title = nullptr;
    QLabel* m_line = nullptr;
};
