#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Every HTTP request of the programs goes through one door (desktop/common/httpdoor/). A call
// to one of QNetworkAccessManager's request functions, however it is spelled in the source (a
// manager behind auto, a smart pointer, an alias, a subclass, a template), leaves an undefined
// symbol in the object it is compiled into: Qt exports them and none is inline. This test reads
// the undefined symbols of every object the programs and libraries are built from and fails on
// any object that refers to one: the door itself runs its requests on libcurl, and no object but
// the door's engine and transfer refers to curl. The program that runs the door stands in for the
// nghttp2 functions by which the door reads its HTTP/2 peers' frames.
class tst_RequestSymbols : public QObject
{
    Q_OBJECT
private slots:
    void eachSpellingLeavesItsSymbol_data();
    void eachSpellingLeavesItsSymbol();
    void onlyTheDoorRefersToRequestFunctions();
    void aBatchLineNamesItsSource();
    void addedFoldersAreRead_data();
    void addedFoldersAreRead();
    void everyProgramFolderIsListed();
    void theProgramReadsItsPeersFrames();
};

namespace {

// The door's objects, each compiled alone; only the engine and the transfer speak to curl.
const QString kDoorObjects = QStringLiteral("desktop/common/CMakeFiles/tavelo_httpdoor.dir/httpdoor/");
const QStringList kCurlObjects{QStringLiteral("engine.cpp.o"), QStringLiteral("transfer.cpp.o"),
                               QStringLiteral("transferanswer.cpp.o"), QStringLiteral("transferwire.cpp.o")};
const QStringList kOtherDoorObjects{QStringLiteral("httpdoor.cpp.o"), QStringLiteral("policy.cpp.o"),
                                    QStringLiteral("doorreply.cpp.o"), QStringLiteral("multipartbody.cpp.o"),
                                    QStringLiteral("trustedstore.cpp.o"), QStringLiteral("enginesockets.cpp.o"),
                                    QStringLiteral("connections.cpp.o"), QStringLiteral("peerframes.cpp.o"),
                                    QStringLiteral("framewatch.cpp.o")};
// Far below what the programs are built from in any configuration, far above an empty or cut list.
const int kFewestObjects = 100;

// Demangled names, as nm -C gives them: any overload of the request functions, the manager's
// redirect policy, the request's redirect count, and createRequest, which a subclass inherits
// and may call (or have called) without naming any of the others.
bool isRequestSymbol(const QString &symbol)
{
    static const QRegularExpression request(QStringLiteral(
        "(?<!\\w)(?:QNetworkAccessManager::(?:get|post|put|head|deleteResource|sendCustomRequest|setRedirectPolicy|"
        "createRequest)|QNetworkRequest::setMaximumRedirectsAllowed)\\("));
    return request.match(symbol).hasMatch();
}

struct Symbols
{
    QHash<QString, QStringList> undefinedByObject;
    QString error;
};

// The undefined symbols of the objects, read by one nm run. With --line-numbers nm adds, after a
// tab, the source line of a call to each symbol (slower: only for objects already found at fault).
Symbols undefinedSymbols(const QStringList &objects, bool lineNumbers = false)
{
    Symbols result;
    QProcess nm;
    QStringList arguments{QStringLiteral("--demangle"), QStringLiteral("--undefined-only"),
                          QStringLiteral("--print-file-name")};
    if (lineNumbers)
        arguments.append(QStringLiteral("--line-numbers"));
    nm.start(QStringLiteral("nm"), arguments + objects);
    if (!nm.waitForFinished(60000) || nm.exitStatus() != QProcess::NormalExit || nm.exitCode() != 0) {
        result.error = QStringLiteral("nm failed (%1): %2")
                           .arg(nm.errorString(), QString::fromLocal8Bit(nm.readAllStandardError()).trimmed());
        return result;
    }
    // "<object>:                 U <symbol>"; an object's path holds no ": ".
    const QStringList lines = QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype colon = line.indexOf(QLatin1String(": "));
        if (colon < 0)
            continue;
        const QString rest = line.mid(colon + 2).trimmed();
        if (!rest.startsWith(QLatin1String("U ")))
            continue;
        result.undefinedByObject[line.left(colon)].append(rest.mid(2));
    }
    return result;
}

// A function of libcurl, C's names as nm gives them.
bool isCurlSymbol(const QString &symbol)
{
    return symbol.startsWith(QLatin1String("curl_"));
}

QStringList requestSymbolsOf(const QStringList &symbols)
{
    QStringList found;
    for (const QString &symbol : symbols) {
        if (isRequestSymbol(symbol))
            found.append(symbol);
    }
    return found;
}

QStringList curlSymbolsOf(const QStringList &symbols)
{
    QStringList found;
    for (const QString &symbol : symbols) {
        if (isCurlSymbol(symbol))
            found.append(symbol);
    }
    return found;
}

// A line of a unity batch (CMake's Unity/unity_N_cxx.cxx, one #include of a source a line) names
// the source it includes; a batch's line that includes none names the batch's sources.
QString batchSource(const QString &batch, int line)
{
    QFile file(batch);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QRegularExpressionMatch at = include.match(lines.value(line - 1));
    if (at.hasMatch())
        return at.captured(1);
    QStringList sources;
    for (const QString &text : lines) {
        const QRegularExpressionMatch match = include.match(text);
        if (match.hasMatch())
            sources.append(match.captured(1));
    }
    return sources.join(QLatin1String(" or "));
}

// nm names the source as the debug information has it (paths mapped for the compiler cache):
// the longest tail of it that is a file of the source tree; a batch's line, the source it holds.
QString sourceFile(const QString &written, const QString &buildDir = QStringLiteral(TAVELO_BUILD_DIR))
{
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    const auto inTree = [&root](const QString &path) {
        const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size(); ++i) {
            const QString tail = parts.mid(i).join(QLatin1Char('/'));
            if (QFileInfo::exists(root.filePath(tail.section(QLatin1Char(':'), 0, 0))))
                return tail;
        }
        return QString();
    };
    static const QRegularExpression batch(QStringLiteral("^(.*/Unity/unity_\\w+\\.cxx):(\\d+)"));
    if (const QRegularExpressionMatch match = batch.match(written); match.hasMatch()) {
        // The batch is a generated file of the build folder: the tail of its path under it.
        QString path = match.captured(1);
        const QStringList parts = QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size(); ++i) {
            const QString candidate = QDir(buildDir).filePath(parts.mid(i).join(QLatin1Char('/')));
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        const QString sources = batchSource(path, match.captured(2).toInt());
        if (!sources.isEmpty()) {
            QStringList named;
            for (const QString &source : sources.split(QLatin1String(" or "))) {
                const QString tail = inTree(source);
                named.append(tail.isEmpty() ? source : tail);
            }
            return named.join(QLatin1String(" or "));
        }
    }
    const QString tail = inTree(written);
    return tail.isEmpty() ? written : tail;
}

// The folders a CMakeLists.txt adds with add_subdirectory, as written (relative to it), in order.
// Comments are no calls; command names are any case; a binary folder and options may follow.
QStringList addedFolders(const QString &cmakeLists)
{
    static const QRegularExpression comment(QStringLiteral("#\\[(=*)\\[.*?\\]\\1\\]|#[^\\n]*"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression call(QStringLiteral("(?<![\\w$])add_subdirectory\\s*\\(\\s*(\"[^\"]*\"|[^\\s)]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString code = cmakeLists;
    code.replace(comment, QString());
    QStringList folders;
    for (auto it = call.globalMatch(code); it.hasNext();) {
        QString folder = it.next().captured(1);
        if (folder.startsWith(QLatin1Char('"')))
            folder = folder.mid(1, folder.size() - 2);
        for (const QLatin1String prefix :
             {QLatin1String("${CMAKE_CURRENT_SOURCE_DIR}/"), QLatin1String("${CMAKE_SOURCE_DIR}/")}) {
            if (folder.startsWith(prefix))
                folder = folder.mid(prefix.size());
        }
        folders.append(QDir::cleanPath(folder));
    }
    return folders;
}

} // namespace

void tst_RequestSymbols::eachSpellingLeavesItsSymbol_data()
{
    QTest::addColumn<QString>("symbol");
    const QString manager = QStringLiteral("QNetworkAccessManager::");
    QTest::newRow("auto pointer") << manager + "get(QNetworkRequest const&)";
    QTest::newRow("auto without a star") << manager + "head(QNetworkRequest const&)";
    QTest::newRow("unique_ptr") << manager + "post(QNetworkRequest const&, QByteArray const&)";
    QTest::newRow("QPointer") << manager + "post(QNetworkRequest const&, QIODevice*)";
    QTest::newRow("QScopedPointer") << manager + "put(QNetworkRequest const&, QByteArray const&)";
    QTest::newRow("second declarator") << manager + "put(QNetworkRequest const&, QIODevice*)";
    QTest::newRow("(*m).") << manager + "deleteResource(QNetworkRequest const&)";
    QTest::newRow("subclass") << manager + "sendCustomRequest(QNetworkRequest const&, QByteArray const&, QIODevice*)";
    QTest::newRow("subclass inherits createRequest")
        << manager + "createRequest(QNetworkAccessManager::Operation, QNetworkRequest const&, QIODevice*)";
    QTest::newRow("qualified member")
        << manager + "sendCustomRequest(QNetworkRequest const&, QByteArray const&, QByteArray const&)";
    QTest::newRow("using alias")
        << manager + "sendCustomRequest(QNetworkRequest const&, QByteArray const&, QHttpMultiPart*)";
    QTest::newRow("qobject_cast") << manager + "post(QNetworkRequest const&, QHttpMultiPart*)";
    QTest::newRow("template") << manager + "put(QNetworkRequest const&, QHttpMultiPart*)";
    QTest::newRow("line break before ->") << manager + "setRedirectPolicy(QNetworkRequest::RedirectPolicy)";
    QTest::newRow("request's redirect count") << QStringLiteral("QNetworkRequest::setMaximumRedirectsAllowed(int)");
}

void tst_RequestSymbols::eachSpellingLeavesItsSymbol()
{
    QFETCH(QString, symbol);
    static const Symbols symbols = undefinedSymbols({QStringLiteral(TAVELO_SPELLINGS_OBJECT)});
    QVERIFY2(symbols.error.isEmpty(), qPrintable(symbols.error));
    QCOMPARE(symbols.undefinedByObject.size(), 1);
    const QStringList found = requestSymbolsOf(symbols.undefinedByObject.cbegin().value());
    QVERIFY2(found.contains(symbol), qPrintable(found.join(QLatin1String("\n"))));
}

void tst_RequestSymbols::onlyTheDoorRefersToRequestFunctions()
{
    const QDir build(QStringLiteral(TAVELO_BUILD_DIR));
    QFile list(QStringLiteral(TAVELO_PRODUCT_OBJECTS));
    QVERIFY2(list.open(QIODevice::ReadOnly), qPrintable(list.fileName()));
    QStringList objects;
    QStringList missing;
    for (const QByteArray &line : list.readAll().split('\n')) {
        const QString object = QDir::cleanPath(QString::fromLocal8Bit(line.trimmed()));
        if (object.isEmpty() || object == QLatin1String(".") || objects.contains(object))
            continue;
        objects.append(object);
        if (!QFileInfo::exists(object))
            missing.append(build.relativeFilePath(object));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 objects not built, first %2")
                                               .arg(missing.size())
                                               .arg(missing.value(0))));
    QStringList curlObjects;
    QStringList doorObjects;
    for (const QString &name : kCurlObjects + kOtherDoorObjects) {
        const QString object = build.filePath(kDoorObjects + name);
        QVERIFY2(objects.contains(object), qPrintable(QStringLiteral("the door's object %1 is not among the objects of "
                                                                     "the programs (is it compiled in a batch?)")
                                                          .arg(kDoorObjects + name)));
        doorObjects.append(object);
        if (kCurlObjects.contains(name))
            curlObjects.append(object);
    }
    // The list comes from every target of the program folders; each of them contributes.
    for (const QString &folder : QStringLiteral(TAVELO_PRODUCT_FOLDERS).split(QLatin1Char(','))) {
        const QString prefix = build.filePath(folder) + QLatin1Char('/');
        QVERIFY2(std::any_of(objects.cbegin(), objects.cend(), [&](const QString &o) { return o.startsWith(prefix); }),
                 qPrintable(QStringLiteral("no object of %1").arg(folder)));
    }

    QElapsedTimer timer;
    timer.start();
    const Symbols symbols = undefinedSymbols(objects);
    QVERIFY2(symbols.error.isEmpty(), qPrintable(symbols.error));
    qInfo("%lld objects listed, %lld read with undefined symbols in %lld ms", qlonglong(objects.size()),
          qlonglong(symbols.undefinedByObject.size()), timer.elapsed());
    QVERIFY2(symbols.undefinedByObject.size() >= kFewestObjects,
             qPrintable(QStringLiteral("only %1 objects read").arg(symbols.undefinedByObject.size())));
    // The door's own engine shows that the reading finds what it looks for.
    for (const QString &object : curlObjects)
        QVERIFY2(!curlSymbolsOf(symbols.undefinedByObject.value(object)).isEmpty(),
                 qPrintable(QStringLiteral("%1 refers to no function of curl: the symbols are not read as expected")
                                .arg(build.relativeFilePath(object))));

    QStringList outside;
    for (auto it = symbols.undefinedByObject.cbegin(); it != symbols.undefinedByObject.cend(); ++it) {
        // The door never calls the manager's request functions either: it runs its own requests.
        const bool speaksCurl = curlObjects.contains(it.key());
        const auto atFault = [speaksCurl](const QString &symbol) {
            return isRequestSymbol(symbol) || (!speaksCurl && isCurlSymbol(symbol));
        };
        if (std::none_of(it.value().cbegin(), it.value().cend(), atFault))
            continue;
        // Again with the source line of each call, which also names the file of a batch.
        const Symbols located = undefinedSymbols({it.key()}, true);
        for (const QString &entry : located.undefinedByObject.value(it.key())) {
            const QString symbol = entry.section(QLatin1Char('\t'), 0, 0);
            if (!atFault(symbol))
                continue;
            const QString where = entry.section(QLatin1Char('\t'), 1);
            outside.append(QStringLiteral("%1: %2%3").arg(build.relativeFilePath(it.key()), symbol,
                                                          where.isEmpty() ? QString()
                                                                          : QLatin1String(" at ") + sourceFile(where)));
        }
    }
    outside.sort();
    // QTest cuts a long message: each finding gets a line of its own.
    for (const QString &finding : outside)
        qWarning().noquote() << "HTTP request outside the door's engine and transfer:" << finding;
    QVERIFY2(outside.isEmpty(),
             qPrintable(QStringLiteral("%1 references to request functions outside the door").arg(outside.size())));
}

// A finding in a batch of the unity build names the source the batch's line includes.
void tst_RequestSymbols::aBatchLineNamesItsSource()
{
    QTemporaryDir build;
    QVERIFY(build.isValid());
    QVERIFY(QDir(build.path()).mkpath(QStringLiteral("desktop/x/CMakeFiles/lib.dir/Unity")));
    QFile batch(build.filePath(QStringLiteral("desktop/x/CMakeFiles/lib.dir/Unity/unity_0_cxx.cxx")));
    QVERIFY(batch.open(QIODevice::WriteOnly));
    const QString root = QStringLiteral(TAVELO_SOURCE_DIR);
    batch.write(QStringLiteral("/* generated by CMake */\n\n#include \"%1/desktop/common/serviceorigin.cpp\"\n\n"
                               "#include \"%1/desktop/common/replyheaders.cpp\"\n\n")
                    .arg(root)
                    .toUtf8());
    batch.close();
    // As nm gives it with the compiler cache's mapped folder before the build folder's tail.
    const QString where = QStringLiteral("build/./desktop/x/CMakeFiles/lib.dir/Unity/unity_0_cxx.cxx:%1");
    QCOMPARE(sourceFile(where.arg(3), build.path()), QStringLiteral("desktop/common/serviceorigin.cpp"));
    QCOMPARE(sourceFile(where.arg(5), build.path()), QStringLiteral("desktop/common/replyheaders.cpp"));
    QCOMPARE(sourceFile(where.arg(1), build.path()),
             QStringLiteral("desktop/common/serviceorigin.cpp or desktop/common/replyheaders.cpp"));
    QCOMPARE(sourceFile(QStringLiteral("build/./desktop/common/serviceorigin.cpp:6"), build.path()),
             QStringLiteral("desktop/common/serviceorigin.cpp:6"));
}

void tst_RequestSymbols::addedFoldersAreRead_data()
{
    QTest::addColumn<QString>("cmake");
    QTest::addColumn<QStringList>("folders");
    QTest::newRow("one a line") << "add_subdirectory(desktop)\nadd_subdirectory(tests)\n"
                                << QStringList{"desktop", "tests"};
    QTest::newRow("any case, spaced, with a binary folder and an option")
        << "ADD_SUBDIRECTORY ( tools build/tools EXCLUDE_FROM_ALL )" << QStringList{"tools"};
    QTest::newRow("quoted, from the source folder")
        << "add_subdirectory(\"kiosk\")\nadd_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/updater/)"
        << QStringList{"kiosk", "updater"};
    QTest::newRow("in a condition, after a comment")
        << "# add_subdirectory(old)\nif(UNIX) # Linux only\n  add_subdirectory(helper) # add_subdirectory(no)\nendif()"
        << QStringList{"helper"};
    QTest::newRow("in a bracket comment") << "#[==[\nadd_subdirectory(old)\n]==]\nadd_subdirectory(new)"
                                          << QStringList{"new"};
    QTest::newRow("another command's name") << "my_add_subdirectory(x)\nset(add_subdirectory y)" << QStringList{};
}

void tst_RequestSymbols::addedFoldersAreRead()
{
    QFETCH(QString, cmake);
    QFETCH(QStringList, folders);
    QCOMPARE(addedFolders(cmake), folders);
}

// The program folders the request tests read are the folders the build adds: a program added
// beside the others is checked as soon as it is added, or this fails until it is listed.
void tst_RequestSymbols::everyProgramFolderIsListed()
{
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    QFile top(root.filePath(QStringLiteral("CMakeLists.txt")));
    QVERIFY2(top.open(QIODevice::ReadOnly), qPrintable(top.fileName()));
    const QStringList added = addedFolders(QString::fromUtf8(top.readAll()));
    // The tests' own folder, and folders of CMake helpers, hold no program.
    const QStringList notPrograms{QStringLiteral("tests"), QStringLiteral("cmake")};
    QVERIFY2(added.contains(QStringLiteral("tests")),
             qPrintable(QStringLiteral("the top-level folders read are %1").arg(added.join(QLatin1String(", ")))));
    const QStringList listed = QStringLiteral(TAVELO_PRODUCT_FOLDERS).split(QLatin1Char(','));
    QStringList unlisted;
    for (const QString &folder : added) {
        if (!notPrograms.contains(folder) && !listed.contains(folder))
            unlisted.append(folder);
    }
    QVERIFY2(unlisted.isEmpty(),
             qPrintable(QStringLiteral("the top-level CMakeLists.txt adds %1, which the request tests do not read: "
                                       "list it in tavelo_product_folders (tests/layering/CMakeLists.txt)")
                            .arg(unlisted.join(QLatin1String(", ")))));
    QStringList gone;
    for (const QString &folder : listed) {
        if (!added.contains(folder))
            gone.append(folder);
    }
    QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("tavelo_product_folders lists %1, which the top-level "
                                                       "CMakeLists.txt does not add")
                                            .arg(gone.join(QLatin1String(", ")))));
}

// The door reads its HTTP/2 peers' frames where curl hands them to nghttp2 (framewatch.h): the
// program defines the functions it stands in for among the symbols the dynamic linker sees, or
// curl's calls go to nghttp2 alone, no frame is seen, and an upload's bound is the one for unseen
// frames.
namespace {

// What nm tells of a file's dynamic symbols, by the letter of their kind ("T": a function it defines,
// "U": one it calls of another's); an error where nm failed.
QHash<QString, QString> dynamicSymbols(const QString &file, QString *error)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("--dynamic"), file});
    if (!nm.waitForFinished(60000) || nm.exitStatus() != QProcess::NormalExit || nm.exitCode() != 0) {
        *error = QStringLiteral("nm %1 failed: %2").arg(file, QString::fromLocal8Bit(nm.readAllStandardError()));
        return {};
    }
    QHash<QString, QString> kinds;
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "ADDRESS KIND NAME", or "KIND NAME" for one it calls; a versioned name carries "@".
        if (fields.size() >= 2)
            kinds.insert(fields.last().section(QLatin1Char('@'), 0, 0), fields.at(fields.size() - 2));
    }
    return kinds;
}

} // namespace

// The libcurl the program loads (as the system's loader finds it, ldd) calls nghttp2 by name: of
// what it calls, each function by which a session is made, takes the peer's bytes, is handed a
// request's body or ends is one the program stands in for. A libcurl that calls another (nghttp2
// 1.61's mem_recv2 or submit_request2, a client_new3) would leave every frame unseen.
void tst_RequestSymbols::theProgramReadsItsPeersFrames()
{
    const QString program = QStringLiteral(TAVELO_DOOR_PROGRAM);
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    QVERIFY2(ldd.waitForFinished(60000) && ldd.exitStatus() == QProcess::NormalExit && ldd.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(ldd.readAllStandardError())));
    // "\tlibcurl.so.4 => /lib/x86_64-linux-gnu/libcurl.so.4 (0x...)"
    static const QRegularExpression curlLine(QStringLiteral("^\\s*libcurl[^ ]*\\.so[^ ]* => (\\S+) "));
    QString curl;
    for (const QString &line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = curlLine.match(line);
        if (match.hasMatch())
            curl = match.captured(1);
    }
    QVERIFY2(!curl.isEmpty(), "the program loads no libcurl");

    QString error;
    const QHash<QString, QString> ours = dynamicSymbols(program, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QHash<QString, QString> curls = dynamicSymbols(curl, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A session upgraded from HTTP/1.1 (h2c) is never asked: the door offers HTTP/2 over TLS alone.
    static const QRegularExpression framePath(
        QStringLiteral("^nghttp2_(session_(client_new|mem_recv|recv|del)|submit_(request|data|headers))\\w*$"));
    QStringList called;
    QStringList missing;
    for (auto it = curls.cbegin(); it != curls.cend(); ++it) {
        if (it.value() != QLatin1String("U") || !framePath.match(it.key()).hasMatch())
            continue;
        called << it.key();
        if (ours.value(it.key()) != QLatin1String("T"))
            missing << it.key();
    }
    called.sort();
    missing.sort();
    qInfo("%s calls %s", qPrintable(curl), qPrintable(called.join(QStringLiteral(", "))));
    // The four the door reads frames by, at least: a libcurl that calls none of them sees none.
    for (const char *name : {"nghttp2_session_client_new2", "nghttp2_session_mem_recv", "nghttp2_submit_request",
                             "nghttp2_session_del"})
        QVERIFY2(ours.value(QLatin1String(name)) == QLatin1String("T"),
                 qPrintable(QStringLiteral("the program does not stand in for %1").arg(QLatin1String(name))));
    QVERIFY2(!called.isEmpty(), qPrintable(QStringLiteral("%1 calls no nghttp2 function the door reads frames by").arg(curl)));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 calls nghttp2 functions the program does not stand in "
                                                          "for: %2").arg(curl, missing.join(QStringLiteral(", ")))));
}

QTEST_GUILESS_MAIN(tst_RequestSymbols)
#include "tst_requestsymbols.moc"
