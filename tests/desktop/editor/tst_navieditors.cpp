#include "editortestitems.h"
#include "navigotoeditor.h"
#include "naviswitcheditor.h"

#include <QComboBox>
#include <QTest>

namespace {
const QString kGoto = QStringLiteral("com.tavelo.tavelodeck.page.goto");
const QString kSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");
using Profiles = NaviSwitchEditor::Profiles;

const Profiles kProfiles = {{"Main", "u-main"}, {"Work", "u-work"}, {"Play", "u-play"}};
} // namespace

// The go-to-page and switch-profile editors: what binding writes, what a user's choice writes, and
// that a stored target the lists do not hold is never overwritten by opening the editor.
class tst_NaviEditors : public QObject
{
    Q_OBJECT

private slots:
    void gotoBinding_data();
    void gotoBinding();
    void gotoChoice();

    void switchBinding_data();
    void switchBinding();
    void switchDuplicateNames();
    void switchListChanges();
};

void tst_NaviEditors::gotoBinding_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QJsonValue>("page");   // stored afterwards

    QTest::newRow("no page stored") << 3 << QJsonObject() << "1" << 0 << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("first page") << 3 << QJsonObject{{"Page", 0}} << "1" << 0 << QJsonValue(0);
    QTest::newRow("second page") << 3 << QJsonObject{{"Page", 1}} << "2" << 0 << QJsonValue(1);
    QTest::newRow("beyond the pages kept") << 3 << QJsonObject{{"Page", 5}} << "" << 0 << QJsonValue(5);
    QTest::newRow("negative kept") << 3 << QJsonObject{{"Page", -2}} << "" << 0 << QJsonValue(-2);
    QTest::newRow("no pages") << 0 << QJsonObject{{"Page", 1}} << "" << 0 << QJsonValue(1);
}

void tst_NaviEditors::gotoBinding()
{
    QFETCH(int, pages);
    QFETCH(QJsonObject, params);
    QFETCH(QString, shown);
    QFETCH(int, writes);
    QFETCH(QJsonValue, page);

    const auto item = editorItem(kGoto, params);
    ParamWrites written(item);
    NaviGotoEditor editor(pages);
    editor.setProfile(item);
    auto* list = editor.findChild<QComboBox*>("page_to");
    QVERIFY(list);
    QCOMPARE(list->count(), std::max(pages, 0));
    QCOMPARE(list->currentText(), shown);
    QCOMPARE(written.count(), writes);
    QCOMPARE(item->m_actionParam.value("Page"), page);
}

void tst_NaviEditors::gotoChoice()
{
    const auto item = editorItem(kGoto, {{"Page", 7}, {"Other", "kept"}});
    NaviGotoEditor editor(3);
    editor.setProfile(item);
    auto* list = editor.findChild<QComboBox*>("page_to");
    QCOMPARE(list->itemText(2), QString("3"));
    list->setCurrentIndex(2);
    QCOMPARE(item->m_actionParam.value("Page").toInt(), 2);
    QCOMPARE(item->m_actionParam.value("Other").toString(), QString("kept"));

    // Without an action a choice writes nothing and does not fail.
    NaviGotoEditor unbound(2);
    unbound.findChild<QComboBox*>("page_to")->setCurrentIndex(1);
}

void tst_NaviEditors::switchBinding_data()
{
    QTest::addColumn<Profiles>("profiles");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("uuid");

    // Opening writes nothing: a new action holds its first profile from its placement on, and
    // one without a target shows none; the stored name of a renamed profile stays as it is
    // (the switch goes by the uuid).
    QTest::newRow("no target stored") << kProfiles << QJsonObject() << "" << 0 << "" << "";
    QTest::newRow("stored target") << kProfiles << QJsonObject{{"Profile", "Work"}, {"ProfileUUID", "u-work"}}
                                   << "Work" << 0 << "Work" << "u-work";
    QTest::newRow("renamed while closed") << kProfiles << QJsonObject{{"Profile", "Games"}, {"ProfileUUID", "u-play"}}
                                          << "Play" << 0 << "Games" << "u-play";
    QTest::newRow("gone profile kept") << kProfiles << QJsonObject{{"Profile", "Old"}, {"ProfileUUID", "u-gone"}}
                                       << "" << 0 << "Old" << "u-gone";
    QTest::newRow("no profiles, new action") << Profiles() << QJsonObject() << "" << 0 << "" << "";
    QTest::newRow("no profiles, stored target") << Profiles() << QJsonObject{{"Profile", "Work"}, {"ProfileUUID", "u-work"}}
                                                << "" << 0 << "Work" << "u-work";
}

void tst_NaviEditors::switchBinding()
{
    QFETCH(Profiles, profiles);
    QFETCH(QJsonObject, params);
    QFETCH(QString, shown);
    QFETCH(int, writes);
    QFETCH(QString, name);
    QFETCH(QString, uuid);

    params.insert("Other", 4);
    const auto item = editorItem(kSwitch, params);
    ParamWrites written(item);
    NaviSwitchEditor editor(profiles);
    editor.setProfile(item);
    auto* list = editor.findChild<QComboBox*>("page_to");
    QVERIFY(list);
    QCOMPARE(list->currentText(), shown);
    QCOMPARE(written.count(), writes);
    QCOMPARE(item->m_actionParam.value("Profile").toString(), name);
    QCOMPARE(item->m_actionParam.value("ProfileUUID").toString(), uuid);
    QCOMPARE(item->m_actionParam.value("Other").toInt(), 4);
}

void tst_NaviEditors::switchDuplicateNames()
{
    // Two profiles share a name: the one chosen is the one stored, and found again by its uuid.
    const Profiles twins = {{"Desk", "u-1"}, {"Desk", "u-2"}, {"Road", "u-3"}};
    const auto item = editorItem(kSwitch, {{"Profile", "Road"}, {"ProfileUUID", "u-3"}});
    NaviSwitchEditor editor(twins);
    editor.setProfile(item);
    auto* list = editor.findChild<QComboBox*>("page_to");
    list->setCurrentIndex(1);
    QCOMPARE(item->m_actionParam.value("ProfileUUID").toString(), QString("u-2"));
    QCOMPARE(item->m_actionParam.value("Profile").toString(), QString("Desk"));

    NaviSwitchEditor reopened(twins);
    reopened.setProfile(item);
    QCOMPARE(reopened.findChild<QComboBox*>("page_to")->currentIndex(), 1);
    QCOMPARE(reopened.currentProfileId(), QString("u-2"));
}

void tst_NaviEditors::switchListChanges()
{
    const auto item = editorItem(kSwitch, {{"Profile", "Work"}, {"ProfileUUID", "u-work"}});
    NaviSwitchEditor editor(kProfiles);
    editor.setProfile(item);
    auto* list = editor.findChild<QComboBox*>("page_to");
    ParamWrites written(item);

    // A profile added: the selection stays, nothing is written.
    editor.updateProfiles(kProfiles + Profiles{{"New", "u-new"}});
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentText(), QString("Work"));
    QCOMPARE(written.count(), 0);

    // Another profile renamed: selection kept, nothing written; the selected one renamed: the
    // entry follows and the new name is stored.
    editor.rename("Play", "Games");
    QCOMPARE(written.count(), 0);
    editor.rename("Work", "Office");
    QCOMPARE(list->currentText(), QString("Office"));
    QCOMPARE(item->m_actionParam.value("Profile").toString(), QString("Office"));
    QCOMPARE(item->m_actionParam.value("ProfileUUID").toString(), QString("u-work"));

    // Removing others keeps the selection; removing the selected one moves it to the first.
    const int before = written.count();
    editor.removeProfiles({"Games"});
    QCOMPARE(written.count(), before);
    editor.removeProfiles({"Office"});
    QCOMPARE(list->currentText(), QString("Main"));
    QCOMPARE(item->m_actionParam.value("ProfileUUID").toString(), QString("u-main"));

    // The last profile removed: the target stays as it was.
    editor.removeProfiles({"Main", "New"});
    QCOMPARE(list->count(), 0);
    QCOMPARE(item->m_actionParam.value("ProfileUUID").toString(), QString("u-main"));

    // A target that was missing at opening is selected once its profile is back.
    const auto waiting = editorItem(kSwitch, {{"Profile", "Later"}, {"ProfileUUID", "u-later"}});
    NaviSwitchEditor second(kProfiles);
    second.setProfile(waiting);
    ParamWrites waitingWrites(waiting);
    second.updateProfiles(kProfiles);
    QCOMPARE(second.currentProfileId(), QString());
    QCOMPARE(waitingWrites.count(), 0);
    second.updateProfiles(kProfiles + Profiles{{"Later", "u-later"}});
    QCOMPARE(second.currentProfileId(), QString("u-later"));
    QCOMPARE(waitingWrites.count(), 0);
}

QTEST_MAIN(tst_NaviEditors)
#include "tst_navieditors.moc"
