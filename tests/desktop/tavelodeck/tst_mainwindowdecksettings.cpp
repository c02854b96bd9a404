// The decks' own settings as the main window sends them: edits in the settings window reach the
// deck they were made for, a plugged-in deck is not deleted, and a desk clock current at the start
// lends the decks none of its settings.
#include "deckiobench.h"
#include "dispatchfakes.h"

#include <commonutils.h>
#include <itembeanprofilemanager.h>
#include <modaldialogrunner.h>
#include <settingscontroller.h>
#include <settingswindow.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>

class tst_MainWindowDeckSettings : public QObject, protected DeckIoBench
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpHome(); }
    void init() { freshLinks(); }
    void settingsEditsReachTheirDeck();
    void connectedDeckIsNotDeleted();
    void clockAtStartLeavesDecksTheirOwnSettings_data();
    void clockAtStartLeavesDecksTheirOwnSettings();
};

// Edits in the settings window leave as frames for the deck they were made for: brightness and
// sleep time to the current deck, a font edit to its own deck only, whichever deck is shown.
void tst_MainWindowDeckSettings::settingsEditsReachTheirDeck()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    readFrames(m_peerA, 1500);
    readFrames(m_peerB, 200);
    window.settingsHost().install();
    SettingsController* controller = window.settingsHost().controller();
    QVERIFY(controller);
    QCOMPARE(window.currentDeviceSerial(), kDeckA);
    controller->setCurrentDevice(QStringLiteral("Q310"), kDeckA, DeviceVariant::DeckRk);

    controller->onScreenBrightnessEdited(60);
    const QList<ReadFrame> brightness = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(brightness), QList<uint8_t>{DeckProtocol::Brightness});
    QCOMPARE(brightness.at(0).payload, QByteArray("60"));
    QCOMPARE(DeviceManager::instance().storedBrightness(kDeckA), 60);
    controller->onDeckStandbyEdited(30);
    const QList<ReadFrame> sleep = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(sleep), QList<uint8_t>{DeckProtocol::SleepTime});
    QCOMPARE(sleep.at(0).payload, QByteArray("30"));
    QCOMPARE(protocolsOf(readFrames(m_peerB, 200)), QList<uint8_t>{});

    // The settings were on deck B when a typed font size was flushed.
    const QJsonObject before = DeviceManager::instance().fontStyler();
    const QJsonObject font{{"FontName", "Source Han Sans SC"}, {"Size", 14}, {"Weight", 80},
                           {"Color", 0xFFFFFF}, {"Align", "top"}, {"ShowTitle", true}};
    controller->setCurrentDevice(QStringLiteral("Q310"), kDeckB, DeviceVariant::DeckRk);
    controller->onFontEdited(font);
    const QList<ReadFrame> onB = readFrames(m_peerB, 800);
    QCOMPARE(protocolsOf(onB), QList<uint8_t>{DeckProtocol::KeyTitleFont});
    QCOMPARE(onB.at(0).payload, QJsonDocument(font).toJson(QJsonDocument::Indented));
    QCOMPARE(protocolsOf(readFrames(m_peerA, 300)), QList<uint8_t>{});
    QCOMPARE(DeviceManager::instance().storedFontStyler(kDeckB), font);
    QCOMPARE(DeviceManager::instance().fontStyler(), before);

    // Each deck keeps its own font: an edit for the shown deck reaches it and no other.
    QJsonObject forA = font;
    forA.insert("Size", 18);
    controller->setCurrentDevice(QStringLiteral("Q310"), kDeckA, DeviceVariant::DeckRk);
    controller->onFontEdited(forA);
    const QList<ReadFrame> onA = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(onA), QList<uint8_t>{DeckProtocol::KeyTitleFont});
    QCOMPARE(onA.at(0).payload, QJsonDocument(forA).toJson(QJsonDocument::Indented));
    QCOMPARE(protocolsOf(readFrames(m_peerB, 300)), QList<uint8_t>{});

    // Deck B asking for its font hears its own; the shown deck hears nothing.
    window.OnDeckFrameReceived(DeckFrameCodec::makeFrame(1, DeckProtocol::KeyTitleFont, QByteArray(1014, '\0')),
                               kDeckB);
    const QList<ReadFrame> asked = readFrames(m_peerB, 800);
    QCOMPARE(protocolsOf(asked), QList<uint8_t>{DeckProtocol::KeyTitleFont});
    QCOMPARE(asked.at(0).payload, QJsonDocument(font).toJson(QJsonDocument::Indented));
    QCOMPARE(protocolsOf(readFrames(m_peerA, 300)), QList<uint8_t>{});
    QCOMPARE(DeviceManager::instance().fontStyler(), forA);

    // A deck plugged in greets every open deck again, each with its own font.
    window.handleDeviceConnected(kDeckB);
    const auto fontOf = [](const QList<ReadFrame>& frames) {
        for (const ReadFrame& frame : frames) {
            if (frame.protocol == DeckProtocol::KeyTitleFont)
                return frame.payload;
        }
        return QByteArray();
    };
    QCOMPARE(fontOf(readFrames(m_peerA, 1500)), QJsonDocument(forA).toJson(QJsonDocument::Indented));
    QCOMPARE(fontOf(readFrames(m_peerB, 300)), QJsonDocument(font).toJson(QJsonDocument::Indented));
}

// Settings > Device > Delete Device on a plugged-in deck only asks for the deck to be unplugged;
// once it is, the deletion asks, goes through and closes the settings on the deck's page.
void tst_MainWindowDeckSettings::connectedDeckIsNotDeleted()
{
    // A deck of its own, so that the decks of the other tests keep their records.
    const QString serial = QStringLiteral("01dddqz31000000dd");
    DeviceManager& devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), serial,
                                 QString());
    QVERIFY(devices.AddDeviceToProfile(serial, QStringLiteral("Q310")));
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(m_home.filePath(QStringLiteral("decks/")) + serial + QStringLiteral(".sock")));
    TaveloDeck window;
    QVERIFY(openDecks(window, 3));
    QVERIFY(peer.acceptHost());
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);
    QVERIFY(window.isRunning(serial));
    window.settingsHost().open(1);
    SettingsWindow* settings = window.settingsHost().existingWindow();
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    QStringList run;
    QStringList texts;
    ModalDialogRunner::setRunner([&](QDialog* dialog) {
        run << dialog->objectName();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        return int(QDialog::Accepted);
    });
    const auto runner = qScopeGuard([] { ModalDialogRunner::setRunner({}); });

    emit window.settingsHost().controller()->deleteDeviceRequested(serial);
    QCOMPARE(run, QStringList{QStringLiteral("deleteDeviceConnectedNotice")});
    QVERIFY2(texts.join('|').contains(QCoreApplication::translate("UiStrings", "请先断开再删除")), qPrintable(texts.join('|')));
    QVERIFY(!devices.deviceInfo(serial).uuid.isEmpty());
    QVERIFY(window.deviceList().deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);
    QVERIFY(settings->isVisible());

    // Unplugged: the same request asks and deletes, and the settings close.
    peer.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!window.openDecks().contains(serial), 10000);
    run.clear();
    emit window.settingsHost().controller()->deleteDeviceRequested(serial);
    QCOMPARE(run, QStringList{QStringLiteral("deleteDeviceConfirm")});
    QVERIFY(devices.deviceInfo(serial).uuid.isEmpty());
    QVERIFY(!window.deviceList().deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), kDeckA);
    QVERIFY(!settings->isVisible());
}

void tst_MainWindowDeckSettings::clockAtStartLeavesDecksTheirOwnSettings_data()
{
    // A font value that is undefined leaves the entry without "Font"; an empty object is an empty
    // font record. The keys' font is what the keys start with; a deck without a font of its own
    // hears the keys' font, never the clock's.
    QTest::addColumn<QJsonValue>("clockFont");
    QTest::addColumn<QJsonObject>("deckAFont");
    QTest::addColumn<QJsonObject>("deckBFont");
    QTest::addColumn<QJsonObject>("keysFont");
    const QJsonObject deckFont{{"FontName", "Source Han Sans SC"}, {"Size", 12}, {"Weight", 80},
                               {"Color", 0xFF3EC8}, {"Align", "top"}, {"ShowTitle", true}};
    const QJsonObject otherDeckFont{{"FontName", "Source Han Sans SC"}, {"Size", 9}, {"Weight", 50},
                                    {"Color", 0x3E8CFF}, {"Align", "middle"}, {"ShowTitle", true}};
    const QJsonObject clockOwn{{"FontName", "Source Han Sans SC"}, {"Size", 16}, {"Weight", 80},
                               {"Color", 0x00FF00}, {"Align", "bottom"}, {"ShowTitle", true}};
    QTest::newRow("as registered") << QJsonValue(DeviceManager::defaultTitleFont()) << deckFont << otherDeckFont
                                   << deckFont;
    QTest::newRow("no font record") << QJsonValue(QJsonValue::Undefined) << deckFont << otherDeckFont << deckFont;
    QTest::newRow("empty font record") << QJsonValue(QJsonObject()) << deckFont << otherDeckFont << deckFont;
    QTest::newRow("no deck with a stored font: the factory font")
        << QJsonValue(clockOwn) << QJsonObject() << QJsonObject() << DeviceManager::defaultTitleFont();
    QTest::newRow("a deck with an empty font record beside a clock with a font")
        << QJsonValue(clockOwn) << QJsonObject() << otherDeckFont << otherDeckFont;
}

// A desk clock current at start-up lends the decks none of its settings: the keys start with a
// deck's title font (the factory one when no deck has one), each deck hears its own font, or the
// keys' when it has none, and its own brightness and sleep time, at its greeting, when it asks
// for its font, when it joins the list and in its device information; the title bar names the
// clock, and the start stores nothing over the clock's entry, whatever its font record holds.
void tst_MainWindowDeckSettings::clockAtStartLeavesDecksTheirOwnSettings()
{
    QFETCH(QJsonValue, clockFont);
    QFETCH(QJsonObject, deckAFont);
    QFETCH(QJsonObject, deckBFont);
    QFETCH(QJsonObject, keysFont);
    const QString clock = QStringLiteral("01AAAQZ35000000C7");
    DeviceManager& devices = DeviceManager::instance();
    QMap<QString, QJsonObject> fontsBefore;
    for (const QString& deck : {kDeckA, kDeckB, kRingDeck})
        fontsBefore.insert(deck, devices.storedFontStyler(deck));
    const int brightnessBefore = devices.storedBrightness(kDeckA);
    const int brightnessBBefore = devices.storedBrightness(kDeckB);
    const auto restore = qScopeGuard([&] {
        devices.removeDeviceByUUID(clock);
        devices.setCurrentDevice(kDeckB);
        devices.setBrightness(brightnessBBefore);
        devices.setCurrentDevice(kDeckA);
        devices.setBrightness(brightnessBefore);
        for (auto it = fontsBefore.cbegin(); it != fontsBefore.cend(); ++it)
            QVERIFY(devices.storeFontStyler(it.key(), it.value()));
    });
    QVERIFY(devices.storeFontStyler(kDeckA, deckAFont));
    QVERIFY(devices.storeFontStyler(kDeckB, deckBFont));
    // The deck no window opens has no font either where no deck has one.
    QVERIFY(devices.storeFontStyler(kRingDeck, deckAFont.isEmpty() && deckBFont.isEmpty() ? QJsonObject() : deckBFont));
    devices.setCurrentDevice(kDeckB);
    devices.setBrightness(55);
    devices.setCurrentDevice(kDeckA);
    devices.setBrightness(40);
    devices.setSleepTimeDeck(30);
    devices.addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"), QStringLiteral("WM415"), clock,
                                 QStringLiteral("AA:01"));
    QVERIFY(devices.AddDeviceToProfile(clock, QStringLiteral("WM415")));
    devices.setCurrentDevice(clock);
    // The clock's entry as an earlier run left it, with a brightness and a sleep time of its own.
    const QString settingFile = devices.configPath() + QStringLiteral("setting_source.json");
    const auto clockEntry = [&] {
        QFile file(settingFile);
        file.open(QIODevice::ReadOnly);
        for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).object().value("Devices").toArray()) {
            if (entry.toObject().value("CurrentDevice").toString() == clock)
                return entry.toObject();
        }
        return QJsonObject();
    };
    {
        QFile file(settingFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray entries = settings.value("Devices").toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QJsonObject entry = entries.at(i).toObject();
            if (entry.value("CurrentDevice").toString() != clock)
                continue;
            if (clockFont.isUndefined())
                entry.remove("Font");
            else
                entry.insert("Font", clockFont);
            entry.insert("Brightness", 77);
            entry.insert("SleepTime", 5);
            entries.replace(i, entry);
        }
        settings.insert("Devices", entries);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(settings).toJson(QJsonDocument::Compact));
    }
    const QJsonObject storedClock = clockEntry();

    TaveloDeck window; // reads the files again, as a start does
    QCOMPARE(window.currentDeviceSerial(), clock);
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Kitchen"));
    QCOMPARE(ItemBeanProfileManager::instance()->getDefaultFont(), keysFont);

    const auto payloadOf = [](const QList<ReadFrame>& frames, uint8_t protocol) {
        for (const ReadFrame& frame : frames) {
            if (frame.protocol == protocol)
                return frame.payload;
        }
        return QByteArray();
    };
    const auto fontText = [](const QJsonObject& font) { return QJsonDocument(font).toJson(QJsonDocument::Indented); };
    const QJsonObject heardByA = deckAFont.isEmpty() ? keysFont : deckAFont;
    const QJsonObject heardByB = deckBFont.isEmpty() ? keysFont : deckBFont;
    // Greeted, each deck hears its own font, or the keys'.
    QVERIFY(openDecks(window, 2));
    QCOMPARE(payloadOf(readFrames(m_peerA, 1500), DeckProtocol::KeyTitleFont), fontText(heardByA));
    QCOMPARE(payloadOf(readFrames(m_peerB, 300), DeckProtocol::KeyTitleFont), fontText(heardByB));
    // Asked for by deck A, the same font.
    window.OnDeckFrameReceived(DeckFrameCodec::makeFrame(1, DeckProtocol::KeyTitleFont, QByteArray(1014, '\0')),
                               kDeckA);
    QCOMPARE(payloadOf(readFrames(m_peerA, 800), DeckProtocol::KeyTitleFont), fontText(heardByA));
    // Deck A's device information brings its own brightness and sleep time, not the clock's.
    window.OnDeckFrameReceived(infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3"})"), kDeckA);
    const QList<ReadFrame> settings = readFrames(m_peerA, 1000);
    QCOMPARE(payloadOf(settings, DeckProtocol::Brightness), QByteArray("40"));
    QCOMPARE(payloadOf(settings, DeckProtocol::SleepTime), QByteArray("30"));
    // Deck B joining the list while the clock is current: its own font and brightness.
    window.deviceList().installDeviceToList(QStringLiteral("Q310"), kDeckB);
    const QList<ReadFrame> joined = readFrames(m_peerB, 1500);
    QCOMPARE(payloadOf(joined, DeckProtocol::KeyTitleFont), fontText(heardByB));
    QCOMPARE(payloadOf(joined, DeckProtocol::Brightness), QByteArray("55"));
    QCOMPARE(window.currentDeviceSerial(), clock);
    QCOMPARE(clockEntry(), storedClock);
}

QTEST_MAIN(tst_MainWindowDeckSettings)
#include "tst_mainwindowdecksettings.moc"
