// The OBS module's own parts, without OBS: the frame reader, the override rules, the dispatcher's
// answers and refusals over the real socket, the server's connection rules and the About dialog.
#include "about.h"
#include "actionmanager.h"
#include "ipcserverwrapper.h"
#include "localframe.h"
#include "localsocketname.h"
#include "data.h"
#include "obseventcontext.h"
#include "obsstudio.h"

#include <util/base.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QLocalSocket>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtEndian>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdarg>
#include <limits>

namespace {

// Held by captureLog while it appends and by logHas while it searches, because a line may be
// logged on another thread than the test's.
QMutex logMutex;
// One entry per logged line, as "<level> <text>". The list is not cleared between tests, so a line
// logged by an earlier row still counts as present.
QStringList logLines;

// Takes the place of OBS's log handler once initTestCase installs it. The number in front is the
// level from util/base.h, so an info line starts with "300 " and a warning with "200 ".
void captureLog(int level, const char *format, va_list args, void *)
{
    char text[4096];
    // Text beyond 4095 bytes is cut, and a cut line can no longer equal the full line that logHas
    // is asked for. The formatting uses only the local buffer, so the lock is taken after it.
    vsnprintf(text, sizeof(text), format, args);
    QMutexLocker locker(&logMutex);
    // The text is filled in last, so a percent marker inside a logged message is not taken for a
    // place to fill.
    logLines << QStringLiteral("%1 %2").arg(level).arg(QString::fromUtf8(text));
}

// Compares whole entries, not parts of them: the caller has to give the level and the exact text.
bool logHas(const QString &line)
{
    QMutexLocker locker(&logMutex);
    return logLines.contains(line);
}

// The test's own framing, written apart from the module's.
QByteArray frame(const QByteArray &body)
{
    QByteArray bytes(4, '\0');
    // The header is the body's length in four bytes, highest byte first, and does not count
    // itself: the 7-byte body {"a":1} gets 00 00 00 07 in front.
    const quint32 n = quint32(body.size());
    bytes[0] = char(n >> 24);
    bytes[1] = char(n >> 16);
    bytes[2] = char(n >> 8);
    bytes[3] = char(n);
    return bytes + body;
}

// The file name of the socket, without its folder. It has to be the name the module listens on, or
// initTestCase waits in vain for the file to appear.
const QString SocketName = QStringLiteral("OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}");
// Its state query has a fixed answer, "stop", while nothing records, so the tests also use it to
// see whether the server still answers.
const QString Record = QStringLiteral("com.tavelo.tavelodeck.obsstudio.record");

// A raw client that collects whole frames.
class RawClient
{
public:
    // True means only that the connection was made, not that the dispatcher serves it: a second
    // client also gets this far before it is closed.
    bool connectTo(const QString &path)
    {
        socket.connectToServer(path);
        return socket.waitForConnected(5000);
    }
    // Adds no header, so a test can send several frames in one write or a header whose body never
    // follows.
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // Waits up to `ms` for the next frame; empty optional-like pair when none came.
    bool next(QByteArray *body, int ms = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            // The header is only peeked at, so a frame that has arrived in part stays whole in the
            // socket until the rest is there.
            if (socket.bytesAvailable() >= 4) {
                const QByteArray head = socket.peek(4);
                const quint32 n = qFromBigEndian<quint32>(head.constData());
                if (socket.bytesAvailable() >= qint64(4 + n)) {
                    // Takes the header off, then exactly n bytes, which leaves the socket at the
                    // start of the next frame. A zero length gives an empty body and still returns
                    // true.
                    socket.read(4);
                    *body = socket.read(n);
                    return true;
                }
            }
            // Looked at only after the buffered bytes, so a frame that came just before the server
            // closed the connection is still returned.
            if (socket.state() != QLocalSocket::ConnectedState)
                return false;
            // The module's dispatcher runs on this thread: wait with its events running.
            QTest::qWait(20);
        }
        return false;
    }
    QLocalSocket socket;
};

} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here. The tests
// that talk through m_client come before oversizeFrameDropsTheClient, which gets it disconnected
// for good; liveSocketIsNotTakenOver after it opens a client of its own.
class tst_ObsModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameReader_data();
    void frameReader();
    void overrideRules_data();
    void overrideRules();
    void refusedMessagesGetNoAnswer_data();
    void refusedMessagesGetNoAnswer();
    void answersKeepTheEnvelope();
    void secondClientIsRefused();
    void oversizeFrameDropsTheClient();
    void liveSocketIsNotTakenOver();
    void mediaCommands_data();
    void mediaCommands();
    void decibelSteps_data();
    void decibelSteps();
    void filterRecords();
    void chapterNumbers();
    void aboutDialog_data();
    void aboutDialog();

private:
    // A member, so the folder that holds the socket lasts as long as all the tests and is removed
    // with the test object.
    QTemporaryDir m_runtime;
    // The dispatcher serves one client: the tests share this one until they drop it.
    RawClient m_client;
};

// Starts the module's server once for all tests and connects the shared client. The environment
// and the log handler are set up before ActionManager::instance() is first called, so the socket
// lands in m_runtime and the first log lines are caught too.
void tst_ObsModule::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // Without a session runtime folder the module listens in a folder of the user's own, made
    // closed to others, inside the temporary folder, and not in the shared folder itself.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", m_runtime.path().toUtf8());
    base_set_log_handler(captureLog, nullptr);
    ActionManager::instance();
    // The folder's name ends in the effective user id: for user 1000 it is "tavelo-1000".
    const QString folder = m_runtime.path() + QStringLiteral("/tavelo-") + QString::number(::geteuid());
    QCOMPARE(LocalSocketName::path(SocketName), folder + QLatin1Char('/') + SocketName);
    // The macro runs the event loop while it polls, which lets the server come up on its own time.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(LocalSocketName::path(SocketName)), 10000);
    struct stat info {};
    // lstat looks at the name itself and follows no link: a symbolic link in this place would show
    // its own mode, 0777 on Linux, and fail the next check.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask drops the file type bits, so a folder's 040700 is compared as 0700.
    QCOMPARE(int(info.st_mode & 0777), 0700);
    // The spy exists before the client connects, so the signal cannot be missed. Once it has come,
    // the dispatcher has m_client as its one client.
    QSignalSpy connected(&ActionManager::instance(), &ActionManager::connectedState);
    QVERIFY(m_client.connectTo(LocalSocketName::path(SocketName)));
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
}

// "reads" are the pieces handed to the reader in order, "bodies" everything it should have given
// out by the end, and "oversize" whether one of the pieces was refused.
void tst_ObsModule::frameReader_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("bodies");
    QTest::addColumn<bool>("oversize");

    const QByteArray a = frame("{\"a\":1}");
    const QByteArray b = frame("{}");
    // Two characters of three UTF-8 bytes each, so a 6-byte body. The row that cuts this frame
    // after 3 bytes cuts inside the header, and the reader has to keep those bytes for the next
    // read.
    const QByteArray cjk = frame(QStringLiteral("场景").toUtf8());
    // Eleven reads of one byte, 4 for the header and 7 for the body, so the header too arrives in
    // pieces.
    QList<QByteArray> bytewise;
    for (char c : a)
        bytewise << QByteArray(1, c);
    QTest::newRow("one byte at a time") << bytewise << QList<QByteArray>{"{\"a\":1}"} << false;
    QTest::newRow("two frames and a partial third")
        << QList<QByteArray>{a + b + cjk.left(3), cjk.mid(3)}
        << QList<QByteArray>{"{\"a\":1}", "{}", QStringLiteral("场景").toUtf8()} << false;
    // A zero length is a complete frame: one empty body is expected, not none.
    QTest::newRow("empty body") << QList<QByteArray>{QByteArray(4, '\0')} << QList<QByteArray>{QByteArray()} << false;
    // 0x01000000 is 16777216 bytes, the largest length accepted. With only the header there, the
    // reader gives no body and no refusal.
    QTest::newRow("at the limit waits") << QList<QByteArray>{QByteArray::fromHex("01000000")} << QList<QByteArray>{}
                                        << false;
    // One byte over the limit is refused from the header alone, yet the whole frame before it in
    // the same read is still delivered.
    QTest::newRow("over the limit") << QList<QByteArray>{a + QByteArray::fromHex("01000001")}
                                    << QList<QByteArray>{"{\"a\":1}"} << true;
    // 4294967295 would be -1 as a signed 32-bit number and so slip under a signed comparison with
    // the limit.
    QTest::newRow("largest header") << QList<QByteArray>{QByteArray::fromHex("ffffffff00")} << QList<QByteArray>{}
                                    << true;
}

void tst_ObsModule::frameReader()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, bodies);
    QFETCH(bool, oversize);
    LocalFrame::Reader reader;
    QList<QByteArray> got;
    bool sawOversize = false;
    // The |= does not stop early: every piece is fed to the reader, and "got" gathers the bodies
    // of all the calls.
    for (const QByteArray &read : reads)
        sawOversize |= reader.feed(read, &got) == LocalFrame::Reader::Oversize;
    QCOMPARE(got, bodies);
    QCOMPARE(sawOversize, oversize);
    // After a refusal the reader holds no bytes, so the rest of an oversize frame does not pile up
    // in memory.
    if (oversize)
        QCOMPARE(reader.buffered(), qsizetype(0));
}

// State -1 stands for no override. Note the direction of the first two: 0 switches on or plays, 1
// switches off or pauses.
void tst_ObsModule::overrideRules_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("switchCommand");
    QTest::addColumn<int>("mediaCommand");
    const int toggle = int(ObsSwitchCommand::Toggle), on = int(ObsSwitchCommand::SwitchOn),
              off = int(ObsSwitchCommand::SwitchOff);
    // Undefined marks the row in which overrideRules leaves the key out of the envelope.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << -1 << toggle << int(ObsMediaCommand::Default);
    QTest::newRow("0") << QJsonValue(0) << 0 << on << int(ObsMediaCommand::Play);
    QTest::newRow("1") << QJsonValue(1) << 1 << off << int(ObsMediaCommand::Pause);
    // 2 and 3 mean something only to media commands; a switch given one of them toggles as if
    // there were no override.
    QTest::newRow("2") << QJsonValue(2) << 2 << toggle << int(ObsMediaCommand::Stop);
    QTest::newRow("3") << QJsonValue(3) << 3 << toggle << int(ObsMediaCommand::Restart);
    // A whole number without a command is still reported as the state 4, while both kinds of
    // command fall back to their defaults.
    QTest::newRow("4") << QJsonValue(4) << 4 << toggle << int(ObsMediaCommand::Default);
    // A fraction is not rounded to a state, and the rows below refuse numbers in strings, negative
    // numbers and 5e9, which does not fit an int, in the same way.
    QTest::newRow("1.5") << QJsonValue(1.5) << -1 << toggle << int(ObsMediaCommand::Default);
    QTest::newRow("string") << QJsonValue(QStringLiteral("1")) << -1 << toggle << int(ObsMediaCommand::Default);
    QTest::newRow("-2") << QJsonValue(-2) << -1 << toggle << int(ObsMediaCommand::Default);
    QTest::newRow("past 32 bits") << QJsonValue(5e9) << -1 << toggle << int(ObsMediaCommand::Default);
}

void tst_ObsModule::overrideRules()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, state);
    QFETCH(int, switchCommand);
    QFETCH(int, mediaCommand);
    QJsonObject envelope{{QStringLiteral("uuid"), Record}};
    if (!value.isUndefined())
        envelope.insert(QStringLiteral("OverrideState"), value);
    QCOMPARE(ObsEventContext::overrideState(envelope), state);
    QCOMPARE(ObsEventContext::hasOverrideState(envelope), state >= 0);
    // Start/stop, pause and enable share one rule, so a single expected value serves all three.
    QCOMPARE(int(ObsEventContext::startStopCommand(envelope)), switchCommand);
    QCOMPARE(int(ObsEventContext::pauseCommand(envelope)), switchCommand);
    QCOMPARE(int(ObsEventContext::enableCommand(envelope)), switchCommand);
    QCOMPARE(int(ObsEventContext::mediaCommand(envelope)), mediaCommand);
}

// Each row is a message the module must leave unanswered, with the line it logs instead. The level
// is part of that line: 300 for the version notice, 200 for a refusal.
void tst_ObsModule::refusedMessagesGetNoAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logLine");
    // The message also holds a known uuid and msgtype 1, which alone would run the record action;
    // the version key takes precedence, and the text is logged as it came.
    QTest::newRow("version, whatever else") << QByteArray("{\"version\":\"1.2.1\",\"uuid\":\"" + Record.toUtf8() + "\",\"msgtype\":1}")
                                            << QStringLiteral("300 [tavelodeckplugin] {\"version\":\"1.2.1\",\"uuid\":\"")
                                                   + Record + QStringLiteral("\",\"msgtype\":1}");
    // 11 is the type the module itself uses to answer a run, so it is not accepted from a client.
    QTest::newRow("reply type") << QByteArray("{\"uuid\":\"" + Record.toUtf8() + "\",\"msgtype\":11}")
                                << QStringLiteral("200 [tavelodeckplugin] invalid IPC message type: 11");
    QTest::newRow("no msgtype") << QByteArray("{\"uuid\":\"" + Record.toUtf8() + "\"}")
                                << QStringLiteral("200 [tavelodeckplugin] invalid IPC message type: 0");
    QTest::newRow("no uuid") << QByteArray("{\"msgtype\":1}")
                             << QStringLiteral("200 [tavelodeckplugin] invalid IPC message: empty uuid");
    // Action uuids are compared with their case: "Record" does not match "record".
    QTest::newRow("other case") << QByteArray("{\"msgtype\":2,\"uuid\":\"com.tavelo.tavelodeck.obsstudio.Record\"}")
                                << QStringLiteral("200 [tavelodeckplugin] unknown OBS action uuid: "
                                                  "com.tavelo.tavelodeck.obsstudio.Record");
    QTest::newRow("array") << QByteArray("[1]") << QStringLiteral("200 [tavelodeckplugin] invalid IPC JSON: not an object");
    // A frame with length 0 reaches the JSON parser, and "illegal value" is Qt's error text for
    // empty input.
    QTest::newRow("empty body") << QByteArray()
                                << QStringLiteral("200 [tavelodeckplugin] invalid IPC JSON: illegal value");
}

void tst_ObsModule::refusedMessagesGetNoAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, logLine);
    RawClient &client = m_client;
    // A refused message, then a query: the first frame back must answer the query.
    client.send(frame(body) + frame("{\"msgtype\":2,\"uuid\":\"" + Record.toUtf8() + "\"}"));
    QByteArray reply;
    QVERIFY(client.next(&reply));
    // Compared byte for byte, which works because QJsonObject writes its keys in sorted order. An
    // answer to the refused message would arrive first and differ here.
    QCOMPARE(reply, QByteArray("{\"msgtype\":12,\"param\":{\"state\":\"stop\"},\"uuid\":\"" + Record.toUtf8() + "\"}"));
    QTRY_VERIFY_WITH_TIMEOUT(logHas(logLine), 5000);
}

// The answer's type is the request's plus 10: a run, 1, comes back as 11 and a state query, 2, as
// 12.
void tst_ObsModule::answersKeepTheEnvelope()
{
    RawClient &client = m_client;
    // Record pause without a recording: "result" 0, and every key of the request comes back.
    client.send(frame("{\"msgtype\":1,\"uuid\":\"com.tavelo.tavelodeck.obsstudio.recordpause\",\"keystate\":1,"
                      "\"keytype\":0,\"OverrideState\":1,\"param\":{\"longpress\":0}}"));
    QByteArray reply;
    QVERIFY(client.next(&reply));
    const QJsonObject object = QJsonDocument::fromJson(reply).object();
    QCOMPARE(object.value("msgtype").toInt(), 11);
    QCOMPARE(object.value("keystate").toInt(), 1);
    QCOMPARE(object.value("keytype").toInt(), 0);
    QCOMPARE(object.value("OverrideState").toInt(), 1);
    // "result" is added beside the request's own "longpress"; the param is not replaced.
    QCOMPARE(object.value("param").toObject(),
             (QJsonObject{{"longpress", 0}, {"result", 0}}));
    // A state query of an action without a state is answered with the query itself.
    client.send(frame("{\"msgtype\":2,\"uuid\":\"com.tavelo.tavelodeck.obsstudio.screenshot\"}"));
    QVERIFY(client.next(&reply));
    // Only the type changes, and no empty "param" is added.
    QCOMPARE(reply, QByteArray("{\"msgtype\":12,\"uuid\":\"com.tavelo.tavelodeck.obsstudio.screenshot\"}"));
}

void tst_ObsModule::secondClientIsRefused()
{
    RawClient &first = m_client;
    RawClient second;
    // The connection is not waited for, since the server may close it at once; the test only polls
    // for the closed state.
    second.socket.connectToServer(LocalSocketName::path(SocketName));
    QTRY_VERIFY_WITH_TIMEOUT(second.socket.state() == QLocalSocket::UnconnectedState, 10000);
    first.send(frame("{\"msgtype\":2,\"uuid\":\"" + Record.toUtf8() + "\"}"));
    QByteArray reply;
    QVERIFY(first.next(&reply));
    QVERIFY(reply.contains("\"state\":\"stop\""));
}

void tst_ObsModule::oversizeFrameDropsTheClient()
{
    QSignalSpy states(&ActionManager::instance(), &ActionManager::connectedState);
    RawClient &client = m_client;
    // The header announces 2147483647 bytes and 64 follow, so the server has to act on the length
    // without waiting for the body.
    client.send(QByteArray::fromHex("7fffffff") + QByteArray(64, 'x'));
    QTRY_VERIFY_WITH_TIMEOUT(client.socket.state() == QLocalSocket::UnconnectedState, 10000);
    // Waiting for the signal also makes sure the one client place is free again before the next
    // client connects.
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().at(0).toBool() == false, 5000);
    // The server listens on for the next client.
    RawClient next;
    QVERIFY(next.connectTo(LocalSocketName::path(SocketName)));
    next.send(frame("{\"msgtype\":2,\"uuid\":\"" + Record.toUtf8() + "\"}"));
    QByteArray reply;
    QVERIFY(next.next(&reply));
}

void tst_ObsModule::liveSocketIsNotTakenOver()
{
    // A second server in the same process, pointed at the path the first one listens on. It must
    // report an error and leave the socket file alone.
    IpcServerWrapper second(nullptr);
    QSignalSpy errors(&second, &IpcServerWrapper::errorOccurred);
    second.start(LocalSocketName::path(SocketName));
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
    QVERIFY(!second.isRunning());
    // The first server still answers.
    RawClient client;
    // Connecting by path shows whose file it is: had the second server replaced the socket, this
    // client would not reach the first one.
    QVERIFY(client.connectTo(LocalSocketName::path(SocketName)));
    client.send(frame("{\"msgtype\":2,\"uuid\":\"" + Record.toUtf8() + "\"}"));
    QByteArray reply;
    QVERIFY(client.next(&reply));

    // A stale file (nobody listening) is removed and taken.
    const QString stale = m_runtime.path() + QStringLiteral("/stale-socket");
    {
        // A plain file, closed again at the end of the block. No connection to it can succeed, so
        // it counts as left over.
        QFile file(stale);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    IpcServerWrapper third(nullptr);
    third.start(stale);
    QTRY_VERIFY_WITH_TIMEOUT(third.isRunning(), 10000);
}

// The play modes in these rows are 0 play/pause, 1 play/stop, 2 play/restart and 3 stop.
void tst_ObsModule::mediaCommands_data()
{
    // OBS's media states: 0 none, 1 playing, 2 opening, 3 buffering, 4 paused, 5 stopped, 6 ended, 7 error.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("playMode");
    QTest::addColumn<int>("action");
    const int none = int(MediaAction::None), resume = int(MediaAction::Resume), pause = int(MediaAction::Pause),
              stop = int(MediaAction::Stop), restart = int(MediaAction::Restart);
    // With the default command there is no override, and the play mode decides.
    const int byMode = int(ObsMediaCommand::Default);
    QTest::newRow("play/pause while playing") << 1 << byMode << 0 << pause;
    QTest::newRow("play/stop while playing") << 1 << byMode << 1 << stop;
    QTest::newRow("play/restart while playing") << 1 << byMode << 2 << restart;
    QTest::newRow("stop while playing") << 1 << byMode << 3 << stop;
    // A mode outside 0 to 3 does nothing, and so does the negative one below.
    QTest::newRow("unknown mode while playing") << 1 << byMode << 7 << none;
    QTest::newRow("play/stop while paused") << 4 << byMode << 1 << resume;
    QTest::newRow("stop while paused") << 4 << byMode << 3 << stop;
    // Ended media cannot be resumed, so the same key starts it from the beginning.
    QTest::newRow("play/pause when ended") << 6 << byMode << 0 << restart;
    QTest::newRow("stop when stopped") << 5 << byMode << 3 << none;
    QTest::newRow("negative mode when stopped") << 5 << byMode << -1 << none;
    QTest::newRow("buffering") << 3 << byMode << 0 << none;
    // A forced command ignores the play mode: mode 3 alone would stop the paused media, as the row
    // "stop while paused" shows.
    QTest::newRow("forced play when paused") << 4 << int(ObsMediaCommand::Play) << 3 << resume;
    QTest::newRow("forced play when stopped") << 5 << int(ObsMediaCommand::Play) << 3 << restart;
    QTest::newRow("forced play while playing") << 1 << int(ObsMediaCommand::Play) << 0 << none;
    QTest::newRow("forced pause when paused") << 4 << int(ObsMediaCommand::Pause) << 0 << none;
    QTest::newRow("forced stop when stopped") << 5 << int(ObsMediaCommand::Stop) << 0 << none;
    // Restart applies even in the error state, 7.
    QTest::newRow("forced restart in any state") << 7 << int(ObsMediaCommand::Restart) << 3 << restart;
}

void tst_ObsModule::mediaCommands()
{
    QFETCH(int, state);
    QFETCH(int, command);
    QFETCH(int, playMode);
    QFETCH(int, action);
    QCOMPARE(int(ObsStudio::mediaAction(state, ObsMediaCommand(command), playMode)), action);
}

// A multiplier m is 20*log10(m) dB; the step is added there and the sum turned back with
// 10^(dB/20). -96 dB and below is silence, multiplier 0, and +26 dB is the top.
void tst_ObsModule::decibelSteps_data()
{
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("expected");
    // Silence counts as -96 dB, so a step of 3 gives -93 dB, a multiplier of about 0.0000224.
    QTest::newRow("up from silence") << 0.0 << 3.0 << std::pow(10.0, -93.0 / 20.0);
    // 0.000001 is -120 dB, and 3 more is -117, still under the floor. The level is not raised to
    // -96 before the step, or the result would be -93 dB.
    QTest::newRow("below the floor stays silent") << 0.000001 << 3.0 << 0.0;
    QTest::newRow("down to the floor") << std::pow(10.0, -95.0 / 20.0) << -1.0 << 0.0;
    QTest::newRow("above 0 dB") << 1.0 << 2.0 << std::pow(10.0, 2.0 / 20.0);
    QTest::newRow("down by 5") << 1.0 << -5.0 << std::pow(10.0, -5.0 / 20.0);
    // 0 dB plus 40 is cut to 26, a multiplier of about 19.95.
    QTest::newRow("stops at +26 dB") << 1.0 << 40.0 << std::pow(10.0, 26.0 / 20.0);
    QTest::newRow("infinite level comes down to +26 dB") << std::numeric_limits<double>::infinity() << 1.0
                                                         << std::pow(10.0, 26.0 / 20.0);
    QTest::newRow("not a number is silence") << std::nan("") << 3.0 << std::pow(10.0, -93.0 / 20.0);
}

void tst_ObsModule::decibelSteps()
{
    QFETCH(double, multiplier);
    QFETCH(double, step);
    QFETCH(double, expected);
    const double got = ObsStudio::steppedVolume(multiplier, step);
    QVERIFY2(std::isfinite(got), qPrintable(QString::number(got)));
    // The tolerance is 1e-9 outright for values up to 1 and relative above that, so neither the
    // tiny nor the large multipliers get an unfit margin.
    QVERIFY2(qAbs(got - expected) <= 1e-9 * qMax(1.0, expected), qPrintable(QStringLiteral("%1 != %2").arg(got).arg(expected)));
    QCOMPARE(ObsStudio::toDBFS(0.0), -96.0);
    QCOMPARE(ObsStudio::fromDBFS(-96.0), 0.0);
}

// The return values tell whether a record changed, with rename as the exception. toArray gives one
// object per source, its filters nested in "filterlist".
void tst_ObsModule::filterRecords()
{
    FilterDataManager filters;
    QCOMPARE(filters.toArray(), QJsonArray());
    QVERIFY(filters.add("s1", "Colour", "f1", "Blur", true));
    QVERIFY(filters.add("s1", "Colour", "f2", "Mask", false));
    // The same filter with the same name and state is no change, hence false.
    QVERIFY(!filters.add("s1", "Colour", "f1", "Blur", true));
    QVERIFY(!filters.enable("s1", "f1", true));
    QVERIFY(filters.enable("s1", "f1", false));
    QVERIFY(filters.rename("s1", "f2", "Mask"));  // even to the same name
    // A filter removed and added again comes back as it is now.
    QVERIFY(filters.remove("s1", "f1"));
    // The filter goes to the end of the list when added again, which is why it is looked up at
    // index 1 below, after f2.
    QVERIFY(filters.add("s1", "Colour", "f1", "Blur 2", true));
    // Adding a known id with a new name or state updates its record in place: the call returns
    // true and the list stays at 2.
    QVERIFY(filters.add("s1", "Colour", "f1", "Blur 3", false));
    const QJsonArray list = filters.toArray().at(0).toObject().value("filterlist").toArray();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1).toObject(), (QJsonObject{{"filteruuid", "f1"}, {"filtername", "Blur 3"}, {"enabled", false}}));
    // A source that left OBS takes its filters with it.
    QVERIFY(filters.removeSource("s1"));
    QVERIFY(!filters.removeSource("s1"));
    QCOMPARE(filters.toArray(), QJsonArray());
}

void tst_ObsModule::chapterNumbers()
{
    ChapterNumber &numbers = DataManager::instance().chapterNumber;
    // The numbers an earlier run gave are the process-wide store's; this run numbers afresh.
    numbers.clear();
    // updateName changes the string it is given, so the lambda works on its own copy and returns
    // that.
    const auto numbered = [&numbers](QString name) {
        numbers.updateName(name);
        return name;
    };
    QCOMPARE(numbered("Intro"), QStringLiteral("Intro 1"));
    QCOMPARE(numbered("Intro"), QStringLiteral("Intro 2"));
    // Names are counted with their case, so "intro" has its own count.
    QCOMPARE(numbered("intro"), QStringLiteral("intro 1"));
    // A number that is already part of the name is not read as a count: "Part 3" becomes "Part 3
    // 1", not "Part 4".
    QCOMPARE(numbered("Part 3"), QStringLiteral("Part 3 1"));
    // A recording that starts begins every name at 1 again.
    ActionManager::instance().clearChapterNumber();
    QVERIFY(numbers.isEmpty());
    QCOMPARE(numbered("Intro"), QStringLiteral("Intro 1"));
}

// The Chinese texts are the ones shown without a translator; the English row loads one first.
void tst_ObsModule::aboutDialog_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("disconnected");
    QTest::addColumn<QString>("close");
    QTest::newRow("zh-CN") << false << QStringLiteral("[未连接]") << QStringLiteral("关闭");
    QTest::newRow("en-US") << true << QStringLiteral("[Disconnected]") << QStringLiteral("Close");
}

void tst_ObsModule::aboutDialog()
{
    QFETCH(bool, english);
    QFETCH(QString, disconnected);
    QFETCH(QString, close);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/translation/en_US.qm")));
        // Installed before the dialog is made, so the dialog finds the English texts when it sets
        // its labels.
        QCoreApplication::installTranslator(&translator);
    }
    About about(nullptr);
    // The dialog has to be shown, because isVisible() is false for any label in a hidden window.
    about.show();
    auto *version = about.findChild<QLabel *>("label_obsstudioplugin_version");
    auto *mark = about.findChild<QLabel *>("label_disconnected");
    auto *deck = about.findChild<QLabel *>("label_deckplugin_version");
    QVERIFY(version && mark && deck);
    QCOMPARE(version->text(), QStringLiteral("1.2.2"));
    QCOMPARE(mark->text(), disconnected);
    QCOMPARE(about.findChild<QPushButton *>("pushButton")->text(), close);
    QCOMPARE(about.windowTitle(), QStringLiteral("Tavelo Control Deck"));
    // The mark and the deck version take turns: at each step exactly one of the two is visible,
    // starting with the mark.
    QVERIFY(mark->isVisible() && !deck->isVisible());

    // Learning a version also counts as being connected: the text is set and the labels swap
    // without a call of onConnectedState.
    about.updateInfo(QStringLiteral("1.2.1"));
    QVERIFY(!mark->isVisible() && deck->isVisible());
    QCOMPARE(deck->text(), QStringLiteral("1.2.1"));
    about.onConnectedState(false);
    QVERIFY(mark->isVisible() && !deck->isVisible());
    about.onConnectedState(true);
    QVERIFY(!mark->isVisible() && deck->isVisible());
    about.findChild<QPushButton *>("pushButton")->click();
    QVERIFY(!about.isVisible());
    QCoreApplication::removeTranslator(&translator);
}

// The dialog needs a QApplication, which this macro creates when Qt Widgets is part of the build.
QTEST_MAIN(tst_ObsModule)
#include "tst_obsmodule.moc"
