#include "globalkeylistener.h"
#include "inputsimulator.h"
#include "recordinginputbackend.h"

#include <QTest>

namespace {

// Answers a chosen layout; records what is posted.
class LayoutBackend : public RecordingInputBackend
{
public:
    QString currentKeyboardLayout() override { return layout; }
    bool postMediaKey(MediaKey, bool) override { return true; }
    bool postCharacter(char32_t) override { return true; }
    quint64 focusWindow() override { return 1; }
    QString layout;
};

} // namespace

class tst_GlobalKeyListener : public QObject
{
    Q_OBJECT

private slots:
    void keyNames_data();
    void keyNames();
    void mapsShareTheirCodes();
    void layoutIsGermanByExactName_data();
    void layoutIsGermanByExactName();
};

void tst_GlobalKeyListener::keyNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("us");
    QTest::addColumn<QString>("german");
    QTest::newRow("section / caret") << 10 << "§" << "^";
    QTest::newRow("Z on Y") << 6 << "Z" << "Y";
    QTest::newRow("Y on Z") << 16 << "Y" << "Z";
    QTest::newRow("left command") << 55 << "Command" << "Command";
    QTest::newRow("right command") << 54 << "Command" << "Command";
    QTest::newRow("right shift") << 60 << "Shift" << "Shift";
    QTest::newRow("umlaut") << 33 << "[" << "Ü";
    QTest::newRow("space") << 49 << "Space" << "Leertaste";
    QTest::newRow("keypad 1") << 83 << "NumPad 1" << "Ziffernblock 1";
    QTest::newRow("keypad enter") << 76 << "NumPad Enter" << "Ziffernblock Enter";
    QTest::newRow("keypad clear") << 71 << "NumPad Clear" << "Ziffernblock Löschen";
    QTest::newRow("home") << 115 << "Home" << "Pos1";
    QTest::newRow("page up") << 116 << "PgUp" << "Bild aufwärts";
    QTest::newRow("F1") << 122 << "F1" << "F1";
    QTest::newRow("F17") << 64 << "F17" << "F17";
    QTest::newRow("no key 52") << 52 << "" << "";
    QTest::newRow("no key 110") << 110 << "" << "";
    QTest::newRow("above 126") << 127 << "" << "";
}

void tst_GlobalKeyListener::keyNames()
{
    QFETCH(int, code);
    QFETCH(QString, us);
    QFETCH(QString, german);
    QCOMPARE(GlobalKeyListener::keyNameMap(false).value(quint16(code)), us);
    QCOMPARE(GlobalKeyListener::keyNameMap(true).value(quint16(code)), german);
}

void tst_GlobalKeyListener::mapsShareTheirCodes()
{
    const QMap<quint16, QString> &us = GlobalKeyListener::keyNameMap(false);
    const QMap<quint16, QString> &german = GlobalKeyListener::keyNameMap(true);
    QCOMPARE(us.size(), 114);
    QCOMPARE(german.keys(), us.keys());
    int differing = 0;
    for (auto it = us.cbegin(); it != us.cend(); ++it)
        differing += german.value(it.key()) != it.value() ? 1 : 0;
    QCOMPARE(differing, 38);
}

void tst_GlobalKeyListener::layoutIsGermanByExactName_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("german");
    QTest::newRow("xkb de") << "de" << true;
    QTest::newRow("group name") << "German" << true;
    QTest::newRow("input source id") << "com.apple.keylayout.German" << true;
    QTest::newRow("us") << "us" << false;
    QTest::newRow("Swedish contains de") << "com.apple.keylayout.Swedish" << false;
    QTest::newRow("Swiss German") << "com.apple.keylayout.SwissGerman" << false;
    QTest::newRow("Swiss German xkb") << "ch(de)" << false;
    QTest::newRow("none") << "" << false;
}

void tst_GlobalKeyListener::layoutIsGermanByExactName()
{
    QFETCH(QString, layout);
    QFETCH(bool, german);
    auto backend = std::make_shared<LayoutBackend>();
    backend->layout = layout;
    InputSimulator::setBackend(backend);
    QCOMPARE(GlobalKeyListener::getCurrentKeyboardLayout(), layout);
    QCOMPARE(GlobalKeyListener::currentLayoutIsGerman(), german);
}

QTEST_GUILESS_MAIN(tst_GlobalKeyListener)
#include "tst_globalkeylistener.moc"
