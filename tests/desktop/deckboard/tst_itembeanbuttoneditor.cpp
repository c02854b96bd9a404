#include "itembeanbuttoneditor.h"
#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"
#include "orderitemwidget.h"
#include "outlinelabel.h"
#include "shellcontext.h"
#include "recordingsmallwindow.h"
#include "ui_itembeanview.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidgetAction>
#include <QVBoxLayout>
#include <QTimer>

namespace {
const QString kPlug = QStringLiteral("com.test.plug.two");

// Records the recent-image paths the preview takes off the list.
class RecordingShell : public QObject, public ShellContext
{
public:
    QString getLanguageCode() override { return QStringLiteral("en_US"); }
    int getKnobTriggerSmallWindowOpenStatus(const QString&) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
    void removeRecentImagePath(const QString& path) override { removed << path; }
    QStringList removed;
};

// The application delivers drag events only from a drag it runs itself; the handlers are called
// as that delivery would.
class Preview : public ItemBeanButtonEditor
{
public:
    using ItemBeanButtonEditor::ItemBeanButtonEditor;
    using ItemBeanButtonEditor::dragEnterEvent;
    using ItemBeanButtonEditor::dropEvent;
    using ItemBeanButtonEditor::eventFilter;
};

QMimeData* urls(const QList<QUrl>& list)
{
    auto* mime = new QMimeData;
    mime->setUrls(list);
    return mime;
}

bool dragEnter(Preview& w, QMimeData* mime)
{
    QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    w.dragEnterEvent(&e);
    delete mime;
    return e.isAccepted();
}

bool drop(Preview& w, QMimeData* mime)
{
    QDropEvent e(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    e.ignore();
    w.dropEvent(&e);
    delete mime;
    return e.isAccepted();
}

}  // namespace

// The editor's key preview: which state it shows, its icon menu and icon actions, dropped
// pictures, dial and accessory records, and the small-window mode of the status-key action.
class tst_ItemBeanButtonEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void iconActionsNeedAnActionRecord_data();
    void iconActionsNeedAnActionRecord();
    void droppedPictures_data();
    void droppedPictures();
    void dialAndAccessoryRecords();
    void showsOnlyTheEditedState();
    void resetEntryFollowsTheEditedIcon();
    void resetToDefault();
    void smallWindowMode();
    void setIconButtonIsReachable();

private:
    QSharedPointer<ItemBeanProfile> place(int column, const QString& action);

    QTemporaryDir m_config;
    FakeActionTree m_tree;
    std::unique_ptr<PageFixture> m_fixture;
    RecordingShell m_shell;
    ItemBeanProfileManager* m = nullptr;
    QString m_page;
    QString m_picture;
};

void tst_ItemBeanButtonEditor::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    m_fixture = std::make_unique<PageFixture>();
    // Two states, each with its own default picture.
    FakeActionTree::Action two;
    two.viewParam = QJsonArray{
        QJsonObject{{"Text", "off"}, {"Icon", PageFixture::writeImage(m_config.filePath("def0.png"), Qt::blue)}},
        QJsonObject{{"Text", "on"}, {"Icon", PageFixture::writeImage(m_config.filePath("def1.png"), Qt::green)}}};
    m_tree.actions.insert(kPlug, two);
    m_tree.actions.insert(ItemBeanActionIds::SmallWindow, {});
    PluginActionParameter::instance()->setActionTree(&m_tree);
    m = ItemBeanProfileManager::instance();
    m_picture = PageFixture::writeImage(m_config.filePath("photo.PNG"));
    qApp->setProperty("AppContext", QVariant::fromValue(static_cast<QObject*>(&m_shell)));
}

void tst_ItemBeanButtonEditor::init()
{
    m_page = ItemBeanCommonUtils::createUuidWithoutBraces();
    m_fixture->createPage(m_page);
    m->setCurrentPage(PageFixture::Device, PageFixture::Profile, m_page);
    m_shell.removed.clear();
}

void tst_ItemBeanButtonEditor::cleanup()
{
    m->removeProfile(PageFixture::Device, PageFixture::Profile);
}

// A two-state record with its own picture for each state, shown in state 0.
QSharedPointer<ItemBeanProfile> tst_ItemBeanButtonEditor::place(int column, const QString& action)
{
    const QString folder = m_fixture->pageFolder(m_page);
    PageFixture::writeImage(folder + "Images/custom0.png", Qt::yellow);
    PageFixture::writeImage(folder + "Images/custom1.png", Qt::cyan);
    const QJsonArray states{QJsonObject{{"Text", "off"}, {"IconRel", "Images/custom0.png"}},
                            QJsonObject{{"Text", "on"}, {"IconRel", "Images/custom1.png"}}};
    auto item = m_fixture->placeItem(m_page, column, 0, action,
                                     action.isEmpty() ? QString() : ItemBeanCommonUtils::createUuidWithoutBraces(),
                                     states);
    m->addProfile(item);
    m->persistActionProfiles({item});
    item->init(0);
    return item;
}

void tst_ItemBeanButtonEditor::iconActionsNeedAnActionRecord_data()
{
    QTest::addColumn<QString>("record");  // "none", "question mark" or "action"
    QTest::addColumn<bool>("allowed");
    QTest::newRow("no record") << "none" << false;
    QTest::newRow("missing plug-in") << "question mark" << false;
    QTest::newRow("action") << "action" << true;
}

// Menu entries, double-click and drag-enter do nothing without a record or for a missing plug-in;
// the menu itself still opens.
void tst_ItemBeanButtonEditor::iconActionsNeedAnActionRecord()
{
    QFETCH(QString, record);
    QFETCH(bool, allowed);

    Preview preview;
    if (record != "none") {
        auto item = place(0, kPlug);
        item->m_questionMark = record == "question mark";
        preview.setProfile(item);
    }
    QSignalSpy pick(&preview, &ItemBeanButtonEditor::SignalsItemDoubleClickedPreview);
    preview.onSelectLocalFile();
    preview.onSelectIconLibraryFile();
    QTest::mouseDClick(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(pick.size(), allowed ? 3 : 0);
    if (allowed)
        QCOMPARE((QList<bool>{pick.at(0).at(0).toBool(), pick.at(1).at(0).toBool(), pick.at(2).at(0).toBool()}),
                 (QList<bool>{false, true, false}));
    QCOMPARE(dragEnter(preview, urls({QUrl::fromLocalFile(m_picture)})), allowed);

    // The menu's rows: title, recent images, local file, icon library and the reset entry.
    const QList<QAction*> rows = preview.iconMenu()->actions();
    QCOMPARE(rows.size(), 5);
    QVERIFY(!rows.first()->isEnabled());
    auto* local = qobject_cast<OrderItemWidget*>(qobject_cast<QWidgetAction*>(rows.at(2))->defaultWidget());
    QVERIFY(local);
    QCOMPARE(local->id(), 1);
    pick.clear();
    QSignalSpy rowClicks(local, &OrderItemWidget::clicked);
    preview.iconMenu()->popup(QPoint(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(preview.iconMenu()->isVisible(), 5000);
    QTest::mouseClick(local, Qt::LeftButton, Qt::NoModifier, local->rect().center());
    QCOMPARE(rowClicks.size(), 1);
    QCOMPARE(rowClicks.first().first().toInt(), 1);
    QCOMPARE(pick.size(), allowed ? 1 : 0);
    // The press went on to the menu, which closed through the row's action.
    QTRY_VERIFY_WITH_TIMEOUT(!preview.iconMenu()->isVisible(), 5000);
}

void tst_ItemBeanButtonEditor::droppedPictures_data()
{
    QTest::addColumn<QStringList>("files");   // names in the temporary folder, "http:" for a web address
    QTest::addColumn<bool>("accepted");
    QTest::newRow("upper-case suffix") << QStringList{"photo.PNG"} << true;
    QTest::newRow("not a picture") << QStringList{"notes.txt"} << false;
    QTest::newRow("web address") << QStringList{"http:"} << false;
    QTest::newRow("last of three is a picture") << QStringList{"notes.txt", "a.png", "photo.PNG"} << true;
    QTest::newRow("last of two is not a picture") << QStringList{"photo.PNG", "notes.txt"} << false;
}

// A drop takes only the last URL, and only when it is a local picture file.
void tst_ItemBeanButtonEditor::droppedPictures()
{
    QFETCH(QStringList, files);
    QFETCH(bool, accepted);

    Preview preview;
    preview.setProfile(place(0, kPlug));
    QList<QUrl> list;
    for (const QString& name : files)
        list << (name == "http:" ? QUrl("http://127.0.0.1/photo.png") : QUrl::fromLocalFile(m_config.filePath(name)));
    QSignalSpy icons(&preview, &ItemBeanButtonEditor::sigUpdateIcon);
    QCOMPARE(dragEnter(preview, urls(list)), accepted);
    QCOMPARE(drop(preview, urls(list)), accepted);
    QCOMPARE(icons.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(icons.first().first().toString(), list.last().toLocalFile());
}

// Dial and Turnlet records: no tooltip, no drops, no double-click, no set-icon button. Accessory
// records keep drops but lose the button and the double-click.
void tst_ItemBeanButtonEditor::dialAndAccessoryRecords()
{
    for (int control : {101, 13000, 10001}) {
        const bool dial = control != 10001;
        Preview preview;
        auto item = place(0, kPlug);
        item->m_control = static_cast<DeckControl>(control);
        preview.show();
        QVERIFY(preview.setIconButton()->isVisible());
        preview.setProfile(item);
        QVERIFY2(!preview.setIconButton()->isVisible(), qPrintable(QString::number(control)));

        QSignalSpy pick(&preview, &ItemBeanButtonEditor::SignalsItemDoubleClickedPreview);
        QTest::mouseDClick(&preview, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(pick.size(), 0);
        QCOMPARE(dragEnter(preview, urls({QUrl::fromLocalFile(m_picture)})), !dial);

        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), preview.mapToGlobal(QPoint(5, 5)));
        QCOMPARE(preview.eventFilter(&preview, &tip), dial);  // consumed before it shows
        // A dial record never shows as selected.
        preview.updateStyleSheet(true);
        QCOMPARE(preview.form()->text->isSelected(), !dial);
    }
}

// The preview shows the editor's state only; a child of a multi-action shows its list state.
void tst_ItemBeanButtonEditor::showsOnlyTheEditedState()
{
    Preview preview;
    auto item = place(0, kPlug);
    preview.setProfile(item);
    QCOMPARE(preview.form()->text->text(), QString("off"));
    preview.updateText(1);
    QCOMPARE(preview.form()->text->text(), QString("off"));
    preview.selectStateFromUI(1);
    QCOMPARE(preview.editorState(), 1);
    QCOMPARE(preview.form()->text->text(), QString("on"));
    QCOMPARE(preview.form()->icon->currentPixmap().toImage().pixelColor(2, 2), QColor(Qt::cyan));
    // The record's own state change to 0 does not change the preview of state 1.
    item->setState(0);
    QCOMPARE(preview.form()->text->text(), QString("on"));
}

void tst_ItemBeanButtonEditor::resetEntryFollowsTheEditedIcon()
{
    Preview preview;
    preview.onShowResetToDefaultIcon();
    QVERIFY(preview.resetToDefaultAction()->isVisible());  // without a record

    auto item = place(0, kPlug);
    preview.setProfile(item);
    preview.onShowResetToDefaultIcon();
    QVERIFY(preview.resetToDefaultAction()->isVisible());  // a picture of the user's

    item->resetDefaultIcon(0);
    preview.onShowResetToDefaultIcon();
    QVERIFY(!preview.resetToDefaultAction()->isVisible());  // already the default

    preview.selectStateFromUI(1);
    preview.onShowResetToDefaultIcon();
    QVERIFY(preview.resetToDefaultAction()->isVisible());

    item->m_questionMark = true;
    preview.onShowResetToDefaultIcon();
    QVERIFY(!preview.resetToDefaultAction()->isVisible());
}

// Resetting a state that is not shown on the deck changes the record only; resetting the shown
// one also asks for the deck to be updated. The replaced picture leaves the recent images.
void tst_ItemBeanButtonEditor::resetToDefault()
{
    Preview preview;
    auto item = place(0, kPlug);
    preview.setProfile(item);
    QSignalSpy deck(m, &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    const QString custom1 = item->getDefaultIconPath(1);
    QVERIFY(custom1.endsWith("Images/custom1.png"));

    preview.selectStateFromUI(1);
    preview.onResetToDefaultIcon();
    QVERIFY(item->isDefaultIcon(1));
    QVERIFY(!item->isDefaultIcon(0));
    QCOMPARE(deck.size(), 0);
    QCOMPARE(m_shell.removed, QStringList{custom1});
    QVERIFY(!m_fixture->keypadActions(m_page).value("0_0").toObject().value("ViewParam").toArray().at(1)
                 .toObject().value("IconRel").toString().contains("custom1"));

    preview.selectStateFromUI(0);
    preview.onResetToDefaultIcon();
    QVERIFY(item->isDefaultIcon(0));
    QCOMPARE(deck.size(), 1);
    QCOMPARE(deck.first().first().value<QSharedPointer<ItemBeanProfile>>(), item);
}

void tst_ItemBeanButtonEditor::smallWindowMode()
{
    RecordingSmallWindows previews;
    QWidget form;
    auto* preview = new Preview(&form);
    QVERIFY(!preview->isSmallWindowKey());
    preview->updateUsage(37, 5, 61);  // outside small-window mode there is nothing to show it
    preview->resetSmallWindow();
    QVERIFY(preview->isSmallWindowKey());
    QPointer<SmallWindowView> view = preview->smallWindow();
    RecordingSmallWindow* window = RecordingSmallWindows::of(view);
    QVERIFY(window);
    QCOMPARE(preview->size(), QSize(166, 72));
    QCOMPARE(window->size(), QSize(166, 72));
    QCOMPARE(window->type, int(SmallWindowView::EditorPreview));
    QVERIFY(preview->form()->icon->isHidden());
    QVERIFY(preview->form()->item_par->isHidden());
    QCOMPARE(preview->setIconButton()->parentWidget(), window);
    preview->resetSmallWindow();
    QCOMPARE(preview->smallWindow(), view.data());

    // A small-window action without "SmallViewMode" shows the clock face (mode 1).
    auto item = place(3, ItemBeanActionIds::SmallWindow);
    item->m_actionParam = QJsonObject();
    window->modes.clear();
    preview->setProfile(item);
    QCOMPARE(window->modes, QList<int>{1});
    item->updateActionParam(QStringLiteral("SmallViewMode"), 0, false);
    QCOMPARE(window->modes.last(), 0);

    preview->updateUsage(37, 5, 61);
    QCOMPARE(window->values, (QHash<QString, int>{{"CPU", 37}, {"GPU", 5}, {"RAM", 61}}));

    // The state's picture becomes the background; the selection look is the preview's.
    QCOMPARE(window->background.toImage().pixelColor(2, 2), QColor(Qt::yellow));
    preview->updateStyleSheet(true);
    QVERIFY(window->selected);

    delete preview;
    QVERIFY(view.isNull());
}

// The set-icon button sits whole on the key face, above the face's own children, where the
// editor places the preview: a click there opens the icon menu, whose "Choose Icon" asks for
// the icon library. (It was moved by the preview's place in its parent, mostly off the preview
// and under the picture.)
void tst_ItemBeanButtonEditor::setIconButtonIsReachable()
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(40, 30, 40, 30);
    auto* preview = new Preview(&form);
    preview->setMinimumSize(78, 78);
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    layout->addStretch();
    form.resize(300, 200);
    const auto item = place(0, kPlug);
    preview->setProfile(item);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPushButton* button = preview->setIconButton();
    QVERIFY(button->isVisible());
    QVERIFY2(preview->rect().contains(button->geometry()),
             qPrintable(QStringLiteral("button at %1,%2 on a %3 x %4 preview").arg(button->x()).arg(button->y())
                            .arg(preview->width()).arg(preview->height())));
    // Nothing of the preview covers it.
    QCOMPARE(preview->childAt(button->geometry().center()), button);

    QMenu* menu = preview->findChild<QMenu*>(QStringLiteral("iconMenu"));
    QVERIFY(menu);
    QSignalSpy asked(preview, &ItemBeanButtonEditor::SignalsItemDoubleClickedPreview);
    bool menuShown = false;
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, menu, [&] {
        if (!menu->isVisible())
            return;
        chooser.stop();
        menuShown = true;
        for (OrderItemWidget* row : menu->findChildren<OrderItemWidget*>())
            if (row->getItemText() == QStringLiteral("打开图标库"))
                QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
        menu->close();
    });
    chooser.start(20);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QTRY_VERIFY(menuShown);
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toBool(), true);
}

QTEST_MAIN(tst_ItemBeanButtonEditor)
#include "tst_itembeanbuttoneditor.moc"
