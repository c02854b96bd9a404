#include "plugindef.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {
QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QStringList keysOf(const QJsonObject& deviceForm)
{
    QStringList keys;
    for (const QJsonValue& item : deviceForm.value(QStringLiteral("items")).toArray())
        keys << item.toObject().value(QStringLiteral("key")).toString();
    return keys;
}
} // namespace

// Feedback layouts of knob screens: reading, layer updates and the device form.
class tst_PluginLayout : public QObject
{
    Q_OBJECT

private slots:
    void readAndWriteItem();
    void missingAndMalformedKeys();
    void scaling_data();
    void scaling();
    void deviceForm();
    void layerUpdates();
    void rangeUpdateKeepsAbsentEnd();
};

void tst_PluginLayout::readAndWriteItem()
{
    const QJsonObject source = json(R"({"key": "bar1", "type": "bar", "enabled": true, "rect": [10, 20, 30, 40],
        "background": "#000", "zOrder": 3, "color": "white", "text": "t", "alignment": "left", "font": {"size": 12},
        "bar_bg_c": "a", "bar_border_c": "b", "bar_fill_c": "c", "border_w": 0, "range": {"min": -5, "max": 50},
        "subtype": 2, "value": 42, "opacity": 0.5})");
    const PluginLayoutItem item = PluginLayoutItem::fromJson(source);
    QCOMPARE(item.type, int(PluginLayoutItem::Bar));
    QCOMPARE(item.rect.left(), 10);
    QCOMPARE(item.rect.top(), 20);
    QCOMPARE(item.rect.right(), 39);
    QCOMPARE(item.rect.bottom(), 59);
    QCOMPARE(item.barValue, 42);
    QVERIFY(item.hasRange);
    QCOMPARE(item.min, -5);
    QCOMPARE(item.max, 50);

    QJsonObject expected = source;
    expected.remove("key");
    expected.insert("opacity", 1);
    QCOMPARE(item.toJson(false), expected);
    // The device form has no stacking order.
    expected.remove("zOrder");
    QCOMPARE(item.toJson(true), expected);

    // A picture layer always writes its value; a text layer never reads or writes one.
    const PluginLayoutItem picture = PluginLayoutItem::fromJson(json(R"({"key": "icon", "type": "pixmap", "value": "", "rect": [0,0,1,1]})"));
    QVERIFY(picture.toJson(false).contains("value"));
    const PluginLayoutItem text = PluginLayoutItem::fromJson(json(R"({"key": "t", "type": "text", "value": "x", "rect": [0,0,1,1]})"));
    QVERIFY(!text.toJson(false).contains("value"));
    QVERIFY(!text.toJson(false).contains("text"));
}

void tst_PluginLayout::missingAndMalformedKeys()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Key not found: \"type\""));
    QTest::ignoreMessage(QtWarningMsg, "PluginLayoutItem parseJson: error arg rect");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Key not found: \"min\""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Key not found: \"max\""));
    const PluginLayoutItem bare = PluginLayoutItem::fromJson(json(R"({"key": "k", "rect": [1, 2, 3]})"));
    QCOMPARE(bare.type, int(PluginLayoutItem::Unknown));
    QCOMPARE(bare.toJson(false).value("type").toString(), QStringLiteral("unknonw"));
    QCOMPARE(bare.toJson(false).value("rect").toArray(), (QJsonArray{0, 0, 0, 0}));
    QVERIFY(!bare.hasRange);
    QCOMPARE(bare.min, 0);
    QCOMPARE(bare.max, 100);
    const QJsonObject written = bare.toJson(false);
    for (const char* absent : {"range", "border_w", "subtype", "background", "color"})
        QVERIFY2(!written.contains(absent), absent);
    QCOMPARE(written.value("opacity").toInt(), 1);

    QCOMPARE(PluginLayoutItem::fromJson(json(R"({"type": "Text"})")).type, int(PluginLayoutItem::Unknown));
    QCOMPARE(PluginLayoutItem::fromJson(json(R"({"rect": [0, 0, 12.5, 40]})")).rect.width(), 0);
    const PluginLayoutItem emptyRange = PluginLayoutItem::fromJson(json(R"({"range": {}})"));
    QVERIFY(emptyRange.hasRange);
    QCOMPARE(emptyRange.toJson(false).value("range").toObject(), json(R"({"min": 0, "max": 100})"));

    // Two layers with one key: the later one wins; a layer without key is skipped.
    const PluginLayout layout = PluginLayout::fromJson(
        json(R"({"id": "L", "items": [{"key": "a", "text": "1"}, {"text": "x"}, {"key": "a", "text": "2"}]})"), "/p/");
    QCOMPARE(layout.items.size(), 1);
    QCOMPARE(layout.items.value("a").text, QStringLiteral("2"));
    QCOMPARE(layout.path, QStringLiteral("/p/"));
}

void tst_PluginLayout::scaling_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("painted");
    QTest::newRow("126") << 126 << 36;
    QTest::newRow("140") << 140 << 40;
    QTest::newRow("35") << 35 << 10;
    QTest::newRow("105") << 105 << 30;
    QTest::newRow("-35") << -35 << -10;
}

void tst_PluginLayout::scaling()
{
    QFETCH(int, device);
    QTEST(PluginLayoutItem::transInteger(device), "painted");
    QCOMPARE(PluginLayoutItem::transDeviceInteger(device), device);
    const QRect painted = PluginLayoutItem::transPaintRect(QRect(10, 20, 30, 40));
    QCOMPARE(painted, QRect(3, 6, 9, 11));
}

void tst_PluginLayout::deviceForm()
{
    PluginLayout layout = PluginLayout::fromJson(json(R"({"id": "L", "items": [
        {"key": "a", "type": "text", "zOrder": 2, "rect": [0,0,10,10]},
        {"key": "c", "type": "text", "zOrder": 1, "rect": [0,0,10,10], "enabled": false},
        {"key": "b", "type": "text", "zOrder": 1, "rect": [0,0,10,10], "text": "hi"},
        {"key": "icon", "type": "pixmap", "zOrder": 0, "rect": [0,0,10,10], "value": ""}]})"), QString());
    QJsonObject form = layout.toDeviceJson();
    QCOMPARE(keysOf(form), (QStringList{"b", "c", "a"}));
    for (const QJsonValue& item : form.value("items").toArray())
        QVERIFY(!item.toObject().contains("zOrder"));
    QVERIFY(!form.value("items").toArray().at(2).toObject().contains("text"));
    layout.updateIcon("/keys/icon.png");
    QCOMPARE(keysOf(layout.toDeviceJson()), (QStringList{"icon", "b", "c", "a"}));
    QCOMPARE(PluginLayout().toDeviceJson(), json(R"({"items": []})"));
}

void tst_PluginLayout::layerUpdates()
{
    PluginLayout layout = PluginLayout::fromJson(json(R"({"id": "L", "items": [
        {"key": "title", "type": "text", "enabled": true, "rect": [0,0,10,10], "text": "T"},
        {"key": "bar", "type": "bar", "rect": [0,0,10,10], "value": 5}]})"), QString());
    // "enabled" is the file's key; updates say "enable".
    layout.updateItem("title", json(R"({"enabled": false})"));
    QVERIFY(layout.items["title"].enabled);
    layout.updateItem("title", json(R"({"enable": false, "text": "New", "value": "ignored", "type": "bar"})"));
    QVERIFY(!layout.items["title"].enabled);
    QCOMPARE(layout.items["title"].text, QStringLiteral("New"));
    QCOMPARE(layout.items["title"].type, int(PluginLayoutItem::Text));
    QVERIFY(layout.items["title"].value.isEmpty());

    layout.updateItem("bar", json(R"({"value": "7"})"));
    QCOMPARE(layout.items["bar"].barValue, 0);
    QTest::ignoreMessage(QtWarningMsg, "PluginLayoutItem parseJson: error arg rect");
    layout.updateItem("bar", json(R"({"value": 9, "rect": [1, 2]})"));
    QCOMPARE(layout.items["bar"].barValue, 9);
    QCOMPARE(layout.items["bar"].rect, QRect(0, 0, 10, 10));

    // Unknown layers change nothing, and updateIcon makes no icon layer.
    const QMap<QString, PluginLayoutItem> before = layout.items;
    layout.updateItem("nope", json(R"({"text": "x"})"));
    layout.updateIcon("/x.png");
    QCOMPARE(layout.items.keys(), before.keys());
    QVERIFY(!layout.hasIcon());
    layout.updateTitle("Title");
    QCOMPARE(layout.getTitle().text, QStringLiteral("Title"));
    layout.modifyTitle([](PluginLayoutItem& item) { item.color = "red"; });
    QCOMPARE(layout.getTitle().color, QStringLiteral("red"));
}

void tst_PluginLayout::rangeUpdateKeepsAbsentEnd()
{
    PluginLayout layout = PluginLayout::fromJson(
        json(R"({"id": "L", "items": [{"key": "bar", "type": "bar", "rect": [0,0,10,10], "range": {"min": 10, "max": 90}}]})"),
        QString());
    layout.updateItem("bar", json(R"({"range": {"max": 200}})"));
    QCOMPARE(layout.items["bar"].min, 10);
    QCOMPARE(layout.items["bar"].max, 200);
    layout.updateItem("bar", json(R"({"range": {"min": -1}})"));
    QCOMPARE(layout.items["bar"].min, -1);
    QCOMPARE(layout.items["bar"].max, 200);
    QVERIFY(layout.items["bar"].hasRange);
}

QTEST_GUILESS_MAIN(tst_PluginLayout)
#include "tst_pluginlayout.moc"
