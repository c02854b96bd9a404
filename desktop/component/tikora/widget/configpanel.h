#pragma once

#include "customtreeview.h"

#include <QString>
#include <QWidget>

#include <memory>

class AppConfigPanel;
class DeviceSettinsPanel;
class QVBoxLayout;

// The desk clock module's content area: the app category page or the device settings panel,
// whichever the side bar's selected entry names.
class ConfigPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ConfigPanel(QWidget* parent = nullptr);

    void setDevice(const QString& sn);
    void setDeviceConnectState(const QString& sn, bool connected);

    AppConfigPanel* appConfigPanel() const { return m_appConfigPanel; }
    DeviceSettinsPanel* deviceSettingsPanel() const { return m_deviceSettingsPanel; }
    QString device() const { return m_device; }

public slots:
    void selectNode(std::shared_ptr<NodeData> node);

private:
    QVBoxLayout* m_layout = nullptr;
    AppConfigPanel* m_appConfigPanel = nullptr;
    DeviceSettinsPanel* m_deviceSettingsPanel = nullptr;
    QString m_device;
};
