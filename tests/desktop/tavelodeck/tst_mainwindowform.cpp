#include "actiontreewidget.h"
#include "bundlehome.h"
#include "customtabbar.h"
#include "deckboard.h"
#include "dispatchfakes.h"
#include "windowreadability.h"
#include "tavelodeck.h"

#include <aiagentstatesyncdialog.h>
#include <settingsstore.h>
#include "settingdialog.h"

#include <appcontext.h>
#include <devicemanager.h>
#include <iconrightmenuitem.h>
#include <itembeanbutton.h>
#include <itembeanprofile.h>
#include <itembeanprofilemanager.h>
#include <profilemanager.h>
#include <profilemainwidget.h>
#include <profilelistwidget.h>
#include <profileswitchpipeline.h>

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QApplication>
#include <QDirIterator>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
const QString kDeck = QStringLiteral("01aaaqz31000000aa");

using Readability::contrast;

// The contrast between the background a widget shows and the ink of its text as really painted.
double renderedTextContrast(QWidget* widget)
{
    return Readability::inkIn(Readability::grabShown(widget), widget->rect()).ratio;
}

QStringList actionTexts(const QMenu* menu)
{
    QStringList out;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            out << QStringLiteral("-");
        } else if (auto* widgetAction = qobject_cast<QWidgetAction*>(action);
                   widgetAction && qobject_cast<IconRightMenuItem*>(widgetAction->defaultWidget())) {
            out << static_cast<IconRightMenuItem*>(widgetAction->defaultWidget())->textLabel()->text();
        } else {
            out << (action->objectName().isEmpty() ? action->text() : action->objectName());
        }
    }
    return out;
}

// The deck's view loaded as a device switch loads it: the profile strip selects the deck's
// current profile, and the switch that selection asks for has landed.
bool showDeck(TaveloDeck& window)
{
    auto* pipeline = window.findChild<ProfileSwitchPipeline*>();
    if (!pipeline)
        return false;
    QSignalSpy switched(pipeline, &ProfileSwitchPipeline::applyRequested);
    window.loadDeckControlView(kDeck);
    return switched.wait(5000) && switched.last().at(1).toString() == kDeck;
}

// The profile strip's tiles a user sees.
int shownProfileTiles(const TaveloDeck& window)
{
    auto* strip = window.profileStrip() ? window.profileStrip()->findChild<ProfileMainWidget*>() : nullptr;
    if (!strip)
        return -1;
    int shown = 0;
    for (int i = 0; i < strip->profileListWidget()->count(); ++i)
        shown += strip->profileListWidget()->tile(i)->isVisible();
    return shown;
}

// Whether the child's whole rectangle lies inside the ancestor's.
bool inside(const QWidget* child, const QWidget* ancestor)
{
    const QRect rect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
    return ancestor->rect().contains(rect);
}
}  // namespace

// The main window as the program builds it: its form, the real key grid of the shown deck with
// the page row under it, a readable look, and its menus.
class tst_MainWindowForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formAsTheProgramMakesIt();
    void gridDeckShowsItsKeysAndPages();
    void textsAreReadable();
    void menus();
    void layoutHoldsAtItsSizes_data();
    void layoutHoldsAtItsSizes();
    void folderIsNamedOverTheBoard();

private:
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_MainWindowForm::initTestCase()
{
    QVERIFY(m_home.isValid());
    const QString dataRoot = prepareBundleHome(m_home);
    QVERIFY(!dataRoot.isEmpty());
    // The navigation plug-in of the bundle, so that a folder dropped on a key is the real one.
    const QString navigation = QStringLiteral("System/Plugins/com.tavelo.deck.page");
    QDirIterator files(QStringLiteral(TAVELO_BUNDLE_PLUGINS_DIR "/com.tavelo.deck.page"), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = dataRoot + navigation + source.mid(int(qstrlen(TAVELO_BUNDLE_PLUGINS_DIR "/com.tavelo.deck.page")));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QVERIFY(QFile::copy(source, target));
    }
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    // The texts are checked as the code writes them: the stored choice of language is the source
    // language, whatever the environment the program runs in.
    m_context->setLanguageCode(QStringLiteral("zh_CN"));
    DeviceManager::instance().init();
    SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication())
        ->setValue(QStringLiteral("ServiceSite"), QStringLiteral("https://service.example.test"));
    // The window is judged with the deck these rows register, not with the stand-in deck the
    // program ships for a start without any device (the lifecycle test covers that start). The
    // deck is the stored current device, so the window starts on it as a deck user's does.
    DeviceManager& devices = DeviceManager::instance();
    QVERIFY(devices.removeDeviceByUUID(QStringLiteral("20GBQ310")));
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), kDeck, QString());
    QVERIFY(devices.AddDeviceToProfile(kDeck, QStringLiteral("Q310")));
    addDeviceWithProfile(kDeck, QStringLiteral("Q310"), QStringLiteral("Default"), 2);
    devices.setCurrentDevice(kDeck);
    QCOMPARE(devices.currentProfile(kDeck), QStringLiteral("Default"));
    // A returning user: the first-use tour over the window was seen before.
    QFile tourSeen(dataRoot + QStringLiteral("ui.txt"));
    QVERIFY(tourSeen.open(QIODevice::WriteOnly));
    tourSeen.close();
    m_window = std::make_unique<TaveloDeck>();
    QCOMPARE(m_window->guides().guideRecordPath(), tourSeen.fileName());
    QCOMPARE(m_window->currentDeviceSerial(), kDeck);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_MainWindowForm::formAsTheProgramMakesIt()
{
    TaveloDeck& window = *m_window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Tavelo Studio"));
    QVERIFY(window.minimumWidth() >= 1280);
    QVERIFY(window.minimumHeight() >= 768);

    const QList<std::pair<const char*, const char*>> widgets{
        {"centralWidget", "QWidget"},     {"configPanel", "QWidget"},      {"frame_3", "QFrame"},
        {"frame_7", "QFrame"},            {"splitter", "QSplitter"},       {"frame_6", "QFrame"},
        {"frame_4", "QFrame"},            {"profile_tool", "QToolButton"}, {"frame_11", "QStackedWidget"},
        {"frame_17", "QFrame"},           {"bean_panel", "DeckBoard"},     {"frame_5", "QFrame"},
        {"page_container", "QFrame"},     {"pageTab", "CustomTabBar"},     {"itemSetup", "QWidget"},
        {"scrollArea", "QScrollArea"},    {"lb_content", "QLabel"},        {"itemPanel", "QWidget"},
        {"frame_9", "QFrame"},            {"lineEdit", "QLineEdit"},       {"widget_2", "QWidget"},
        {"itemTree", "QTreeWidget"},      {"device_tool", "QToolButton"},  {"deviceManagementPanel", "QWidget"},
    };
    for (const auto& [name, className] : widgets) {
        QObject* found = window.findChild<QObject*>(QLatin1String(name));
        QVERIFY2(found, name);
        QVERIFY2(found->inherits(className), name);
    }
    QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("centralWidget"));

    // The five title-bar buttons show an icon that renders and say what they do.
    const TaveloDeck::MainForm& f = window.form();
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(f.toolButtonExploreMore),
                                    static_cast<QAbstractButton*>(f.pushButtonUser),
                                    static_cast<QAbstractButton*>(f.toolButton_4),
                                    static_cast<QAbstractButton*>(f.toolButtonShop),
                                    static_cast<QAbstractButton*>(f.toolButtonFeedback)}) {
        QVERIFY2(!button->icon().pixmap(24, 24).isNull(), qPrintable(button->objectName()));
        QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(button->isVisible() && inside(button, f.titleBar), qPrintable(button->objectName()));
    }
    QCOMPARE(f.toolButton_4->toolTip(), QStringLiteral("偏好设置"));

    // The catalogue fills its column instead of being pushed below a stretch.
    QTreeWidget* tree = window.findChild<QTreeWidget*>(QStringLiteral("itemTree"));
    QTRY_VERIFY(tree->height() > window.height() / 2);
    QVERIFY(inside(tree, f.itemPanel));
    QVERIFY(inside(f.itemPanel, window.centralWidget()));
}

void tst_MainWindowForm::gridDeckShowsItsKeysAndPages()
{
    TaveloDeck& window = *m_window;
    QVERIFY(showDeck(window));
    const TaveloDeck::MainForm& f = window.form();
    QCOMPARE(f.frame_11->currentWidget(), static_cast<QWidget*>(f.frame_17));

    // One visible key per key of the model: every cell of the grid but those under the status
    // key's span.
    const DeviceManager& devices = DeviceManager::instance();
    const int rows = devices.getDeviceRow(kDeck, 0);
    const int columns = devices.getDeviceColumn(kDeck, 0);
    const QJsonArray span = devices.deviceLargeItem(kDeck).value(devices.deviceFixedItem(kDeck)).toArray();
    const int covered = std::max(1, span.at(0).toInt()) * std::max(1, span.at(1).toInt()) - 1;
    QVERIFY(rows > 0 && columns > 0);
    QList<ItemBeanButton*> keys;
    for (ItemBeanButton* key : f.bean_panel->findChildren<ItemBeanButton*>()) {
        if (key->isVisibleTo(&window))
            keys << key;
    }
    QCOMPARE(keys.size(), rows * columns - covered);
    QCOMPARE(window.keyButtons().size(), keys.size());
    // Each key shows the record of its own place on the current page, inside the board.
    for (auto it = window.keyButtons().cbegin(); it != window.keyButtons().cend(); ++it) {
        auto* key = qobject_cast<ItemBeanButton*>(it.value().data());
        QVERIFY(key);
        QCOMPARE(key->getProfile()->getKey(), it.key());
        QCOMPARE(key->getProfile()->m_deviceSn, kDeck);
        QTRY_VERIFY2(inside(key, f.frame_17), qPrintable(it.key()));
    }

    // A catalogue action dragged onto a key binds it there and a click opens its editor; a click on
    // an empty key asks for an action.
    auto* key = qobject_cast<ItemBeanButton*>(window.keyButtons().value(QStringLiteral("0_0")).data());
    // Left empty again, as the function finds it: a drop on a bound key asks first.
    const auto clearKey = qScopeGuard([key] { ItemBeanProfileManager::instance()->clearAction(key->getProfile()); });
    QMimeData mime;
    mime.setData(QStringLiteral("application/plugin_action"), "com.tavelo.tavelodeck.page.next");
    mime.setData(QStringLiteral("application/plugin_action_type"), "Keypad");
    QDragEnterEvent enter(key->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(key->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(key->getProfile()->m_actionUuid, QStringLiteral("com.tavelo.tavelodeck.page.next"));
    QCOMPARE(key->getProfile()->getKey(), QStringLiteral("0_0"));
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    QTRY_VERIFY(window.editors().currentEditor());
    QCOMPARE(window.editors().editorSource(), static_cast<QObject*>(key));
    auto* empty = qobject_cast<ItemBeanButton*>(window.keyButtons().value(QStringLiteral("1_0")).data());
    QTest::mouseClick(empty, Qt::LeftButton, Qt::NoModifier, empty->rect().center());
    QCOMPARE(window.editors().editorHintLabel()->text(), TaveloDeck::tr("从右侧拖入一个操作，\n将其放在上方的空按键上。"));


    // The page row under the board holds "1", "2" and "+", all inside the row and the device page.
    CustomTabBar* tabs = window.pageTabBar();
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    QCOMPARE(texts, (QStringList{"1", "2", "+"}));
    QVERIFY(f.frame_5->isAncestorOf(tabs));
    QTRY_VERIFY(tabs->isVisible());
    QTRY_VERIFY(tabs->width() >= tabs->tabRect(tabs->count() - 1).right());
    QTRY_VERIFY(inside(tabs, f.frame_5));
    QTRY_VERIFY(inside(f.frame_5, f.frame_17));
    QVERIFY(f.frame_5->mapTo(f.frame_17, QPoint(0, 0)).y()
            >= f.bean_panel->mapTo(f.frame_17, QPoint(0, f.bean_panel->height())).y());

    // As grabbed: the strip shows the deck's profile, the hint still asks for an action.
    QCOMPARE(shownProfileTiles(window), 1);
    QLabel* hint = window.editors().editorHintLabel();
    QCOMPARE(hint->text(), TaveloDeck::tr("从右侧拖入一个操作，\n将其放在上方的空按键上。"));
    // Both of its lines whole, once the editor area has laid out the longer text.
    QTRY_VERIFY2(hint->contentsRect().height() >= hint->heightForWidth(hint->width()),
                 qPrintable(QStringLiteral("%1 px high, the text needs %2").arg(hint->height()).arg(hint->heightForWidth(hint->width()))));
    const QString grabPath = QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(QStringLiteral("mainwindow.png"));
    QVERIFY(window.grab().save(grabPath));
    qInfo() << "Main window grab:" << grabPath;

}

void tst_MainWindowForm::textsAreReadable()
{
    TaveloDeck& window = *m_window;
    window.editors().OnSetContent(0);
    QLabel* hint = window.editors().editorHintLabel();
    QTRY_VERIFY(hint->isVisible());
    QVERIFY2(renderedTextContrast(hint) >= 4.5, "editor hint");

    QLineEdit* search = window.form().lineEdit;
    search->setText(QStringLiteral("WWWWWW"));
    QVERIFY2(renderedTextContrast(search) >= 4.5, "typed search text");
    QVERIFY(contrast(search->palette().color(QPalette::Text), search->palette().color(QPalette::Base)) >= 4.5);
    search->clear();

    QVERIFY2(renderedTextContrast(window.form().lb_deviceName) >= 4.5, "device name");
    auto* pageLabel = window.form().frame_5->findChild<QLabel*>(QStringLiteral("label"));
    QVERIFY(pageLabel);
    QVERIFY2(renderedTextContrast(pageLabel) >= 4.5, "page label");
}

void tst_MainWindowForm::menus()
{
    TaveloDeck& window = *m_window;

    // Explore menu: title, separator and the five links in order; a link opens its page.
    QMenu* explore = window.explore().exploreMenu();
    QVERIFY(explore);
    QCOMPARE(actionTexts(explore), (QStringList{TaveloDeck::tr("探索更多"), "-", TaveloDeck::tr("常见问题"),
                                                TaveloDeck::tr("社区论坛"), TaveloDeck::tr("联系创始人"),
                                                TaveloDeck::tr("产品生态"), QStringLiteral("Tavelo Connect")}));
    QVERIFY(!explore->actions().first()->isEnabled());
    QList<QUrl> opened;
    window.setUrlOpener([&opened](const QUrl& url) { opened << url; });
    auto* faq = static_cast<IconRightMenuItem*>(
        qobject_cast<QWidgetAction*>(explore->actions().at(2))->defaultWidget());
    emit faq->triggered();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().path(), QStringLiteral("/deck/support"));
    // The deployment's site serves the support page and the agent-sync consent card's privacy page.
    QCOMPARE(opened.first().host(), QStringLiteral("service.example.test"));
    QCOMPARE(AiAgentStateSyncDialog::privacyPolicyUrl(QStringLiteral("en_US")).host(), QStringLiteral("service.example.test"));
    QVERIFY(QUrlQuery(opened.first()).hasQueryItem(QStringLiteral("lang")));
    // The explore button pops it up.
    QTest::mouseClick(window.form().toolButtonExploreMore, Qt::LeftButton);
    QTRY_VERIFY(explore->isVisible());
    explore->hide();

    // Page menu: copy then delete, opened by a right-click on a page tab.
    QAction* copy = window.findChild<QAction*>(QStringLiteral("act_copy_page"));
    QVERIFY(copy);
    QMenu* pageMenu = nullptr;
    for (QObject* owner : copy->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner))
            pageMenu = menu;
    }
    QVERIFY(pageMenu);
    QCOMPARE(actionTexts(pageMenu), (QStringList{"act_copy_page", "act_del_page"}));
    CustomTabBar* tabs = window.pageTabBar();
    emit tabs->customContextMenuRequested(tabs->tabRect(0).center());
    QTRY_VERIFY(pageMenu->isVisible());
    pageMenu->hide();

    // Profile menu: header, separator, the profiles, then create and edit.
    const QStringList profile = actionTexts(window.pageTabs().profileMenu());
    QCOMPARE(profile.first(), TaveloDeck::tr("配置文件"));
    QCOMPARE(profile.at(1), QStringLiteral("-"));
    QCOMPARE(profile.mid(profile.size() - 2), (QStringList{"act_new_profile", "act_edit_profile"}));
    // "Edit profile" opens the preferences on their profile page.
    auto* editProfile = window.findChild<QAction*>(QStringLiteral("act_edit_profile"));
    QVERIFY(editProfile);
    editProfile->trigger();
    SettingDialog* preferences = window.findChild<SettingDialog*>();
    QVERIFY(preferences);
    QTRY_VERIFY(preferences->isVisible());
    QCOMPARE(preferences->form().tabWidget->currentWidget(), preferences->form().tab_3);
    preferences->hide();

    // Device menu: headers and separators, then the two add-device buttons last.
    QMenu* devices = window.deviceList().deviceRows()->menu();
    const QList<QAction*> entries = devices->actions();
    QVERIFY(entries.size() >= 6);
    QCOMPARE(entries.at(entries.size() - 2), static_cast<QAction*>(window.addDevice().bluetoothDeviceEntry()));
    QCOMPARE(entries.last(), static_cast<QAction*>(window.addDevice().wifiDeviceEntry()));

    // The preferences button opens the settings window.
    const auto settingsWindow = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("SettingsWindow") && top->isVisible())
                return top;
        }
        return static_cast<QWidget*>(nullptr);
    };
    QVERIFY(!settingsWindow());
    QTest::mouseClick(window.form().toolButton_4, Qt::LeftButton);
    QTRY_VERIFY(settingsWindow());
    settingsWindow()->close();
}

void tst_MainWindowForm::layoutHoldsAtItsSizes_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QString>("grab");
    // A size under the minimum is refused, not laid out broken.
    QTest::newRow("too small") << QSize(900, 600) << QSize(1280, 768) << "mainwindow-minimum.png";
    QTest::newRow("large") << QSize(1700, 1000) << QSize(1700, 1000) << "mainwindow-1700x1000.png";
}

// At its minimum and when it grows, the window keeps every key, the page row and the catalogue
// whole and apart: the board stays centred over the editor area and the divider under the page row.
void tst_MainWindowForm::layoutHoldsAtItsSizes()
{
    QFETCH(QSize, asked);
    QFETCH(QSize, expected);
    QFETCH(QString, grab);
    TaveloDeck& window = *m_window;
    const TaveloDeck::MainForm& f = window.form();
    QVERIFY(showDeck(window));
    window.resize(asked);
    QTRY_COMPARE(window.size(), expected);
    QTRY_VERIFY(f.bean_panel->isVisible() && f.frame_5->isVisible());
    QApplication::processEvents();

    const auto rectIn = [&window](const QWidget* widget) {
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    };
    const int divider = rectIn(f.splitter->handle(1)).top();
    int keys = 0;
    for (ItemBeanButton* key : f.bean_panel->findChildren<ItemBeanButton*>()) {
        if (!key->isVisibleTo(&window))
            continue;
        ++keys;
        QVERIFY2(inside(key, f.frame_17), qPrintable(key->getProfile()->getKey()));
        QVERIFY2(rectIn(key).bottom() < divider, qPrintable(QStringLiteral("key %1 ends at %2, the divider is at %3")
                                                                .arg(key->getProfile()->getKey())
                                                                .arg(rectIn(key).bottom())
                                                                .arg(divider)));
    }
    QVERIFY(keys > 0);
    QVERIFY(inside(f.frame_5, f.frame_17));
    QVERIFY2(rectIn(f.frame_5).bottom() < divider, "the page row lies above the divider");
    QVERIFY(rectIn(f.frame_5).top() >= rectIn(f.bean_panel).bottom());
    // The board is centred in the device area.
    const QRect board = rectIn(f.bean_panel);
    const QRect area = rectIn(f.configPanel);
    QVERIFY2(std::abs((board.left() - area.left()) - (area.right() - board.right())) <= 2,
             qPrintable(QStringLiteral("board %1..%2 in %3..%4").arg(board.left()).arg(board.right()).arg(area.left()).arg(area.right())));
    // The catalogue column keeps its search row and list whole, reaching the window's right edge.
    QVERIFY(inside(f.itemPanel, window.centralWidget()));
    QCOMPARE(rectIn(f.itemPanel).right(), window.width() - 1);
    QVERIFY(inside(f.lineEdit, f.itemPanel));
    QTreeWidget* tree = window.findChild<QTreeWidget*>(QStringLiteral("itemTree"));
    QVERIFY(inside(tree, f.itemPanel));
    QVERIFY(rectIn(tree).bottom() >= window.height() - 40);
    // The editor area under the divider is at least as high as its minimum.
    QVERIFY(f.itemSetup->height() >= f.itemSetup->minimumHeight());

    const QString grabPath = QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(grab);
    QVERIFY(window.grab().save(grabPath));
    qInfo() << "Main window grab:" << grabPath;
    window.resize(1280, 768);
}

// Opened, a folder is named over the board, the page row keeps its place, and the board shows the
// folder's page; going back restores the page tabs and hides the name.
void tst_MainWindowForm::folderIsNamedOverTheBoard()
{
    TaveloDeck& window = *m_window;
    const TaveloDeck::MainForm& f = window.form();
    QVERIFY(showDeck(window));
    auto* key = qobject_cast<ItemBeanButton*>(window.keyButtons().value(QStringLiteral("2_0")).data());
    QVERIFY(key);
    // The drag as the catalogue fills it: the key's states with their pictures come with it.
    QMimeData mime;
    mime.setData(QStringLiteral("application/plugin_action"), "com.tavelo.tavelodeck.page.folder");
    mime.setData(QStringLiteral("application/plugin_action_type"), "Keypad");
    const QJsonArray states = window.catalogue().actionTree()->GetActionViewParam(QStringLiteral("com.tavelo.tavelodeck.page.folder"), 0);
    QVERIFY(!states.isEmpty());
    mime.setData(QStringLiteral("application/plugin_view_param"), QJsonDocument(states).toJson());
    QDragEnterEvent enter(key->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &enter);
    QDropEvent drop(QPointF(key->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(key, &drop);
    const QSharedPointer<ItemBeanProfile> folder = key->getProfile();
    QCOMPARE(folder->m_actionUuid, QStringLiteral("com.tavelo.tavelodeck.page.folder"));
    QTRY_VERIFY(!folder->getChildPageUuid().isEmpty());
    // The new key's picture is its action's own key picture of the bundle.
    QVERIFY2(folder->getCurrentIconPath().endsWith(QLatin1String("/com.tavelo.deck.page/Images/btn_folder.png")),
             qPrintable(folder->getCurrentIconPath()));
    // ... and the key shows it.
    auto* picture = key->findChild<QLabel*>(QStringLiteral("icon"));
    QVERIFY(picture);
    QTRY_VERIFY(!picture->pixmap().isNull());
    // A new folder key has no title of its own: it is named as the catalogue names its action.
    const QString title = window.editors().editorPorts().catalogue->actionName(folder->m_actionUuid);
    QVERIFY(!title.isEmpty());

    QLabel* name = window.folderTitleLabel();
    QVERIFY(name);
    QVERIFY(!name->isVisible());
    window.editors().onItemDoubleClicked(folder);
    QTRY_VERIFY(name->isVisible());
    QVERIFY2(name->text().contains(title), qPrintable(name->text()));
    // Over the board, whole, and readable on the dark device area.
    QVERIFY(inside(name, f.frame_17));
    QVERIFY(name->mapTo(&window, QPoint(0, name->height())).y() <= f.bean_panel->mapTo(&window, QPoint(0, 0)).y());
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width());
    QVERIFY2(renderedTextContrast(name) >= 4.5, "folder name");
    // The row under the board keeps its place; the page tabs are not shown inside a folder.
    QVERIFY(f.frame_5->isVisible());
    QVERIFY(!window.pageContainer()->isVisible());
    const auto back = qobject_cast<ItemBeanButton*>(window.keyButtons().value(QStringLiteral("0_0")).data());
    QVERIFY(back);
    QTRY_COMPARE(back->getProfile()->m_actionUuid, QStringLiteral("com.tavelo.tavelodeck.page.back"));

    // The profile strip stays over the folder's page.
    QCOMPARE(shownProfileTiles(window), 1);
    const QString grabPath = QDir(QStringLiteral(TAVELO_TEST_OUTPUT_DIR)).filePath(QStringLiteral("mainwindow-folder.png"));
    QVERIFY(window.grab().save(grabPath));
    qInfo() << "Main window grab:" << grabPath;

    window.editors().onItemDoubleClicked(back->getProfile());
    QTRY_VERIFY(!name->isVisible());
    QTRY_VERIFY(window.pageContainer()->isVisible());
}

QTEST_MAIN(tst_MainWindowForm)
#include "tst_mainwindowform.moc"

