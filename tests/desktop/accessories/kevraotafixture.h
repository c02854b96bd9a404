#pragma once

// What the firmware upgrade manager's test programs share: the loopback update service, the
// accessories on a fake dial port, the settings view that records its calls and a driver that
// plays the user's part in the upgrade dialog.
#include "fakedialport.h"
#include "loopbackhttpserver.h"

#include <logcapture.h>

#include <chainservice.h>
#include <loopbacktls.h>
#include <redirectingservice.h>

#include <devicemessagehandler.h>
#include <firmwareupdatedialog.h>
#include <kevraotamanager.h>
#include <otaactivitygate.h>
#include <otasettingsview.h>
#include <httpdoor.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {
const QString kTurnlet = QStringLiteral("T1");
const QString kKey = QStringLiteral("K1");

class RecordingSettings : public OtaSettingsView
{
public:
    QStringList calls;
    void setKevraMicUpdateBtn(bool show, const QString &text) override { calls << QStringLiteral("mic %1 %2").arg(show).arg(text); }
    void setKevraDongleUpdateBtn(bool show, const QString &text) override
    {
        calls << QStringLiteral("dongle %1 %2").arg(show).arg(text);
    }
    void setTurnletUpdateBtn(bool show, const QString &text) override { calls << QStringLiteral("turnlet %1 %2").arg(show).arg(text); }
    void hide() override { calls << QStringLiteral("hide"); }
    void show() override { calls << QStringLiteral("show"); }
    void setParentWindowEnabled(bool enabled) override { calls << QStringLiteral("window %1").arg(enabled); }
    void setFirstTabEnabled(bool enabled) override { calls << QStringLiteral("tab %1").arg(enabled); }
};

// withMd5 false: the answer the service really gives, with neither MD5 nor size.
inline QByteArray answer(bool need, const QString &url, const QString &version, const QByteArray &image, bool withMd5 = true)
{
    QJsonObject data{{"needUpdate", need}, {"downloadUrl", url}, {"version", version}, {"versionInfo", "notes"}};
    if (withMd5) {
        data.insert("size", image.size());
        data.insert("md5", QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex()));
    }
    return QJsonDocument(QJsonObject{{"succ", true}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Plays the user's part while an upgrade run blocks in its dialog: presses Update when a dialog
// appears, notes the outcome page and presses its button.
class DialogDriver : public QObject
{
public:
    explicit DialogDriver(KevraOtaManager &manager) : m_manager(manager)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start(10);
    }
    std::function<void(FirmwareUpdateDialog *)> onOffer = [](FirmwareUpdateDialog *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("updateButton"))->click();
    };
    int offers = 0;
    int stage = -1;
    QString resultMessage;
    QString deviceName;
    bool closeResult = true;

private:
    void tick()
    {
        FirmwareUpdateDialog *dialog = m_manager.dialog();
        if (!dialog)
            return;
        if (dialog != m_seen) {
            m_seen = dialog;
            m_age.start();
            ++offers;
            deviceName = dialog->deviceName();
            if (onOffer)
                onOffer(dialog);
            return;
        }
        if (dialog->stage() == FirmwareUpdateDialog::Success || dialog->stage() == FirmwareUpdateDialog::Failure) {
            stage = dialog->stage();
            resultMessage = dialog->resultMessage();
            if (closeResult)
                dialog->findChild<QPushButton *>(QStringLiteral("resultButton"))->click();
        } else if (m_age.elapsed() > 30000) {
            qWarning("dialog stuck on stage %d; closed by the test", int(dialog->stage()));
            dialog->done(0);
        }
    }
    KevraOtaManager &m_manager;
    QTimer m_timer;
    QPointer<FirmwareUpdateDialog> m_seen;
    QElapsedTimer m_age;
};

struct Fixture
{
    LoopbackHttpServer server;
    FakeDialPort port;
    DeviceMessageHandler handler;
    KevraOtaManager manager;
    RecordingSettings settings;
    QTemporaryDir downloads;

    Fixture()
    {
        QObject::connect(&port, &DialDevicePort::signalRawDeviceMessage, &handler,
                         &DeviceMessageHandler::onRawMessageReceived);
        manager.setDialPort(&port);
        manager.setMessageHandler(&handler);
        manager.setSettingDialog(&settings);
        manager.setServiceBase(QUrl(server.base() + QStringLiteral("/api")));
        manager.setLanguage(QStringLiteral("zh_CN"));
        manager.setDownloadFolder(downloads.path() + QLatin1Char('/'));
        manager.setDeviceTypeLookup([](const QString &) { return QStringLiteral("NQ705"); });
        DialDeviceInfo turnlet;
        turnlet.deviceId = QStringLiteral("dev-T");
        turnlet.flashId = kTurnlet;
        turnlet.sn = QStringLiteral("ABCDEQ150N0000001");
        turnlet.deviceType = 3;
        turnlet.connectionMode = 2;
        turnlet.isActive = true;
        turnlet.deviceVersion = QStringLiteral("1.0&x=1");
        DialDeviceInfo key;
        key.deviceId = QStringLiteral("dev-K");
        key.flashId = kKey;
        key.sn = QStringLiteral("ABCDENQ7050000001");
        key.dongleSn = QStringLiteral("RX0001");
        key.deviceType = 1;
        key.connectionMode = 2;
        key.isActive = true;
        key.deviceVersion = QStringLiteral("1.1");
        key.dongleVersion = QStringLiteral("2.1");
        key.battery = 80;
        port.devices = {turnlet, key};
    }
    QString url(const QString &path) const { return server.base() + path; }
    bool downloadsEmpty() const { return QDir(downloads.path()).entryList(QDir::Files).isEmpty(); }
    // Checks the small dial against the server and waits for the outcome.
    void checkTurnlet(const QByteArray &reply)
    {
        server.route(QStringLiteral("/api/dial/firmware/checkUpdate"), reply);
        manager.setCurrentFlashId(kTurnlet);
        QSignalSpy settled(&manager, &KevraOtaManager::turnletOtaSettled);
        manager.checkTurnletFirmwareAvailability();
        QVERIFY(settled.wait(15000));
    }
};

const QByteArray kImage = QByteArray("turnlet firmware image ").repeated(100);
const QByteArray kTxImage = QByteArray("tx image ").repeated(50);
const QByteArray kRxImage = QByteArray("rx image!").repeated(70);
}  // namespace
