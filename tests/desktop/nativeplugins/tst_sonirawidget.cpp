#include <customcombobox.h>
#include <customslider.h>
#include <sonirawidget.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
QJsonObject obj(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
}  // namespace

// The audio panel: rows by action type, the parameters it reports, and whether a change asks
// for a new key image.
class tst_SoniraWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());  // no companion: its store is empty
    }
    void typesShowTheirRows();
    void stepSignDecidesTheImage();
    void restoreKeepsAMissingInput();

private:
    QTemporaryDir m_config;
};

void tst_SoniraWidget::typesShowTheirRows()
{
    SoniraWidget panel(QStringLiteral("com.tavelo.tavelodeck.sonira.input"), std::make_shared<SoniraControl>());
    Ui_SoniraWidget* ui = panel.form();
    QSignalSpy changed(&panel, &SoniraWidget::paramChanged);
    QVERIFY(ui->comboBox_input->isHidden());
    QVERIFY(panel.currentParam(true).isEmpty());  // no type yet: nothing reported
    QVERIFY(changed.isEmpty());

    ui->radioButton_mute->click();
    ui->comboBox_output->setCurrentIndex(2);  // "全部" is open to mute
    QCOMPARE(ui->comboBox_output->currentIndex(), 2);
    changed.clear();
    ui->radioButton_volume->click();  // set volume: back to the monitor mix, "全部" closed
    QCOMPARE(ui->comboBox_output->currentIndex(), 0);
    QVERIFY(!ui->comboBox_input->isHidden());
    QVERIFY(!ui->slider_volume->isHidden());
    QVERIFY(ui->slider_step->isHidden());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).toJsonObject(), changed.at(1).at(0).toJsonObject());
    QCOMPARE(changed.last().at(0).toJsonObject(),
             obj(R"({"id":"","index":1,"type":1,"time":0,"volume":50,"step":5,"source":1})"));
    QCOMPARE(changed.last().at(1).toBool(), true);

    panel.updateParam(obj(R"({"type":8})"));
    QVERIFY(ui->radioButton_switch->isChecked());
    QVERIFY(ui->comboBox_output->isHidden());
    QVERIFY(!ui->comboBox_input->isHidden());
}

void tst_SoniraWidget::stepSignDecidesTheImage()
{
    SoniraWidget panel(QStringLiteral("com.tavelo.tavelodeck.sonira.output"), std::make_shared<SoniraControl>());
    panel.updateParam(obj(R"({"type":2,"step":3,"source":2})"));
    QSignalSpy changed(&panel, &SoniraWidget::paramChanged);
    CustomStepSlider* slider = panel.form()->slider_step;
    slider->setValue(2);  // the first report after construction: no new image
    QCOMPARE(changed.last().at(1).toBool(), false);
    QCOMPARE(changed.last().at(0).toJsonObject().value("source").toInt(), 2);
    QVERIFY(changed.last().at(0).toJsonObject().value("id").toString().isEmpty());  // no output known
    slider->setValue(1);
    QCOMPARE(changed.last().at(1).toBool(), false);
    slider->setValue(-1);  // the sign changed: the key's image changes
    QCOMPARE(changed.last().at(1).toBool(), true);
    QCOMPARE(changed.last().at(0).toJsonObject().value("step").toInt(), -1);
    panel.updateParam(obj(R"({"type":2,"step":0})"));
    QCOMPARE(slider->value(), 1);
}

void tst_SoniraWidget::restoreKeepsAMissingInput()
{
    SoniraWidget panel(QStringLiteral("com.tavelo.tavelodeck.sonira.input"), std::make_shared<SoniraControl>());
    panel.updateParam(obj(R"({"type":4,"source":1,"id":"Sonira Music 9","index":3})"));
    QComboBox* inputs = panel.form()->comboBox_input;
    QCOMPARE(inputs->currentIndex(), 0);
    QCOMPARE(inputs->currentText(), QStringLiteral("Sonira Music 9"));
    QCOMPARE(inputs->itemData(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(panel.form()->comboBox_output->currentIndex(), 2);
    // A parameter object of the other side leaves the input alone.
    panel.updateParam(obj(R"({"type":4,"source":2,"id":"OUT"})"));
    QCOMPARE(inputs->currentText(), QStringLiteral("Sonira Music 9"));
}

QTEST_MAIN(tst_SoniraWidget)
#include "tst_sonirawidget.moc"
