#pragma once

#include "protocolclient.h"

#include <QObject>

// One desk clock's settings behind one object: keeps the last known copy of each record, offers
// setters that change one value and send the whole record, and reports every failure as error.
class DeviceAPI : public QObject
{
    Q_OBJECT
public:
    explicit DeviceAPI(QObject *parent = nullptr);

    void connectToDevice(const QString &address, int port);
    bool isConnected() const { return !m_client.baseUrl().isEmpty(); }
    ProtocolClient &client() { return m_client; }

    void loadGlobalConfig();
    void loadSocialConfig();
    void loadCalendarConfig();
    void refreshDIYImages();
    void loadAppOrder();
    void loadToolsConfig();
    void loadMQTTConfig();
    void refreshDeviceInfo();
    void refreshCustomAppList();

    void saveGlobalConfig(const GlobalConfig &config);
    void saveSocialConfig(const SocialConfig &config);
    void saveCalendarConfig(const CalendarConfig &config);
    void saveAppOrder(const AppOrderConfig &config);
    void setupMQTT(const MQTTConfig &config);
    void uploadMultipleDIYImages(const QList<DIYImage> &images);
    void updateCustomApp(const CustomAppConfig &config);
    void deleteCustomApp(const QString &name);

    void setBrightness(int value);
    void setVolume(int value);
    void setDateTimeFormat(const QString &dateFormat, const QString &timeFormat);
    void setSocialAccount(int index, const QString &value);
    void setSocialAccount(Social::Index index, const QString &value);
    QString getSocialAccount(int index) const;
    QString getSocialAccount(Social::Index index) const;
    void setCalendarAccount(const QString &provider, const CalendarAccount &account);
    void uploadDIYImage(int index, const QString &base64);
    void deleteDIYImage(int index);
    void moveAppInCategory(const QString &category, int from, int to);
    void setWeatherCity(const QString &city);
    void setBusyTimer(int busyMinutes, int resetMinutes);
    void setTomatoTimer(int minutes, int seconds);
    void updateToolsConfig(const ToolsConfig &other);
    void createCustomApp(const CustomAppConfig &config);

    GlobalConfig globalConfig() const { return m_global; }
    ToolsConfig toolsConfig() const { return m_tools; }
    AppOrderConfig appOrder() const { return m_appOrder; }

signals:
    void connected();
    void disconnected();
    void globalConfigLoaded(const GlobalConfig &config);
    void socialConfigLoaded(const SocialConfig &config);
    void calendarConfigLoaded(const CalendarConfig &config);
    void diyImagesLoaded(const QList<DIYImage> &images);
    void appOrderLoaded(const AppOrderConfig &config);
    void toolsConfigLoaded(const ToolsConfig &config);
    void mqttConfigLoaded(const MQTTConfig &config);
    void deviceInfoUpdated(const Device_Info &info);
    void customAppListLoaded(const QStringList &appNames);
    void configSaved(const QString &type, bool success);
    void imagesUploaded(const QList<DIYImageResult> &results, bool success);
    void customAppSaved(const QString &appName, bool success);
    void customAppDeleted(const QString &appName, bool success);
    void error(const QString &message);
    void networkError(const QString &message);

private slots:
    void onDIYImagesUploaded(const QList<DIYImageResult> &results, bool success, const QString &message);
    void onConfigSaved(const QString &type, bool success, const QString &message);
    void onRequestError(const QString &errorMsg, int errorCode);

private:
    // False, with the error, when no clock address is set yet.
    bool requireConnection();

    ProtocolClient m_client;
    Device_Info m_deviceInfo;
    GlobalConfig m_global;
    SocialConfig m_social;
    CalendarConfig m_calendar;
    ToolsConfig m_tools;
    AppOrderConfig m_appOrder;
    MQTTConfig m_mqtt;
    QList<DIYImage> m_diyImages;
    QStringList m_customApps;
};
