#include "bundlehome.h"
#include "recordinghttpserver.h"
#include "dispatchfakes.h"
#include "quickreadability.h"
#include "windowreadability.h"
#include "simulateddeckpeer.h"

#include <accountdialog.h>
#include "actiontreewidget.h"
#include "baseeditor.h"
#include "confirmdialogimpl.h"
#include "datapaths.h"
#include "devicecontrolregistry.h"
#include "dinfohelper.h"
#include "dialog.h"
#include "fonteditor.h"
#include "inputdialogimpl.h"
#include "itembeanbutton.h"
#include "itembeanbuttoneditor.h"
#include "orderitemwidget.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "pluginwidget.h"
#include "profilecreatedialog.h"
#include "profilelistwidget.h"
#include "profilemainwidget.h"
#include "profilewidget.h"
#include "profilewidgetpresetpanel.h"
#include "progressdialogimpl.h"
#include "settingdialog.h"
#include "settingscheckbox.h"
#include "settingspanelpages.h"
#include "settingstextbutton.h"
#include "settingswindow.h"
#include "tavelodeck.h"

#include <accountdialog.h>
#include "toast.h"
#include "toastdialogimpl.h"
#include "actionringguide.h"
#include "turnletguidedialog.h"
#include "searchwindow.h"
#include "toolalarmdialog.h"
#include "tourguideex.h"
#include "typecontrol.h"

#include <bluetoothnodevicefounddlg.h>
#include <deviceconnectingdlg.h>
#include <devicecontroller.h>
#include <devicelistdialog.h>
#include <devicenetworkguidedlg.h>
#include <deviceofflinedlg.h>
#include <guidedialogs.h>
#include <tikoradevicemanager.h>
#include <tikoraloadingdialog.h>
#include <wifichecker.h>
#include <wificonfigdlg.h>

#include <apptheme.h>
#include <appcontext.h>
#include <devicemanager.h>
#include <deckframecodec.h>
#include <settingsstore.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QJsonDocument>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <marketplacewidget.h>
#include <placewidget.h>
#include <productinformationwidget.h>
#include <networkaccessmanager.h>

#include <QJsonArray>
#include <QTcpServer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTabWidget>
#include <iconlibrarywindow.h>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
const QString kDeck = QStringLiteral("01aaaqz31000000aa");

// Lets queued layouts and polishing run before a window is judged.
void settle(QWidget* window)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// An editor opens below the board at its size hint: its form shows whole, with nothing hidden
// behind a scroll of its own (the hotkey editors' accessibility notice once pushed their last
// rows out of sight so).
QStringList formsCutOff(QWidget* editor)
{
    QStringList found;
    for (QScrollArea* area : editor->findChildren<QScrollArea*>()) {
        QWidget* form = area->widget();
        if (area->isVisible() && form && form->height() > area->viewport()->height() + 1)
            found << QStringLiteral("%1: the form needs %2 px, %3 px show")
                         .arg(area->objectName())
                         .arg(form->height())
                         .arg(area->viewport()->height());
    }
    return found;
}

QString grabFolder()
{
    return QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(QStringLiteral("readability"));
}

QString fileNameFor(const QString& row)
{
    QString name = row;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return grabFolder() + QLatin1Char('/') + name + QStringLiteral(".png");
}

// The picture files a style sheet names (image, border-image, background): a missing one leaves
// a plain ground where the picture belongs, with nothing but a log line to tell.
QStringList missingStyleSheetPictures(const QString& who, const QString& styleSheet)
{
    static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?([^'\")]+?)['\"]?\\s*\\)"));
    QStringList found;
    for (auto match = url.globalMatch(styleSheet); match.hasNext();) {
        QString file = match.next().captured(1).trimmed();
        if (file.startsWith(QLatin1String("qrc:")))
            file.remove(0, 3);
        if (!QFile::exists(file))
            found << QStringLiteral("%1: its style sheet names %2, which is not there").arg(who, file);
    }
    return found;
}

// Buttons whose icon, and widgets whose style sheet, name a picture file that is not there draw
// an empty square or a plain ground. Hidden widgets count too: they show the picture once shown.
QStringList hollowPictures(QWidget* root)
{
    QStringList found;
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->icon().isNull() && button->icon().pixmap(QSize(16, 16)).isNull())
            found << QStringLiteral("%1: its icon has no picture").arg(button->objectName());
    }
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        const QString who = widget->objectName().isEmpty() ? QLatin1String(widget->metaObject()->className())
                                                           : widget->objectName();
        found += missingStyleSheetPictures(who, widget->styleSheet());
    }
    found += missingStyleSheetPictures(QStringLiteral("the program's style sheet"), qApp->styleSheet());
    found.removeDuplicates();
    return found;
}

// The problems of a shown window or part of one, with a grab kept for people to look at.
// Gives every empty field and list of the shown part a line to show, as a user sees them once in
// use: an empty list or field, or a read-only one showing only its placeholder, would otherwise
// pass with nothing judged. Signals stay blocked, so nothing is stored or sent.
void fillForJudging(QWidget* root)
{
    const QString sample = QStringLiteral("Sample 示例 1");
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible())
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const QSignalBlocker blocker(combo);
            if (combo->count() == 0)
                combo->addItem(sample);
            if (combo->currentIndex() < 0)
                combo->setCurrentIndex(0);
            if (combo->isEditable() && combo->lineEdit() && combo->lineEdit()->text().isEmpty())
                combo->lineEdit()->setText(sample);
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            const QSignalBlocker blocker(list);
            if (list->count() == 0)
                list->addItem(sample);
        } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            const QSignalBlocker blocker(tree);
            if (tree->topLevelItemCount() == 0)
                tree->addTopLevelItem(new QTreeWidgetItem(QStringList{sample}));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QSignalBlocker blocker(edit);
            if (edit->text().isEmpty() && !qobject_cast<QComboBox*>(edit->parentWidget()))
                edit->setText(sample);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            const QSignalBlocker blocker(plain);
            if (plain->toPlainText().isEmpty())
                plain->setPlainText(sample);
        } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
            const QSignalBlocker blocker(rich);
            if (rich->toPlainText().isEmpty())
                rich->setPlainText(sample);
        }
    }
}

// The drop-down lists of the part's selection boxes, opened one by one as a user opens them.
QStringList dropDownProblems(QWidget* root)
{
    QStringList found;
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        if (!combo->isVisible() || !combo->isEnabled() || combo->count() == 0)
            continue;
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) {
            combo->hidePopup();
            continue;
        }
        // The rows as the list draws them unselected: the highlight of the current row is the
        // style's selection colour, not the list's own ground.
        if (view->selectionModel())
            view->selectionModel()->clear();
        view->setCurrentIndex(QModelIndex());
        settle(view->window());
        for (const QString& problem : Readability::widgetProblems(view))
            found << QStringLiteral("drop-down list of %1: %2").arg(Readability::nameOf(combo), problem);
        combo->hidePopup();
        if (!QTest::qWaitFor([view] { return !view->isVisible(); }, 2000))
            found << QStringLiteral("drop-down list of %1 stays open").arg(Readability::nameOf(combo));
    }
    return found;
}

QStringList judge(QWidget* root, const QString& row)
{
    settle(root->window());
    fillForJudging(root);
    settle(root->window());
    root->grab().save(fileNameFor(row));
    return Readability::problems(root) + dropDownProblems(root) + hollowPictures(root);
}

// Runs `open`, which shows a modal window and returns once it is closed. While it is open the
// window is judged by `inspect`, then rejected.
QStringList judgeModal(const std::function<void()>& open, const char* className,
                       const std::function<QStringList(QWidget*)>& inspect)
{
    QStringList found;
    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A window-modal dialog is modal to its parent only: looked for among the windows.
        QWidget* modal = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits(className) && top->isVisible())
                modal = top;
        if (!modal) {
            // Whatever else opened instead goes, so that the run goes on.
            if (waited.elapsed() > 15000) {
                poll.stop();
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog->isModal()) {
                        found << QStringLiteral("a %1 opened instead").arg(QLatin1String(top->metaObject()->className()));
                        dialog->reject();
                    }
            }
            return;
        }
        poll.stop();
        seen = true;
        found = inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    poll.start();
    open();
    poll.stop();
    if (!seen)
        found << QStringLiteral("no %1 opened").arg(QLatin1String(className));
    return found;
}
}  // namespace

// Every window and editor a user can open from the main window, opened the way the program
// opens it under the program's palette and style sheet: each text contrasts with what is behind
// it and fits its widget.
class tst_WindowReadability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void windows_data();
    void windows();
    void editors_data();
    void editors();
    void transparentButtonsShowTheirGround();

private:
    ItemBeanButton* dropOnKey(const QString& action);
    BaseEditor* openEditor(const QString& action);
    FontEditor* openTitleStylePopup();
    QWidget* openContainer(const QString& action);
    BaseEditor* dropStepIntoContainer(const QString& container, const QString& action);
    QStringList judgeDialog(BaseDialog* dialog, const QString& row);
    QStringList judgeOnboarding(const QString& row);

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    SimulatedDeckPeer m_deck;
    QTimer m_deckReader;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_WindowReadability::initTestCase()
{
    // The panels the program's main() lends the settings and the preferences, made the same way,
    // so that their pages are judged with what a user sees on them.
    const auto pluginPanel = [](QWidget* parent) -> QWidget* { return new PluginWidget(parent); };
    SettingsPluginPage::setPanelFactory(pluginPanel);
    SettingDialog::setPluginPanelFactory(pluginPanel);
    SettingsPresetPage::setPanelFactory([](QWidget* parent) { return new ProfileWidgetPresetPanel(parent); });
    ProfileWidget::setControlFactories([](QWidget* parent) { return new SettingsTextButton(parent); },
                                       [](QWidget* parent) { return new SettingsCheckbox(parent); });
    // The preset page offers the export of a preset's texts for translation, as with the
    // program's --translateExport, so that its language chooser is judged too.
    ProfileWidget::setTranslateExportOffered([] { return true; });
    AppTheme::apply(*qApp);
    QVERIFY(m_home.isValid());
    const QString dataRoot = prepareBundleHome(m_home);
    QVERIFY(!dataRoot.isEmpty());
    QVERIFY(copyFolder(QStringLiteral(TAVELO_BUNDLE_PLUGINS_DIR), DataPaths::dataRoot() + QStringLiteral("System/Plugins")));
    QVERIFY(QDir().mkpath(grabFolder()));
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
    SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication())
        ->setValue(QStringLiteral("ServiceSite"), QStringLiteral("https://service.example.test"));
    // The window is judged with the deck these rows register, not with the stand-in deck the
    // program ships for a start without any device (the lifecycle test covers that start): a
    // returning user's deck, the stored current device, plugged in once the window is up.
    DeviceManager& devices = DeviceManager::instance();
    QVERIFY(devices.removeDeviceByUUID(QStringLiteral("20GBQ310")));
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), kDeck, QString());
    QVERIFY(devices.AddDeviceToProfile(kDeck, QStringLiteral("Q310")));
    addDeviceWithProfile(kDeck, QStringLiteral("Q310"), QStringLiteral("Default"), 2);
    devices.setCurrentDevice(kDeck);
    QVERIFY(m_deck.listen(m_home.filePath(QStringLiteral("decks/")) + kDeck + QStringLiteral(".sock")));
    m_window = std::make_unique<TaveloDeck>();
    QCOMPARE(m_window->currentDeviceSerial(), kDeck);
    m_window->resize(1280, 768);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->keyButtons().contains(QStringLiteral("0_0")));

    // The deck link as the program's start-up starts it; the deck answers who it is, and what
    // the window sends it from then on is read and dropped.
    m_window->startDeckLink();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->openDecks().contains(kDeck), 10000);
    QVERIFY(m_deck.acceptHost());
    QElapsedTimer asked;
    asked.start();
    bool greeted = false;
    while (!greeted && asked.elapsed() < 10000) {
        const QByteArray report = m_deck.readReport(50);
        greeted = report.size() > 3 && uint8_t(report.at(3)) == DeckProtocol::GETBASE;
        QCoreApplication::processEvents();
    }
    QVERIFY(greeted);
    QVERIFY(m_deck.sendReport(SimulatedDeckPeer::deckReport(
        3, DeckProtocol::GETBASE, QStringLiteral("{\"SerialNumber\":\"%1\",\"Dversion\":\"2.0.3\"}").arg(kDeck).toUtf8())));
    QObject::connect(&m_deckReader, &QTimer::timeout, [this] {
        while (!m_deck.readReport(0).isEmpty()) {
        }
    });
    m_deckReader.start(20);
    QTRY_COMPARE(m_window->form().device_tool->text(), TaveloDeck::tr("已连接"));
    QVERIFY(m_window->isRunning(kDeck));
    // The first-use tour over the window, skipped as a user skips it; its row shows it again.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->guides().tourGuide() && m_window->guides().tourGuide()->isVisible(), 10000);
    m_window->guides().tourGuide()->onSkipClicked();
    QVERIFY(!m_window->guides().tourGuide()->isVisible());
}

// A style sheet property Qt does not know is dropped with a warning, and the look it was meant
// for with it.
void tst_WindowReadability::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^Unknown property")));
}

// As a user does: the action dragged from the catalogue onto a key. A dropped folder opens at
// once and a key holding a folder or a back key takes no later drop: those rows each take a key of
// their own, the others share the first.
ItemBeanButton* tst_WindowReadability::dropOnKey(const QString& action)
{
    const QString cell = action.endsWith(QLatin1String(".page.folder")) ? QStringLiteral("1_0")
                         : action.endsWith(QLatin1String(".page.back")) ? QStringLiteral("2_0")
                                                                        : QStringLiteral("0_0");
    auto* key = qobject_cast<ItemBeanButton*>(m_window->keyButtons().value(cell).data());
    if (!key)
        return nullptr;
    QMimeData mime;
    mime.setData(QStringLiteral("application/plugin_action"), action.toUtf8());
    mime.setData(QStringLiteral("application/plugin_action_type"), "Keypad");
    // The key's states with their pictures, as the catalogue's drag carries them.
    mime.setData(QStringLiteral("application/plugin_view_param"),
                 QJsonDocument(m_window->catalogue().actionTree()->GetActionViewParam(action, 0)).toJson());
    QDragEnterEvent enter(key->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &enter);
    QDropEvent drop(QPointF(key->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Replacing the key's earlier action may be asked about first: the question is answered yes.
    QTimer answer;
    answer.setInterval(100);
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog->isModal())
                dialog->accept();
    });
    answer.start();
    QApplication::sendEvent(key, &drop);
    answer.stop();
    return key;
}

// The action dropped on a key, then the key clicked: its editor.
// The square next to Title in the Website editor, clicked as a user does: its popup, once shown.
FontEditor* tst_WindowReadability::openTitleStylePopup()
{
    BaseEditor* editor = openEditor(QStringLiteral("com.tavelo.tavelodeck.system.website"));
    auto* button = editor ? editor->findChild<QPushButton*>(QStringLiteral("title_popup")) : nullptr;
    if (!button)
        return nullptr;
    button->click();
    FontEditor* popup = editor->fontEditor();
    if (!popup || !QTest::qWaitFor([popup] { return popup->isVisible(); }))
        return nullptr;
    return popup;
}

BaseEditor* tst_WindowReadability::openEditor(const QString& action)
{
    ItemBeanButton* key = dropOnKey(action);
    if (!key)
        return nullptr;
    // The editor must be the dropped action's, not one left from the key's earlier action.
    const auto shown = [&] {
        BaseEditor* editor = m_window->editors().currentEditor();
        return editor && editor->isVisible() && editor->getProfile() && editor->getProfile()->m_actionUuid == action;
    };
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    // The very first click of a run may land before the window takes clicks; a user clicks again.
    if (!QTest::qWaitFor(shown, 3000))
        QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    if (!QTest::qWaitFor(shown, 15000)) {
        BaseEditor* editor = m_window->editors().currentEditor();
        qWarning() << "no editor shown for" << action << "current:" << editor << (editor && editor->isVisible())
                   << (editor && editor->getProfile() ? editor->getProfile()->m_actionUuid : QString());
        return nullptr;
    }
    return m_window->editors().currentEditor();
}

// A container dropped on a key opens at once, its panel in place of the board: the panel, once it
// shows this container.
QWidget* tst_WindowReadability::openContainer(const QString& action)
{
    if (!dropOnKey(action))
        return nullptr;
    struct Shown
    {
        int mode;
        QWidget* inside;
        QSharedPointer<ItemBeanProfile> container;
    };
    const auto now = [&]() -> Shown {
        if (action == ItemBeanActionIds::PopKeyPop)
            return {WindowEditors::EditorPopKey, m_window->editors().popKeyPanel(), m_window->editors().popKeyPanel()->popKey()};
        if (action == ItemBeanActionIds::KeyLogicCombo)
            return {WindowEditors::EditorCombo, m_window->editors().comboPanel(), m_window->editors().comboPanel()->boundItem()};
        if (action == ItemBeanActionIds::KeyLogicTrigger)
            return {WindowEditors::EditorTrigger, m_window->editors().triggerPanel(), m_window->editors().triggerPanel()->boundItem()};
        return {WindowEditors::EditorMultiAction, m_window->editors().multiList(), m_window->editors().multiList()->getProfile()};
    };
    QWidget* panel = m_window->editors().multiPanel();
    const auto shown = [&] {
        const Shown state = now();
        return m_window->editors().editorMode() == state.mode && panel && panel->isVisible() && state.inside
            && state.inside->isVisible() && state.container && state.container->m_actionUuid == action;
    };
    if (!QTest::qWaitFor(shown, 15000)) {
        qWarning() << "no container shown for" << action << "mode" << m_window->editors().editorMode();
        return nullptr;
    }
    return panel;
}

// As a user does: the action dragged from the catalogue into the open container (the multi-action's
// list, or the first slot of a key logic), then the new step clicked. The editor that shows for it,
// or null.
BaseEditor* tst_WindowReadability::dropStepIntoContainer(const QString& container, const QString& action)
{
    QWidget* target = nullptr;
    if (container == ItemBeanActionIds::KeyLogicCombo) {
        const QList<ItemBeanButton*> keys = m_window->editors().comboPanel()->findChildren<ItemBeanButton*>();
        target = keys.isEmpty() ? nullptr : keys.first();
    } else if (auto* list = m_window->findChild<QAbstractItemView*>(QStringLiteral("multi_list_view"))) {
        target = list->viewport();
    }
    if (!target || !target->isVisible())
        return nullptr;
    QMimeData mime;
    mime.setData(QStringLiteral("application/plugin_action"), action.toUtf8());
    mime.setData(QStringLiteral("application/plugin_action_type"), "Keypad");
    mime.setData(QStringLiteral("application/plugin_view_param"),
                 QJsonDocument(m_window->catalogue().actionTree()->GetActionViewParam(action, 0)).toJson());
    const QPoint at = container == ItemBeanActionIds::KeyLogicCombo ? target->rect().center() : QPoint(20, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    const auto shown = [&] {
        BaseEditor* editor = m_window->editors().currentEditor();
        return editor && editor->isVisible() && editor->getProfile() && editor->getProfile()->m_actionUuid == action;
    };
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor(shown, 15000) ? m_window->editors().currentEditor() : nullptr;
}

QStringList tst_WindowReadability::judgeDialog(BaseDialog* dialog, const QString& row)
{
    std::unique_ptr<BaseDialog> owned(dialog);
    dialog->show();
    return judge(dialog, row);
}

// The desk clock's onboarding windows, each made as the onboarding makes it over the main window
// and filled as a search leaves it; their pages are Qt Quick, judged item by item as well.
QStringList tst_WindowReadability::judgeOnboarding(const QString& row)
{
    const QString name = row.mid(int(qstrlen("onboarding: ")));
    QWidget* parent = m_window.get();

    // The guides that stop a search, opened from the window's "add Wi-Fi device" entry with the
    // controller's Bluetooth (1 none, 2 off, 3 on) and Wi-Fi state set for each.
    struct Blocking
    {
        int bluetooth;
        bool hasWifi;
        bool wifiOn;
        const char* className;
    };
    const QHash<QString, Blocking> blocking{
        {QStringLiteral("scan failed"), {1, true, true, "Bluetooth_Scan_FailedDlg"}},
        {QStringLiteral("bluetooth guide"), {2, true, true, "BluetoothTikoraGuideDlg"}},
        {QStringLiteral("no wifi"), {3, false, false, "WIFI_NOT_GuideDlg"}},
        {QStringLiteral("wifi guide"), {3, true, false, "WifiGuideDlg"}},
    };
    if (blocking.contains(name)) {
        const Blocking state = blocking.value(name);
        DeviceController* controller = m_window->addDevice().deviceController();
        controller->setHostProbe([state]() -> std::optional<QBluetoothLocalDevice::HostMode> {
            if (state.bluetooth == 1)
                return std::nullopt;
            return state.bluetooth == 2 ? QBluetoothLocalDevice::HostPoweredOff : QBluetoothLocalDevice::HostConnectable;
        });
        delete controller->m_wifiChecker;
        controller->m_wifiChecker =
            new WifiChecker([state] { return WifiChecker::Status{state.hasWifi, state.wifiOn}; }, controller);
        // The guides' buttons would start the system's settings programs: none is pressed here.
        return judgeModal([this] { emit m_window->sigGetTikoraDeviceList(); }, state.className,
                          [&](QWidget* modal) { return judge(modal, row) + QuickReadability::problems(modal); });
    }

    std::unique_ptr<QDialog> dialog;
    if (name == QLatin1String("location permission"))
        dialog = std::make_unique<LocationPermissionDlg>(parent);
    else if (name == QLatin1String("searching"))
        dialog = std::make_unique<Device_ConnectingGuidDlg>(parent);
    else if (name == QLatin1String("no clock found"))
        dialog = std::make_unique<Bluetooth_Not_device_FoundDlg>(parent);
    else if (name == QLatin1String("clock list")) {
        auto* list = new DeviceListDialog(parent);
        // Two clocks, one with the longest name a clock announces.
        list->setDevices({QVariantMap{{"sn", "a4c138000021"}, {"name", "Tavelo WM415 Desk"}},
                          QVariantMap{{"sn", "a4c138000022"}, {"name", "Tavelo WM415 Living Room Shelf"}}});
        dialog.reset(list);
    } else if (name == QLatin1String("network guide"))
        dialog = std::make_unique<DeviceNetworkGuideDlg>(parent);
    else if (name == QLatin1String("wifi form")) {
        auto* form = new WifiConfigDlg(parent);
        WifiScanResult result;
        result.availableSsids = {QStringLiteral("HomeNet"), QStringLiteral("Office Guest Network 5G")};
        result.signalLevels = {{QStringLiteral("HomeNet"), 4}, {QStringLiteral("Office Guest Network 5G"), 2}};
        form->setWifiList(result);
        dialog.reset(form);
    } else if (name == QLatin1String("connecting"))
        dialog = std::make_unique<DeviceConnectingDlg>(parent);
    else if (name == QLatin1String("clock offline")) {
        // The offline notice's "more suggestions" opens it through the onboarding itself.
        TikoraDeviceManager* onboarding = m_window->deskClockWatch().onboarding();
        if (!onboarding)
            return {QStringLiteral("%1: the window has no onboarding").arg(row)};
        onboarding->showDeviceOfflineDlg(QStringLiteral("a4c138000021"));
        QPointer<DeviceOfflineDlg> shown = onboarding->offlineDialog();
        if (!shown)
            return {QStringLiteral("%1: no notice opened").arg(row)};
        const auto close = qScopeGuard([shown] {
            if (shown)
                shown->close();
        });
        if (!QTest::qWaitFor([shown] { return shown && shown->quickWidget()->rootObject(); }, 10000))
            return {QStringLiteral("%1: page not loaded").arg(row)};
        return judge(shown, row) + QuickReadability::problems(shown);
    }
    else if (name == QLatin1String("loading"))
        dialog = std::make_unique<TikoraLoadingDialog>(
            QCoreApplication::translate("TikoraStrTranslations", "连接中..."), parent);
    if (!dialog)
        return {QStringLiteral("no opener for %1").arg(row)};
    dialog->show();
    if (auto* form = qobject_cast<WifiConfigDlg*>(dialog.get())) {
        // Filled in, as a user reads it before confirming: empty, its confirm button wears the
        // dimmed look of a control not yet usable.
        QQuickItem* page = form->quickWidget()->rootObject();
        if (!page)
            return {QStringLiteral("%1: page not loaded").arg(row)};
        page->setProperty("currentSsid", QStringLiteral("HomeNet"));
        auto* password = page->findChild<QQuickItem*>(QStringLiteral("passwordField"));
        if (!password)
            return {QStringLiteral("%1: no password field").arg(row)};
        password->setProperty("text", QStringLiteral("pa;ss w0rd!"));
        if (!QTest::qWaitFor([page] { return page->property("canConfirm").toBool(); }, 5000))
            return {QStringLiteral("%1: the filled form cannot be confirmed").arg(row)};
    }
    // A page that failed to load shows nothing to judge: that is a problem of its own.
    for (QQuickWidget* view : dialog->findChildren<QQuickWidget*>()) {
        if (!QTest::qWaitFor([view] { return view->status() != QQuickWidget::Loading; }, 10000)
            || view->status() != QQuickWidget::Ready || !view->rootObject())
            return {QStringLiteral("%1: page not loaded: %2").arg(row).arg(view->errors().size())};
    }
    QStringList found = judge(dialog.get(), row);
    found += QuickReadability::problems(dialog.get());
    dialog->hide();
    return found;
}

void tst_WindowReadability::windows_data()
{
    QTest::addColumn<QString>("window");
    for (const char* row :
         {"main window", "confirm: notice", "confirm: question", "confirm: delete entry", "confirm: bluetooth off",
          "confirm: clock offline", "confirm: quit without saving", "confirm: question with check box",
          "confirm: caller question", "input: rename preset", "input: save preset", "progress: update",
          "toast: saved", "toast: deleted", "toast: import failed", "toast: text", "toast: plug-in message",
          "settings: general", "settings: device", "settings: preset", "settings: plug-ins", "settings: style",
          "preferences", "preferences: device", "preferences: profiles", "preferences: plug-ins", "preferences: style",
          "profile menu", "device menu", "explore menu", "account menu", "no-device panel", "bluetooth guide",
          "bluetooth guide: every language",
          "translation language chooser",
          "update offer", "icon library", "icon library from the key preview", "action ring guide", "turnlet guide", "colour chooser", "profile tile menu", "profile creation", "hotkey recorder", "hotkey recorder: German", "title style popup",
          "file chooser", "tour", "desk clock alarm dialog", "account: log in", "account: register",
          "desk clock city picker",
          "marketplace", "marketplace: details",
          "onboarding: bluetooth guide", "onboarding: wifi guide", "onboarding: location permission",
          "onboarding: scan failed", "onboarding: no wifi", "onboarding: searching", "onboarding: no clock found",
          "onboarding: clock list", "onboarding: network guide", "onboarding: wifi form", "onboarding: connecting",
          "onboarding: clock offline", "onboarding: loading"}) {
        QTest::newRow(row) << QString::fromLatin1(row);
    }
}

void tst_WindowReadability::windows()
{
    QFETCH(QString, window);
    QStringList problems;
    const QHash<QString, DialogType> confirms{
        {"confirm: notice", DialogNotice},
        {"confirm: question", DialogQuestion},
        {"confirm: delete entry", DialogDeleteEntry},
        {"confirm: bluetooth off", DialogBluetoothOff},
        {"confirm: clock offline", DialogClockOffline},
        {"confirm: quit without saving", DialogQuitWithoutSaving},
        {"confirm: question with check box", DialogQuestionWithCheckBox},
        {"confirm: caller question", DialogCallerQuestion},
    };
    const QHash<QString, DialogType> toasts{{"toast: saved", ToastSaved},
                                            {"toast: deleted", ToastDeleted},
                                            {"toast: import failed", ToastImportFailed},
                                            {"toast: text", ToastText}};
    const QHash<QString, int> settingsTabs{{"settings: general", 0}, {"settings: device", 1}, {"settings: preset", 2},
                                           {"settings: plug-ins", 3}, {"settings: style", 4}};

    if (window == QLatin1String("main window")) {
        problems = judge(m_window.get(), window);
        // The pictures the boards draw themselves rather than through a style sheet or an icon:
        // each control's faces on the grid deck, the Q310X strip and the dial, and the mark of an
        // action whose plug-in is missing.
        QStringList boardPictures{DInfoHelper::getNoSupportIconUrl()};
        for (const QString& type : {QStringLiteral("Q310"), QStringLiteral("Q310X"), QStringLiteral("Dial")})
            for (const DeviceControlDescriptor& control : DeviceControlRegistry::instance().controls(type))
                boardPictures << control.normalIcon << control.selectedIcon << control.unconfiguredIcon;
        for (const QString& picture : boardPictures)
            if (!picture.isEmpty() && QPixmap(picture).isNull())
                problems << QStringLiteral("the board's picture %1 is not there").arg(picture);
    } else if (confirms.contains(window)) {
        auto* dialog = new ConfirmDialogImpl(confirms.value(window), m_window.get());
        if (confirms.value(window) == DialogNotice)
            dialog->setContent(QCoreApplication::translate("PluginWidget", "请先开启调试模式"));
        problems = judgeDialog(dialog, window);
    } else if (window.startsWith(QLatin1String("input: "))) {
        problems = judgeDialog(new InputDialogImpl(window.endsWith(QLatin1String("rename preset")) ? DialogRenamePreset
                                                                                                 : DialogSavePreset,
                                                   m_window.get()),
                               window);
    } else if (window == QLatin1String("toast: plug-in message")) {
        // A plug-in's toast as the program's toast factory makes it over the window, with a
        // message of several lines.
        auto* toast = new Toast(QStringLiteral("Scene switched to \"Gaming\"\nRecording continues in the background\n"
                                               "Press the key again to go back to the last scene"),
                                m_window.get(), 60000);
        problems = judge(toast, window);
        toast->deleteLater();
    } else if (window == QLatin1String("progress: update")) {
        problems = judgeDialog(new ProgressDialogImpl(DialogUpdateProgress, m_window.get()), window);
    } else if (toasts.contains(window)) {
        auto* toast = new ToastDialogImpl(toasts.value(window), ToastLayoutStandard, m_window.get());
        if (toasts.value(window) == ToastText)
            // The longest text a toast carries: an editor's word on a picture out of bounds.
            toast->setContent(QCoreApplication::translate("BaseEditor", "图片不符规格，请使用：≤%1像素，≤%2KB")
                                  .arg(QStringLiteral("299x299"), QStringLiteral("300")));
        problems = judgeDialog(toast, window);
    } else if (settingsTabs.contains(window)) {
        m_window->settingsHost().open(settingsTabs.value(window));
        const auto shownSettings = []() -> SettingsWindow* {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* settings = qobject_cast<SettingsWindow*>(top); settings && settings->isVisible())
                    return settings;
            }
            return nullptr;
        };
        QTRY_VERIFY(shownSettings());
        SettingsWindow* settings = shownSettings();
        QTRY_VERIFY(settings->isVisible());
        problems = judge(settings, window);
        settings->hide();
    } else if (window.startsWith(QLatin1String("preferences"))) {
        m_window->preferences().show(window.endsWith(QLatin1String("profiles")));
        SettingDialog* preferences = m_window->preferences().dialog();
        QTRY_VERIFY(preferences->isVisible());
        // The other pages as their tabs lead to them.
        const QHash<QString, QString> tabs{{"preferences: device", "Device"}, {"preferences: plug-ins", "Plugins"},
                                           {"preferences: style", "Style"}};
        if (tabs.contains(window)) {
            auto* pages = preferences->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
            QVERIFY(pages);
            int index = -1;
            for (int i = 0; i < pages->count(); ++i)
                if (pages->tabText(i) == tabs.value(window))
                    index = i;
            QVERIFY2(index >= 0, qPrintable(tabs.value(window)));
            pages->setCurrentIndex(index);
        }
        problems = judge(preferences, window);
        preferences->hide();
    } else if (window.endsWith(QLatin1String(" menu")) && window != QLatin1String("profile tile menu")
               && window != QLatin1String("profile menu")) {
        QMenu* menu = window.startsWith(QLatin1String("device")) ? m_window->deviceList().deviceRows()->menu()
                      : window.startsWith(QLatin1String("explore")) ? m_window->explore().exploreMenu()
                                                                     : m_window->account().accountMenu();
        QVERIFY(menu);
        menu->popup(m_window->mapToGlobal(QPoint(100, 100)));
        problems = judge(menu, window);
        menu->hide();
    } else if (window == QLatin1String("no-device panel")) {
        // The stand-in for no device, as the title bar's back button shows it; the deck's board
        // comes back after.
        m_window->showNoDevicePanel();
        const auto back = qScopeGuard([this] { m_window->setDeviceManagementShow(false); });
        auto* panel = m_window->findChild<QWidget*>(QStringLiteral("noDevicePanel"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        problems = judge(m_window.get(), window);
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (label->pixmap().isNull() && label->text().isEmpty())
                problems << QStringLiteral("an empty picture in the panel");
        // The right-hand column keeps its search row, at its top.
        const TaveloDeck::MainForm& f = m_window->form();
        if (!f.lineEdit->isVisible() || f.lineEdit->mapTo(f.itemPanel, QPoint(0, 0)).y() > 32)
            problems << QStringLiteral("the search row is not at the top of the right-hand column");
    } else if (window == QLatin1String("bluetooth guide")) {
        problems = judgeModal([this] { m_window->addDevice().showBluetoothGuide(); }, "BluetoothGuideDlg",
                              [&](QWidget* modal) { return judge(modal, window); });
    } else if (window == QLatin1String("bluetooth guide: every language")) {
        // The guide's button holds its text in every language the program ships.
        const QString language = m_window->language().code();
        const auto restore = qScopeGuard([&] { m_window->language().switchToLanguage(language); });
        for (const QString& code : {QStringLiteral("zh_CN"), QStringLiteral("zh_HK"), QStringLiteral("en_US"),
                                    QStringLiteral("de_DE"), QStringLiteral("es_ES"), QStringLiteral("pt_PT"),
                                    QStringLiteral("ja_JP"), QStringLiteral("ko_KR")}) {
            m_window->language().switchToLanguage(code);
            for (const QString& problem :
                 judgeModal([this] { m_window->addDevice().showBluetoothGuide(); }, "BluetoothGuideDlg",
                            [&](QWidget* modal) { return judge(modal, QStringLiteral("bluetooth guide ") + code); }))
                problems << code + QStringLiteral(": ") + problem;
        }
    } else if (window == QLatin1String("translation language chooser")) {
        // The preset page's export of a preset's texts asks for the language first; its title,
        // with the program's name the title bar adds, is read whole in English and in German.
        const QString language = m_window->language().code();
        const QString program = QGuiApplication::applicationDisplayName();
        const auto restore = qScopeGuard([&] {
            QGuiApplication::setApplicationDisplayName(program);
            m_window->language().switchToLanguage(language);
        });
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tavelo Studio"));
        for (const QString& code : {QStringLiteral("en_US"), QStringLiteral("de_DE")}) {
            m_window->language().switchToLanguage(code);
            m_window->preferences().show(true);
            SettingDialog* preferences = m_window->preferences().dialog();
            QTRY_VERIFY(preferences->isVisible());
            auto* panel = preferences->findChild<ProfileWidget*>();
            QVERIFY(panel);
            QVERIFY(panel->translateExportAction() && panel->translateExportAction()->isEnabled());
            auto* presets = panel->findChild<QListWidget*>(QStringLiteral("listWidget"));
            QVERIFY(presets && presets->count() > 0);
            presets->setCurrentRow(0);
            for (const QString& problem : judgeModal(
                     [panel] { panel->translateExportAction()->trigger(); }, "QInputDialog",
                     [&](QWidget* modal) {
                         return judge(modal, window + QLatin1Char(' ') + code) + Readability::titleProblems(modal);
                     }))
                problems << code + QStringLiteral(": ") + problem;
            preferences->hide();
        }
    } else if (window == QLatin1String("update offer")) {
        // The service's offer of a newer program, as the update check hands it over.
        RecordingHttpServer http;
        QVERIFY(http.listen());
        http.bodies.insert(QStringLiteral("/deck/software"),
                           QJsonDocument(QJsonObject{{"succ", true}, {"code", 200},
                                                     {"data", QJsonObject{{"needUpdate", true}, {"version", "3.5.1"}}}})
                               .toJson(QJsonDocument::Compact));
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(http.origin().resolved(QUrl(QStringLiteral("/deck/software")))));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || done.wait(15000));
        m_window->updateChecks().handleUpdateCheckResponse(reply, false);
        QPointer<QWidget> offer = m_window->updateChecks().updateDialog();
        QVERIFY(offer);
        QTRY_VERIFY(offer->isVisible());
        problems = judge(offer, window);
        offer->hide();
    } else if (window == QLatin1String("action ring guide")) {
        ActionRingGuideManager* guides = m_window->settingsHost().actionRingGuides();
        QVERIFY(guides);
        guides->showActionRingGuide(true);
        QPointer<ActionRingGuide> guide = guides->guide();
        QVERIFY(guide);
        QTRY_VERIFY(guide->isVisible());
        problems = judge(guide, window);
        guide->hide();
    } else if (window == QLatin1String("turnlet guide")) {
        // Made over the main window as the first Turnlet connection makes it.
        TurnletGuideDialog guide(m_window.get());
        guide.show();
        problems = judge(&guide, window);
    } else if (window == QLatin1String("colour chooser")) {
        // The title-style popup's colour button, as a user picks a title colour.
        FontEditor* popup = openTitleStylePopup();
        QVERIFY(popup);
        auto* colour = popup->findChild<QToolButton*>(QStringLiteral("color"));
        QVERIFY(colour);
        problems = judgeModal([colour] { colour->click(); }, "QColorDialog",
                              [&](QWidget* modal) { return judge(modal, window); });
        popup->hide();
    } else if (window == QLatin1String("icon library")) {
        m_window->editors().onIconLibraryWindowClicked();
        IconLibraryWindow* library = m_window->editors().iconLibraryWindow();
        QVERIFY(library);
        QTRY_VERIFY(library->isVisible());
        problems = judge(library, window);
        library->hide();
    } else if (window == QLatin1String("icon library from the key preview")) {
        // As a user reaches it: the set-icon button on the editor's key preview, then the
        // menu's "Choose Icon".
        BaseEditor* editor = openEditor(QStringLiteral("com.tavelo.tavelodeck.system.website"));
        QVERIFY(editor);
        auto* preview = editor->findChild<ItemBeanButtonEditor*>(QStringLiteral("icon_preview"));
        QVERIFY(preview);
        QPushButton* button = preview->setIconButton();
        QVERIFY(button && button->isVisible());
        QCOMPARE(preview->childAt(button->geometry().center()), button);
        QMenu* menu = preview->iconMenu();
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, menu, [&] {
            if (!menu->isVisible())
                return;
            chooser.stop();
            problems += judge(menu, window + QStringLiteral(" menu"));
            for (OrderItemWidget* row : menu->findChildren<OrderItemWidget*>())
                if (row->getItemText() == QCoreApplication::translate("ItemBeanButtonEditor", "打开图标库"))
                    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
            menu->close();
        });
        chooser.start(20);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QTRY_VERIFY(m_window->editors().iconLibraryWindow() && m_window->editors().iconLibraryWindow()->isVisible());
        problems += judge(m_window->editors().iconLibraryWindow(), window);
        m_window->editors().iconLibraryWindow()->hide();
    } else if (window == QLatin1String("profile menu")) {
        QMenu* menu = m_window->pageTabs().profileMenu();
        QVERIFY(menu);
        menu->popup(m_window->mapToGlobal(QPoint(100, 100)));
        problems = judge(menu, window);
        menu->hide();
    } else if (window == QLatin1String("profile tile menu")) {
        auto* tile = m_window->findChild<ProfileCompenent*>();
        QVERIFY(tile);
        tile->showMenu();
        QTRY_VERIFY(tile->menu()->isVisible());
        problems = judge(tile->menu(), window);
        tile->menu()->hide();
    } else if (window.startsWith(QLatin1String("account: "))) {
        // The window's own account dialog, in its shortest and its fullest view.
        AccountDialog* account = m_window->account().accountDialog().get();
        QVERIFY(account);
        const int view = window.endsWith(QLatin1String("register")) ? 2 : 1;
        problems = judgeModal([account, view] { account->showDialog(view); }, "AccountDialog",
                              [&](QWidget* modal) { return judge(modal, window); });
    } else if (window == QLatin1String("profile creation")) {
        auto* strip = m_window->findChild<ProfileMainWidget*>();
        QVERIFY(strip);
        problems = judgeModal([strip] { strip->onAddClicked(); }, "ProfileCreateDialog", [&](QWidget* modal) {
            auto* dialog = static_cast<ProfileCreateDialog*>(modal);
            QStringList found = judge(dialog, window + QStringLiteral(" types"));
            // The default preset's page, as the first card leads to it.
            emit dialog->typePage()->selectType(1);
            found += judge(dialog, window + QStringLiteral(" default preset"));
            return found;
        });
    } else if (window.startsWith(QLatin1String("hotkey recorder"))) {
        // German texts run longest: the recorder is opened under German once as well.
        const QString language = m_window->language().code();
        const bool german = window.endsWith(QLatin1String("German"));
        if (german)
            m_window->language().switchToLanguage(QStringLiteral("de_DE"));
        const auto restore = qScopeGuard([&] {
            if (german)
                m_window->language().switchToLanguage(language);
        });
        BaseEditor* editor = openEditor(QStringLiteral("com.tavelo.tavelodeck.system.hotkey"));
        QVERIFY(editor);
        QLineEdit* field = nullptr;
        for (QLineEdit* edit : editor->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->isReadOnly() && edit->cursor().shape() == Qt::PointingHandCursor)
                field = edit;
        QVERIFY(field);
        problems = judgeModal([field] { QTest::mousePress(field, Qt::LeftButton); }, "HotkeySelectorDialog",
                              [&](QWidget* modal) { return judge(modal, window); });
    } else if (window == QLatin1String("title style popup")) {
        FontEditor* popup = openTitleStylePopup();
        QVERIFY(popup);
        problems = judge(popup, window);
        popup->hide();
    } else if (window == QLatin1String("file chooser")) {
        BaseEditor* editor = openEditor(QStringLiteral("com.tavelo.tavelodeck.system.open"));
        QVERIFY(editor);
        auto* open = editor->findChild<QToolButton*>(QStringLiteral("open_exe"));
        QVERIFY(open);
        problems = judgeModal([open] { open->click(); }, "QFileDialog", [&](QWidget* modal) {
            QStringList found = judge(modal, window);
            if (!modal->findChild<QWidget*>(QStringLiteral("listView")))
                found << QStringLiteral("not Qt's own file dialog");
            // The divider between the places and the files keeps the dialog's ground: no band
            // of another colour runs through the middle.
            if (auto* splitter = modal->findChild<QSplitter*>(QStringLiteral("splitter"))) {
                const QColor ground = modal->palette().color(QPalette::Window);
                for (int i = 1; i < splitter->count(); ++i) {
                    QSplitterHandle* handle = splitter->handle(i);
                    const QImage shown = Readability::grabShown(handle);
                    const QColor band = Readability::inkIn(shown, shown.rect()).background;
                    if (handle->isVisible() && Readability::contrast(band, ground) > 1.1)
                        found << QStringLiteral("splitter handle %1: %2 px of %3 on a ground of %4")
                                     .arg(i)
                                     .arg(handle->width())
                                     .arg(band.name(), ground.name());
                }
            }
            return found;
        });
    } else if (window.startsWith(QLatin1String("marketplace"))) {
        // The marketplace window as the start-up makes it (language, no parent), with a catalogue
        // handed in so no service is asked.
        auto owned = std::make_unique<MarketplaceWidget>(QStringLiteral("en_US"));
        MarketplaceWidget* market = owned.get();
        // The catalogue request goes to a loopback port that takes it and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        market->networkManager()->setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort())));
        market->init();
        QJsonArray products;
        for (int i = 0; i < 4; ++i)
            products.append(QJsonObject{{"id", i + 1}, {"type", i % 2 ? 2 : 1}, {"productName", QStringLiteral("Product %1").arg(i)},
                                        {"author", "Tavelo"}, {"overview", "Does one thing well."}, {"classify", 1},
                                        {"contentType", "Tools"}});
        market->receiveData(QJsonObject{{"succ", true}, {"data", products}}, 7);
        market->show();
        if (window.endsWith(QLatin1String("details"))) {
            // As a press on a card asks for them: the title button stands for the card's button.
            QVERIFY(!market->cards(1).isEmpty());
            emit market->cards(1).first()->sigProductDetails(1);
            QVERIFY(market->detailsShown());
            // The page as a detail record fills it; its own request goes to the silent port too.
            market->productInformation()->updateData(
                QJsonObject{{"productName", "Product 0"}, {"overview", "Does one thing well."},
                            {"detailDesc", "Sends a key press to the program in front."}, {"updateTime", "2025-01-02"},
                            {"version", "1.0.0"}, {"additionalLink", QJsonArray{"https://example.com/product"}}});
        }
        problems = judge(market, window);
        market->hide();
    } else if (window == QLatin1String("tour")) {
        m_window->guides().initTourGuide();
        TourGuideEx* tour = m_window->guides().tourGuide();
        QVERIFY(tour);
        // Skipped at the start: shown again from its first step.
        if (!tour->isVisible())
            tour->start();
        QTRY_VERIFY_WITH_TIMEOUT(tour->isVisible(), 10000);
        problems = judge(tour->toast(), window);
        tour->hide();
    } else if (window == QLatin1String("desk clock alarm dialog")) {
        ToolAlarmItem alarm;
        alarm.repeatMode = QStringLiteral("custom");
        alarm.repeatDays = {1, 3};
        AlarmEditDialog dialog(QStringLiteral("添加闹钟"), alarm, m_window.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        problems = judge(&dialog, window);
    } else if (window == QLatin1String("desk clock city picker")) {
        // As the weather editor opens it: a tool window of its own, before anything is typed.
        SearchWindow picker(m_window.get());
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        problems = judge(&picker, window);
    } else if (window.startsWith(QLatin1String("onboarding: "))) {
        problems = judgeOnboarding(window);
    } else {
        QFAIL("no opener for this window");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(window + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))));
}

void tst_WindowReadability::editors_data()
{
    // One row per action the catalogue offers for a key, in the catalogue's order: a key logic's
    // drop opens its container, and the editors opened after it must not come out under its panel.
    QTest::addColumn<QString>("action");
    QTreeWidgetItemIterator it(m_window->catalogue().actionTree());
    QStringList actions;
    for (; *it; ++it) {
        const QString id = (*it)->data(0, ActionTreeWidget::IdRole).toString();
        const QStringList controllers = (*it)->data(0, ActionTreeWidget::ControllersRole).toStringList();
        if ((*it)->childCount() == 0 && id.contains(QLatin1Char('.')) && controllers.contains(QStringLiteral("Keypad")))
            actions << id;
    }
    QVERIFY(actions.size() >= 20);
    for (const QString& action : std::as_const(actions))
        QTest::newRow(qPrintable(action)) << action;
}

void tst_WindowReadability::editors()
{
    QFETCH(QString, action);
    // The page indicator has nothing to set.
    if (action == QLatin1String("com.tavelo.tavelodeck.page.indicator"))
        QSKIP("the key shows no action editor of its own");
    // Multi-actions, key logic and the pop key open a container panel of their own when dropped:
    // the panel is judged, and it takes the board's place, so the device side is not left empty.
    // Multi-actions and the pop key show no editor of their own beside it.
    static const QStringList panelOnly{ItemBeanActionIds::Routine, ItemBeanActionIds::Routine2,
                                       ItemBeanActionIds::Random, ItemBeanActionIds::PopKeyPop};
    QStringList problems;
    if (panelOnly.contains(action) || action == ItemBeanActionIds::KeyLogicCombo
        || action == ItemBeanActionIds::KeyLogicTrigger) {
        QWidget* shown = openContainer(action);
        QVERIFY2(shown, qPrintable(action));
        problems = judge(shown, QStringLiteral("container ") + action);
        m_window->grab().save(fileNameFor(QStringLiteral("container window ") + action));
        QWidget* side = m_window->findChild<QWidget*>(QStringLiteral("frame_6"));
        QVERIFY(side);
        if (!side->isAncestorOf(shown))
            problems << QStringLiteral("the panel is not in the board's place");
        if (action == ItemBeanActionIds::Routine || action == ItemBeanActionIds::KeyLogicCombo) {
            // A step dropped into the container and then clicked opens its editor below.
            BaseEditor* step = dropStepIntoContainer(action, QStringLiteral("com.tavelo.tavelodeck.system.hotkey"));
            if (!step)
                problems << QStringLiteral("no editor for the step dropped into the container");
            else
                problems += judge(step, QStringLiteral("step editor ") + action);
            m_window->grab().save(fileNameFor(QStringLiteral("container window with a step ") + action));
            // The step editor's delete empties the key logic's slot.
            if (step && action == ItemBeanActionIds::KeyLogicCombo) {
                ItemBeanButton* slot = m_window->editors().comboPanel()->findChildren<ItemBeanButton*>().value(0);
                emit step->Delete();
                QVERIFY(!m_window->editors().currentEditor());
                QTRY_VERIFY(slot && (!slot->getProfile() || slot->getProfile()->m_actionUuid.isEmpty()));
            }
        }
    }
    if (!panelOnly.contains(action)) {
        BaseEditor* editor = openEditor(action);
        QVERIFY2(editor, qPrintable(action));
        problems += judge(editor, QStringLiteral("editor ") + action);
        problems += formsCutOff(editor);
    }
    // One editor at a time: none left over from an earlier key or from the container's drop.
    for (BaseEditor* other : m_window->editors().editorContainer()->findChildren<BaseEditor*>(Qt::FindDirectChildrenOnly)) {
        if (other->isVisible() && other != m_window->editors().currentEditor())
            problems << QStringLiteral("another editor shows: %1").arg(QString::fromLatin1(other->metaObject()->className()));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(action + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))));
}

// A button styled "background: transparent" with no border of its own (the profile strip's
// arrows and add button, profile creation's back button, the guides' Skip) is a bare icon or
// text on what is behind it, not a black tile.
void tst_WindowReadability::transparentButtonsShowTheirGround()
{
    const QColor behind(0x30, 0x32, 0x3A);
    QWidget ground;
    QPalette palette = ground.palette();
    palette.setColor(QPalette::Window, behind);
    ground.setPalette(palette);
    ground.setAutoFillBackground(true);
    ground.resize(320, 60);
    auto* push = new QPushButton(QStringLiteral("Skip"), &ground);
    push->setStyleSheet(QStringLiteral("color: #A6A6A6; background: transparent;"));
    push->setGeometry(8, 8, 124, 32);
    auto* tool = new QToolButton(&ground);
    tool->setStyleSheet(QStringLiteral("background-color: transparent;"));
    tool->setGeometry(160, 8, 24, 24);
    ground.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ground));
    const QImage shot = ground.grab().toImage();
    for (QWidget* button : {static_cast<QWidget*>(push), static_cast<QWidget*>(tool)})
        QCOMPARE(shot.pixelColor(button->geometry().topLeft() + QPoint(3, 3)), behind);
}

QTEST_MAIN(tst_WindowReadability)
#include "tst_windowreadability.moc"
