#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>

#include <memory>

// What the door's tests send and read back.
namespace DoorReceived {

// Bytes that say where they stand: a piece lost, doubled or moved changes them.
inline QByteArray pattern(qint64 size, int seed = 0)
{
    QByteArray cycle(251, Qt::Uninitialized);
    for (int i = 0; i < 251; ++i)
        cycle[i] = char((i + seed) % 251);
    QByteArray bytes;
    bytes.reserve(size + 251);
    while (bytes.size() < size)
        bytes += cycle;
    bytes.truncate(size);
    return bytes;
}

// A reply read as its bytes come, as the application's callers read theirs.
struct Received
{
    explicit Received(QNetworkReply *reply) : reply(reply)
    {
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { bytes += this->reply->readAll(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this] {
            bytes += this->reply->readAll();
            done = true;
        });
    }
    std::unique_ptr<QNetworkReply> reply;
    QByteArray bytes;
    bool done = false;
};

} // namespace DoorReceived
