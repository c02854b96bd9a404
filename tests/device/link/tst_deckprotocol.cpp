#include "board.h"
#include "link_log.h"
#include "protocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class tst_DeckProtocol : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void crc();
    void frames_data();
    void frames();
    void undecodableTextSendsNothing();
    void keyEventText();
    void manifest();
    void manifestIconsStayInPackage_data();
    void manifestIconsStayInPackage();
    void tilePositions_data();
    void tilePositions();
    void fontText();
    void smallWindow_data();
    void smallWindow();
    void runResults();
    void deviceInfo();
    void inUseNotice();

private:
    QString writeFile(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

void tst_DeckProtocol::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Board::setRoot(m_dir.path());
}

QString tst_DeckProtocol::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

void tst_DeckProtocol::crc()
{
    QCOMPARE(Crc::calculate("123456789", 9), static_cast<unsigned short>(0x29B1));
    QCOMPARE(Crc::calculate("", 0), static_cast<unsigned short>(0xFFFF));
}

void tst_DeckProtocol::frames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("payload"); // the bytes before the zero fill
    QTest::addColumn<int>("crc");

    const QString key = Protocol::package(Protocol::DeckKey{1, 11, 1, 0});
    const QByteArray longText(2000, 'x');
    QTest::newRow("device info, empty") << Protocol::packageString(3, 3, QString()) << 3 << 3 << QByteArray() << 0xFFFF;
    QTest::newRow("font request") << Protocol::package(1, 11, QString()) << 1 << 11 << QByteArray() << 0xFFFF;
    QTest::newRow("two-argument form is command 1") << Protocol::package(11, QString()) << 1 << 11 << QByteArray()
                                                    << 0xFFFF;
    QTest::newRow("key event") << Protocol::package(1, 1, key) << 1 << 1 << QByteArray::fromHex("010b0100") << 0x31B4;
    QTest::newRow("brightness 50") << Protocol::package(3, 10, QStringLiteral("50")) << 3 << 10
                                   << QByteArray::fromHex("50") << int(Crc::calculate("\x50", 1));
    QTest::newRow("brightness 100") << Protocol::package(3, 10, QStringLiteral("100")) << 3 << 10
                                    << QByteArray::fromHex("1000") << int(Crc::calculate("\x10\x00", 2));
    QTest::newRow("long text is cut, crc of all") << Protocol::packageString(3, 3, QString::fromLatin1(longText)) << 3
                                                  << 3 << longText.left(1014)
                                                  << int(Crc::calculate(longText.constData(), 2000));
}

void tst_DeckProtocol::frames()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, command);
    QFETCH(int, id);
    QFETCH(QByteArray, payload);
    QFETCH(int, crc);

    QCOMPARE(frame.size(), 1024);
    QCOMPARE(frame.left(8), QByteArray("\x7C\x7C", 2) + char(command) + char(id) + QByteArray("\xF6\x03\x00\x00", 4));
    QByteArray expected = payload;
    expected.append(QByteArray(1014 - payload.size(), '\0'));
    QCOMPARE(frame.mid(8, 1014), expected);
    QCOMPARE(int(uchar(frame.at(1022)) | (uchar(frame.at(1023)) << 8)), crc);
}

void tst_DeckProtocol::undecodableTextSendsNothing()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no hexadecimal"));
    QVERIFY(Protocol::package(1, 1, QStringLiteral("zz")).isEmpty());
    // Leading blanks are skipped inside a piece, as strtol does.
    QCOMPARE(Protocol::decodeHex(QStringLiteral("1 b")), std::optional<QByteArray>(QByteArray("\x01\x0b", 2)));
}

void tst_DeckProtocol::keyEventText()
{
    QCOMPARE(Protocol::package(Protocol::DeckKey{1, 12, 1, 1}), QStringLiteral("1 c 1 1"));
    QCOMPARE(Protocol::package(Protocol::DeckKey{1, 11, 1, 0}), QStringLiteral("1 b 1 0"));
}

void tst_DeckProtocol::manifest()
{
    writeFile(QStringLiteral("page/Images/a.png"), "png");
    const QJsonObject root{
        {QStringLiteral("0_0"), QJsonObject{{QStringLiteral("State"), 1},
                                            {QStringLiteral("ViewParam"),
                                             QJsonArray{QJsonObject{{QStringLiteral("Icon"), QStringLiteral("Images/a.png")},
                                                                    {QStringLiteral("Name"), QStringLiteral("n")},
                                                                    {QStringLiteral("Text"), QStringLiteral("t")}},
                                                        QJsonObject{{QStringLiteral("Icon"), QStringLiteral("Images/b.png")},
                                                                    {QStringLiteral("Font"), QJsonObject{}}}}},
                                            {QStringLiteral("ActionParam"),
                                             QJsonObject{{QStringLiteral("Path"), QStringLiteral("ctrlc")}}}}},
        {QStringLiteral("3_2"), QJsonObject{}},
        {QStringLiteral("4_2"), QJsonObject{}},
        {QStringLiteral("abc"), QJsonObject{}},
    };
    const QString path = writeFile(QStringLiteral("page/manifest.json"), QJsonDocument(root).toJson());
    const QString base = m_dir.filePath(QStringLiteral("page/"));

    const std::optional<QList<KeyAction>> keys = Protocol::parseManifest(path, base);
    QVERIFY(keys);
    QCOMPARE(keys->size(), 2); // "4_2" is position 14, "abc" has no position
    const KeyAction &first = keys->at(0);
    QCOMPARE(first.id, 0);
    QCOMPARE(first.state, 1);
    QCOMPARE(first.path, QStringLiteral("ctrlc"));
    QCOMPARE(first.viewParams.size(), 2);
    QCOMPARE(first.viewParams.at(0).icon, base + QStringLiteral("Images/a.png"));
    QCOMPARE(first.viewParams.at(0).text, QStringLiteral("t"));
    QVERIFY(!first.viewParams.at(0).font);
    QVERIFY(first.viewParams.at(1).font); // an empty "Font" object is a font with the defaults
    QVERIFY(first.viewParams.at(1).font->showTitle);
    QCOMPARE(first.viewParams.at(1).font->size, 0);
    QCOMPARE(keys->at(1).id, 13);
    QCOMPARE(keys->at(1).state, 0);

    QVERIFY(!Protocol::parseManifest(m_dir.filePath(QStringLiteral("missing.json")), base));
    // A file that is no JSON object reads as an empty page, not as a failure.
    const QString junk = writeFile(QStringLiteral("junk.json"), "[1,2]");
    QCOMPARE(Protocol::parseManifest(junk, base)->size(), 0);
}

void tst_DeckProtocol::manifestIconsStayInPackage_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("expected"); // relative to the package folder; empty when refused
    QTest::newRow("inside") << "Images/a.png" << "Images/a.png";
    QTest::newRow("inside after a detour") << "Images/../Images/a.png" << "Images/../Images/a.png";
    QTest::newRow("parent folder") << "../secret.png" << "";
    QTest::newRow("deep climb") << "Images/../../../etc/secret.png" << "";
    QTest::newRow("sibling with the same prefix") << "../page2/a.png" << "";
}

void tst_DeckProtocol::manifestIconsStayInPackage()
{
    QFETCH(QString, icon);
    QFETCH(QString, expected);
    const QJsonObject root{{QStringLiteral("0_0"),
                            QJsonObject{{QStringLiteral("ViewParam"),
                                         QJsonArray{QJsonObject{{QStringLiteral("Icon"), icon}}}}}}};
    const QString path = writeFile(QStringLiteral("page/manifest.json"), QJsonDocument(root).toJson());
    const QString base = m_dir.filePath(QStringLiteral("page"));
    const std::optional<QList<KeyAction>> keys = Protocol::parseManifest(path, base + QLatin1Char('/'));
    QVERIFY(keys);
    QCOMPARE(keys->size(), 1);
    QCOMPARE(keys->at(0).viewParams.size(), 1); // the view still counts
    QCOMPARE(keys->at(0).viewParams.at(0).icon, expected.isEmpty() ? QString() : base + QLatin1Char('/') + expected);
}

void tst_DeckProtocol::tilePositions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<int>("id");
    QTest::newRow("first tile") << "0_0" << true << 0;
    QTest::newRow("small window") << "3_2" << true << 13;
    QTest::newRow("no number reads as 0") << "x_1" << true << 5;
    QTest::newRow("position 14") << "4_2" << false << 0;
    QTest::newRow("row at the int limit") << "60_2147483647" << false << 0;
    QTest::newRow("row that wraps onto tile 4") << "0_858993460" << false << 0;
    QTest::newRow("both at the lower limit") << "-2147483648_-2147483648" << false << 0;
    QTest::newRow("column at the int limit") << "2147483647_0" << false << 0;
    QTest::newRow("row beyond int") << "0_99999999999" << false << 0;
    QTest::newRow("column beyond 64 bits") << "99999999999999999999_0" << false << 0;
}

// Page manifests and run results read positions alike; a position that is no tile is skipped
// with its log line, never wrapped round onto one.
void tst_DeckProtocol::tilePositions()
{
    QFETCH(QString, key);
    QFETCH(bool, kept);
    QFETCH(int, id);
    const QJsonObject root{{key, QJsonObject{{QStringLiteral("State"), 1}}}};
    const QString path = writeFile(QStringLiteral("positions/manifest.json"), QJsonDocument(root).toJson());

    // The log line is a debug line, which the test run switches off.
    auto &log = const_cast<QLoggingCategory &>(lcDeckLink());
    log.setEnabled(QtDebugMsg, true);
    const QRegularExpression skipped(QStringLiteral("^position is "));
    if (!kept)
        QTest::ignoreMessage(QtDebugMsg, skipped);
    const std::optional<QList<KeyAction>> keys = Protocol::parseManifest(path, QString());
    if (!kept)
        QTest::ignoreMessage(QtDebugMsg, skipped);
    const std::optional<QList<RunResultMessage>> results = Protocol::parseRunResultData(path);
    log.setEnabled(QtDebugMsg, false);

    QVERIFY(keys && results);
    QCOMPARE(keys->size(), kept ? 1 : 0);
    QCOMPARE(results->size(), kept ? 1 : 0);
    if (kept) {
        QCOMPARE(keys->first().id, id);
        QCOMPARE(results->first().id, id);
    }
}

void tst_DeckProtocol::fontText()
{
    const std::optional<KeyAction::ViewParam::FontInfo> font = Protocol::parseFontInfo(
        QStringLiteral(R"({"Align":"top","Color":16777215,"FontName":"Roboto","FontSize":"20","ShowTitle":false,"Size":48,"Weight":80})"));
    QVERIFY(font);
    QCOMPARE(font->align, QStringLiteral("top"));
    QCOMPARE(font->color, 16777215);
    QCOMPARE(font->fontName, QStringLiteral("Roboto"));
    QCOMPARE(font->showTitle, false);
    QCOMPARE(font->size, 48);
    QCOMPARE(font->weight, 80);
    QVERIFY(!Protocol::parseFontInfo(QStringLiteral("not json")));
}

void tst_DeckProtocol::smallWindow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("gpu");
    QTest::addColumn<int>("timeFormat");
    QTest::newRow("five fields") << "1|35|62|09:30:05|12" << true << 12 << 0;
    QTest::newRow("12H") << "1|35|62|09:30:05|12|12H" << true << 12 << 1;
    QTest::newRow("unknown format") << "1|35|62|09:30:05|12|x" << true << 12 << 0;
    QTest::newRow("four fields") << "1|35|62|09:30:05" << true << 0 << 0;
    QTest::newRow("three fields") << "1|35|62" << false << 0 << 0;
}

void tst_DeckProtocol::smallWindow()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<SmallWindowMessage> message = Protocol::parse(text);
    QCOMPARE(bool(message), valid);
    if (!valid)
        return;
    QFETCH(int, gpu);
    QFETCH(int, timeFormat);
    QCOMPARE(message->page, 1);
    QCOMPARE(message->cpu, 35);
    QCOMPARE(message->ram, 62);
    QCOMPARE(message->time, QTime(9, 30, 5));
    QCOMPARE(message->gpu, gpu);
    QCOMPARE(message->timeFormat, timeFormat);
}

void tst_DeckProtocol::runResults()
{
    const QString path = writeFile(QStringLiteral("run/manifest.json"),
                                   R"({"1_0":{"State":1},"4_2":{"State":1},"2_0":{},"3_0":{"Progress":5},
                                       "0_1":{"State":2,"Progress":40,"KeyType":3},"1_2_3":{"State":1}})");
    const std::optional<QList<RunResultMessage>> results = Protocol::parseRunResultData(path);
    QVERIFY(results);
    QCOMPARE(results->size(), 2);
    QCOMPARE(results->at(0).id, 5);
    QCOMPARE(results->at(0).progress, 40);
    QCOMPARE(results->at(0).keyType, 3);
    QCOMPARE(results->at(1).id, 1);
    QCOMPARE(results->at(1).state, 1);
    QCOMPARE(results->at(1).progress, 100);
    QCOMPARE(results->at(1).keyType, 1);
    QCOMPARE(results->at(1).page, 1);
}

void tst_DeckProtocol::deviceInfo()
{
    writeFile(QStringLiteral("info/cmdline"), QByteArray("console=ttyS0 androidboot.serialno=ABC123 quiet\n\0junk", 53));
    QDir().mkpath(m_dir.filePath(QStringLiteral("userdata")));
    const QJsonObject info = QJsonDocument::fromJson(Protocol::packageDeviceInfo().toUtf8()).object();
    QCOMPARE(info.value(QStringLiteral("SerialNumber")).toString(), QStringLiteral("ABC123"));
    QCOMPARE(info.value(QStringLiteral("Dversion")).toString(), QStringLiteral("2.0.3"));
    QVERIFY(info.value(QStringLiteral("error")).isString());
    QVERIFY(!Protocol::packageDeviceInfo().contains(QLatin1Char(' ')));
    QVERIFY(Protocol::packageDeviceInfo().startsWith(QStringLiteral("{\"Dversion\"")));
    // The run of the program, the same in each report of it: a host hearing another run on the
    // same link knows the deck started afresh.
    const QString run = info.value(QStringLiteral("RunId")).toString();
    QVERIFY(!run.isEmpty());
    QCOMPARE(QJsonDocument::fromJson(Protocol::packageDeviceInfo().toUtf8()).object().value(QStringLiteral("RunId")).toString(),
             run);

    // Without a data partition the free space is unknown: reported as an error.
    Board::setRoot(m_dir.filePath(QStringLiteral("nowhere")));
    const QJsonObject missing = QJsonDocument::fromJson(Protocol::packageDeviceInfo().toUtf8()).object();
    QCOMPARE(missing.value(QStringLiteral("error")).toString(), QStringLiteral("1"));
    Board::setRoot(m_dir.path());
}

// The answer to a host beside the one served: one report as the deck's device information goes,
// whose JSON says the deck is in use.
void tst_DeckProtocol::inUseNotice()
{
    writeFile(QStringLiteral("info/cmdline"), QByteArray("androidboot.serialno=ABC123\n"));
    const QByteArray report = Protocol::inUseNotice();
    QCOMPARE(report.size(), 1024);
    QCOMPARE(report.left(8).toHex(), QByteArray("7c7c0303f6030000"));
    const QByteArray payload = report.mid(8, 1014);
    const QByteArray text = payload.left(payload.indexOf('\0'));
    QCOMPARE(text, QByteArray(R"({"InUse":"1","SerialNumber":"ABC123"})"));
    const quint16 crc = Crc::calculate(text.constData(), unsigned(text.size()));
    QCOMPARE(quint16(uchar(report.at(1022)) | (uchar(report.at(1023)) << 8)), crc);
}

QTEST_GUILESS_MAIN(tst_DeckProtocol)
#include "tst_deckprotocol.moc"
