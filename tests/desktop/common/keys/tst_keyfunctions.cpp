#include "keyfunctions.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QTest>

namespace {

class MapTranslator : public QTranslator
{
public:
    explicit MapTranslator(QHash<QPair<QString, QString>, QString> texts)
        : m_texts(std::move(texts))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return m_texts.value({QString::fromUtf8(context), QString::fromUtf8(source)});
    }

private:
    QHash<QPair<QString, QString>, QString> m_texts;
};

} // namespace

class tst_KeyFunctions : public QObject
{
    Q_OBJECT

private slots:
    void mediaKeys_data();
    void mediaKeys();
    void functions_data();
    void functions();
    void registriesInIdOrder();
    void displayNamesTranslate();
};

void tst_KeyFunctions::mediaKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("media");
    QTest::addColumn<int>("code");
    QTest::newRow("mute") << "AD" << true << 11;
    QTest::newRow("volume up") << "AF" << true << 12;
    QTest::newRow("volume down") << "AE" << true << 13;
    QTest::newRow("play pause") << "B3" << true << 7;
    QTest::newRow("next") << "B0" << true << 8;
    QTest::newRow("previous") << "B1" << true << 9;
    QTest::newRow("brightness up") << "8888" << true << 88;
    QTest::newRow("brightness down") << "8989" << true << 89;
    QTest::newRow("open computer") << "5B|45" << true << 16;
    QTest::newRow("stop has no code") << "B2" << true << -1;
    QTest::newRow("browser back") << "A6" << true << -1;
    QTest::newRow("lower case") << "ad" << false << -1;
    QTest::newRow("function id") << "func.mute" << false << -1;
    QTest::newRow("shortcut") << "37|6" << false << -1;
}

void tst_KeyFunctions::mediaKeys()
{
    QFETCH(QString, name);
    QFETCH(bool, media);
    QFETCH(int, code);
    const MediaKeyConverter *converter = MediaKeyConverter::instance();
    QCOMPARE(converter->isMediaKey(name), media);
    QCOMPARE(MediaKeys::allKeys().contains(name), media);
    QCOMPARE(converter->toKeyCode(name), code);
    if (code >= 0)
        QCOMPARE(converter->toString(code), name);

    const QVariant value = converter->convertToVariant(name);
    if (media) {
        QCOMPARE(value.typeId(), QMetaType::Int);
        QCOMPARE(value.toInt(), code);
    } else {
        QCOMPARE(value.typeId(), QMetaType::QString);
        QCOMPARE(value.toString(), name);
    }
}

void tst_KeyFunctions::functions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("knob");
    QTest::addColumn<QString>("name");
    QTest::newRow("undo") << "func.undo" << "37|6" << "" << "撤销";
    QTest::newRow("redo") << "func.redo" << "37|38|6" << "" << "重做";
    QTest::newRow("copy") << "func.copy" << "37|8" << "" << "复制";
    QTest::newRow("paste") << "func.paste" << "37|9" << "" << "粘贴";
    QTest::newRow("play pause") << "func.play_pause" << "B3" << "" << "播放/暂停";
    QTest::newRow("next") << "func.next_track" << "B0" << "B0" << "下一曲";
    QTest::newRow("previous") << "func.prev_track" << "B1" << "B1" << "上一曲";
    QTest::newRow("volume up") << "func.volume_up" << "AF" << "" << "音量+";
    QTest::newRow("volume down") << "func.volume_down" << "AE" << "" << "音量-";
    // A knob press set to mute reaches the accessory through the button text.
    QTest::newRow("mute") << "func.mute" << "AD" << "" << "静音";
    QTest::newRow("open computer") << "func.open_computer" << "5B|45" << "" << "未知功能";
    QTest::newRow("stop") << "func.media_stop" << "B2" << "" << "停止";
    QTest::newRow("volume up knob") << "func.volume_up_knob" << "" << "AF" << "音量+";
    QTest::newRow("volume down knob") << "func.volume_down_knob" << "" << "AE" << "音量-";
    QTest::newRow("brightness up") << "func.brightness_up_knob" << "8888" << "8888" << "屏幕亮度+";
    QTest::newRow("brightness down") << "func.brightness_down_knob" << "8989" << "8989" << "屏幕亮度-";
    QTest::newRow("unknown") << "func.nothing" << "" << "" << "未知功能";
}

void tst_KeyFunctions::functions()
{
    QFETCH(QString, id);
    QFETCH(QString, button);
    QFETCH(QString, knob);
    QFETCH(QString, name);
    const KeyFunctions *functions = KeyFunctions::instance();
    QCOMPARE(functions->keyHexForButton(id), button);
    QCOMPARE(functions->actionForKnob(id), knob);
    QCOMPARE(functions->displayName(id), name);
}

void tst_KeyFunctions::registriesInIdOrder()
{
    const KeyFunctions *functions = KeyFunctions::instance();
    QCOMPARE(KeyFunctions::instance(), functions);
    const QStringList buttons = functions->allButtonFunctions();
    QCOMPARE(buttons.size(), 14);
    QCOMPARE(buttons.first(), KeyFunctions::FUNC_BRIGHTNESS_DOWN_KNOB);
    QCOMPARE(buttons.last(), KeyFunctions::FUNC_VOLUME_UP);
    QCOMPARE(functions->allKnobFunctions(),
             QStringList({"func.brightness_down_knob", "func.brightness_up_knob", "func.next_track",
                          "func.prev_track", "func.volume_down_knob", "func.volume_up_knob"}));
    QCOMPARE(MediaKeys::allKeys().size(), 16);
    // Every text sent to an accessory is a media key or an editing shortcut.
    for (const QString &text : functions->buttonFunctionRegistry()) {
        QVERIFY2(MediaKeyConverter::instance()->isMediaKey(text) || text.startsWith(QLatin1String("37|")),
                 qPrintable(text));
    }
}

void tst_KeyFunctions::displayNamesTranslate()
{
    MapTranslator english({{{"QApplication", "静音"}, "Mute"},
                           {{"QApplication", "未知功能"}, "Unknown function"},
                           {{"QObject", "屏幕亮度+"}, "Brightness +"},
                           {{"QObject", "静音"}, "wrong context"}});
    QVERIFY(QCoreApplication::installTranslator(&english));
    const KeyFunctions *functions = KeyFunctions::instance();
    QCOMPARE(functions->displayName(KeyFunctions::FUNC_MUTE), QStringLiteral("Mute"));
    QCOMPARE(functions->displayName(KeyFunctions::FUNC_OPEN_COMPUTER), QStringLiteral("Unknown function"));
    QCOMPARE(functions->displayName(KeyFunctions::FUNC_BRIGHTNESS_UP_KNOB), QStringLiteral("Brightness +"));
    QVERIFY(QCoreApplication::removeTranslator(&english));
    QCOMPARE(functions->displayName(KeyFunctions::FUNC_MUTE), QStringLiteral("静音"));
}

QTEST_GUILESS_MAIN(tst_KeyFunctions)
#include "tst_keyfunctions.moc"
