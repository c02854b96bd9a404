/*
 * Checks how an item takes icons from JSON at run time. A payload is parsed into a
 * RuntimeDefaultIconSpec, resolved to a file or to image data, stored for one state and, if the
 * caller asks for it and the item allows it, followed by sigIconUpdateRequested.
 * setRuntimeDefaultIconsFromJson fills a table of defaults that lies beneath a user's icon, while
 * setCurrentRuntimeIconFromJson changes the icon in use and is refused where the user picked one.
 * The items are built directly, without the manager, and depend on the action tree and image files
 * that initTestCase sets up.
 */
#include "flowitembeanprofile.h"
#include "itembeantesthelpers.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kAction = QStringLiteral("com.test.plug.live");

// Encodes a 4x4 image of one colour as PNG in memory, so the base64 tests need no file.
QString pngBase64(QColor color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}
}

class tst_ItemBeanRuntimeIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parse_data();
    void parse();
    void envelopes();
    void sameFileTwiceIsNoChange();
    void base64AlwaysRedraws();
    void relativePathsResolveInPluginFolder();
    void userIconIsKept();
    void multiActionChildStoresWithoutRedraw();
    void defaultIconFeedsTheDefaultChain();

private:
    // An item with two states that have a text but no icon of their own, so nothing hides the
    // run-time and default icons. State 0 is current after init(0).
    QSharedPointer<ItemBeanProfile> twoStateItem();
    QTemporaryDir m_dir;
    FakeActionTree m_tree;
    // Ends in a slash, as file names are appended to it directly.
    QString m_pluginFolder;
};

void tst_ItemBeanRuntimeIcons::initTestCase()
{
    useEmptyDeviceStore(m_dir.path() + "/config");
    m_pluginFolder = m_dir.path() + "/plugin/";
    FakeActionTree::Action a;
    a.pluginPath = m_pluginFolder;
    // One icon for each state of the action; these are the fallback when no run-time icon is
    // stored.
    a.viewParam = QJsonArray{QJsonObject{{"Icon", PageFixture::writeImage(m_pluginFolder + "s0.png", Qt::green)}},
                             QJsonObject{{"Icon", PageFixture::writeImage(m_pluginFolder + "s1.png", Qt::yellow)}}};
    m_tree.actions.insert(kAction, a);
    PluginActionParameter::instance()->setActionTree(&m_tree);
    // Magenta, so that one pixel tells it from the green and yellow state icons.
    PageFixture::writeImage(m_pluginFolder + "icons/live.png", Qt::magenta);
}

QSharedPointer<ItemBeanProfile> tst_ItemBeanRuntimeIcons::twoStateItem()
{
    QSharedPointer<ItemBeanProfile> item(new ItemBeanProfile());
    item->m_actionUuid = kAction;
    item->m_actionId = "live";
    item->m_viewParam = QJsonArray{QJsonObject{{"Text", "a"}}, QJsonObject{{"Text", "b"}}};
    item->init(0);
    return item;
}

void tst_ItemBeanRuntimeIcons::parse_data()
{
    QTest::addColumn<QJsonObject>("icon");
    QTest::addColumn<bool>("ok");
    // Source numbers: 0 is another state's icon, 1 a path, 2 base64 data, 3 clear. For the type, 1
    // is gif, 0 a still image and -1 means not given or not known.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sourceState");
    QTest::addColumn<QString>("error");
    // Without a source word the payload counts as a path, and the missing path is then the error.
    QTest::newRow("empty object") << QJsonObject() << false << 1 << -1 << 0 << "runtime icon path is empty";
    QTest::newRow("upper-case gif") << QJsonObject{{"type", "GIF"}, {"path", "a"}} << true << 1 << 1 << 0 << "";
    // iconType goes before type: 0 is kept although the word says gif.
    QTest::newRow("numeric type") << QJsonObject{{"iconType", 0}, {"type", "gif"}, {"path", "a"}} << true << 1 << 0 << 0 << "";
    // An unknown type is no error; it stays -1 and the icon is accepted.
    QTest::newRow("unknown type") << QJsonObject{{"type", "bmp"}, {"path", "a"}} << true << 1 << -1 << 0 << "";
    QTest::newRow("STATE source") << QJsonObject{{"source", "STATE"}, {"sourceState", 1}} << true << 0 << -1 << 1 << "";
    // Both fields are present, and index 0 is taken over sourceState 1.
    QTest::newRow("index wins") << QJsonObject{{"source", "stateindex"}, {"index", 0}, {"sourceState", 1}} << true << 0 << -1 << 0 << "";
    QTest::newRow("base64 without data") << QJsonObject{{"source", "base64"}} << false << 2 << -1 << 0
                                         << "runtime icon base64 data is empty";
    // A source word that is not recognised falls back to a path.
    QTest::newRow("other word is a path") << QJsonObject{{"source", "url"}, {"path", "p"}} << true << 1 << -1 << 0 << "";
    QTest::newRow("clear needs nothing") << QJsonObject{{"source", "clear"}} << true << 3 << -1 << 0 << "";
}

void tst_ItemBeanRuntimeIcons::parse()
{
    QFETCH(QJsonObject, icon);
    QFETCH(bool, ok);
    QFETCH(int, source);
    QFETCH(int, type);
    QFETCH(int, sourceState);
    QFETCH(QString, error);
    ItemBeanProfile::RuntimeDefaultIconSpec spec;
    QString text;
    // The 1 is the state to use when the payload names none. No row names one, so spec.state is
    // expected to be 1 below.
    QCOMPARE(ItemBeanProfile::parseRuntimeIconSpec(icon, 1, spec, &text), ok);
    QCOMPARE(text, error);
    // After a refusal the contents of spec are not compared.
    if (!ok)
        return;
    QCOMPARE(spec.source, source);
    QCOMPARE(int(spec.type), type);
    QCOMPARE(spec.sourceState, sourceState);
    QCOMPARE(spec.state, 1);
}

void tst_ItemBeanRuntimeIcons::envelopes()
{
    auto item = twoStateItem();
    const QJsonObject path{{"path", "icons/live.png"}};
    QString error;
    // The position in the array is the state. The 3 is no object, so state 0 is skipped; the next
    // entry goes to state 1, and the third has no state of its own on a two-state key. One stored
    // icon is enough for true.
    QVERIFY(item->setRuntimeDefaultIconsFromJson({{"icons", QJsonArray{3, path, path}}}, true, &error));
    QVERIFY(!item->hasRuntimeDefaultIcon(0));
    QVERIFY(item->hasRuntimeDefaultIcon(1));
    QVERIFY(item->setRuntimeDefaultIconsFromJson({{"clear", true}}, true, &error));
    QVERIFY(!item->hasRuntimeDefaultIcon(1));
    // Clearing an already empty table still reports success, unlike storing the same file twice.
    QVERIFY(item->setRuntimeDefaultIconsFromJson({{"clear", true}}, true, &error));

    // Emptied before each refusal, so the text compared next comes from that call.
    error.clear();
    QVERIFY(!item->setRuntimeDefaultIconsFromJson({{"icon", QJsonObject{{"source", "base64"}}}}, true, &error));
    QCOMPARE(error, QString("runtime icon base64 data is empty"));
    error.clear();
    // An array without a single usable entry is reported as an empty payload, not as a bad icon.
    QVERIFY(!item->setRuntimeDefaultIconsFromJson({{"icons", QJsonArray{1, 2}}}, true, &error));
    QCOMPARE(error, QString("runtime default icon payload is empty"));
    // A state far beyond the states of the key addresses its last run-time state.
    QVERIFY(item->setRuntimeDefaultIconsFromJson({{"state", 7}, {"path", "icons/live.png"}}, true, &error));
    // State 7 is brought down to 1, the last state of a two-state key.
    QVERIFY(item->hasRuntimeDefaultIcon(1));
}

void tst_ItemBeanRuntimeIcons::sameFileTwiceIsNoChange()
{
    auto item = twoStateItem();
    QSignalSpy spy(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    const QJsonObject icon{{"path", m_pluginFolder + "icons/live.png"}};
    QVERIFY(item->setRuntimeDefaultIconsFromJson(icon, true, nullptr));
    QCOMPARE(spy.count(), 1);
    // False here means unchanged and not failed: the same path for the same state is neither
    // stored again nor signalled, which spares a redraw.
    QVERIFY(!item->setRuntimeDefaultIconsFromJson(icon, true, nullptr));
    QCOMPARE(spy.count(), 1);
    // The payload names no state, so the icon went to the current state 0.
    QCOMPARE(item->getCurrentIconPath(), m_pluginFolder + "icons/live.png");
}

void tst_ItemBeanRuntimeIcons::base64AlwaysRedraws()
{
    auto item = twoStateItem();
    QSignalSpy spy(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    // The data may carry a data-URL header before the base64 text.
    const QJsonObject icon{{"source", "base64"}, {"data", "data:image/png;base64," + pngBase64(Qt::cyan)}};
    QVERIFY(item->setRuntimeDefaultIconsFromJson(icon, true, nullptr));
    // Unlike a path, equal base64 data is accepted again and signalled again, hence two signals.
    QVERIFY(item->setRuntimeDefaultIconsFromJson(icon, true, nullptr));
    QCOMPARE(spy.count(), 2);
    // The text holds no base64 character, so no image can come of it and the call returns false.
    QVERIFY(!item->setRuntimeDefaultIconsFromJson({{"source", "base64"}, {"data", "@@@@"}}, true, nullptr));
    // The header says gif, the type says png: a still image it is.
    ItemBeanProfile::RuntimeDefaultIconSpec spec;
    // Filled by hand to skip the parser and test the storing step alone; 2 is base64.
    spec.source = 2;
    spec.type = ItemBeanProfile::RuntimeIconStill;
    spec.data = "data:image/gif;base64," + pngBase64(Qt::cyan);
    QVERIFY(item->setRuntimeDefaultIcon(spec, false));
    // The type given in the spec wins over the header of the data.
    QCOMPARE(item->m_runtimeDefaultIcons.entry(0).type, 0);
    // With type -1 and no path the header decides, regardless of case: IMAGE/GIF gives 1.
    QCOMPARE(ItemBeanProfile::RuntimeDefaultIconManager::resolveType(-1, QString(), "data:IMAGE/GIF;base64,xx"), 1);
}

void tst_ItemBeanRuntimeIcons::relativePathsResolveInPluginFolder()
{
    auto item = twoStateItem();
    QVERIFY(item->setRuntimeDefaultIconsFromJson({{"path", "icons/live.png"}}, false, nullptr));
    QCOMPARE(item->m_runtimeDefaultIcons.path(0), m_pluginFolder + "icons/live.png");
    // The signature holds the full path in lower case, so paths that differ just in case get the
    // same one.
    QCOMPARE(item->m_runtimeDefaultIcons.signature(0),
             QByteArray("0:path:") + (m_pluginFolder + "icons/live.png").toLower().toUtf8());
    QString error;
    // A path to a file that does not exist is refused with an error text and does not become the
    // current icon.
    QVERIFY(!item->setCurrentRuntimeIconFromJson({{"path", "icons/none.png"}}, false, &error));
    QCOMPARE(error, QString("runtime icon cannot be resolved"));
    QVERIFY(item->setCurrentRuntimeIconFromJson({{"source", "state"}, {"index", 1}}, false, &error));
    QCOMPARE(item->m_iconSource, 1);
    // The item now shows the icon of state 1, and twoStateItem gave that state none, so the path
    // is empty although state 0 has a run-time default.
    QVERIFY(item->getCurrentIconPath().isEmpty());
    QVERIFY(item->setCurrentRuntimeIconFromJson({{"source", "clear"}}, false, &error));
    // Clearing returns the icon source from 1 to 0.
    QCOMPARE(item->m_iconSource, 0);
}

void tst_ItemBeanRuntimeIcons::userIconIsKept()
{
    auto item = twoStateItem();
    // Lies outside the plug-in folder, as a picture chosen by the user would.
    const QString picked = PageFixture::writeImage(m_dir.path() + "/mine/user_pick.png");
    QJsonArray states = item->m_viewParam;
    // replace() swaps the whole state object, so the text has to be repeated.
    states.replace(0, QJsonObject{{"Text", "a"}, {"IconRel", picked}, {"Icon", picked}});
    item->m_viewParam = states;
    QVERIFY(item->isUserCustomIcon(0));
    QVERIFY(!item->shouldAcceptRuntimeIconUpdate(0));
    QString error;
    QVERIFY(!item->setCurrentRuntimeIconFromJson({{"path", "icons/live.png"}}, true, &error));
    // The refusal leaves no error text: keeping the user's icon is a normal outcome, not a
    // failure.
    QVERIFY(error.isEmpty());
    QSignalSpy spy(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    QVERIFY(item->setRuntimeDefaultIconsFromJson({{"path", "icons/live.png"}}, true, nullptr));
    QVERIFY(item->hasRuntimeDefaultIcon(0));
    // The default is stored for later use, but the user's icon covers it, so no redraw is
    // requested even though notify was true.
    QCOMPARE(spy.count(), 0);
}

void tst_ItemBeanRuntimeIcons::multiActionChildStoresWithoutRedraw()
{
    QSharedPointer<ItemBeanProfile> parent(new ItemBeanProfile());
    parent->m_actionUuid = ItemBeanActionIds::Random;
    FlowItemBeanProfile child;
    child.m_parentProfile = parent;
    child.m_actionUuid = kAction;
    // A child of a Random container has no key face of its own to update, so it answers false and
    // overrules the notify flag passed below.
    QVERIFY(!child.shouldNotifyRuntimeUiUpdate());
    QSignalSpy spy(&child, &ItemBeanProfile::sigIconUpdateRequested);
    QVERIFY(child.setRuntimeDefaultIconsFromJson({{"path", "icons/live.png"}}, true, nullptr));
    QVERIFY(child.hasRuntimeDefaultIcon(0));
    QCOMPARE(spy.count(), 0);
}

void tst_ItemBeanRuntimeIcons::defaultIconFeedsTheDefaultChain()
{
    auto item = twoStateItem();
    // Nothing is stored for state 1 yet, so the action's own icon is returned.
    QCOMPARE(item->getDefaultIconPath(1), m_pluginFolder + "s1.png");
    QVERIFY(item->setRuntimeDefaultIconsFromJson({{"state", 1}, {"path", "icons/live.png"}}, false, nullptr));
    QCOMPARE(item->getDefaultIconPath(1), m_pluginFolder + "icons/live.png");
    // s1.png is yellow, so a magenta pixel shows that the image, and not just the path, comes from
    // the run-time icon.
    QCOMPARE(item->getDefaultIconImage(1)->pixmap.toImage().pixelColor(0, 0), QColor(Qt::magenta));
    // A copy carries the table.
    ItemBeanProfile copy(*item);
    // Checked before clear(), which empties the table of the original.
    QVERIFY(copy.hasRuntimeDefaultIcon(1));
    item->clear();
    QVERIFY(!item->hasRuntimeDefaultIcon(1));
}

// Provides the application object that QPixmap needs in the test above.
QTEST_MAIN(tst_ItemBeanRuntimeIcons)
#include "tst_itembeanruntimeicons.moc"
