#include "fontsettings.h"

#include <QTest>

class tst_FontSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void color_data();
    void color();
    void travelsInVariant();
};

void tst_FontSettings::defaults()
{
    const FontSettings settings;
    QCOMPARE(settings.fontName, QStringLiteral("Source Han Sans SC"));
    QCOMPARE(settings.size, 7);
    QCOMPARE(settings.color, QStringLiteral("dfdfdf"));
    QCOMPARE(settings.align, QStringLiteral("center"));
    QVERIFY(settings.showTitle);
    QCOMPARE(settings.weight, 0);
    QVERIFY(!settings.feedbackType);

    const QJsonObject json = settings.toJson();
    QCOMPARE(json.size(), 6);
    QCOMPARE(json.value("FontName").toString(), QStringLiteral("Source Han Sans SC"));
    QCOMPARE(json.value("Size").toInt(), 7);
    // The default colour is light grey, not black.
    QCOMPARE(json.value("Color").toInt(), 0xDFDFDF);
    QCOMPARE(json.value("Align").toString(), QStringLiteral("center"));
    QCOMPARE(json.value("ShowTitle").toBool(false), true);
    QCOMPARE(json.value("Weight").toInt(-1), 0);

    FontSettings feedback;
    feedback.feedbackType = true;
    QCOMPARE(feedback.toJson(), json);
}

void tst_FontSettings::color_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("editor text") << "#12ab9f" << 0x12AB9F;
    QTest::newRow("bare hex") << "00ff00" << 0x00FF00;
    QTest::newRow("colour name") << "red" << 0xFF0000;
    QTest::newRow("alpha masked off") << "#80ff0000" << 0xFF0000;
    QTest::newRow("white") << "#ffffff" << 0xFFFFFF;
    QTest::newRow("not a colour") << "zzz" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("bare hex too long") << "dfdfdfd" << 0;
}

void tst_FontSettings::color()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    FontSettings settings;
    settings.color = text;
    QCOMPARE(settings.toJson().value("Color").toInt(-1), value);
}

void tst_FontSettings::travelsInVariant()
{
    FontSettings settings;
    settings.size = 12;
    settings.color = "#010203";
    const QVariant variant = QVariant::fromValue(settings);
    QVERIFY(QMetaType::fromName("FontSettings").isValid());
    QCOMPARE(variant.value<FontSettings>().toJson(), settings.toJson());
}

QTEST_GUILESS_MAIN(tst_FontSettings)
#include "tst_fontsettings.moc"
