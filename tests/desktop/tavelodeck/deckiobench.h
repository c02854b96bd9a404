#pragma once

// The device I/O half of the main window against stand-in decks on the simulated link: the decks'
// serials, the frames a stand-in deck receives, and the home, the decks and the links each test
// program of that half starts from.

#include "bundlehome.h"
#include "tavelodeck.h"

#include "simulateddeckpeer.h"

#include <appcontext.h>
#include <deckframecodec.h>
#include <devicemanager.h>
#include <hiddevicemanager.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Decks' serials as the simulated link reports them.
inline const QString kDeckA = QStringLiteral("01aaaqz31000000aa");
inline const QString kDeckB = QStringLiteral("01bbbqz31000000bb");
inline const QString kRingDeck = QStringLiteral("02cccqz31000000cc");

inline DeckFrame keyFrame(uint8_t key, uint8_t position, uint8_t type, uint8_t status, int payloadSize = 1014)
{
    QByteArray payload(payloadSize, '\0');
    const char bytes[4] = {char(key), char(position), char(type), char(status)};
    payload.replace(0, qMin(4, payloadSize), QByteArray(bytes, qMin(4, payloadSize)));
    DeckFrame frame = DeckFrameCodec::makeFrame(1, DeckProtocol::PagePackage, payload);
    return frame;
}

inline DeckFrame infoFrame(const QByteArray& json)
{
    QByteArray payload = json;
    payload.append(QByteArray(1014 - json.size(), '\0'));
    return DeckFrameCodec::makeFrame(3, DeckProtocol::GETBASE, payload);
}

struct ReadFrame
{
    uint8_t protocol = 0;
    QByteArray payload;
};

// The frame that starts the next report a stand-in deck receives within 50 ms; none when no report
// came or it starts no frame, and the window's events are let run then.
inline std::optional<ReadFrame> nextFrame(SimulatedDeckPeer& peer)
{
    const QByteArray report = peer.readReport(50);
    if (report.size() < 8 || uchar(report.at(0)) != 0x7C || uchar(report.at(1)) != 0x7C) {
        QCoreApplication::processEvents();
        return std::nullopt;
    }
    const quint32 length = quint32(uchar(report.at(4))) | quint32(uchar(report.at(5))) << 8
        | quint32(uchar(report.at(6))) << 16 | quint32(uchar(report.at(7))) << 24;
    return ReadFrame{uint8_t(report.at(3)), report.mid(8, length)};
}

// Frames a stand-in deck has received within the time; only single-report frames are read whole.
inline QList<ReadFrame> readFrames(SimulatedDeckPeer& peer, int timeoutMs, bool keepStatusTexts = false,
                                   bool keepReportRequests = false)
{
    QList<ReadFrame> frames;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const std::optional<ReadFrame> frame = nextFrame(peer);
        // The status timer writes its text every 5000 ms whatever a test does.
        if (!frame || (frame->protocol == DeckProtocol::StatusScreen && !keepStatusTexts))
            continue;
        // The stand-in decks do not report themselves, and the window asks them again a few
        // seconds after they connect whatever a test does.
        if (frame->protocol == DeckProtocol::GETBASE && !keepReportRequests)
            continue;
        frames.append(*frame);
    }
    return frames;
}

// The page packages a stand-in deck receives before a marker sent after them down the same
// queue; "no marker" ends the list when the marker does not come.
inline QList<QByteArray> pagesBeforeMarker(SimulatedDeckPeer& peer, TaveloDeck& window, const QString& serial,
                                           const QByteArray& marker)
{
    window.SendPackageToDeck(0, DeckProtocol::KeyPackage, marker, QStringLiteral("marker"), serial);
    QList<QByteArray> pages;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        const std::optional<ReadFrame> frame = nextFrame(peer);
        if (!frame)
            continue;
        if (frame->protocol == DeckProtocol::KeyPackage && frame->payload == marker)
            return pages;
        if (frame->protocol == DeckProtocol::PagePackage)
            pages << frame->payload;
    }
    pages << "no marker";
    return pages;
}

inline QList<uint8_t> protocolsOf(const QList<ReadFrame>& frames)
{
    QList<uint8_t> protocols;
    for (const ReadFrame& frame : frames)
        protocols << frame.protocol;
    return protocols;
}

// What the test programs of the device I/O half share: a home with three registered decks, deck
// A current, and stand-in decks A and B listening afresh for each test function.
class DeckIoBench
{
protected:
    // In initTestCase.
    void setUpHome()
    {
        QVERIFY(m_home.isValid());
        m_dataRoot = prepareBundleHome(m_home);
        QVERIFY(!m_dataRoot.isEmpty());
        m_context = std::make_unique<AppContext>();
        qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));

        DeviceManager& devices = DeviceManager::instance();
        devices.init();
        for (const QString& serial : {kDeckA, kDeckB, kRingDeck}) {
            devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), serial,
                                         QString());
            QVERIFY(devices.AddDeviceToProfile(serial, QStringLiteral("Q310")));
        }
        devices.setCurrentDevice(kDeckA);
    }

    // In init: each test's window finds the decks on fresh links; a window connects at its
    // start, so the links of earlier windows may still wait to be taken.
    void freshLinks()
    {
        m_peerA.stop();
        m_peerB.stop();
        QVERIFY(m_peerA.listen(deckSocket(kDeckA)));
        QVERIFY(m_peerB.listen(deckSocket(kDeckB)));
    }

    QString deckSocket(const QString& serial) const
    {
        return m_home.filePath(QStringLiteral("decks")) + QLatin1Char('/') + serial + QStringLiteral(".sock");
    }

    bool openDecks(TaveloDeck& window, int count)
    {
        // The deck link starts as the program's start-up starts it, after the plug-ins.
        window.startDeckLink();
        QMetaObject::invokeMethod(window.hidDeviceManager(), &HIDDeviceManager::scanDevices, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return window.openDecks().size() == count; }, 10000))
            return false;
        return m_peerA.acceptHost() && m_peerB.acceptHost();
    }

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    QString m_dataRoot;
    SimulatedDeckPeer m_peerA;
    SimulatedDeckPeer m_peerB;
};
