#include "companionserver.h"

#include <soniracontrol.h>
#include <soniraplugin.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kServer = QStringLiteral("com.tavelo.sonira.pluginserver");
const QString kBundleFolder =
    QStringLiteral(TAVELO_SOURCE_DIR "/desktop/application/bundle/Tavelo/TaveloDeck/System/Plugins/com.tavelo.sonira.taveloPlugin/");
constexpr int kWait = 15000;

QJsonObject obj(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QJsonObject deviceList()
{
    return obj(R"({"cmd":20000,"subCmd":"listdevice","param":{
        "inputSources":[{"id":"Sonira Music 1","index":1,"mute0":true,"mute1":false,"volume0":0.4,"volume1":0.29},
                        {"id":"Sonira Game and Sonira Aux","index":1}],
        "outputSources":[{"id":"OUT1","index":1,"mute":false,"volume":0.2}]}})");
}

// The SVG text a key gets: the template with the level element before its last "</svg>".
QString levelText(const QString& base64)
{
    const QByteArray svg = QByteArray::fromBase64(base64.toLatin1());
    const int start = svg.lastIndexOf("<text x=\"98\" y=\"180\"");
    if (start < 0)
        return QString();
    const int open = svg.indexOf('>', start) + 1;
    return QString::fromUtf8(svg.mid(open, svg.indexOf("</text>", open) - open));
}

}  // namespace

// The audio companion: the commands each action sends, the level images of its keys, and the
// plug-in that sends them, against a loopback companion.
class tst_Sonira : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parameters_data();
    void parameters();
    void commandFrames_data();
    void commandFrames();
    void keyImages_data();
    void keyImages();
    void pluginSendsImagesAndUnavailable();

private:
    QTemporaryDir m_config;
};

void tst_Sonira::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_Sonira::parameters_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("type 3") << QByteArray(R"({"type":3})")
                            << QByteArray(R"({"id":"","index":1,"source":1,"step":5,"time":0,"type":1,"volume":50})");
    QTest::newRow("source 5") << QByteArray(R"({"source":5})")
                              << QByteArray(R"({"id":"","index":1,"source":1,"step":5,"time":0,"type":1,"volume":50})");
    QTest::newRow("ranges") << QByteArray(R"({"time":9,"volume":-5,"step":0,"index":0})")
                            << QByteArray(R"({"id":"","index":1,"source":1,"step":1,"time":6,"type":1,"volume":0})");
    QTest::newRow("step -30") << QByteArray(R"({"step":-30})")
                              << QByteArray(R"({"id":"","index":1,"source":1,"step":-25,"time":0,"type":1,"volume":50})");
    QTest::newRow("step 40") << QByteArray(R"({"step":40,"type":4})")
                             << QByteArray(R"({"id":"","index":1,"source":1,"step":25,"time":0,"type":4,"volume":50})");
}

void tst_Sonira::parameters()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, stored);
    QCOMPARE(SoniraActionParam::fromJson(obj(input), soniraInput).toJson(), obj(stored));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Sonira source corrected from uuid"));
    QCOMPARE(SoniraActionParam::fromJson(obj(R"({"source":2})"), soniraInput).source, 1);
}

void tst_Sonira::commandFrames_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<QByteArray>("frame");  // empty: nothing is sent
    QTest::newRow("set volume") << soniraInput << QByteArray(R"({"id":"A","type":1,"volume":75,"time":3,"index":2})")
                                << QByteArray(R"({"cmd":10000,"subCmd":"volume","param":{"id":"A","index":2,"source":1,"time":1.5,"volume":0.75}})");
    QTest::newRow("step") << soniraOutput << QByteArray(R"({"id":"O","type":2,"step":-5})")
                          << QByteArray(R"({"cmd":10000,"subCmd":"volumeStep","param":{"id":"O","index":1,"source":2,"step":-0.05}})");
    QTest::newRow("mute") << soniraInput << QByteArray(R"({"id":"A","type":4,"index":3})")
                          << QByteArray(R"({"cmd":10000,"subCmd":"mute","param":{"id":"A","index":3,"source":1}})");
    QTest::newRow("monitor on output") << soniraOutput << QByteArray(R"({"type":8})")
                                       << QByteArray(R"({"cmd":10000,"subCmd":"monitor","param":{}})");
    QTest::newRow("monitor on input") << soniraInput << QByteArray(R"({"type":8})") << QByteArray();
    QTest::newRow("no side") << QStringLiteral("com.tavelo.tavelodeck.sonira.x") << QByteArray(R"({"type":1})") << QByteArray();
}

void tst_Sonira::commandFrames()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, param);
    QFETCH(QByteArray, frame);
    CompanionServer companion(kServer);
    QVERIFY(companion.start());
    SoniraControl link;
    QTRY_COMPARE_WITH_TIMEOUT(companion.received.size(), 1, kWait);  // the device query
    link.keyEvent(KEY_TYPE_KNOB_LEFT, KEY_STATUS_PRESSED, action, SoniraActionParam::fromJson(obj(param), action));
    link.keyEvent(KEY_TYPE_KEY, KEY_STATUS_RELEASED, action, SoniraActionParam::fromJson(obj(param), action));
    link.keyEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED, action, SoniraActionParam::fromJson(obj(param), action));
    link.deviceList();  // a marker behind whatever the press sent
    QTRY_COMPARE_WITH_TIMEOUT(QJsonDocument::fromJson(companion.received.last().toUtf8()).object().value("cmd").toInt(),
                              20000, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(companion.received.size() >= 2, kWait);
    const QStringList commands = companion.received.mid(1, companion.received.size() - 2);
    if (frame.isEmpty()) {
        QVERIFY(commands.isEmpty());
        return;
    }
    QCOMPARE(commands.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(commands.first().toUtf8()).object(), obj(frame));
}

void tst_Sonira::keyImages_data()
{
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<QString>("file");  // empty: no image
    QTest::addColumn<QString>("text");
    QTest::newRow("input muted, monitor") << QByteArray(R"({"source":1,"type":4,"index":1,"id":"Sonira Music 1"})")
                                          << "input/musicmonitormute.svg" << "40%";
    QTest::newRow("input, both mixes") << QByteArray(R"({"source":1,"type":4,"index":3,"id":"Sonira Music 1"})")
                                       << "input/musicallmute.svg" << "40 | 28";  // 0.29 × 100 truncates to 28
    QTest::newRow("earlier name wins") << QByteArray(R"({"source":1,"type":4,"index":2,"id":"Sonira Game and Sonira Aux"})")
                                       << "input/gamestream.svg" << "0%";
    QTest::newRow("unknown input") << QByteArray(R"({"source":1,"type":4,"index":1,"id":"Mic"})")
                                   << "input/inputmonitor.svg" << "--%";
    QTest::newRow("outputs, one missing") << QByteArray(R"({"source":2,"type":4,"index":3})") << "output/outputall.svg"
                                          << "20 | --";
    QTest::newRow("set volume") << QByteArray(R"({"source":1,"type":1,"id":"Sonira Music 1"})") << "input/musicset.svg"
                                << QString();
    QTest::newRow("step down") << QByteArray(R"({"source":2,"type":2,"step":-5})") << "decrease.svg" << QString();
    QTest::newRow("monitor") << QByteArray(R"({"source":2,"type":8})") << QString() << QString();
    QTest::newRow("no side") << QByteArray(R"({"type":4})") << QString() << QString();
}

void tst_Sonira::keyImages()
{
    QFETCH(QByteArray, param);
    QFETCH(QString, file);
    QFETCH(QString, text);
    CompanionServer companion(kServer);
    companion.answer(20000, "listdevice", deviceList());
    QVERIFY(companion.start());
    SoniraControl link;
    link.setPluginFolder(kBundleFolder);
    QSignalSpy changed(&link, &SoniraControl::deviceChanged);
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, kWait);
    const QString image = link.getDeviceSvgData64(obj(param));
    if (file.isEmpty()) {
        QVERIFY(image.isEmpty());
        return;
    }
    QVERIFY(!image.isEmpty());
    QFile templ(kBundleFolder + QStringLiteral("images/key/") + file);
    QVERIFY(templ.open(QIODevice::ReadOnly | QIODevice::Text));
    QByteArray expected = templ.readAll();
    if (!text.isEmpty()) {
        expected.insert(expected.lastIndexOf("</svg>"),
                        QStringLiteral(R"(<text x="98" y="180" text-anchor="middle" font-family="Arial" font-size="40" fill="gray">%1</text>)")
                            .arg(text)
                            .toUtf8());
    }
    QCOMPARE(image, QString::fromLatin1(expected.toBase64()));
    QCOMPARE(levelText(image), text);
}

void tst_Sonira::pluginSendsImagesAndUnavailable()
{
    CompanionServer companion(kServer);
    companion.answer(20000, "listdevice", deviceList());
    SoniraPlugin plugin;
    plugin.control()->setPluginFolder(kBundleFolder);
    QSignalSpy icons(&plugin, &DeclareInterface::runtimeIconUpdated);
    QSignalSpy unavailable(&plugin, &DeclareInterface::unavailableUpdated);
    const PluginActionRef ref{soniraInput, "m1", "0_0", {}};
    const QJsonObject param = obj(R"({"type":4,"index":1,"id":"Sonira Music 1"})");
    plugin.addAction(PluginActionPayload{ref, param, {}});
    QCOMPARE(icons.size(), 1);  // the link is down: the level is "--"
    QCOMPARE(levelText(icons.last().first().value<PluginRuntimeIconUpdate>().icons.toObject().value("data").toString()),
             QStringLiteral("--%"));
    plugin.actionRun(PluginActionPayload{ref, param, {}});
    QCOMPARE(unavailable.size(), 1);

    QVERIFY(companion.start());
    QTRY_VERIFY_WITH_TIMEOUT(icons.size() >= 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(
        levelText(icons.last().first().value<PluginRuntimeIconUpdate>().icons.toObject().value("data").toString()),
        QStringLiteral("40%"), kWait);
    // A pushed volume redraws the mute key of that input.
    companion.send(obj(R"({"cmd":30000,"subCmd":"volume","param":{"id":"Sonira Music 1","index":1,"source":1,"value":0.567}})"));
    QTRY_COMPARE_WITH_TIMEOUT(
        levelText(icons.last().first().value<PluginRuntimeIconUpdate>().icons.toObject().value("data").toString()),
        QStringLiteral("56%"), kWait);
    const auto update = icons.last().first().value<PluginRuntimeIconUpdate>();
    QCOMPARE(update.icons.toObject().value("source").toString(), QStringLiteral("base64"));
    QCOMPARE(update.icons.toObject().value("type").toString(), QStringLiteral("svg"));
}

QTEST_MAIN(tst_Sonira)
#include "tst_sonira.moc"
