#include "sourcetext.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// Every HTTP request of the suite goes through one door (desktop/common/httpdoor/), on libcurl, which bounds
// the answer, checks each redirect against the caller's address rule and ends a stalled
// transfer. Calls to the manager's request functions and redirect setters are held by their
// symbols (tst_requestsymbols); a redirect policy set as a request's attribute of Qt's client leaves none, so
// this test reads the sources for it.
class tst_HttpRequests : public QObject
{
    Q_OBJECT
private slots:
    void scannerFindsRedirectAttributes_data();
    void scannerFindsRedirectAttributes();
    void noRedirectAttributeOutsideTheDoor();
};

namespace {

// The program folders, as the build lists them for both request tests.
const QStringList kProgramFolders = QStringLiteral(TAVELO_PRODUCT_FOLDERS).split(QLatin1Char(','));
// The door's folder: its files are read like any other, for it follows redirects itself.
const QString kDoor = QStringLiteral("desktop/common/httpdoor");

// The lines of text that name a request attribute of redirects: Qt 6's policy, and Qt 5's switch
// (the deck program and the OBS module are Qt 5 programs).
QStringList findings(const QString &text)
{
    QStringList found;
    static const QRegularExpression attribute(QStringLiteral("\\b(RedirectPolicyAttribute|FollowRedirectsAttribute)\\b"));
    const QStringList lines = sourcetext::withoutComments(text).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (attribute.match(lines.at(i)).hasMatch())
            found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed()));
    }
    return found;
}

} // namespace

void tst_HttpRequests::scannerFindsRedirectAttributes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("found");
    QTest::newRow("redirect policy") << "request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, x);" << true;
    QTest::newRow("split over lines") << "request.setAttribute(\n    QNetworkRequest::RedirectPolicyAttribute,\n    x);"
                                      << true;
    QTest::newRow("Qt 5's switch") << "r.setAttribute(QNetworkRequest::FollowRedirectsAttribute, true);" << true;
    QTest::newRow("other attribute") << "request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);" << false;
    QTest::newRow("in a comment") << "// request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, x) was here"
                                  << false;
    QTest::newRow("after an address") << "QNetworkRequest r(QUrl(\"http://127.0.0.1/\")); "
                                         "r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, x);"
                                      << true;
    QTest::newRow("in a block comment") << "/* RedirectPolicyAttribute\n */ x = 1;" << false;
}

void tst_HttpRequests::scannerFindsRedirectAttributes()
{
    QFETCH(QString, code);
    QFETCH(bool, found);
    QCOMPARE(!findings(code).isEmpty(), found);
}

void tst_HttpRequests::noRedirectAttributeOutsideTheDoor()
{
    const QDir root(QStringLiteral(TAVELO_SOURCE_DIR));
    QVERIFY(QFileInfo(root.filePath(kDoor)).isDir());
    QStringList outside;
    const int files = sourcetext::forEachSource(root, kProgramFolders, [&outside](const QString &relative,
                                                                                const QString &text) {
        for (const QString &finding : findings(text))
            outside.append(relative + QLatin1Char(':') + finding);
    });
    QVERIFY(files > 100);
    outside.sort();
    // QTest cuts a long message: each finding gets a line of its own.
    for (const QString &finding : outside)
        qWarning().noquote() << "Redirect attribute of Qt's client:" << finding;
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("%1 redirect attributes outside the door").arg(outside.size())));
}

QTEST_GUILESS_MAIN(tst_HttpRequests)
#include "tst_httprequests.moc"
