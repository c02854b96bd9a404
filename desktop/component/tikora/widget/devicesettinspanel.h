#pragma once

#include <tikoraappdata.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "devicegeneralsettingswidget.h"
#include "deviceinfowidget.h"

class ItemTextLabel;
class QVBoxLayout;
enum class SyncModule : int;

// Hosts the general settings page or the device information page of the current clock, under a
// title, fed from the clock data store; saved settings go to the store and then to the clock.
class DeviceSettinsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceSettinsPanel(QWidget* parent = nullptr);

    void setType(TikoraSettingsType type);
    void setTitle(const QString& title);
    void setDevice(const QString& sn);
    void refreshData(const QString& sn);
    void setDeviceConnectState(const QString& sn, bool online);
    void applySupportV114(bool supported);

    TikoraSettingsType type() const { return m_type; }
    QString device() const { return m_sn; }
    bool supportV114() const { return m_supportV114; }
    DeviceGeneralSettingsWidget* generalPage() const { return m_generalPage; }
    DeviceInfoWidget* infoPage() const { return m_infoPage; }
    ItemTextLabel* titleLabel() const { return m_title; }

public slots:
    void onGeneralSettingsReceived(const QString& devSn, const GeneralSettingsData& settings);
    void onAboutDataReceived(const QString& devSn, const AboutData& about);

private:
    void clearContentWidget();
    void onSave(const QString& devSn, const GeneralSettingsData& data);
    void onDataLoadedFromDevice(const QString& sn, const QList<SyncModule>& succedModules);

    ItemTextLabel* m_title = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QPointer<DeviceGeneralSettingsWidget> m_generalPage;
    QPointer<DeviceInfoWidget> m_infoPage;
    TikoraSettingsType m_type = SettingsGeneral;
    QString m_sn;
    bool m_online = true;
    bool m_supportV114 = true;
};
