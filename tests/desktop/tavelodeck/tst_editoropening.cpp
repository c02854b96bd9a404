// Opening an action's editor in the window the program builds, as a click on its key opens it,
// writes nothing: the record stays as stored, in the store and on disk, whatever the editor
// shows of it. Only the user's own choice in the editor is written, and an action placed on a
// key holds, from the drop on, the starting value its editor shows. A path typed into an Open or
// Close editor is stored once the typing ends, by Return as by leaving the field.
#include "cataloguedrop.h"
#include "deckboardport.h"
#include "filefunc.h"
#include "itembeanbutton.h"
#include "itembeanprofilemanager.h"
#include "knobactionparam.h"
#include "ownwindow.h"
#include "tavelodeck.h"
#include "windowdevicelist.h"

#include <baseeditor.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kSn = QStringLiteral("x-sn");
const QString kProfile = QStringLiteral("Default");
const QString kMedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
const QString kDialHotkey = QStringLiteral("com.tavelo.dial.system.hotkey");
const QString kSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");
const QString kGoto = QStringLiteral("com.tavelo.tavelodeck.page.goto");
const QString kText = QStringLiteral("com.tavelo.tavelodeck.system.text");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kClose = QStringLiteral("com.tavelo.tavelodeck.system.close");
// The Q310X strip's first and second knobs.
const QString kKnobKey = QStringLiteral("2_3");
const QString kSecondKnobKey = QStringLiteral("3_3");
}  // namespace

class tst_EditorOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void openingWritesNothing_data();
    void openingWritesNothing();
    void aPlacedActionHoldsWhatItsEditorShows_data();
    void aPlacedActionHoldsWhatItsEditorShows();
    void aTypedPathIsStoredByReturnAsByLeaving_data();
    void aTypedPathIsStoredByReturnAsByLeaving();

private:
    QWidget* control(const QString& key) const;

    QTemporaryDir m_home;
    FakeCatalogue m_actionTree;
    QStringList m_pages;
    OwnWindow m_own;
};

void tst_EditorOpening::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    for (const QString& action : {kMedia, kDialHotkey, kSwitch, kGoto, kText, kOpen, kClose})
        m_actionTree.folders.insert(action, QString());
    PluginActionParameter::instance()->setActionTree(&m_actionTree);
    m_pages = addDeviceWithProfile(kSn, "Q310X", kProfile, 3);
    m_own.buildIn(QStringLiteral("en_US"), m_actionTree);
    m_own.link.running.insert(kSn);
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
}

void tst_EditorOpening::cleanupTestCase()
{
    m_own.window.reset();
}

QWidget* tst_EditorOpening::control(const QString& key) const
{
    if (key == kKnobKey || key == kSecondKnobKey)
        return m_own.window->findChild<QWidget*>(key == kKnobKey ? QStringLiteral("knob_1") : QStringLiteral("knob_2"));
    auto* board = dynamic_cast<DeckBoardPort*>(m_own.window->dispatchPorts().board);
    return board ? board->keys().value(key) : nullptr;
}

void tst_EditorOpening::openingWritesNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<int>("shown");  // the choice the editor shows; -2 where it has none to check
    QTest::addColumn<QString>("choice");  // the editor's choice box

    QTest::newRow("a media key this build does not know")
        << "0_0" << "Keypad" << kMedia << QJsonObject{{"Hotkey", "Fast_Forward"}} << -1 << "media";
    QTest::newRow("a media key on the next track, with its default icon")
        << "1_0" << "Keypad" << kMedia << QJsonObject{{"Hotkey", "Next_Track"}} << 2 << "media";
    QTest::newRow("a strip knob's media keys")
        << kKnobKey << "Encoder" << kMedia << KnobActionParam2::defaultMediaParam().toJson() << 1 << "comboBox";
    QTest::newRow("a dial function this build does not know")
        << "2_0" << "Keypad" << kDialHotkey << QJsonObject{{"Hotkey", "⌘ X"}, {"KnobFunc", "func.cut"}} << -1 << "";
    QTest::newRow("a profile switch without a target") << "3_0" << "Keypad" << kSwitch << QJsonObject() << -1 << "";
    QTest::newRow("a go-to-page of the third page")
        << "4_0" << "Keypad" << kGoto << QJsonObject{{"Page", 2}} << 2 << "";
    QTest::newRow("a text typed in") << "0_1" << "Keypad" << kText
                                     << QJsonObject{{"Text", "hello"}, {"TypingMode", 1}} << -2 << "";
}

void tst_EditorOpening::openingWritesNothing()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, action);
    QFETCH(QJsonObject, param);
    QFETCH(int, shown);
    QFETCH(QString, choice);
    ProfileManager::instance()->updateActions(kSn, kProfile, m_pages[0],
                                              {ProfileActionUpdate{key, type, actionRecord(action, "id-" + key, param)}});
    WindowDeviceList& devices = m_own.window->deviceList();
    devices.activateDeviceAction(devices.deviceAction(kSn));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), kSn);
    // The window reads the page again, as a change of profile or page does.
    m_own.window->OnProfileChanged(kProfile, kSn);
    QTRY_VERIFY(currentPageItem(kSn, key) && currentPageItem(kSn, key)->m_actionUuid == action);
    const QSharedPointer<ItemBeanProfile> item = currentPageItem(kSn, key);
    const QJsonObject paramBefore = item->m_actionParam;
    const QJsonArray viewBefore = item->m_viewParam;
    FileFunc::flushLaterWrites();
    const QJsonObject onDiskBefore = storedRecord(kSn, kProfile, m_pages[0], key);
    QCOMPARE(onDiskBefore.value("ActionParam").toObject(), param);

    QTRY_VERIFY(control(key));
    // A write of the value already stored is a write too: the record is saved and sent again.
    QSignalSpy paramWrites(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested);
    QTest::mouseClick(control(key), Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor());
    BaseEditor* editor = m_own.window->editors().currentEditor();
    QCOMPARE(editor->getProfile(), item);
    QCOMPARE(item->m_actionParam, paramBefore);
    QCOMPARE(item->m_viewParam, viewBefore);
    QCOMPARE(paramWrites.size(), 0);
    FileFunc::flushLaterWrites();
    QCOMPARE(storedRecord(kSn, kProfile, m_pages[0], key), onDiskBefore);
    if (shown > -2) {
        const auto boxes = editor->findChildren<QComboBox*>();
        QComboBox* box = nullptr;
        for (QComboBox* b : boxes)
            box = (choice.isEmpty() ? b->objectName() != QLatin1String("verride_state") : b->objectName() == choice) && !box ? b : box;
        QVERIFY(box);
        QCOMPARE(box->currentIndex(), shown);
    }
}

void tst_EditorOpening::aPlacedActionHoldsWhatItsEditorShows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QJsonObject>("starts");  // the parameters stored by the drop
    QTest::addColumn<int>("shown");           // the entry the editor's first choice box shows

    QTest::newRow("media on a key") << "0_2" << "Keypad" << kMedia << QJsonObject{{"Hotkey", "Play_Pause"}} << 1;
    QTest::newRow("media on a strip knob")
        << kSecondKnobKey << "Encoder" << kMedia << KnobActionParam2::defaultMediaParam().toJson() << 1;
    QTest::newRow("a dial function on a key")
        << "1_2" << "Keypad" << kDialHotkey << QJsonObject{{"Hotkey", "Play_Pause"}, {"KnobFunc", "func.play_pause"}} << 6;
    const QList<std::pair<QString, QString>> profiles = ProfileManager::instance()->profileList(kSn);
    QVERIFY(!profiles.isEmpty());
    QTest::newRow("a profile switch on a key")
        << "2_2" << "Keypad" << kSwitch
        << QJsonObject{{"Profile", profiles.first().first}, {"ProfileUUID", profiles.first().second}} << 0;
}

void tst_EditorOpening::aPlacedActionHoldsWhatItsEditorShows()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    QFETCH(QString, action);
    QFETCH(QJsonObject, starts);
    QFETCH(int, shown);
    ProfileManager::instance()->updateActions(kSn, kProfile, m_pages[0], {ProfileActionUpdate{key, type, QJsonObject()}});
    WindowDeviceList& devices = m_own.window->deviceList();
    devices.activateDeviceAction(devices.deviceAction(kSn));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), kSn);
    m_own.window->OnProfileChanged(kProfile, kSn);
    QTRY_VERIFY(control(key) && currentPageItem(kSn, key) && currentPageItem(kSn, key)->m_actionUuid.isEmpty());

    QVERIFY(dropOn(control(key), action, type));
    const QSharedPointer<ItemBeanProfile> item = currentPageItem(kSn, key);
    // The key is left empty again as a user empties it: the window's record of the key outlives
    // the page's reading, which a change in the store alone does not reach.
    const auto takeBack = qScopeGuard([item] { ItemBeanProfileManager::instance()->clearAction(item); });
    QTRY_COMPARE(item->m_actionUuid, action);
    QCOMPARE(item->m_actionParam, starts);
    FileFunc::flushLaterWrites();
    QCOMPARE(storedRecord(kSn, kProfile, m_pages[0], key).value("ActionParam").toObject(), starts);

    QTest::mouseClick(control(key), Qt::LeftButton);
    QTRY_VERIFY(m_own.window->editors().currentEditor() && m_own.window->editors().currentEditor()->getProfile() == item);
    QComboBox* box = nullptr;
    for (QComboBox* b : m_own.window->editors().currentEditor()->findChildren<QComboBox*>())
        box = !box && b->objectName() != QLatin1String("verride_state") ? b : box;
    QVERIFY(box);
    QCOMPARE(box->currentIndex(), shown);
    QCOMPARE(item->m_actionParam, starts);
}

void tst_EditorOpening::aTypedPathIsStoredByReturnAsByLeaving_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("ends");  // the key that ends the typing
    QTest::newRow("open, Return") << "1_1" << kOpen << int(Qt::Key_Return);
    QTest::newRow("open, Enter of the keypad") << "2_1" << kOpen << int(Qt::Key_Enter);
    QTest::newRow("open, Tab to the next field") << "3_1" << kOpen << int(Qt::Key_Tab);
    QTest::newRow("close, Return") << "4_1" << kClose << int(Qt::Key_Return);
}

// A path typed into the Open (or Close) editor's field is stored once the typing ends: by Return
// as by leaving the field. Return stored nothing; the path was lost with the next key's editor.
void tst_EditorOpening::aTypedPathIsStoredByReturnAsByLeaving()
{
    QFETCH(QString, key);
    QFETCH(QString, action);
    QFETCH(int, ends);
    ProfileManager::instance()->updateActions(kSn, kProfile, m_pages[0],
                                              {ProfileActionUpdate{key, "Keypad", actionRecord(action, "id-" + key)}});
    WindowDeviceList& devices = m_own.window->deviceList();
    devices.activateDeviceAction(devices.deviceAction(kSn));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), kSn);
    m_own.window->OnProfileChanged(kProfile, kSn);
    QTRY_VERIFY(currentPageItem(kSn, key) && currentPageItem(kSn, key)->m_actionUuid == action);
    const QSharedPointer<ItemBeanProfile> item = currentPageItem(kSn, key);
    // The board's key of the page read again holds the item: a click reports what it holds.
    QTRY_VERIFY(qobject_cast<ItemBeanButton*>(control(key)) && qobject_cast<ItemBeanButton*>(control(key))->getProfile() == item);
    QVERIFY(item->m_actionParam.value("Path").toString().isEmpty());
    // A file of this run's own: run again, the path differs from the one stored before.
    const QString path = QDir(m_home.path()).filePath(QStringLiteral("notes-%1-%2.txt").arg(key).arg(QDateTime::currentMSecsSinceEpoch()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // The field of the editor shown for the key, once it shows.
    const auto shownField = [this, &item]() -> QLineEdit* {
        BaseEditor* editor = m_own.window->editors().currentEditor();
        auto* field = editor && editor->getProfile() == item ? editor->findChild<QLineEdit*>(QStringLiteral("file_path")) : nullptr;
        return field && field->isVisible() ? field : nullptr;
    };
    QTest::mouseClick(control(key), Qt::LeftButton);
    // The very first click of a run may land before the window takes clicks; a user clicks again.
    if (!QTest::qWaitFor([&] { return shownField() != nullptr; }, 3000))
        QTest::mouseClick(control(key), Qt::LeftButton);
    QTRY_VERIFY(shownField());
    const QPointer<QLineEdit> field = shownField();
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    QTest::keyClicks(field, path);
    QVERIFY(item->m_actionParam.value("Path").toString().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(ends));
    QCOMPARE(item->m_actionParam.value("Path").toString(), path);
    QVERIFY(field);
    QCOMPARE(field->text(), path);
    FileFunc::flushLaterWrites();
    QTRY_COMPARE(storedRecord(kSn, kProfile, m_pages[0], key).value("ActionParam").toObject().value("Path").toString(), path);
}

QTEST_MAIN(tst_EditorOpening)
#include "tst_editoropening.moc"
