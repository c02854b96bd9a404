#pragma once

// What the marketplace tests share: a JSON service of their own, a streaming peer, a meter of the
// event loop's stalls, catalogue records and the set-up of a case.
#include "../../common/loopbackservices.h"
#include "../common/zipbuilder.h"
#include "../iconmanager/loopbackhttpserver.h"

#include <appversion.h>
#include <busevents.h>
#include <chainservice.h>
#include <datapaths.h>
#include <eventbus.h>
#include <iconlibmanager.h>
#include <httpdoor.h>
#include <loopbacktls.h>
#include <marketplacewidget.h>
#include <networkaccessmanager.h>
#include <placewidget.h>
#include <pluginupdatechecker.h>
#include <plugininstall.h>
#include <pluginupdateutils.h>
#include <settingsstore.h>
#include <profiledialogs.h>
#include <profilemanager.h>

#include <QBuffer>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <busevents.h>
#include <eventbus.h>
#include <imageslider.h>
#include <productinformationwidget.h>
#include <searchlineedit.h>
#include <progressbutton.h>
#include <redirectingservice.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <solidpicture.h>
#include <testpeer.h>

namespace {

// Records each request's head and answers it with a JSON body, at once or when released.
class JsonServer : public QObject
{
public:
    explicit JsonServer(QByteArray body = "{}", bool hold = false) : m_body(std::move(body)), m_hold(hold)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    QByteArray& head = m_buffers[socket];
                    head += socket->readAll();
                    if (!head.contains("\r\n\r\n"))
                        return;
                    m_heads.append(head);
                    head.clear();
                    if (m_hold)
                        m_waiting.append(socket);
                    else
                        answer(socket);
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    QList<QByteArray> heads() const { return m_heads; }
    void hold() { m_hold = true; }
    // The status line's code and phrase of every answer, "200 OK" unless set.
    void setStatus(const QByteArray& status) { m_status = status; }
    void release()
    {
        m_hold = false;
        for (QTcpSocket* socket : std::exchange(m_waiting, {}))
            answer(socket);
    }

private:
    void answer(QTcpSocket* socket)
    {
        socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_status = "200 OK";
    bool m_hold;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_heads;
    QList<QTcpSocket*> m_waiting;
};

inline QByteArray requestLine(const QByteArray& head)
{
    return head.left(head.indexOf("\r\n"));
}

inline QJsonObject product(int id, int type, const QString& name, int popular = 0, const QString& overview = QString(),
                    const QString& updateTime = QString())
{
    return QJsonObject{{"id", id},           {"type", type},
                       {"productName", name}, {"popular", popular},
                       {"overview", overview}, {"updateTime", updateTime},
                       {"uuid", QStringLiteral("com.example.p%1").arg(id)}};
}

inline QJsonObject reply(const QJsonArray& data)
{
    return QJsonObject{{"succ", true}, {"code", 200}, {"data", data}};
}

inline QStringList names(const QList<std::shared_ptr<PlaceData>>& list)
{
    QStringList result;
    for (const auto& data : list)
        result.append(data->productName);
    return result;
}

// Selects all types as a catalogue request does, asking a port where nothing listens; the test
// hands the replies in itself.
inline void startRequest(MarketplaceWidget& window)
{
    window.networkManager()->setBaseUrl(QUrl("http://127.0.0.1:9"));
    window.init();
}

// A marketplace peer of its own process (data/streamingmarket.py), so its sending never waits for
// the window's thread; killed with the test.
class StreamingPeer
{
public:
    bool start(const QStringList& arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        testpeer::endWithTest(m_process);
        m_process.start("python3", QStringList{QStringLiteral(TAVELO_TEST_DATA_DIR "/streamingmarket.py")} + arguments);
        if (!m_process.waitForStarted(10000))
            return false;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        m_port = m_process.readLine().trimmed().toInt();
        return m_port > 0;
    }
    ~StreamingPeer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

private:
    QProcess m_process;
    int m_port = 0;
};

// The peak resident memory of this process so far, in KiB.
inline qint64 peakMemoryKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The longest time the thread's event loop went without running a 10 ms timer.
class StallMeter
{
public:
    StallMeter()
    {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_maxGap = qMax(m_maxGap, m_clock.restart());
        });
        m_timer.start();
    }
    qint64 maxGapMs() const { return m_maxGap; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_maxGap = 0;
};

} // namespace

namespace {

inline QByteArray png(const QColor& colour)
{
    return testpicture::solidPng(colour, QSize(40, 20));
}

inline QString labelText(const QWidget& page, const char* name)
{
    const auto* label = page.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

inline QStringList tempFiles()
{
    return QDir(DataPaths::dataRoot() + "Marketplace/temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

inline QByteArray detailsBody(const QJsonObject& data)
{
    return QJsonDocument(QJsonObject{{"code", 200}, {"data", data}}).toJson(QJsonDocument::Compact);
}

} // namespace

// Records the links handed to the system (a named class: the meta-object compiler reads it here).
class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void record(const QUrl& url) { opened.append(url); }
};

// Every case of the marketplace tests: test-mode folders, the services on this machine, notices
// recorded instead of shown.
inline void prepareMarketplaceCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // The service addresses on this machine: a window made here looks up none of the product's
    // hosts (a test that serves one sets its own).
    QDir configHome = QFileInfo(SettingsStore::filePath(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"))).dir();
    configHome.cdUp();
    QVERIFY(loopbackservices::pointAtLoopback(configHome.path()));
    // Notices run through the modal runner; here they are recorded instead of shown.
    ProfileDialogs::setModalRunner([](QDialog*) { return 0; });
}


// The texts of every notice the cards show, each notice's labels joined by '|'; a notice is
// answered at once. `onNotice` runs after each, for a case that acts while one is open. The
// runner goes back to answering silently when this ends, whatever the case did before.
class RecordedNotices
{
public:
    explicit RecordedNotices(std::function<void(const QStringList&)> onNotice = {})
    {
        ProfileDialogs::setModalRunner([this, onNotice = std::move(onNotice)](QDialog* dialog) {
            QStringList texts;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text());
            m_texts.append(texts.join('|'));
            if (onNotice)
                onNotice(m_texts);
            return 0;
        });
    }
    ~RecordedNotices() { ProfileDialogs::setModalRunner([](QDialog*) { return 0; }); }
    RecordedNotices(const RecordedNotices&) = delete;
    RecordedNotices& operator=(const RecordedNotices&) = delete;

    const QStringList& texts() const { return m_texts; }
    qsizetype size() const { return m_texts.size(); }
    QString first() const { return m_texts.value(0); }

private:
    QStringList m_texts;
};

inline bool writePackage(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A package the service offers at its download query, over loopback TLS the process trusts, with
// the size and MD5 it announces (`md5` empty: the package's own).
struct OfferedPackage
{
    QByteArray query = "/product/download?id=7&os=mac&lang=en-US&ver=" + QByteArray(kTaveloAppVersion);
    QByteArray package = buildZip({{"com.example.b.taveloPlugin/manifest.json", "{}"}});

    bool serveOn(LoopbackHttpServer& server, const QByteArray& md5 = QByteArray())
    {
        LoopbackTls& tls = LoopbackTls::instance();
        if (!tls.isValid()) {
            qWarning("loopback TLS: %s", qPrintable(tls.errorString()));
            return false;
        }
        tls.trustAuthority();
        if (!server.listen(tls.serverConfiguration()))
            return false;
        const QString sum = QString::fromLatin1(
            md5.isEmpty() ? QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex() : md5);
        const QJsonObject answer{{"code", 200}, {"succ", true},
                                 {"data", QJsonObject{{"downloadUrl", server.url("/pack.zip").toString()},
                                                      {"size", int(package.size())}, {"md5", sum}}}};
        server.set(query, {200, "application/json", QJsonDocument(answer).toJson(), {}, false});
        return true;
    }
};
