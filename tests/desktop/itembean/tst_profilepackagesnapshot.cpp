/*
 * Checks how ItemBeanProfileManager::createPackageSnapshot turns a list of key items into manifest
 * entries and icon records, and how the manager's page revisions move. key() makes an item in
 * memory, a test adds an icon file, pixmap or movie, and the snapshot is compared field by field.
 * An icon's fallback entry must equal the manifest entry without the picture. The manager is one
 * instance shared by all tests, so its revisions are compared with values read beforehand, while
 * exact counts are taken from local trackers. Icon files on disk are held by leases, which are
 * tested for as long as a snapshot lives.
 */
#include "itembeancommonutils.h"
#include "itembeanprofilemanager.h"
#include "profilepackagebuilder.h"
#include "profileresourceleaseregistry.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMovie>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {
const QString kSerial = QStringLiteral("SN1");
const QString kAction = QStringLiteral("com.test.plug.key");
const QJsonObject kFont{{"FontName", "Arial"}, {"Size", 12}, {"Weight", 50}, {"Color", "#ffffff"},
                        {"Align", "bottom"}, {"ShowTitle", true}};

QSharedPointer<ItemBeanProfile> key(int column, int row, const QString& action = kAction,
                                    const QString& profile = "P", const QString& page = "page1")
{
    QSharedPointer<ItemBeanProfile> item(new ItemBeanProfile());
    item->m_deviceSn = kSerial;
    item->m_profile = profile;
    item->m_pageUuid = page;
    item->m_beanType = "Keypad";
    item->m_column = column;
    item->m_row = row;
    item->m_actionUuid = action;
    // Without an action the item has neither view nor title, as an empty position of the page;
    // keyWithoutAction depends on that.
    if (!action.isEmpty()) {
        item->m_viewParam = QJsonArray{QJsonObject{{"Text", "Title"}, {"Font", kFont}}};
        item->m_title = "Title";
    }
    return item;
}

QString writePng(const QString& path, QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The format is given explicitly, so the content is PNG whatever the suffix; imageSources uses
    // this for a file named icon.jpeg.
    image.save(path, "PNG");
    return path;
}

// A UUID without braces, in lower case, ending in png or gif. Copied icon files with other
// suffixes do not match, which is why the .jpeg one is checked by hand.
const QRegularExpression kImageName("^Images/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.(png|gif)$");

QJsonObject onlyEntry(const ProfilePackageSnapshot& s, const QString& position)
{
    // A position that is not in the manifest gives an empty object, not an error.
    return s.manifest.value(position).toObject();
}

QJsonObject view(const QJsonObject& entry)
{
    return entry.value("ViewParam").toArray().at(0).toObject();
}
}

class tst_ProfilePackageSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyListsGiveAnEmptySnapshot();
    void keyWithoutAction();
    void imageSources();
    void copiedFilesAreLeased();
    void statusKeyCarriesItsMode();
    void encoderEntryAndItsFallback();
    void identityFromTheFirstAction();
    void laterKeyOnTheSamePositionReplacesTheEarlier();
    void imageNamesNeverRepeat();
    void pageRevisions();
    void revisionsFromSeveralThreads();
    void editsAdvanceTheContentRevision();
    void currentPage();

private:
    ItemBeanProfileManager* m = nullptr;
    QTemporaryDir m_dir;
};

void tst_ProfilePackageSnapshot::initTestCase()
{
    // Comes before the first instance() call, so that paths the manager takes from QStandardPaths
    // are already those of the test mode.
    QStandardPaths::setTestModeEnabled(true);
    m = ItemBeanProfileManager::instance();
}

void tst_ProfilePackageSnapshot::emptyListsGiveAnEmptySnapshot()
{
    // The path is cleaned, so tempRoot is expected without a trailing slash.
    const QString temp = QDir::cleanPath(ItemBeanCommonUtils::appdataTempFilePath());
    QVERIFY(!temp.endsWith('/'));
    for (const auto& list : {QList<QSharedPointer<ItemBeanProfile>>{},
                             QList<QSharedPointer<ItemBeanProfile>>{{}, {}}}) {
        const ProfilePackageSnapshot s = m->createPackageSnapshot(kSerial, list, {});
        QVERIFY(s.identity.deviceSn.isEmpty());
        QVERIFY(s.manifest.isEmpty());
        QVERIFY(s.icons.isEmpty());
        QCOMPARE(s.tempRoot, temp);
    }
}

void tst_ProfilePackageSnapshot::keyWithoutAction()
{
    QStringList paths;
    const ProfilePackageSnapshot s = m->createPackageSnapshot(kSerial, {key(0, 0, QString())},
        [&](QSharedPointer<ItemBeanProfile>, QString path) {
            paths << path;
            return QJsonObject();
        });
    // Called once even for a key without an action; the empty path says that there is no picture.
    QCOMPARE(paths, QStringList{QString()});
    QCOMPARE(s.manifest, (QJsonObject{{"0_0", QJsonObject{{"ViewParam", QJsonArray{QJsonObject{{"Text", ""}, {"Font", ""}}}},
                                                         {"State", 0}}}}));
    QVERIFY(s.icons.isEmpty());
}

void tst_ProfilePackageSnapshot::imageSources()
{
    const QString file = writePng(m_dir.filePath("icon.jpeg"));
    const QString gifFile = m_dir.filePath("anim.gif");
    // A PNG under a .gif name. The snapshot records a file's path and does not need its content to
    // be an animation.
    QFile::copy(file, gifFile);

    // An icon file that exists is copied, whatever the key also shows.
    auto fromFile = key(0, 0);
    // This view has no "Text", yet the entry is later expected to say "Title", which then comes
    // from m_title.
    fromFile->m_viewParam = QJsonArray{QJsonObject{{"Icon", file}, {"Font", kFont}}};
    fromFile->m_pixmap = QPixmap(4, 4);

    // A missing icon file falls back to the picture the key shows.
    auto fromPixmap = key(1, 0);
    fromPixmap->m_viewParam = QJsonArray{QJsonObject{{"Icon", m_dir.filePath("gone.png")}, {"Font", kFont}}};
    fromPixmap->m_pixmap = QPixmap(300, 150);

    // Animations: from memory, from a file, and from an empty buffer (no image).
    auto* buffer = new QBuffer;
    buffer->setData(QByteArray("GIF89a-bytes"));
    auto fromBuffer = key(2, 0);
    fromBuffer->m_iconKind = 1;
    fromBuffer->m_movie.reset(new QMovie(buffer));
    // QMovie does not own its device. As a child of the movie, the buffer lives as long as the
    // movie and is deleted with it.
    buffer->setParent(fromBuffer->m_movie.data());

    auto fromMovieFile = key(3, 0);
    fromMovieFile->m_iconKind = 1;
    fromMovieFile->m_movie.reset(new QMovie(gifFile));

    auto* empty = new QBuffer;
    auto fromEmptyBuffer = key(4, 0);
    fromEmptyBuffer->m_iconKind = 1;
    fromEmptyBuffer->m_movie.reset(new QMovie(empty));
    empty->setParent(fromEmptyBuffer->m_movie.data());

    auto nothing = key(0, 1);

    const ProfilePackageSnapshot s = m->createPackageSnapshot(
        kSerial, {fromFile, fromPixmap, fromBuffer, fromMovieFile, fromEmptyBuffer, nothing}, {});
    // Six keys give four icons, in the order of the list. The empty buffer and the key without any
    // picture add none, but both still have manifest entries.
    QCOMPARE(s.icons.size(), 4);

    const ProfilePackageIconSnapshot& copied = s.icons.at(0);
    // kind is an int, and QCOMPARE wants both sides of the same type, hence the cast.
    QCOMPARE(copied.kind, int(ProfilePackageIconSnapshot::CopyFile));
    QCOMPARE(copied.key, QString("0_0"));
    QCOMPARE(copied.sourcePath, file);
    QVERIFY(copied.archivePath.startsWith("Images/") && copied.archivePath.endsWith(".jpeg"));
    // A file read later, at build time, needs a lease against deletion. The pixmap further down is
    // already held in memory and has none.
    QVERIFY(copied.lease);

    const ProfilePackageIconSnapshot& encoded = s.icons.at(1);
    QCOMPARE(encoded.kind, int(ProfilePackageIconSnapshot::EncodeImage));
    QCOMPARE(encoded.key, QString("1_0"));
    // The picture is captured at its full 300x150 and merely marked for scaling.
    QCOMPARE(encoded.image.size(), QSize(300, 150));
    QVERIFY(encoded.scaleToKeySize);
    QVERIFY(!encoded.lease);
    QVERIFY(kImageName.match(encoded.archivePath).hasMatch());
    QVERIFY(encoded.archivePath.endsWith(".png"));

    const ProfilePackageIconSnapshot& bytes = s.icons.at(2);
    QCOMPARE(bytes.kind, int(ProfilePackageIconSnapshot::WriteBytes));
    QCOMPARE(bytes.bytes, QByteArray("GIF89a-bytes"));
    QVERIFY(bytes.archivePath.endsWith(".gif"));

    const ProfilePackageIconSnapshot& movieFile = s.icons.at(3);
    QCOMPARE(movieFile.kind, int(ProfilePackageIconSnapshot::CopyFile));
    QCOMPARE(movieFile.sourcePath, gifFile);
    QVERIFY(kImageName.match(movieFile.archivePath).hasMatch());
    QVERIFY(movieFile.lease);

    // Every image is named in its key's view, and its fallback is the entry without it.
    for (const ProfilePackageIconSnapshot& icon : s.icons) {
        const QJsonObject entry = onlyEntry(s, icon.key);
        QCOMPARE(view(entry).value("Icon").toString(), icon.archivePath);
        QCOMPARE(view(entry).value("Text").toString(), QString("Title"));
        QCOMPARE(view(entry).value("Font").toObject(), kFont);
        // The default of -1 keeps a missing "State" from passing as 0.
        QCOMPARE(entry.value("State").toInt(-1), 0);
        QJsonObject expected = view(entry);
        expected.remove("Icon");
        QCOMPARE(icon.fallbackEntry, (QJsonObject{{"ViewParam", QJsonArray{expected}}, {"State", 0}}));
    }
    QVERIFY(!view(onlyEntry(s, "4_0")).contains("Icon"));
    QVERIFY(!view(onlyEntry(s, "0_1")).contains("Icon"));
    QCOMPARE(view(onlyEntry(s, "0_1")).value("Text").toString(), QString("Title"));
    QVERIFY(!onlyEntry(s, "0_0").contains("SmallViewMode"));
}

void tst_ProfilePackageSnapshot::copiedFilesAreLeased()
{
    const QString file = writePng(m_dir.filePath("leased.png"));
    auto item = key(0, 0);
    item->m_viewParam = QJsonArray{QJsonObject{{"Icon", file}}};
    auto s = std::make_unique<ProfilePackageSnapshot>(m->createPackageSnapshot(kSerial, {item}, {}));
    // The copy shares the lease, so the file has to survive until both snapshots are gone.
    auto copy = std::make_unique<ProfilePackageSnapshot>(*s);

    // The icon's owner lets it go while packages still read it.
    QVERIFY(!ProfileResourceLeaseRegistry::instance()->removeOrDefer(file));
    s.reset();
    QVERIFY(QFile::exists(file));
    copy.reset();
    QVERIFY(!QFile::exists(file));
}

void tst_ProfilePackageSnapshot::statusKeyCarriesItsMode()
{
    auto smallWindow = key(1, 1, ItemBeanActionIds::SmallWindow);
    smallWindow->m_actionParam = QJsonObject{{"SmallViewMode", 3}};
    smallWindow->m_pixmap = QPixmap(392, 196);
    // An ordinary action, yet mode 1 is expected in its entry. The same action at 2_2 gets no
    // mode, so the position 3_2 decides it.
    auto statusKey = key(3, 2);
    auto plain = key(2, 2);

    const ProfilePackageSnapshot s = m->createPackageSnapshot(kSerial, {smallWindow, statusKey, plain}, {});
    QCOMPARE(onlyEntry(s, "1_1").value("SmallViewMode").toInt(), 3);
    QCOMPARE(onlyEntry(s, "3_2").value("SmallViewMode").toInt(), 1);
    QVERIFY(!onlyEntry(s, "2_2").contains("SmallViewMode"));
    QCOMPARE(s.icons.size(), 1);
    // The small window's 392x196 picture is twice as wide as high and must not be marked for
    // scaling to a key.
    QVERIFY(!s.icons.at(0).scaleToKeySize);
    // The mode has to survive in the fallback, so the key keeps it when its picture is left out.
    QCOMPARE(s.icons.at(0).fallbackEntry.value("SmallViewMode").toInt(), 3);
}

void tst_ProfilePackageSnapshot::encoderEntryAndItsFallback()
{
    auto knob = key(0, 0);
    knob->m_pixmap = QPixmap(10, 10);
    auto plain = key(1, 0);
    QString seenPath;
    const ProfilePackageSnapshot s = m->createPackageSnapshot(kSerial, {knob, plain},
        [&](QSharedPointer<ItemBeanProfile> item, QString path) {
            // For the plain key the empty object leads to the ordinary entry with "State" and
            // "ViewParam".
            if (item != knob)
                return QJsonObject();
            seenPath = path;
            // Two items hold the image path. The fallback must lose both and keep the title, so
            // items are dropped by their value and not by the name "icon".
            return QJsonObject{{"layout", "$A0"},
                               {"items", QJsonArray{QJsonObject{{"key", "icon"}, {"value", path}},
                                                    QJsonObject{{"key", "title"}, {"value", "Vol"}},
                                                    QJsonObject{{"key", "icon2"}, {"value", path}}}}};
        });
    QCOMPARE(s.icons.size(), 1);
    QCOMPARE(seenPath, s.icons.at(0).archivePath);
    const QJsonObject entry = onlyEntry(s, "0_0");
    // An encoder layout replaces the ordinary entry: neither "State" nor "ViewParam" stands beside
    // it.
    QCOMPARE(entry.keys(), QStringList{"Encoder"});
    QCOMPARE(entry.value("Encoder").toObject().value("items").toArray().size(), 3);
    QCOMPARE(s.icons.at(0).fallbackEntry,
             (QJsonObject{{"Encoder", QJsonObject{{"layout", "$A0"},
                                                  {"items", QJsonArray{QJsonObject{{"key", "title"}, {"value", "Vol"}}}}}}}));
    QCOMPARE(onlyEntry(s, "1_0").keys(), (QStringList{"State", "ViewParam"}));
}

void tst_ProfilePackageSnapshot::identityFromTheFirstAction()
{
    const ProfilePageIdentity identity{kSerial, "First", "pageA"};
    // Touched first so that the revision is above 0; otherwise a snapshot that never filled in its
    // revision would pass.
    const quint64 revision = m->touchPage(identity);
    const auto first = key(0, 0, kAction, "First", "pageA");
    QCOMPARE(itemBeanPageAddress(first), (ItemBeanPageAddress{kSerial, "First", "pageA"}));
    QCOMPARE(itemBeanPageAddress({}), ItemBeanPageAddress());
    const ProfilePackageSnapshot s = m->createPackageSnapshot(
        kSerial, {{}, first, key(1, 0, kAction, "Second", "pageB")}, {});
    QCOMPARE(s.identity, identity);
    QCOMPARE(s.revision, m->pageRevision(identity));
    QCOMPARE(s.manifest.size(), 2);
    // Read, not advanced.
    QCOMPARE(m->pageRevision(identity), revision);
}

void tst_ProfilePackageSnapshot::laterKeyOnTheSamePositionReplacesTheEarlier()
{
    auto earlier = key(0, 0);
    earlier->m_pixmap = QPixmap(4, 4);
    auto later = key(0, 0);
    later->m_title = "Later";
    // Both keys are at 0_0. The earlier one alone has a pixmap, so a leftover icon could only be
    // its own.
    const ProfilePackageSnapshot s = m->createPackageSnapshot(kSerial, {earlier, later}, {});
    QCOMPARE(view(onlyEntry(s, "0_0")).value("Text").toString(), QString("Later"));
    // The replaced key's image is not packed, so its fallback cannot overwrite the later entry.
    QVERIFY(s.icons.isEmpty());
}

void tst_ProfilePackageSnapshot::imageNamesNeverRepeat()
{
    auto item = key(0, 0);
    item->m_pixmap = QPixmap(4, 4);
    const ProfilePackageSnapshot a = m->createPackageSnapshot(kSerial, {item}, {});
    const ProfilePackageSnapshot b = m->createPackageSnapshot(kSerial, {item}, {});
    QCOMPARE(a.icons.size(), 1);
    QCOMPARE(b.icons.size(), 1);
    // The same item, unchanged, gets a new name in the next snapshot.
    QVERIFY(a.icons.at(0).archivePath != b.icons.at(0).archivePath);
}

void tst_ProfilePackageSnapshot::pageRevisions()
{
    ProfilePageRevisionTracker tracker;
    const ProfilePageIdentity page{"S", "P", "X"};
    // The parts are joined by the unit separator 0x1F. P and X are not hex digits, so the escapes
    // end where intended; a part starting with A to F would be swallowed by the escape.
    QCOMPARE(ProfilePageRevisionTracker::pageKey(page), QString("S\x1fP\x1fX"));
    QCOMPARE(tracker.current(page), quint64(0));
    // An untouched page is at revision 0, and 0 counts as current for it.
    QVERIFY(tracker.isCurrent(page, 0));
    QCOMPARE(tracker.touch(page), quint64(1));
    QCOMPARE(tracker.touch(page), quint64(2));
    QCOMPARE(tracker.current(page), quint64(2));
    QVERIFY(!tracker.isCurrent(page, 1));
    QVERIFY(tracker.isCurrent(page, 2));
    // Pages differing in any of the three strings count apart.
    for (const ProfilePageIdentity& other : {ProfilePageIdentity{"T", "P", "X"}, ProfilePageIdentity{"S", "Q", "X"},
                                             ProfilePageIdentity{"S", "P", "x"}})
        QCOMPARE(tracker.current(other), quint64(0));

    const ProfilePageIdentity managed{"S", "P", "managed"};
    // Earlier tests may have moved the shared manager's counters, so the check is relative to this
    // value.
    const quint64 before = m->pageRevision(managed);
    QCOMPARE(m->touchPage(managed), before + 1);
    QVERIFY(m->isPageRevisionCurrent(managed, before + 1));
    QVERIFY(!m->isPageRevisionCurrent(managed, before));
}

void tst_ProfilePackageSnapshot::revisionsFromSeveralThreads()
{
    ProfilePageRevisionTracker tracker;
    const ProfilePageIdentity page{"S", "P", "X"};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back(QThread::create([&] {
            // Four threads with 1000 touches each must end at exactly 4000; a lost update would
            // leave less. The isCurrent() calls mix reads with the writes.
            for (int n = 0; n < 1000; ++n) {
                tracker.touch(page);
                tracker.isCurrent(page, 1);
            }
        }));
        threads.back()->start();
    }
    for (auto& t : threads)
        QVERIFY(t->wait(60000));
    QCOMPARE(tracker.current(page), quint64(4000));
}

void tst_ProfilePackageSnapshot::editsAdvanceTheContentRevision()
{
    ProfilePageRevisionTracker tracker;
    const ProfilePageIdentity known{"S", "P", "X"};
    tracker.touch(known);
    // Moves known from 1 to 2 and also lifts pages the tracker has never seen, which then read 1
    // instead of 0.
    tracker.touchAll();
    QCOMPARE(tracker.current(known), quint64(2));
    QCOMPARE(tracker.current({"S", "P", "never"}), quint64(1));
    QCOMPARE(tracker.touch(known), quint64(3));

    // What a page's package holds changes only through the manager's edits, each of which
    // moves the page's content on; the other pages stay.
    const ProfilePageIdentity page{kSerial, "P", "edited"};
    const ProfilePageIdentity other{kSerial, "P", "other"};
    const QSharedPointer<ItemBeanProfile> item = key(0, 0, kAction, "P", "edited");
    quint64 revision = m->pageContentRevision(page);
    const quint64 otherRevision = m->pageContentRevision(other);
    // Compares with the revision seen last and remembers the new one, so each call asks whether
    // the page moved since the previous call.
    const auto advanced = [&] {
        const quint64 now = m->pageContentRevision(page);
        const bool moved = now > revision;
        revision = now;
        return moved;
    };
    m->addProfile(item);
    QVERIFY(advanced());
    item->m_title = "Changed";
    // Assigning m_title is a plain member write; the manager learns of the edit through this call.
    // Suppress must not keep the revision from moving.
    m->updateProfileToDeck(item, DeckSyncPolicy::Suppress);
    QVERIFY(advanced());
    m->replacePage(kSerial, "P", "edited", {{item->getKey(), item}});
    QVERIFY(advanced());
    // Has to be checked before the font changes, since that edit moves every page.
    QCOMPARE(m->pageContentRevision(other), otherRevision);
    // The default font concerns all pages, so the revision of other rises too, although the test
    // never added an item to it.
    m->setDefaultFont(kFont, false);
    QVERIFY(advanced());
    QVERIFY(m->pageContentRevision(other) > otherRevision);
    m->remove(item);
    QVERIFY(advanced());
}

void tst_ProfilePackageSnapshot::currentPage()
{
    // A device without a current page matches empty names, and does not match a named profile.
    QVERIFY(m->isCurrentPage({"unknown", "", ""}));
    QVERIFY(!m->isCurrentPage({"unknown", "P", ""}));
    m->setCurrentPage("SN9", "P", "page1");
    QVERIFY(m->isCurrentPage({"SN9", "P", "page1"}));
    QVERIFY(!m->isCurrentPage({"SN9", "P", "page2"}));
    QVERIFY(!m->isCurrentPage({"SN9", "Q", "page1"}));
}

// QPixmap needs a GUI application, which this macro creates; the guiless variant would not do
// here.
QTEST_MAIN(tst_ProfilePackageSnapshot)
#include "tst_profilepackagesnapshot.moc"
