// The real build's bundle against the build's lists: every file in TaveloDeck.app is one a bundle
// step of this build names (tavelo_bundle_files, <build>/bundle-files/<step>.files), and every
// file a list names is there.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>

class tst_BundleContents : public QObject
{
    Q_OBJECT

private slots:
    void bundleHoldsWhatTheListsName();
};

void tst_BundleContents::bundleHoldsWhatTheListsName()
{
    // A set, so a file that two lists name counts once. The walk below takes out what it finds,
    // and what is left at the end is missing from the bundle.
    QSet<QString> listed;
    const QDir lists(QStringLiteral(TAVELO_BUNDLE_LISTS_DIR));
    const QStringList stepLists = lists.entryList({QStringLiteral("*.files")}, QDir::Files);
    QVERIFY2(!stepLists.isEmpty(), qPrintable(lists.path()));
    for (const QString& name : stepLists) {
        QFile list(lists.filePath(name));
        QVERIFY2(list.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(list.fileName()));
        for (const QByteArray& line : list.readAll().split('\n')) {
            // The piece after a final newline is empty; inserted, it would be reported as a
            // missing file.
            if (!line.isEmpty())
                listed.insert(QDir::cleanPath(QString::fromUtf8(line)));
        }
    }

    QStringList unlisted;
    // Hidden lets dot files count as well. Folders are not reported, so an empty one goes
    // unnoticed.
    QDirIterator it(QStringLiteral(TAVELO_BUNDLE_DIR), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir::cleanPath(it.next());
        // remove() returns false for a path not in the set. The match is by text after cleanPath
        // on both sides, so the lists must spell the bundle's path as TAVELO_BUNDLE_DIR does.
        if (!listed.remove(file))
            unlisted << file;
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable("in the bundle, on no list:\n" + unlisted.join('\n')));
    QStringList missing = listed.values();
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable("listed, not in the bundle:\n" + missing.join('\n')));
}

QTEST_MAIN(tst_BundleContents)
#include "tst_bundlecontents.moc"
