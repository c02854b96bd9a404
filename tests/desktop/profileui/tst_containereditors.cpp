#include "actiontreewidget.h"
#include "comboactionpanel.h"
#include "itembeanbuttonkey.h"
#include "deferredaccessiblelistnotifier.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"
#include "multiactionlistwidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

// The container editors on the real action registry: the multi-action step list fed by the real
// catalogue's drag payload, its deferred accessibility notices, and the key-logic slot panel.
class tst_ContainerEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void deleteHitsTheStepShown();
    void catalogueDrops();
    void dropsWithoutContainerOrCatalogue();
    void notifierOnePerPass();
    void slotPanelOneSignalPerPass();

private:
    QSharedPointer<ItemBeanProfile> container(const QStringList& steps,
                                              const QString& action = ItemBeanActionIds::Routine, int column = 1);
    QStringList storedSteps(const QSharedPointer<ItemBeanProfile>& parent) const;
    std::unique_ptr<QMimeData> payload(const QString& uuid);

    QTemporaryDir m_config;
    std::unique_ptr<ActionTreeWidget> m_tree;
    std::unique_ptr<PageFixture> m_fixture;
    RecordingPluginHost m_host;
    QString m_page;
    ItemBeanProfileManager* m = nullptr;
};

namespace {
const QString kPlug = QStringLiteral("com.test.plug");
QString actionOf(const QString& name)
{
    return kPlug + QLatin1Char('.') + name;
}

class DraggableTree : public ActionTreeWidget
{
public:
    using ActionTreeWidget::startDrag;
};

class DropList : public MultiActionListWidget
{
public:
    using MultiActionListWidget::dropEvent;
};
} // namespace

void tst_ContainerEditors::initTestCase()
{
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    const QString folder = m_config.path() + QStringLiteral("/plug.taveloPlugin/");
    QDir().mkpath(folder);
    QJsonArray actions;
    for (const char* name : {"a", "b", "c"})
        actions.append(QJsonObject{{"UUID", actionOf(QString::fromLatin1(name))}, {"Name", QString::fromLatin1(name).toUpper()}});
    actions.append(QJsonObject{{"UUID", actionOf("y")}, {"Name", "Y"}, {"SupportedInMultiActions", false}});
    actions.append(QJsonObject{{"UUID", ItemBeanActionIds::Routine}, {"Name", "Routine"}});
    actions.append(QJsonObject{{"UUID", ItemBeanActionIds::KeyLogicCombo}, {"Name", "Combo"}});
    QFile manifest(folder + QStringLiteral("manifest.json"));
    QVERIFY(manifest.open(QIODevice::WriteOnly));
    manifest.write(QJsonDocument(QJsonObject{{"Name", "Plug"}, {"UUID", kPlug}, {"Actions", actions}}).toJson());
    manifest.close();
    m_tree = std::make_unique<ActionTreeWidget>();
    QCOMPARE(m_tree->LoadPlugin(false, folder, nullptr, QString(), 0).size(), 6);
    m_fixture = std::make_unique<PageFixture>();
    m = ItemBeanProfileManager::instance();
    m->setPluginHost(&m_host);
}

void tst_ContainerEditors::init()
{
    m_page = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
}

void tst_ContainerEditors::cleanup()
{
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
}

QSharedPointer<ItemBeanProfile> tst_ContainerEditors::container(const QStringList& steps, const QString& action,
                                                                int column)
{
    auto c = m_fixture->placeItem(m_page, column, 1, action, QUuid::createUuid().toString(QUuid::WithoutBraces));
    QJsonArray list;
    for (const QString& step : steps) {
        list.append(step.isEmpty() ? QJsonObject()
                                   : QJsonObject{{"Action", actionOf(step)},
                                                 {"ActionID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                                 {"Name", step}});
    }
    c->m_actionParam.insert("Actions", list);
    m->addProfile(c);
    m->persistActionProfiles({c});
    return c;
}

QStringList tst_ContainerEditors::storedSteps(const QSharedPointer<ItemBeanProfile>& parent) const
{
    QStringList steps;
    for (const QJsonValue& v : parent->m_actionParam.value("Actions").toArray())
        steps.append(v.toObject().value("Action").toString().section(QLatin1Char('.'), -1));
    return steps;
}

std::unique_ptr<QMimeData> tst_ContainerEditors::payload(const QString& uuid)
{
    auto* tree = static_cast<DraggableTree*>(m_tree.get());
    std::unique_ptr<QMimeData> copy;
    tree->setDragRunner([&copy](QMimeData* mime, const QPixmap&, const QPoint&, Qt::DropActions) {
        copy = std::make_unique<QMimeData>();
        for (const QString& format : mime->formats())
            copy->setData(format, mime->data(format));
        return Qt::CopyAction;
    });
    tree->setCurrentItem(tree->actionItem(uuid));
    tree->startDrag(Qt::CopyAction);
    return copy;
}

void tst_ContainerEditors::deleteHitsTheStepShown()
{
    auto parent = container({QStringLiteral("a"), QString(), QStringLiteral("c")});
    MultiActionListWidget list;
    list.SetTreeWidget(m_tree.get());
    list.loadMultiAction(parent, 0);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(1)->text(), QStringLiteral("Plug: C"));

    QSignalSpy clicked(&list, &MultiActionListWidget::sigItemClicked);
    list.onItemDelete(static_cast<MultiActionListItem*>(list.item(1)));
    QCOMPARE(storedSteps(parent), (QStringList{QStringLiteral("a"), QString()}));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0)->text(), QStringLiteral("Plug: A"));
    QCOMPARE(clicked.size(), 1);

    // Deleting the only step asks the editor to close and activates nothing.
    QSignalSpy hide(&list, &MultiActionListWidget::ReqHideEditor);
    list.onItemDelete(static_cast<MultiActionListItem*>(list.item(0)));
    QCOMPARE(hide.size(), 1);
    QCOMPARE(clicked.size(), 1);
}

void tst_ContainerEditors::catalogueDrops()
{
    auto parent = container({QStringLiteral("a"), QString(), QStringLiteral("c")});
    MultiActionListWidget list;
    list.resize(300, 400);
    list.setDragDropMode(QAbstractItemView::DragDrop);
    list.SetTreeWidget(m_tree.get());
    list.loadMultiAction(parent, 0);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicked(&list, &MultiActionListWidget::sigItemClicked);

    const auto drop = [&list](QMimeData* mime, const QPoint& at) {
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        event.setAccepted(false);
        static_cast<DropList&>(list).dropEvent(&event);
        return event.isAccepted();
    };
    // Empty space below the rows appends to the list.
    std::unique_ptr<QMimeData> b = payload(actionOf("b"));
    QVERIFY(b);
    const bool ok = drop(b.get(), QPoint(10, list.viewport()->height() - 5));
    QCOMPARE(storedSteps(parent), (QStringList{"a", "", "c", "b"}));
    QVERIFY(ok);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).value<QSharedPointer<ItemBeanProfile>>()->m_actionUuid, actionOf("b"));
    QCOMPARE(list.currentRow(), 2);

    // On the middle of the row of C: before C, at C's own place in the list.
    const QRect cRow = list.visualItemRect(list.item(1));
    QVERIFY(drop(b.get(), cRow.center()));
    QCOMPARE(storedSteps(parent), (QStringList{"a", "", "b", "c", "b"}));

    // An action no multi-action may hold is refused and changes nothing.
    std::unique_ptr<QMimeData> y = payload(actionOf("y"));
    QVERIFY(!drop(y.get(), QPoint(10, list.viewport()->height() - 5)));
    QCOMPARE(storedSteps(parent), (QStringList{"a", "", "b", "c", "b"}));
    QCOMPARE(list.count(), 4);
}

void tst_ContainerEditors::dropsWithoutContainerOrCatalogue()
{
    std::unique_ptr<QMimeData> a = payload(actionOf("a"));
    MultiActionListWidget unbound;
    unbound.SetTreeWidget(m_tree.get());
    QDropEvent first(QPoint(5, 5), Qt::CopyAction, a.get(), Qt::LeftButton, Qt::NoModifier);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("drop rejected: missing parent profile"));
    first.setAccepted(false);
    static_cast<DropList&>(unbound).dropEvent(&first);
    QVERIFY(!first.isAccepted());

    auto parent = container({QStringLiteral("a")});
    MultiActionListWidget blind;
    blind.loadMultiAction(parent, 0);
    QCOMPARE(blind.count(), 1);
    QCOMPARE(blind.item(0)->text(), QStringLiteral(": a")); // the stored name and plug-in record
    QDropEvent second(QPoint(5, 5), Qt::CopyAction, a.get(), Qt::LeftButton, Qt::NoModifier);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("drop rejected: no action catalogue"));
    second.setAccepted(false);
    static_cast<DropList&>(blind).dropEvent(&second);
    QVERIFY(!second.isAccepted());
    QCOMPARE(storedSteps(parent), QStringList{"a"});
}

void tst_ContainerEditors::notifierOnePerPass()
{
    QStringListModel model({"r0", "r1", "r2"});
    auto* view = new QListView;
    view->setModel(&model);
    QList<int> rows;
    const auto record = [&rows](QAbstractItemView*, QAccessible::Event, int row) { rows.append(row); };
    using R = DeferredAccessibleListNotifier::Requirement;

    DeferredAccessibleListNotifier::post(view, QAccessible::SelectionAdd, model.index(2), R::None, record);
    QVERIFY(rows.isEmpty()); // not in the same pass
    // The row moves before the pass: reported at its new place.
    model.insertRows(0, 1);
    QTRY_COMPARE(rows, QList<int>{3});

    // A row removed before the pass gives no notice; nor does one that is not current.
    rows.clear();
    DeferredAccessibleListNotifier::post(view, QAccessible::SelectionAdd, model.index(1), R::None, record);
    model.removeRows(1, 1);
    DeferredAccessibleListNotifier::post(view, QAccessible::Focus, model.index(0), R::FocusedCurrent, record);
    DeferredAccessibleListNotifier::post(view, QAccessible::SelectionAdd, model.index(2), R::None, record);
    QTRY_COMPARE(rows, QList<int>{2});

    // A view destroyed first sends nothing.
    rows.clear();
    DeferredAccessibleListNotifier::post(view, QAccessible::SelectionAdd, model.index(0), R::None, record);
    delete view;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(rows.isEmpty());
}

void tst_ContainerEditors::slotPanelOneSignalPerPass()
{
    auto combo = container({QStringLiteral("a"), QStringLiteral("b"), QString()}, ItemBeanActionIds::KeyLogicCombo, 2);
    auto other = container({QStringLiteral("a")}, ItemBeanActionIds::KeyLogicCombo, 3);
    ComboActionPanel panel({QStringLiteral("按一下"), QStringLiteral("连按两下"), QStringLiteral("长按")});
    panel.resize(500, 200);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.loadFromProfile(combo);
    QCOMPARE(panel.slotProfile(0)->m_actionUuid, actionOf("a"));
    QVERIFY(panel.slotProfile(2)->m_actionUuid.isEmpty());
    QVERIFY(!panel.slotKey(2)->isHidden());

    QSignalSpy clicked(&panel, &ComboActionPanel::sigComboItemClicked);
    QSignalSpy updated(&panel, &ComboActionPanel::sigComboItemUpdated);
    QSignalSpy cleared(&panel, &ComboActionPanel::sigClearContent);
    emit panel.slotKey(1)->sigItemClicked(panel.slotProfile(1));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(panel.selectedIndex(), 1);

    // Two edits of the selected slot in one pass: one reload, one notice to the editor.
    ItemBeanProfileManager::ActionTemplate c;
    c.actionId = actionOf("c");
    QVERIFY(m->setKeyLogicSlotAction(combo, {-1, 1}, c).success);
    ItemBeanProfileManager::ActionTemplate a;
    a.actionId = actionOf("a");
    QVERIFY(m->setKeyLogicSlotAction(combo, {-1, 1}, a).success);
    QVERIFY(updated.isEmpty());
    QTRY_COMPARE(updated.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.at(0).at(0).value<QSharedPointer<ItemBeanProfile>>()->m_actionUuid, actionOf("a"));

    // An edit of another container, or of a slot not selected that keeps the selected child,
    // tells the editor nothing.
    QVERIFY(m->setKeyLogicSlotAction(other, {-1, 1}, c).success);
    QVERIFY(m->setKeyLogicSlotAction(combo, {-1, 2}, c).success);
    QTRY_COMPARE(panel.slotProfile(2)->m_actionUuid, actionOf("c"));
    QCoreApplication::processEvents();
    QCOMPARE(updated.size(), 1);
    QCOMPARE(cleared.size(), 0);

    // The selected slot emptied: the editor closes.
    QVERIFY(m->clearKeyLogicSlotAction(combo, {-1, 1}).success);
    QTRY_COMPARE(cleared.size(), 1);
    QCOMPARE(updated.size(), 1);

    // A press on a caption clears the selection.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.slotLabel(0)->geometry().center());
    QCOMPARE(cleared.size(), 2);
    QCOMPARE(panel.selectedIndex(), -1);
}

QTEST_MAIN(tst_ContainerEditors)
#include "tst_containereditors.moc"
