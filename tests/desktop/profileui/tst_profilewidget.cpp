// The profile management panel over a real profile store: the list and its update operations,
// rename and delete, the application binding and the default profile.
#include "profilewidgetfixture.h"
#include "desktopentries.h"
#include "loopwatch.h"
#include "refusalnotice.h"

#include <QImage>
#include <QThread>

namespace {
// Whether each "Read ..." line of the entries' reader came from another thread than the test's.
QList<bool> s_readsBeside;
// Holds the handler that qInstallMessageHandler() replaced, so that keepReadThreads() can forward
// to it and the scope guard can put it back.
QtMessageHandler s_passOn = nullptr;
void keepReadThreads(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category is compared as a QByteArray, so by its text and not by pointer, and a null
    // category simply doesn't match. The application object lives on the thread that runs the
    // test, so true is stored for a read on another thread and false for one on the window's
    // thread.
    if (message.startsWith(QLatin1String("Read ")) && QByteArray(context.category) == "tavelo.platform")
        s_readsBeside << (QThread::currentThread() != QCoreApplication::instance()->thread());
    // Every message goes on, matched or not, so the handler that was there before still sees the
    // whole log.
    s_passOn(type, context, message);
}
} // namespace

// QtTest runs the private slots in the order of their declaration, with init() and cleanup()
// around each test function. The hooks only forward to the fixture, so a test function builds its
// own device and panel and must undo whatever global state it changes itself.
class tst_ProfileWidget : public ProfileWidgetFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareCase(); }
    void init() { prepareFunction(); }
    void cleanup() { endFunction(); }

    void listFollowsDeviceAndUpdates();
    void renameByDoubleClick();
    void deleteRefusedWhenEverySelected();
    void deleteSomeRows();
    void applicationBinding();
    void bindingListBesideManyEntries();
    void bindingListTakesNamesAsEntriesAreRead();
    void defaultProfile();
    void otherApplication();
};

void tst_ProfileWidget::listFollowsDeviceAndUpdates()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    ProfileWidget panel(nullptr);
    // The spy is connected before init(), so no signal from the first fill or from the device
    // change is missed. The test later asks for at least one signal and doesn't fix the exact
    // number.
    QSignalSpy changed(&panel, &ProfileWidget::currentDeviceChanged);
    panel.init(QList<QString>{QStringLiteral("Other")});
    // Filling the selector must not choose a device by itself: "Other" is in the list, yet nothing
    // is current.
    QCOMPARE(panel.form()->comboBox_device->currentIndex(), -1);
    // A device the selector does not hold is added first, then shown.
    panel.setCurrentDevice(QStringLiteral("Deck"), device);
    QCOMPARE(panel.currentDeviceId(), device);
    QCOMPARE(names(panel), (QStringList{"A", "B"}));
    QVERIFY(changed.count() >= 1);
    QVERIFY(panel.form()->pushButton_remove->isEnabled());
    // isHidden() reads the widget's own hide state. isVisible() would be false for every child as
    // long as the panel's window is not on screen, so it could not tell the two labels and frames
    // apart.
    QVERIFY(panel.form()->frame->isHidden());
    QVERIFY(!panel.form()->label_4->isHidden());

    // Notices of another device leave the list alone.
    panel.addProfile(ProfileInfo{QStringLiteral("elsewhere"), QStringLiteral("X"), {}, {}});
    // This notice and the next name "A", which the shown device has too. A panel that matched by
    // profile name alone would change its list here.
    panel.renameProfile(QStringLiteral("elsewhere"), QStringLiteral("A"), QStringLiteral("Z"));
    panel.removeProfile(QStringLiteral("elsewhere"), {QStringLiteral("A")});
    QCOMPARE(names(panel), (QStringList{"A", "B"}));

    // The last field is the application binding, and "default" there marks the default profile. C
    // therefore arrives already as the default, which is why label_des2 has a text afterwards.
    panel.addProfiles({ProfileInfo{device, QStringLiteral("C"), QString(), QStringLiteral("default")}});
    // The default profile's row carries the application's own icon, which draws.
    QVERIFY(!row(panel, QStringLiteral("C"))->data(ProfileListRoles::AppIconRole).value<QIcon>().pixmap(24, 24).isNull());
    QVERIFY(!panel.form()->label_des2->text().isEmpty());
    panel.renameProfile(device, QStringLiteral("A"), QStringLiteral("A2"));
    // One notice can remove several rows: of A2, B and C only A2 stays.
    panel.removeProfile(device, {QStringLiteral("B"), QStringLiteral("C")});
    QCOMPARE(names(panel), (QStringList{"A2"}));
    // Delete stays offered for the last profile: a click on it says why nothing is deleted.
    QVERIFY(panel.form()->pushButton_remove->isEnabled());

    panel.renameDevice(device, QStringLiteral("Renamed"));
    QCOMPARE(panel.form()->comboBox_device->currentText(), QStringLiteral("Renamed"));
    // The device removed here is the one on display, so the selector has to drop its current
    // entry.
    panel.removeDevice(device);
    QCOMPARE(panel.form()->comboBox_device->findData(device), -1);
}

void tst_ProfileWidget::renameByDoubleClick()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    auto panel = makePanel(device);
    QString typed;
    // The runner stands in for running a dialog modally and returns its result, 0 for rejected and
    // 1 for accepted. It captures typed by reference, so each new value below takes effect without
    // installing the runner again.
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        auto* input = qobject_cast<InputDialogImpl*>(dialog);
        if (!input)
            return 0;
        // The text goes into the dialog itself, because on acceptance the panel has to get the new
        // name from there.
        input->setInputText(typed);
        // The dialog's own checks decide, as a confirm press would.
        return input->checkString(typed) ? 1 : 0;
    });
    selectOnly(*panel, {QStringLiteral("A")});
    QListWidget* list = panel->form()->listWidget;
    // Refused are the profile's own name, the name of its neighbour and an empty name. Since a
    // refusal changes nothing, row "A" can be looked up again in every round.
    for (const QString& refused : {QStringLiteral("A"), QStringLiteral("B"), QString()}) {
        typed = refused;
        emit list->itemDoubleClicked(row(*panel, QStringLiteral("A")));
        QCOMPARE(names(*panel), (QStringList{"A", "B"}));
    }
    typed = QStringLiteral("Renamed");
    // The signal is emitted directly, so the test needs neither a visible list nor mouse
    // positions.
    emit list->itemDoubleClicked(row(*panel, QStringLiteral("A")));
    QCOMPARE(names(*panel), (QStringList{"Renamed", "B"}));
    // List and store are compared separately, as the panel could update one without the other. The
    // renamed profile keeps its place before B in both.
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), (QStringList{"Renamed", "B"}));
    // The store's notice of the same rename finds the list up to date.
    panel->renameProfile(device, QStringLiteral("A"), QStringLiteral("Renamed"));
    QCOMPARE(names(*panel), (QStringList{"Renamed", "B"}));
}

void tst_ProfileWidget::deleteRefusedWhenEverySelected()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    auto panel = makePanel(device);
    panel->form()->listWidget->selectAll();
    // The slot is called by its name through the meta-object, which works whatever its access
    // level is. It fills the menu that the next lines read: action 0 is Delete, action 1 is
    // rename.
    QMetaObject::invokeMethod(panel.get(), "onShowMenu", Q_ARG(QPoint, QPoint()));
    QVERIFY(!panel->menu()->actions().at(1)->isEnabled()); // rename needs exactly one row
    // The menu's Delete and the button delete nothing and ask nothing; each says why.
    const QString why = QStringLiteral("ProfileWidget: delete refused, it would leave the device without a profile");
    // The expected warning must be registered before the action that logs it. One registration
    // covers one message, and QtTest fails the function if the message doesn't come, so the
    // button's click below needs its own.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(why));
    panel->menu()->actions().at(0)->trigger();
    // trigger() runs the action without closing the menu, so the menu is hidden by hand before the
    // button is used.
    panel->menu()->hide();
    QVERIFY(panel->form()->pushButton_remove->isEnabled());
    QTest::ignoreMessage(QtWarningMsg, qPrintable(why));
    panel->form()->pushButton_remove->click();
    // m_modalRuns lists the modal dialogs that ran. Being empty, it shows that the refusal came
    // before any question to confirm.
    QVERIFY(m_modalRuns.isEmpty());
    auto* notice = panel->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(names(*panel), (QStringList{"A", "B"}));
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), (QStringList{"A", "B"}));

    // With nothing selected the button says to select first.
    panel->form()->listWidget->clearSelection();
    panel->form()->pushButton_remove->click();
    QVERIFY(m_modalRuns.isEmpty());
    // Only the pointers are compared. The first notice may be gone by now, so it must not be
    // dereferenced here.
    QVERIFY(panel->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName)) != notice);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), (QStringList{"A", "B"}));
}

void tst_ProfileWidget::deleteSomeRows()
{
    // Three profiles are needed: with A and C selected one is left over, so the deletion is
    // allowed and gets as far as the confirm dialog.
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto panel = makePanel(device);
    selectOnly(*panel, {QStringLiteral("A"), QStringLiteral("C")});
    // The fixture answers modal dialogs with m_answer. With 0 the question is asked once and all
    // three rows stay; the selection stays too, so the second click below works on the same two
    // rows.
    m_answer = 0;
    panel->form()->pushButton_remove->click();
    QCOMPARE(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:7")});
    QCOMPARE(names(*panel).size(), 3);

    m_answer = 1;
    QSignalSpy removed(ProfileManager::instance(), &ProfileManager::sigRemove);
    panel->form()->pushButton_remove->click();
    QCOMPARE(names(*panel), QStringList{QStringLiteral("B")});
    // Two profiles go with a single sigRemove, not with one signal per profile.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), QStringList{QStringLiteral("B")});
}

void tst_ProfileWidget::applicationBinding()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    // The binding is stored before the panel exists, so the panel meets it as existing data and
    // not through a notice.
    ProfileManager::instance()->setProfileApp(device, QStringLiteral("B"), QStringLiteral("/apps/Bound.app"));
    // The supplier maps a program's path to the name to show. It is set on the class and not on
    // one panel, so it outlives this panel and is replaced by an empty one at the end.
    ProfileWidget::setRunningApplications([] {
        return QHash<QString, QString>{{QStringLiteral("/apps/Bound.app"), QStringLiteral("Bound")},
                                       {QStringLiteral("/apps/Free.app"), QStringLiteral("Free")}};
    });
    auto panel = makePanel(device);
    CustomComboBox* combo = panel->form()->comboBox;
    selectOnly(*panel, {QStringLiteral("A")});
    QVERIFY(!panel->form()->frame->isHidden());
    QCOMPARE(combo->currentIndex(), 0);

    // The pop-up offers running applications, but not one bound to another profile.
    combo->showPopup();
    // Showing the pop-up is what fills in the running applications. The rows remain after it is
    // hidden, so they can be inspected without an open pop-up.
    combo->hidePopup();
    QCOMPARE(combo->findData(QStringLiteral("/apps/Bound.app")), -1);
    const int free = combo->findData(QStringLiteral("/apps/Free.app"));
    // Two rows come before the running applications, so the first of these can be at index 2 at
    // the earliest.
    QVERIFY(free > 1);
    QCOMPARE(combo->itemData(combo->count() - 1).toString(), QStringLiteral("other"));
    // Choosing a row binds at once, with no confirm step: the store and the data of the list's row
    // both carry the new path.
    combo->setCurrentIndex(free);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QStringLiteral("/apps/Free.app"));
    QCOMPARE(row(*panel, QStringLiteral("A"))->data(ProfileListRoles::AppPathRole).toString(),
             QStringLiteral("/apps/Free.app"));

    // Showing the profile again puts its binding at the head; "无" removes it.
    selectOnly(*panel, {QStringLiteral("B")});
    // Going to B and back makes the panel fill the box anew from the store, so the next checks see
    // the stored binding and not what was left from the choice above.
    selectOnly(*panel, {QStringLiteral("A")});
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentData().toString(), QStringLiteral("/apps/Free.app"));
    combo->setCurrentIndex(0);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QString());
    QVERIFY(row(*panel, QStringLiteral("A"))->data(ProfileListRoles::AppIconRole).value<QIcon>().isNull());
    ProfileWidget::setRunningApplications([] { return QHash<QString, QString>(); });
}

// The binding list names and draws twenty running applications from 2,000 entries without
// reading one on the window's thread: the entries are read once, beside it.
void tst_ProfileWidget::bindingListBesideManyEntries()
{
    QTemporaryDir data;
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // This is the folder layout of an icon theme below a data directory, so the entries can name
    // the picture simply as "bound-app".
    QVERIFY(QDir().mkpath(data.filePath("icons/hicolor/32x32/apps")));
    QVERIFY(picture.save(data.filePath("icons/hicolor/32x32/apps/bound-app.png")));
    QHash<QString, QString> running;
    for (int i = 0; i < 20; ++i) {
        const QString program = data.filePath(QStringLiteral("bin/app%1").arg(i));
        QVERIFY(QDir().mkpath(data.filePath("bin")));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        running.insert(program, QStringLiteral("App %1").arg(i));
    }
    // The entries are spread over twenty folders of 100 each, and every program is named by 100 of
    // them. Only entries 0 to 19 start their program without an argument: entry 5 runs plain app5,
    // while entry 25, in folder d0 as well, runs app5 with --other.
    for (int i = 0; i < 2000; ++i) {
        const QString folder = data.filePath(QStringLiteral("applications/d%1").arg(i / 100));
        QVERIFY(QDir().mkpath(folder));
        QFile entry(folder + QStringLiteral("/e%1.desktop").arg(i));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Entry " + QByteArray::number(i)
                    + "\nIcon=bound-app\nExec=" + data.filePath(QStringLiteral("bin/app%1").arg(i % 20)).toUtf8()
                    + (i < 20 ? "" : " --other") + "\n");
    }
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    // The hash is captured by value, since the supplier stays installed and may be called at any
    // time until the guard replaces it.
    ProfileWidget::setRunningApplications([running] { return running; });
    LogCapture log("tavelo.platform");
    s_readsBeside.clear();
    s_passOn = qInstallMessageHandler(keepReadThreads);
    // A failing QVERIFY returns from the function at once, so the restoring is left to a guard. It
    // is declared after data and log and before the panel, so it runs when the panel is already
    // destroyed but the folder and the log capture still exist.
    const auto restore = qScopeGuard([&] {
        qInstallMessageHandler(s_passOn);
        qputenv("XDG_DATA_DIRS", dataDirs);
        ProfileWidget::setRunningApplications([] { return QHash<QString, QString>(); });
    });

    const QString device = makeDevice({QStringLiteral("A")});
    auto panel = makePanel(device);
    CustomComboBox* combo = panel->form()->comboBox;
    selectOnly(*panel, {QStringLiteral("A")});
    // Measures the processor time of the calling thread and not elapsed time, so neither the
    // reader's work on its own thread nor a busy machine counts against the list.
    const auto popupCpuMs = [combo] {
        const double before = LoopWatch::threadCpuMs();
        combo->showPopup();
        combo->hidePopup();
        return LoopWatch::threadCpuMs() - before;
    };
    const QString first = data.filePath("bin/app0");

    // Before the entries are read the list is there at once, with the programs' own icons.
    const double unread = popupCpuMs();
    QVERIFY(combo->findData(first) > 1);
    // The wait keeps the event loop running, so that the result of a read on another thread can be
    // delivered to this one.
    QTRY_COMPARE_WITH_TIMEOUT(DesktopEntries::current().size(), 2000, 60000);
    // Read: the entries' icons, still without a read on the window's thread.
    const double read = popupCpuMs();
    const int row = combo->findData(first);
    QVERIFY(row > 1);
    // The middle pixel is red only if the icon is the picture named by the entry, which proves
    // that the program's own icon was replaced.
    QCOMPARE(combo->itemIcon(row).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
    QVERIFY2(unread < 250 && read < 250, qPrintable(QStringLiteral("the list took %1 ms and %2 ms of the window's "
                                                                    "processor time").arg(unread).arg(read)));
    // An empty list holds no false either, so without this check the next one would pass even if
    // no read had been seen at all.
    QVERIFY(!s_readsBeside.isEmpty());
    QVERIFY2(!s_readsBeside.contains(false), "the entries were read on the window's thread");
}

// The list shown before the entries are read names a program by its process; it takes the
// entry's name as soon as a read lands, without being shown again, and keeps its rows sorted by
// name in the user's language.
void tst_ProfileWidget::bindingListTakesNamesAsEntriesAreRead()
{
    QTemporaryDir data;
    const QString ling = data.filePath(QStringLiteral("bin/ling12"));
    QVERIFY(QDir().mkpath(data.filePath("bin")));
    QVERIFY(QDir().mkpath(data.filePath("applications")));
    QFile program(ling);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    QVERIFY(program.setPermissions(program.permissions() | QFile::ExeOwner));
    QFile entry(data.filePath("applications/ling.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Ling Reader\nExec=" + ling.toUtf8() + "\n");
    entry.close();
    // The names come from the entries as last read, as the program's own list takes them.
    ProfileWidget::setRunningApplications([ling] {
        // The name is looked up anew on each call. Before the entry is read the supplier gives
        // "ling12", afterwards "Ling Reader", so the panel sees the change only if it asks again.
        QHash<QString, QString> running;
        const QString name = DesktopEntries::forProgram(ling).name;
        running.insert(ling, name.isEmpty() ? QStringLiteral("ling12") : name);
        // Mixed case and an accent tell the orders apart: sorting by character codes would put
        // Banana, Ling Reader and Zebra before apple, and éclair at the very end.
        for (const QString& other : {"delta", "Zebra", "apple", "Banana", "éclair", "cherry"})
            running.insert(QStringLiteral("/apps/") + other, other);
        return running;
    });
    // A user who reads French: "é" sorts with "e".
    const QLocale language;
    // This changes the default locale of the whole process. The previous one was copied just
    // before, and the guard sets it again even if a check fails.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(language);
        qputenv("XDG_DATA_DIRS", dataDirs);
        ProfileWidget::setRunningApplications([] { return QHash<QString, QString>(); });
    });
    const QString device = makeDevice({QStringLiteral("A")});
    auto panel = makePanel(device);
    CustomComboBox* combo = panel->form()->comboBox;
    selectOnly(*panel, {QStringLiteral("A")});
    // Returns the running applications only: it skips the two rows at the head and the "other" row
    // at the end.
    const auto rows = [combo] {
        QStringList names;
        for (int i = 2; i < combo->count() - 1; ++i)
            names << combo->itemText(i);
        return names;
    };

    // The entries' folders change just before the list is shown: the read starts as it is filled.
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    combo->showPopup();
    // This is checked directly after showing, without waiting, so it sees the list as first
    // filled, with the process name.
    QVERIFY2(rows().contains(QStringLiteral("ling12")), qPrintable(rows().join(", ")));
    QTRY_COMPARE(rows(), (QStringList{"apple", "Banana", "cherry", "delta", "éclair", "Ling Reader", "Zebra"}));
    combo->hidePopup();
    // Renaming and sorting the rows under an open pop-up must not count as a choice: the current
    // row is still the first and nothing was bound.
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QString());
}

void tst_ProfileWidget::defaultProfile()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    ProfileManager::instance()->setProfileApp(device, QStringLiteral("B"), QStringLiteral("default"));
    auto panel = makePanel(device);
    Ui_ProfileWidget* ui = panel->form();
    selectOnly(*panel, {QStringLiteral("A")});
    // Another profile is the default: its notice shows instead of the general one.
    QVERIFY(ui->label_des1->isHidden());
    QVERIFY(!ui->label_des2->isHidden());
    QVERIFY(ui->label_des2->text().contains(QStringLiteral("[B]")));

    // At most one profile is the default. Checking the box for A therefore also takes the mark
    // from B, in the store and in B's row, and moves the application box to "default".
    ui->checkBox->setChecked(true);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QStringLiteral("default"));
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("B")), QString());
    QCOMPARE(row(*panel, QStringLiteral("B"))->data(ProfileListRoles::AppPathRole).toString(), QString());
    QCOMPARE(ui->comboBox->currentData().toString(), QStringLiteral("default"));

    // Choosing an application unchecks the box and binds the application instead.
    ui->comboBox->addItem(QStringLiteral("App"), QStringLiteral("/apps/App.app"));
    // The new row is last, so count() - 1 selects it. Unchecking the box as a result must not
    // clear the binding that was just chosen, which the store check below would show.
    ui->comboBox->setCurrentIndex(ui->comboBox->count() - 1);
    QVERIFY(!ui->checkBox->isChecked());
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QStringLiteral("/apps/App.app"));

    ui->checkBox->setChecked(true);
    // Unchecking leaves the profile without a binding. The earlier /apps/App.app doesn't come
    // back.
    ui->checkBox->setChecked(false);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QString());
    QCOMPARE(ui->comboBox->currentIndex(), 0);
}

void tst_ProfileWidget::otherApplication()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    ProfileManager::instance()->setProfileApp(device, QStringLiteral("B"), QStringLiteral("/apps/Taken.app"));
    // Forgets the folder remembered from earlier runs, so the first chooser must start in the
    // fallback folder.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove(QStringLiteral("SelectAppDir"));
    auto panel = makePanel(device);
    CustomComboBox* combo = panel->form()->comboBox;
    selectOnly(*panel, {QStringLiteral("A")});
    QString startedIn;
    // Stands in for the file dialog: it records the folder the panel asks to start in and returns
    // m_openPath, where an empty path means cancelled.
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString& dir, const QString&) {
        startedIn = dir;
        return m_openPath;
    });
    // Appends an "other" row and selects it, which takes the same path as the user's choice
    // without needing a filled pop-up.
    auto chooseOther = [combo] {
        combo->addItem(QStringLiteral("其它..."), QStringLiteral("other"));
        combo->setCurrentIndex(combo->count() - 1);
    };

    m_openPath.clear(); // cancelled
    chooseOther();
    QCOMPARE(startedIn, QStringLiteral("/usr/share/applications"));
    QCOMPARE(combo->currentIndex(), 0);

    m_openPath = QStringLiteral("/apps/Taken.app"); // bound to B already
    chooseOther();
    // The refused choice must not leave "other" as the current row. The box goes back to the first
    // row, a dialog tells the user, and A stays unbound.
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")});
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QString());

    m_openPath = QStringLiteral("/opt/tools/Editor.app");
    chooseOther();
    QCOMPARE(combo->currentData().toString(), m_openPath);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), m_openPath);
    chooseOther();
    // The chooser now starts in the folder of the file chosen before, /opt/tools for
    // /opt/tools/Editor.app.
    QCOMPARE(startedIn, QStringLiteral("/opt/tools"));

    // A desktop entry binds the program it starts; one that starts nothing binds nothing.
    QTemporaryDir entries;
    const QString program = entries.filePath(QStringLiteral("writer"));
    const QString entry = entries.filePath(QStringLiteral("writer.desktop"));
    const QString broken = entries.filePath(QStringLiteral("broken.desktop"));
    // Three files are written: the program, an entry that starts it with the field code %F, and an
    // entry whose command doesn't exist. Each file is closed at the end of its round, so its
    // content is on disk before the panel reads it.
    for (const auto& [file, text] : {std::pair{program, QByteArray("#!/bin/sh\n")},
                                     std::pair{entry, "[Desktop Entry]\nType=Application\nName=Writer\nExec=" + program.toUtf8() + " %F\n"},
                                     std::pair{broken, QByteArray("[Desktop Entry]\nType=Application\nName=Broken\nExec=no-such-program-here\n")}}) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
    m_openPath = broken;
    chooseOther();
    // A failed choice keeps the earlier binding and doesn't clear it.
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QStringLiteral("/opt/tools/Editor.app"));
    m_openPath = entry;
    chooseOther();
    // The bound value is the bare path of the program: neither the entry's own path nor the %F is
    // part of it.
    QCOMPARE(combo->currentData().toString(), program);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), program);
}

QTEST_MAIN(tst_ProfileWidget)
#include "tst_profilewidget.moc"
