#pragma once

#include <cloudrecords.h>
#include <tikoraappdata.h>

#include <QString>
#include <QWidget>

#include <memory>

class ItemTextLabel;
class TvPushButton;

// Who a desk clock is: model, serial, firmware, addresses. Every refresh with complete data asks
// the cloud for newer firmware and offers an update when there is one.
class DeviceInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceInfoWidget(QWidget* parent = nullptr);

    void refreshData(const QString& devSn, const AboutData& about);
    void setDeviceConnectState(const QString& sn, bool online);

    std::shared_ptr<FirmwareCheckRequest> pendingRequest() const { return m_pendingRequest; }
    TvPushButton* updateButton() const { return m_updateButton; }
    TvPushButton* resetWifiButton() const { return m_resetWifiButton; }
    // Why the clock's firmware could not be checked, empty while nothing failed.
    QString firmwareCheckFailure() const;

public slots:
    void setUpdateButtonVisible(const QString& sn, bool visible);
    void onUpdateEventsReceived(const std::shared_ptr<FirmwareCheckRequest>& req, const UpdateResult& events);
    void onUpdateEventsFetchFailed(const std::shared_ptr<FirmwareCheckRequest>& req, const ApiError& error);

private:
    void onUpdateClicked();
    void showFirmwareCheckFailure(const QString& words);

    QString m_sn;
    AboutData m_about;
    bool m_online = true;
    UpdateResult m_result;
    std::shared_ptr<FirmwareCheckRequest> m_pendingRequest;

    QWidget* m_infoSection = nullptr;
    QWidget* m_wifiSection = nullptr;
    QWidget* m_offlineSection = nullptr;
    ItemTextLabel* m_modelValue = nullptr;
    ItemTextLabel* m_snValue = nullptr;
    ItemTextLabel* m_firmwareValue = nullptr;
    ItemTextLabel* m_ipValue = nullptr;
    ItemTextLabel* m_macValue = nullptr;
    TvPushButton* m_updateButton = nullptr;
    ItemTextLabel* m_firmwareCheckStatus = nullptr;
    TvPushButton* m_resetWifiButton = nullptr;
};
