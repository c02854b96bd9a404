/*
 * Lets a key pick a scene collection or a profile by name and reports whether that name is the
 * current one. Both classes work alike: a combo change emits paramChanged with the name and the
 * action's uuid, doUpdate shows the saved name, and an OBS snapshot refills the list. The helpers
 * in the unnamed namespace hold the shared loading and comparing, so a change there reaches both
 * actions.
 */
#include "scenecollection.h"

#include "ui_profile.h"
#include "ui_scenecollection.h"

#include <QDebug>
#include <QStyleFactory>

namespace {

// Replaces the list with the saved name alone until a snapshot brings the full one. An empty name
// leaves the combo untouched.
void showSavedName(QComboBox *combo, const QJsonObject &param)
{
    const QString name = param.value(QStringLiteral("name")).toString();
    if (name.isEmpty())
        return;
    // Adding to an empty combo selects the new row, which would run the text slot and emit the
    // loaded settings as an edit.
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItem(name);
    combo->setCurrentIndex(0);
    combo->blockSignals(blocked);
}

ObsActionUpdates currentNameState(const QJsonObject &message, const QJsonObject &param)
{
    ObsActionUpdates updates;
    // The comparison is exact: a key saved with "Live" gives 1 when the message names "Live" and 0
    // when it names "live".
    updates.state = param.value(QStringLiteral("name")) == message.value(QStringLiteral("name")) ? 1 : 0;
    return updates;
}

} // namespace

SceneCollection::SceneCollection(QWidget *parent) : ActionBase(parent), ui(new Ui::SceneCollection)
{
    ui->setupUi(this);
    setWidgetList(ui->label);
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}

SceneCollection::~SceneCollection() { delete ui; }

void SceneCollection::on_comboBox_currentTextChanged(const QString &text)
{
    const QJsonObject settings{{QStringLiteral("name"), text},
                               {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.scenecollection")}};
    qDebug().noquote() << "SceneCollection: " << settings;
    emit paramChanged(settings, true);
}

void SceneCollection::doUpdate(const QJsonObject &param) { showSavedName(ui->comboBox, param); }

void SceneCollection::updateParamFromObsMsg12(const QJsonObject &param)
{
    refillNames(ui->comboBox, splitNames(param.value(QStringLiteral("scenecollection"))));
}

ObsActionUpdates SceneCollection::evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                                  ObsActionUpdateKind)
{
    return currentNameState(message, param);
}

Profile::Profile(QWidget *parent) : ActionBase(parent), ui(new Ui::Profile)
{
    ui->setupUi(this);
    setWidgetList(ui->label);
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
}

Profile::~Profile() { delete ui; }

void Profile::on_comboBox_currentTextChanged(const QString &text)
{
    emit paramChanged(QJsonObject{{QStringLiteral("name"), text},
                                  {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.profile")}},
                      true);
}

void Profile::doUpdate(const QJsonObject &param) { showSavedName(ui->comboBox, param); }

void Profile::updateParamFromObsMsg12(const QJsonObject &param)
{
    refillNames(ui->comboBox, splitNames(param.value(QStringLiteral("profile"))));
}

ObsActionUpdates Profile::evaluateUpdates(const QJsonObject &message, const QJsonObject &param, ObsActionUpdateKind)
{
    return currentNameState(message, param);
}
