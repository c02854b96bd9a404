/*
 * Edits which transition a key selects and compares that choice with OBS's current one. Each combo
 * row carries the name as text and the uuid and transition id under two extra roles; getItemInfo
 * reads all three back for paramChanged, so no separate list has to be kept in step. doUpdate
 * shows a saved choice as the only row, and a later snapshot rebuilds the list around it. Both
 * block the combo's signals and therefore set the duration row themselves.
 */
#include "scenetransition.h"

#include "ui_scenetransition.h"

#include <QColor>
#include <QStyleFactory>

namespace {
constexpr int UuidRole = Qt::UserRole + 1;
constexpr int TypeRole = Qt::UserRole + 2;
} // namespace

SceneTransition::SceneTransition(QWidget *parent) : ActionBase(parent), ui(new Ui::SceneTransition)
{
    ui->setupUi(this);
    ui->lineEdit->setEnabled(false);
    // No transition is chosen yet, and an empty id hides the duration row.
    setDurationUIState(QString());
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &SceneTransition::onComboBoxCurrentIndexChanged);
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_duration});
}

SceneTransition::~SceneTransition() { delete ui; }

void SceneTransition::transitionInfo(const QJsonObject &object, QString &name, QString &uuid, QString &id)
{
    name = object.value(QStringLiteral("transitionname")).toString();
    uuid = object.value(QStringLiteral("transitionuuid")).toString();
    id = object.value(QStringLiteral("transitionid")).toString();
}

bool SceneTransition::isEqual(const QString &name1, const QString &uuid1, const QString &name2, const QString &uuid2)
{
    // Either match is enough: a transition renamed from "Fade" to "Soft" still matches by uuid,
    // and one recreated under its old name matches by name.
    return name1 == name2 || uuid1 == uuid2;
}

void SceneTransition::setDurationUIState(const QString &transitionId)
{
    // Cuts and stingers have no duration of their own.
    const bool visible = !transitionId.isEmpty() && transitionId != QLatin1String("cut_transition")
                         && transitionId != QLatin1String("obs_stinger_transition");
    ui->label_duration->setVisible(visible);
    ui->lineEdit->setVisible(visible);
    // The counter gives each call a new object name, as in Scene::showTarget, because the visible
    // titles may have changed.
    setObjectName(QStringLiteral("SceneTransitionParam %1").arg(m_renames++));
}

void SceneTransition::addTransitionItem(const QString &name, const QString &uuid, const QString &id)
{
    insertTransitionItem(ui->comboBox->count(), name, uuid, id);
}

void SceneTransition::insertTransitionItem(int index, const QString &name, const QString &uuid, const QString &id)
{
    // The row has to exist before its roles can be set, so the insert comes first.
    ui->comboBox->insertItem(index, name);
    ui->comboBox->setItemData(index, uuid, UuidRole);
    ui->comboBox->setItemData(index, id, TypeRole);
}

void SceneTransition::getItemInfo(int index, QString &name, QString &uuid, QString &id) const
{
    name = ui->comboBox->itemText(index);
    uuid = ui->comboBox->itemData(index, UuidRole).toString();
    id = ui->comboBox->itemData(index, TypeRole).toString();
}

void SceneTransition::onComboBoxCurrentIndexChanged(int index)
{
    // Index -1, no selection, reads as three empty strings, which hides the duration row and emits
    // an empty choice.
    QString name, uuid, id;
    getItemInfo(index, name, uuid, id);
    setDurationUIState(id);
    emit paramChanged(QJsonObject{{QStringLiteral("transitionname"), name},
                                  {QStringLiteral("transitionuuid"), uuid},
                                  {QStringLiteral("transitionid"), id},
                                  {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.scenetransition")}},
                      true);
}

void SceneTransition::doUpdate(const QJsonObject &param)
{
    QString name, uuid, id;
    transitionInfo(param, name, uuid, id);
    const bool blocked = ui->comboBox->blockSignals(true);
    if (!name.isEmpty()) {
        ui->comboBox->clear();
        addTransitionItem(name, uuid, id);
        ui->comboBox->setCurrentIndex(ui->comboBox->count() - 1);
        setDurationUIState(id);
    }
    ui->comboBox->blockSignals(blocked);
}

void SceneTransition::updateParamFromObsMsg12(const QJsonObject &message)
{
    // Read before the combo is cleared, which drops the chosen row together with its roles.
    QString chosenName, chosenUuid, chosenId;
    getItemInfo(ui->comboBox->currentIndex(), chosenName, chosenUuid, chosenId);
    const bool blocked = ui->comboBox->blockSignals(true);
    ui->comboBox->clear();
    int match = -1;
    for (const QJsonValue &value : message.value(QStringLiteral("transitions")).toArray()) {
        QString name, uuid, id;
        transitionInfo(value.toObject(), name, uuid, id);
        addTransitionItem(name, uuid, id);
        // The loop goes on after a hit because the remaining transitions must still be added; a
        // further match moves the choice to the later row.
        if (!chosenName.isEmpty() && isEqual(chosenName, chosenUuid, name, uuid))
            match = ui->comboBox->count() - 1;
    }
    // The chosen transition is not in the snapshot. It is put back as row 0, so the editor goes on
    // showing the key's setting instead of switching to another transition.
    if (match < 0 && !chosenName.isEmpty()) {
        insertTransitionItem(0, chosenName, chosenUuid, chosenId);
        // Qt's standard combo model keeps the item flags under this role, and 0 disables the row.
        // The user cannot pick it, but setCurrentIndex below still can.
        ui->comboBox->setItemData(0, 0, Qt::UserRole - 1);
        ui->comboBox->setItemData(0, QColor(Qt::red), Qt::ForegroundRole);
        ui->comboBox->setItemData(0, QColor(Qt::gray), Qt::BackgroundRole);
        match = 0;
    }
    // Needed for -1 too: adding to an empty combo selects row 0 by itself, which would show a
    // transition nobody chose.
    ui->comboBox->setCurrentIndex(match);
    if (match >= 0)
        setDurationUIState(ui->comboBox->itemData(match, TypeRole).toString());
    ui->comboBox->blockSignals(blocked);
}

ObsActionUpdates SceneTransition::evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                                  ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    // A message without a transition turns the key off rather than leaving its state unset.
    updates.state = 0;
    if (message.contains(QStringLiteral("transition"))) {
        QString name, uuid, id, currentName, currentUuid, currentId;
        transitionInfo(param, name, uuid, id);
        transitionInfo(message.value(QStringLiteral("transition")).toObject(), currentName, currentUuid, currentId);
        updates.state = isEqual(name, uuid, currentName, currentUuid) ? 1 : 0;
    }
    return updates;
}
