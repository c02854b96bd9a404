// The settings' profile lists while the program runs, on the window the program builds and starts:
// a profile made with "+" in the main window, renamed or removed, shows in Settings > Profiles at
// once and whenever the settings are opened again, and in the preferences dialog's list alike.
#include "bundlehome.h"
#include "knowndeck.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <createwidget.h>
#include <devicemanager.h>
#include <inputdialogimpl.h>
#include <profilecreatedialog.h>
#include <profiledialogs.h>
#include <confirmdialogimpl.h>
#include <profilelistwidget.h>
#include <profilemainwidget.h>
#include <profilemanager.h>
#include <profilewidget.h>
#include <listwidgetitemdelegateforprofile.h>
#include <profilewidgetpresetpanel.h>
#include <refusalnotice.h>
#include <settingdialog.h>
#include <settingscheckbox.h>
#include <settingspanelpages.h>
#include <settingstab.h>
#include <settingstextbutton.h>
#include <settingswindow.h>
#include <toastdialogimpl.h>
#include <typecontrol.h>

#include <ui/mac/ui_profilewidget.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <memory>

namespace {
const QString kDeck = QStringLiteral("01aaaqz31000000p1");

QStringList rowsOf(ProfileWidget* panel)
{
    QStringList rows;
    if (!panel)
        return rows;
    for (int i = 0; i < panel->form()->listWidget->count(); ++i)
        rows << panel->form()->listWidget->item(i)->text();
    return rows;
}
}  // namespace

class tst_SettingsProfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void profilesOfThisRunAreListed_data();
    void profilesOfThisRunAreListed();
    void deletingTheOnlyProfileSaysWhy();
    void returnDeletesNoProfile_data();
    void returnDeletesNoProfile();
    void theStripsDeleteQuestionAnswersTheKeyboard_data();
    void theStripsDeleteQuestionAnswersTheKeyboard();
    void linkedProfileShowsItsIcon();
    void importChoosersOpenInAFolder();

private:
    // "+" on the profile strip, the standard preset, Create, and Confirm of the proposed name; the
    // name of the profile made.
    QString addWithPlus();
    // Settings > Profiles, opened as the window opens it.
    SettingsWindow* openProfiles();
    ProfileWidget* settingsList() const;
    ProfileWidget* preferencesList() const;

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_SettingsProfiles::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    // The panels the program's main() lends the settings, made the same way.
    SettingsPresetPage::setPanelFactory([](QWidget* parent) { return new ProfileWidgetPresetPanel(parent); });
    ProfileWidget::setControlFactories([](QWidget* parent) { return new SettingsTextButton(parent); },
                                       [](QWidget* parent) { return new SettingsCheckbox(parent); });
    QVERIFY(startWithKnownDeck(m_context, kDeck));
    // The profile a deck starts with.
    ProfileManager::instance()->createProfile(kDeck, QStringLiteral("Default Profile"), QPixmap(), QString());
    QCOMPARE(ProfileManager::instance()->profileNamesList(kDeck), QStringList{QStringLiteral("Default Profile")});
}

void tst_SettingsProfiles::cleanup()
{
    ProfileDialogs::setModalRunner({});
    m_window.reset();
}

void tst_SettingsProfiles::cleanupTestCase()
{
    qApp->setProperty("AppContext", QVariant());
}

void tst_SettingsProfiles::profilesOfThisRunAreListed_data()
{
    // The language a run starts in: the settings window is built in it.
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en_US");
    QTest::newRow("German") << QStringLiteral("de_DE");
}

QString tst_SettingsProfiles::addWithPlus()
{
    auto* strip = m_window->findChild<ProfileMainWidget*>();
    ProfileCreateDialog* dialog = strip->createDialog();
    const QStringList before = ProfileManager::instance()->profileNamesList(kDeck);
    // The name prompt, shown by the dialog, confirmed with its button as the user confirms it.
    ProfileDialogs::setModalRunner([](QDialog* prompt) {
        auto* input = qobject_cast<InputDialogImpl*>(prompt);
        if (!input)
            return int(QDialog::Rejected);
        input->getConfirmButton()->click();
        QCoreApplication::processEvents();
        return input->result();
    });
    const auto runner = qScopeGuard([] { ProfileDialogs::setModalRunner({}); });
    // The creation dialog runs modally: the standard preset is chosen and created once it shows.
    QTimer poll;
    connect(&poll, &QTimer::timeout, dialog, [dialog, &poll] {
        // It takes clicks a moment after its first opening.
        if (QApplication::activeModalWidget() != dialog || !dialog->isEnabled())
            return;
        poll.stop();
        emit dialog->typePage()->selectType(1);
        dialog->createPage()->createCompenent()->createButton()->click();
    });
    poll.start(30);
    // A creation that does not finish fails the test rather than holding it in the dialog.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, dialog, [dialog] {
        if (dialog->isVisible())
            dialog->reject();
    });
    giveUp.start(15000);
    QTest::mouseClick(strip->addProfileButton(), Qt::LeftButton);
    QString made;
    const auto madeOne = [&] {
        for (const QString& name : ProfileManager::instance()->profileNamesList(kDeck))
            if (!before.contains(name))
                made = name;
        return !made.isEmpty();
    };
    if (!QTest::qWaitFor(madeOne, 10000))
        return QString();
    return made;
}

SettingsWindow* tst_SettingsProfiles::openProfiles()
{
    m_window->settingsHost().open(int(SettingsTab::Preset));
    SettingsWindow* settings = m_window->settingsHost().existingWindow();
    if (!settings || !QTest::qWaitFor([settings] { return settings->isVisible(); }, 5000))
        return nullptr;
    return settings;
}

ProfileWidget* tst_SettingsProfiles::settingsList() const
{
    SettingsWindow* settings = m_window->settingsHost().existingWindow();
    return settings && settings->presetPage() ? settings->presetPage()->findChild<ProfileWidget*>() : nullptr;
}

ProfileWidget* tst_SettingsProfiles::preferencesList() const
{
    SettingDialog* dialog = m_window->preferences().dialog();
    return dialog ? dialog->form().widget_profile : nullptr;
}

void tst_SettingsProfiles::profilesOfThisRunAreListed()
{
    QFETCH(QString, language);
    m_context->setLanguageCode(language);
    // As the application's event-loop method makes it: built, then started.
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    QTRY_VERIFY(m_window->findChild<ProfileMainWidget*>());
    QTRY_VERIFY(m_window->findChild<ProfileMainWidget*>()->addProfileButton()->isEnabled());

    // The settings opened once before any profile is made, as at the start of a run.
    SettingsWindow* settings = openProfiles();
    QVERIFY(settings);
    QTRY_VERIFY2(!rowsOf(settingsList()).isEmpty(), qPrintable(ProfileManager::instance()->profileNamesList(kDeck).join(", ")));
    const QStringList atStart = rowsOf(settingsList());
    QCOMPARE(atStart, ProfileManager::instance()->profileNamesList(kDeck));
    settings->closeSettings();
    m_window->preferences().show(true);
    QTRY_COMPARE(rowsOf(preferencesList()), atStart);
    m_window->preferences().dialog()->hide();

    // Made with "+" while the settings are closed: listed when they are opened again.
    const QString first = addWithPlus();
    QVERIFY(!first.isEmpty());
    settings = openProfiles();
    QVERIFY(settings);
    QTRY_VERIFY2(rowsOf(settingsList()).contains(first), qPrintable(rowsOf(settingsList()).join(", ")));
    QVERIFY(rowsOf(preferencesList()).contains(first));
    settings->closeSettings();

    // Made while the page is open: listed at once, once.
    settings = openProfiles();
    QVERIFY(settings);
    const QString second = addWithPlus();
    QVERIFY(!second.isEmpty());
    QTRY_VERIFY2(rowsOf(settingsList()).contains(second), qPrintable(rowsOf(settingsList()).join(", ")));
    QCOMPARE(rowsOf(settingsList()).count(second), 1);

    // Renamed and removed in the store, as the strip's tile menu asks it.
    const QString renamed = QStringLiteral("Renamed preset");
    ProfileManager::instance()->renameProfile(kDeck, first, renamed);
    QTRY_VERIFY(rowsOf(settingsList()).contains(renamed));
    QVERIFY(!rowsOf(settingsList()).contains(first));
    QVERIFY(rowsOf(preferencesList()).contains(renamed) && !rowsOf(preferencesList()).contains(first));
    ProfileManager::instance()->removeProfiles(kDeck, {renamed});
    QTRY_VERIFY(!rowsOf(settingsList()).contains(renamed));
    QVERIFY(!rowsOf(preferencesList()).contains(renamed));
    QCOMPARE(rowsOf(settingsList()), ProfileManager::instance()->profileNamesList(kDeck));
    QCOMPARE(rowsOf(preferencesList()), ProfileManager::instance()->profileNamesList(kDeck));

    // The page as a person sees it.
    const QString grabs = QStringLiteral(TAVELO_BUILD_DIR "/settingsprofiles");
    QVERIFY(QDir().mkpath(grabs));
    const QString path = grabs + QStringLiteral("/settings_profiles_%1.png").arg(language);
    QVERIFY(settings->grab().save(path));
    qInfo().noquote() << "Settings > Profiles grab:" << path;
    settings->closeSettings();
}

// Settings > Profiles > Delete on the device's only profile: nothing is asked or deleted, and a
// notice over the settings window says why in the user's language, while the window takes input.
void tst_SettingsProfiles::deletingTheOnlyProfileSaysWhy()
{
    ProfileManager* store = ProfileManager::instance();
    QStringList others = store->profileNamesList(kDeck);
    others.removeAll(QStringLiteral("Default Profile"));
    if (!others.isEmpty())
        store->removeProfiles(kDeck, others);
    QCOMPARE(store->profileNamesList(kDeck), QStringList{QStringLiteral("Default Profile")});
    m_context->setLanguageCode(QStringLiteral("de_DE"));
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    SettingsWindow* settings = openProfiles();
    QVERIFY(settings);
    QTRY_COMPARE(rowsOf(settingsList()), QStringList{QStringLiteral("Default Profile")});
    ProfileWidget* panel = settingsList();
    QStringList asked;
    ProfileDialogs::setModalRunner([&asked](QDialog* dialog) {
        asked << QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Accepted);
    });
    panel->form()->listWidget->item(0)->setSelected(true);

    QVERIFY(panel->form()->pushButton_remove->isEnabled());
    QTest::ignoreMessage(QtWarningMsg, "ProfileWidget: delete refused, it would leave the device without a profile");
    QTest::mouseClick(panel->form()->pushButton_remove, Qt::LeftButton);
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(", ")));
    auto* notice = settings->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->parentWidget(), settings->window());
    QStringList shown;
    for (const QLabel* label : notice->findChildren<QLabel*>())
        shown << label->text();
    QVERIFY2(shown.join(' ').contains(QStringLiteral("daher kann sein letztes Profil nicht gelöscht werden")),
             qPrintable(shown.join(' ')));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(rowsOf(panel), QStringList{QStringLiteral("Default Profile")});
    QCOMPARE(store->profileNamesList(kDeck), QStringList{QStringLiteral("Default Profile")});
    // The menu's Delete says the same.
    QTest::ignoreMessage(QtWarningMsg, "ProfileWidget: delete refused, it would leave the device without a profile");
    QMetaObject::invokeMethod(panel, "onShowMenu", Q_ARG(QPoint, QPoint()));
    QAction* remove = panel->menu()->actions().value(0);
    QVERIFY(remove && remove->isEnabled());
    remove->trigger();
    panel->menu()->hide();
    QVERIFY(asked.isEmpty());
    QCOMPARE(store->profileNamesList(kDeck), QStringList{QStringLiteral("Default Profile")});
    QTRY_VERIFY_WITH_TIMEOUT(!settings->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName)), 10000);
    settings->closeSettings();
}

void tst_SettingsProfiles::returnDeletesNoProfile_data()
{
    // The window whose profile list is used: the settings window or the preferences dialog.
    QTest::addColumn<bool>("settings");
    QTest::newRow("Settings > Profiles") << true;
    QTest::newRow("Preferences > Profiles") << false;
}

// Return where a selected profile is shown deletes nothing: the list's window runs no delete on
// it, and the question Delete asks takes Return as Cancel. "Default Profile" was lost by two
// presses of Return.
void tst_SettingsProfiles::returnDeletesNoProfile()
{
    QFETCH(bool, settings);
    ProfileManager* store = ProfileManager::instance();
    const QString second = QStringLiteral("Second preset");
    if (!store->profileNamesList(kDeck).contains(second))
        store->createProfile(kDeck, second, QPixmap(), QString());
    const QStringList profiles = store->profileNamesList(kDeck);
    QVERIFY(profiles.contains(QStringLiteral("Default Profile")) && profiles.contains(second));
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    ProfileWidget* panel = nullptr;
    if (settings) {
        QVERIFY(openProfiles());
        panel = settingsList();
    } else {
        m_window->preferences().show(true);
        SettingDialog* dialog = m_window->preferences().dialog();
        QVERIFY(dialog);
        dialog->form().tabWidget->setCurrentWidget(dialog->form().tab_3);
        panel = preferencesList();
    }
    QVERIFY(panel);
    QWidget* window = panel->window();
    QTRY_VERIFY(panel->isVisible());
    QTRY_COMPARE(rowsOf(panel), profiles);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    // The user's answer to every question: Return, where the keyboard is.
    QStringList asked;
    ProfileDialogs::setModalRunner([&asked](QDialog* dialog) {
        asked << QString::fromLatin1(dialog->metaObject()->className());
        QWidget* keys = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(keys, Qt::Key_Return);
        return dialog->result();
    });
    // Nor does Return choose a file to import.
    ProfileDialogs::setOpenFileChooser([&asked](QWidget*, const QString&, const QString&, const QString&) {
        asked << QStringLiteral("import file chooser");
        return QString();
    });
    const auto chooser = qScopeGuard([] { ProfileDialogs::setOpenFileChooser({}); });
    // The "Default Profile" row, clicked: the list has the keyboard.
    QListWidget* list = panel->form()->listWidget;
    const int row = profiles.indexOf(QStringLiteral("Default Profile"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QTRY_VERIFY(list->item(row)->isSelected());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));

    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(", ")));
    QVERIFY(!window->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName)));
    QCOMPARE(store->profileNamesList(kDeck), profiles);

    // Delete asks; Return answers Cancel.
    QTest::mouseClick(panel->form()->pushButton_remove, Qt::LeftButton);
    QCOMPARE(asked, QStringList{QStringLiteral("ConfirmDialogImpl")});
    QCOMPARE(store->profileNamesList(kDeck), profiles);
    QCOMPARE(rowsOf(panel), profiles);
    // Return once more, now on the Delete button the click gave the keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(store->profileNamesList(kDeck), profiles);
    if (settings)
        m_window->settingsHost().existingWindow()->closeSettings();
    else
        m_window->preferences().dialog()->hide();
}

// A linked profile keeps its application's icon, taken when it was linked: Settings > Profiles
// shows that icon, as the profile strip does, both in the list it fills when opened and in the
// row a profile made while it is open adds.
void tst_SettingsProfiles::linkedProfileShowsItsIcon()
{
    ProfileManager* store = ProfileManager::instance();
    QPixmap picture(64, 64);
    picture.fill(QColor(200, 30, 40));
    const QString linked = QStringLiteral("Linked to an application");
    const QString added = QStringLiteral("Linked while open");
    const auto drop = qScopeGuard([&] { store->removeProfiles(kDeck, {linked, added}); });
    store->createProfile(kDeck, linked, picture, QStringLiteral("/usr/bin/true"));
    QTRY_VERIFY(store->containsProfileName(kDeck, linked));
    m_context->setLanguageCode(QStringLiteral("en_US"));
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    SettingsWindow* settings = openProfiles();
    QVERIFY(settings);
    const auto iconOf = [this](const QString& name) {
        ProfileWidget* panel = settingsList();
        for (int i = 0; panel && i < panel->form()->listWidget->count(); ++i) {
            QListWidgetItem* row = panel->form()->listWidget->item(i);
            if (row->text() == name)
                return row->data(ProfileListRoles::AppIconRole).value<QIcon>().pixmap(24, 24).toImage();
        }
        return QImage();
    };
    const QColor red(200, 30, 40);
    QTRY_VERIFY2(!iconOf(linked).isNull(), qPrintable(rowsOf(settingsList()).join(", ")));
    QCOMPARE(iconOf(linked).pixelColor(12, 12), red);

    store->createProfile(kDeck, added, picture, QStringLiteral("/usr/bin/false"));
    QTRY_VERIFY2(!iconOf(added).isNull(), qPrintable(rowsOf(settingsList()).join(", ")));
    QCOMPARE(iconOf(added).pixelColor(12, 12), red);
    settings->closeSettings();
}

// The two imports of a profile file, "Import Local Profile" of the strip's "+" and the Import of
// Settings > Profiles, in a home without a Downloads folder: each chooser opens in a folder that
// exists, its file name field empty. (Qt's dialog takes a start path that is no folder for a file
// name: it wrote "Downloads" into the field.)
void tst_SettingsProfiles::importChoosersOpenInAFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QVERIFY2(!QFileInfo::exists(downloads), qPrintable(downloads));
    m_context->setLanguageCode(QStringLiteral("en_US"));
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    QTRY_VERIFY(m_window->findChild<ProfileMainWidget*>());

    // Each chooser as it shows, turned down once seen.
    QStringList seen;
    QTimer watch;
    connect(&watch, &QTimer::timeout, m_window.get(), [&seen] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString folder = chooser->directory().absolutePath();
        seen << QStringLiteral("%1|%2|%3")
                    .arg(QFileInfo(folder).isDir() ? QStringLiteral("folder") : folder,
                         name ? name->text() : QStringLiteral("no name field"), chooser->windowTitle());
        chooser->reject();
    });
    watch.start(30);

    ProfileCreateDialog* dialog = m_window->findChild<ProfileMainWidget*>()->createDialog();
    dialog->setProduct(kDeck);
    emit dialog->typePage()->selectType(4);
    QTRY_COMPARE(seen.size(), 1);

    SettingsWindow* settings = openProfiles();
    QVERIFY(settings);
    QTRY_VERIFY(settingsList());
    QTest::mouseClick(settingsList()->form()->pushButton, Qt::LeftButton);
    QTRY_COMPARE(seen.size(), 2);
    for (const QString& chooser : std::as_const(seen))
        QVERIFY2(chooser.startsWith(QLatin1String("folder||")), qPrintable(chooser));
    settings->closeSettings();
}

void tst_SettingsProfiles::theStripsDeleteQuestionAnswersTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// The question Delete of a tile's menu in the profile strip asks takes the keys where the
// keyboard is: Return and Escape alike answer Cancel, and the profile stays. The question was
// shown (to be placed over the window) before it was made modal, so it never had the keyboard and
// both keys went to the window.
void tst_SettingsProfiles::theStripsDeleteQuestionAnswersTheKeyboard()
{
    QFETCH(int, key);
    ProfileManager* store = ProfileManager::instance();
    const QString second = QStringLiteral("Second preset");
    if (!store->profileNamesList(kDeck).contains(second))
        store->createProfile(kDeck, second, QPixmap(), QString());
    const QStringList profiles = store->profileNamesList(kDeck);
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    // As the application's event-loop method hands the window to its parts once started.
    qApp->setProperty("MainWindowPtr", QVariant::fromValue(m_window.get()));
    const auto handedBack = qScopeGuard([] { qApp->setProperty("MainWindowPtr", QVariant()); });
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* strip = m_window->findChild<ProfileListWidget*>();
    QVERIFY(strip);
    ProfileCompenent* tile = nullptr;
    QTRY_VERIFY(strip->count() == profiles.size() && (tile = strip->tile(profiles.indexOf(second))));

    // The user's key, sent where the keyboard is once the question shows; a question the key
    // leaves open is closed after a while so that the run goes on, and counted as unanswered.
    QString asked;
    bool blocks = false;
    bool answered = false;
    QTimer press;
    press.setInterval(20);
    connect(&press, &QTimer::timeout, this, [&] {
        ConfirmDialogImpl* question = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            question = !question && top->isVisible() ? qobject_cast<ConfirmDialogImpl*>(top) : question;
        if (!question)
            return;
        press.stop();
        asked = QString::fromLatin1(question->metaObject()->className());
        // The window behind it takes no input while it asks.
        blocks = QApplication::activeModalWidget() == question;
        // A user reads the question first: the keyboard goes to it meanwhile, if it ever does.
        QTest::qWaitFor([question] { return QGuiApplication::focusWindow() == question->windowHandle(); }, 2000);
        if (QWindow* keyboard = QGuiApplication::focusWindow())
            QTest::keyClick(keyboard, Qt::Key(key));
        answered = QTest::qWaitFor([&] { return !question->isVisible(); }, 2000);
        if (!answered)
            question->reject();
    });
    press.start();
    // The tile's menu, opened by its arrow, and its Delete row clicked, as a user does.
    QTest::mouseClick(tile->menuButton(), Qt::LeftButton);
    QTRY_VERIFY(tile->menu()->isVisible());
    QWidget* row = tile->deleteAction()->defaultWidget();
    QTRY_VERIFY(row->isVisible() && !row->rect().isEmpty());
    QTest::mouseMove(row);
    QTest::mouseClick(row, Qt::LeftButton);
    QTRY_VERIFY(!asked.isEmpty());
    QTRY_VERIFY(!press.isActive() && !QApplication::activeModalWidget());
    press.stop();
    QCOMPARE(asked, QStringLiteral("ConfirmDialogImpl"));
    QVERIFY2(answered, "the question did not take the key");
    QVERIFY2(blocks, "the question leaves the window behind it open to the keyboard and the mouse");
    QCOMPARE(store->profileNamesList(kDeck), profiles);
    QCOMPARE(strip->count(), profiles.size());
}

QTEST_MAIN(tst_SettingsProfiles)
#include "tst_settingsprofiles.moc"

