#pragma once

#include <QDialog>

class QQuickWidget;

// Shown when a Bluetooth LE search found no clock: a hint, a link to the help centre (opened
// here) and a button that asks the opener for a new search.
class Bluetooth_Not_device_FoundDlg : public QDialog
{
    Q_OBJECT
public:
    explicit Bluetooth_Not_device_FoundDlg(QWidget *parent = nullptr);

    QQuickWidget *quickWidget() const { return m_quickWidget; }

signals:
    void signalRescanClicked();
    void signalHelpCenterClicked();

public slots:
    void onRescanClicked();
    void onHelpCenterClicked();
    void onBackClicked();

private:
    QQuickWidget *m_quickWidget = nullptr;
};
