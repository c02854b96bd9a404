// Return runs no command that deletes or discards, on the windows the program builds and starts:
// each such button, reached with the keyboard, takes no Return, and each question that confirms
// such a command answers Return with Cancel, wherever the keyboard is when it shows.
#include "bundlehome.h"
#include "knowndeck.h"
#include "tavelodeck.h"
#include "settingswindowhost.h"
#include "windowpreferences.h"

#include <appcontext.h>
#include <confirmdialogimpl.h>
#include <modaldialogrunner.h>
#include <pluginwidget.h>
#include <profiledialogs.h>
#include <profilemanager.h>
#include <profilewidget.h>
#include <profilewidgetpresetpanel.h>
#include <settingdialog.h>
#include <settingscheckbox.h>
#include <settingspanelpages.h>
#include <settingsstrings.h>
#include <settingsstylepage.h>
#include <settingstab.h>
#include <settingstextbutton.h>
#include <settingswindow.h>
#include <updatedlg.h>

#include <ui/mac/ui_profilewidget.h>

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
const QString kDeck = QStringLiteral("01aaaqz31000000d1");

// Brings the tab or page that holds the widget to the front of each tab widget above it.
void showTabOf(QWidget* widget)
{
    for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()); tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

QPushButton* buttonWithText(QWidget* window, const QString& text)
{
    if (!window)
        return nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == text && button->isVisibleTo(window))
            return button;
    return nullptr;
}

QPushButton* dangerButton(QWidget* window)
{
    if (!window)
        return nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->property("variant").toString() == QLatin1String("danger") && button->isVisible())
            return button;
    return nullptr;
}
}  // namespace

class tst_DestructiveCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void returnRunsNoDestructiveCommand_data();
    void returnRunsNoDestructiveCommand();

private:
    // The window of the program, built and started as its event loop starts it.
    void startWindow();
    SettingsWindow* openSettings(SettingsTab tab);
    SettingDialog* openPreferences();
    // The button of a row, on the window that shows it.
    QPushButton* button(const QString& site);
    // Shows the question of a row, as the program asks it.
    void ask(const QString& site);

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
    std::unique_ptr<updatedlg> m_update;
};

void tst_DestructiveCommands::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    // The panels the program's main() lends the settings, made the same way.
    const auto pluginPanel = [](QWidget* parent) -> QWidget* { return new PluginWidget(parent); };
    SettingsPluginPage::setPanelFactory(pluginPanel);
    SettingDialog::setPluginPanelFactory(pluginPanel);
    SettingsPresetPage::setPanelFactory([](QWidget* parent) { return new ProfileWidgetPresetPanel(parent); });
    ProfileWidget::setControlFactories([](QWidget* parent) { return new SettingsTextButton(parent); },
                                       [](QWidget* parent) { return new SettingsCheckbox(parent); });
    QVERIFY(startWithKnownDeck(m_context, kDeck));
}

void tst_DestructiveCommands::cleanup()
{
    ModalDialogRunner::setRunner({});
    ProfileDialogs::setModalRunner({});
    m_update.reset();
    m_window.reset();
}

void tst_DestructiveCommands::cleanupTestCase()
{
    qApp->setProperty("AppContext", QVariant());
}

void tst_DestructiveCommands::startWindow()
{
    // The deck and its two profiles, as a row that let a delete through would not leave them.
    DeviceManager& devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), kDeck, QString());
    QVERIFY(devices.AddDeviceToProfile(kDeck, QStringLiteral("Q310")));
    devices.setCurrentDevice(kDeck);
    for (const QString& name : {QStringLiteral("Default Profile"), QStringLiteral("Second preset")})
        if (!ProfileManager::instance()->profileNamesList(kDeck).contains(name))
            ProfileManager::instance()->createProfile(kDeck, name, QPixmap(), QString());
    m_window = std::make_unique<TaveloDeck>();
    m_window->startUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

SettingsWindow* tst_DestructiveCommands::openSettings(SettingsTab tab)
{
    m_window->settingsHost().open(int(tab));
    SettingsWindow* settings = m_window->settingsHost().existingWindow();
    if (!settings || !QTest::qWaitFor([settings] { return settings->isVisible(); }, 5000))
        return nullptr;
    return settings;
}

SettingDialog* tst_DestructiveCommands::openPreferences()
{
    m_window->preferences().show(true);
    SettingDialog* dialog = m_window->preferences().dialog();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return nullptr;
    return dialog;
}

QPushButton* tst_DestructiveCommands::button(const QString& site)
{
    if (site == QLatin1String("settings: delete the device")) {
        SettingsWindow* settings = openSettings(SettingsTab::Device);
        QPushButton* found = nullptr;
        QTest::qWaitFor([&] { return (found = dangerButton(settings)) != nullptr; }, 5000);
        return found;
    }
    if (site == QLatin1String("settings: reset the style")) {
        SettingsWindow* settings = openSettings(SettingsTab::Style);
        return settings ? buttonWithText(settings->stylePage(), SettingsStrings::styleResetButton()) : nullptr;
    }
    if (site == QLatin1String("settings: remove a plug-in")) {
        SettingsWindow* settings = openSettings(SettingsTab::Plugin);
        auto* plugins = settings ? settings->findChild<PluginWidget*>() : nullptr;
        return plugins ? plugins->findChild<QPushButton*>(QStringLiteral("pushButton_remove")) : nullptr;
    }
    if (site == QLatin1String("settings: delete a profile")) {
        SettingsWindow* settings = openSettings(SettingsTab::Preset);
        auto* profiles = settings && settings->presetPage() ? settings->presetPage()->findChild<ProfileWidget*>() : nullptr;
        return profiles ? profiles->form()->pushButton_remove : nullptr;
    }
    SettingDialog* preferences = openPreferences();
    if (!preferences)
        return nullptr;
    if (site == QLatin1String("preferences: delete the device"))
        return preferences->form().delDevBtn;
    if (site == QLatin1String("preferences: reset the title font"))
        return preferences->form().btnReset;
    if (site == QLatin1String("preferences: delete a profile"))
        return preferences->form().widget_profile->form()->pushButton_remove;
    return nullptr;
}

void tst_DestructiveCommands::ask(const QString& site)
{
    if (site == QLatin1String("settings: the device's delete question")) {
        if (QPushButton* remove = button(QStringLiteral("settings: delete the device")))
            QTest::mouseClick(remove, Qt::LeftButton);
    } else if (site == QLatin1String("preferences: the device's delete question")) {
        QPushButton* remove = button(QStringLiteral("preferences: delete the device"));
        if (remove) {
            showTabOf(remove);
            QTest::mouseClick(remove, Qt::LeftButton);
        }
    } else if (site == QLatin1String("a forced upgrade's cancel question")) {
        // The update dialog as the update check makes it for a version the service marks as a must.
        m_update = std::make_unique<updatedlg>();
        m_update->setObjectName(QStringLiteral("updatedlg"));
        m_update->setAttribute(Qt::WA_DeleteOnClose, false);
        m_update->setContext(QStringLiteral("99.0.0"), QString::fromLatin1(AppContext::kAppVersion));
        m_update->setForceUpdate(true);
        m_update->show();
        QTRY_VERIFY(m_update->isVisible());
        m_update->close();
    } else if (site == QLatin1String("a profile's delete question, its confirm button")) {
        if (QPushButton* remove = button(QStringLiteral("settings: delete a profile"))) {
            auto* profiles = qobject_cast<ProfileWidget*>(remove->window()->findChild<ProfileWidget*>());
            QListWidget* list = profiles ? profiles->form()->listWidget : nullptr;
            if (list && list->count() > 1)
                list->setCurrentRow(list->count() - 1);
            QTest::mouseClick(remove, Qt::LeftButton);
        }
    }
}

void tst_DestructiveCommands::returnRunsNoDestructiveCommand_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("question");  // a question that confirms the command, or its button
    QTest::addColumn<bool>("tabToConfirm");  // the keyboard moved to the question's confirm button first
    for (const char* site : {"settings: delete the device", "settings: reset the style", "settings: remove a plug-in",
                             "settings: delete a profile", "preferences: delete the device",
                             "preferences: reset the title font", "preferences: delete a profile"})
        QTest::newRow(site) << QString::fromLatin1(site) << false << false;
    QTest::newRow("settings: the device's delete question") << "settings: the device's delete question" << true << false;
    QTest::newRow("preferences: the device's delete question")
        << "preferences: the device's delete question" << true << false;
    QTest::newRow("a forced upgrade's cancel question") << "a forced upgrade's cancel question" << true << false;
    QTest::newRow("a profile's delete question, its confirm button")
        << "a profile's delete question, its confirm button" << true << true;
}

void tst_DestructiveCommands::returnRunsNoDestructiveCommand()
{
    QFETCH(QString, site);
    QFETCH(bool, question);
    QFETCH(bool, tabToConfirm);
    startWindow();
    if (QTest::currentTestFailed())
        return;
    // Every question is run as the program runs it, with Return pressed where the keyboard is once
    // it has the keyboard; one the key leaves open is closed so that the run goes on.
    QStringList answers;
    const auto answerWithReturn = [&answers, tabToConfirm](QDialog* dialog) {
        // A forced update dialog runs itself modally as it shows: here it only shows.
        if (qobject_cast<updatedlg*>(dialog)) {
            dialog->QDialog::show();
            return 0;
        }
        QTimer::singleShot(0, dialog, [dialog, tabToConfirm, &answers] {
            QTest::qWaitFor([dialog] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, 2000);
            auto* confirm = qobject_cast<ConfirmDialogImpl*>(dialog);
            if (tabToConfirm && confirm && confirm->getConfirmButton())
                confirm->getConfirmButton()->setFocus(Qt::TabFocusReason);
            if (QWindow* keyboard = QGuiApplication::focusWindow())
                QTest::keyClick(keyboard, Qt::Key_Return);
            if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 2000)) {
                answers << QStringLiteral("left open");
                dialog->reject();
            }
        });
        const int result = dialog->exec();
        answers << (result == QDialog::Accepted ? QStringLiteral("accepted") : QStringLiteral("cancelled"));
        return result;
    };
    // Where a button is the row, a question its click would ask is answered Cancel, and counted.
    const auto refuse = [&answers](QDialog*) {
        answers << QStringLiteral("asked");
        return int(QDialog::Rejected);
    };
    ModalDialogRunner::setRunner(question ? ModalDialogRunner::Runner(answerWithReturn) : ModalDialogRunner::Runner(refuse));
    ProfileDialogs::setModalRunner(question ? ProfileDialogs::ModalRunner(answerWithReturn) : ProfileDialogs::ModalRunner(refuse));

    if (question) {
        ask(site);
        QCOMPARE(answers, QStringList{QStringLiteral("cancelled")});
        if (m_update)
            QVERIFY(m_update->isVisible());
        QCOMPARE(DeviceManager::instance().deviceType(kDeck), QStringLiteral("Q310"));
        return;
    }
    QPointer<QPushButton> target = button(site);
    QVERIFY2(target, qPrintable(site));
    showTabOf(target);
    QTRY_VERIFY(target->isVisible() && target->isEnabled());
    QWidget* window = target->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Reached with Tab, as the keyboard reaches it.
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target));
    QSignalSpy clicks(target.data(), &QPushButton::clicked);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Enter);
    QCOMPARE(clicks.size(), 0);
    QVERIFY2(answers.isEmpty(), qPrintable(answers.join(QStringLiteral(", "))));
}

QTEST_MAIN(tst_DestructiveCommands)
#include "tst_destructivecommands.moc"
