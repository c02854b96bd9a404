#pragma once

// What the tests of the desk clock in the main window share: fakes of the clock's manager, module,
// settings dialog and LAN API, and the set-up of a case.
#include "bundlehome.h"
#include "dialogtoast.h"
#include "tavelodeck.h"

#include <QToolButton>
#include <guidedialogs.h>
#include <tikoradevicemanager.h>
#include <translatorresources.h>

#include <appcontext.h>
#include <confirmdialogimpl.h>
#include <customwidgetaction.h>
#include <datapaths.h>
#include <cloudrecords.h>
#include <devicemanager.h>
#include <devicewatcherworker.h>

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>
#include <QTranslator>
#include <QScopeGuard>
#include <QSettings>
#include <QUdpSocket>
#include <devicewatchermanager.h>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Serials of 17 characters whose product code (index 5..8) names the desk clock.
const QString kClock = QStringLiteral("01AAAQZ35000000C1");
const QString kClock2 = QStringLiteral("01AAAQZ35000000C2");

class FakeClockManager : public TikoraDeviceManagerPort
{
public:
    DeviceTikoraInfo getDeviceInfoBySn(const QString &sn) const override { return clocks.value(sn); }
    QString nameDeviceTikoraBySn(const QString &sn) const override { return clocks.value(sn).name; }
    bool isDeviceOnlineBySn(const QString &sn) const override { return clocks.value(sn).online; }
    void checkBluetoothAndShowWifiGuide() override { ++guides; }

    void addClock(const QString &sn, const QString &name, quint16 port, bool online = true)
    {
        DeviceTikoraInfo info;
        info.name = name;
        info.mac = QStringLiteral("aabbcc000001");
        info.reportedMac = QStringLiteral("AA:BB:CC:00:00:01");
        info.sn = sn;
        info.ip = QHostAddress(QStringLiteral("127.0.0.1"));
        info.port = port;
        info.lastSeen = QDateTime::currentMSecsSinceEpoch();
        info.online = online;
        clocks.insert(sn, info);
    }

    QHash<QString, DeviceTikoraInfo> clocks;
    int guides = 0;
};

class FakeClockModule : public TikoraModulePort
{
public:
    void setModel(const QString &sn, const QString &model) override { calls << QStringLiteral("model %1 %2").arg(sn, model); }
    void loadDataFromDevice(const QString &sn, const QString &address, quint16 port) override
    {
        calls << QStringLiteral("load %1 %2:%3").arg(sn, address).arg(port);
    }
    QWidget *getConfigPanel() override { return &panel; }
    QWidget *getCustomTreeView() override { return &tree; }
    void setDevice(const QString &sn, bool isCurrent) override
    {
        calls << QStringLiteral("device %1 %2").arg(sn).arg(isCurrent);
    }
    void setDeviceConnectState(const QString &sn, bool connected) override
    {
        calls << QStringLiteral("connected %1 %2").arg(sn).arg(connected);
    }
    void setUpdateButtonVisible(const QString &sn, bool visible) override
    {
        calls << QStringLiteral("button %1 %2").arg(sn).arg(visible);
    }
    void setAutomaticFirmwareCheckDevice(const QString &sn) override { calls << QStringLiteral("check ") + sn; }

    QStringList calls;
    QWidget panel;
    QWidget tree;
};

class FakeDialog : public DeviceSettingsDialogView
{
public:
    void setSerialNum(const QString &v) override { calls << QStringLiteral("serial=") + v; }
    void setFirmware(const QString &, bool) override {}
    void setDongleSerialNum(const QString &) override {}
    void setDongleFirmwareVersion(const QString &) override {}
    void setDeviceType(const QString &v) override { calls << QStringLiteral("type=") + v; }
    void setHardwareVersion(const QString &, bool) override {}
    void setMotorLevel(bool) override {}
    void setKevraMicUpdateBtn(bool, const QString &) override {}
    void setKevraDongleUpdateBtn(bool, const QString &) override {}
    QStringList calls;
};

// The desk clock's LAN API on loopback: answers POST /update with a configurable reply.
class FakeClockApi : public QObject
{
public:
    FakeClockApi()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    qsizetype length = 0;
                    for (const QByteArray &line : buffer->left(end).split('\n')) {
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toLongLong();
                    }
                    if (buffer->size() < end + 4 + length)
                        return;
                    paths << QString::fromLatin1(buffer->split(' ').value(1));
                    bodies << QJsonDocument::fromJson(buffer->mid(end + 4, length)).object();
                    buffer->clear();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                  + QByteArray::number(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }

    QByteArray reply = R"({"code":200,"message":"OTA update started"})";
    QStringList paths;
    QList<QJsonObject> bodies;

private:
    QTcpServer m_server;
};

inline FirmwareInfo entry(const QString &version, const QString &url = QStringLiteral("http://cdn.invalid/fw.bin"))
{
    return FirmwareInfo{version, url, 1024, QStringLiteral("0123456789abcdef0123456789abcdef")};
}

// Calls step on the open toast every 20 ms until it returns true; ends any toast that is left.
inline void whileToastRuns(TaveloDeck &window, QTimer &timer, std::function<bool(DialogToast *)> step)
{
    QObject::connect(&timer, &QTimer::timeout, &window, [&window, step] {
        if (DialogToast *toast = window.findChild<DialogToast *>()) {
            if (toast->isVisible())
                step(toast);
        }
    });
    timer.start(20);
}

// Answers the next modal notice and returns its text.
inline void answerNotices(QTimer &timer, QStringList &texts)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [&texts] {
        if (auto *notice = qobject_cast<ConfirmDialogImpl *>(QApplication::activeModalWidget())) {
            QTextDocument shown;
            shown.setHtml(notice->getContentLabel()->text());
            texts << shown.toPlainText();
            notice->accept();
        }
    });
    timer.start(20);
}

// Every case: a bundle home of its own and the application context, made once a program.
inline void prepareDeskClockCase(QTemporaryDir &home, std::unique_ptr<AppContext> &context)
{
    QVERIFY(home.isValid());
    QVERIFY(!prepareBundleHome(home).isEmpty());
    context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(context.get()));
    // The texts are checked as the code writes them: the stored choice of language is the source
    // language, whatever the environment the program runs in.
    context->setLanguageCode(QStringLiteral("zh_CN"));
    DeviceManager::instance().init();
}

// Each function starts with no device known.
inline void forgetEveryDevice()
{
    DeviceManager &devices = DeviceManager::instance();
    for (const QString &serial : devices.deviceList())
        devices.removeDeviceByUUID(serial);
    // Nor is one of them the stored current device, which a window built next would select when
    // it comes again.
    devices.setCurrentDevice(QString());
}
}  // namespace
