#include <iconlibrarywindow.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

void touchImage(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(path, "PNG"));
}

QList<QPushButton*> toggles(IconLibraryWindow& window)
{
    QList<QPushButton*> result;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isCheckable() && !button->property("folder_path").toString().isEmpty())
            result << button;
    return result;
}

QPushButton* toggleOf(IconLibraryWindow& window, const QString& name)
{
    for (QPushButton* button : toggles(window))
        if (QFileInfo(button->property("folder_path").toString()).fileName() == name)
            return button;
    return nullptr;
}

QPushButton* deleteButtonOf(IconLibraryWindow& window, const QString& name)
{
    for (QPushButton* button : window.findChildren<QPushButton*>("iconPackDeleteButton"))
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

QLabel* imageLabel(IconLibraryWindow& window, const QString& fileName)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (QFileInfo(label->property("file_path").toString()).fileName() == fileName)
            return label;
    return nullptr;
}

} // namespace

class tst_IconLibraryWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void packsAreShownFirstExpanded();
    void emptyRootOffersDownload();
    void searchIsAKeywordPrefix();
    void pressesSelectAndLeftEmits();
    void deletionOnlyInInstalledPacksAfterConfirmation();
    void deletionNeverFollowsLinks();
    void deletingTheLastPackShowsTheEmptyPage();

private:
    QString icons() const { return IconLibraryWindow::installedPacksFolder(); }
    QTemporaryDir m_home;
};

void tst_IconLibraryWindow::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
}

void tst_IconLibraryWindow::packsAreShownFirstExpanded()
{
    QTemporaryDir root;
    touchImage(root.filePath("loose.png"));
    touchImage(root.filePath("animals/cat.png"));
    touchImage(root.filePath("birds/owl.png"));
    IconLibraryWindow window(root.path());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(toggles(window).size(), 3, 10000);
    const QString rootName = QFileInfo(root.path()).fileName();
    QVERIFY(toggleOf(window, rootName)->isChecked());
    QVERIFY(!toggleOf(window, "animals")->isChecked());
    QCOMPARE(toggleOf(window, "animals")->text(), QStringLiteral("animals (1)"));
    // Outside the data root's icons folder nothing is deletable.
    QVERIFY(window.findChildren<QPushButton*>("iconPackDeleteButton").isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(imageLabel(window, "loose.png"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!imageLabel(window, "loose.png")->pixmap().isNull(), 10000);

    toggleOf(window, "animals")->click();
    QTRY_VERIFY_WITH_TIMEOUT(imageLabel(window, "cat.png"), 10000);

    // Hiding keeps what is shown; closing rebuilds it from a new scan.
    window.hide();
    window.show();
    QCOMPARE(toggles(window).size(), 3);
    QVERIFY(toggleOf(window, "animals")->isChecked());
    window.close();
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(toggles(window).size(), 3, 10000);
    QVERIFY(!toggleOf(window, "animals")->isChecked());
}

void tst_IconLibraryWindow::emptyRootOffersDownload()
{
    QTemporaryDir root;
    IconLibraryWindow window(root.path());
    QSignalSpy download(&window, &IconLibraryWindow::sig_icon_download);
    window.show();
    QPushButton* more = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((more = window.findChild<QPushButton*>("iconLibraryDownloadButton")), 10000);
    QCOMPARE(more->text(), QStringLiteral("获取图标包"));
    more->click();
    QCOMPARE(download.count(), 1);
    QVERIFY(window.isHidden());
}

void tst_IconLibraryWindow::searchIsAKeywordPrefix()
{
    QTemporaryDir root;
    touchImage(root.filePath("pack/arrow_up.png"));
    touchImage(root.filePath("pack/star.png"));
    IconLibraryWindow window(root.path());
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(toggles(window).size(), 1, 10000);
    auto* edit = window.findChild<QLineEdit*>();
    QVERIFY(edit);
    const auto searchArea = [&] { return window.findChild<QScrollArea*>("IconLibrarySearchArea"); };
    const struct { const char* text; bool match; } cases[] = {
        {"Arr", true}, {"up", true}, {"row", false}, {"arrow_up", false}, {" up", false}};
    for (const auto& c : cases) {
        edit->setText(QString::fromUtf8(c.text));
        if (c.match) {
            QTRY_VERIFY_WITH_TIMEOUT(searchArea() && searchArea()->widget()
                                         && searchArea()->widget()->findChild<QLabel*>(),
                                     10000);
            QCOMPARE(searchArea()->widget()->findChild<QLabel*>()->property("file_path").toString(),
                     QFileInfo(root.filePath("pack/arrow_up.png")).absoluteFilePath());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QPushButton*>("iconLibraryDownloadButton"), 10000);
        }
        edit->clear();
        QTRY_VERIFY_WITH_TIMEOUT(!searchArea() && !window.findChild<QPushButton*>("iconLibraryDownloadButton"),
                                 10000);
    }
}

void tst_IconLibraryWindow::pressesSelectAndLeftEmits()
{
    QTemporaryDir root;
    touchImage(root.filePath("pack/a.png"));
    IconLibraryWindow window(root.path());
    QSignalSpy clicked(&window, &IconLibraryWindow::icon_clicked);
    window.show();
    QLabel* label = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((label = imageLabel(window, "a.png")), 10000);
    QTest::mousePress(label, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(label->parentWidget()->styleSheet().contains("#00FFE6"));
    QTest::mousePress(label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), QFileInfo(root.filePath("pack/a.png")).absoluteFilePath());
}

void tst_IconLibraryWindow::deletionOnlyInInstalledPacksAfterConfirmation()
{
    touchImage(icons() + "/animals/cat.png");
    touchImage(icons() + "/animals2/dog.png");
    touchImage(icons() + "/loose.png");
    IconLibraryWindow window(icons());
    QStringList asked;
    bool answer = false;
    window.setDeleteConfirmation([&](QWidget*, const QString& name) {
        asked << name;
        return answer;
    });
    window.show();
    QTRY_COMPARE_WITH_TIMEOUT(toggles(window).size(), 3, 10000);
    QVERIFY(deleteButtonOf(window, "animals"));
    QVERIFY(!deleteButtonOf(window, "Icons"));  // the loose images' pack is the root itself

    // Declined: nothing happens.
    deleteButtonOf(window, "animals")->click();
    QCOMPARE(asked, QStringList{"animals"});
    QVERIFY(QFileInfo::exists(icons() + "/animals/cat.png"));

    answer = true;
    deleteButtonOf(window, "animals")->click();
    QVERIFY(!QFileInfo::exists(icons() + "/animals"));
    QVERIFY(!toggleOf(window, "animals"));
    QVERIFY(QFileInfo::exists(icons() + "/animals2/dog.png"));
    QVERIFY(toggleOf(window, "animals2"));

    // Never the root, a folder two levels down or a path outside.
    QDir().mkpath(icons() + "/animals2/deeper");
    QTemporaryDir outside;
    for (const QString& path : {icons(), icons() + "/animals2/deeper", outside.path()}) {
        QVERIFY2(!window.isDeletablePack(path), qPrintable(path));
        window.deletePack(path);
        QVERIFY(QFileInfo::exists(path));
    }
    window.close();
}

void tst_IconLibraryWindow::deletionNeverFollowsLinks()
{
    QTemporaryDir outside;
    touchImage(outside.filePath("keep/precious.png"));
    touchImage(icons() + "/linky/a.png");
    QFile hidden(icons() + "/linky/.hidden");
    QVERIFY(hidden.open(QIODevice::WriteOnly));
    hidden.close();
    QVERIFY(QFile::link(outside.filePath("keep"), icons() + "/linky/outlink"));
    QVERIFY(QFile::link(outside.filePath("keep"), icons() + "/linkedpack"));

    IconLibraryWindow window(icons());
    window.setDeleteConfirmation([](QWidget*, const QString&) { return true; });
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(toggleOf(window, "linky"), 10000);
    QVERIFY(!window.isDeletablePack(icons() + "/linkedpack"));
    window.deletePack(icons() + "/linkedpack");
    QVERIFY(QFileInfo(icons() + "/linkedpack").isSymLink());

    deleteButtonOf(window, "linky")->click();
    QVERIFY(!QFileInfo::exists(icons() + "/linky"));
    QThreadPool::globalInstance()->waitForDone(10000);
    QVERIFY(QFileInfo::exists(outside.filePath("keep/precious.png")));
    QFile::remove(icons() + "/linkedpack");
    window.close();
}

void tst_IconLibraryWindow::deletingTheLastPackShowsTheEmptyPage()
{
    QDir(icons()).removeRecursively();
    touchImage(icons() + "/only/one.png");
    IconLibraryWindow window(icons());
    window.setDeleteConfirmation([](QWidget*, const QString&) { return true; });
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(deleteButtonOf(window, "only"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(imageLabel(window, "one.png"), 10000);
    deleteButtonOf(window, "only")->click();
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QPushButton*>("iconLibraryDownloadButton"), 10000);
}

QTEST_MAIN(tst_IconLibraryWindow)
#include "tst_iconlibrarywindow.moc"
