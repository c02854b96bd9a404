// The settings window offscreen: page stack, tab sets per device through the controller, opening
// and clamping, prewarming, firmware-update hiding, following the main window; the style page's
// font handling; the plug-in and preset pages' hand-on and device filter.
#include "devicesettingslayouts.h"
#include "devicesettingspage.h"
#include "profilemanager.h"
#include "settingsaccessorybridge.h"
#include "settingscontroller.h"
#include "settingsgeneralpage.h"
#include "settingspanelpages.h"
#include "settingsstack.h"
#include "settingsstylepage.h"
#include "settingswindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {
// A plug-in panel with the signals of the installed-plug-in panel.
class FakePluginPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int updates = 0;
    Q_INVOKABLE void updatePlugin() { ++updates; }
signals:
    void addPlugin();
    void removePlugin(const QString &dir);
};

class RecordingPresetPanel : public SettingsPresetPanel
{
public:
    explicit RecordingPresetPanel(QWidget *parent) : m_widget(new QWidget(parent)) {}
    QWidget *widget() override { return m_widget; }
    void setCurrentDevice(const QString &name, const QString &id) override { calls << "current " + name + " " + id; }
    void updateProfiles(const QString &id) override { calls << "update " + id; }
    void addProfile(const ProfileInfo &info) override { calls << "add " + info.device + " " + info.name; }
    void addProfiles(const QList<ProfileInfo> &infos) override { calls << QStringLiteral("addAll %1").arg(infos.size()); }
    void renameProfile(const QString &id, const QString &, const QString &n) override { calls << "rename " + id + " " + n; }
    void removeProfile(const QString &id, const QList<QString> &) override { calls << "remove " + id; }
    static inline QStringList calls;

private:
    QWidget *m_widget;
};

QWidget *sizedPage(int height)
{
    auto *page = new QWidget;
    page->setFixedHeight(height);
    return page;
}
}  // namespace

class TstSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stackKeepsOnePageCurrent();
    void stackSizeFollowsCurrentPage();
    void tabSets_data();
    void tabSets();
    void openingClampsAndFallsBack();
    void tabSetsPerDeviceThroughController();
    void refreshIsNeverAnEdit();
    void prewarmOncePerDevice();
    void firmwareUpdateHidesAndReopens();
    void followsMainWindow();
    void styleFontNormalised();
    void styleTypedSizeCommitsAndFlushes();
    void pluginPageHandsOnAbsoluteFolder();
    void presetPageFiltersByDevice();
};

void TstSettingsWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    SettingsPluginPage::setPanelFactory([](QWidget *parent) { return new FakePluginPanel(parent); });
    SettingsPresetPage::setPanelFactory([](QWidget *parent) { return new RecordingPresetPanel(parent); });
}

void TstSettingsWindow::stackKeepsOnePageCurrent()
{
    SettingsStack stack;
    QCOMPARE(stack.count(), 0);
    QCOMPARE(stack.currentIndex(), -1);
    QVERIFY(!stack.currentWidget());
    QWidget *a = sizedPage(10), *b = sizedPage(20), *c = sizedPage(30);
    stack.addWidget(a);
    stack.addWidget(b);
    stack.addWidget(c);
    stack.show();
    QCOMPARE(stack.currentWidget(), a);
    QVERIFY(a->isVisible() && !b->isVisible() && !c->isVisible());
    for (int index : {-1, 3, 0})
        stack.setCurrentIndex(index);
    QCOMPARE(stack.currentIndex(), 0);
    stack.setCurrentIndex(2);
    stack.removeWidget(c);  // the last page was current: the new last one is
    QCOMPARE(stack.currentWidget(), b);
    stack.addWidget(c);
    stack.removeWidget(a);  // before the current one: the same page stays current
    QCOMPARE(stack.currentWidget(), b);
    QCOMPARE(stack.currentIndex(), 0);
    stack.removeWidget(b);  // the first page was current: the next one moves up
    QCOMPARE(stack.currentWidget(), c);
    stack.removeWidget(c);
    QCOMPARE(stack.currentIndex(), -1);
    QVERIFY(c->isVisible());  // the stack does not hide what it gives back
    delete a;
    delete b;
    delete c;
}

void TstSettingsWindow::stackSizeFollowsCurrentPage()
{
    SettingsStack stack;
    stack.addWidget(sizedPage(400));
    stack.addWidget(sizedPage(100));
    stack.show();
    QCOMPARE(stack.sizeHint().height(), 400);
    stack.setCurrentIndex(1);
    QCOMPARE(stack.sizeHint().height(), 100);
}

void TstSettingsWindow::tabSets_data()
{
    QTest::addColumn<QList<SettingsTab>>("tabs");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("styleIndex");
    QTest::newRow("empty") << QList<SettingsTab>{} << 1 << -1;
    QTest::newRow("unknown only") << QList<SettingsTab>{SettingsTab(9)} << 1 << -1;
    QTest::newRow("repeated") << QList<SettingsTab>{SettingsTab::Style, SettingsTab::General, SettingsTab::Style} << 2
                              << 0;
    QTest::newRow("all") << QList<SettingsTab>{SettingsTab::General, SettingsTab::Device, SettingsTab::Preset,
                                               SettingsTab::Plugin, SettingsTab::Style}
                         << 5 << 4;
}

void TstSettingsWindow::tabSets()
{
    QFETCH(QList<SettingsTab>, tabs);
    QFETCH(int, count);
    QFETCH(int, styleIndex);
    SettingsWindow window;
    window.applyTabs(tabs);
    QCOMPARE(window.stack()->count(), count);
    QCOMPARE(window.tabBar()->count(), count);
    QCOMPARE(window.tabIndexFor(SettingsTab::Style), styleIndex);
    if (count == 1)
        QCOMPARE(window.stack()->widget(0), static_cast<QWidget *>(window.generalPage()));
    QVERIFY(window.stylePage() && window.pluginPage() && window.presetPage());
}

void TstSettingsWindow::openingClampsAndFallsBack()
{
    QWidget main;
    main.show();
    SettingsWindow window(&main);
    window.applyTabs({SettingsTab::Device, SettingsTab::General, SettingsTab::Style});
    QSignalSpy tabs(&window, &SettingsWindow::tabChanged);
    window.openForTab(SettingsTab::Plugin);  // not shown: the general page
    QVERIFY(window.isVisible());
    QCOMPARE(window.currentTab(), 1);
    window.openForDevice("Q310", "x", 7);
    QCOMPARE(window.currentTab(), 2);
    window.openForDevice("Q310", "x", -3);
    QCOMPARE(window.currentTab(), 0);
    const int before = tabs.size();
    QPushButton *selected = nullptr;
    for (QPushButton *button : window.tabBar()->findChildren<QPushButton *>())
        if (button->isChecked() && !button->isHidden())
            selected = button;
    QVERIFY(selected);
    selected->click();  // the tab already selected
    QCOMPARE(tabs.size(), before + 1);
    QCOMPARE(tabs.last().first().toInt(), 0);
    window.closeSettings();
    QVERIFY(!window.isVisible());
}

void TstSettingsWindow::tabSetsPerDeviceThroughController()
{
    SettingsWindow window;
    SettingsController controller;
    controller.setView(&window);
    struct Case { const char *type; DeviceVariant variant; };
    for (const Case c : {Case{"Q310", DeviceVariant::DeckRk}, Case{"NQ705", DeviceVariant::NotDeck},
                         Case{"WM415", DeviceVariant::NotDeck}}) {
        const DeviceSettingsSpec spec = settingsSpecForDevice(c.type, c.variant);
        QVERIFY(controller.setCurrentDevice(c.type, QStringLiteral("SER-%1-0000000001").arg(c.type), c.variant));
        controller.ensurePrepared();
        QCOMPARE(window.stack()->count(), qMax<int>(1, spec.tabs.size()));
        for (int i = 0; i < spec.tabs.size(); ++i)
            QCOMPARE(window.tabIndexFor(spec.tabs.at(i)), i);
        QCOMPARE(window.devicePage()->layoutId(), spec.profile.layout.id);
    }
}

void TstSettingsWindow::refreshIsNeverAnEdit()
{
    SettingsWindow window;
    SettingsController controller;
    controller.setView(&window);
    QSignalSpy brightness(&controller, &SettingsController::screenBrightnessRequested);
    QSignalSpy standby(&controller, &SettingsController::deckStandbyRequested);
    QSignalSpy names(&controller, &SettingsController::deviceNameChanged);
    QSignalSpy fonts(&controller, &SettingsController::defaultFontChanged);
    QSignalSpy language(&controller, &SettingsController::languageChangeRequested);
    controller.setCurrentDevice("Q310X", "DECK00000000000001", DeviceVariant::DeckZk);
    controller.ensurePrepared();
    window.openForTab(SettingsTab::Device);
    controller.onDeckInfo("DECK00000000000001", "1.0.7", "H2", true, true);
    controller.onAgentSyncStateChanged(true, true);
    controller.setMicrophoneInputLabel("Mic");
    window.setStyleFont(QJsonObject{{"Size", 12}});
    QCoreApplication::processEvents();
    QCOMPARE(brightness.size() + standby.size() + names.size() + fonts.size() + language.size(), 0);
}

void TstSettingsWindow::prewarmOncePerDevice()
{
    SettingsWindow window;
    window.prewarmForDevice("Q310", "A");
    window.prewarmForDevice("Q310", "A");
    QCOMPARE(window.prewarmCount(), 1);
    window.prewarmForDevice("Q310", "B");
    QCOMPARE(window.prewarmCount(), 2);
    window.openForTab(SettingsTab::General);
    window.prewarmForDevice("Q310", "C");  // visible: nothing
    QCOMPARE(window.prewarmCount(), 2);
}

void TstSettingsWindow::firmwareUpdateHidesAndReopens()
{
    SettingsWindow window;
    window.applyTabs({SettingsTab::General, SettingsTab::Device, SettingsTab::Style});
    window.openForTab(SettingsTab::Style);
    window.setOtaActive(true);
    QVERIFY(!window.isVisible());
    window.setOtaActive(true);
    window.setOtaActive(false);
    QVERIFY(window.isVisible());
    QCOMPARE(window.currentTab(), 2);
    // Closed during the update: stays closed.
    window.setOtaActive(true);
    window.closeSettings();
    window.setOtaActive(false);
    QVERIFY(!window.isVisible());
    // Hidden when it started: stays hidden.
    window.setOtaActive(true);
    window.setOtaActive(false);
    QVERIFY(!window.isVisible());
}

void TstSettingsWindow::followsMainWindow()
{
    QWidget main;
    main.show();
    SettingsWindow window(&main);
    window.applyTabs({SettingsTab::General, SettingsTab::Style});
    window.openForTab(SettingsTab::Style);
    main.hide();
    QVERIFY(!window.isVisible());
    main.show();
    QVERIFY(window.isVisible());
    QCOMPARE(window.currentTab(), 1);
    window.closeSettings();
    main.hide();
    main.show();
    QVERIFY(!window.isVisible());
}

void TstSettingsWindow::styleFontNormalised()
{
    QCOMPARE(SettingsStylePage::normalizedFontObject({}), SettingsStylePage::defaultFontObject());
    const QJsonObject out = SettingsStylePage::normalizedFontObject(QJsonObject{{"Size", 30}, {"Align", "Top"}});
    QCOMPARE(out.value("Size").toInt(), 18);
    QCOMPARE(out.value("Align").toString(), QStringLiteral("bottom"));
    QCOMPARE(out.value("FontName").toString(), QStringLiteral("Source Han Sans SC"));
    QCOMPARE(out.value("Weight").toInt(), 80);
    QCOMPARE(out.value("Color").toInt(), 0xFFFFFF);
    QVERIFY(out.value("ShowTitle").toBool());
    const QJsonObject kept =
        SettingsStylePage::normalizedFontObject(QJsonObject{{"Weight", 120}, {"Color", 0x12345678}, {"Extra", 1}});
    QCOMPARE(kept.value("Weight").toInt(), 120);
    QCOMPARE(kept.value("Color").toInt(), 0x345678);
    QCOMPARE(kept.value("Extra").toInt(), 1);

    SettingsStylePage page;
    QSignalSpy edits(&page, &SettingsStylePage::fontEdited);
    page.setFontObject(QJsonObject{{"Size", 12}});
    QCOMPARE(edits.size(), 0);
    QCOMPARE(page.findChild<QLineEdit *>()->text(), QStringLiteral("12"));
}

void TstSettingsWindow::styleTypedSizeCommitsAndFlushes()
{
    SettingsStylePage page;
    page.show();
    QSignalSpy edits(&page, &SettingsStylePage::fontEdited);
    auto *size = page.findChild<QLineEdit *>();
    size->setFocus();
    size->selectAll();
    QTest::keyClicks(size, "5");  // not in range: nothing while typing
    QVERIFY(!edits.wait(500));
    QTest::keyClick(size, Qt::Key_Return);
    QCOMPARE(size->text(), QStringLiteral("6"));
    QTRY_COMPARE_WITH_TIMEOUT(edits.size(), 1, 5000);
    QCOMPARE(edits.last().first().toJsonObject().value("Size").toInt(), 6);

    // A typed size still waiting leaves at once when the page is hidden.
    size->selectAll();
    QTest::keyClicks(size, "12");
    page.hide();
    QCOMPARE(edits.size(), 2);
    QCOMPARE(edits.last().first().toJsonObject().value("Size").toInt(), 12);
    QVERIFY(!edits.wait(500));

    // An empty field puts the current size back and emits nothing.
    page.show();
    size->clear();
    page.flushPending();
    QCOMPARE(size->text(), QStringLiteral("12"));
    QCOMPARE(edits.size(), 2);
}

void TstSettingsWindow::pluginPageHandsOnAbsoluteFolder()
{
    SettingsPluginPage page;
    auto *panel = qobject_cast<FakePluginPanel *>(page.panel());
    QVERIFY(panel);
    QCOMPARE(panel->updates, 1);
    QSignalSpy removed(&page, &SettingsPluginPage::removePluginRequested);
    QSignalSpy added(&page, &SettingsPluginPage::addPluginRequested);
    emit panel->removePlugin("Plugins/com.example.a.sdPlugin/../com.example.b.sdPlugin");
    emit panel->addPlugin();
    QCOMPARE(removed.size(), 1);
    const QString path = removed.first().first().toString();
    QVERIFY(QDir::isAbsolutePath(path));
    QVERIFY(path.endsWith("/Plugins/com.example.b.sdPlugin"));
    QCOMPARE(added.size(), 1);
    page.refreshPluginList();
    QCOMPARE(panel->updates, 2);
}

void TstSettingsWindow::presetPageFiltersByDevice()
{
    RecordingPresetPanel::calls.clear();
    SettingsPresetPage page;
    page.refreshProfiles();  // no device yet
    page.renameProfile("A", "x", "y");
    QVERIFY(RecordingPresetPanel::calls.isEmpty());
    page.setDevice("UNLISTED-UUID");
    QCOMPARE(RecordingPresetPanel::calls.last(), QStringLiteral("current UNLISTED-UUID UNLISTED-UUID"));
    page.setDevice("A");
    RecordingPresetPanel::calls.clear();
    page.renameProfile("B", "x", "y");
    page.removeProfile("B", {"x"});
    page.updateProfiles("B");
    page.addProfile(ProfileInfo{"B", "p", {}, {}});
    QVERIFY(RecordingPresetPanel::calls.isEmpty());
    page.renameProfile("A", "x", "y");
    page.removeProfile("A", {"x"});
    page.updateProfiles("A");
    page.addProfile(ProfileInfo{"A", "p", {}, {}});
    page.addProfiles({ProfileInfo{"B", "q", {}, {}}});
    QCOMPARE(RecordingPresetPanel::calls,
             QStringList({"rename A y", "remove A", "update A", "add A p", "addAll 1"}));
    page.setDevice(QString());
    page.updateProfiles("A");
    QCOMPARE(RecordingPresetPanel::calls.size(), 5);
}

QTEST_MAIN(TstSettingsWindow)
#include "tst_settingswindow.moc"
