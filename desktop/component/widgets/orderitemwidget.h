#pragma once

#include <QWidget>

class QLabel;

// One row of a drop-down menu: a centred text with a number. A press reports the number and
// clears the row's hover highlight, so the row does not look hovered when its menu opens again;
// the press then goes on, so a menu holding the row as a widget action triggers that action.
class OrderItemWidget : public QWidget
{
    Q_OBJECT

public:
    OrderItemWidget(const QString& text, int id, QWidget* parent = nullptr);

    QString getItemText() const;
    int id() const { return m_id; }
    // Kept for the owner; it does not change the row's look.
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

signals:
    void clicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_checked = false;
    QLabel* m_label = nullptr;
    int m_id = 0;
};
