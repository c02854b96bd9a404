/*
 * Runs the application once with secrets in its key settings and in a plug-in's output, then
 * searches what it logged. The set-up does all the driving: it installs the plug-in, writes the
 * profile, presses both keys kPresses times, stops the application and keeps the contents of its
 * logs in m_logs. The two tests only read that snapshot, so neither depends on the other having
 * run. Each looks for secrets first and then for the lines that must still be there, because a log
 * that had lost those lines would hold no secret either.
 */
#include "deckappfixture.h"

#include <xlogreader.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTest>

namespace {
// Also names the plug-in's logs: the last test looks for a file under logs/ that begins with this
// id, a slash, the id again and an underscore, and for one called the id plus ".log".
const QString kPlugin = QStringLiteral("com.tavelo.e2e.secrets");
const QString kAction = QStringLiteral("com.tavelo.e2e.secrets.press");
const QString kBuiltinAction = QStringLiteral("com.tavelo.tavelodeck.sound.stop");
// Both the number of rounds and the yardstick for the log lines. Some lines must appear at least
// this often and others exactly this often, so a plug-in line that went missing or was doubled in
// one round fails the exact checks.
constexpr int kPresses = 7;
// What the key's settings hold, as the user typed them into its action's page.
const QStringList kKeySecrets{QStringLiteral("keyPw-d41c"), QStringLiteral("keyTok-6b0e")};
// What the plug-in logs on each press (secretplugin/main.js); "plugCut-" begins the value that
// stands across the host's 1,024-character cut.
const QStringList kPluginSecrets{QStringLiteral("plugPw-5c1e"),     QStringLiteral("plugTok-77ab"),
                                 QStringLiteral("plugHdr-3f9d"),    QStringLiteral("plugBearer-a0c7"),
                                 QStringLiteral("plugApi-90d2"),    QStringLiteral("plugCut-"),
                                 QStringLiteral("plugOut-4e2a"),    QStringLiteral("plugPct-99cc"),
                                 QStringLiteral("plugPctOut-1d"),   QStringLiteral("plugNext-8b"),
                                 QStringLiteral("plugUserPw-2a71"), QStringLiteral("plugGh-58e0"),
                                 QStringLiteral("plugDbPw-6c13"),   QStringLiteral("plugMyTok-0f4b"),
                                 QStringLiteral("plugSid-7d22"),    QStringLiteral("plugTwice-41"),
                                 QStringLiteral("plugDe-1a"),       QStringLiteral("plugDe-2b"),
                                 QStringLiteral("plugEs-3c"),       QStringLiteral("plugEs-4d"),
                                 QStringLiteral("plugPt-5e"),       QStringLiteral("plugFr-6f"),
                                 QStringLiteral("plugJa-7a"),       QStringLiteral("plugKo-8b"),
                                 QStringLiteral("plugZh-9c"),       QStringLiteral("plugZh-0d"),
                                 QStringLiteral("plugPass-1e"),     QStringLiteral("plugShortPw-2f"),
                                 QStringLiteral("plugPin-3a"),      QStringLiteral("plugOtp-4b"),
                                 QStringLiteral("plugAuth-5c"),     QStringLiteral("plugJwt-6d"),
                                 QStringLiteral("plugPws-7e"),      QStringLiteral("plugToks-8f"),
                                 QStringLiteral("plugKeys-9a"),     QStringLiteral("plugPem-0b"),
                                 QStringLiteral("plugSig-1c"),      QStringLiteral("plugOutDe-2c"),
                                 QStringLiteral("plugOutJa-3d"),    QStringLiteral("plugTrPt-1a"),
                                 QStringLiteral("plugTrJa-2b"),     QStringLiteral("plugTrKo-3c"),
                                 QStringLiteral("plugTrZh-4d"),     QStringLiteral("plugTrHk-5e"),
                                 QStringLiteral("plugTrDe-6f"),     QStringLiteral("plugTrDe-7a"),
                                 QStringLiteral("plugTrPt-8b"),     QStringLiteral("plugTrEs-9c"),
                                 QStringLiteral("plugTrFr-0d"),     QStringLiteral("plugTrHk-1e"),
                                 QStringLiteral("plugTrHk-2f"),     QStringLiteral("plugTrJa-3a"),
                                 QStringLiteral("plugOutHk-4b"),    QStringLiteral("plugHf-"),
                                 QStringLiteral("plugPh-"),         QStringLiteral("plugCd-"),
                                 QStringLiteral("plugOutHf-6f"),    QStringLiteral("plugOutPh-4c"),
                                 QStringLiteral("plugOutFw-5d"),    QStringLiteral("plugSch-1a"),
                                 QStringLiteral("plugSch-2b"),      QStringLiteral("plugLw-1c"),
                                 QStringLiteral("plugLw-2d"),       QStringLiteral("plugLw-3e"),
                                 QStringLiteral("plugLw-4f"),       QStringLiteral("plugLw-5a"),
                                 QStringLiteral("plugLw-6b"),       QStringLiteral("plugOutLw-7c")};
} // namespace

using namespace decktap;
using e2e::DeckAppFixture;

// A key whose settings hold a password and a token, pressed on the deck program several times,
// runs the action of a Node.js plug-in that logs secrets in each form plug-ins write them. The
// application runs with --log and its own log settings (debug lines on), as a user starts it.
// Afterwards every file the run leaves is read: its standard output, and the data folder's logs
// (the day's .xlog decoded, the .mmap3 buffer, the plug-in's files); no secret is in any, and the
// lines that carried them are there, masked.
class tst_LogSecrets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keySettingsReachNoLog();
    void pluginSecretsReachNoLog();

private:
    // Handed to the application as its output file, polled during the presses and read again for
    // the snapshot.
    QString output() const { return m_fixture.path(QStringLiteral("stdout.txt")); }
    // Every file of the run by a name for messages, in plain text.
    QMap<QString, QByteArray> readLogs() const;
    // Each line of a file that holds one of the secrets, with the file's name.
    QStringList leaks(const QStringList& secrets) const;
    // The file name is appended directly, so m_pluginFolder has to end in a slash. The set-up
    // polls this text to learn how far the plug-in has got.
    QString events() const { return readText(m_pluginFolder + QStringLiteral("events.txt")); }

    DeckAppFixture m_fixture;
    QString m_pluginFolder;
    // Filled once, after the application has stopped. Keys are "standard output" or a path
    // relative to the logs folder.
    QMap<QString, QByteArray> m_logs;
    // False from just before the application starts until the snapshot is taken. A check that
    // fails in between returns from the set-up and leaves it false for cleanupTestCase.
    bool m_passed = true;
};

// The order matters: the plug-in's files and the profile are in place before the application
// starts, and the logs are read only after it has stopped. A failed check returns at once, and Qt
// Test then skips both tests but still calls cleanupTestCase.
void tst_LogSecrets::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    QVERIFY2(m_fixture.startDeck(), qPrintable(m_fixture.errorString()));
    m_pluginFolder = m_fixture.dataRoot() + QStringLiteral("Plugins/secrets.taveloPlugin/");
    QVERIFY(QDir().mkpath(m_pluginFolder));
    // The folder macro is a string literal, joined to "/" at compile time. QFile::copy does not
    // overwrite, so a file already at the target fails the check.
    for (const QString& file : {QStringLiteral("manifest.json"), QStringLiteral("main.js")})
        QVERIFY(QFile::copy(QStringLiteral(TAVELO_SECRET_PLUGIN_DIR "/") + file, m_pluginFolder + file));
    QVERIFY(m_fixture.markInstalled());
    // Both keys get these same settings, so the secrets pass through the plug-in's action and the
    // built-in one. The label is not among the values searched for.
    const QJsonObject settings{{QStringLiteral("password"), kKeySecrets.at(0)},
                               {QStringLiteral("token"), kKeySecrets.at(1)},
                               {QStringLiteral("label"), QStringLiteral("shown")}};
    // The plug-in's key, and a key of a built-in action that does nothing here (stop the sounds).
    m_fixture.writeProfile({DeckAppFixture::keypadPage(
        {{QStringLiteral("0_0"), DeckAppFixture::keyAction(kAction, QStringLiteral("Press"), settings)},
         {QStringLiteral("1_0"), DeckAppFixture::keyAction(kBuiltinAction, QStringLiteral("Stop"), settings)}})});

    m_passed = false;
    e2e::AppOptions app;
    app.ownLogRules = true;
    app.outputFile = output();
    // The system folders stand before the inherited PATH, so a program looked up by name is taken
    // from them first.
    app.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + qEnvironmentVariable("PATH"));
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
    // The presses wait for this event, so that the first one finds the plug-in running. Otherwise
    // the counts below could stay one short.
    QTRY_VERIFY_WITH_TIMEOUT(events().contains(QStringLiteral("setactive")), 60000);

    // Counting from 1 makes the loop variable the expected total: in round 3 the plug-in must have
    // noted exactly 3 key releases and the output must hold at least 3 trigger lines. Waiting for
    // both keeps the rounds from overlapping.
    for (int press = 1; press <= kPresses; ++press) {
        // Position 0 is key 0_0 with the plug-in's action, position 1 is key 1_0 with the built-in
        // one.
        for (const uint8_t position : {0, 1}) {
            QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(position, 1)));
            QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(position, 0)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(events().count(QStringLiteral("keyup\n")), press, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(readText(output()).count(QStringLiteral("OnTriggerAction:")) >= press, 30000);
    }
    // The plug-in's last line of the last press has been through the application's log.
    const QString last = QStringLiteral("press %1 done").arg(kPresses);
    // With 7 presses this waits for "press 7 done". Stopping earlier could cut off lines of the
    // last round, and the counts in the tests would fall short.
    QTRY_VERIFY_WITH_TIMEOUT(readText(output()).contains(last), 30000);
    // The files are read after the process has ended, so the snapshot can't catch one half
    // written.
    QVERIFY(m_fixture.stopApp());
    m_logs = readLogs();
    m_passed = true;
}

void tst_LogSecrets::cleanupTestCase()
{
    m_fixture.stopAll(!m_passed);
}

// A file that can't be opened gets no entry. The tests notice this for the files they name, since
// they check for the entry or count lines in its empty value.
QMap<QString, QByteArray> tst_LogSecrets::readLogs() const
{
    QMap<QString, QByteArray> logs;
    QFile out(output());
    if (out.open(QIODevice::ReadOnly))
        logs.insert(QStringLiteral("standard output"), out.readAll());
    const QString folder = m_fixture.dataRoot() + QStringLiteral("logs");
    // Hidden files and subfolders are included, so a secret can't go unnoticed in a file the tests
    // don't know by name.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The extra 1 drops the slash after the folder: "logs/a/b.log" becomes "a/b.log".
        const QString name = path.mid(folder.size() + 1);
        if (path.endsWith(QLatin1String(".xlog"))) {
            bool ok = false;
            // The decoded text is stored even when a block is damaged. That only gives a warning,
            // and the line counts decide whether too much was lost.
            logs.insert(name, XlogReader::readFile(path, &ok));
            if (!ok)
                qWarning().noquote() << "a damaged block in" << path;
        } else {
            // Other files are kept as raw bytes, including the .mmap3 buffer, which may hold NUL
            // bytes.
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                logs.insert(name, file.readAll());
        }
    }
    return logs;
}

// Returns one entry for each secret found in a line, so a line with two secrets gives two entries,
// but a secret repeated within a line gives one.
QStringList tst_LogSecrets::leaks(const QStringList& secrets) const
{
    QStringList found;
    for (auto it = m_logs.cbegin(); it != m_logs.cend(); ++it) {
        for (const QByteArray& line : it.value().split('\n')) {
            for (const QString& secret : secrets) {
                // The excerpt starts up to 160 bytes before the secret and is at most 240 long. A
                // hit at byte 500 shows bytes 340 to 579; one at byte 50 starts at 0. NUL bytes
                // become spaces because the message is later passed on as a C string, which would
                // end at the first of them.
                const qsizetype at = line.indexOf(secret.toUtf8());
                if (at >= 0)
                    found << it.key() + QStringLiteral(": ")
                            + QString::fromUtf8(line.mid(qMax<qsizetype>(0, at - 160), 240).replace('\0', ' '));
            }
        }
    }
    return found;
}

// The names under logs/ of the day's application log and of the plug-in's run log.
static QString fileLike(const QMap<QString, QByteArray>& logs, const QString& prefix, const QString& suffix)
{
    // The map is sorted by name, so if several files match, the first in that order is returned.
    // Without a match the result is empty, which is no key of the map, and the callers' checks
    // then fail.
    for (auto it = logs.cbegin(); it != logs.cend(); ++it) {
        if (it.key().startsWith(prefix) && it.key().endsWith(suffix))
            return it.key();
    }
    return QString();
}

void tst_LogSecrets::keySettingsReachNoLog()
{
    // An empty snapshot would pass the search for secrets without anything having been searched.
    QVERIFY(!m_logs.isEmpty());
    const QStringList found = leaks(kKeySecrets);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // Each press of the built-in key is still logged, in the output and in the day's file.
    const QString xlog = fileLike(m_logs, QStringLiteral("TaveloDeck_"), QStringLiteral(".xlog"));
    QVERIFY2(!xlog.isEmpty(), qPrintable(m_logs.keys().join(QLatin1Char(' '))));
    // Makes sure the buffer file was among those searched above.
    QVERIFY(m_logs.contains(QStringLiteral("TaveloDeck.mmap3")));
    for (const QString& name : {QStringLiteral("standard output"), xlog})
        QVERIFY2(m_logs.value(name).count("OnTriggerAction:") >= kPresses, qPrintable(name));
}

void tst_LogSecrets::pluginSecretsReachNoLog()
{
    QVERIFY(!m_logs.isEmpty());
    // Entries that end in "-" are only the beginning of a value, so a value that was cut short in
    // the log is still found.
    const QStringList found = leaks(kPluginSecrets);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // The lines are there with their secrets masked: in the output, in the day's file, in the
    // plug-in's run log and in its "logMessage" file.
    const QStringList files{QStringLiteral("standard output"),
                            fileLike(m_logs, QStringLiteral("TaveloDeck_"), QStringLiteral(".xlog")),
                            fileLike(m_logs, kPlugin + QLatin1Char('/') + kPlugin + QLatin1Char('_'), QStringLiteral(".log")),
                            kPlugin + QStringLiteral(".log")};
    // Not all of these contain a mask. Lines such as "passwordLength=8", "secretario" and
    // "cookieConsent" only resemble secrets and must come through unchanged, so masking too much
    // fails here as well as masking too little.
    const QList<QByteArray> masked{R"({"user":"ann","password":"***"})", "GET /feed?token=***&page=2",
                                   "Authorization: ***", "retrying with bearer *** after 401",
                                   R"({"service":"weather","apiKey":"***"})", " password=***",
                                   "GET /cb?q=token%3D***&x=1", R"({"userPassword":"***","github_token":"***"})",
                                   "connect dbpassword=*** mytoken=*** as ann",
                                   "login pass=*** pw=*** pin=*** otp=*** auth=*** jwt=***",
                                   "GET https://cdn.example/f.bin?sv=2024&sig=***&se=9",
                                   "form passwordLength=8 passwortHinweis=Hund authMethod=totp pinCount=4 author=ann spinner=on",
                                   QStringLiteral("join wifi密碼=*** ok").toUtf8(), QStringLiteral("密碼錯誤:***").toUtf8(),
                                   QStringLiteral("パスワード：***").toUtf8(),
                                   "form isPin=true mapPin=3 emailSignature=Regards palabraClave=reloj palabra_clave=reloj",
                                   QStringLiteral("login passwortNeu=*** contraseñaNueva=*** senhaAtual=*** "
                                                  "palavraPasseNova=*** kennwortAlt=*** ok").toUtf8(),
                                   QStringLiteral("Contraseña de Wi-Fi: ***").toUtf8(), "Senha do Wi-Fi: ***",
                                   "api key=*** next", QStringLiteral(R"("ａｐｉ＿ｋｅｙ":"***")").toUtf8(),
                                   QStringLiteral(R"("인증코드":"***")").toUtf8(), "Atalho de teclado: chave=F1",
                                   QStringLiteral("密码学: AES 密碼學: RSA").toUtf8(),
                                   "retry headers=Authorization=*** cookie=*** ok",
                                   QStringLiteral(R"({"クッキー":"***","存取權杖":"***","Geheimzahl":"***","creds":"***",)"
                                                  R"("wifiKey":"***","secretario":"Juan","cookieConsent":"all"})").toUtf8(),
                                   "your password is: ***"};
    // The texts are counted as substrings, so whatever a log puts before or after them on the line
    // doesn't matter.
    for (const QString& file : files) {
        QVERIFY2(m_logs.contains(file), qPrintable(QStringLiteral("no file ") + file));
        for (const QByteArray& line : masked)
            QVERIFY2(m_logs.value(file).count(line) >= kPresses, qPrintable(file + QStringLiteral(": ") + line));
    }
    // Index 2 is the plug-in's run log, so the order of the list above must be kept. From here on
    // the counts must be exact.
    QVERIFY(m_logs.value(files.at(2)).count(R"(stdout secret="***")") == kPresses);
    // The inner address is percent-encoded: %3D is "=" and %26 is "&". The mask has to stop at %26
    // so that y=2 survives. The closing line break proves that nothing follows the expected text.
    QVERIFY(m_logs.value(files.at(2)).count("fetch /a?next=%2Fb%3Fpassword%3D***%26y%3D2\n") == kPresses);
    QVERIFY(m_logs.value(files.at(2)).count("session_id: ***\n") == kPresses);
    QVERIFY(m_logs.value(files.at(2)).count("wifi Kennwort=***\n") == kPresses);
    QVERIFY(m_logs.value(files.at(2)).count(QStringLiteral("パスワード: ***\n").toUtf8()) == kPresses);
    QVERIFY(m_logs.value(files.at(2)).count(QStringLiteral("wifi密碼=***\n").toUtf8()) == kPresses);
    QVERIFY(m_logs.value(files.at(2)).count(QStringLiteral("{ 'WLAN-Schlüssel': '***', secretario: 'Juan' }\n").toUtf8()) == kPresses);
    // One text spanning three lines, so these must stand directly below one another in the log.
    QVERIFY(m_logs.value(files.at(2)).count(QStringLiteral("passwortNeu=***\nContraseña de Wi-Fi: ***\nａｐｉ＿ｋｅｙ＝***\n").toUtf8())
            == kPresses);
    // Encoded twice: %253D decodes to %3D and then to "=", and %2526 likewise to "&". The token
    // must be masked and x=1 kept.
    QVERIFY(m_logs.value(files.at(2)).count("GET /cb?next=access_token%253D***%2526x%253D1\n") == kPresses);
    // The value's line may come after the host's own lines for the press.
    QVERIFY(m_logs.value(files.at(2)).count("{\"user\":\"ann\",\"password\":\n") == kPresses);
    // The leading line break requires the mask to begin its line, with no part of the value before
    // it.
    QVERIFY(m_logs.value(files.at(2)).count("\n\"***\"}\n") == kPresses);
}

// No GUI application object is needed here, because the test only sends key reports and reads
// files.
QTEST_GUILESS_MAIN(tst_LogSecrets)
#include "tst_logsecrets.moc"
