#include "editortestfixture.h"

#include "actiondelayeditor.h"

#include <QSignalSpy>
#include <QLabel>
#include <QSpinBox>

namespace {
const QString kDelay = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");
}

// The pause step: what binding shows and writes back, and what the user's changes write.
class tst_ActionDelayEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void binding_data();
    void binding();
    void userChanges();

private:
    EditorFixture m_fixture;
};

void tst_ActionDelayEditor::initTestCase()
{
    m_fixture.setUp();
    m_fixture.tree.actions.insert(kDelay, {});
}

void tst_ActionDelayEditor::binding_data()
{
    QTest::addColumn<QJsonValue>("stored");  // undefined: no "Value"
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("written");

    QTest::newRow("2500") << QJsonValue(2500) << 2500 << false;
    QTest::newRow("3000, the box's own start") << QJsonValue(3000) << 3000 << false;
    // Opening writes nothing: what the box cannot show stays stored as it is.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 1000 << false;
    QTest::newRow("not a number") << QJsonValue("fast") << 1000 << false;
    QTest::newRow("below range") << QJsonValue(5) << 10 << false;
    QTest::newRow("above range") << QJsonValue(100000) << 60000 << false;
    QTest::newRow("lowest") << QJsonValue(10) << 10 << false;
}

void tst_ActionDelayEditor::binding()
{
    QFETCH(QJsonValue, stored);
    QFETCH(int, shown);
    QFETCH(bool, written);

    QJsonObject param{{"Other", "kept"}};
    if (!stored.isUndefined())
        param.insert("Value", stored);
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kDelay, param);
    QSignalSpy writes(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested);

    ActionDelayEditor editor;
    editor.setProfile(item);
    auto* box = editor.findChild<QSpinBox*>("spinBox");
    QCOMPARE(box->value(), shown);
    QCOMPARE(box->suffix(), QString(" ms"));
    QCOMPARE(writes.size(), written ? 1 : 0);
    const QJsonObject saved = m_fixture.stored(item).value("ActionParam").toObject();
    QCOMPARE(saved.value("Other").toString(), QString("kept"));
    if (written)
        QCOMPARE(saved.value("Value"), QJsonValue(shown));
    else
        QCOMPARE(saved.value("Value"), stored);
}

void tst_ActionDelayEditor::userChanges()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kDelay, {{"Value", 1000}});
    ActionDelayEditor editor;
    editor.setProfile(item);
    auto* box = editor.findChild<QSpinBox*>("spinBox");
    QSignalSpy writes(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested);
    QSignalSpy deck(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);

    // The arrow keys step by 200; each step is written.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(item->m_actionParam.value("Value").toInt(), 1200);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(item->m_actionParam.value("Value").toInt(), 800);
    QCOMPARE(writes.size(), 3);

    // Typing writes after each keystroke that changes the value.
    box->selectAll();
    QTest::keyClicks(box, "250");
    QCOMPARE(item->m_actionParam.value("Value").toInt(), 250);
    QCOMPARE(m_fixture.stored(item).value("ActionParam").toObject().value("Value").toInt(), 250);
    QVERIFY(writes.size() >= 5);
    QCOMPARE(deck.size(), 0);

    // The label lines up with the frame's title column.
    QCOMPARE(editor.AlignTitleWidth(500), -1);
    QCOMPARE(editor.subEditorPanel()->findChild<QLabel*>("label")->minimumWidth(), 500);
}

QTEST_MAIN(tst_ActionDelayEditor)
#include "tst_actiondelayeditor.moc"
