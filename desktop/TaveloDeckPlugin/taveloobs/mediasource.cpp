#include "mediasource.h"

#include "filter.h"
#include "ui_mediasource.h"

#include <QButtonGroup>
#include <QStyleFactory>

namespace {

constexpr int IdRole = Qt::UserRole + 1;

bool isPlaying(int playState) { return playState >= 1 && playState <= 3; }

int intOr(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isUndefined() ? fallback : value.toInt(fallback);
}

// The first listed media source of the action's id.
QJsonObject findSource(const QJsonObject &message, const QString &sourceUuid)
{
    for (const QJsonValue &value : message.value(QStringLiteral("mediasources")).toArray()) {
        const QJsonObject source = value.toObject();
        if (source.isEmpty() || !source.contains(QStringLiteral("sourceuuid")) || !source.contains(QStringLiteral("sourcename")))
            continue;
        if (source.value(QStringLiteral("sourceuuid")).toString() == sourceUuid)
            return source;
    }
    return {};
}

QString minutesSeconds(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds - 60 * (seconds / 60), 2, 10, QLatin1Char('0'));
}

struct IconPair
{
    const char *off;
    const char *on;
};

IconPair iconsOf(int playMode)
{
    switch (playMode) {
    case 0:
        return {"images/btn_mediasource_play_off.png", "images/btn_mediasource_pause_on.png"};
    case 1:
        return {"images/btn_mediasource_play_off.png", "images/btn_mediasource_stop_on.png"};
    case 2:
        return {"images/btn_mediasource_play_off.png", "images/btn_mediasource_start_on.png"};
    case 3:
        return {"images/btn_mediasource_stop_off.png", "images/btn_mediasource_stop_on.png"};
    default:
        return {"images/btn_mediasource_play_off.png", "images/btn_mediasource_play_off.png"};
    }
}

} // namespace

QString MediaSource::getIconPath(int playMode, int playState)
{
    const IconPair icons = iconsOf(playMode);
    return QString::fromLatin1(isPlaying(playState) ? icons.on : icons.off);
}

QString MediaSource::defaultIconPath(int playMode, int keyState)
{
    const IconPair icons = iconsOf(playMode);
    return QString::fromLatin1(keyState == 1 ? icons.on : icons.off);
}

QJsonObject MediaSource::runtimeDefaultIconPayload(int playMode)
{
    return QJsonObject{
        {QStringLiteral("icons"),
         QJsonArray{QJsonObject{{QStringLiteral("state"), 0}, {QStringLiteral("type"), 0},
                                {QStringLiteral("path"), defaultIconPath(playMode, 0)}},
                    QJsonObject{{QStringLiteral("state"), 1}, {QStringLiteral("type"), 0},
                                {QStringLiteral("path"), defaultIconPath(playMode, 1)}}}}};
}

MediaSource::MediaSource(QWidget *parent) : ActionBase(parent), ui(new Ui::MediaSource)
{
    ui->setupUi(this);
    m_group = new QButtonGroup(this);
    m_group->addButton(ui->radioButton, 0);
    m_group->addButton(ui->radioButton_2, 1);
    m_group->addButton(ui->radioButton_3, 2);
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2});
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ui->comboBox_2->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &MediaSource::onComboBoxIndexChanged);
    connect(ui->comboBox_2, &QComboBox::currentIndexChanged, this, &MediaSource::onComboBox_2IndexChanged);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        m_displayFormat = id;
        noticeParamChanged();
    });
}

MediaSource::~MediaSource() { delete ui; }

void MediaSource::onComboBoxIndexChanged(int)
{
    m_sourceName = ui->comboBox->currentText();
    m_sourceUuid = ui->comboBox->currentData(IdRole).toString();
    noticeParamChanged();
}

void MediaSource::onComboBox_2IndexChanged(int index)
{
    m_playMode = index;
    noticeViewParamChanged();
    noticeParamChanged();
}

void MediaSource::noticeParamChanged()
{
    emit paramChanged(QJsonObject{{QStringLiteral("sourceuuid"), m_sourceUuid},
                                  {QStringLiteral("sourcename"), m_sourceName},
                                  {QStringLiteral("playmode"), m_playMode},
                                  {QStringLiteral("displayformat"), m_displayFormat},
                                  {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.mediasourcecontrol")}},
                      true);
}

void MediaSource::noticeViewParamChanged()
{
    const auto image = [this](int state, int playState) {
        return QJsonObject{{QStringLiteral("state"), state},
                           {QStringLiteral("imagedata"), QJsonObject{{QStringLiteral("image"), getIconPath(m_playMode, playState)},
                                                                     {QStringLiteral("source"), 1}}}};
    };
    emit viewParamChanged(QJsonArray{image(0, 0), image(1, 3)});
}

void MediaSource::doUpdate(const QJsonObject &param)
{
    m_sourceUuid = param.value(QStringLiteral("sourceuuid")).toString();
    m_sourceName = param.value(QStringLiteral("sourcename")).toString();
    m_playMode = intOr(param, "playmode", 1);
    m_displayFormat = intOr(param, "displayformat", 0);
    const bool blockedSources = ui->comboBox->blockSignals(true);
    const bool blockedModes = ui->comboBox_2->blockSignals(true);
    if (!m_sourceName.isEmpty()) {
        ui->comboBox->clear();
        ui->comboBox->addItem(m_sourceName);
        ui->comboBox->setItemData(0, m_sourceUuid, IdRole);
        ui->comboBox->setCurrentIndex(0);
    }
    ui->comboBox_2->setCurrentIndex(m_playMode);
    if (QAbstractButton *button = m_group->button(m_displayFormat)) {
        const bool blockedGroup = m_group->blockSignals(true);
        button->click();
        m_group->blockSignals(blockedGroup);
    }
    ui->comboBox->blockSignals(blockedSources);
    ui->comboBox_2->blockSignals(blockedModes);
}

void MediaSource::updateParamFromObsMsg12(const QJsonObject &param)
{
    const bool blocked = ui->comboBox->blockSignals(true);
    ui->comboBox->clear();
    int match = -1;
    for (const QJsonValue &value : param.value(QStringLiteral("mediasources")).toArray()) {
        const QJsonObject source = value.toObject();
        if (source.isEmpty() || !source.contains(QStringLiteral("sourceuuid")) || !source.contains(QStringLiteral("sourcename")))
            continue;
        ui->comboBox->addItem(source.value(QStringLiteral("sourcename")).toString());
        const int row = ui->comboBox->count() - 1;
        const QString uuid = source.value(QStringLiteral("sourceuuid")).toString();
        ui->comboBox->setItemData(row, uuid, IdRole);
        if (match < 0 && uuid == m_sourceUuid)
            match = row;
    }
    if (match < 0 && !m_sourceName.isEmpty()) {
        insertVanishedChoice(ui->comboBox, m_sourceName, m_sourceUuid);
        match = 0;
    }
    ui->comboBox->setCurrentIndex(match);
    ui->comboBox->blockSignals(blocked);
}

void MediaSource::onEditorContextChanged(const PluginEditorContext &context)
{
    const bool step = context.mode == 1;
    ui->label_2->setVisible(!step);
    ui->comboBox_2->setVisible(!step);
    ui->widget->setVisible(!step);
    if (step)
        PluginWidgetQss::setWidgetList(this, {ui->label});
    else
        PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2});
}

ObsActionUpdates MediaSource::evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                              ObsActionUpdateKind kind)
{
    switch (kind) {
    case Snapshot:
        return evaluateSnapshot(message, param, kind);
    case Progress:
        return evaluateProgress(message, param, kind);
    }
    return {};
}

ObsActionUpdates MediaSource::evaluateSnapshot(const QJsonObject &message, const QJsonObject &param, ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    const QString name = param.value(QStringLiteral("sourcename")).toString();
    const int format = intOr(param, "displayformat", 0);
    const QJsonObject source = findSource(message, param.value(QStringLiteral("sourceuuid")).toString());
    const int playState = source.isEmpty() ? 0 : intOr(source, "playstate", 0);
    updates.state = isPlaying(playState) ? 1 : 0;
    if (format == 0 || !isPlaying(playState))
        updates.title = name;
    return updates;
}

ObsActionUpdates MediaSource::evaluateProgress(const QJsonObject &message, const QJsonObject &param, ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    const int format = intOr(param, "displayformat", 0);
    const QJsonObject source = findSource(message, param.value(QStringLiteral("sourceuuid")).toString());
    if (source.isEmpty() || !isPlaying(intOr(source, "playstate", 0)) || (format != 1 && format != 2))
        return updates;
    const int elapsed = qMax(0, intOr(source, "playprogress", 0));
    const int duration = intOr(source, "duration", 0);
    // A stream or a file without a known length has no remaining time: it counts up instead,
    // and the count-down never goes below zero.
    if (format == 2 && duration > 0)
        updates.title = minutesSeconds(qMax(0, duration - elapsed));
    else
        updates.title = minutesSeconds(elapsed);
    return updates;
}
