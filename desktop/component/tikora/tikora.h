#pragma once

#include <apierror.h>
#include <cloudrecords.h>
#include <tikoraappdata.h>
#include <tikoradatamanager.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

class CityDataUpdateController;
class ConfigPanel;
class CustomTreeView;
class QWidget;

// The automatic firmware check of the current clock: at most one request per clock and run.
struct AutomaticFirmwareCheckState
{
    QString targetDeviceSn;
    QSet<QString> startedDeviceSns;
    std::shared_ptr<FirmwareCheckRequest> activeRequest;

    // The MCU version, then "_" and the app version when there is one, without any "V" or "v";
    // empty without an MCU version.
    static QString normalizedFirmwareVersion(const QString& mcuVersion, const QString& appVersion);
    bool markRequestStarted(const std::shared_ptr<FirmwareCheckRequest>& request);
};

// The desk clock module's root, made once by the main window: it builds the navigation tree and
// the content panel, wires the module's services (store, synchronisation, cloud client, city
// database) to each other, turns the window's device events into module actions, relays the
// firmware and Wi-Fi signals of the module's hub and runs the automatic firmware check.
class Tikora : public QObject
{
    Q_OBJECT
public:
    explicit Tikora(QObject* parent = nullptr);
    ~Tikora() override;

    QWidget* getConfigPanel() const;
    CustomTreeView* getCustomTreeView() const;

    void setLocale(const QString& locale);
    void loadPlugin();
    void loadData();
    void defaultSelect();
    void setDevice(const QString& sn, bool isCurrent);
    void setDeviceConnectState(const QString& sn, bool connected);
    void setModel(const QString& sn, const QString& model);
    void setAutomaticFirmwareCheckDevice(const QString& sn);

    // The folder of the clock plug-in bundles; the application's own by default.
    void setPluginFolder(const QString& folder) { m_pluginFolder = folder; }
    // How long the notice of changes lost at quit waits for the user before it closes itself and
    // the quit goes on; 30 s by default.
    void setChangesLostNoticeTime(int ms) { m_changesLostNoticeMs = ms; }

signals:
    void resetWifi();
    void checkUpdateResult(QString sn, UpdateResult result);
    void checkUpdateError(QString message);
    void automaticFirmwareUpdateAvailable(QString deviceSn, UpdateResult result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onSearch(const QString& text);
    void loadDataFromDevice(const QString& sn, const QString& host, int port = 80);
    void setUpdateButtonVisible(const QString& sn, bool visible);

private:
    void setup();
    void tryStartAutomaticFirmwareCheck(const QString& sn, const AboutData& about);
    void onAutomaticFirmwareUpdateReceived(const std::shared_ptr<FirmwareCheckRequest>& request,
                                           const UpdateResult& result);
    void onAutomaticFirmwareUpdateFailed(const std::shared_ptr<FirmwareCheckRequest>& request, const ApiError& error);
    bool checkDue(const QString& sn) const;
    // Tells the user, over the module's window, that the clock's settings cannot be saved now
    // and why; the store reports a refusal once until a save succeeds again.
    void showDataNotSaved(TikoraDataManager::SaveRefusal reason, const QString& path);
    // At quit: the changes of this session no save could write are lost, and the user hears it.
    void showChangesLostAtQuit(const QString& path);
    // Tells the user, over the module's window, what the store set aside of what earlier runs
    // stored (a damaged or oversized data file, pictures past what may be loaded) and where it is.
    void showDataSetAside(TikoraDataManager::SetAside what, const QString& path);
    // A notice of the store over the module's window, once that window is on the screen, one at
    // a time; each stays for as long as its text takes to read.
    void showStoreNotice(const QString& name, const QString& text);
    void showNextStoreNotice();
    // The window the store's notices concern: the one that shows the module.
    QWidget* noticeWindow() const;

    ConfigPanel* m_configPanel = nullptr;
    CustomTreeView* m_customTreeView = nullptr;
    QString m_locale;
    AutomaticFirmwareCheckState m_firmwareCheckState;
    CityDataUpdateController* m_cityDataUpdateController = nullptr;
    QString m_pluginFolder;
    int m_changesLostNoticeMs = 30000;
    struct StoreNotice
    {
        QString name;
        QString text;
    };
    QList<StoreNotice> m_storeNotices;
    QPointer<QWidget> m_storeNoticeShown;
};
