#include "aisessioncatalog.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QDateTime kBase = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 89), Qt::UTC);

QString iso(int minutes)
{
    return kBase.addSecs(minutes * 60).toString(Qt::ISODateWithMs);
}

// Works for folders too, which QFile cannot open.
void setTime(const QString& path, int minutes)
{
    const qint64 ms = kBase.addSecs(minutes * 60).toMSecsSinceEpoch();
    const timespec stamp{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    const timespec times[2] = {stamp, stamp};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Writes JSON Lines; each record is one line of text as given.
void writeLines(const QString& path, const QStringList& lines, int minutes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QString& line : lines)
        file.write(line.toUtf8() + '\n');
    file.close();
    setTime(path, minutes);
}

QString userPrompt(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"type", "user"}, {"message", text}})
                                 .toJson(QJsonDocument::Compact));
}

QString sha1(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

class tst_AiSessionCatalog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unsupportedAgent_data();
    void unsupportedAgent();
    void missingFoldersGiveEmptyLists();
    void blankHomeMeansUserHome();
    void claudeProjects();
    void claudeSessionFields();
    void titles_data();
    void titles();
    void claudeProjectIdStaysInside_data();
    void claudeProjectIdStaysInside();
    void codexProjectsAndSessions();
    void limits_data();
    void limits();
    void findSession();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QString home() const { return m_home->path(); }
    QString claude(const QString& rel) const { return home() + "/.claude/projects/" + rel; }
    QString codex(const QString& rel) const { return home() + "/.codex/sessions/" + rel; }
};

void tst_AiSessionCatalog::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
}

void tst_AiSessionCatalog::unsupportedAgent_data()
{
    QTest::addColumn<QString>("agent");
    QTest::newRow("other") << "gemini";
    QTest::newRow("case differs") << "Codex";
    QTest::newRow("empty") << "";
}

void tst_AiSessionCatalog::unsupportedAgent()
{
    QFETCH(QString, agent);
    const QJsonObject projects = AiSessionCatalog::listProjects(agent, home(), 0);
    QCOMPARE(projects, (QJsonObject{{"agent_id", agent}, {"error", "Unsupported agent."}, {"projects", QJsonArray()}}));
    const QJsonObject sessions = AiSessionCatalog::listSessions(agent, "p", home(), 0);
    QCOMPARE(sessions, (QJsonObject{{"agent_id", agent}, {"project_id", "p"}, {"error", "Unsupported agent."},
                                    {"sessions", QJsonArray()}}));
}

void tst_AiSessionCatalog::missingFoldersGiveEmptyLists()
{
    for (const QString agent : {"claude-code", "codex"}) {
        QCOMPARE(AiSessionCatalog::listProjects(agent, home(), 0),
                 (QJsonObject{{"agent_id", agent}, {"projects", QJsonArray()}}));
        QCOMPARE(AiSessionCatalog::listSessions(agent, QString(), home(), 0),
                 (QJsonObject{{"agent_id", agent}, {"sessions", QJsonArray()}}));
    }
}

void tst_AiSessionCatalog::blankHomeMeansUserHome()
{
    // A blank override must read the user's folder, never a folder named "   " below the
    // working folder: the answer is the same as with the home path given explicitly.
    QCOMPARE(AiSessionCatalog::listProjects("claude-code", "   ", 0),
             AiSessionCatalog::listProjects("claude-code", QDir::homePath(), 0));
}

void tst_AiSessionCatalog::claudeProjects()
{
    // "empty" has no session file; "nocwd" has sessions naming no cwd; "work" names one in its
    // newest file only.
    QDir().mkpath(claude("empty"));
    setTime(claude("empty"), 1);
    writeLines(claude("nocwd/a.jsonl"), {userPrompt("hello")}, 2);
    writeLines(claude("work/old.jsonl"), {R"({"cwd":"/old"})"}, 3);
    writeLines(claude("work/new.JSONL"), {R"({"cwd":" /src/work "})"}, 5);
    writeLines(claude("work/notes.txt"), {"x"}, 9);
    writeLines(claude("work/.hidden.jsonl"), {R"({"cwd":"/hidden"})"}, 9);
    QDir().mkpath(claude(".hiddenproject"));

    const QJsonObject answer = AiSessionCatalog::listProjects("claude-code", home(), 0);
    QVERIFY(!answer.contains("error"));
    const QJsonArray projects = answer.value("projects").toArray();
    QCOMPARE(projects.size(), 3);
    QCOMPARE(projects.at(0).toObject(),
             (QJsonObject{{"project_id", "work"}, {"name", "work"}, {"path", "/src/work"},
                          {"session_count", 2}, {"last_activity", iso(5)}}));
    QCOMPARE(projects.at(1).toObject(),
             (QJsonObject{{"project_id", "nocwd"}, {"name", "nocwd"},
                          {"path", QDir(claude("nocwd")).absolutePath()},
                          {"session_count", 1}, {"last_activity", iso(2)}}));
    QCOMPARE(projects.at(2).toObject(),
             (QJsonObject{{"project_id", "empty"}, {"name", "empty"},
                          {"path", QDir(claude("empty")).absolutePath()},
                          {"session_count", 0}, {"last_activity", iso(1)}}));
}

void tst_AiSessionCatalog::claudeSessionFields()
{
    writeLines(claude("p/first.jsonl"),
               {"", "not json", "[1,2]", "{}",
                R"({"sessionId":"s-1","cwd":"/a","type":"user","message":{"content":[{"text":"  do   it "},{"type":"x"}]}})",
                R"({"session_id":"s-2","sessionId":"ignored"})",
                R"({"session_id":5,"sessionId":"s-3","cwd":"  "})",
                R"({"type":"user","message":"later prompt"})",
                R"({"cwd":"/b","trailing)"},
               4);
    writeLines(claude("p/junk.jsonl"), {"   ", "{", "{}"}, 1);

    const QJsonArray sessions =
        AiSessionCatalog::listSessions("claude-code", "p", home(), 0).value("sessions").toArray();
    QCOMPARE(sessions.size(), 2);
    const QJsonObject first = sessions.at(0).toObject();
    QCOMPARE(first.value("session_id").toString(), QStringLiteral("s-3"));
    QCOMPARE(first.value("cwd").toString(), QStringLiteral("/a"));
    QCOMPARE(first.value("title").toString(), QStringLiteral("do it"));
    QCOMPARE(first.value("created_at").toString(), iso(4));
    QCOMPARE(first.value("updated_at").toString(), iso(4));
    QCOMPARE(first.value("agent_id").toString(), QStringLiteral("claude-code"));
    QCOMPARE(first.value("file").toString(), QFileInfo(claude("p/first.jsonl")).absoluteFilePath());

    QCOMPARE(sessions.at(1).toObject(),
             (QJsonObject{{"agent_id", "claude-code"}, {"file", QFileInfo(claude("p/junk.jsonl")).absoluteFilePath()},
                          {"updated_at", iso(1)}, {"session_id", "junk"}, {"created_at", iso(1)},
                          {"cwd", ""}, {"title", ""}}));
}

void tst_AiSessionCatalog::titles_data()
{
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("title");

    const QString s120 = QString(120, 'a');
    const QString s121 = QString(121, 'b');
    QTest::newRow("120 whole") << QStringList{s120} << s120;
    QTest::newRow("121 cut") << QStringList{s121} << QString(117, 'b') + "...";
    QTest::newRow("runs of blanks shrink to 120")
        << QStringList{QString(60, 'c') + "\t \n  " + QString(59, 'c')}
        << QString(60, 'c') + " " + QString(59, 'c');
    QTest::newRow("instructions skipped, next taken")
        << QStringList{"# AGENTS.md instructions for x", "real one"} << "real one";
    QTest::newRow("history skipped") << QStringList{"The following is the Codex agent history", "  "}
                                     << "";
    QTest::newRow("environment context rejected")
        << QStringList{"see <environment_context> here", "<permissions instructions> y", "ok"} << "ok";
    QTest::newRow("environment context cut away")
        << QStringList{QString(117, 'd') + "<environment_context>"} << QString(117, 'd') + "...";
}

void tst_AiSessionCatalog::titles()
{
    QFETCH(QStringList, prompts);
    QFETCH(QString, title);
    QStringList lines;
    for (const QString& prompt : prompts)
        lines << userPrompt(prompt);
    writeLines(claude("t/s.jsonl"), lines, 0);
    const QJsonArray sessions =
        AiSessionCatalog::listSessions("claude-code", "t", home(), 0).value("sessions").toArray();
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.at(0).toObject().value("title").toString(), title);
}

void tst_AiSessionCatalog::claudeProjectIdStaysInside_data()
{
    QTest::addColumn<QString>("projectId");
    QTest::newRow("slash") << "p/../p";
    QTest::newRow("absolute") << "/etc";
    QTest::newRow("dot") << ".";
    QTest::newRow("dotdot") << "..";
    QTest::newRow("missing") << "nope";
}

void tst_AiSessionCatalog::claudeProjectIdStaysInside()
{
    QFETCH(QString, projectId);
    writeLines(claude("p/s.jsonl"), {userPrompt("x")}, 0);
    // A session file straight inside the projects folder, which ".." would reach.
    writeLines(claude("stray.jsonl"), {userPrompt("y")}, 0);
    const QJsonObject answer = AiSessionCatalog::listSessions("claude-code", projectId, home(), 0);
    QCOMPARE(answer.value("sessions").toArray().size(), 0);
    QCOMPARE(answer.value("project_id").toString(), projectId);
    QVERIFY(!answer.contains("error"));
}

void tst_AiSessionCatalog::codexProjectsAndSessions()
{
    writeLines(codex("2025/03/a.jsonl"),
               {R"({"type":"session_meta","payload":{"id":" c-1 ","cwd":"/w","timestamp":"2025-01-01T00:00:00Z","content":"not a title","role":"user"},"role":"user","message":"meta"})",
                R"({"type":"response_item","payload":{"type":"message","role":"assistant","content":"no"}})",
                R"({"type":"response_item","role":"user","message":"no either"})",
                R"({"type":"response_item","payload":{"type":"message","role":"user","content":[{"type":"input_text","text":"fix it"}]}})"},
               3);
    writeLines(codex("2025/03/b.jsonl"),
               {R"({"type":"session_meta","payload":{"cwd":"/w"}})", R"({"role":"user","content":"second"})"}, 6);
    writeLines(codex("c.jsonl"), {R"({"type":"session_meta","payload":{"cwd":"/w/"}})"}, 1);
    writeLines(codex("nocwd.jsonl"), {userPrompt("orphan")}, 8);
    writeLines(codex(".hidden/h.jsonl"), {R"({"type":"session_meta","payload":{"cwd":"/h"}})"}, 9);

    const QJsonArray projects = AiSessionCatalog::listProjects("codex", home(), 0).value("projects").toArray();
    QCOMPARE(projects.size(), 2);
    QCOMPARE(projects.at(0).toObject(),
             (QJsonObject{{"project_id", sha1("/w")}, {"name", "w"}, {"path", "/w"},
                          {"session_count", 2}, {"last_activity", iso(6)}}));
    QCOMPARE(projects.at(1).toObject().value("project_id").toString(), sha1("/w/"));
    QCOMPARE(projects.at(1).toObject().value("session_count").toInt(), 1);

    const QJsonArray all = AiSessionCatalog::listSessions("codex", QString(), home(), 0).value("sessions").toArray();
    QCOMPARE(all.size(), 4);  // the session without cwd is listed, the hidden folder is not
    QCOMPARE(all.at(0).toObject().value("title").toString(), QStringLiteral("orphan"));

    const QJsonObject one = AiSessionCatalog::listSessions("codex", sha1("/w"), home(), 0);
    const QJsonArray sessions = one.value("sessions").toArray();
    QCOMPARE(sessions.size(), 2);
    QCOMPARE(sessions.at(0).toObject().value("title").toString(), QStringLiteral("second"));
    const QJsonObject meta = sessions.at(1).toObject();
    QCOMPARE(meta.value("session_id").toString(), QStringLiteral("c-1"));
    QCOMPARE(meta.value("created_at").toString(), QStringLiteral("2025-01-01T00:00:00Z"));
    QCOMPARE(meta.value("title").toString(), QStringLiteral("fix it"));
}

void tst_AiSessionCatalog::limits_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("count");
    QTest::newRow("negative") << -3 << 3;
    QTest::newRow("zero") << 0 << 3;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("above") << 10 << 3;
}

void tst_AiSessionCatalog::limits()
{
    QFETCH(int, limit);
    QFETCH(int, count);
    for (int i = 0; i < 3; ++i)
        writeLines(claude(QString("p%1/s.jsonl").arg(i)), {userPrompt("x")}, i);
    const QJsonArray projects = AiSessionCatalog::listProjects("claude-code", home(), limit).value("projects").toArray();
    QCOMPARE(projects.size(), count);
    QCOMPARE(projects.at(0).toObject().value("project_id").toString(), QStringLiteral("p2"));
    QCOMPARE(AiSessionCatalog::listSessions("claude-code", QString(), home(), limit).value("sessions").toArray().size(),
             count);
}

void tst_AiSessionCatalog::findSession()
{
    writeLines(claude("a/1.jsonl"), {R"({"sessionId":"dup","cwd":"/one"})"}, 1);
    writeLines(claude("b/2.jsonl"), {R"({"sessionId":"dup","cwd":"/two"})"}, 2);

    QCOMPARE(AiSessionCatalog::findSession("claude-code", "  ", QString(), home()), QJsonObject());
    QCOMPARE(AiSessionCatalog::findSession("claude-code", "dup", QString(), home()).value("cwd").toString(),
             QStringLiteral("/two"));
    QCOMPARE(AiSessionCatalog::findSession("claude-code", " dup ", "/one", home()).value("cwd").toString(),
             QStringLiteral("/one"));
    QCOMPARE(AiSessionCatalog::findSession("claude-code", "dup", "/nowhere", home()).value("cwd").toString(),
             QStringLiteral("/two"));
    QCOMPARE(AiSessionCatalog::findSession("claude-code", "other", QString(), home()), QJsonObject());
    QCOMPARE(AiSessionCatalog::findSession("Codex", "dup", QString(), home()), QJsonObject());
}

QTEST_GUILESS_MAIN(tst_AiSessionCatalog)
#include "tst_aisessioncatalog.moc"
