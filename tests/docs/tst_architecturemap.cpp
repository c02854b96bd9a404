// docs/architecture.md and docs/requests-and-logs.md name files, folders, classes and tests in
// code spans; each must still be in the tree, so the pages cannot drift from the code unnoticed. A span with a slash that begins
// with a folder of the source root is a path of the tree (spans under build/, in the data
// folder or naming a placeholder are other places, and left alone); a
// span in PascalCase, alone or before "::", is a class, found where it is declared; a span
// "Class::member" also needs the member defined or declared in the class's sources; a span
// "tst_name::function" (or "bench_name") is a test program's source below tests/ and a private
// slot of its test class that one of the program's sources defines.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString kRoot = QStringLiteral(TAVELO_SOURCE_DIR);

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList codeSpans(const QString& text)
{
    QStringList spans;
    static const QRegularExpression span(QStringLiteral("`([^`\\n]+)`"));
    for (auto it = span.globalMatch(text); it.hasNext();)
        spans << it.next().captured(1);
    return spans;
}

// Every C++ source and header of the products, read once.
const QHash<QString, QString>& sources()
{
    static const QHash<QString, QString> all = [] {
        QHash<QString, QString> files;
        for (const QString& top : {QStringLiteral("desktop"), QStringLiteral("device"), QStringLiteral("obs-plugin"),
                                   QStringLiteral("ble-plugin"), QStringLiteral("dialsdk"), QStringLiteral("tstudio-cli"),
                                   QStringLiteral("relauncher")}) {
            QDirIterator it(kRoot + QLatin1Char('/') + top, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                files.insert(path, readFile(path));
            }
        }
        return files;
    }();
    return all;
}

// The test sources below tests/ (tst_*.cpp, bench_*.cpp), by file name without its ending, and
// the headers there, which may declare a test class that several sources share.
const QHash<QString, QString>& testSources()
{
    static const QHash<QString, QString> all = [] {
        QHash<QString, QString> files;
        QDirIterator it(kRoot + QStringLiteral("/tests"), {QStringLiteral("tst_*.cpp"), QStringLiteral("bench_*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QFileInfo(path).completeBaseName(), readFile(path));
        }
        return files;
    }();
    return all;
}

const QStringList& testHeaders()
{
    static const QStringList all = [] {
        QStringList texts;
        QDirIterator it(kRoot + QStringLiteral("/tests"), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            texts << readFile(it.next());
        return texts;
    }();
    return all;
}

// Whether a source of the products has this file name, in whichever folder.
bool sourceNamed(const QString& fileName)
{
    for (auto it = sources().cbegin(); it != sources().cend(); ++it)
        if (QFileInfo(it.key()).fileName() == fileName)
            return true;
    return false;
}

// A test class's name as its program's: tst_MacUtils and TstUpdateDlg are the classes of
// tst_mac_utils and tst_updatedlg.
QString testClassKey(const QString& name)
{
    return name.toLower().remove(QLatin1Char('_'));
}

// Whether the declaration of class `className` in `text` lists `function` among its private
// slots, the functions QtTest runs.
bool privateSlotDeclared(const QString& text, const QString& className, const QString& function)
{
    const QRegularExpression head(QStringLiteral("\\bclass\\s+%1\\b[^;{]*\\{").arg(QRegularExpression::escape(className)));
    const QRegularExpressionMatch found = head.match(text);
    if (!found.hasMatch())
        return false;
    // The class's body: up to the brace that closes it.
    int depth = 1;
    qsizetype end = found.capturedEnd();
    for (; end < text.size() && depth > 0; ++end) {
        if (text.at(end) == QLatin1Char('{'))
            ++depth;
        else if (text.at(end) == QLatin1Char('}'))
            --depth;
    }
    const QString body = text.mid(found.capturedEnd(), end - found.capturedEnd());
    static const QRegularExpression section(QStringLiteral("\\b(public|protected|private)(\\s+(slots|Q_SLOTS))?\\s*:"));
    const QRegularExpression declared(QStringLiteral("\\bvoid\\s+%1\\s*\\(").arg(QRegularExpression::escape(function)));
    QList<QRegularExpressionMatch> sections;
    for (auto it = section.globalMatch(body); it.hasNext();)
        sections << it.next();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QRegularExpressionMatch& s = sections.at(i);
        if (s.captured(1) != QLatin1String("private") || s.captured(3).isEmpty())
            continue;
        const qsizetype to = i + 1 < sections.size() ? sections.at(i + 1).capturedStart() : body.size();
        if (body.mid(s.capturedEnd(), to - s.capturedEnd()).contains(declared))
            return true;
    }
    return false;
}

// Whether the test program `program` exists and, when `function` is given, runs it: a private
// slot of the program's test class (tst_X for tst_x), defined in one of the program's sources
// (tests/**/tst_x*.cpp). Another class's member of that name, a call such as `HttpDoor::get(`
// in the test, or a helper that is no slot does not count.
bool testDefined(const QString& program, const QString& function)
{
    if (!testSources().contains(program))
        return false;
    if (function.isEmpty())
        return true;
    const QRegularExpression definition(
        QStringLiteral("^[ \\t]*void\\s+(\\w+)::%1\\s*\\(\\s*\\)").arg(QRegularExpression::escape(function)),
        QRegularExpression::MultilineOption);
    for (auto it = testSources().cbegin(); it != testSources().cend(); ++it) {
        if (!it.key().startsWith(program, Qt::CaseInsensitive))
            continue;
        for (auto m = definition.globalMatch(it.value()); m.hasNext();) {
            const QString className = m.next().captured(1);
            if (testClassKey(className) != testClassKey(program))
                continue;
            // Declared in the program's own sources, or in a header they share.
            for (auto source = testSources().cbegin(); source != testSources().cend(); ++source)
                if (source.key().startsWith(program, Qt::CaseInsensitive)
                    && privateSlotDeclared(source.value(), className, function))
                    return true;
            for (const QString& header : testHeaders())
                if (privateSlotDeclared(header, className, function))
                    return true;
        }
    }
    return false;
}

bool classDeclared(const QString& name)
{
    const QRegularExpression declaration(QStringLiteral("\\b(class|struct)\\s+(\\w+\\s+)?%1\\b[^;]*\\{").arg(name));
    for (auto it = sources().cbegin(); it != sources().cend(); ++it)
        if (it.value().contains(declaration))
            return true;
    return false;
}

bool memberDefined(const QString& className, const QString& member)
{
    const QString qualified = className + QStringLiteral("::") + member;
    for (auto it = sources().cbegin(); it != sources().cend(); ++it)
        if (it.value().contains(qualified))
            return true;
    return false;
}

// The text without its whole-line comments: a comment that speaks of a thread starts none.
QString withoutLineComments(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("//")); });
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class tst_ArchitectureMap : public QObject
{
    Q_OBJECT

private slots:
    void namesExist_data();
    void namesExist();
    void checkerFindsWhatIsGone();
    void threadListHoldsEveryThread();
};

void tst_ArchitectureMap::namesExist_data()
{
    QTest::addColumn<QString>("span");
    for (const QString& page : {QStringLiteral("docs/architecture.md"), QStringLiteral("docs/requests-and-logs.md")}) {
        const QString text = readFile(kRoot + QLatin1Char('/') + page);
        QVERIFY2(!text.isEmpty(), qPrintable(page + QStringLiteral(" is missing or empty")));
        QSet<QString> seen;
        for (const QString& span : codeSpans(text))
            if (!seen.contains(span)) {
                seen.insert(span);
                QTest::newRow(qPrintable(page + QStringLiteral(": ") + span)) << span;
            }
    }
}

void tst_ArchitectureMap::namesExist()
{
    QFETCH(QString, span);
    static const QRegularExpression className(QStringLiteral("^[A-Z][A-Za-z0-9_]*[a-z][A-Za-z0-9_]*$"));
    static const QRegularExpression member(QStringLiteral("^([A-Z]\\w*)::(\\w+)$"));
    static const QRegularExpression test(QStringLiteral("^((?:tst|bench)_\\w+?)(?:::(\\w+))?$"));
    // A bare file name, as a page names the files of the folder it speaks of.
    static const QRegularExpression bareSource(QStringLiteral("^[A-Za-z0-9_]+\\.(cpp|h)$"));
    if (bareSource.match(span).hasMatch()) {
        QVERIFY2(sourceNamed(span), qPrintable(QStringLiteral("no source %1 in the tree").arg(span)));
    } else if (const QRegularExpressionMatch t = test.match(span); t.hasMatch()) {
        QVERIFY2(testDefined(t.captured(1), t.captured(2)), qPrintable(QStringLiteral("no test %1 below tests/").arg(span)));
    } else if (span.contains(QLatin1Char('/')) && !span.contains(QLatin1Char(' '))) {
        const QString top = span.section(QLatin1Char('/'), 0, 0);
        if (top == QLatin1String("build") || !QFileInfo(kRoot + QLatin1Char('/') + top).isDir()
            || span.contains(QLatin1String("NAME")) || span.contains(QLatin1String("SERIAL")))
            return;  // made by a build, in the data folder, or a placeholder: not a file of the tree
        QVERIFY2(QFileInfo::exists(kRoot + QLatin1Char('/') + span), qPrintable(QStringLiteral("no %1 in the tree").arg(span)));
    } else if (const QRegularExpressionMatch m = member.match(span); m.hasMatch()) {
        QVERIFY2(classDeclared(m.captured(1)), qPrintable(QStringLiteral("no class %1").arg(m.captured(1))));
        QVERIFY2(memberDefined(m.captured(1), m.captured(2)), qPrintable(QStringLiteral("no %1").arg(span)));
    } else if (className.match(span).hasMatch()) {
        // Program names and other spans that are not classes: the programs are targets, found
        // in the build files instead.
        static const QStringList programs{QStringLiteral("TaveloDeck"), QStringLiteral("TaveloDeckKey"),
                                          QStringLiteral("TvldeckUpdate"), QStringLiteral("Tavelo_Studio")};
        if (programs.contains(span))
            return;
        QVERIFY2(classDeclared(span), qPrintable(QStringLiteral("no class %1 in the sources").arg(span)));
    }
}

// The checks themselves: a missing path, class or member is seen as missing.
void tst_ArchitectureMap::checkerFindsWhatIsGone()
{
    QVERIFY(QFileInfo::exists(kRoot + QStringLiteral("/desktop/DeckSDK/hiddevice.cpp")));
    QVERIFY(!QFileInfo::exists(kRoot + QStringLiteral("/desktop/DeckSDK/nosuchfile.cpp")));
    QVERIFY(classDeclared(QStringLiteral("SendDataQueue")));
    QVERIFY(!classDeclared(QStringLiteral("NoSuchClassAnywhere")));
    QVERIFY(memberDefined(QStringLiteral("TaveloDeck"), QStringLiteral("startUp")));
    QVERIFY(!memberDefined(QStringLiteral("TaveloDeck"), QStringLiteral("noSuchMember")));
    QVERIFY(testDefined(QStringLiteral("tst_architecturemap"), QStringLiteral("checkerFindsWhatIsGone")));
    QVERIFY(testDefined(QStringLiteral("bench_httpdoorthread"), QString()));
    QVERIFY(!testDefined(QStringLiteral("tst_architecturemap"), QStringLiteral("noSuchFunction")));
    QVERIFY(!testDefined(QStringLiteral("tst_nosuchprogram"), QString()));
    // A test is a private slot of the program's class: a call of another class's member of
    // that name in the test (tst_httpdoor calls HttpDoor::get) is none, nor is a helper that
    // is no slot, nor a slot of another program whose name begins alike.
    QVERIFY(testSources().value(QStringLiteral("tst_httpdoor")).contains(QLatin1String("HttpDoor::get(")));
    QVERIFY(!testDefined(QStringLiteral("tst_httpdoor"), QStringLiteral("get")));
    QVERIFY(!testDefined(QStringLiteral("tst_deskclocksetup"), QStringLiteral("registerDeckIfMissing")));
    QVERIFY(testDefined(QStringLiteral("tst_httpdoortimes"), QStringLiteral("timeLimits")));
    QVERIFY(!testDefined(QStringLiteral("tst_httpdoor"), QStringLiteral("timeLimits")));
    // A program of several sources, its class declared in a header they share.
    QVERIFY(testDefined(QStringLiteral("tst_deskclocksetup"), QStringLiteral("clockIsShownFromTheStart")));
    QVERIFY(sourceNamed(QStringLiteral("hopproxy.cpp")));
    QVERIFY(!sourceNamed(QStringLiteral("transferhsot.h")));
}

// The thread list claims every thread of the application's process: each source below desktop/
// and dialsdk/ that makes a thread (QThread, std::thread, std::async) or gives work to a thread
// pool (QThreadPool, QtConcurrent) is named in it, by its own path or its header's or source's,
// or by a class it declares.
void tst_ArchitectureMap::threadListHoldsEveryThread()
{
    const QString map = readFile(kRoot + QStringLiteral("/docs/architecture.md"));
    const qsizetype from = map.indexOf(QLatin1String("## Start-up and threads"));
    const qsizetype to = map.indexOf(QLatin1String("\n## "), from + 1);
    QVERIFY2(from >= 0 && to > from, "docs/architecture.md has no section \"Start-up and threads\"");
    const QString list = map.mid(from, to - from);
    const QStringList spanList = codeSpans(list);
    const QSet<QString> spans(spanList.cbegin(), spanList.cend());
    static const QRegularExpression threadUse(QStringLiteral(
        "\\bstd::(j?thread|async)\\b|\\bQThread\\s*::\\s*create\\b|\\bnew\\s+QThread\\b|\\bpublic\\s+QThread\\b"
        "|\\bQThread\\s+\\w+\\s*;|\\bQtConcurrent::|\\bQThreadPool\\b"));
    static const QRegularExpression declaration(QStringLiteral("\\b(?:class|struct)\\s+(?:\\w+\\s+)?(\\w+)\\b[^;]*\\{"));
    QStringList missing;
    for (auto it = sources().cbegin(); it != sources().cend(); ++it) {
        const QString path = it.key().mid(kRoot.size() + 1);
        if (!(path.startsWith(QLatin1String("desktop/")) || path.startsWith(QLatin1String("dialsdk/")))
            || !withoutLineComments(it.value()).contains(threadUse))
            continue;
        const QString stem = it.key().left(it.key().lastIndexOf(QLatin1Char('.')));
        bool listed = false;
        for (const QString& file : {stem + QStringLiteral(".h"), stem + QStringLiteral(".cpp")}) {
            if (!sources().contains(file))
                continue;
            listed = listed || list.contains(file.mid(kRoot.size() + 1));
            for (auto m = declaration.globalMatch(withoutLineComments(sources().value(file))); !listed && m.hasNext();)
                listed = spans.contains(m.next().captured(1));
        }
        if (!listed)
            missing << path;
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("threads the list in docs/architecture.md does not name:\n")
                                           + missing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_ArchitectureMap)
#include "tst_architecturemap.moc"
