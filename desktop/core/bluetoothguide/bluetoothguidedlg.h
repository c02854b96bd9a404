#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// The pairing guide: how to put a device into pairing mode, and a button that leads to the
// system's Bluetooth settings.
class BluetoothGuideDlg : public QDialog
{
    Q_OBJECT
public:
    explicit BluetoothGuideDlg(QWidget *parent = nullptr);
    ~BluetoothGuideDlg() override;

    QPushButton *button() const { return m_button; }
    QPushButton *backButton() const { return m_back; }

signals:
    void signalBlueToothClicked();

private slots:
    void on_btnBlueTooth_clicked();

private:
    QPushButton *m_button = nullptr;
    QPushButton *m_back = nullptr;
};
