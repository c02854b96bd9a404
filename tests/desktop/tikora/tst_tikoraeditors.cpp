#include "clocksimulator.h"

#include <appbaseitemwidget.h>
#include <devicesyncservice.h>
#include <loadingdialog.h>
#include <tikoradatamanagercontroller.h>

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

const QString kSn = QStringLiteral("SN-EDIT");

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

QJsonObject body(const ClockSimulator::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// The base as its editors see it.
class ProbeEditor : public AppBaseItemWidget
{
public:
    using AppBaseItemWidget::AppBaseItemWidget;
    using AppBaseItemWidget::beginCloudRequest;
    using AppBaseItemWidget::finishCloudRequest;
    using AppBaseItemWidget::startModalMovieUI;
    using AppBaseItemWidget::stopModalMovieUI;
    void onSaveToDeviceResult(bool success, const QString& message) override { results << qMakePair(success, message); }
    QList<QPair<bool, QString>> results;
};

} // namespace

class tst_TikoraEditors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void updateDataKinds_data();
    void updateDataKinds();
    void saveResultRouting_data();
    void saveResultRouting();
    void busyState();
    void socialPlatforms();

private:
    ClockSimulator m_clock;
};

void tst_TikoraEditors::initTestCase()
{
    store()->start();
    QVERIFY(m_clock.listen(QHostAddress("127.0.0.6"), 0));
    for (const char* path : {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setMqttConfig",
                             "POST /switchApp", "POST /setDiyImages"})
        m_clock.setAnswer(path, 200, R"({"code":200})");
    DeviceSyncService::instance()->connectDevice(kSn, m_clock.host(), m_clock.port());
}

void tst_TikoraEditors::updateDataKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("changedSignals");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("pushed");
    QTest::newRow("0 refreshed") << 0 << 1 << true << false;
    QTest::newRow("2 saved") << 2 << 1 << true << true;
    QTest::newRow("6 order") << 6 << 0 << true << true; // the MQTT app always sends its whole set
    QTest::newRow("7 preview only") << 7 << 1 << false << false;
}

void tst_TikoraEditors::updateDataKinds()
{
    QFETCH(int, kind);
    QFETCH(int, changedSignals);
    QFETCH(bool, stored);
    QFETCH(bool, pushed);

    ProbeEditor editor;
    auto mqtt = std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false));
    QVERIFY(mqtt);
    const QString before = mqtt->addr;
    const QString edited = QStringLiteral("broker-%1").arg(kind);
    mqtt->addr = edited;
    editor.setData(kSn, mqtt);
    QSignalSpy changed(&editor, &AppBaseItemWidget::dataChanged);
    const int sent = m_clock.count("POST /setMqttConfig");
    editor.updateData(AppDataMsgType(kind));
    QCOMPARE(changed.size(), changedSignals);

    // A save afterwards is the barrier: exactly its own request follows what this kind sent.
    auto barrier = std::dynamic_pointer_cast<DiyMqttData>(TikoraAppFactory::copy(*mqtt));
    barrier->addr = QStringLiteral("barrier");
    if (stored)
        QTRY_COMPARE(std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false))->addr, edited);
    else
        QCOMPARE(std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false))->addr, before);
    editor.setData(kSn, barrier);
    editor.updateData(MsgSaved);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setMqttConfig"), sent + (pushed ? 2 : 1), 10000);
    const auto requests = m_clock.requests("POST /setMqttConfig");
    if (pushed)
        QCOMPARE(body(requests.at(sent)).value("ip").toString(), edited);
    QCOMPARE(body(requests.last()).value("ip").toString(), QString("barrier"));
}

void tst_TikoraEditors::saveResultRouting_data()
{
    QTest::addColumn<QString>("sn");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("own") << kSn << int(CategorySocial) << int(AppYoutube) << true;
    QTest::newRow("other category") << kSn << int(CategoryTools) << int(AppYoutube) << true;
    QTest::newRow("other clock") << QString("SN-OTHER") << int(CategorySocial) << int(AppYoutube) << false;
    QTest::newRow("serial in other case") << kSn.toLower() << int(CategorySocial) << int(AppYoutube) << false;
    QTest::newRow("other type") << kSn << int(CategorySocial) << int(AppInstagram) << false;
}

void tst_TikoraEditors::saveResultRouting()
{
    QFETCH(QString, sn);
    QFETCH(int, category);
    QFETCH(int, type);
    QFETCH(bool, reaches);
    ProbeEditor editor;
    editor.setData(kSn, TikoraAppFactory::instance().createApp(AppYoutube));
    emit DeviceSyncService::instance()->appSaveResult(sn, TikoraAppCategory(category), TikoraAppType(type), false,
                                                      "refused");
    QCOMPARE(editor.results.size(), reaches ? 1 : 0);
    if (reaches)
        QCOMPARE(editor.results.at(0), qMakePair(false, QString("refused")));

    // Without a record only the type -1 matches.
    ProbeEditor empty;
    empty.setData(kSn, nullptr);
    emit DeviceSyncService::instance()->appSaveResult(kSn, CategorySocial, TikoraAppType(-1), true, QString());
    QCOMPARE(empty.results.size(), 1);
}

void tst_TikoraEditors::busyState()
{
    QWidget window;
    auto* editor = new ProbeEditor(&window);
    auto* other = new ProbeEditor(&window);
    window.show();

    // The busy state starts without a loop of its own: this call returns with the indicator up.
    const int first = editor->beginCloudRequest();
    QVERIFY(editor->isBusy());
    QVERIFY(!editor->isEnabled());
    LoadingDialog* dialog = editor->loadingDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isRunning());
    editor->startModalMovieUI(); // one indicator at a time
    QCOMPARE(editor->loadingDialog(), dialog);

    // Another editor's answer ends neither its own nor this editor's wait.
    const int second = other->beginCloudRequest();
    QVERIFY(second != first);
    QVERIFY(!editor->finishCloudRequest(second));
    QVERIFY(editor->isBusy());
    QVERIFY(other->finishCloudRequest(second));
    QVERIFY(!other->isBusy());
    QVERIFY(other->isEnabled());

    QPointer<LoadingDialog> watched(dialog);
    QVERIFY(editor->finishCloudRequest(first));
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QVERIFY(!editor->finishCloudRequest(first)); // a second answer to the same request is not taken
    QTRY_VERIFY(watched.isNull());

    // Without an indicator, stopping only enables the editor.
    editor->setEnabled(false);
    editor->stopModalMovieUI();
    QVERIFY(editor->isEnabled());
    QVERIFY(!editor->isBusy());

    // The time-out releases the editor; the request stays pending, so a late answer is taken.
    const int late = editor->beginCloudRequest();
    editor->loadingDialog()->timer()->setInterval(50);
    editor->loadingDialog()->timer()->start();
    QTRY_VERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QCOMPARE(editor->pendingRequest(), late);
    QVERIFY(editor->finishCloudRequest(late));
}

void tst_TikoraEditors::socialPlatforms()
{
    const QList<int> expected{6, 7, 0, 8, 5, 4, 2, 3, 1};
    for (int type = 0; type < expected.size(); ++type)
        QCOMPARE(AppBaseItemWidget::toSocialPlatform(TikoraAppType(type)), expected.at(type));
    for (int type : {9, -1, 100, 200})
        QCOMPARE(AppBaseItemWidget::toSocialPlatform(TikoraAppType(type)), -1);
}

QTEST_MAIN(tst_TikoraEditors)
#include "tst_tikoraeditors.moc"
