#include "deckkeypad.h"

#include <QTest>

class tst_DeckKeypad : public QObject
{
    Q_OBJECT

private slots:
    void emptyBundle();
    void bundleLayout();
    void keyCountBoundary();
};

void tst_DeckKeypad::emptyBundle()
{
    DeckKeypad keypad;
    QVERIFY(!keypad.addKey({1, 2, 0, 1}, QStringLiteral("/nonexistent/key.png")));
    QCOMPARE(keypad.keyCount(), uint16_t(0));
    QCOMPARE(keypad.total(), uint32_t(0));
    const QByteArray buffer = keypad.generateBuffer();
    QCOMPARE(buffer.size(), 32);
    QCOMPARE(buffer.left(8), QByteArray::fromHex("2000000000000000"));
    QCOMPARE(buffer.mid(8), QByteArray(24, char(0xFF)));
}

void tst_DeckKeypad::bundleLayout()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray first = "PNGDATA";
    const QByteArray second = "GIF";
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("a.png"), first);
    write(QStringLiteral("b.gif"), second);

    DeckKeypad keypad;
    QVERIFY(keypad.addKey({1, 0, 0, 1}, dir.filePath(QStringLiteral("a.png"))));
    QVERIFY(keypad.addKey({1, 5, 0, 1}, dir.filePath(QStringLiteral("b.gif"))));
    QCOMPARE(keypad.keyCount(), uint16_t(2));
    QCOMPARE(keypad.headerSize(), uint16_t(16));
    QCOMPARE(keypad.total(), uint32_t(7 + 4 + 3 + 4));

    const QByteArray expected = QByteArray::fromHex("1000" "0000" "12000000" "07000000" "03000000")
        + QByteArray::fromHex("01000001") + first + QByteArray::fromHex("01050001") + second;
    QCOMPARE(keypad.generateBuffer().toHex(), expected.toHex());
}

// The header size is a 16-bit field: one key more than it can describe is refused instead of
// wrapping it, and the bundle stays whole.
void tst_DeckKeypad::keyCountBoundary()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("k.png"));
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("k");
    }

    QCOMPARE(DeckKeypad::MaxKeys, 16381);
    DeckKeypad keypad;
    for (int i = 0; i < DeckKeypad::MaxKeys; ++i) {
        if (!keypad.addKey({1, uint8_t(i), 0, 1}, image))
            QFAIL(qPrintable(QStringLiteral("key %1 of %2 refused").arg(i).arg(DeckKeypad::MaxKeys)));
    }
    QCOMPARE(keypad.headerSize(), uint16_t(8 + 4 * 16381));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Key bundle full at 16381 keys")));
    QVERIFY(!keypad.addKey({1, 0, 0, 1}, image));
    QCOMPARE(keypad.keyCount(), uint16_t(16381));
    QCOMPARE(keypad.headerSize(), uint16_t(65532));
    QCOMPARE(keypad.total(), uint32_t(16381 * 5));

    const QByteArray buffer = keypad.generateBuffer();
    QCOMPARE(buffer.size(), 65532 + 16381 * 5);
    QCOMPARE(buffer.left(8).toHex(), QByteArray("fcff0000" "f13f0100"));
    QCOMPARE(buffer.mid(8 + 4 * 16380, 4).toHex(), QByteArray("01000000"));
    // The last entry ends the buffer: its key bytes, then its image.
    QCOMPARE(buffer.right(5).toHex(), QByteArray("01fc0001") + QByteArray("6b"));
}

QTEST_GUILESS_MAIN(tst_DeckKeypad)
#include "tst_deckkeypad.moc"
