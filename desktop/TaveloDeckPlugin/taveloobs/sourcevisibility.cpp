/*
 * Ties a key to one item of one scene through two linked combos and reads the item's visibility
 * from OBS snapshots. Each scene row carries its item list as JSON, so picking a scene fills the
 * item combo without asking OBS; each item row carries its own object, from which paramNotice
 * takes the ids. doUpdate shows the saved scene and item alone, and updateParamFromObsMsg12
 * rebuilds both lists while keeping the choice. Both block the combos' signals, so that their
 * changes do not come back as edits.
 */
#include "sourcevisibility.h"

#include "filter.h"
#include "ui_sourcevisibility.h"

#include <QDebug>
#include <QStyleFactory>

namespace {
// Holds a JSON array of items on scene rows, but a single item object on item rows.
constexpr int DataRole = Qt::UserRole + 1;
// Used on scene rows only, for the collection named in the snapshot that listed the scene.
constexpr int CollectionRole = Qt::UserRole + 2;

// A missing or non-numeric value gives 0.
int intOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInt();
}

void addItems(QComboBox *combo, const QJsonArray &items)
{
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString name = item.value(QStringLiteral("sceneitemname")).toString();
        // Nameless items are skipped, so a row number need not equal the array index; items have
        // to be read back through DataRole.
        if (name.isEmpty())
            continue;
        combo->addItem(name);
        combo->setItemData(combo->count() - 1, item, DataRole);
    }
}
} // namespace

SourceVisibility::SourceVisibility(QWidget *parent) : ActionBase(parent), ui(new Ui::SourceVisibility)
{
    ui->setupUi(this);
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ui->comboBox_2->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2, ui->label_3});
}

SourceVisibility::~SourceVisibility() { delete ui; }

void SourceVisibility::doUpdate(const QJsonObject &param)
{
    const QString collection = param.value(QStringLiteral("scenecollection")).toString();
    const QString scene = param.value(QStringLiteral("scene")).toString();
    const QString name = param.value(QStringLiteral("sceneitemname")).toString();
    // Built in the form of a snapshot item, so that updateParamFromObsMsg12 can later match it by
    // sourceid and sceneitemid. The settings hold no visibility, hence the fixed false.
    const QJsonObject item{{QStringLiteral("sceneitemname"), name},
                           {QStringLiteral("sceneitemid"), intOf(param, "sceneitemid")},
                           {QStringLiteral("icontype"), intOf(param, "icontype")},
                           {QStringLiteral("visible"), false},
                           {QStringLiteral("sourceid"), param.value(QStringLiteral("sourceid")).toString()}};
    ui->label_sourceCollection->setText(collection);
    bool blocked = ui->comboBox->blockSignals(true);
    if (!scene.isEmpty()) {
        ui->comboBox->clear();
        ui->comboBox->addItem(scene);
        // A scene row needs an item list like any other; until a snapshot comes, it holds just the
        // saved item.
        ui->comboBox->setItemData(0, QJsonArray{item}, DataRole);
        ui->comboBox->setCurrentIndex(0);
    }
    ui->comboBox->blockSignals(blocked);
    blocked = ui->comboBox_2->blockSignals(true);
    if (!name.isEmpty()) {
        ui->comboBox_2->clear();
        ui->comboBox_2->addItem(name);
        ui->comboBox_2->setItemData(0, item, DataRole);
        ui->comboBox_2->setCurrentIndex(0);
    }
    ui->comboBox_2->blockSignals(blocked);
}

void SourceVisibility::updateParamFromObsMsg12(const QJsonObject &param)
{
    // The whole choice is read before the combos are cleared, since clearing drops the rows and
    // their data.
    const QString chosenScene = ui->comboBox->currentText();
    const QJsonArray chosenItems = ui->comboBox->currentData(DataRole).toJsonArray();
    const QString chosenName = ui->comboBox_2->currentText();
    const QJsonObject chosenItem = ui->comboBox_2->currentData(DataRole).toJsonObject();
    const int chosenId = intOf(chosenItem, "sceneitemid");
    const QString chosenSourceId = chosenItem.value(QStringLiteral("sourceid")).toString();
    const QString collection = param.value(QStringLiteral("scenecollection")).toString();

    bool blocked = ui->comboBox->blockSignals(true);
    ui->comboBox->clear();
    int sceneMatch = -1;
    QJsonArray sceneItems;
    for (const QJsonValue &value : param.value(QStringLiteral("scene")).toArray()) {
        const QJsonObject scene = value.toObject();
        const QString name = scene.value(QStringLiteral("scenename")).toString();
        ui->comboBox->addItem(name);
        const int row = ui->comboBox->count() - 1;
        ui->comboBox->setItemData(row, scene.value(QStringLiteral("itemdata")).toArray(), DataRole);
        ui->comboBox->setItemData(row, collection, CollectionRole);
        // The first scene of that name becomes the choice; later ones are only added to the list.
        if (sceneMatch < 0 && !chosenScene.isEmpty() && name == chosenScene) {
            sceneMatch = row;
            sceneItems = scene.value(QStringLiteral("itemdata")).toArray();
        }
    }
    const bool sceneFound = sceneMatch >= 0;
    // The chosen scene is not in the snapshot. It goes back in as row 0 with the items it had, so
    // the editor keeps showing the key's setting.
    if (!sceneFound && !chosenScene.isEmpty()) {
        insertVanishedChoice(ui->comboBox, chosenScene, QVariant());
        ui->comboBox->setItemData(0, chosenItems, DataRole);
        sceneMatch = 0;
    }
    ui->comboBox->setCurrentIndex(sceneMatch);
    ui->comboBox->blockSignals(blocked);

    blocked = ui->comboBox_2->blockSignals(true);
    ui->comboBox_2->clear();
    int itemMatch = -1;
    // Tests sceneFound because sceneMatch is also 0 for a vanished scene, whose old items are not
    // offered again.
    if (sceneFound) {
        addItems(ui->comboBox_2, sceneItems);
        for (int row = 0; row < ui->comboBox_2->count(); ++row) {
            const QJsonObject item = ui->comboBox_2->itemData(row, DataRole).toJsonObject();
            // Matched by id and source type: an item whose source was renamed stays chosen.
            if (item.value(QStringLiteral("sourceid")).toString() == chosenSourceId && intOf(item, "sceneitemid") == chosenId) {
                // With item 3 of source "cam" chosen, a row with id 3 and "cam" is taken whatever
                // its name is, while id 3 of another source is passed over.
                itemMatch = row;
                break;
            }
        }
    }
    // Also reached when the scene itself vanished: the item combo then holds this one row.
    if (itemMatch < 0 && !chosenName.isEmpty()) {
        insertVanishedChoice(ui->comboBox_2, chosenName, QVariant());
        ui->comboBox_2->setItemData(0, chosenItem, DataRole);
        itemMatch = 0;
    }
    // Without a match or an earlier choice this is -1, which undoes Qt's automatic selection of
    // the first added row.
    ui->comboBox_2->setCurrentIndex(itemMatch);
    ui->comboBox_2->blockSignals(blocked);
}

void SourceVisibility::on_comboBox_currentTextChanged(const QString &)
{
    const bool blocked = ui->comboBox_2->blockSignals(true);
    ui->comboBox_2->clear();
    addItems(ui->comboBox_2, ui->comboBox->currentData(DataRole).toJsonArray());
    // The previous item belonged to another scene, so none is chosen now: the settings emitted
    // below carry an empty name and id 0 until an item is picked.
    ui->comboBox_2->setCurrentIndex(-1);
    ui->comboBox_2->blockSignals(blocked);
    paramNotice();
}

void SourceVisibility::on_comboBox_2_currentIndexChanged(int)
{
    ui->label_sourceCollection->setText(ui->comboBox->currentData(CollectionRole).toString());
    paramNotice();
}

void SourceVisibility::paramNotice()
{
    const QJsonObject item = ui->comboBox_2->currentData(DataRole).toJsonObject();
    qDebug() << ui->comboBox_2->currentIndex() << ui->comboBox->currentIndex();
    emit paramChanged(
        QJsonObject{{QStringLiteral("scenecollection"), ui->label_sourceCollection->text()},
                    {QStringLiteral("scene"), ui->comboBox->currentText()},
                    {QStringLiteral("sceneitemname"), ui->comboBox_2->currentText()},
                    {QStringLiteral("sceneitemid"), intOf(item, "sceneitemid")},
                    {QStringLiteral("icontype"), intOf(item, "icontype")},
                    {QStringLiteral("sourceid"), item.value(QStringLiteral("sourceid")).toString()},
                    {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.sourcevisibility")}},
        true);
}

ObsActionUpdates SourceVisibility::evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                                   ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    // The key is on only if its item is found and visible, so an item that has been removed turns
    // it off.
    updates.state = 0;
    const int id = intOf(param, "sceneitemid");
    const int icon = intOf(param, "icontype");
    // Item ids count from 1 in every scene: a key with a scene looks only there.
    const QString scene = param.value(QStringLiteral("scene")).toString();
    for (const QJsonValue &sceneValue : message.value(QStringLiteral("scene")).toArray()) {
        const QJsonObject entry = sceneValue.toObject();
        // A key without a scene searches every scene in turn and takes the first hit.
        if (!scene.isEmpty() && entry.value(QStringLiteral("scenename")).toString() != scene)
            continue;
        for (const QJsonValue &itemValue : entry.value(QStringLiteral("itemdata")).toArray()) {
            const QJsonObject item = itemValue.toObject();
            // Both numbers must agree: a key with id 2 and icontype 1 passes over an item with id
            // 2 and icontype 4.
            if (intOf(item, "sceneitemid") == id && intOf(item, "icontype") == icon) {
                updates.state = item.value(QStringLiteral("visible")).toBool() ? 1 : 0;
                return updates;
            }
        }
    }
    return updates;
}
