#include "devicecommand.h"
#include "devicemessagehandler.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

// Records every signal the handler emits, in order, as "name(arg, arg, ...)".
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(DeviceMessageHandler *handler)
    {
        const QMetaObject *meta = handler->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            auto *spy = new QSignalSpy(handler, method);
            m_spies.append({QString::fromLatin1(method.name()), spy});
        }
    }
    ~SignalRecorder() override
    {
        for (auto &entry : m_spies)
            delete entry.second;
    }
    QStringList emitted() const
    {
        QStringList out;
        for (const auto &entry : m_spies) {
            for (const QList<QVariant> &args : *entry.second) {
                QStringList values;
                for (const QVariant &arg : args)
                    values << arg.toString();
                out << entry.first + QLatin1Char('(') + values.join(QLatin1String(", ")) + QLatin1Char(')');
            }
        }
        return out;
    }

private:
    QList<QPair<QString, QSignalSpy *>> m_spies;
};

class tst_DeviceMessageHandler : public QObject
{
    Q_OBJECT
private slots:
    void parseCommand_data();
    void parseCommand();
    void commandToString_data();
    void commandToString();
    void messages_data();
    void messages();
    void customCode_data();
    void customCode();
    void strictFailureWarnsWithFlashId();
};

void tst_DeviceMessageHandler::parseCommand_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("command");
    QTest::newRow("exact") << "deviceKeyEvent" << 0;
    QTest::newRow("capital first") << "DeviceKeyEvent" << 0;
    QTest::newRow("capitals") << "DEVICEKEYEVENT" << 0;
    QTest::newRow("version is 3") << "deviceVersion" << 3;
    QTest::newRow("flash id is 4") << "deviceflashid" << 4;
    QTest::newRow("flash id camel") << "deviceFlashId" << 4;
    QTest::newRow("shortcut 2 is its own") << "deviceButtonShortcutFunction2" << 7;
    QTest::newRow("shortcut") << "deviceButtonShortcutFunction" << 6;
    QTest::newRow("hooks mode") << "deviceHooksMode" << 33;
    QTest::newRow("dongle reboot") << "dongleReboot" << 32;
    QTest::newRow("leading blank") << " deviceBattery" << 34;
    QTest::newRow("partial") << "battery" << 34;
    QTest::newRow("empty") << "" << 34;
}

void tst_DeviceMessageHandler::parseCommand()
{
    QFETCH(QString, type);
    QFETCH(int, command);
    QCOMPARE(int(::parseCommand(type)), command);
}

void tst_DeviceMessageHandler::commandToString_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "KeyEvent";
    QTest::newRow("25") << 25 << "TurnletLedParams";
    QTest::newRow("33") << 33 << "DeviceHooksMode";
    QTest::newRow("34") << 34 << "Unknown";
    QTest::newRow("-1") << -1 << "Unknown";
    QTest::newRow("99") << 99 << "Unknown";
}

void tst_DeviceMessageHandler::commandToString()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(::commandToString(DeviceCommand(value)), name);
}

void tst_DeviceMessageHandler::messages_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("expected");
    const auto none = QStringList();
    QTest::newRow("key event") << R"({"type":"deviceKeyEvent","index":2,"status":1})"
                               << QStringList{"dialKeyPressed(F, 2, 1)"};
    QTest::newRow("key event, no status") << R"({"type":"deviceKeyEvent","index":2})"
                                          << QStringList{"dialKeyPressed(F, 2, 0)"};
    QTest::newRow("key index as text") << R"({"type":"deviceKeyEvent","index":"2"})" << none;
    QTest::newRow("key index missing") << R"({"type":"deviceKeyEvent","status":1})" << none;
    QTest::newRow("key index fractional is refused, not key 0") << R"({"type":"deviceKeyEvent","index":2.5})" << none;
    QTest::newRow("key index beyond int") << R"({"type":"deviceKeyEvent","index":1e12})" << none;
    QTest::newRow("key index negative whole") << R"({"type":"deviceKeyEvent","index":-1})"
                                              << QStringList{"dialKeyPressed(F, -1, 0)"};
    QTest::newRow("battery charging 2") << R"({"type":"deviceBattery","battery":150,"charging":2})"
                                        << QStringList{"deviceBatteryUpdated(F, 150, true, true)"};
    QTest::newRow("battery without charging") << R"({"type":"deviceBattery","battery":40})"
                                              << QStringList{"deviceBatteryUpdated(F, 40, true, false)"};
    QTest::newRow("battery as text") << R"({"type":"deviceBattery","battery":"40"})" << none;
    QTest::newRow("version with code") << R"({"type":"deviceVersion","version":"1.2.3","customCode":" 400049 "})"
                                       << QStringList{"deviceFirmwareVersionReceived(F, 1.2.3, 3)"};
    QTest::newRow("version with numeric code") << R"({"type":"deviceVersion","version":"1.2.3","customCode":410000})"
                                               << QStringList{"deviceFirmwareVersionReceived(F, 1.2.3, 0)"};
    QTest::newRow("version as number") << R"({"type":"deviceVersion","version":1})" << none;
    QTest::newRow("serial") << R"({"type":"deviceSN","code":"ABCDEQ150N1234567"})"
                            << QStringList{"deviceSnReceived(F, ABCDEQ150N1234567)"};
    QTest::newRow("serial missing") << R"({"type":"deviceSN"})" << none;
    QTest::newRow("flash id") << R"({"type":"deviceflashid","flashId":"G"})" << QStringList{"deviceFlashIDReceived(F, G)"};
    QTest::newRow("mac from macAddress first") << R"({"type":"deviceMacAddress","macAddress":"aa:bb","code":"cc"})"
                                               << QStringList{"deviceMacAddressReceived(F, aa:bb)"};
    QTest::newRow("mac from code") << R"({"type":"deviceMacAddress","code":"cc"})"
                                   << QStringList{"deviceMacAddressReceived(F, cc)"};
    QTest::newRow("mac missing") << R"({"type":"deviceMacAddress"})" << none;
    QTest::newRow("device progress") << R"({"type":"deviceUpgradeProgress","progress":42})"
                                     << QStringList{"deviceUpgradeProgress(42)"};
    QTest::newRow("device progress missing") << R"({"type":"deviceUpgradeProgress"})" << none;
    QTest::newRow("device error") << R"({"type":"deviceUpgradeError","errorCode":7})"
                                  << QStringList{"deviceUpgradeError(7)"};
    QTest::newRow("device error missing") << R"({"type":"deviceUpgradeError"})" << none;
    QTest::newRow("device success") << R"({"type":"deviceUpgradeSuccess"})" << QStringList{"deviceUpgradeSuccess(F)"};
    QTest::newRow("device reboot") << R"({"type":"deviceReboot"})" << QStringList{"deviceReboot()"};
    QTest::newRow("dongle progress default") << R"({"type":"dongleUpgradeProgress"})"
                                             << QStringList{"dongleUpgradeProgress(0)"};
    QTest::newRow("dongle error default") << R"({"type":"dongleUpgradeError"})" << QStringList{"dongleUpgradeError(0)"};
    QTest::newRow("dongle success") << R"({"type":"dongleUpgradeSuccess"})" << QStringList{"dongleUpgradeSuccess(F)"};
    QTest::newRow("dongle reboot") << R"({"type":"dongleReboot"})" << QStringList{"dongleReboot()"};
    QTest::newRow("hooks mode") << R"({"type":"deviceHooksMode","status":1})" << QStringList{"deviceHooksMode(F, 1)"};
    QTest::newRow("motor") << R"({"type":"deviceMotorStrength","value":3})"
                           << QStringList{"deviceMotorVibrationParams(F, 3)"};
    QTest::newRow("motor missing") << R"({"type":"deviceMotorStrength"})" << none;
    QTest::newRow("sleep") << R"({"type":"deviceSleepTime","time":300})" << QStringList{"deviceSleepTimeParams(F, 300)"};
    QTest::newRow("standby") << R"({"type":"deviceStandbyTime","time":60})"
                             << QStringList{"deviceStandbyTimeParams(F, 60)"};
    QTest::newRow("standby as text") << R"({"type":"deviceStandbyTime","time":"60"})" << none;
    QTest::newRow("lights, first LED 3 counts")
        << R"({"type":"deviceIndicatorLightAllParams","currentMode":2,"allOnModeBrightnessLevel":4,"workModeDatas":[5,{"index":1,"alwaysOnBrightnessLevel":1},{"index":3,"alwaysOnBrightnessLevel":7},{"index":3,"alwaysOnBrightnessLevel":9}]})"
        << QStringList{"deviceIndicatorLightAllParams(F, 2, 4, 7)"};
    QTest::newRow("lights, empty array") << R"({"type":"deviceIndicatorLightAllParams","currentMode":2,"allOnModeBrightnessLevel":4,"workModeDatas":[]})"
                                         << QStringList{"deviceIndicatorLightAllParams(F, 2, 4, -1)"};
    QTest::newRow("lights, array is an object") << R"({"type":"deviceIndicatorLightAllParams","currentMode":2,"allOnModeBrightnessLevel":4,"workModeDatas":{"index":3}})"
                                                << QStringList{"deviceIndicatorLightAllParams(F, 2, 4, -1)"};
    QTest::newRow("lights, level missing") << R"({"type":"deviceIndicatorLightAllParams","currentMode":2})" << none;
    QTest::newRow("light mode") << R"({"type":"deviceIndicatorLightCurrentMode","mode":2})"
                                << QStringList{"deviceIndicatorLightCurrentMode(F, 2)"};
    QTest::newRow("turnlet led defaults solid") << R"({"type":"deviceTurnletLedParams","currentMode":1,"breatheSpeed":2,"brightness":3})"
                                                << QStringList{"deviceTurnletLedParams(F, 1, 1, 2, 3)"};
    QTest::newRow("turnlet led without brightness") << R"({"type":"deviceTurnletLedParams","currentMode":1,"breatheSpeed":2,"workModeType":2})"
                                                    << none;
    QTest::newRow("mic level") << R"({"type":"deviceMicNRLevel","level":2,"lowParam":5})"
                               << QStringList{"deviceMicNRLevelReceived(F, 2)"};
    QTest::newRow("shortcut 2 is dropped") << R"({"type":"deviceButtonShortcutFunction2"})" << none;
    QTest::newRow("receiver serial is unsupported") << R"({"type":"dongleSN","code":"X"})" << none;
    QTest::newRow("active is unsupported") << R"({"type":"deviceActive","active":true})" << none;
    QTest::newRow("unknown type") << R"({"type":"nonsense"})" << none;
    QTest::newRow("type not a string") << R"({"type":3})" << none;
    QTest::newRow("array") << R"([{"type":"deviceReboot"}])" << none;
    QTest::newRow("not JSON") << "deviceReboot" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("truncated") << R"({"type":"deviceKeyEvent","index":)" << none;
}

void tst_DeviceMessageHandler::messages()
{
    QFETCH(QString, json);
    QFETCH(QStringList, expected);
    DeviceMessageHandler handler;
    SignalRecorder recorder(&handler);
    handler.onRawMessageReceived(QStringLiteral("F"), json);
    QCOMPARE(recorder.emitted(), expected);
    // A message never changes the handling of the next one.
    SignalRecorder next(&handler);
    handler.onRawMessageReceived(QStringLiteral("F"), QStringLiteral(R"({"type":"deviceReboot"})"));
    QCOMPARE(next.emitted(), QStringList{"deviceReboot()"});
}

void tst_DeviceMessageHandler::customCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::newRow("wireless key") << "410000" << 1;
    QTest::newRow("dial") << "400037" << 2;
    QTest::newRow("small dial") << "400049" << 3;
    QTest::newRow("small dial with blanks") << "  400049\t" << 3;
    QTest::newRow("other") << "400050" << 0;
    QTest::newRow("empty") << "" << 0;
}

void tst_DeviceMessageHandler::customCode()
{
    QFETCH(QString, code);
    QFETCH(int, kind);
    QCOMPARE(customCodeToDeviceType(code), kind);
}

void tst_DeviceMessageHandler::strictFailureWarnsWithFlashId()
{
    DeviceMessageHandler handler;
    QTest::ignoreMessage(QtWarningMsg, "[KeyEvent][Error] Missing or invalid 'index': F7");
    handler.onRawMessageReceived(QStringLiteral("F7"), QStringLiteral(R"({"type":"deviceKeyEvent","index":2.5})"));
    QTest::ignoreMessage(QtWarningMsg, "[Battery][Error] Missing or invalid 'battery': F7");
    handler.onRawMessageReceived(QStringLiteral("F7"), QStringLiteral(R"({"type":"deviceBattery"})"));
}

QTEST_GUILESS_MAIN(tst_DeviceMessageHandler)
#include "tst_devicemessagehandler.moc"
