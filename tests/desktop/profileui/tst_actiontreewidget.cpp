#include "actionmanifesttree.h"
#include "actiontreewidget.h"
#include "neighbours/pluginactionparameter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The action catalogue read from plug-in folders written by the test: rows, queries, filters,
// the hidden list, the drag payload and the update badges.
class tst_ActionTreeWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rowsAndQueries();
    void facadeAsksTheCatalogue();
    void supportRules_data();
    void supportRules();
    void unloadKeepsLaterPluginsActions();
    void filtersAndSearch();
    void hiddenListReadBackByFreshCatalogue();
    void dragPayload_data();
    void dragPayload();
    void pluginRowDoesNotDrag();
    void updateBadgesAndNewDot();

private:
    QString writePlugin(const QString& folderName, const QJsonObject& manifest, const QJsonObject& local = {});
    QString m_keyPlugin;
    QString m_dialPlugin;
    QTemporaryDir m_root;
};

namespace {

QJsonObject action(const QString& uuid, const QString& name, const QJsonObject& extra = {})
{
    QJsonObject object{{QStringLiteral("UUID"), uuid}, {QStringLiteral("Name"), name}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Makes startDrag reachable; Qt's drag detection calls the same function.
class DraggableTree : public ActionTreeWidget
{
public:
    using ActionTreeWidget::ActionTreeWidget;
    using ActionTreeWidget::startDrag;
};

} // namespace

QString tst_ActionTreeWidget::writePlugin(const QString& folderName, const QJsonObject& manifest,
                                          const QJsonObject& local)
{
    const QString folder = m_root.path() + QLatin1Char('/') + folderName + QLatin1Char('/');
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("manifest.json"));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(manifest).toJson());
    file.close();
    if (!local.isEmpty()) {
        QFile localFile(folder + QStringLiteral("en_US.json"));
        if (!localFile.open(QIODevice::WriteOnly))
            return {};
        localFile.write(QJsonDocument(local).toJson());
    }
    return folder;
}

void tst_ActionTreeWidget::init()
{
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).clear();
    const QJsonArray keyActions{
        action(QStringLiteral("com.t.keys.open"), QStringLiteral("打开"),
               {{QStringLiteral("Icon"), QStringLiteral("icons/open")},
                {QStringLiteral("Tooltip"), QStringLiteral("提示")},
                {QStringLiteral("PropertyInspectorPath"), QStringLiteral("pi/open.html")},
                {QStringLiteral("States"),
                 QJsonArray{QJsonObject{{QStringLiteral("Image"), QStringLiteral("states/off")},
                                        {QStringLiteral("MultiActionImage"), QString()},
                                        {QStringLiteral("Name"), QStringLiteral("关")}},
                            QJsonObject{{QStringLiteral("Image"), QStringLiteral(":/res/on.png")},
                                        {QStringLiteral("MultiActionImage"), QStringLiteral("multi")}}}}}),
        action(QStringLiteral("com.t.keys.text"), QStringLiteral("文本"),
               {{QStringLiteral("LinkedTitle"), false}, {QStringLiteral("SupportedInMultiActions"), false},
                {QStringLiteral("Devices"), QJsonArray{QStringLiteral("~Dial")}}}),
        action(QStringLiteral("com.tavelo.tavelodeck.multiactions.delay"), QStringLiteral("延时")),
        action(QStringLiteral("com.tavelo.tavelodeck.page.back"), QStringLiteral("返回")),
    };
    m_keyPlugin = writePlugin(QStringLiteral("com.t.keys.taveloPlugin"),
                              QJsonObject{{QStringLiteral("Name"), QStringLiteral("按键")},
                                          {QStringLiteral("UUID"), QStringLiteral("  Com.T.Keys ")},
                                          {QStringLiteral("Version"), QStringLiteral("1.2")},
                                          {QStringLiteral("Actions"), keyActions}},
                              QJsonObject{{QStringLiteral("Name"), QStringLiteral("Keys")},
                                          {QStringLiteral("Actions"),
                                           QJsonArray{QJsonObject{{QStringLiteral("Name"), QStringLiteral("Open")},
                                                                  {QStringLiteral("States"),
                                                                   QJsonArray{QJsonObject{{QStringLiteral("Name"), QStringLiteral("Off")}},
                                                                              QJsonObject{{QStringLiteral("Name"), QString()}}}}}}}});
    const QJsonArray dialActions{
        action(QStringLiteral("com.t.dial.volume"), QStringLiteral("音量"),
               {{QStringLiteral("Controllers"), QJsonArray{QStringLiteral("Encoder"), QString(), QStringLiteral("Keypad")}},
                {QStringLiteral("Devices"), QJsonArray{QStringLiteral("Dial"), QStringLiteral("Q310X")}}}),
        action(QStringLiteral("com.t.dial.none"), QStringLiteral("无控制"), {{QStringLiteral("Controllers"), QJsonArray()}}),
        action(QStringLiteral("com.t.dial.knob"), QStringLiteral("旋钮"),
               {{QStringLiteral("Controllers"), QJsonArray{QStringLiteral("Encoder")}},
                {QStringLiteral("Devices"), QJsonArray{QStringLiteral("Dial"), QStringLiteral("~Dial")}}}),
    };
    m_dialPlugin = writePlugin(QStringLiteral("com.t.dial.taveloPlugin"),
                               QJsonObject{{QStringLiteral("Name"), QStringLiteral("旋钮插件")},
                                           {QStringLiteral("Actions"), dialActions}});
    QVERIFY(!m_keyPlugin.isEmpty() && !m_dialPlugin.isEmpty());
}

void tst_ActionTreeWidget::rowsAndQueries()
{
    ActionTreeWidget tree;
    const QStringList added = tree.LoadPlugin(true, m_keyPlugin, nullptr, QStringLiteral("en_US"), 0);
    QCOMPARE(added, (QStringList{QStringLiteral("com.t.keys.open"), QStringLiteral("com.t.keys.text"),
                                 QStringLiteral("com.tavelo.tavelodeck.multiactions.delay"),
                                 QStringLiteral("com.tavelo.tavelodeck.page.back")}));
    tree.LoadPlugin(false, m_dialPlugin, nullptr, QStringLiteral("en_US"), 0);
    QVERIFY(tree.LoadPlugin(false, m_root.path() + QStringLiteral("/missing/"), nullptr, QString(), 0).isEmpty());
    QCOMPARE(tree.topLevelItemCount(), 2);

    QTreeWidgetItem* plugin = tree.topLevelItem(0);
    QCOMPARE(plugin->text(0), QStringLiteral("Keys"));
    QCOMPARE(plugin->data(0, ActionTreeWidget::IdRole).toString(), QStringLiteral("com.t.keys.taveloPlugin"));
    QCOMPARE(plugin->data(0, ActionTreeWidget::PluginUuidRole).toString(), QStringLiteral("Com.T.Keys"));
    QCOMPARE(plugin->childCount(), 4);

    const QString open = QStringLiteral("com.t.keys.open");
    QCOMPARE(tree.GetActionName(open), QStringLiteral("Open"));
    QCOMPARE(tree.GetActionGroup(open), QStringLiteral("Keys"));
    QCOMPARE(tree.GetActionIconPath(open), m_keyPlugin + QStringLiteral("icons/open"));
    QCOMPARE(tree.getUiPath(open), m_keyPlugin + QStringLiteral("pi/open.html"));
    QCOMPARE(tree.getUiPath(QStringLiteral("com.t.keys.text")), m_keyPlugin);
    QCOMPARE(tree.getPluginPath(open), m_keyPlugin);
    QVERIFY(tree.isSystemAction(open));
    QVERIFY(!tree.isSystemAction(QStringLiteral("com.t.dial.volume")));
    QCOMPARE(tree.actionItem(open)->toolTip(0), QStringLiteral("提示"));
    QCOMPARE(tree.getActionType(open), QStringList{QStringLiteral("Keypad")});
    QCOMPARE(tree.getActionType(QStringLiteral("com.t.dial.volume")),
             (QStringList{QStringLiteral("Encoder"), QStringLiteral("Keypad")}));
    QVERIFY(tree.getActionType(QStringLiteral("com.t.dial.none")).isEmpty());
    QVERIFY(!tree.isLinkTitle(QStringLiteral("com.t.keys.text")));
    QVERIFY(!tree.isActionSupportedInMultiActions(QStringLiteral("com.t.keys.text")));
    QCOMPARE(tree.GetMultiUnavailableActions(), QStringList{QStringLiteral("com.t.keys.text")});

    // State forms: stored, key (0) and dial (2).
    const QJsonArray stored = tree.GetActionViewParam(open, 1);
    QCOMPARE(stored.at(0)[QStringLiteral("Icon")].toString(), m_keyPlugin + QStringLiteral("states/off.svg"));
    QCOMPARE(stored.at(0)[QStringLiteral("MultiActionImage")].toString(), QString());
    QVERIFY(!stored.at(0).toObject().contains(QStringLiteral("Image")));
    QCOMPARE(stored.at(1)[QStringLiteral("Icon")].toString(), QStringLiteral(":/res/on.png"));
    QCOMPARE(stored.at(1)[QStringLiteral("MultiActionImage")].toString(), m_keyPlugin + QStringLiteral("multi.svg"));
    const QJsonObject key = tree.GetActionViewParam(open, 0).at(0).toObject();
    QVERIFY(key.contains(QStringLiteral("Icon")) && key.contains(QStringLiteral("IconRel")));
    QVERIFY(!key.contains(QStringLiteral("MultiActionImage")));
    const QJsonObject dial = tree.GetActionViewParam(open, 2).at(0).toObject();
    QVERIFY(!dial.contains(QStringLiteral("Icon")) && dial.contains(QStringLiteral("IconRel")));
    const QJsonArray translated = tree.GetActionTranslatedStates(open);
    QCOMPARE(translated.at(0)[QStringLiteral("Name")].toString(), QStringLiteral("Off"));
    QCOMPARE(translated.at(0)[QStringLiteral("Image")].toString(), QStringLiteral("states/off"));
    QVERIFY(!translated.at(1).toObject().contains(QStringLiteral("Name")));

    QCOMPARE(tree.getPluginInfo(open),
             (QJsonObject{{QStringLiteral("Name"), QStringLiteral("Keys")}, {QStringLiteral("UUID"), QStringLiteral("Com.T.Keys")},
                          {QStringLiteral("Version"), QStringLiteral("1.2")}}));
    // A plug-in without UUID is named by its folder.
    QCOMPARE(tree.getPluginInfo(QStringLiteral("com.t.dial.volume"))[QStringLiteral("UUID")].toString(),
             QStringLiteral("com.t.dial.taveloPlugin"));
    QJsonObject info{{QStringLiteral("Keep"), 1}};
    tree.getActionInfo(open, info);
    QCOMPARE(info[QStringLiteral("Name")].toString(), QStringLiteral("Open"));
    QCOMPARE(info[QStringLiteral("Keep")].toInt(), 1);
    QCOMPARE(info[QStringLiteral("ViewParam")].toArray(), tree.GetActionViewParam(open, 0));

    // Defaults for an action the catalogue does not hold.
    const QString unknown = QStringLiteral("com.nowhere");
    QJsonObject untouched{{QStringLiteral("Keep"), 1}};
    tree.getActionInfo(unknown, untouched);
    QCOMPARE(untouched, (QJsonObject{{QStringLiteral("Keep"), 1}}));
    QVERIFY(tree.GetActionName(unknown).isEmpty());
    QVERIFY(tree.isLinkTitle(unknown));
    QVERIFY(tree.isActionSupportedInMultiActions(unknown));
    QVERIFY(!tree.isSupportEx(unknown, false, QString(), true));
    QVERIFY(tree.GetActionViewParam(unknown, 0).isEmpty());
    QVERIFY(tree.getPluginInfo(unknown).isEmpty());
}

void tst_ActionTreeWidget::facadeAsksTheCatalogue()
{
    PluginActionParameter* facade = PluginActionParameter::instance();
    {
        ActionTreeWidget tree;
        tree.LoadPlugin(false, m_keyPlugin, nullptr, QString(), 0);
        QCOMPARE(facade->actionTree(), tree.manifestTree());
        QCOMPARE(facade->getActionName(QStringLiteral("com.t.keys.open")), QStringLiteral("打开"));
        QCOMPARE(facade->getActionGroup(QStringLiteral("com.t.keys.open")), QStringLiteral("按键"));
        tree.onSelectType(QStringLiteral("Encoder"));
        QVERIFY(!facade->isSupportForAction(QStringLiteral("com.t.keys.open"), QString()));
    }
    // The catalogue is gone: the facade answers empty.
    QVERIFY(!facade->contains(QStringLiteral("com.t.keys.open")));
}

void tst_ActionTreeWidget::supportRules_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("catalogueDevice");
    QTest::addColumn<QString>("askedDevice");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("checkController");
    QTest::addColumn<bool>("ignoreMode");
    QTest::addColumn<bool>("supported");

    const QString open = QStringLiteral("com.t.keys.open");
    const QString text = QStringLiteral("com.t.keys.text");
    const QString delay = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");
    const QString volume = QStringLiteral("com.t.dial.volume");
    const QString knob = QStringLiteral("com.t.dial.knob");
    const QString keypad = QStringLiteral("Keypad");
    const QString encoder = QStringLiteral("Encoder");
    QTest::newRow("keypad action on keypad tab") << open << QString() << QString() << keypad << 0 << true << false << true;
    QTest::newRow("keypad action on encoder tab") << open << QString() << QString() << encoder << 0 << true << false << false;
    QTest::newRow("controller not checked") << open << QString() << QString() << encoder << 0 << false << false << true;
    QTest::newRow("exclusion hits its type") << text << QString() << QStringLiteral("Dial") << keypad << 0 << true << false << false;
    QTest::newRow("exclusion spares others") << text << QString() << QStringLiteral("Q310") << keypad << 0 << true << false << true;
    QTest::newRow("exclusion by catalogue device") << text << QStringLiteral("Dial") << QString() << keypad << 0 << true << false << false;
    QTest::newRow("no device: rule skipped") << volume << QString() << QString() << encoder << 0 << true << false << true;
    QTest::newRow("inclusion listed") << volume << QString() << QStringLiteral("Q310X") << encoder << 0 << true << false << true;
    QTest::newRow("inclusion missing") << volume << QString() << QStringLiteral("Q310") << encoder << 0 << true << false << false;
    QTest::newRow("include and exclude same type") << knob << QString() << QStringLiteral("Dial") << encoder << 0 << true << false << false;
    QTest::newRow("delay in normal mode") << delay << QString() << QString() << keypad << 0 << true << false << false;
    QTest::newRow("delay ignoring mode") << delay << QString() << QString() << keypad << 0 << true << true << true;
    QTest::newRow("delay in multi-action") << delay << QString() << QString() << keypad << 1 << true << false << true;
    QTest::newRow("multi-unavailable in multi-action") << text << QString() << QString() << keypad << 1 << true << false << false;
    QTest::newRow("multi-unavailable in key logic") << text << QString() << QString() << keypad << 2 << true << false << true;
}

void tst_ActionTreeWidget::supportRules()
{
    QFETCH(QString, uuid);
    QFETCH(QString, catalogueDevice);
    QFETCH(QString, askedDevice);
    QFETCH(QString, tab);
    QFETCH(int, mode);
    QFETCH(bool, checkController);
    QFETCH(bool, ignoreMode);
    QFETCH(bool, supported);

    ActionTreeWidget tree;
    tree.LoadPlugin(true, m_keyPlugin, nullptr, QString(), 0);
    tree.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
    tree.setDeviceType(catalogueDevice);
    tree.onSelectType(tab);
    tree.OnMultiActionMode(ActionTreeWidget::ActionMode(mode));
    QCOMPARE(tree.isSupportEx(uuid, checkController, askedDevice, ignoreMode), supported);
}

void tst_ActionTreeWidget::unloadKeepsLaterPluginsActions()
{
    // A second plug-in that repeats the first one's UUID, with other support flags.
    const QString copy = writePlugin(
        QStringLiteral("copy.taveloPlugin"),
        QJsonObject{{QStringLiteral("Name"), QStringLiteral("Copy")},
                    {QStringLiteral("Actions"), QJsonArray{action(QStringLiteral("com.t.keys.text"), QStringLiteral("Copy text"))}}});
    ActionTreeWidget tree;
    tree.LoadPlugin(false, m_keyPlugin, nullptr, QString(), 0);
    tree.LoadPlugin(false, copy, nullptr, QString(), 0);
    QCOMPARE(tree.GetActionName(QStringLiteral("com.t.keys.text")), QStringLiteral("Copy text"));
    QVERIFY(tree.isActionSupportedInMultiActions(QStringLiteral("com.t.keys.text")));

    // Unloading the first plug-in leaves the later one's action, row and flags in place.
    tree.unloadPlugin(m_keyPlugin);
    QCOMPARE(tree.topLevelItemCount(), 1);
    QVERIFY(!tree.contains(QStringLiteral("com.t.keys.open")));
    QCOMPARE(tree.GetActionName(QStringLiteral("com.t.keys.text")), QStringLiteral("Copy text"));
    QCOMPARE(PluginActionParameter::instance()->getActionName(QStringLiteral("com.t.keys.text")), QStringLiteral("Copy text"));
    QVERIFY(tree.isActionSupportedInMultiActions(QStringLiteral("com.t.keys.text")));

    // A path without the trailing "/" names the parent folder: nothing goes.
    tree.unloadPlugin(copy.chopped(1));
    QCOMPARE(tree.topLevelItemCount(), 1);
}

void tst_ActionTreeWidget::filtersAndSearch()
{
    ActionTreeWidget tree;
    tree.LoadPlugin(true, m_keyPlugin, nullptr, QString(), 0);
    tree.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
    tree.OnLoaded();
    const auto hidden = [&tree](const char* uuid) { return tree.actionItem(QString::fromLatin1(uuid))->isHidden(); };
    QTreeWidgetItem* keys = tree.topLevelItem(0);
    QTreeWidgetItem* dial = tree.topLevelItem(1);

    QVERIFY(!hidden("com.t.keys.open"));
    QVERIFY(hidden("com.tavelo.tavelodeck.multiactions.delay"));
    QVERIFY(hidden("com.tavelo.tavelodeck.page.back"));
    QVERIFY(hidden("com.t.dial.none")); // supports no controller
    QVERIFY(hidden("com.t.dial.knob"));
    QVERIFY(!dial->isHidden());

    tree.OnMultiActionMode(ActionTreeWidget::ActionMode::MultiAction);
    QVERIFY(!hidden("com.tavelo.tavelodeck.multiactions.delay"));
    QVERIFY(hidden("com.t.keys.text"));
    QVERIFY(hidden("com.tavelo.tavelodeck.page.back"));
    tree.OnMultiActionMode(ActionTreeWidget::ActionMode::Normal);
    QVERIFY(hidden("com.tavelo.tavelodeck.multiactions.delay"));

    // Encoder tab: the key plug-in has nothing left and disappears.
    tree.onSelectType(QStringLiteral("Encoder"));
    QVERIFY(keys->isHidden());
    QVERIFY(!hidden("com.t.dial.volume"));
    QVERIFY(!hidden("com.t.dial.knob"));
    tree.setDeviceType(QStringLiteral("Dial"));
    QVERIFY(hidden("com.t.dial.knob"));
    tree.setDeviceType(QString());
    tree.onSelectType(QStringLiteral("Keypad"));

    // Search: an action name, then a plug-in name (case ignored).
    tree.OnSearchAction(QStringLiteral("打开"));
    QVERIFY(!hidden("com.t.keys.open"));
    QVERIFY(hidden("com.t.keys.text"));
    QVERIFY(dial->isHidden());
    tree.OnSearchAction(QStringLiteral("旋钮插"));
    QVERIFY(keys->isHidden());
    QVERIFY(!hidden("com.t.dial.volume"));
    QVERIFY(hidden("com.t.dial.none"));
    tree.OnSearchAction(QString());
    QVERIFY(!keys->isHidden());
    // Queries answer for hidden rows too.
    QCOMPARE(tree.GetActionName(QStringLiteral("com.tavelo.tavelodeck.page.back")), QStringLiteral("返回"));
}

void tst_ActionTreeWidget::hiddenListReadBackByFreshCatalogue()
{
    {
        ActionTreeWidget tree;
        tree.LoadPlugin(true, m_keyPlugin, nullptr, QString(), 0);
        tree.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
        tree.SetHiddenItems();
        tree.OnLoaded();
        tree.OnSelectMode();
        QCOMPARE(tree.actionItem(QStringLiteral("com.t.keys.open"))->checkState(0), Qt::Checked);
        connect(&tree, &QTreeWidget::itemChanged, &tree, &ActionTreeWidget::OnItemChanged);

        // Untick the two shown actions of the key plug-in: the plug-in row follows.
        tree.actionItem(QStringLiteral("com.t.keys.open"))->setCheckState(0, Qt::Unchecked);
        tree.actionItem(QStringLiteral("com.t.keys.text"))->setCheckState(0, Qt::Unchecked);
        QCOMPARE(tree.topLevelItem(0)->checkState(0), Qt::Unchecked);
        // Tick one back and untick it again: every row is listed once.
        tree.actionItem(QStringLiteral("com.t.keys.open"))->setCheckState(0, Qt::Checked);
        QCOMPARE(tree.topLevelItem(0)->checkState(0), Qt::Checked);
        tree.actionItem(QStringLiteral("com.t.keys.open"))->setCheckState(0, Qt::Unchecked);
        // Untick the dial plug-in row: its actions follow.
        tree.topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(tree.actionItem(QStringLiteral("com.t.dial.volume"))->checkState(0), Qt::Unchecked);

        // While selecting, the hidden rows stay visible to be ticked again.
        QVERIFY(!tree.actionItem(QStringLiteral("com.t.keys.open"))->isHidden());
        tree.SelectModeDone();
        QVERIFY(!tree.actionItem(QStringLiteral("com.t.keys.open"))->data(0, Qt::CheckStateRole).isValid());
        QVERIFY(tree.actionItem(QStringLiteral("com.t.keys.open"))->isHidden());
        QVERIFY(tree.topLevelItem(1)->isHidden());
    }
    const QStringList stored =
        QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).value(QStringLiteral("ActionTreeHideItems")).toStringList();
    QVERIFY(!stored.contains(QString()));
    QCOMPARE(QSet<QString>(stored.cbegin(), stored.cend()).size(), stored.size());
    QVERIFY(stored.contains(QStringLiteral("com.t.keys.taveloPlugin")));
    QVERIFY(stored.contains(QStringLiteral("com.t.dial.taveloPlugin")));
    QVERIFY(stored.contains(QStringLiteral("com.t.dial.volume")));

    ActionTreeWidget fresh;
    fresh.LoadPlugin(true, m_keyPlugin, nullptr, QString(), 0);
    fresh.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
    fresh.SetHiddenItems();
    fresh.OnLoaded();
    QVERIFY(fresh.topLevelItem(0)->isHidden());
    QVERIFY(fresh.topLevelItem(1)->isHidden());
    const QStringList readBack = fresh.GetHiddenList();
    QCOMPARE(QSet<QString>(readBack.cbegin(), readBack.cend()),
             QSet<QString>(stored.cbegin(), stored.cend()));
    // Unloading does not touch the stored list; reloading hides the rows again.
    fresh.unloadPlugin(m_dialPlugin);
    fresh.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
    fresh.SetHiddenItems();
    fresh.doHideItems();
    QVERIFY(fresh.topLevelItem(1)->isHidden());
}

void tst_ActionTreeWidget::dragPayload_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QByteArray>("linked");
    QTest::newRow("key action") << QStringLiteral("com.t.keys.text") << QStringLiteral("Keypad") << QByteArray("0");
    QTest::newRow("knob action") << QStringLiteral("com.t.dial.volume") << QStringLiteral("Encoder") << QByteArray("1");
}

void tst_ActionTreeWidget::dragPayload()
{
    QFETCH(QString, uuid);
    QFETCH(QString, tab);
    QFETCH(QByteArray, linked);

    DraggableTree tree;
    tree.resize(300, 400);
    tree.LoadPlugin(true, m_keyPlugin, nullptr, QString(), 0);
    tree.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
    tree.OnLoaded();
    tree.onSelectType(tab);
    QStringList formats;
    QMap<QString, QByteArray> values;
    QPixmap image;
    QPoint hotSpot;
    QStringList typesDuringDrag;
    QSignalSpy types(&tree, &ActionTreeWidget::startDragType);
    tree.setDragRunner([&](QMimeData* mime, const QPixmap& pixmap, const QPoint& spot, Qt::DropActions) {
        formats = mime->formats();
        for (const QString& format : std::as_const(formats))
            values.insert(format, mime->data(format));
        image = pixmap;
        hotSpot = spot;
        typesDuringDrag.append(QString::number(types.size()));
        // The tab changes while the drag runs: the payload and the closing signal keep the old one.
        tree.onSelectType(QStringLiteral("Other"));
        return Qt::IgnoreAction;
    });
    tree.setCurrentItem(tree.actionItem(uuid));
    tree.startDrag(Qt::CopyAction);

    QCOMPARE(formats, (QStringList{QStringLiteral("application/plugin_ui_param"), QStringLiteral("application/plugin_action"),
                                   QStringLiteral("application/plugin_view_param"), QStringLiteral("application/plugin_action_param"),
                                   QStringLiteral("application/plugin_action_name"), QStringLiteral("application/plugin_action_group"),
                                   QStringLiteral("application/plugin_action_linktitle"),
                                   QStringLiteral("application/plugin_action_type")}));
    QCOMPARE(values.value(QStringLiteral("application/plugin_action")), uuid.toUtf8());
    QCOMPARE(values.value(QStringLiteral("application/plugin_ui_param")), tree.getPluginPath(uuid).toUtf8());
    QCOMPARE(values.value(QStringLiteral("application/plugin_action_param")), QByteArray("{\n}\n"));
    QCOMPARE(QJsonDocument::fromJson(values.value(QStringLiteral("application/plugin_view_param"))).array(),
             tree.GetActionViewParam(uuid, 0));
    QCOMPARE(values.value(QStringLiteral("application/plugin_action_name")), tree.GetActionName(uuid).toUtf8());
    QCOMPARE(values.value(QStringLiteral("application/plugin_action_group")), tree.GetActionGroup(uuid).toUtf8());
    QCOMPARE(values.value(QStringLiteral("application/plugin_action_linktitle")), linked);
    QCOMPARE(values.value(QStringLiteral("application/plugin_action_type")), tab.toUtf8());
    QCOMPARE(typesDuringDrag, QStringList{QStringLiteral("1")});
    QCOMPARE(types.size(), 2);
    QCOMPARE(types.at(0), (QVariantList{tab, 0}));
    QCOMPARE(types.at(1), (QVariantList{tab, 1}));
    QCOMPARE(image.width(), tree.width() - 56);
    QCOMPARE(hotSpot, QPoint(image.width() / 2, image.height() / 2));
}

void tst_ActionTreeWidget::pluginRowDoesNotDrag()
{
    DraggableTree tree;
    tree.LoadPlugin(true, m_keyPlugin, nullptr, QString(), 0);
    bool ran = false;
    tree.setDragRunner([&](QMimeData*, const QPixmap&, const QPoint&, Qt::DropActions) {
        ran = true;
        return Qt::IgnoreAction;
    });
    QSignalSpy types(&tree, &ActionTreeWidget::startDragType);
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.startDrag(Qt::CopyAction);
    QVERIFY(!ran);
    QCOMPARE(types.size(), 0);
}

void tst_ActionTreeWidget::updateBadgesAndNewDot()
{
    {
        ActionTreeWidget tree;
        tree.LoadPlugin(false, m_keyPlugin, nullptr, QString(), 1);
        tree.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
        QCOMPARE(tree.topLevelItem(0)->data(0, ActionTreeWidget::NewBadgeRole).toInt(), 1);
    }
    // The dot survives a restart until a left press on one of the plug-in's rows.
    ActionTreeWidget tree;
    tree.resize(320, 600);
    tree.LoadPlugin(false, m_keyPlugin, nullptr, QString(), 0);
    tree.LoadPlugin(false, m_dialPlugin, nullptr, QString(), 0);
    tree.OnLoaded();
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QTreeWidgetItem* keys = tree.topLevelItem(0);
    QCOMPARE(keys->data(0, ActionTreeWidget::NewBadgeRole).toInt(), 1);

    const QPoint actionPoint = tree.visualItemRect(tree.actionItem(QStringLiteral("com.t.keys.open"))).center();
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, actionPoint);
    QCOMPARE(keys->data(0, ActionTreeWidget::NewBadgeRole).toInt(), 1);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, actionPoint);
    QCOMPARE(keys->data(0, ActionTreeWidget::NewBadgeRole).toInt(), 0);
    const QVariant state = QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).value(QStringLiteral("ActionTreeState"));
    QCOMPARE(state.toMap().value(QStringLiteral("com.t.keys.taveloPlugin")).toInt(), 0);

    // Updates: the UUID matches whatever its case and spaces.
    tree.setPluginUpdates({QStringLiteral("com.t.KEYS  "), QString()});
    QVERIFY(keys->data(0, ActionTreeWidget::UpdateRole).toBool());
    QVERIFY(!tree.topLevelItem(1)->data(0, ActionTreeWidget::UpdateRole).toBool());
    const QRect row = tree.visualItemRect(keys);
    const int g = tree.width() - 16;
    const QPoint badge(((g - 12) + (g - 45)) / 2, (row.top() + row.bottom()) / 2);
    QString uuid;
    QRect hit;
    QVERIFY(tree.pluginUpdateAt(badge, &uuid, &hit));
    QCOMPARE(uuid, QStringLiteral("Com.T.Keys"));
    QCOMPARE(hit.size(), QSize(42, 28));
    QVERIFY(!tree.pluginUpdateAt(QPoint(5, badge.y()), nullptr, nullptr));

    // A click on the badge opens the plug-in's page and leaves the row as it was.
    const bool expanded = keys->isExpanded();
    QSignalSpy jumps(&tree, &ActionTreeWidget::sigJumpToPluginDetails);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, badge);
    QCOMPARE(jumps.size(), 1);
    QCOMPARE(jumps.at(0).at(0).toString(), QStringLiteral("Com.T.Keys"));
    QCOMPARE(keys->isExpanded(), expanded);

    // The same spot on a plug-in without an update toggles it like any press.
    const QRect dialRow = tree.visualItemRect(tree.topLevelItem(1));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(badge.x(), dialRow.center().y()));
    QCOMPARE(jumps.size(), 1);
    QVERIFY(!tree.topLevelItem(1)->isExpanded());

    // An empty list clears every badge; a press on empty space changes nothing.
    tree.setPluginUpdates({});
    QVERIFY(!keys->data(0, ActionTreeWidget::UpdateRole).toBool());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(10, tree.viewport()->height() - 2));
}

int main(int argc, char** argv)
{
    // The catalogue's settings go to a private configuration folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    tst_ActionTreeWidget test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actiontreewidget.moc"
