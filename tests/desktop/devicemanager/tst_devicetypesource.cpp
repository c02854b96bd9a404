#include "devicetypesource.h"

#include <QJsonDocument>
#include <QTest>

class tst_DeviceTypeSource : public QObject
{
    Q_OBJECT

private:
    static QJsonObject parse(const QByteArray& text) { return QJsonDocument::fromJson(text).object(); }

private slots:
    // A grid size that is missing, fractional, textual, zero or negative is not a
    // usable grid: the caller's fallback answers instead of a 0 that would drop keys.
    void gridSizes_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("given") << QByteArray(R"({"Rows":3,"Columns":5})") << 3 << 5;
        QTest::newRow("missing") << QByteArray(R"({"Columns":4})") << -7 << 4;
        QTest::newRow("fraction") << QByteArray(R"({"Rows":3.5,"Columns":5})") << -7 << 5;
        QTest::newRow("string") << QByteArray(R"({"Rows":"3","Columns":"5"})") << -7 << -7;
        QTest::newRow("negative") << QByteArray(R"({"Rows":-2,"Columns":-1})") << -7 << -7;
        QTest::newRow("zero") << QByteArray(R"({"Rows":0,"Columns":0})") << -7 << -7;
        QTest::newRow("beyond 32 bits") << QByteArray(R"({"Rows":3,"Columns":4294967296})") << 3 << -7;
        QTest::newRow("no layout") << QByteArray("null") << -7 << -7;
    }
    void gridSizes()
    {
        QFETCH(QByteArray, layout);
        QFETCH(int, rows);
        QFETCH(int, columns);
        const QJsonObject file = parse(R"({"DeviceType":{"T":{"Layout":)" + layout + "}}}");
        const DeviceTypeSource source = DeviceTypeSource::fromJson(file);
        QVERIFY(source.contains("T"));
        QCOMPARE(source.getRows("T", -7), rows);
        QCOMPARE(source.getColumns("T", -7), columns);
        QCOMPARE(source.getRows("Unknown", 9), 9);
        QCOMPARE(source.getColumns("Unknown", 9), 9);
    }

    void fixedAndLargeItems_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<QString>("fixedItem");
        QTest::addColumn<QByteArray>("largeItem");
        QTest::newRow("smallest key wins") << QByteArray(R"({"FixedItem":{"4_2":1,"3_2":{}}})") << "3_2" << QByteArray("{}");
        QTest::newRow("other key") << QByteArray(R"({"FixedItem":{"0_1":0}})") << "0_1" << QByteArray("{}");
        QTest::newRow("empty") << QByteArray(R"({"FixedItem":{}})") << "3_2" << QByteArray("{}");
        QTest::newRow("not an object") << QByteArray(R"({"FixedItem":[1]})") << "3_2" << QByteArray("{}");
        QTest::newRow("large") << QByteArray(R"({"FixedItem":{"3_2":1},"LargeItem":{"3_2":[2,1]}})") << "3_2"
                               << QByteArray(R"({"3_2":[2,1]})");
    }
    void fixedAndLargeItems()
    {
        QFETCH(QByteArray, layout);
        QFETCH(QString, fixedItem);
        QFETCH(QByteArray, largeItem);
        const DeviceTypeSource::DeviceTypeLayout parsed = DeviceTypeSource::DeviceTypeLayout::fromJson(parse(layout));
        QCOMPARE(parsed.fixedItem, fixedItem);
        QCOMPARE(parsed.largeItem, parse(largeItem));
    }

    void defaultsAndText()
    {
        const DeviceTypeSource::DeviceTypeInfo info;
        QCOMPARE(info.layout.columns, -1);
        QCOMPARE(info.layout.rows, -1);
        QCOMPARE(info.layout.fixedItem, QStringLiteral("3_2"));
        QVERIFY(info.layout.largeItem.isEmpty());

        QCOMPARE(DeviceTypeSource().toString(), QString());
        const DeviceTypeSource source = DeviceTypeSource::fromJson(parse(
            R"({"DeviceType":{"B":{"Layout":{"Rows":3,"Columns":5}},"A":{"Layout":{"Rows":2,"Columns":4}},"C":7}})"));
        QCOMPARE(source.toString(), QStringLiteral("A 2 4|B 3 5|C -1 -1|"));
        QVERIFY(DeviceTypeSource::fromJson(parse("[1]")).isEmpty());
        QVERIFY(DeviceTypeSource::fromJson(parse(R"({"DeviceType":[]})")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_DeviceTypeSource)
#include "tst_devicetypesource.moc"
