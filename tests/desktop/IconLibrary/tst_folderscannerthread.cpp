#include <eventbus.h>
#include <folderscannerthread.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

void touchImage(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));
}

QStringList reportedPaths(const QSignalSpy& spy)
{
    QStringList paths;
    for (const auto& args : spy)
        paths << args.at(0).toString();
    return paths;
}

} // namespace

class tst_FolderScannerThread : public QObject
{
    Q_OBJECT

private slots:
    void scanReportsRootImagesThenPacks();
    void emptyRootReportsNothing();
    void imageOrderAndMacMetadata();
    void removedPackIsNotReportedAgain();
    void installEvents();
};

void tst_FolderScannerThread::scanReportsRootImagesThenPacks()
{
    QTemporaryDir root;
    touchImage(root.filePath("loose.png"));
    touchImage(root.filePath("animals/cat.png"));
    touchImage(root.filePath("animals/deep/dog.PNG"));
    QDir(root.path()).mkpath("empty");
    QVERIFY(QFile::link(root.filePath("animals"), root.filePath("linked")));

    FolderScannerThread scanner(root.path());
    QSignalSpy found(&scanner, &FolderScannerThread::folder_found);
    QSignalSpy finished(&scanner, &QThread::finished);
    scanner.start();
    QVERIFY(finished.wait(10000) || finished.count() == 1);
    QTRY_COMPARE(found.count(), 3);
    const QString rootPath = QFileInfo(root.path()).absoluteFilePath();
    QCOMPARE(reportedPaths(found), (QStringList{rootPath, rootPath + "/animals", rootPath + "/empty"}));
    QCOMPARE(found.at(0).at(1).toStringList(), QStringList{rootPath + "/loose.png"});
    QCOMPARE(found.at(1).at(1).toStringList(),
             (QStringList{rootPath + "/animals/cat.png", rootPath + "/animals/deep/dog.PNG"}));
    QVERIFY(found.at(2).at(1).toStringList().isEmpty());
    const auto package = found.at(1).at(2).value<QSharedPointer<FolderPackage>>();
    QCOMPARE(package->get_image_count(), 2);
    QVERIFY(scanner.isCurrentPackage(rootPath + "/animals", package.data()));

    // A second scan reports only what is new on disk.
    touchImage(root.filePath("birds/owl.png"));
    found.clear();
    scanner.start();
    QVERIFY(finished.wait(10000));
    QTRY_COMPARE(found.count(), 1);
    QCOMPARE(found.first().at(0).toString(), rootPath + "/birds");
}

void tst_FolderScannerThread::emptyRootReportsNothing()
{
    QTemporaryDir root;
    FolderScannerThread scanner(root.path());
    QSignalSpy found(&scanner, &FolderScannerThread::folder_found);
    QSignalSpy finished(&scanner, &QThread::finished);
    scanner.start();
    QVERIFY(finished.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(found.count(), 0);
}

void tst_FolderScannerThread::imageOrderAndMacMetadata()
{
    QTemporaryDir root;
    touchImage(root.filePath("p/own.png"));
    touchImage(root.filePath("p/a/1.png"));
    touchImage(root.filePath("p/b/2.png"));
    touchImage(root.filePath("p/c/3.png"));
    touchImage(root.filePath("p/__macosx/x.png"));
    touchImage(root.filePath("p/a/__MACOSX/y.png"));
    FolderScannerThread scanner(root.path());
    const QString p = QFileInfo(root.filePath("p")).absoluteFilePath();
    QCOMPARE(scanner.imageFiles(p, true),
             (QStringList{p + "/own.png", p + "/c/3.png", p + "/b/2.png", p + "/a/1.png"}));
    QCOMPARE(scanner.packagePath(root.filePath("p/a/1.png")), p);
    QVERIFY(scanner.packagePath(root.filePath("__MACOSX/p")).isEmpty());
    QVERIFY(scanner.packagePath(QDir::tempPath() + "/elsewhere/x.png").isEmpty());
}

void tst_FolderScannerThread::removedPackIsNotReportedAgain()
{
    QTemporaryDir root;
    touchImage(root.filePath("gone/a.png"));
    FolderScannerThread scanner(root.path());
    const QString gone = QFileInfo(root.filePath("gone")).absoluteFilePath();
    scanner.removePackage(gone);
    QSignalSpy found(&scanner, &FolderScannerThread::folder_found);
    QSignalSpy finished(&scanner, &QThread::finished);
    scanner.start();
    QVERIFY(finished.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(found.count(), 0);
    QVERIFY(!scanner.isCurrentPackage(gone, nullptr));

    // Installed anew: reported again.
    EventBus::instance()->publish(IconInstalledEvent{gone + "/a.png"});
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.first().at(0).toString(), gone);
}

void tst_FolderScannerThread::installEvents()
{
    QTemporaryDir root;
    touchImage(root.filePath("loose.png"));
    touchImage(root.filePath("new/sub/i.png"));
    FolderScannerThread scanner(root.path());
    QSignalSpy found(&scanner, &FolderScannerThread::folder_found);
    scanner.handleData({root.filePath("loose.png")});
    scanner.handleData({root.path()});
    QCOMPARE(found.count(), 0);
    scanner.handleData({root.filePath("new/sub")});
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.first().at(1).toStringList().size(), 1);
    scanner.handleData({root.filePath("new")});
    QCOMPARE(found.count(), 1);
}

QTEST_MAIN(tst_FolderScannerThread)
#include "tst_folderscannerthread.moc"
