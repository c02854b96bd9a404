#include "pathcontainment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Marks a row whose path lies outside the folder.
const QString kOutside = QStringLiteral("<outside>");
}

class tst_PathContainment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void containment_data();
    void containment();

private:
    QString at(const QString& relative) const { return QString(relative).replace("@", m_dir.path()); }

    QTemporaryDir m_dir;
};

void tst_PathContainment::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString base = m_dir.path();
    for (const char* folder : {"/page/Images", "/pageX", "/outside/sub", "/elsewhere"})
        QVERIFY(QDir().mkpath(base + folder));
    for (const char* file : {"/page/Images/own.png", "/pageX/x.png", "/outside/user.png", "/outside/sub/secret.txt"}) {
        QFile f(base + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::link(base + "/outside/user.png", base + "/page/Images/link.png"));
    QVERIFY(QFile::link(base + "/outside/sub", base + "/page/dirlink"));
    QVERIFY(QFile::link(base + "/nowhere.png", base + "/page/dead.png"));
    QVERIFY(QFile::link(base + "/page/loop", base + "/page/loop"));
    QVERIFY(QFile::link(base + "/page", base + "/alias"));
    QVERIFY(QFile::link(base + "/page/Images", base + "/elsewhere/in"));
    QVERIFY(QFile::link(base + "/page/Images/own.png", base + "/page/Images/inlink.png"));
    QVERIFY(QFile::link(base + "/page/Images", base + "/page/innerdir"));
    QVERIFY(QFile::link(base + "/page", base + "/page/self"));
}

void tst_PathContainment::containment_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("relative");
    // Whether it lies inside without a link on the way from the folder (isPathInsideWithoutLinks).
    QTest::addColumn<bool>("withoutLinks");

    QTest::newRow("own file") << "@/page/Images/own.png" << "@/page" << "Images/own.png" << true;
    QTest::newRow("folder with slash") << "@/page/Images/own.png" << "@/page/" << "Images/own.png" << true;
    QTest::newRow("child not yet there") << "@/page/Images/new/deeper.png" << "@/page" << "Images/new/deeper.png" << true;
    QTest::newRow("folder itself") << "@/page" << "@/page" << "" << false;
    QTest::newRow("folder itself with slash") << "@/page/" << "@/page" << "" << false;
    QTest::newRow("prefix trap") << "@/pageX/x.png" << "@/page" << kOutside << false;
    QTest::newRow("prefix trap not yet there") << "@/pageY/x.png" << "@/page" << kOutside << false;
    QTest::newRow("sibling through dot-dot") << "@/page/../pageX/x.png" << "@/page" << kOutside << false;
    QTest::newRow("climbing out") << "@/page/Images/../../../x.png" << "@/page" << kOutside << false;
    QTest::newRow("dot-dot staying inside") << "@/page/Images/../Files/a.wav" << "@/page" << "Files/a.wav" << false;
    QTest::newRow("link to a file outside") << "@/page/Images/link.png" << "@/page" << kOutside << false;
    QTest::newRow("through a linked folder") << "@/page/dirlink/secret.txt" << "@/page" << kOutside << false;
    QTest::newRow("dot-dot after a link") << "@/page/dirlink/../user.png" << "@/page" << kOutside << false;
    QTest::newRow("dangling link") << "@/page/dead.png" << "@/page" << kOutside << false;
    QTest::newRow("looping link") << "@/page/loop" << "@/page" << kOutside << false;
    QTest::newRow("folder named through a link") << "@/page/Images/own.png" << "@/alias" << "Images/own.png" << true;
    QTest::newRow("link from outside into the folder") << "@/elsewhere/in/own.png" << "@/page" << "Images/own.png" << false;
    QTest::newRow("empty path") << "" << "@/page" << kOutside << false;
    QTest::newRow("link inside to a file inside") << "@/page/Images/inlink.png" << "@/page" << "Images/own.png" << false;
    QTest::newRow("linked folder inside") << "@/page/innerdir/own.png" << "@/page" << "Images/own.png" << false;
    QTest::newRow("through a link back to the folder") << "@/page/self/x.png" << "@/page" << "x.png" << false;
    QTest::newRow("dot-dot after a linked folder inside") << "@/page/innerdir/../x.png" << "@/page" << "x.png" << false;
    QTest::newRow("dot-dot above the folder") << "@/elsewhere/../page/Images/own.png" << "@/page" << "Images/own.png"
                                              << true;
    QTest::newRow("file through the folder's link") << "@/alias/Images/own.png" << "@/page" << "Images/own.png" << true;
    QTest::newRow("empty folder") << "@/page/Images/own.png" << "" << kOutside << false;
}

void tst_PathContainment::containment()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(QString, relative);
    QFETCH(bool, withoutLinks);

    const std::optional<QString> got = PathContainment::relativePathInside(at(path), at(folder));
    QCOMPARE(got.value_or(kOutside), relative);
    QCOMPARE(PathContainment::isPathInside(at(path), at(folder)), relative != kOutside && !relative.isEmpty());
    QCOMPARE(PathContainment::isPathInsideWithoutLinks(at(path), at(folder)), withoutLinks);
}

QTEST_MAIN(tst_PathContainment)
#include "tst_pathcontainment.moc"
