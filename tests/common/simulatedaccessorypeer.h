#pragma once

// The far end of a simulated link: a stand-in accessory behind NAME.sock and NAME.json in the
// folder the library watches. Over USB HID every datagram is one report; over Bluetooth LE a
// datagram is the characteristic's UUID text, a zero byte and the value.

#include "fakeaccessory.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QSocketNotifier>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class SimulatedAccessoryPeer
{
public:
    enum Link { Hid, Ble };

    SimulatedAccessoryPeer(QString folder, QString name, QJsonObject properties, Link link)
        : m_folder(std::move(folder))
        , m_name(std::move(name))
        , m_properties(std::move(properties))
        , m_link(link)
    {
        const int page = m_properties.value(QStringLiteral("PrimaryUsagePage")).toInt();
        m_enciphered = link == Ble || page == 0xFFFC || page == 0xFFFE;
    }
    ~SimulatedAccessoryPeer() { unplug(); }

    fake::Accessory accessory;
    int packetLength = 20; // Bluetooth LE notification length

    QString base() const { return QDir(m_folder).filePath(m_name); }
    bool connected() const { return m_client >= 0; }

    void plug()
    {
        m_server = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(base() + QStringLiteral(".sock"));
        ::unlink(path.constData());
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        ::bind(m_server, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_server, 4);
        m_serverNotifier = std::make_unique<QSocketNotifier>(m_server, QSocketNotifier::Read);
        QObject::connect(m_serverNotifier.get(), &QSocketNotifier::activated, [this] { accept(); });
        QFile json(base() + QStringLiteral(".json"));
        json.open(QIODevice::WriteOnly);
        json.write(QJsonDocument(m_properties).toJson());
    }

    void unplug()
    {
        m_clientNotifier.reset();
        m_serverNotifier.reset();
        if (m_client >= 0)
            ::close(m_client);
        if (m_server >= 0)
            ::close(m_server);
        m_client = m_server = -1;
        QFile::remove(base() + QStringLiteral(".json"));
        QFile::remove(base() + QStringLiteral(".sock"));
    }

    // A report the accessory sends on its own.
    void send(const QByteArray& plain)
    {
        if (m_client < 0)
            return;
        QByteArray datagram;
        if (m_link == Hid) {
            datagram = m_enciphered ? fake::cipher(plain.left(64), true) : plain.left(64);
        } else {
            QByteArray value = plain.left(packetLength);
            // The notification is deciphered over its length: whole blocks only.
            value = fake::cipher(value.left(value.size() / 8 * 8), true) + value.mid(value.size() / 8 * 8);
            datagram = QByteArray("FD00") + '\0' + value;
        }
        ::send(m_client, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL);
    }

private:
    void accept()
    {
        const int client = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        if (m_client >= 0)
            ::close(m_client);
        m_client = client;
        m_clientNotifier = std::make_unique<QSocketNotifier>(m_client, QSocketNotifier::Read);
        QObject::connect(m_clientNotifier.get(), &QSocketNotifier::activated, [this] { receive(); });
    }

    void receive()
    {
        char buffer[1024];
        const ssize_t n = ::recv(m_client, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n <= 0) {
            m_clientNotifier.reset();
            ::close(m_client);
            m_client = -1;
            return;
        }
        QByteArray request(buffer, int(n));
        if (m_link == Ble) {
            const int zero = int(request.indexOf('\0'));
            if (zero < 0 || request.left(zero) != "FD01")
                return;
            request = request.mid(zero + 1);
            request = fake::cipher(request.left(16), false) + request.mid(16);
        } else if (m_enciphered) {
            request = fake::cipher(request.left(64), false);
        }
        request = request.leftJustified(64, '\0', true);
        for (const QByteArray& answer : accessory.answer(request))
            send(answer);
    }

    QString m_folder;
    QString m_name;
    QJsonObject m_properties;
    Link m_link;
    bool m_enciphered = false;
    int m_server = -1;
    int m_client = -1;
    std::unique_ptr<QSocketNotifier> m_serverNotifier;
    std::unique_ptr<QSocketNotifier> m_clientNotifier;
};
