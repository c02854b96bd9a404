// The profile strip and its tiles over a real profile store: loading, selection, reordering by
// real drop events with the order read back from the settings, and the tile menu operations.
#include "confirmdialogimpl.h"
#include "customiconwidget.h"
#include "devicemanager.h"
#include "emptydevicestore.h"
#include "inputdialogimpl.h"
#include "profilecreatedialog.h"
#include "profiledialogs.h"
#include "profileeditwidget.h"
#include "profilelistwidget.h"
#include "profilemainwidget.h"
#include "profilemanager.h"
#include "profilepushbutton.h"
#include "refusalnotice.h"
#include "toastdialogimpl.h"

#include <QDir>
#include <QDrag>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidgetAction>
#include <QTest>

// The stores outlive the single function, so each one works on a device of its own and the order
// of the functions does not matter. Dialogs, file choosers and drags are answered by runners that
// a function installs and cleanup() takes back.
class tst_ProfileStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void modelTable_data();
    void modelTable();
    void updateSelectsCurrentOnce();
    void unknownCurrentSelectsFirstAndCreatesNothing();
    void emptyDeviceGetsOneProfile();
    void addWaitsForADevice();
    void clickChainAndWidths();
    void reorderByDropEvents_data();
    void reorderByDropEvents();
    void dropOnItselfIsRefused();
    void removeSelectedFallsBackToFirst();
    void menuOperations();
    void tileButtonAndRows();

private:
    // A serial number no other function, nor an earlier run of this one, has used: the device
    // and profile stores keep what a function made as long as the process.
    QString freshDevice(const QString& name) { return QStringLiteral("%1-%2").arg(name).arg(++m_devices); }
    QStringList makeDevice(const QString& device, const QStringList& names);
    QStringList storedSort(const QString& device) const;
    // Delivers the drag to `target` as real drop events; the tile's own handlers decide.
    static Qt::DropAction dropOn(QDrag* drag, QWidget* target);

    // Folder for the stores' data and the exported archive, deleted together with the test object.
    QTemporaryDir m_root;
    QPointer<QWidget> m_dropTarget;
    // Only counts up, so serials stay distinct even when two data rows pass the same name.
    int m_devices = 0;
};

void tst_ProfileStrip::initTestCase()
{
    // Comes before the first use of the stores by any function, since what they hold stays for the
    // whole process.
    prepareEmptyDeviceStore(m_root);
}

void tst_ProfileStrip::cleanup()
{
    // These runners are static and capture locals or tiles of the function that set them. They are
    // dropped here even if that function failed halfway, so the next one does not call into
    // destroyed objects.
    ProfileDialogs::setModalRunner({});
    ProfileDialogs::setSaveFileChooser({});
    ProfileCompenent::setDragRunner({});
}

// Registers the device, then creates the profiles in the given order, which is also the order in
// which the strip later shows them. Returns the names as the store reports them.
QStringList tst_ProfileStrip::makeDevice(const QString& device, const QStringList& names)
{
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"),
                                                   device, QString());
    DeviceManager::instance().AddDeviceToProfile(device, QStringLiteral("Q310"));
    for (const QString& name : names)
        ProfileManager::instance()->createProfile(device, name, QPixmap(), QString());
    return ProfileManager::instance()->profileNamesList(device);
}

QStringList tst_ProfileStrip::storedSort(const QString& device) const
{
    // Reads the settings directly instead of asking ProfileManager, so an order that was changed
    // in memory but not written would be noticed.
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    QStringList names;
    // ProfileSort is a JSON object with one array of names per device. A missing key or device
    // falls through these conversions as an empty array, so the result is then an empty list.
    for (const QJsonValue& value : settings.value(QStringLiteral("ProfileSort")).toJsonValue().toObject().value(device).toArray())
        names << value.toString();
    return names;
}

// Takes the place of the drag's own event loop and sends the events a real drag would: enter,
// move, drop. The result is the drop's action if it was accepted and IgnoreAction otherwise.
Qt::DropAction tst_ProfileStrip::dropOn(QDrag* drag, QWidget* target)
{
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A widget that does not accept the enter event gets no drop in a real drag either, so the
    // sequence ends here.
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(centre, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(centre), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

void tst_ProfileStrip::modelTable_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("type");
    QTest::newRow("Q310") << "Q310" << ":/profileui/images/Q310.png" << 1;
    // Same picture as the row before but another type, so the type cannot be told from the
    // picture.
    QTest::newRow("Q310H shares the picture") << "Q310H" << ":/profileui/images/Q310.png" << 2;
    QTest::newRow("Q310X") << "Q310X" << ":/profileui/images/Q310X.png" << 3;
    QTest::newRow("NQ705-B") << "NQ705-B" << ":/images/kevrakey_b.png" << 5;
    QTest::newRow("Q150N") << "Q150N" << ":/turnlet/images/turnlet_device.png" << 8;
    // The lookup is exact: "q310" is treated like an unknown model and gives no picture and type
    // 0.
    QTest::newRow("case differs") << "q310" << "" << 0;
    QTest::newRow("unknown") << "Other" << "" << 0;
}

void tst_ProfileStrip::modelTable()
{
    QFETCH(QString, model);
    QFETCH(QString, picture);
    QFETCH(int, type);
    // The type is compared as an int so that it matches the plain column of the table.
    const auto [path, value] = ProfileMainWidget::modelOf(model);
    QCOMPARE(path, picture);
    QCOMPARE(int(value), type);
}

void tst_ProfileStrip::updateSelectsCurrentOnce()
{
    const QString device = freshDevice(QStringLiteral("SN-ONCE"));
    makeDevice(device, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Set before the strip is filled, so update() has to select B itself, and do so with one
    // signal, not first A and then B.
    DeviceManager::instance().setCurrentProfile(QStringLiteral("B"), device);
    ProfileMainWidget strip;
    QSignalSpy clicked(&strip, &ProfileMainWidget::sigClicked);
    strip.update(device);
    QCOMPARE(strip.profileListWidget()->getProfiles(), QStringList({"A", "B", "C"}));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first(), QVariantList({QStringLiteral("B"), device}));
    // The index of the selected tile: B is the second of three.
    QCOMPARE(strip.profileListWidget()->isSetSelected(), 1);
    // Selecting the selected tile again raises nothing.
    strip.setCurrent(QStringLiteral("B"));
    QCOMPARE(clicked.count(), 1);
    // By index it does, even when selected; out of range does nothing.
    strip.setCurrent(1);
    QCOMPARE(clicked.count(), 2);
    // With three tiles the valid indexes are 0 to 2, so -1 and 3 are the nearest ones outside.
    strip.setCurrent(-1);
    strip.setCurrent(3);
    QCOMPARE(clicked.count(), 2);
}

void tst_ProfileStrip::unknownCurrentSelectsFirstAndCreatesNothing()
{
    const QString device = freshDevice(QStringLiteral("SN-GONE"));
    makeDevice(device, {QStringLiteral("One"), QStringLiteral("Two")});
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), device, QString());
    DeviceManager::instance().AddDeviceToProfile(device, QStringLiteral("Q310"));
    // The same state in which emptyDeviceGetsOneProfile() sees a profile created. Here the device
    // already has two, and that has to prevent it.
    DeviceManager::instance().setDefProfileState2Setting(device, 1);
    QCOMPARE(DeviceManager::instance().getDefProfileState(device), 1);
    // Neither a null name nor the name of a profile that is gone has a tile, so both must end at
    // the first one.
    for (const QString& current : {QString(), QStringLiteral("Deleted")}) {
        DeviceManager::instance().setCurrentProfile(current, device);
        ProfileMainWidget strip;
        QSignalSpy clicked(&strip, &ProfileMainWidget::sigClicked);
        strip.update(device);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toString(), QStringLiteral("One"));
        // Lets anything queued by update() run, so a profile created with a delay would show up in
        // the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(ProfileManager::instance()->profileNamesList(device), QStringList({"One", "Two"}));
    }
}

void tst_ProfileStrip::emptyDeviceGetsOneProfile()
{
    const QString device = freshDevice(QStringLiteral("SN-EMPTY"));
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), device, QString());
    DeviceManager::instance().AddDeviceToProfile(device, QStringLiteral("Q310"));
    DeviceManager::instance().setDefProfileState2Setting(device, 1);
    QCOMPARE(DeviceManager::instance().getDefProfileState(device), 1);
    DeviceManager::instance().setCurrentProfile(QString(), device);
    ProfileMainWidget strip;
    // Feeds the store's announcement back into the strip. It is queued, so the tile is added only
    // after update() has returned, and with strip as the context object the connection ends when
    // the strip does.
    connect(ProfileManager::instance(), &ProfileManager::newAddProfile, &strip,
            [&strip](const ProfileInfo& info) { strip.addProfile(info.name, info.iconPath, info.device, true); },
            Qt::QueuedConnection);
    QSignalSpy clicked(&strip, &ProfileMainWidget::sigClicked);
    strip.update(device);
    const QStringList names = ProfileManager::instance()->profileNamesList(device);
    // The profile is in the store as soon as update() returns; only its tile and the selection
    // signal arrive later.
    QCOMPARE(names.size(), 1);
    QVERIFY(!names.first().isEmpty());
    // Waits because the queued connection needs the event loop to add and select the tile.
    QTRY_COMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), names.first());
}

// Before any device is shown the add button is off and a press on it opens no creation dialog:
// a preset made then would belong to no device, under the title "Add preset for ".
void tst_ProfileStrip::addWaitsForADevice()
{
    ProfileMainWidget strip;
    QVERIFY(!strip.addProfileButton()->isEnabled());
    bool opened = false;
    // Watches for the creation dialog while onAddClicked() runs. If it opened modally, the call
    // would not return by itself, so the timer notes the fact and rejects the dialog.
    QTimer closer;
    connect(&closer, &QTimer::timeout, &strip, [&] {
        if (strip.createDialog()->isVisible()) {
            opened = true;
            strip.createDialog()->reject();
        }
    });
    closer.start(20);
    // Calls the handler directly, because a disabled button would swallow a simulated click and
    // the handler's own check would go untested.
    strip.onAddClicked();
    QVERIFY(!opened);
    const QString device = freshDevice(QStringLiteral("SN-ADD"));
    makeDevice(device, {QStringLiteral("One")});
    strip.update(device);
    QVERIFY(strip.addProfileButton()->isEnabled());
}

void tst_ProfileStrip::clickChainAndWidths()
{
    ProfileListWidget list;
    list.addProfileCompenent(QStringLiteral("X"), QString());
    // The first tile takes 24 pixels and each further one adds 44: 24 + 44 = 68 for two, 68 + 44 =
    // 112 for three. The repeated "Y" would have made it 156.
    QCOMPARE(list.width(), 24);
    list.addProfileCompenent(QStringLiteral("Y"), QString());
    QCOMPARE(list.width(), 68);
    list.addProfileCompenent(QStringLiteral("Y"), QString()); // a name with a tile adds nothing
    list.addProfileCompenent(QStringLiteral("Z"), QString());
    QCOMPARE(list.width(), 112);
    list.show();
    QSignalSpy clicked(&list, &ProfileListWidget::sigClicked);
    // Pressed twice, the tile reports one click: the first selects it, the second finds it
    // selected already.
    QTest::mouseClick(list.tile(0)->iconButton(), Qt::LeftButton);
    QTest::mouseClick(list.tile(0)->iconButton(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(list.tile(2)->iconButton(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    // Selection is exclusive, so choosing the third tile has to clear the first.
    QVERIFY(!list.tile(0)->isSelected());
    QVERIFY(list.tile(2)->isSelected());
    QVERIFY(list.tile(2)->selectionBar()->styleSheet().contains(QStringLiteral("#00FFE6")));
}

// The dragged tile is taken out and put back at the target's old index. For 1 onto 2, removing P2
// leaves P1, P3, P4, and inserting it at index 2 gives P1, P3, P2, P4.
void tst_ProfileStrip::reorderByDropEvents_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first onto last") << 0 << 3 << QStringList{"P2", "P3", "P4", "P1"};
    QTest::newRow("last onto first") << 3 << 0 << QStringList{"P4", "P1", "P2", "P3"};
    QTest::newRow("second onto third") << 1 << 2 << QStringList{"P1", "P3", "P2", "P4"};
}

void tst_ProfileStrip::reorderByDropEvents()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    const QString device = freshDevice(QStringLiteral("SN-SORT-%1-%2").arg(from).arg(to));
    makeDevice(device, {"P1", "P2", "P3", "P4"});
    ProfileMainWidget strip;
    strip.resize(600, 54);
    strip.update(device);
    strip.show();
    // The press and move below are mapped to screen coordinates, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    ProfileListWidget* list = strip.profileListWidget();
    // Looked up before the drag, since the indexes change as soon as the drop reorders the tiles.
    ProfileCompenent* target = list->tile(to);
    ProfileCompenent::setDragRunner([target](QDrag* drag) { return dropOn(drag, target); });

    QWidget* icon = list->tile(from)->iconButton();
    // From (5, 5) to (20, 20) the pointer travels 30 pixels counted along both axes, well over
    // Qt's default start distance of 10, so the move counts as a drag and not as a click.
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand because the held button matters: a move event names no button of its own and
    // carries the left one in its set of pressed buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), icon->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the tile has handled the move, including the drag passed to the
    // runner, so the new order can be read at once.
    QCoreApplication::sendEvent(icon, &move);
    QCOMPARE(list->getProfiles(), order);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), order);
    // The order is checked in three places: the tiles, the store's answer and the settings behind
    // it.
    QCOMPARE(storedSort(device), order);
}

void tst_ProfileStrip::dropOnItselfIsRefused()
{
    const QString device = freshDevice(QStringLiteral("SN-SELF"));
    makeDevice(device, {"S1", "S2"});
    ProfileMainWidget strip;
    strip.update(device);
    ProfileListWidget* list = strip.profileListWidget();
    ProfileCompenent* self = list->tile(0);
    // The runner hands the drag back to the tile it started from.
    ProfileCompenent::setDragRunner([self](QDrag* drag) { return dropOn(drag, self); });
    QSignalSpy moved(self, &ProfileCompenent::sigUpdatePos);
    QWidget* icon = self->iconButton();
    QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), icon->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(icon, &move);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(list->getProfiles(), QStringList({"S1", "S2"}));

    // A foreign payload is not even entered.
    QMimeData other;
    // The text is the name of an existing tile, which shows that the kind of payload decides and
    // not its content.
    other.setText(QStringLiteral("S2"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(self, &enter);
    QVERIFY(!enter.isAccepted());
}

void tst_ProfileStrip::removeSelectedFallsBackToFirst()
{
    const QString device = freshDevice(QStringLiteral("SN-REMOVE"));
    makeDevice(device, {"R1", "R2", "R3"});
    DeviceManager::instance().setCurrentProfile(QStringLiteral("R2"), device);
    ProfileMainWidget strip;
    strip.update(device);
    // Attached after update(), so the signal of the first selection is not counted.
    QSignalSpy clicked(&strip, &ProfileMainWidget::sigClicked);
    // R1 exists here too, but the removal is for another device and must leave this strip alone.
    strip.removeProfile(QStringLiteral("other"), {QStringLiteral("R1")});
    QCOMPARE(strip.profileCount(), 3);
    strip.removeProfile(device, {QStringLiteral("R2")});
    QCOMPARE(strip.profileListWidget()->getProfiles(), QStringList({"R1", "R3"}));
    // Removing the selected tile selects R1 and announces it once, so listeners are not left with
    // a profile that is gone.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("R1"));
}

void tst_ProfileStrip::menuOperations()
{
    const QString device = freshDevice(QStringLiteral("SN-MENU"));
    makeDevice(device, {"M1"});
    ProfileMainWidget strip;
    strip.update(device);
    ProfileListWidget* list = strip.profileListWidget();
    ProfileCompenent* only = list->tile(0);

    // One tile: delete is offered, and asked it deletes nothing, asks nothing and says why.
    QVERIFY(only->deleteAction()->isEnabled());
    int asked = 0;
    // Counts the call and accepts. If the last profile's deletion did ask, it would be confirmed
    // and both checks below would notice.
    ProfileDialogs::setModalRunner([&asked](QDialog*) { return ++asked, 1; });
    // Has to come before the action. It also makes the warning mandatory: the test fails if the
    // message does not appear.
    QTest::ignoreMessage(QtWarningMsg, "the last profile of a device is kept: \"M1\"");
    emit only->sigEdit(ProfileCompenent::Delete);
    QCOMPARE(asked, 0);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), QStringList({"M1"}));
    // The strip has no parent, so window() is the strip itself and the notice is searched among
    // its children.
    auto* notice = strip.window()->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    // The label holds escaped text, so the expected sentence is escaped the same way before it is
    // looked for.
    QVERIFY2(notice->getTitleLabel()->text().contains(ProfileDialogs::lastProfileKept().toHtmlEscaped()),
             qPrintable(notice->getTitleLabel()->text()));

    // Rename through the prompt: tile and store follow.
    ProfileDialogs::setModalRunner([](QDialog* dialog) {
        auto* input = qobject_cast<InputDialogImpl*>(dialog);
        if (!input)
            return 1;
        // Appends to whatever the prompt offers, so one runner serves both steps: renaming turns
        // M1 into M1-new, and copying then turns M1-new into M1-new-new.
        input->getInputField()->setText(input->getInputText() + QStringLiteral("-new"));
        input->getConfirmButton()->click();
        QCoreApplication::processEvents();
        return dialog->result();
    });
    only->onRename();
    QCOMPARE(only->getDes(), QStringLiteral("M1-new"));
    QVERIFY(ProfileManager::instance()->containsProfileName(device, QStringLiteral("M1-new")));

    // Copy: the store adds the copy; with two tiles delete becomes possible.
    only->onCopy();
    QVERIFY(ProfileManager::instance()->containsProfileName(device, QStringLiteral("M1-new-new")));
    // Nothing connects the store to this strip, so the tile for the copy is added by hand. It is
    // added as the selected one, which the deletion at the end relies on.
    strip.addProfile(QStringLiteral("M1-new-new"), QString(), device, true);
    QVERIFY(only->deleteAction()->isEnabled());

    // Export proposes the name with the suffix and writes a versioned archive.
    QString proposed;
    // Contains the device's serial, so the archive cannot be confused with one from another
    // device.
    const QString archive = m_root.filePath(device + QStringLiteral(".taveloDeckProfile"));
    ProfileDialogs::setSaveFileChooser([&](QWidget*, const QString&, const QString& path, const QString&) {
        proposed = path;
        return archive;
    });
    only->onExport();
    QCOMPARE(proposed, QStringLiteral("M1-new.taveloDeckProfile"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(archive).size() > 0, 10000);
    QFile file(archive);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The archive starts with a line of readable text, ahead of the packed data.
    QVERIFY(file.readLine().startsWith("#Version: "));

    // Edit icon with a missing icon file starts from the tile's picture; saving reaches the store.
    QPixmap red(24, 24);
    red.fill(Qt::red);
    only->setIcon(red);
    // With the store's file gone, the red picture set on the tile is the only source left for the
    // editor.
    QFile::remove(ProfileManager::instance()->getProfileIcon(device, QStringLiteral("M1-new")));
    only->onCustomIcon();
    CustomIconWidget* editor = list->iconEditor();
    QVERIFY(editor && editor->isVisible());
    // The preview has to hold a picture before saving; otherwise there would be nothing to write.
    QTRY_VERIFY(!editor->previewLabel()->pixmap().isNull());
    editor->saveButton()->click();
    QTRY_VERIFY(QFileInfo(ProfileManager::instance()->getProfileIcon(device, QStringLiteral("M1-new"))).isFile());
    const QImage stored(ProfileManager::instance()->getProfileIcon(device, QStringLiteral("M1-new")));
    // Samples the centre, away from edges where scaling or rounding could mix the colour.
    QCOMPARE(stored.pixelColor(stored.width() / 2, stored.height() / 2), QColor(Qt::red));

    // Delete of the selected copy after confirming; the strip falls back to the first tile.
    ProfileDialogs::setModalRunner([](QDialog* dialog) { return qobject_cast<ConfirmDialogImpl*>(dialog) ? 1 : 0; });
    ProfileCompenent* copy = list->tile(1);
    QSignalSpy removed(ProfileManager::instance(), &ProfileManager::sigRemove);
    // The tile is removed along with its profile, so copy is not used after this call.
    copy->onDelete();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), QStringList({"M1-new"}));
    QCOMPARE(list->getProfiles(), QStringList({"M1-new"}));
}

void tst_ProfileStrip::tileButtonAndRows()
{
    ProfilePushButton button;
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    // Starts from full transparency, so any alpha found later was painted by the button.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the window background out of the image; with
    // it, the centre would not stay transparent.
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(12, 12).alpha(), 0); // null picture: transparent inside the rim
    QVERIFY(image.pixelColor(12, 0).alpha() > 0);  // the faint rim

    QPixmap wide(48, 12);
    wide.fill(Qt::blue);
    button.setIcon(wide);
    // Cleared again so that the second rendering is not drawn over the first.
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(image.pixelColor(12, 12).blue(), 255); // stretched over the whole button

    QSignalSpy clicked(&button, &ProfilePushButton::sigClicked);
    button.click();
    button.click();
    // The first click selects the button and the second is ignored. Taking the selection away with
    // setSel(false) makes it report again.
    QCOMPARE(clicked.count(), 1);
    button.setSel(false);
    button.click();
    QCOMPARE(clicked.count(), 2);

    ProfileEditWidget row;
    row.setEnabled(false);
    QEvent enter(QEvent::Enter);
    // Sent directly to the row, so no real pointer is needed. sendEvent() does not take the event
    // over, which is why the same object can be sent again below.
    QCoreApplication::sendEvent(&row, &enter);
    QVERIFY(row.styleSheet().contains(QStringLiteral("transparent")));
    row.setEnabled(true);
    QCoreApplication::sendEvent(&row, &enter);
    // The hover colour appears for the same event once the row is enabled, so the enabled state
    // alone makes the difference.
    QVERIFY(row.styleSheet().contains(QStringLiteral("#404249")));
}

QTEST_MAIN(tst_ProfileStrip)
#include "tst_profilestrip.moc"
