#include <customcombobox.h>
#include <customslider.h>
#include <lumorawidget.h>
#include <modaldialogrunner.h>

#include <QColorDialog>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

QJsonObject obj(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

std::unique_ptr<LumoraWidget> panel(const QString& actionId)
{
    // No companion: the link stays down and the lists are empty.
    return std::unique_ptr<LumoraWidget>(
        LumoraWidgetManager::widgetInstance(std::make_shared<LumoraControl>(), actionId));
}

}  // namespace

// The lighting panels restore what an action saved and write it back unchanged.
class tst_LumoraWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LumoraWidgetManager::registerMetaType(); }
    void panelsByActionId();
    void temperatureRestore_data();
    void temperatureRestore();
    void missingLightStaysVisible();
    void stepAndColour();
    void colourDialog();
};

void tst_LumoraWidget::panelsByActionId()
{
    auto brightness = panel(LumoraBrightness);
    QCOMPARE(brightness->metaObject()->className(), "LumoraWidgetBrightness");
    QCOMPARE(PluginWidgetQss::widgetList(brightness.get()),
             (QList<QWidget*>{brightness->form()->label_light, brightness->form()->label_brightness}));
    QVERIFY(!panel(QStringLiteral("com.tavelo.tavelodeck.lumora.value")));
    QVERIFY(!panel(QStringLiteral("com.tavelo.tavelodeck.lumora.nothing")));
    auto sw = panel(LumoraSwitch);
    QCOMPARE(sw->currentParam(), QJsonObject());
    QVERIFY(sw->form()->widget_brightness->isHidden());
}

void tst_LumoraWidget::temperatureRestore_data()
{
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("ratio 100") << QByteArray(R"({"id":"L1","name":"Desk","ratio":100,"min":2700,"max":6500,"value":5000})")
                               << 27 << 65 << 50
                               << QByteArray(R"({"id":"L1","name":"Desk","isGroup":false,"value":5000,"max":6500,"min":2700,"ratio":100})");
    QTest::newRow("min rounds down") << QByteArray(R"({"id":"L1","name":"Desk","ratio":100,"min":2750,"max":6500,"value":5000})")
                                     << 27 << 65 << 50
                                     << QByteArray(R"({"id":"L1","name":"Desk","isGroup":false,"value":5000,"max":6500,"min":2700,"ratio":100})");
    // Saved with ratio 1, which the action's JSON leaves out: value, min and max come back as saved.
    QTest::newRow("no ratio") << QByteArray(R"({"id":"L1","name":"Desk","min":10,"max":90,"value":40})") << 10 << 90 << 40
                              << QByteArray(R"({"id":"L1","name":"Desk","isGroup":false,"value":40,"max":90,"min":10,"ratio":1})");
    QTest::newRow("ratio 0") << QByteArray(R"({"id":"L1","name":"Desk","ratio":0,"min":10,"max":90,"value":40})") << 10 << 90
                             << 40
                             << QByteArray(R"({"id":"L1","name":"Desk","isGroup":false,"value":40,"max":90,"min":10,"ratio":1})");
    QTest::newRow("max without min") << QByteArray(R"({"id":"L1","name":"Desk","ratio":100,"max":6500})") << 0 << 100 << 0
                                     << QByteArray(R"({"id":"L1","name":"Desk","isGroup":false,"value":0,"max":10000,"min":0,"ratio":100})");
}

void tst_LumoraWidget::temperatureRestore()
{
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, written);
    auto temperature = panel(LumoraTemperature);
    QSignalSpy changed(temperature.get(), &LumoraWidget::paramChanged);
    temperature->updateParam(obj(saved));
    CustomSlider* slider = temperature->form()->horizontalSlider_temperature;
    QTEST(slider->minimum(), "minimum");
    QTEST(slider->maximum(), "maximum");
    QTEST(slider->value(), "position");
    QCOMPARE(temperature->currentParam(), obj(written));
    QVERIFY(changed.isEmpty());

    // The combined action reads the same under "temperature".
    auto combined = panel(LumoraTemperatureEx);
    QByteArray savedEx = saved;
    savedEx.replace("\"value\"", "\"temperature\"");
    combined->updateParam(obj(savedEx));
    QCOMPARE(combined->currentParam().value("temperature"), obj(written).value("value"));
    QCOMPARE(combined->currentParam().value("ratio"), obj(written).value("ratio"));
}

void tst_LumoraWidget::missingLightStaysVisible()
{
    auto brightness = panel(LumoraBrightness);
    QSignalSpy changed(brightness.get(), &LumoraWidget::paramChanged);
    brightness->updateParam(obj(R"({"id":"L1","name":"Desk","isGroup":false,"value":73})"));
    CustomComboBox* lights = brightness->form()->comboBox_light;
    const int row = brightness->separatorIndex() + 2;
    QCOMPARE(lights->currentIndex(), row);
    QCOMPARE(lights->itemText(row), QStringLiteral("Desk"));
    QCOMPARE(lights->itemData(row, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(brightness->currentParam(), obj(R"({"id":"L1","name":"Desk","isGroup":false,"value":73})"));
    QVERIFY(changed.isEmpty());

    // A saved group in a lights-only panel: shown at row 1, the separator moves down.
    auto temperature = panel(LumoraTemperature);
    temperature->updateParam(obj(R"({"id":"G1","name":"All","isGroup":true})"));
    QCOMPARE(temperature->form()->comboBox_light->currentIndex(), 1);
    QCOMPARE(temperature->separatorIndex(), 2);
}

void tst_LumoraWidget::stepAndColour()
{
    auto colour = panel(LumoraColor);
    QSignalSpy changed(colour.get(), &LumoraWidget::paramChanged);
    colour->updateParam(obj(R"({"value":"#00ff00"})"));
    QCOMPARE(colour->colorText(), QStringLiteral("#00ff00"));
    QVERIFY(colour->form()->pushButton_color->styleSheet().contains(QStringLiteral("#00ff00")));
    QVERIFY(changed.isEmpty());
    auto colourEx = panel(LumoraColorEx);
    colourEx->updateParam(obj(R"({"value":"#00ff00","color":"#0000ff","brightness":20})"));
    QCOMPARE(colourEx->currentParam(), obj(R"({"brightness":20,"color":"#0000ff"})"));

    auto effect = panel(LumoraEffect);
    effect->updateParam(obj(R"({"value":"E7","effect":"Rainbow"})"));
    // No light chosen: the effect list ends empty, and nothing is invented.
    QCOMPARE(effect->currentParam(), obj(R"({"effect":"","value":""})"));
}

void tst_LumoraWidget::colourDialog()
{
    auto colour = panel(LumoraColor);
    QSignalSpy changed(colour.get(), &LumoraWidget::paramChanged);
    ModalDialogRunner::setRunner([](QDialog*) { return int(QDialog::Rejected); });
    colour->form()->pushButton_color->click();
    QCOMPARE(colour->colorText(), QStringLiteral("#ffffff"));
    QVERIFY(changed.isEmpty());
    ModalDialogRunner::setRunner([](QDialog* dialog) {
        static_cast<QColorDialog*>(dialog)->setCurrentColor(Qt::red);
        return int(QDialog::Accepted);
    });
    colour->form()->pushButton_color->click();
    QCOMPARE(colour->colorText(), QStringLiteral("#ff0000"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toJsonObject().value("value").toString(), QStringLiteral("#ff0000"));
    ModalDialogRunner::setRunner({});
}

QTEST_MAIN(tst_LumoraWidget)
#include "tst_lumorawidget.moc"
