// The profile creation dialog on a real profile store: default and linked presets, the
// bound-application question, back navigation, and imports of real, junk and hostile archives.
#include "../common/zipbuilder.h"
#include "applicationwidget.h"
#include "confirmdialogimpl.h"
#include "createwidget.h"
#include "devicemanager.h"
#include "inputdialogimpl.h"
#include "profilecreatedialog.h"
#include "profiledialogs.h"
#include "profilemanager.h"
#include "toastdialogimpl.h"
#include "typecontrol.h"

#include <QApplication>
#include <QDir>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>
#include <QTest>

namespace {
// Creates the parent folder first, because QFile::open() makes no missing directories. The file
// closes when the object goes out of scope, so the bytes are on disk by the time the caller goes
// on. An existing file is overwritten.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden names are listed too, so a leftover dot file counts as a leftover. An absent folder gives
// the same empty list as an empty one, so a comparison with QStringList() accepts both.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool toastShown()
{
    // Goes through the application's top-level windows, so a toast is found whoever opened it. One
    // that exists but is hidden does not count.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

void closeToasts()
{
    // topLevelWidgets() returns a list of its own, so closing a toast does not disturb the loop. A
    // toast that survives close() is hidden, which is enough for toastShown() to report false.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget))
            widget->close();
    }
}
} // namespace

// The functions share one process-wide store and one temporary root, and stay apart by working on
// a device each. init() sets the device and a refusing dialog runner, a function then installs its
// own answers, and cleanup() takes these back.
class tst_ProfileCreateDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultPresetProposesNextFreeNumber();
    void linkedPresetFromPickerAndBoundConflict();
    void backNavigationAndTitles();
    void importNamesAndCreatesProfile();
    void cancelledImportRemovesStagedFolder();
    void failedImportsShowToastAndKeepTreeIntact_data();
    void failedImportsShowToastAndKeepTreeIntact();
    void pickerDestroyedMidEnumerationDropsResult();

private:
    // Answers the name prompt with `typed` (the proposal when null) and records the proposal.
    void answerPrompts(const QString& typed, bool confirm, int questionAnswer = 1);
    // Emits the page's signal directly instead of clicking, so it works while the dialog is
    // disabled or not shown. In these tests 1 leads to the create page, 2 to the application
    // picker and 4 to the import's file chooser.
    void selectType(ProfileCreateDialog& dialog, int type) { emit dialog.typePage()->selectType(type); }
    // The dialog takes clicks only from 200 ms after its first opening.
    static void open(ProfileCreateDialog& dialog)
    {
        dialog.show();
        // The macro keeps the event loop running while it polls, which lets the dialog's delay
        // elapse; a plain check right after show() would come too early.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isEnabled(), 5000);
    }
    ProfileManager* store() { return ProfileManager::instance(); }

    // Root of the data, config, program, picture and archive folders used below. It is deleted
    // together with the test object.
    QTemporaryDir m_root;
    // The base value of XDG_DATA_DIRS, kept so that a function which adds a folder to it can put
    // it back.
    QString m_system;
    QString m_device; // each function's own: the names it is proposed are only its own
    // Not reset between functions, so each function and each data row gets a serial of its own:
    // SN-CREATE-1, SN-CREATE-2 and so on.
    int m_devices = 0;
    // The texts the name prompts came up with, in order. An empty list therefore also shows that
    // no prompt was opened.
    QStringList m_proposals;
    // How many confirmation questions were asked since the last cleanup().
    int m_questions = 0;
};

void tst_ProfileCreateDialog::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Moves the XDG base folders below the temporary root before any function runs, so whatever is
    // resolved through them stays away from the account's own data.
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
    // The desktop's application entries: the user's folder first, then the system's.
    m_system = m_root.filePath(QStringLiteral("system"));
    qputenv("XDG_DATA_DIRS", m_system.toUtf8());
    // Selects the Name[de] line of notes.desktop: the picker is expected to show "Notizen", not
    // "Notes".
    qputenv("LC_ALL", "de_DE.UTF-8");
    const QString user = m_root.filePath(QStringLiteral("data/applications/"));
    const QString system = m_system + QStringLiteral("/applications/");
    QImage picture(16, 16, QImage::Format_ARGB32);
    // One solid colour, so that a single pixel is enough to recognise this icon in the picker
    // later.
    picture.fill(Qt::blue);
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("pictures"))));
    const QString icon = m_root.filePath(QStringLiteral("pictures/safari.png"));
    QVERIFY(picture.save(icon));
    // Seven entries of which three may be listed. The user's safari.desktop shadows the system's,
    // the user's hidden gone.desktop also masks the system file of that name, and helper.desktop
    // asks not to be shown. Mail, Notizen and Safari remain. A QHash has no fixed order, so the
    // files are written in no particular sequence.
    QHash<QString, QByteArray> files = {
        {user + "safari.desktop", "Name=Safari\nIcon=" + icon.toUtf8() + "\n"},
        {system + "safari.desktop", "Name=Old Safari\n"},
        {system + "notes.desktop", "Name=Notes\nName[de]=Notizen\n"},
        {system + "sub/mail.desktop", "Name=Mail\n"},
        {user + "gone.desktop", "Name=Gone\nHidden=true\n"},
        {system + "gone.desktop", "Name=Gone\n"},
        {system + "helper.desktop", "Name=Helper\nNoDisplay=true\n"},
    };
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The program is named after the entry file: sub/mail.desktop gives bin/mail. The two
        // safari.desktop files share bin/safari, which is simply written twice.
        const QString program = m_root.filePath(QStringLiteral("bin/") + QFileInfo(it.key()).completeBaseName());
        writeBytes(program, "#!/bin/sh\n");
        // Adds the owner's execute bit to the permissions already there, so that Exec names a
        // program that can be run.
        QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner));
        // The "%U" after the program is a desktop-entry field code for the files or links to open.
        // The path the picker reports is later expected without it.
        writeBytes(it.key(), "[Desktop Entry]\nType=Application\nExec=" + program.toUtf8() + " %U\n" + it.value());
    }
}

void tst_ProfileCreateDialog::init()
{
    // Imports go to the current device.
    m_device = QStringLiteral("SN-CREATE-%1").arg(++m_devices);
    DeviceManager::instance().setCurrentDevice(m_device);
    // A dialog no function answers is refused, not waited for.
    ProfileDialogs::setModalRunner([](QDialog* dialog) {
        // The class name in the log tells which dialog a function left without an answer.
        qWarning() << "unanswered dialog refused:" << dialog->metaObject()->className();
        return 0;
    });
}

void tst_ProfileCreateDialog::cleanup()
{
    ProfileDialogs::setModalRunner({});
    // The choosers installed by the functions capture local variables by reference. They have to
    // go here, since those locals no longer exist once the function has returned.
    ProfileDialogs::setOpenFileChooser({});
    closeToasts();
    m_proposals.clear();
    m_questions = 0;
    // An import a function left running ends before the next function opens a dialog that would
    // be asked to name it; its dialog is gone, so its unpacked copy is left over and goes too.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    // waitForDone() covers the worker threads only. Results they have queued for the main thread
    // are delivered by this turn of the event loop, before the leftovers are listed.
    QCoreApplication::processEvents();
    // Entry names are appended to this path without a separator, so it has to end with a slash.
    const QString bak = store()->getBakDir();
    for (const QString& entry : entries(bak)) {
        if (!QDir(bak + entry).removeRecursively())
            QFile::remove(bak + entry);
    }
}

// Installs a runner that stands in for the user at each dialog until the next call or cleanup()
// replaces it. Questions and name prompts are told apart by their class, and any other dialog is
// refused with 0.
void tst_ProfileCreateDialog::answerPrompts(const QString& typed, bool confirm, int questionAnswer)
{
    // Captures by value, because the runner is called long after this function has returned and
    // its parameters are gone. The counters are reached through the captured this.
    ProfileDialogs::setModalRunner([=, this](QDialog* dialog) {
        if (qobject_cast<ConfirmDialogImpl*>(dialog)) {
            ++m_questions;
            return questionAnswer;
        }
        auto* input = qobject_cast<InputDialogImpl*>(dialog);
        if (!input)
            return 0;
        // Recorded before the field is touched, so the list holds what the dialog proposed and not
        // what was typed. A prompt that is then cancelled is recorded too.
        m_proposals << input->getInputText();
        // Tests for null, not for empty: QString() keeps the proposal, whereas an empty but
        // non-null string would clear the field.
        if (!typed.isNull())
            input->getInputField()->setText(typed);
        if (!confirm)
            return 0;
        // Presses the real button and returns the dialog's own result, so a name the dialog does
        // not accept is not reported as confirmed.
        input->getConfirmButton()->click();
        QCoreApplication::processEvents();
        return dialog->result();
    });
}

void tst_ProfileCreateDialog::defaultPresetProposesNextFreeNumber()
{
    ProfileCreateDialog dialog;
    dialog.setProduct(m_device);
    dialog.setDes(QStringLiteral("My Deck"));
    open(dialog);
    answerPrompts(QString(), true);
    // Fetched through the dialog's own translation context, so the comparison does not depend on
    // the language the test runs in.
    const QString base = ProfileCreateDialog::tr("预设文件");
    // The first round proposes the base name with 1 and creates it. That name is then taken, so
    // the second round has to propose 2.
    for (int round = 1; round <= 2; ++round) {
        selectType(dialog, 1);
        QCOMPARE(dialog.stack()->currentWidget(), dialog.createPage());
        QCOMPARE(dialog.titleLabel()->text(), CreateWidget::tr("创建默认预设文件"));
        dialog.createPage()->createCompenent()->createButton()->click();
        // With no prompt recorded the index is -1 and value() returns an empty string, so the
        // comparison fails cleanly where last() would assert on an empty list.
        QCOMPARE(m_proposals.value(m_proposals.size() - 1), base + QString::number(round));
        QVERIFY(store()->containsProfileName(m_device, base + QString::number(round)));
        // A finished creation returns the dialog to the kind chooser.
        QCOMPARE(dialog.stack()->currentWidget(), dialog.typePage());
        QCOMPARE(dialog.chosenType(), 0);
    }

    // A cancelled prompt creates nothing and keeps the create page.
    answerPrompts(QString(), false);
    // The two presets of the rounds above are already in the list, so sizes are compared instead
    // of expecting an empty store.
    const int before = store()->profileNamesList(m_device).size();
    selectType(dialog, 1);
    dialog.createPage()->createCompenent()->createButton()->click();
    QCOMPARE(store()->profileNamesList(m_device).size(), before);
    QCOMPARE(dialog.stack()->currentWidget(), dialog.createPage());
    QVERIFY(!dialog.overlay()->isVisible());
}

void tst_ProfileCreateDialog::linkedPresetFromPickerAndBoundConflict()
{
    ProfileCreateDialog dialog;
    dialog.setProduct(m_device);
    open(dialog);
    selectType(dialog, 2);
    QCOMPARE(dialog.stack()->currentWidget(), dialog.applicationPage());
    // The applications are read in the background, so the list fills some time after the page is
    // shown.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.applicationPage()->fullList()->count(), 3, 10000);

    // The desktop's entries by name in the user's language; hidden, shadowed and
    // not-to-be-shown ones are left out.
    ApplicationWidget* picker = dialog.applicationPage();
    QStringList names;
    for (int i = 0; i < picker->fullList()->count(); ++i)
        names << picker->fullList()->tile(i)->name();
    QCOMPARE(names, (QStringList{"Mail", "Notizen", "Safari"}));
    // Upper case against the name "Safari" shows that the search ignores case. While there is a
    // search text, the result list takes the place of the full one.
    picker->searchBox()->lineEdit()->setText(QStringLiteral("SAF"));
    QCOMPARE(picker->resultList()->count(), 1);
    QVERIFY(picker->fullList()->isHidden());
    picker->searchBox()->lineEdit()->setText(QStringLiteral("sub")); // a path fragment matches nothing
    QCOMPARE(picker->resultList()->count(), 0);
    // Searches again because the tile clicked below is taken from the result list, which the
    // previous text left empty.
    picker->searchBox()->lineEdit()->setText(QStringLiteral("saf"));
    ApplicationCompenent* safari = picker->resultList()->tile(0);
    QVERIFY(safari);
    // Copied out of the tile now, because the value is compared again after the search has been
    // cleared and the list read anew.
    const QString safariPath = safari->appPath();
    QCOMPARE(safariPath, m_root.filePath(QStringLiteral("bin/safari")));
    // Only the user's entry has an Icon line, so blue in the middle shows that the user's file won
    // over the system's.
    QCOMPARE(safari->icon().toImage().pixelColor(8, 8), QColor(Qt::blue));
    QTest::mouseClick(safari, Qt::LeftButton);
    QCOMPARE(dialog.stack()->currentWidget(), dialog.createPage());
    QCOMPARE(dialog.titleLabel()->text(), CreateWidget::tr("为%1创建空白预设文件").arg(safari->name()));

    // First linked preset: named after the application and bound to it.
    answerPrompts(QString(), true);
    dialog.createPage()->createCompenent()->createButton()->click();
    QCOMPARE(m_proposals.value(m_proposals.size() - 1), QStringLiteral("Safari"));
    // Nothing was bound to this application before, so the creation goes straight to the name
    // prompt.
    QCOMPARE(m_questions, 0);
    QCOMPARE(store()->profileApp(m_device, QStringLiteral("Safari")), safariPath);
    // accept() cleared the search.
    QVERIFY(picker->searchBox()->lineEdit()->text().isEmpty());

    // Second one for the same application: the question; declining creates nothing.
    selectType(dialog, 2);
    QTRY_COMPARE_WITH_TIMEOUT(picker->fullList()->count(), 3, 10000);
    ApplicationCompenent* again = nullptr;
    // Looks the tile up by its program path, so the test does not rely on a position or on a tile
    // kept from the first reading.
    for (int i = 0; i < picker->fullList()->count(); ++i) {
        if (picker->fullList()->tile(i)->appPath() == safariPath)
            again = picker->fullList()->tile(i);
    }
    QVERIFY(again);
    QTest::mouseClick(again, Qt::LeftButton);
    // The third argument is the answer to the question: 0 declines it here, 1 continues further
    // down.
    answerPrompts(QString(), true, 0);
    const int before = store()->profileNamesList(m_device).size();
    dialog.createPage()->createCompenent()->createButton()->click();
    QCOMPARE(m_questions, 1);
    QCOMPARE(store()->profileNamesList(m_device).size(), before);
    QCOMPARE(dialog.stack()->currentWidget(), dialog.createPage());

    // Continuing creates an unbound copy under the "-副本" name.
    answerPrompts(QString(), true, 1);
    dialog.createPage()->createCompenent()->createButton()->click();
    const QString copyName = m_proposals.value(m_proposals.size() - 1);
    // Checks only the start and the trailing number, which leaves the translated part between them
    // open.
    QVERIFY(copyName.startsWith(QStringLiteral("Safari")) && copyName.endsWith(QLatin1Char('1')));
    QVERIFY(store()->containsProfileName(m_device, copyName));
    // The binding stays with the first preset; one application is not bound to two presets of the
    // device.
    QVERIFY(store()->profileApp(m_device, copyName).isEmpty());
}

void tst_ProfileCreateDialog::backNavigationAndTitles()
{
    ProfileCreateDialog dialog;
    dialog.setProduct(m_device);
    dialog.setDes(QStringLiteral("My Deck"));
    // The title already carries the description before the dialog is first shown.
    QCOMPARE(dialog.titleLabel()->text(), BaseWidget::tr("为%1添加预设文件").arg(QStringLiteral("My Deck")));
    open(dialog);
    selectType(dialog, 2);
    QCOMPARE(dialog.titleLabel()->text(), ApplicationWidget::tr("选择应用程序"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.applicationPage()->fullList()->count(), 3, 10000);
    QTest::mouseClick(dialog.applicationPage()->fullList()->tile(0), Qt::LeftButton);
    QCOMPARE(dialog.stack()->currentWidget(), dialog.createPage());
    // Back retraces the way in: a linked create page returns to the picker it came from, a default
    // one to the chooser. Only at the chooser does it close the dialog.
    dialog.backButton()->click(); // linked create page -> picker
    QCOMPARE(dialog.stack()->currentWidget(), dialog.applicationPage());
    dialog.backButton()->click(); // picker -> chooser
    QCOMPARE(dialog.stack()->currentWidget(), dialog.typePage());
    selectType(dialog, 1);
    dialog.backButton()->click(); // default create page -> chooser
    QCOMPARE(dialog.stack()->currentWidget(), dialog.typePage());
    QVERIFY(dialog.isVisible());
    dialog.backButton()->click(); // chooser -> closed
    QVERIFY(!dialog.isVisible());

    // Choosing import and cancelling the file dialog leaves the chooser open.
    dialog.show();
    // An empty path is how a cancelled file dialog reports itself, as with
    // QFileDialog::getOpenFileName().
    ProfileDialogs::setOpenFileChooser([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    selectType(dialog, 4);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.stack()->currentWidget(), dialog.typePage());
}

void tst_ProfileCreateDialog::importNamesAndCreatesProfile()
{
    store()->createProfile(m_device, QStringLiteral("Travel"), QPixmap(), QString());
    const QString archive = m_root.filePath(QStringLiteral("Travel.taveloDeckProfile"));
    store()->exportProfile(m_device, QStringLiteral("Travel"), archive);
    // The export writes in the background, so the file is polled for. A new QFileInfo is built on
    // each attempt, which keeps an earlier size from being reused.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(archive).size() > 0, 10000);

    QString offeredDir;
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString& dir, const QString&) {
        offeredDir = dir;
        return archive;
    });
    answerPrompts(QStringLiteral("Imported Travel"), true);
    ProfileCreateDialog dialog;
    dialog.setProduct(m_device);
    // Created before the import is started, so the signal cannot be emitted before the spy
    // listens.
    QSignalSpy finished(store(), &ProfileManager::installFinished);
    selectType(dialog, 4);
    QTRY_VERIFY_WITH_TIMEOUT(store()->containsProfileName(m_device, QStringLiteral("Imported Travel")), 10000);
    // The proposal was the archive's name made unique for the device.
    QVERIFY(m_proposals.value(0).startsWith(QStringLiteral("Travel")));
    // "Travel" is taken on this device, so the bare archive name must not be offered, only a name
    // that begins with it.
    QVERIFY(m_proposals.value(0) != QStringLiteral("Travel"));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 10000);
    // The second argument of installFinished tells whether the import succeeded.
    QCOMPARE(finished.last().at(1).toBool(), true);
    // The unpacked copy has to be gone from the work folder after a successful import as well, not
    // only after a cancelled one.
    QTRY_COMPARE_WITH_TIMEOUT(entries(store()->getBakDir()), QStringList(), 10000);
    QVERIFY(!toastShown());
}

void tst_ProfileCreateDialog::cancelledImportRemovesStagedFolder()
{
    store()->createProfile(m_device, QStringLiteral("Studio"), QPixmap(), QString());
    const QString archive = m_root.filePath(QStringLiteral("Studio.taveloDeckProfile"));
    store()->exportProfile(m_device, QStringLiteral("Studio"), archive);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(archive).size() > 0, 10000);
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return archive; });
    // Refuses the name prompt: the archive is unpacked and read, but no name is ever confirmed.
    answerPrompts(QString(), false);
    const QStringList before = store()->profileNamesList(m_device);
    ProfileCreateDialog dialog;
    dialog.setProduct(m_device);
    dialog.show();
    selectType(dialog, 4);
    QTRY_COMPARE_WITH_TIMEOUT(m_proposals.size(), 1, 10000);
    // Cancelling the name closes the dialog, unlike cancelling the file chooser, which leaves it
    // open.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(entries(store()->getBakDir()), QStringList(), 10000);
    QCOMPARE(store()->profileNamesList(m_device), before);
    // Cancelling is a choice and not an error, so it is not reported.
    QVERIFY(!toastShown());

    // The store removes only its own work folders.
    const QString outside = m_root.filePath(QStringLiteral("keep/Profile.taveloProfile"));
    writeBytes(outside + QStringLiteral("/manifest.json"), "{}");
    QVERIFY(!store()->discardStagedImport(outside));
    // This path begins with the work folder's own text and leaves it through "..", so comparing
    // the beginning of the unresolved path would not be enough.
    QVERIFY(!store()->discardStagedImport(store()->getBakDir() + QStringLiteral("../ProfilesV2")));
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/manifest.json")));
}

void tst_ProfileCreateDialog::failedImportsShowToastAndKeepTreeIntact_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("junk.zip") << QByteArray("this is not an archive at all");
    const QByteArray folder = "8f14e45f-ceea-467f-a8f5-0a1c2a3b4c5d.taveloProfile/";
    // The manifest is the same in both crafted archives, so they differ only in the entry that
    // follows it.
    const QByteArray manifest = R"({"Name":"Evil","Device":{"Model":"Q310","UUID":"X"},"Pages":{"Current":"","Pages":[]}})";
    // Unpacked literally, the second entry would be written next to the target folder instead of
    // inside it.
    QTest::newRow("dot-dot entry") << buildZip({{folder + "manifest.json", manifest}, {"../outside/evil.txt", "x"}});
    // Octal 0120777 is the Unix mode of a symbolic link, 0120000, with the permissions 0777. The
    // content of such an entry is the link's target, here a path that leads out of the folder.
    QTest::newRow("symlink entry") << buildZip(
        {{folder + "manifest.json", manifest}, {folder + "Images", "../../../outside", false, 0120777}});
}

void tst_ProfileCreateDialog::failedImportsShowToastAndKeepTreeIntact()
{
    QFETCH(QByteArray, bytes);
    const QString archive = m_root.filePath(QStringLiteral("junk.zip"));
    writeBytes(archive, bytes);
    const QString outside = m_root.filePath(QStringLiteral("data/Tavelo/outside"));
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return archive; });
    // Set to confirm, so an import that wrongly reached the name prompt would go through and show
    // up in the checks below instead of being stopped by the test.
    answerPrompts(QString(), true);
    const QStringList before = store()->profileNamesList(m_device);
    ProfileCreateDialog dialog;
    dialog.setProduct(m_device);
    selectType(dialog, 4);
    QTRY_VERIFY_WITH_TIMEOUT(toastShown(), 10000);
    // The archive is turned down before a name is asked for.
    QCOMPARE(m_proposals.size(), 0);
    QCOMPARE(store()->profileNamesList(m_device), before);
    QVERIFY(!QFileInfo::exists(outside));
    QTRY_COMPARE_WITH_TIMEOUT(entries(store()->getBakDir()), QStringList(), 10000);
}

void tst_ProfileCreateDialog::pickerDestroyedMidEnumerationDropsResult()
{
    // Many entries make the reading take a while; the page goes away while it runs.
    const QString many = m_root.filePath(QStringLiteral("many"));
    const QString program = m_root.filePath(QStringLiteral("bin/notes"));
    // Each entry gets a folder of its own, d0 to d299, so the reading has many directories to walk
    // and not just many files.
    for (int i = 0; i < 300; ++i)
        writeBytes(many + QStringLiteral("/applications/d%1/app%1.desktop").arg(i),
                   "[Desktop Entry]\nType=Application\nName=App " + QByteArray::number(i) + "\nExec=" + program.toUtf8() + "\n");
    qputenv("XDG_DATA_DIRS", (m_system + QLatin1Char(':') + many).toUtf8());
    // A failing QVERIFY returns from the function early; the guard restores the variable on that
    // path too.
    const auto restore = qScopeGuard([this] { qputenv("XDG_DATA_DIRS", m_system.toUtf8()); });
    // Made on the heap so that it can be deleted at a chosen moment while its reading is still
    // running.
    auto* gone = new ApplicationWidget;
    gone->init();
    // Guards the premise: with the reading already over, the rest would pass without having tested
    // anything.
    QVERIFY2(QThreadPool::globalInstance()->activeThreadCount() > 0, "the reading ended before the page went");
    // A page that stays lists the same entries meanwhile.
    ApplicationWidget kept;
    kept.init();
    delete gone;

    // The reading ends on its own; its result reaches no page, the staying one gets exactly its own.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    // The 3 visible entries from initTestCase() and the 300 made here give 303. The workers are
    // done by now, and the polling runs the event loop that delivers their result. The result of
    // the deleted page arriving here as well would change the number.
    QTRY_COMPARE_WITH_TIMEOUT(kept.applications().size(), 303, 10000);
    QCOMPARE(kept.fullList()->count(), 303);
}

QTEST_MAIN(tst_ProfileCreateDialog)
#include "tst_profilecreatedialog.moc"
