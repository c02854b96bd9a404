#include "micinputmanager.h"
#include "pactloutput.h"
#include "systemaudioinputservice.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A sound server whose inputs and default input the test controls.
class FakeBackend : public AudioInputBackend
{
public:
    QList<SystemAudioInputDevice> inputDevices() const override { return devices; }
    QByteArray defaultInputId() const override { return defaultId; }
    bool setDefaultInput(const QByteArray &id) override
    {
        selections.append(id);
        if (failSelection)
            return false;
        defaultId = id;
        return true;
    }
    // What the system does on its own: inputs come and go, the default moves.
    void change(const QList<SystemAudioInputDevice> &list, const QByteArray &newDefault)
    {
        devices = list;
        defaultId = newDefault;
        emit devicesChanged();
    }

    QList<SystemAudioInputDevice> devices;
    QByteArray defaultId;
    QList<QByteArray> selections;
    bool failSelection = false;
};

const SystemAudioInputDevice kBuiltIn{"Built-in", "builtin"};
const SystemAudioInputDevice kStudio{"Studio Mic", "usb-studio"};
const SystemAudioInputDevice kHeadset{"Headset", "bt-headset"};

QList<QByteArray> ids(const QList<SystemAudioInputDevice> &devices)
{
    QList<QByteArray> list;
    for (const SystemAudioInputDevice &device : devices)
        list.append(device.id);
    return list;
}
} // namespace

class tst_MicInputManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pactlSources();
    void pactlDefaultSource_data();
    void pactlDefaultSource();
    void failedSelectionStillAnnounced();
    void storedChoiceIsAppliedAtStart();
    void lockPutsTheChoiceBack();
    void lockWaitsForAnAbsentDevice();
    void withoutLockReturningDeviceIsNotSelected();
    void lockSwitchAndChoiceArePersisted();
    void summaryTexts();
    void displayOrderIsStable();
    void processWideObjectsTakeTheGivenBackend();
    void pactlBackendRunsTheTool();

private:
    void storeChoice(const QByteArray &id, const QString &name, bool lock);
    QTemporaryDir m_config;
    FakeBackend *m_backend = nullptr;
    std::unique_ptr<SystemAudioInputService> m_service;
};

void tst_MicInputManager::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_MicInputManager::init()
{
    QSettings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck")).clear();
    auto backend = std::make_unique<FakeBackend>();
    m_backend = backend.get();
    m_backend->devices = {kBuiltIn, kStudio};
    m_backend->defaultId = kBuiltIn.id;
    m_service = std::make_unique<SystemAudioInputService>(std::move(backend));
}

void tst_MicInputManager::storeChoice(const QByteArray &id, const QString &name, bool lock)
{
    QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    settings.setValue("MIC_INPUT_MANUAL_ID", id);
    settings.setValue("MIC_INPUT_MANUAL_NAME", name);
    settings.setValue("MIC_INPUT_LOCK", lock);
}

void tst_MicInputManager::pactlSources()
{
    const QByteArray text = "Source #0\n"
                            "\tState: SUSPENDED\n"
                            "\tName: alsa_output.pci.analog-stereo.monitor\n"
                            "\tDescription: Monitor of Built-in Audio\n"
                            "\tMonitor of Sink: alsa_output.pci.analog-stereo\n"
                            "\tProperties:\n\t\tdevice.description = \"x: y\"\n"
                            "Source #7\n"
                            "\tName: alsa_input.usb-Studio\n"
                            "\tDescription: Studio Mic: Front Ö\n"
                            "\tMonitor of Sink: n/a\n"
                            "Source #9\n"
                            "\tDescription: nameless\n";
    const QList<PactlOutput::Source> sources = PactlOutput::parseSources(text);
    QCOMPARE(sources.size(), 2);
    QCOMPARE(sources.at(0).isMonitor, true);
    QCOMPARE(sources.at(1).name, QString("alsa_input.usb-Studio"));
    QCOMPARE(sources.at(1).description, QString::fromUtf8("Studio Mic: Front Ö"));
    QCOMPARE(sources.at(1).isMonitor, false);
}

void tst_MicInputManager::pactlDefaultSource_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("source");
    QTest::newRow("get-default-source") << QByteArray("alsa_input.usb-Studio\n")
                                        << "alsa_input.usb-Studio";
    QTest::newRow("info") << QByteArray("Server Name: pulseaudio\nDefault Sink: out\n"
                                        "Default Source: alsa_input.pci\n")
                          << "alsa_input.pci";
    QTest::newRow("error text") << QByteArray("Connection failure: Connection refused\n") << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void tst_MicInputManager::pactlDefaultSource()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, source);
    QCOMPARE(PactlOutput::parseDefaultSource(text), source);
}

void tst_MicInputManager::failedSelectionStillAnnounced()
{
    QSignalSpy changed(m_service.get(), &SystemAudioInputService::stateChanged);
    m_backend->failSelection = true;
    QVERIFY(!m_service->selectDevice(kStudio.id));
    QVERIFY(!m_service->selectDevice("unknown")); // not listed: the server is not asked
    QCOMPARE(changed.size(), 2);
    QCOMPARE(m_backend->selections, QList<QByteArray>{kStudio.id});
}

void tst_MicInputManager::storedChoiceIsAppliedAtStart()
{
    storeChoice(kStudio.id, kStudio.name, false);
    MicInputManager manager(m_service.get());
    QCOMPARE(m_backend->defaultId, kStudio.id);
    QCOMPARE(manager.manualDeviceName(), kStudio.name);
    QVERIFY(!manager.isLockEnabled());
}

void tst_MicInputManager::lockPutsTheChoiceBack()
{
    storeChoice(kStudio.id, kStudio.name, true);
    MicInputManager manager(m_service.get());
    QSignalSpy changed(&manager, &MicInputManager::stateChanged);
    m_backend->selections.clear();

    m_backend->change({kBuiltIn, kStudio}, kBuiltIn.id); // another program moves the default
    QCOMPARE(m_backend->defaultId, kStudio.id);
    QCOMPARE(m_backend->selections, QList<QByteArray>{kStudio.id});
    QCOMPARE(changed.size(), 1);

    // The manager's own selection does not start another round.
    m_backend->change({kBuiltIn, kStudio}, kStudio.id);
    QCOMPARE(m_backend->selections.size(), 1);
    QCOMPARE(changed.size(), 2);
}

void tst_MicInputManager::lockWaitsForAnAbsentDevice()
{
    storeChoice(kStudio.id, kStudio.name, true);
    m_backend->devices = {kBuiltIn};
    MicInputManager manager(m_service.get());
    QVERIFY(m_backend->selections.isEmpty());
    m_backend->change({kBuiltIn, kHeadset}, kHeadset.id);
    QVERIFY(m_backend->selections.isEmpty());
    m_backend->change({kBuiltIn, kHeadset, kStudio}, kHeadset.id); // plugged in again
    QCOMPARE(m_backend->defaultId, kStudio.id);
}

void tst_MicInputManager::withoutLockReturningDeviceIsNotSelected()
{
    storeChoice(kStudio.id, kStudio.name, false);
    m_backend->devices = {kBuiltIn};
    MicInputManager manager(m_service.get());
    m_backend->change({kBuiltIn, kStudio}, kBuiltIn.id);
    QVERIFY(m_backend->selections.isEmpty());
    QVERIFY(manager.applySelection());
    QCOMPARE(m_backend->defaultId, kStudio.id);
}

void tst_MicInputManager::lockSwitchAndChoiceArePersisted()
{
    MicInputManager manager(m_service.get());
    QSignalSpy changed(&manager, &MicInputManager::stateChanged);
    manager.setManualDevice(kStudio.id, kStudio.name);
    QCOMPARE(m_backend->defaultId, kStudio.id); // chosen by hand: selected, lock or not
    const int afterChoice = changed.size();
    manager.setLockEnabled(true);
    QCOMPARE(changed.size(), afterChoice + 2); // the selection's notice and the switch
    manager.setLockEnabled(true);
    QCOMPARE(changed.size(), afterChoice + 2);

    QSettings settings(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    QCOMPARE(settings.value("MIC_INPUT_MANUAL_ID").toByteArray(), kStudio.id);
    QCOMPARE(settings.value("MIC_INPUT_MANUAL_NAME").toString(), kStudio.name);
    QCOMPARE(settings.value("MIC_INPUT_LOCK").toBool(), true);

    // Clearing the choice selects nothing.
    m_backend->selections.clear();
    manager.setManualDevice(QByteArray(), QString());
    QVERIFY(m_backend->selections.isEmpty());
    QVERIFY(manager.summaryText().isEmpty());
}

void tst_MicInputManager::summaryTexts()
{
    MicInputManager manager(m_service.get());
    QVERIFY(manager.summaryText().isEmpty());
    manager.setManualDevice(kStudio.id, "My Studio");
    QCOMPARE(manager.summaryText(), QString("My Studio"));
    QVERIFY(manager.manualDisconnectedDeviceText().isEmpty());
    m_backend->change({kBuiltIn}, kBuiltIn.id);
    const QString offline = QString::fromUtf8("My Studio [已离线]");
    QCOMPARE(manager.summaryText(), offline);
    QCOMPARE(manager.manualDisconnectedDeviceText(), offline);
    QCOMPARE(manager.deviceName(kBuiltIn.id), kBuiltIn.name);
    QVERIFY(manager.deviceName(kStudio.id).isEmpty());
    QVERIFY(!manager.deviceExists(QByteArray()));
}

void tst_MicInputManager::displayOrderIsStable()
{
    const SystemAudioInputDevice x{"X", "x"}, y{"Y", "y"}, z{"Z", "z"};
    m_backend->devices = {x, y};
    MicInputManager manager(m_service.get());
    QCOMPARE(ids(manager.orderedDevices()), (QList<QByteArray>{"x", "y"}));
    m_backend->devices = {z, y};
    QCOMPARE(ids(manager.orderedDevices()), (QList<QByteArray>{"y", "z"}));
    m_backend->devices = {x, z, y};
    QCOMPARE(ids(manager.orderedDevices()), (QList<QByteArray>{"y", "z", "x"}));
}

// The process-wide manager reads the inputs from the backend handed in before first use, and
// a later backend replaces it while the manager keeps the stored choice.
void tst_MicInputManager::processWideObjectsTakeTheGivenBackend()
{
    storeChoice(kStudio.id, "Studio Mic", false);
    auto first = std::make_unique<FakeBackend>();
    FakeBackend *firstBackend = first.get();
    first->devices = {kBuiltIn, kStudio};
    first->defaultId = kBuiltIn.id;
    SystemAudioInputService::setInstanceBackend(std::move(first));

    // The manager applies the stored choice when it is made, once a process: a run of this
    // function again in the same process finds it made and its choice kept.
    static bool made = false;
    MicInputManager *manager = MicInputManager::instance();
    QCOMPARE(ids(manager->availableDevices()), (QList<QByteArray>{kBuiltIn.id, kStudio.id}));
    if (!made)
        QCOMPARE(firstBackend->selections, QList<QByteArray>{kStudio.id});
    made = true;
    QCOMPARE(manager->manualDeviceId(), kStudio.id);
    QVERIFY(manager->manualDisconnectedDeviceText().isEmpty());

    QSignalSpy changed(manager, &MicInputManager::stateChanged);
    auto second = std::make_unique<FakeBackend>();
    FakeBackend *secondBackend = second.get();
    second->devices = {kHeadset};
    SystemAudioInputService::setInstanceBackend(std::move(second));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ids(manager->availableDevices()), QList<QByteArray>{kHeadset.id});
    QCOMPARE(manager->manualDisconnectedDeviceText(), QString::fromUtf8("Studio Mic [已离线]"));

    // Changes reported by the new backend reach the manager; the old one is gone.
    secondBackend->change({kHeadset, kStudio}, kHeadset.id);
    QCOMPARE(changed.count(), 2);
    QVERIFY(manager->manualDisconnectedDeviceText().isEmpty());
    QCOMPARE(SystemAudioInputService::instance()->availableDevices().size(), 2);
}

// The sound-server backend runs pactl from the search path under the C locale (its labels are
// translated otherwise) and never passes an identifier that the tool would take as an option.
void tst_MicInputManager::pactlBackendRunsTheTool()
{
    QTemporaryDir bin;
    const QString calls = bin.filePath("calls.txt");
    QFile script(bin.filePath("pactl"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "echo \"$@\" >> '" + calls.toUtf8() + "'\n"
                 "if [ \"$LC_ALL\" = C ]; then head='Source #'; else head='Quelle #'; fi\n"
                 "case \"$1\" in\n"
                 "list) printf '%s1\\n\\tName: alsa_input.usb\\n\\tDescription: USB Mic\\n"
                 "%s2\\n\\tName: alsa_output.monitor\\n\\tMonitor of Sink: alsa_output\\n' "
                 "\"$head\" \"$head\" ;;\n"
                 "get-default-source) echo alsa_input.usb ;;\n"
                 "esac\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    const QByteArray path = qgetenv("PATH");
    const QByteArray locale = qgetenv("LC_ALL");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    qputenv("LC_ALL", "de_DE.UTF-8");
    std::unique_ptr<AudioInputBackend> backend = createPactlAudioInputBackend();
    const QList<SystemAudioInputDevice> devices = backend->inputDevices();
    const QByteArray current = backend->defaultInputId();
    const bool optionRefused = !backend->setDefaultInput("--help");
    const bool selected = backend->setDefaultInput("alsa_input.usb");
    qputenv("PATH", path);
    if (locale.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", locale);

    QCOMPARE(ids(devices), QList<QByteArray>{"alsa_input.usb"});
    QCOMPARE(devices.first().name, QString("USB Mic"));
    QCOMPARE(current, QByteArray("alsa_input.usb"));
    QVERIFY(optionRefused);
    QVERIFY(selected);
    QFile log(calls);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray recorded = log.readAll();
    QVERIFY(recorded.contains("set-default-source alsa_input.usb\n"));
    QVERIFY(!recorded.contains("--help"));
}

QTEST_MAIN(tst_MicInputManager)
#include "tst_micinputmanager.moc"
