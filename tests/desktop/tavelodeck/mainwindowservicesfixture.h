#pragma once

// What the main window's service tests share: their fakes and records, and the home and device
// store each function starts from.
#include "accessoryupgradeport.h"
#include "bundlehome.h"
#include "chainservice.h"
#include "hostileclock.h"
#include "ownrun.h"
#include "peakmemory.h"
#include "recordinghttpserver.h"
#include "redirectingservice.h"
#include "tavelodeck.h"
#include "turnletguidedialog.h"

#include <roundedgiflabel.h>

#include <actionmanager.h>
#include <appcontext.h>
#include <confirmdialogimpl.h>
#include <datapaths.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <kevraotamanager.h>
#include <loguploaderthread.h>
#include <modaldialogrunner.h>
#include <httpdoor.h>
#include <serviceoriginrows.h>
#include <settingsstore.h>
#include <settingscontroller.h>
#include <settingsgeneralpage.h>
#include <settingsstrings.h>
#include <settingstab.h>
#include <settingswindow.h>
#include <tourguideex.h>
#include <playsettingsmenu.h>
#include <playsettingsmenuv2.h>
#include <settingdialog.h>
#include <QStackedWidget>
#include <QToolButton>
#include <QCheckBox>
#include <updatedlg.h>

#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Every modal dialog the window runs is answered at once; its texts are recorded.
// A check the update service did not answer, told by how it failed.
inline QString checkFailed(ReplyFailure::Kind kind)
{
    return UpdateChecks::updateFailureText(UpdateChecks::UpdateServiceUnreachable, ReplyFailure(kind));
}

struct ModalRecorder
{
    QStringList notices;     // label texts of each notice, joined
    QStringList dialogNames; // object names of every dialog run
    int answer = QDialog::Accepted;

    void install()
    {
        ModalDialogRunner::setRunner([this](QDialog *dialog) {
            dialogNames << dialog->objectName();
            QStringList texts;
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    texts << label->text();
            }
            notices << texts.join(QLatin1Char('|'));
            return answer;
        });
    }
    ~ModalRecorder() { ModalDialogRunner::setRunner({}); }
};

class FakeDialPort : public DialDevicePort
{
public:
    bool init() override { return true; }
    QList<DialDeviceInfo> getAllDevices() const override { return devices; }
    bool isOtaBusy() const override { return false; }
    QList<DialDeviceInfo> devices;
};

class FakeUpgradePort : public AccessoryUpgradePort
{
public:
    void setTargetSerial(const QString &serial) override { calls << QStringLiteral("target:") + serial; }
    void onMicUpdateClicked() override { calls << QStringLiteral("mic"); }
    void onDongleUpdateClicked() override { calls << QStringLiteral("dongle"); }
    void onTurnletUpdateClicked() override { calls << QStringLiteral("turnlet"); }
    bool turnletCheckPending() const override { return checkPending; }
    bool upgradeDialogOpen() const override { return false; }
    bool turnletUpgradeDue(const QString &flashId) const override { return due && !prompted.contains(flashId); }
    void performTurnletOta() override
    {
        calls << QStringLiteral("performTurnletOta");
        prompted << QStringLiteral("offered");
    }

    QStringList calls;
    QStringList prompted;
    bool checkPending = false;
    bool due = false;
};

inline DialDeviceInfo accessory(const QString &flashId, bool active, const QString &firmware = QString())
{
    DialDeviceInfo info;
    info.deviceId = flashId + QStringLiteral("-id");
    info.flashId = flashId;
    info.isActive = active;
    info.connectionMode = 1;
    info.deviceVersion = firmware;
    return info;
}

inline QByteArray reply(const QJsonObject &data, bool succ = true, const QString &message = QString())
{
    QJsonObject object{{QStringLiteral("succ"), succ}, {QStringLiteral("code"), 200}, {QStringLiteral("data"), data}};
    if (!message.isEmpty())
        object.insert(QStringLiteral("message"), message);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A finished reply of the loopback server for the path.
inline QNetworkReply *fetch(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(15000))
        qWarning() << "No reply from" << url;
    return reply;
}

// Sets a setting of the application's store for the life of this object; the earlier value
// comes back afterwards.
class ScopedSetting
{
public:
    ScopedSetting(const QString &key, const QString &value) : m_key(key)
    {
        const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
        m_kept = store->value(key);
        if (value.isEmpty())
            store->remove(key);
        else
            store->setValue(key, value);
    }
    ~ScopedSetting()
    {
        const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
        if (m_kept.isValid())
            store->setValue(m_key, m_kept);
        else
            store->remove(m_key);
    }

private:
    QString m_key;
    QVariant m_kept;
};

// The request the window has on its way to the path, if any.
inline QNetworkReply *pendingReply(const QObject &window, const QString &path)
{
    for (QNetworkReply *reply : window.findChildren<QNetworkReply *>()) {
        if (reply->url().path() == path)
            return reply;
    }
    return nullptr;
}

// The length of the longest message logged while it lives; messages go on to the test's handler.
class LongestLogLine
{
public:
    LongestLogLine()
    {
        s_longest = 0;
        s_previous = qInstallMessageHandler(record);
    }
    ~LongestLogLine() { qInstallMessageHandler(s_previous); }
    qsizetype length() const { return s_longest; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_longest = qMax(s_longest, message.size());
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline qsizetype s_longest = 0;
};

// The scheme, host and port of an address.
inline QUrl originOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}
}  // namespace

// The home folder, application context and device store each function of these tests starts from.
class MainWindowServicesCase : public QObject
{
protected:
    // Once, before the first function.
    void prepareHome()
    {
        QVERIFY(m_home.isValid());
        m_dataRoot = prepareBundleHome(m_home);
        QVERIFY(!m_dataRoot.isEmpty());
        m_context = std::make_unique<AppContext>();
        qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
        DeviceManager::instance().init();
    }
    // Before each function.
    void resetDevices()
    {
        DeviceManager &devices = DeviceManager::instance();
        for (const QString &serial : devices.deviceList())
            devices.removeDeviceByUUID(serial);
        // No device is current: a window of this function would open on the one an earlier function
        // left current, and run its sequences before the function has set up their ports.
        devices.setCurrentDevice(QString());
        QFile::remove(m_dataRoot + QStringLiteral("ui.txt"));
        QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove(updatedlg::skipVersionsKey());
    }
    void registerDevice(const QString &model, const QString &serial)
    {
        DeviceManager::instance().addDeviceIfNotExists(model, model, model, serial, QString());
    }

    QTemporaryDir m_home;
    QString m_dataRoot;
    std::unique_ptr<AppContext> m_context;
};
