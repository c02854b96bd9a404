#pragma once

#include <QDialog>

class QQuickWidget;

// Help for an offline clock: what to try, a link to bind it again and a link to the FAQ. The
// opener keeps which clock it is about and does the work behind both links.
class DeviceOfflineDlg : public QDialog
{
    Q_OBJECT
public:
    explicit DeviceOfflineDlg(QWidget *parent = nullptr);
    ~DeviceOfflineDlg() override;

    QQuickWidget *quickWidget() const { return m_quickWidget; }

signals:
    void signalDetailClicked();
    void signalFaqClicked();

private slots:
    void detailClicked();
    void faqClicked();

private:
    QQuickWidget *m_quickWidget = nullptr;
};
