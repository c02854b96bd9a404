#pragma once

#include <QWidget>

class QLabel;

// The link shown by a device row.
enum ConnectionType : int {
    ConnectionNone = 0,
    ConnectionUsb = 1,
    ConnectionBluetooth = 2,
    ConnectionWifi = 3,
};

// One row of the device menu: a check mark, the device name, a note beside it when there is one
// (the deck serves another application) and a right-hand connection icon.
class MenuItemWidget : public QWidget
{
    Q_OBJECT
public:
    MenuItemWidget(const QString &text, const QString &shortcut, QWidget *parent);

    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    void updateConnectionIcon(ConnectionType type);
    void updateShortcut(const QString &shortcut);
    void updateText(const QString &text);
    // Shown beside the name; an empty note hides it.
    void updateNote(const QString &note);

    QString text() const;
    QLabel *checkLabel() const { return m_checkLabel; }
    QLabel *textLabel() const { return m_textLabel; }
    QLabel *rightLabel() const { return m_trailingLabel; }
    QLabel *noteLabel() const { return m_noteLabel; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_checkLabel;
    QLabel *m_textLabel;
    QLabel *m_noteLabel;
    QLabel *m_trailingLabel;
    bool m_checked = false;
};
