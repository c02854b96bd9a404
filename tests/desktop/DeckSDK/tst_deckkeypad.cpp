#include "deckkeypad.h"

#include <QtTest>

class tst_DeckKeypad : public QObject
{
    Q_OBJECT

private slots:
    void emptyBundle();
    void bundleLayout();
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

QTEST_GUILESS_MAIN(tst_DeckKeypad)
#include "tst_deckkeypad.moc"
