/*
 * Runs the edits of ItemBeanProfile on the items themselves: paste, swap, the move into a
 * multi-action or a folder, clear, and the readers of action parameters. The tests share one fake
 * action catalogue, set up once in initTestCase(), while those that touch pages build a
 * PageFixture of their own with real folders and image files. Items are placed on pages, edited,
 * and then compared with what the records and the disk hold. The recurring question is who owns an
 * image file, and so whether an edit has to copy it, move it, keep it or delete it.
 */
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kAction = QStringLiteral("com.test.plug.edit");

QString uuid()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

// Builds one view state that names the same image twice: IconRel relative to the page folder and
// Icon as an absolute path. An edit that changes one has to change the other, so the tests look at
// both.
QJsonArray imageState(const QString& rel, const QString& abs)
{
    return QJsonArray{QJsonObject{{"IconRel", rel}, {"Icon", abs}}};
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class tst_ItemBeanEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteOnSamePageCopiesImages();
    void pasteOnOtherPageKeepsNames();
    void pasteNeverReusesADifferentFile();
    void pasteFolderDuplicatesChildPage();
    void pasteOntoItselfChangesNothing();
    void swapWithinAndAcrossPages();
    void moveToFlow();
    void moveToFolder_data();
    void moveToFolder();
    void outsideImageSurvives_data();
    void outsideImageSurvives();
    void actionCount_data();
    void actionCount();
    void parameterReaders();

private:
    QTemporaryDir m_config;
    FakeActionTree m_tree;
};

void tst_ItemBeanEdit::initTestCase()
{
    useEmptyDeviceStore(m_config.path());
    m_tree.actions.insert(kAction, {});
    FakeActionTree::Action routine;
    routine.name = "Multi";
    routine.actionParam = QJsonObject{{"Mode", 1}};
    // MultiActionImage is here to be dropped: moveToFlow() takes over the catalogue's view state,
    // but the key must not appear in the item.
    routine.viewParam = QJsonArray{QJsonObject{{"Icon", ""}, {"MultiActionImage", "x"}}};
    m_tree.actions.insert(ItemBeanActionIds::Routine, routine);
    FakeActionTree::Action folder;
    folder.name = "Folder";
    m_tree.actions.insert(ItemBeanActionIds::Folder, folder);
    // The catalogue is passed by address and stays a member of the test object, so it lives as
    // long as the tests that look actions up in it.
    PluginActionParameter::instance()->setActionTree(&m_tree);
}

void tst_ItemBeanEdit::pasteOnSamePageCopiesImages()
{
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    const QString image = PageFixture::writeImage(fixture.pageFolder(page) + "Images/user_a.png");
    auto source = fixture.placeItem(page, 0, 0, kAction, "src", imageState("Images/user_a.png", image));
    source->m_actionParam = QJsonObject{{"Actions", QJsonArray()}};
    auto target = fixture.placeItem(page, 1, 0, QString(), QString());
    target->paste(*source);
    QCOMPARE(target->m_actionUuid, kAction);
    QVERIFY(target->m_actionId != "src" && target->m_actionId.size() == 36);
    // Source and copy share one page folder, so the copy cannot keep the file name: it gets a file
    // of its own that starts with "user_". The target takes a fresh id as well, but stays at its
    // place, 1_0.
    const QString rel = target->m_viewParam.at(0).toObject().value("IconRel").toString();
    QVERIFY2(rel.startsWith("Images/user_") && rel != "Images/user_a.png", qPrintable(rel));
    QCOMPARE(target->getKey(), QString("1_0"));
    // Clearing the source takes its image file along. The paste must have made a real copy by
    // then, or the target would name a missing file.
    source->checkViewParamIconResources();
    source->clear();
    QVERIFY(!QFile::exists(image));
    QVERIFY(QFile::exists(fixture.pageFolder(page) + rel));
}

void tst_ItemBeanEdit::pasteOnOtherPageKeepsNames()
{
    PageFixture fixture;
    const QString from = uuid();
    const QString to = uuid();
    fixture.createPage(from);
    fixture.createPage(to);
    const QString image = PageFixture::writeImage(fixture.pageFolder(from) + "Images/pic.png");
    auto source = fixture.placeItem(from, 0, 0, kAction, "src", imageState("Images/pic.png", image));
    auto first = fixture.placeItem(to, 0, 0, QString(), QString());
    auto second = fixture.placeItem(to, 1, 0, QString(), QString());
    first->paste(*source);
    second->paste(*source);
    // On the other page the name is free for the first paste, and for the second the file there
    // already has the right content. Both copies therefore name one Images/pic.png, while their
    // ids differ.
    for (const auto& item : {first, second}) {
        QCOMPARE(item->m_viewParam.at(0).toObject().value("IconRel").toString(), QString("Images/pic.png"));
        QCOMPARE(item->m_viewParam.at(0).toObject().value("Icon").toString(), fixture.pageFolder(to) + "Images/pic.png");
    }
    QVERIFY(first->m_actionId != second->m_actionId);
    // Called for both items before either is cleared. The shared file has to outlive the first
    // clear, because the second item still names it, and go with the second. The source's file on
    // its own page is left alone throughout.
    first->checkViewParamIconResources();
    second->checkViewParamIconResources();
    first->clear();
    QVERIFY(QFile::exists(fixture.pageFolder(to) + "Images/pic.png"));
    second->clear();
    QVERIFY(!QFile::exists(fixture.pageFolder(to) + "Images/pic.png"));
    QVERIFY(QFile::exists(image));
}

void tst_ItemBeanEdit::pasteNeverReusesADifferentFile()
{
    PageFixture fixture;
    const QString from = uuid();
    const QString to = uuid();
    fixture.createPage(from);
    fixture.createPage(to);
    const QString image = PageFixture::writeImage(fixture.pageFolder(from) + "Images/pic.png", Qt::red);
    // Same name but another colour, so the bytes differ. The paste may neither use this file for
    // the red image nor overwrite it; it has to pick a new name.
    const QString theirs = PageFixture::writeImage(fixture.pageFolder(to) + "Images/pic.png", Qt::blue);
    auto source = fixture.placeItem(from, 0, 0, kAction, "src", imageState("Images/pic.png", image));
    auto target = fixture.placeItem(to, 0, 0, QString(), QString());
    target->paste(*source);
    const QString rel = target->m_viewParam.at(0).toObject().value("IconRel").toString();
    QVERIFY(rel != "Images/pic.png");
    QCOMPARE(contentOf(fixture.pageFolder(to) + rel), contentOf(image));
    QCOMPARE(target->m_viewParam.at(0).toObject().value("Icon").toString(), fixture.pageFolder(to) + rel);
    QVERIFY(contentOf(theirs) != contentOf(image));
}

void tst_ItemBeanEdit::pasteFolderDuplicatesChildPage()
{
    PageFixture fixture;
    const QString page = uuid();
    const QString child = uuid();
    fixture.createPage(page);
    fixture.createPage(child, QJsonObject{{"2_0", QJsonObject{{"Action", kAction}, {"ActionID", "in-child"}}}});
    auto folder = fixture.placeItem(page, 0, 0, ItemBeanActionIds::Folder, "f1");
    folder->m_actionParam = QJsonObject{{"ProfileUUID", child}};
    auto copy = fixture.placeItem(page, 1, 0, QString(), QString());
    copy->paste(*folder);
    // A folder's content lives on the page its ProfileUUID names. If the copy kept that uuid, both
    // keys would open one page and an edit through one would show in the other. So a second page
    // is expected, with the same action at 2_0.
    const QString newChild = copy->getChildPageUuid();
    QVERIFY(!newChild.isEmpty() && newChild != child);
    QCOMPARE(fixture.keypadActions(newChild).value("2_0").toObject().value("Action").toString(), kAction);
    QVERIFY(QFileInfo::exists(fixture.pageFolder(child)));
    QCOMPARE(copy->getActionCount(), 1);
}

void tst_ItemBeanEdit::pasteOntoItselfChangesNothing()
{
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    const QString image = PageFixture::writeImage(fixture.pageFolder(page) + "Images/self.png");
    auto item = fixture.placeItem(page, 0, 0, kAction, "self", imageState("Images/self.png", image));
    item->checkViewParamIconResources();
    // Source and target are one object, so clearing the target before reading the source would
    // lose the action and its image. Such a paste has to leave the item as it is, down to its id.
    item->paste(*item);
    QCOMPARE(item->m_actionId, QString("self"));
    QCOMPARE(item->m_viewParam.at(0).toObject().value("IconRel").toString(), QString("Images/self.png"));
    QVERIFY(QFile::exists(image));
}

void tst_ItemBeanEdit::swapWithinAndAcrossPages()
{
    PageFixture fixture;
    const QString pageA = uuid();
    const QString pageB = uuid();
    fixture.createPage(pageA);
    fixture.createPage(pageB);
    const QString imageA = PageFixture::writeImage(fixture.pageFolder(pageA) + "Images/a.png");
    auto a = fixture.placeItem(pageA, 0, 0, kAction, "id-a", imageState("Images/a.png", imageA));
    auto b = fixture.placeItem(pageA, 1, 0, kAction, "id-b");
    // A swap exchanges the actions with their ids while the two objects keep their places: a ends
    // with id-b at 0_0 and b with id-a at 1_0. Both lie on one page, so the image file stays where
    // it is.
    a->swap(b);
    QCOMPARE(a->m_actionId, QString("id-b"));
    QCOMPARE(b->m_actionId, QString("id-a"));
    QCOMPARE(b->getKey(), QString("1_0"));
    QVERIFY(QFile::exists(imageA));

    auto c = fixture.placeItem(pageB, 0, 0, kAction, "id-c");
    // By now b carries id-a and its image. The partner is on another page, so the file has to move
    // into that page's folder and the absolute path in the view state has to follow it.
    b->swap(c);
    QCOMPARE(c->m_actionId, QString("id-a"));
    QVERIFY(!QFile::exists(imageA));
    const QString moved = fixture.pageFolder(pageB) + "Images/a.png";
    QVERIFY(QFile::exists(moved));
    QCOMPARE(c->m_viewParam.at(0).toObject().value("Icon").toString(), moved);

    const QJsonObject before = c->toActionJson();
    // A null partner is accepted and changes nothing.
    c->swap(QSharedPointer<ItemBeanProfile>());
    QCOMPARE(c->toActionJson(), before);
}

void tst_ItemBeanEdit::moveToFlow()
{
    ItemBeanProfile item;
    item.m_actionUuid = kAction;
    item.m_actionId = "former";
    item.m_name = "Former";
    // The old action becomes the only child and keeps its id, so the container needs a new one.
    // Its name, its Mode and its view state come from the catalogue entry for the multi-action.
    item.moveToFlow();
    QCOMPARE(item.m_actionUuid, ItemBeanActionIds::Routine);
    QVERIFY(item.m_actionId != "former" && item.m_actionId.size() == 36);
    QCOMPARE(item.m_name, QString("Multi"));
    QCOMPARE(item.m_actionParam.value("Mode").toInt(), 1);
    const QJsonArray children = item.m_actionParam.value("Actions").toArray();
    QCOMPARE(children.size(), 1);
    QCOMPARE(children.at(0).toObject().value("ActionID").toString(), QString("former"));
    QVERIFY(!item.m_viewParam.at(0).toObject().contains("MultiActionImage"));
}

void tst_ItemBeanEdit::moveToFolder_data()
{
    QTest::addColumn<bool>("withPageKeys");
    QTest::addColumn<QStringList>("keys");
    // 0_1 is the place of the moved action; 0_0 and 3_2 are keys the new page has in any case.
    // Asking for page keys adds 0_3 and 1_3.
    QTest::newRow("plain") << false << QStringList{"0_0", "0_1", "3_2"};
    QTest::newRow("with page keys") << true << QStringList{"0_0", "0_1", "0_3", "1_3", "3_2"};
}

void tst_ItemBeanEdit::moveToFolder()
{
    QFETCH(bool, withPageKeys);
    QFETCH(QStringList, keys);
    PageFixture fixture;
    const QString page = uuid();
    fixture.createPage(page);
    const QString image = PageFixture::writeImage(fixture.pageFolder(page) + "Images/m.png");
    const QString movedId = uuid();
    auto item = fixture.placeItem(page, 2, 2, kAction, movedId, imageState("Images/m.png", image));
    item->moveToFolder(withPageKeys);
    QCOMPARE(item->m_actionUuid, ItemBeanActionIds::Folder);
    const QString child = item->getChildPageUuid();
    QVERIFY(ProfileManager::isSafePageId(child));
    // The moved action takes its id along, so the folder key that stays behind must have another
    // one. Looked up by the old id, the manager has to answer with the item on the child page.
    QVERIFY(item->m_actionId != movedId);
    const QJsonObject actions = fixture.keypadActions(child);
    QStringList got = actions.keys();
    got.sort();
    QCOMPARE(got, keys);
    const QJsonObject moved = actions.value("0_1").toObject();
    QCOMPARE(moved.value("ActionID").toString(), movedId);
    QCOMPARE(moved.value("ViewParam").toArray().at(0).toObject().value("Icon").toString(),
             fixture.pageFolder(child) + "Images/m.png");
    QVERIFY(QFile::exists(fixture.pageFolder(child) + "Images/m.png"));
    QVERIFY(!QFile::exists(image));
    QCOMPARE(ItemBeanProfileManager::instance()->getItemBeanProfile(movedId)->m_pageUuid, child);
}

void tst_ItemBeanEdit::outsideImageSurvives_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    // Three ways of naming the file, each with three operations, give nine rows.
    for (const char* kind : {"absolute", "climbing", "link"}) {
        for (const char* operation : {"swap", "moveToFolder", "clear"})
            QTest::addRow("%s %s", kind, operation) << kind << operation;
    }
}

// An action record may name a user's file outside its page; swapping, moving into a folder and
// deleting the action copy that file at most, and never move or delete it.
void tst_ItemBeanEdit::outsideImageSurvives()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    PageFixture fixture;
    const QString pageA = uuid();
    const QString pageB = uuid();
    fixture.createPage(pageA);
    fixture.createPage(pageB);
    const QString userFile = PageFixture::writeImage(fixture.dir.path() + "/home/user.png");
    const QByteArray userBytes = contentOf(userFile);
    QString rel = userFile;
    if (kind == "climbing") {
        // Four steps up lead from the page folder to the root of the fixture, where home/ lies.
        rel = "../../../../home/user.png";
    } else if (kind == "link") {
        // A folder in the page's Images/ that is a link to the user's folder.
        rel = "Images/home/user.png";
        QVERIFY(QFile::link(fixture.dir.path() + "/home", fixture.pageFolder(pageA) + "Images/home"));
    }
    const QString actionId = uuid();
    auto a = fixture.placeItem(pageA, 0, 0, kAction, actionId, imageState(rel, userFile));
    // Confirms that the record really leads to the user's file; otherwise the file would survive
    // for the wrong reason. Canonical paths are compared because dots and links spell the same
    // file differently.
    QCOMPARE(QFileInfo(a->fileManager().getIconAbsolutePath(rel)).canonicalFilePath(),
             QFileInfo(userFile).canonicalFilePath());
    a->checkViewParamIconResources();

    QSharedPointer<ItemBeanProfile> holder; // the item that holds the action afterwards
    if (operation == "swap") {
        holder = fixture.placeItem(pageB, 1, 0, kAction, uuid());
        a->swap(holder);
    } else if (operation == "moveToFolder") {
        a->moveToFolder(false);
        holder = ItemBeanProfileManager::instance()->getItemBeanProfile(actionId);
    } else {
        a->clear();
    }

    QVERIFY(QFileInfo(userFile).isFile());
    QCOMPARE(contentOf(userFile), userBytes);
    // Null after a clear, when no item holds the action any more.
    if (holder) {
        // The action names a copy of the image in the page where it now lives.
        QCOMPARE(holder->m_actionId, actionId);
        const QString named = holder->fileManager().getIconPath(0);
        QVERIFY2(holder->fileManager().isInsidePageFolder(named, "Images/"), qPrintable(named));
        QCOMPARE(contentOf(named), userBytes);
    }
}

void tst_ItemBeanEdit::actionCount_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonArray>("actions");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("count");
    const QJsonObject a{{"Action", "a"}};
    const QJsonArray pages{QJsonArray{a, a}, QJsonArray{a}};
    // For this action the state picks the page to count: state 0 finds two entries, state 1 finds
    // one, and state 2 lies past the last page and gives 0.
    QTest::newRow("routine2 state 0") << ItemBeanActionIds::Routine2 << pages << 0 << 2;
    QTest::newRow("routine2 state 1") << ItemBeanActionIds::Routine2 << pages << 1 << 1;
    QTest::newRow("routine2 state 2") << ItemBeanActionIds::Routine2 << pages << 2 << 0;
    // Key logic leaves empty slots out, so one of three entries counts. The random action in the
    // next row counts its empty entry too and gives 2.
    QTest::newRow("key logic skips empty") << ItemBeanActionIds::KeyLogicCombo << QJsonArray{QJsonObject(), a, QJsonObject()} << 0 << 1;
    QTest::newRow("random counts all") << ItemBeanActionIds::Random << QJsonArray{QJsonObject(), a} << 0 << 2;
    QTest::newRow("other action") << kAction << QJsonArray{a} << 0 << 0;
}

void tst_ItemBeanEdit::actionCount()
{
    QFETCH(QString, action);
    QFETCH(QJsonArray, actions);
    QFETCH(int, state);
    QFETCH(int, count);
    ItemBeanProfile item;
    item.m_actionUuid = action;
    item.m_actionParam = QJsonObject{{"Actions", actions}};
    item.m_state = state;
    QCOMPARE(item.getActionCount(), count);
}

void tst_ItemBeanEdit::parameterReaders()
{
    ItemBeanProfile item;
    // Without parameters the readers fall back to their defaults: mode 1 for the small window, the
    // wake hint on for a pop key, and the automatic return off for a folder.
    QCOMPARE(item.getSmallWindowMode(), 1);
    item.m_actionUuid = ItemBeanActionIds::PopKeyPop;
    QVERIFY(item.isPopWakeHintEnabled());
    item.m_actionUuid = ItemBeanActionIds::Folder;
    QVERIFY(!item.isFolderAutoReturnAfterActionEnabled());
    item.m_actionUuid = "com.tavelo.tavelodeck.system.open";
    QCOMPARE(item.getPluginUuid(), QString("com.tavelo.tavelodeck.system"));
    item.m_actionParam = QJsonObject{{"longpress", 1.5}, {"SmallViewMode", 3}};
    // 1.5 is not a whole number, so it reads as 0 and is not cut to 1.
    QCOMPARE(item.getLongPress(), 0);
    QCOMPARE(item.getSmallWindowMode(), 3);
    QSignalSpy spy(&item, &ItemBeanProfile::sigActionParamUpdateRequested);
    // The item does not hold a folder action at this point, so the setter must neither store the
    // value nor ask for an update.
    item.setFolderAutoReturnAfterActionEnabled(true);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!item.m_actionParam.contains("AutoReturnAfterAction"));
}

QTEST_MAIN(tst_ItemBeanEdit)
#include "tst_itembeanedit.moc"
