// The pop-key editor panel on the real item registry, offscreen.

#include "devicemanager.h"
#include "itembeanprofilemanager.h"
#include "popkeypanel.h"
#include "refusalnotice.h"
#include "toastdialogimpl.h"
#include "../itembean/itembeantesthelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QTimer>
#include <QSignalSpy>
#include <QLabel>
#include <QTest>

#include <functional>

namespace {
const QString kKey = QStringLiteral("com.test.plug.key");
const QString kProfile = QStringLiteral("Default");

// A child of deck's pop key; its id is the deck's own, as the registry knows each id once.
QJsonObject child(int deck, int slot)
{
    return QJsonObject{{"Action", kKey},
                       {"ActionID", QStringLiteral("pchild-%1-%2").arg(deck).arg(slot)},
                       {"ViewParam", QJsonArray{QJsonObject{{"Text", QStringLiteral("Child %1").arg(slot)}}}}};
}

std::unique_ptr<QMimeData> catalogueDrag(const QString& actionId)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData("application/plugin_action", actionId.toUtf8());
    mime->setData("application/plugin_action_name", "Dropped");
    mime->setData("application/plugin_action_param", "{}");
    mime->setData("application/plugin_view_param", "[]");
    mime->setData("application/plugin_action_linktitle", "1");
    return mime;
}

// A drag enters the panel, then moves to pos.
bool dragOver(QWidget* w, const QPoint& pos, const QMimeData* mime)
{
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDragMoveEvent event(pos, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
    return event.isAccepted();
}

// Opens the slot's context menu at pos and clicks its entry text once it shows; meanwhile runs
// whatShows, if given, as the menu shows.
void chooseFromMenu(QWidget* w, const QPoint& pos, const QString& text, const std::function<void()>& whatShows = {})
{
    bool chosen = false;
    std::function<void()> choose = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            QTimer::singleShot(10, choose);
            return;
        }
        if (whatShows)
            whatShows();
        for (QAction* action : menu->actions()) {
            if (action->text() == text && action->isEnabled()) {
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    };
    QTimer::singleShot(0, choose);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QCoreApplication::sendEvent(w, &event);
    QVERIFY2(chosen, qPrintable(text + QStringLiteral(" was not offered")));
}

// The text the notice over w shows; empty when none shows.
QString noticeText(QWidget* w)
{
    auto* notice = w->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName));
    if (!notice || !notice->isVisible())
        return QString();
    QStringList texts;
    for (const QLabel* label : notice->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1String(" | "));
}

bool drop(QWidget* w, const QPoint& pos, const QMimeData* mime)
{
    QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDropEvent event(pos, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
    return event.isAccepted();
}
}

class tst_PopKeyPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void selecting();
    void catalogueDrops();
    void movingASlot();
    void aMenuEditTheSlotRefusesSaysWhy();

private:
    QPoint slotPoint(int i) const { return m_panel->geometry().sectorCenter(i).toPoint(); }

    QTemporaryDir m_root;
    FakeActionTree m_tree;
    ItemBeanProfileManager* m = nullptr;
    QString m_page;
    std::unique_ptr<PopKeyPanel> m_panel;
    int m_deck = 0;
};

void tst_PopKeyPanel::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("HOME", m_root.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_root.path() + "/share").toUtf8());
    QDir().mkpath(m_root.path() + "/config");
    useEmptyDeviceStore(m_root.path() + "/config");
    for (const QString& a : {kKey, ItemBeanActionIds::PopKeyPop, ItemBeanActionIds::SmallWindow,
                             ItemBeanActionIds::Folder, ItemBeanActionIds::PageBack,
                             QStringLiteral("com.tavelo.tavelodeck.multiactions.routine")})
        m_tree.actions.insert(a, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m = ItemBeanProfileManager::instance();
}

void tst_PopKeyPanel::init()
{
    // A fresh deck per test: its page holds a pop key at "0_0" with children in slots 0 and 3.
    const QString sn = QStringLiteral("panel-%1").arg(++m_deck);
    ProfileManager* store = ProfileManager::instance();
    QDir().mkpath(store->profilesV2Path());
    store->createProfile(sn, kProfile, QPixmap(), QString());
    DeviceManager::instance().setCurrentProfile(kProfile, sn);
    m_page = store->currentPageUuid(sn, kProfile);
    QJsonArray children;
    for (int i = 0; i < 8; ++i)
        children.append(i == 0 || i == 3 ? child(m_deck, i) : QJsonObject());
    store->updateActions(sn, kProfile, m_page,
                         {ProfileActionUpdate{"0_0", "Keypad",
                                              QJsonObject{{"Action", ItemBeanActionIds::PopKeyPop},
                                                          {"ActionID", "pop-" + sn},
                                                          {"ActionParam", QJsonObject{{"Actions", children}}}}}});
    m->loadCurrentPage(sn, "Q310", "02");
    m_panel = std::make_unique<PopKeyPanel>();
    m_panel->resize(420, 420);
    m_panel->loadFromProfile(m->getItemBeanProfile(sn, kProfile, m_page, "0_0"));
    QVERIFY(m_panel->popKey());
}

void tst_PopKeyPanel::selecting()
{
    QSignalSpy clicked(m_panel.get(), &PopKeyPanel::sigItemClicked);
    QSignalSpy cleared(m_panel.get(), &PopKeyPanel::sigClearContent);
    QCOMPARE(m_panel->titleForSlot(3), QStringLiteral("Child 3"));
    QVERIFY(m_panel->titleForSlot(1).isEmpty());

    QTest::mouseClick(m_panel.get(), Qt::LeftButton, {}, slotPoint(3));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).value<QSharedPointer<ItemBeanProfile>>()->m_actionId, QStringLiteral("pchild-%1-3").arg(m_deck));
    QCOMPARE(m_panel->selectedIndex(), 3);
    // An empty slot is highlighted but clears the editor.
    QTest::mouseClick(m_panel.get(), Qt::LeftButton, {}, slotPoint(1));
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(m_panel->selectedIndex(), 1);
    // The centre and out-of-range selections clear the selection.
    QTest::mouseClick(m_panel.get(), Qt::LeftButton, {}, QPoint(210, 210));
    QCOMPARE(m_panel->selectedIndex(), -1);
    m_panel->selectSlot(8, true);
    m_panel->selectSlot(-1, true);
    QCOMPARE(cleared.size(), 4);

    // The painted ring: the selected slot lit in teal, an idle one grey.
    m_panel->selectSlot(3, false);
    const QImage shot = m_panel->grab().toImage();
    const QColor lit = shot.pixelColor(m_panel->geometry().pointAt(135, 90 - 45 * 3).toPoint());
    QVERIFY2(lit.green() > lit.red() + 60, qPrintable(lit.name()));
    const QColor idle = shot.pixelColor(m_panel->geometry().pointAt(135, 90 - 45 * 5).toPoint());
    QVERIFY2(qAbs(idle.red() - idle.green()) < 20, qPrintable(idle.name()));
}

void tst_PopKeyPanel::catalogueDrops()
{
    // Folders, back actions and containers other than multi-actions cannot sit in a pop key.
    for (const QString& refused : {ItemBeanActionIds::Folder, ItemBeanActionIds::PageBack, ItemBeanActionIds::PopKeyPop}) {
        const auto mime = catalogueDrag(refused);
        // Let through without showing the slot as a target, so that the drop can say why.
        QVERIFY2(dragOver(m_panel.get(), slotPoint(1), mime.get()), qPrintable(refused));
        QCOMPARE(m_panel->dropTargetIndex(), -1);
        QVERIFY(!drop(m_panel.get(), slotPoint(1), mime.get()));
        QVERIFY(!m_panel->slotHasStoredAction(1));
        auto* notice = m_panel->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName));
        QVERIFY2(notice && notice->isVisible(), qPrintable(refused + QStringLiteral(": the refused drop said nothing")));
        QStringList texts;
        for (const QLabel* label : notice->findChildren<QLabel*>())
            texts << label->text();
        const QString shown = texts.join(QLatin1String(" | "));
        QVERIFY2(shown.contains(QCoreApplication::translate("PopKeyPanel", "功能弹窗不支持这个操作。")), qPrintable(shown));
        delete notice;
    }
    QVERIFY(m_panel->isExternalActionSupported(QStringLiteral("com.tavelo.tavelodeck.multiactions.routine")));

    QSignalSpy clicked(m_panel.get(), &PopKeyPanel::sigItemClicked);
    const auto mime = catalogueDrag(kKey);
    QVERIFY(dragOver(m_panel.get(), slotPoint(1), mime.get()));
    QCOMPARE(m_panel->dropTargetIndex(), 1);
    QVERIFY(!dragOver(m_panel.get(), QPoint(210, 210), mime.get()));  // the hole refuses
    QVERIFY(drop(m_panel.get(), slotPoint(1), mime.get()));
    QCOMPARE(m_panel->selectedIndex(), 1);
    QCOMPARE(m_panel->selectedProfile()->m_actionUuid, kKey);
    QCOMPARE(clicked.size(), 1);
    QVERIFY(m_panel->slotHasStoredAction(1));
}

void tst_PopKeyPanel::movingASlot()
{
    const QString moved = m_panel->slotItem(3)->m_actionId;
    QVERIFY(ItemBeanProfileManager::instance()->getItemBeanProfile(moved));
    QMimeData mime;
    mime.setData("action/move", moved.toUtf8());
    mime.setData("application/plugin_action_type", QByteArray("Keypad"));
    QVERIFY(dragOver(m_panel.get(), slotPoint(6), &mime));
    QVERIFY(drop(m_panel.get(), slotPoint(6), &mime));
    QCOMPARE(m_panel->selectedIndex(), 6);
    QCOMPARE(m_panel->slotItem(6)->m_actionUuid, kKey);
    QCOMPARE(m_panel->titleForSlot(6), QStringLiteral("Child 3"));
    QVERIFY(m_panel->slotItem(3)->m_actionUuid.isEmpty());
    // An unknown moved item is refused.
    QMimeData stale;
    stale.setData("action/move", QByteArray("no-such-item"));
    QVERIFY(!drop(m_panel.get(), slotPoint(2), &stale));
}

// The menu's Paste of an action the pop-up does not take, and its Delete of a slot whose pop key
// is gone meanwhile, store nothing and say why over the panel.
void tst_PopKeyPanel::aMenuEditTheSlotRefusesSaysWhy()
{
    ItemBeanProfile folder;
    folder.m_actionUuid = ItemBeanActionIds::Folder;
    folder.m_actionId = QStringLiteral("copied-folder");
    folder.m_beanType = QStringLiteral("Keypad");
    m->setProfileClip(folder);
    const auto forget = qScopeGuard([this] { m->setProfileClip(ItemBeanProfile()); });
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    chooseFromMenu(m_panel.get(), slotPoint(1), QStringLiteral("粘贴"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!m_panel->slotHasStoredAction(1));
    const QString notTaken = QCoreApplication::translate("PopKeyPanel", "功能弹窗不支持这个操作。");
    QVERIFY2(noticeText(m_panel.get()).contains(notTaken), qPrintable(noticeText(m_panel.get())));
    delete m_panel->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName));

    // While the menu on slot 3 shows, the pop key itself is deleted elsewhere (the board's Delete):
    // the slot the menu was opened on is no longer the store's, and its Delete is refused.
    const QSharedPointer<ItemBeanProfile> slot3 = m_panel->slotItem(3);
    QVERIFY(slot3 && !slot3->m_actionUuid.isEmpty());
    QSignalSpy cleared(slot3.data(), &ItemBeanProfile::sigProfileClear);
    chooseFromMenu(m_panel.get(), slotPoint(3), QStringLiteral("删除"), [this] { m->clearAction(m_panel->popKey()); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(cleared.count(), 0);
    QVERIFY2(noticeText(m_panel.get()).contains(QCoreApplication::translate("BoardDrop", "操作未能保存到此按键，请重试。")),
             qPrintable(noticeText(m_panel.get())));
}

QTEST_MAIN(tst_PopKeyPanel)
#include "tst_popkeypanel.moc"
