/*
 * Edits which filter of which OBS source a key switches, and works out whether that filter is on.
 * Each row of the source list carries its own filter array, so choosing a source can fill the
 * second list without another OBS message. doUpdate restores the stored pair, and
 * updateParamFromObsMsg12 later rebuilds both lists around it. Both leave the stored choice in
 * charge, so a source or filter missing from OBS stays visible as a placeholder.
 */
#include "filter.h"

#include "ui_filter.h"

#include <QColor>
#include <QStyleFactory>

namespace {
// IdRole holds the uuid of a source or filter row; ListRole holds the filter array on source rows.
constexpr int IdRole = Qt::UserRole + 1;
constexpr int ListRole = Qt::UserRole + 2;
} // namespace

// Puts the row at the top, which shifts the others down by one, and leaves selecting it to the
// caller. Callers block signals first, because inserting into an empty combo box makes the new row
// current.
void insertVanishedChoice(QComboBox *combo, const QString &text, const QVariant &id)
{
    combo->insertItem(0, text);
    // The standard item model keeps an item's flags under Qt::UserRole - 1; writing 0 removes
    // enabled and selectable.
    combo->setItemData(0, 0, Qt::UserRole - 1);
    combo->setItemData(0, QColor(Qt::red), Qt::ForegroundRole);
    combo->setItemData(0, QColor(Qt::gray), Qt::BackgroundRole);
    combo->setItemData(0, id, IdRole);
}

Filter::Filter(QWidget *parent) : ActionBase(parent), ui(new Ui::Filter)
{
    ui->setupUi(this);
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ui->comboBox_2->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2});
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &Filter::onComboBoxIndexChanged);
    connect(ui->comboBox_2, &QComboBox::currentIndexChanged, this, &Filter::onComboBox_2IndexChanged);
}

Filter::~Filter() { delete ui; }

void Filter::noticeParamChanged()
{
    emit paramChanged(QJsonObject{{QStringLiteral("sourceuuid"), m_sourceUuid},
                                  {QStringLiteral("sourcename"), m_sourceName},
                                  {QStringLiteral("filteruuid"), m_filterUuid},
                                  {QStringLiteral("filtername"), m_filterName},
                                  {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.filter")}},
                      true);
}

void Filter::onComboBoxIndexChanged(int)
{
    // The old filter belongs to the previous source, so it is dropped before the new source is
    // reported.
    m_filterUuid.clear();
    m_filterName.clear();
    m_sourceName = ui->comboBox->currentText();
    m_sourceUuid = ui->comboBox->currentData(IdRole).toString();
    const QJsonArray filters = ui->comboBox->currentData(ListRole).toJsonArray();
    const bool blocked = ui->comboBox_2->blockSignals(true);
    ui->comboBox_2->clear();
    for (const QJsonValue &value : filters) {
        const QJsonObject filter = value.toObject();
        const QString name = filter.value(QStringLiteral("filtername")).toString();
        if (filter.contains(QStringLiteral("filteruuid")) && !name.isEmpty()) {
            ui->comboBox_2->addItem(name);
            ui->comboBox_2->setItemData(ui->comboBox_2->count() - 1, filter.value(QStringLiteral("filteruuid")).toString(),
                                        IdRole);
        }
    }
    // Adding to an empty combo box selects its first row. Resetting to -1 matches the cleared
    // filter members and lets a pick of the first filter raise a change signal.
    ui->comboBox_2->setCurrentIndex(-1);
    ui->comboBox_2->blockSignals(blocked);
    noticeParamChanged();
}

void Filter::onComboBox_2IndexChanged(int)
{
    m_filterName = ui->comboBox_2->currentText();
    m_filterUuid = ui->comboBox_2->currentData(IdRole).toString();
    noticeParamChanged();
}

void Filter::doUpdate(const QJsonObject &param)
{
    m_sourceUuid = param.value(QStringLiteral("sourceuuid")).toString();
    m_sourceName = param.value(QStringLiteral("sourcename")).toString();
    m_filterUuid = param.value(QStringLiteral("filteruuid")).toString();
    m_filterName = param.value(QStringLiteral("filtername")).toString();
    // A list of one filter in the shape OBS sends, so that the restored source row carries data
    // onComboBoxIndexChanged can read.
    const QJsonArray single{
        QJsonObject{{QStringLiteral("filteruuid"), m_filterUuid}, {QStringLiteral("filtername"), m_filterName}}};
    // Both lists are blocked before either is touched: a signal from the source list would run
    // onComboBoxIndexChanged, which clears the filter members just loaded.
    const bool blockedSources = ui->comboBox->blockSignals(true);
    const bool blockedFilters = ui->comboBox_2->blockSignals(true);
    if (!m_sourceName.isEmpty()) {
        ui->comboBox->clear();
        ui->comboBox->addItem(m_sourceName);
        ui->comboBox->setItemData(0, m_sourceUuid, IdRole);
        ui->comboBox->setItemData(0, single, ListRole);
        ui->comboBox->setCurrentText(m_sourceName);
    }
    if (!m_filterName.isEmpty()) {
        ui->comboBox_2->clear();
        ui->comboBox_2->addItem(m_filterName);
        ui->comboBox_2->setItemData(0, m_filterUuid, IdRole);
        ui->comboBox_2->setCurrentText(m_filterName);
    }
    ui->comboBox->blockSignals(blockedSources);
    ui->comboBox_2->blockSignals(blockedFilters);
}

// Rebuilds the source list first, because the matching source supplies the filters for the second
// list. The members are read but not changed, so a source or filter that vanished is matched again
// once OBS reports it.
void Filter::updateParamFromObsMsg12(const QJsonObject &param)
{
    const QJsonArray sources = param.value(QStringLiteral("filters")).toArray();
    bool blocked = ui->comboBox->blockSignals(true);
    ui->comboBox->clear();
    int sourceMatch = -1;
    QJsonArray matchedFilters;
    for (const QJsonValue &value : sources) {
        const QJsonObject source = value.toObject();
        if (!source.contains(QStringLiteral("sourceuuid")) || !source.contains(QStringLiteral("sourcename"))
            || !source.contains(QStringLiteral("filterlist")))
            continue;
        const QString uuid = source.value(QStringLiteral("sourceuuid")).toString();
        ui->comboBox->addItem(source.value(QStringLiteral("sourcename")).toString());
        const int row = ui->comboBox->count() - 1;
        ui->comboBox->setItemData(row, uuid, IdRole);
        ui->comboBox->setItemData(row, source.value(QStringLiteral("filterlist")).toArray(), ListRole);
        // The first row with the stored id is selected and its filters are kept for the second
        // pass.
        if (sourceMatch < 0 && uuid == m_sourceUuid) {
            sourceMatch = row;
            matchedFilters = source.value(QStringLiteral("filterlist")).toArray();
        }
    }
    // With a vanished source matchedFilters stays empty, so the second list ends up holding
    // nothing but the placeholder for the stored filter, if there is one.
    if (sourceMatch < 0 && !m_sourceName.isEmpty()) {
        insertVanishedChoice(ui->comboBox, m_sourceName, m_sourceUuid);
        ui->comboBox->setCurrentIndex(0);
    } else {
        ui->comboBox->setCurrentIndex(sourceMatch);
    }
    ui->comboBox->blockSignals(blocked);

    blocked = ui->comboBox_2->blockSignals(true);
    ui->comboBox_2->clear();
    int filterMatch = -1;
    for (const QJsonValue &value : matchedFilters) {
        const QJsonObject filter = value.toObject();
        if (!filter.contains(QStringLiteral("filteruuid")) || !filter.contains(QStringLiteral("filtername")))
            continue;
        const QString name = filter.value(QStringLiteral("filtername")).toString();
        if (name.isEmpty())
            continue;
        ui->comboBox_2->addItem(name);
        const int row = ui->comboBox_2->count() - 1;
        const QString uuid = filter.value(QStringLiteral("filteruuid")).toString();
        ui->comboBox_2->setItemData(row, uuid, IdRole);
        // Unlike the source match, a repeated filter id selects the last row that has it.
        if (uuid == m_filterUuid)
            filterMatch = row;
    }
    // If OBS lists filters A and B but the stored one is C, the list becomes C, A, B with the
    // disabled C selected. With no stored name the index stays -1.
    if (filterMatch < 0 && !m_filterName.isEmpty()) {
        insertVanishedChoice(ui->comboBox_2, m_filterName, m_filterUuid);
        ui->comboBox_2->setCurrentIndex(0);
    } else {
        ui->comboBox_2->setCurrentIndex(filterMatch);
    }
    ui->comboBox_2->blockSignals(blocked);
}

// Searches the filters of every listed source by filter id alone; the stored source id plays no
// part, so the match does not depend on which source holds the filter.
ObsActionUpdates Filter::evaluateUpdates(const QJsonObject &message, const QJsonObject &param, ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    // Off is the answer when the filter is not found, so a vanished filter turns the key off
    // instead of leaving the state unset.
    updates.state = 0;
    const QString wanted = param.value(QStringLiteral("filteruuid")).toString();
    for (const QJsonValue &sourceValue : message.value(QStringLiteral("filters")).toArray()) {
        const QJsonObject source = sourceValue.toObject();
        for (const QJsonValue &filterValue : source.value(QStringLiteral("filterlist")).toArray()) {
            const QJsonObject filter = filterValue.toObject();
            if (filter.contains(QStringLiteral("filteruuid")) && filter.contains(QStringLiteral("filtername"))
                && filter.value(QStringLiteral("filteruuid")).toString() == wanted) {
                // A missing "enabled" value reads as false and gives state 0.
                updates.state = filter.value(QStringLiteral("enabled")).toBool() ? 1 : 0;
                return updates;
            }
        }
    }
    return updates;
}
