/*
 * Edits a key's scene name and its target, preview or output, and works out from an OBS message
 * whether the key is on. Combo edits go through paramNotice and leave as paramChanged; doUpdate
 * carries saved settings the other way without echoing them. The two OBS message handlers refill
 * the scene list and show or hide the target row with studio mode. evaluateUpdates is static and
 * works on JSON alone, so it needs no open editor.
 */
#include "scene.h"

#include "ui_scene.h"

#include <QStyleFactory>

Scene::Scene(QWidget *parent) : ActionBase(parent), ui(new Ui::Scene)
{
    ui->setupUi(this);
    ui->comboBox_2->clear();
    ui->comboBox_2->addItem(QObject::tr("预览"), QStringLiteral("preview"));
    ui->comboBox_2->addItem(QObject::tr("输出"), QStringLiteral("output"));
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ui->comboBox_2->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2});
}

Scene::~Scene() { delete ui; }

void Scene::on_comboBox_currentTextChanged(const QString &) { paramNotice(); }

void Scene::on_comboBox_2_currentTextChanged(const QString &) { paramNotice(); }

void Scene::paramNotice()
{
    const QJsonObject settings{{QStringLiteral("name"), ui->comboBox->currentText()},
                               {QStringLiteral("target"), ui->comboBox_2->currentData(Qt::UserRole).toString()},
                               {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.scene")}};
    emit paramChanged(settings, true);
}

void Scene::doUpdate(const QJsonObject &param)
{
    // This blocks the widget's own signals, not those of the combos: their slots still run, but
    // the paramChanged they emit reaches nobody, so loading settings does not send them back.
    const bool blocked = blockSignals(true);
    const QString name = param.value(QStringLiteral("name")).toString();
    if (!name.isEmpty()) {
        ui->comboBox->clear();
        ui->comboBox->addItem(name);
        ui->comboBox->setCurrentIndex(0);
    }
    const QString target = param.value(QStringLiteral("target")).toString();
    // An unknown target falls back to row 0, the preview. Saved targets may hold the item data or
    // the shown text, so "output" and its translated label both give row 1.
    int index = 0;
    for (int i = 0; i < ui->comboBox_2->count(); ++i) {
        if (ui->comboBox_2->itemData(i, Qt::UserRole).toString() == target || ui->comboBox_2->itemText(i) == target) {
            index = i;
            break;
        }
    }
    ui->comboBox_2->setCurrentIndex(index);
    blockSignals(blocked);
}

void Scene::showTarget(bool on)
{
    ui->label_2->setVisible(on);
    ui->comboBox_2->setVisible(on);
    // A new object name makes the editor line the visible titles up again.
    setObjectName(QStringLiteral("SceneParam %1").arg(m_renames++));
}

void Scene::updateParamFromObsMsg12(const QJsonObject &param)
{
    refillNames(ui->comboBox, splitNames(param.value(QStringLiteral("scene"))));
    if (param.contains(QStringLiteral("studioMode")))
        showTarget(param.value(QStringLiteral("studioMode")).toBool());
}

void Scene::updateParamFromObsMsg13(const QJsonObject &param)
{
    // A message without a state says nothing about studio mode, so the row stays as it is.
    if (!param.contains(QStringLiteral("state")))
        return;
    showTarget(param.value(QStringLiteral("state")).toString() == QLatin1String("enable"));
}

ObsActionUpdates Scene::evaluateUpdates(const QJsonObject &message, const QJsonObject &param, ObsActionUpdateKind)
{
    // For a target that is neither preview nor output the state stays unset, and the key keeps its
    // look.
    ObsActionUpdates updates;
    const QString target = param.value(QStringLiteral("target")).toString();
    const QJsonValue name = param.value(QStringLiteral("name"));
    if (target == QLatin1String("preview") || target == QObject::tr("预览"))
        updates.state = name == message.value(QStringLiteral("preview")) ? 1 : 0;
    else if (target == QLatin1String("output") || target == QObject::tr("输出"))
        updates.state = name == message.value(QStringLiteral("output")) ? 1 : 0;
    return updates;
}
