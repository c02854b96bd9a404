/*
 * Pins down the key and knob types of common.h and the functions that work on them. A raw report
 * becomes a DeckKeyEvent in convertToKeyEvent; its type then answers the knob predicates, and type
 * and status together select the name of the JavaScript command. Each stage has its own data
 * table, so a failure points at one step. The tables hold plain integers that are cast to the
 * enums, which lets values outside the enums be tried. The remaining tests cover printing,
 * meta-type registration and the lookup tables.
 */
#include "common.h"

#include <QDataStream>
#include <QTest>

namespace {
// A report of four unsigned bytes. The type is local to this file, so convertToKeyEvent has to
// accept structs that common.h does not know.
struct RawKey
{
    quint8 key;
    quint8 position;
    quint8 kind;
    quint8 value;
};
}

class tst_DeckTypes : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndPrinting();
    void metaTypes();
    void convertToKeyEvent_data();
    void convertToKeyEvent();
    void knobPredicates_data();
    void knobPredicates();
    void jsCommand_data();
    void jsCommand();
    void tables();
};

void tst_DeckTypes::defaultsAndPrinting()
{
    // A default event is a pressed key and not an empty event, so code that needs "no event" has
    // to set KEY_TYPE_NONE itself.
    const DeckKeyEvent event;
    QCOMPARE(event.type, KEY_TYPE_KEY);
    QCOMPARE(event.status, KEY_STATUS_PRESSED);
    QVERIFY(!event.isFlowItem);
    QCOMPARE(event.toString(), QStringLiteral("DeckKeyEvent{type=0, status=1, isFlowItem=0}"));

    QString text;
    // The temporary QDebug is destroyed at the end of the statement, so the text is complete
    // before it is compared. The two modifiers keep the stream from adding spaces or quotes of its
    // own.
    QDebug(&text).nospace().noquote() << DeckKeyEvent{KEY_TYPE_KNOB_RIGHT, KEY_STATUS_PRESSED, true};
    QCOMPARE(text, QStringLiteral("DeckKeyEvent{type=3, status=1, isFlowItem=1}"));
}

void tst_DeckTypes::metaTypes()
{
    // fromName finds a type only once its name is registered, so this fails for a type that is
    // declared but never registered.
    for (const char *name : {"DeckControl", "DeckElement", "DeckKeyType", "DeckKeyStatus",
                             "KnobDirection", "DeckKeyEvent"}) {
        QVERIFY2(QMetaType::fromName(name).isValid(), name);
    }

    // A queued signal or QVariant carries the record by value and prints it the same way.
    const QVariant held = QVariant::fromValue(DeckKeyEvent{KEY_TYPE_KNOB_PRESS, KEY_STATUS_RELEASED, false});
    QCOMPARE(held.value<DeckKeyEvent>().type, KEY_TYPE_KNOB_PRESS);
    QString text;
    QDebug(&text).noquote() << held;
    // Only a part is compared because QVariant prints text of its own around the value.
    QVERIFY2(text.contains(QStringLiteral("DeckKeyEvent{type=1, status=0, isFlowItem=0}")), qPrintable(text));

    // Enums stream as 32-bit integers and order as signed numbers.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        const DeckControl knob = DECK_DIAL_KNOB;
        // Saving goes through the meta-type, the route a streamed QVariant takes, and not through
        // an operator called directly.
        QVERIFY(QMetaType::fromName("DeckControl").save(out, &knob));
    }
    QCOMPARE(bytes.size(), 4);
    QDataStream in(bytes);
    qint32 raw = 0;
    in >> raw;
    // DECK_DIAL_KNOB has the value 108. Both streams keep the default byte order, so the number
    // reads back unchanged.
    QCOMPARE(raw, 108);
    const QVariant none = QVariant::fromValue(KEY_TYPE_NONE);
    const QVariant key = QVariant::fromValue(KEY_TYPE_KEY);
    // KEY_TYPE_NONE is below zero and KEY_TYPE_KEY is 0. Compared as unsigned, the negative value
    // would become a huge number and sort last.
    QCOMPARE(QVariant::compare(none, key), QPartialOrdering::Less);
}

void tst_DeckTypes::convertToKeyEvent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("flow");

    // Kind 1 is a key, for which only zero or non-zero matters. Kind 2 is a knob: values 0 and 1
    // release and press it (type 1), while 2 to 5 become the type unchanged, with status 1 and the
    // flow flag set. So kind 2 with value 4 gives type 4, status 1, flow true.
    QTest::newRow("key released") << 1 << 0 << 0 << 0 << false;
    QTest::newRow("key pressed") << 1 << 1 << 0 << 1 << false;
    QTest::newRow("key any non-zero is a press") << 1 << 0xFF << 0 << 1 << false;
    QTest::newRow("knob release") << 2 << 0 << 1 << 0 << false;
    QTest::newRow("knob press") << 2 << 1 << 1 << 1 << false;
    QTest::newRow("knob left") << 2 << 2 << 2 << 1 << true;
    QTest::newRow("knob right") << 2 << 3 << 3 << 1 << true;
    QTest::newRow("knob hold left") << 2 << 4 << 4 << 1 << true;
    QTest::newRow("knob hold right") << 2 << 5 << 5 << 1 << true;
    // Whatever can't be decoded becomes type -1 with status 0 and no flow flag, so a rejected
    // report never looks like a press.
    QTest::newRow("knob above range") << 2 << 6 << -1 << 0 << false;
    // 0x80 is 128 as an unsigned byte and -128 as a signed one; it has to be rejected under either
    // reading.
    QTest::newRow("knob negative") << 2 << 0x80 << -1 << 0 << false;
    QTest::newRow("kind 0") << 0 << 1 << -1 << 0 << false;
    QTest::newRow("kind 3") << 3 << 0 << -1 << 0 << false;
}

void tst_DeckTypes::convertToKeyEvent()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, flow);

    // Key and position bytes must not matter.
    const RawKey report{7, 9, quint8(kind), quint8(value)};
    const DeckKeyEvent event = Common::convertToKeyEvent(report);
    QCOMPARE(int(event.type), type);
    QCOMPARE(int(event.status), status);
    QCOMPARE(event.isFlowItem, flow);
}

void tst_DeckTypes::knobPredicates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("knob");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<QString>("rotateName");

    // Knob types run from 1 to 5 and the rotating ones from 2 to 5. The rows with -1, 0 and 6 lie
    // outside and must give false and an empty name.
    QTest::newRow("none") << -1 << false << false << QString();
    QTest::newRow("key") << 0 << false << false << QString();
    QTest::newRow("knob press") << 1 << true << false << QString();
    QTest::newRow("left") << 2 << true << true << "left";
    QTest::newRow("right") << 3 << true << true << "right";
    QTest::newRow("hold left") << 4 << true << true << "hold-left";
    QTest::newRow("hold right") << 5 << true << true << "hold-right";
    QTest::newRow("beyond") << 6 << false << false << QString();
}

void tst_DeckTypes::knobPredicates()
{
    QFETCH(int, type);
    QFETCH(bool, knob);
    QFETCH(bool, rotate);
    QFETCH(QString, rotateName);
    const auto t = static_cast<DeckKeyType>(type);
    QCOMPARE(Common::isKnobEvent(t), knob);
    QCOMPARE(Common::isKnobRotateEvent(t), rotate);
    QCOMPARE(Common::convertKeyType2RotateEvent(t), rotateName);
}

void tst_DeckTypes::jsCommand_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("name");

    QTest::newRow("key down") << 0 << 1 << "keydown";
    QTest::newRow("key up") << 0 << 0 << "keyup";
    QTest::newRow("dial down") << 1 << 1 << "dialdown";
    QTest::newRow("dial up") << 1 << 0 << "dialup";
    // All four rotations share one command name; the direction comes separately from
    // convertKeyType2RotateEvent. A rotation has no release, so status 0 yields an empty name.
    for (int t = 2; t <= 5; ++t) {
        QTest::addRow("rotate %d pressed", t) << t << 1 << "dialrotate";
        QTest::addRow("rotate %d released", t) << t << 0 << QString();
    }
    QTest::newRow("no event") << -1 << 1 << QString();
    // Unlike the raw value, where any non-zero byte is a press, the status must be exactly 0 or 1
    // here; anything else yields no command.
    QTest::newRow("key invalid status") << 0 << -1 << QString();
    QTest::newRow("knob status 2") << 1 << 2 << QString();
}

void tst_DeckTypes::jsCommand()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QString, name);
    // The flag stays false even for rotations, so the expected names rest on type and status
    // alone.
    const DeckKeyEvent event{static_cast<DeckKeyType>(type), static_cast<DeckKeyStatus>(status), false};
    QCOMPARE(Common::convertKeyEvent2JSCmd(event), name);
}

void tst_DeckTypes::tables()
{
    // The size is fixed on purpose: adding or removing a locale means updating this number too.
    QCOMPARE(LOCALE_FORMAT_MAP.size(), 8);
    QCOMPARE(LOCALE_FORMAT_MAP.value(QStringLiteral("zh_HK")), QStringLiteral("zh-HK"));
    QVERIFY(!LOCALE_FORMAT_MAP.contains(QStringLiteral("fr_FR")));

    // Every product code resolves to a display name in two lookups; the codes are what readers
    // cut out of a serial (four characters from index 5).
    for (auto it = DeviceType_FORMAT_MAP.cbegin(); it != DeviceType_FORMAT_MAP.cend(); ++it) {
        QCOMPARE(it.key().size(), 4);
        // The chain is product code, then model, then display name. A model missing from the
        // second table would leave its device without a name.
        QVERIFY2(DeviceName_FORMAT_MAP.contains(it.value()), qPrintable(it.value()));
    }
    const QString serial = QStringLiteral("A1B2CQZ41XYZ01234");
    // Counting from 0, index 5 of "A1B2CQZ41XYZ01234" is the Q, so mid(5, 4) cuts out "QZ41".
    QCOMPARE(DeviceType_FORMAT_MAP.value(serial.mid(5, 4)), QStringLiteral("Dial"));
    // A second code leads to the same model, so a model can't be turned back into a single code.
    QCOMPARE(DeviceType_FORMAT_MAP.value(QStringLiteral("QZ34")), QStringLiteral("Dial"));
    QCOMPARE(DeviceType_FORMAT_MAP.value(QStringLiteral("QZ31")), QStringLiteral("Q310"));
    QCOMPARE(DeviceType_FORMAT_MAP.value(QStringLiteral("QZ42")), QStringLiteral("NQ705-B"));
    // Three models share one display name, so the name alone does not identify the model.
    for (const char *model : {"NQ705", "NQ705-X", "NQ705-B"})
        QCOMPARE(DeviceName_FORMAT_MAP.value(QLatin1String(model)), QStringLiteral("Kevra Key"));
}

QTEST_GUILESS_MAIN(tst_DeckTypes)
#include "tst_decktypes.moc"
