#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Every HTTP request of the suite goes through one door (desktop/common/httpdoor.cpp), which bounds
// the answer, checks each redirect against the caller's address rule and ends a stalled
// transfer. This test reads the sources: a file outside the door that sends a request with a
// QNetworkAccessManager, or sets a redirect policy of its own, fails it.
class tst_HttpRequests : public QObject
{
    Q_OBJECT
private slots:
    void scannerFindsRequests_data();
    void scannerFindsRequests();
    void everyRequestGoesThroughTheDoor();
};

namespace {

const QStringList kProgramFolders{QStringLiteral("desktop"),    QStringLiteral("tstudio-cli"),
                                  QStringLiteral("relauncher"), QStringLiteral("dialsdk"),
                                  QStringLiteral("obs-plugin"), QStringLiteral("ble-plugin"),
                                  QStringLiteral("device")};
const QString kDoor = QStringLiteral("desktop/common/httpdoor.cpp");

QString withoutComments(QString text)
{
    static const QRegularExpression block(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral("//[^\\n]*"));
    return text.remove(block).remove(line);
}

// Names that stand for a QNetworkAccessManager in text: variables, members and functions that
// return one.
QSet<QString> managerNames(const QString &text)
{
    QSet<QString> names;
    static const QRegularExpression declared(
        QStringLiteral("QNetworkAccessManager\\s*[*&]?\\s*(?:const\\s*)?(?:[A-Za-z_]\\w*::)?([A-Za-z_]\\w*)\\s*(\\()?"));
    for (auto it = declared.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        names.insert(match.captured(2).isEmpty() ? match.captured(1) : match.captured(1) + QStringLiteral("()"));
    }
    return names;
}

// The lines of text that send a request through a manager or set a redirect policy.
QStringList findings(const QString &text, const QSet<QString> &names)
{
    QStringList found;
    const QString code = withoutComments(text);
    static const QRegularExpression policy(
        QStringLiteral("setRedirectPolicy\\s*\\(|RedirectPolicyAttribute|setMaximumRedirectsAllowed\\s*\\("));
    static const QRegularExpression memberPointer(
        QStringLiteral("&\\s*QNetworkAccessManager::(get|post|put|head|deleteResource|sendCustomRequest)\\b"));
    QStringList calls;
    for (const QString &name : names) {
        QString pattern = QRegularExpression::escape(name);
        if (name.endsWith(QLatin1String("()")))
            pattern = QRegularExpression::escape(name.chopped(2)) + QStringLiteral("\\s*\\(\\s*\\)");
        calls.append(pattern);
    }
    const QRegularExpression call(
        calls.isEmpty() ? QStringLiteral("(?!)")
                        : QStringLiteral("(?<![\\w.>])(?:%1)\\s*(?:->|\\.)\\s*(get|post|put|head|deleteResource|sendCustomRequest)\\s*\\(")
                              .arg(calls.join(QLatin1Char('|'))));
    const QStringList lines = code.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (policy.match(line).hasMatch() || memberPointer.match(line).hasMatch() || call.match(line).hasMatch())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(line.trimmed()));
    }
    return found;
}

} // namespace

void tst_HttpRequests::scannerFindsRequests_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::newRow("member get") << "QNetworkAccessManager *m_network;\nm_network->get(request);" << true;
    QTest::newRow("local post") << "QNetworkAccessManager manager;\nQNetworkReply *r = manager.post(request, body);"
                                << true;
    QTest::newRow("function's manager") << "QNetworkAccessManager *TaveloDeck::updateNetwork()\n{}\n"
                                           "updateNetwork()->get(QNetworkRequest(url));"
                                        << true;
    QTest::newRow("custom request") << "QNetworkAccessManager *nam = x;\nnam->sendCustomRequest(r, \"PATCH\", b);"
                                    << true;
    QTest::newRow("delete") << "QNetworkAccessManager* network;\nnetwork ->deleteResource(r);" << true;
    QTest::newRow("redirect policy") << "request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, x);" << true;
    QTest::newRow("manager's redirect policy") << "m->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);"
                                               << true;
    QTest::newRow("member pointer") << "std::function f = &QNetworkAccessManager::get;" << true;
    QTest::newRow("through the door")
        << "QNetworkAccessManager *m_network;\nHttpDoor::get(m_network, request, limits);" << false;
    QTest::newRow("another object's get") << "QNetworkAccessManager *m_network;\nm_store->get(id);\nsettings.get();"
                                          << false;
    QTest::newRow("in a comment") << "QNetworkAccessManager *m_network;\n// m_network->get(request) was here" << false;
}

void tst_HttpRequests::scannerFindsRequests()
{
    QFETCH(QString, code);
    QFETCH(bool, found);
    QCOMPARE(!findings(code, managerNames(withoutComments(code))).isEmpty(), found);
}

void tst_HttpRequests::everyRequestGoesThroughTheDoor()
{
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    QVERIFY(QFileInfo::exists(root.filePath(kDoor)));
    // The names come from every file, so that a member declared in a header is known in its
    // sources.
    QHash<QString, QString> texts;
    QSet<QString> names;
    for (const QString &folder : kProgramFolders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.mm")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString text = QString::fromUtf8(file.readAll());
            texts.insert(root.relativeFilePath(path), text);
            names.unite(managerNames(withoutComments(text)));
        }
    }
    QVERIFY(texts.size() > 100);
    QStringList outside;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (it.key() == kDoor)
            continue;
        for (const QString &finding : findings(it.value(), names))
            outside.append(it.key() + QLatin1Char(':') + finding);
    }
    outside.sort();
    // QTest cuts a long message: each finding gets a line of its own.
    for (const QString &finding : outside)
        qWarning().noquote() << "HTTP request outside desktop/common/httpdoor.cpp:" << finding;
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("%1 HTTP requests outside the door").arg(outside.size())));
}

QTEST_GUILESS_MAIN(tst_HttpRequests)
#include "tst_httprequests.moc"
