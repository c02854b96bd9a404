#include "keyboard.h"

#include <QTest>

class tst_DeckKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void hotkeys_data();
    void hotkeys();
};

namespace {
const QByteArray kRelease(8, '\0');

QByteArray report(const char *hex)
{
    return QByteArray::fromHex(hex);
}
}

void tst_DeckKeyboard::typing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QByteArray>>("reports");
    QTest::newRow("letters and point") << "ab.c"
                                       << QList<QByteArray>{report("0000040000000000"), kRelease,
                                                            report("0000050000000000"), kRelease,
                                                            report("0000370000000000"), kRelease,
                                                            report("0000060000000000"), kRelease};
    QTest::newRow("colon takes shift") << ":/-" << QList<QByteArray>{report("0200330000000000"), kRelease,
                                                                     report("0000380000000000"), kRelease,
                                                                     report("00002d0000000000"), kRelease};
    QTest::newRow("upper case, digit, blank press nothing") << "C1 " << QList<QByteArray>{kRelease, kRelease, kRelease};
}

void tst_DeckKeyboard::typing()
{
    QFETCH(QString, text);
    QFETCH(QList<QByteArray>, reports);
    QCOMPARE(keyboard::getRawData(text), reports);
}

void tst_DeckKeyboard::hotkeys_data()
{
    QTest::addColumn<QList<QByteArray>>("actual");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("ctrlc") << keyboard::getHotkeyVal(0) << QList<QByteArray>{report("0100060000000000"), kRelease};
    QTest::newRow("pscreenshot") << keyboard::getHotkeyVal(7) << QList<QByteArray>{report("0a00160000000000"), kRelease};
    QTest::newRow("macctla") << keyboard::getHotkeyVal(21) << QList<QByteArray>{report("0800040000000000"), kRelease};
    QTest::newRow("out of range") << keyboard::getHotkeyVal(22) << QList<QByteArray>{kRelease};
    QTest::newRow("spotlight") << keyboard::getSpotlight() << QList<QByteArray>{report("08002c0000000000"), kRelease};
    QTest::newRow("run dialog") << keyboard::getRuntime() << QList<QByteArray>{report("0800150000000000"), kRelease};
    QTest::newRow("enter") << keyboard::getEnter() << QList<QByteArray>{report("0000280000000000"), kRelease};
    QTest::newRow("new tab") << keyboard::getNewTab() << QList<QByteArray>{report("0800170000000000"), kRelease};
}

void tst_DeckKeyboard::hotkeys()
{
    QFETCH(QList<QByteArray>, actual);
    QFETCH(QList<QByteArray>, expected);
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(tst_DeckKeyboard)
#include "tst_deckkeyboard.moc"
