/*
 * Edits and evaluates the settings of two OBS audio actions: one sets, steps or mutes a source,
 * the other steps its level. Stored settings enter through doUpdate, which fills the members and
 * then the controls; a later OBS message rebuilds the source list around those members. User edits
 * run the other way: a slot writes its member, and noticeParamChanged emits the complete settings.
 * The static evaluateUpdates methods work from the message and the stored param alone, so a key's
 * icon and title need no widget.
 */
#include "audiomixer.h"

#include "filter.h"
#include "ui_audiomixer.h"
#include "ui_audiomixervolume.h"
#include "volumeslider.h"

#include <QButtonGroup>
#include <QStyleFactory>

#include <cmath>

namespace {

// Has to equal IdRole in filter.cpp: insertVanishedChoice stores the id of a placeholder row under
// that role, and the slots here read it back under this one.
constexpr int kMixerIdRole = Qt::UserRole + 1;

// The fallback also applies to a value of the wrong kind: toInt returns it for a string such as
// "3" and for a fraction such as 2.5.
int mixerIntOr(const QJsonObject &object, const char *key, int fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isUndefined() ? fallback : value.toInt(fallback);
}

QJsonObject iconAt(const QString &path)
{
    return QJsonObject{{QStringLiteral("source"), QStringLiteral("path")}, {QStringLiteral("type"), 0},
                       {QStringLiteral("path"), path}};
}

// The first listed source with that id.
QJsonObject findMixerSource(const QJsonObject &message, const QString &sourceUuid)
{
    for (const QJsonValue &value : message.value(QStringLiteral("audiomixers")).toArray()) {
        const QJsonObject source = value.toObject();
        // Asking for the name as well keeps this lookup in step with refillSources, which lists
        // just the entries that carry both keys.
        if (!source.isEmpty() && source.contains(QStringLiteral("sourceuuid")) && source.contains(QStringLiteral("sourcename"))
            && source.value(QStringLiteral("sourceuuid")).toString() == sourceUuid)
            return source;
    }
    // An empty object means "not found"; both evaluateUpdates methods test for it with isEmpty().
    return {};
}

// Rebuilds the list from an OBS message and selects the stored source by id, so a source renamed
// in OBS is still found. Signals stay blocked throughout, because clearing and filling the list
// would otherwise run the index slot and overwrite the stored choice.
void refillSources(QComboBox *combo, const QJsonObject &message, const QString &sourceUuid, const QString &sourceName)
{
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    int match = -1;
    for (const QJsonValue &value : message.value(QStringLiteral("audiomixers")).toArray()) {
        const QJsonObject source = value.toObject();
        if (source.isEmpty() || !source.contains(QStringLiteral("sourceuuid")) || !source.contains(QStringLiteral("sourcename")))
            continue;
        combo->addItem(source.value(QStringLiteral("sourcename")).toString());
        const int row = combo->count() - 1;
        const QString uuid = source.value(QStringLiteral("sourceuuid")).toString();
        combo->setItemData(row, uuid, kMixerIdRole);
        // With duplicate ids the first row wins, as in findMixerSource.
        if (match < 0 && uuid == sourceUuid)
            match = row;
    }
    // The placeholder goes in at row 0 after the loop, so no row number recorded earlier can
    // shift. With three listed sources and a stored one that is gone, the list has four rows and
    // row 0 is selected. Without a stored name the selection stays at -1.
    if (match < 0 && !sourceName.isEmpty()) {
        insertVanishedChoice(combo, sourceName, sourceUuid);
        match = 0;
    }
    combo->setCurrentIndex(match);
    combo->blockSignals(blocked);
}

// Shows the stored source as the single entry until an OBS message brings the full list. With an
// empty name the present list is left alone.
void showSavedSource(QComboBox *combo, const QString &sourceUuid, const QString &sourceName)
{
    const bool blocked = combo->blockSignals(true);
    if (!sourceName.isEmpty()) {
        combo->clear();
        combo->addItem(sourceName);
        combo->setItemData(0, sourceUuid, kMixerIdRole);
        combo->setCurrentIndex(0);
    }
    combo->blockSignals(blocked);
}

} // namespace

AudioMixer::AudioMixer(QWidget *parent) : ActionBase(parent), ui(new Ui::AudioMixer)
{
    ui->setupUi(this);
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ui->comboBox_2->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_7});
    ui->slider_step->setValue(5);
    ui->slider_step->setSliderPosition(5);
    ui->slider_step->suffix = QStringLiteral("dB");
    ui->slider_volume->init();
    m_group = new QButtonGroup(this);
    // These ids are the type values used by switchType, the stored "type" and evaluateUpdates: 0
    // volume, 1 step, 2 mute. Renumbering them would change the meaning of settings already
    // stored.
    m_group->addButton(ui->radioButton_volume, 0);
    m_group->addButton(ui->radioButton_step, 1);
    m_group->addButton(ui->radioButton_mute, 2);
    // The starting values are set before the connections below, so building the widget emits no
    // settings.
    ui->radioButton_mute->setChecked(true);
    switchType(2);
    connect(m_group, &QButtonGroup::idClicked, this, &AudioMixer::onSwitchType);
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &AudioMixer::onComboBoxIndexChanged);
    connect(ui->comboBox_2, &QComboBox::currentIndexChanged, this, &AudioMixer::onComboBox_2IndexChanged);
    connect(ui->slider_volume, &VolumeSlider::linearValueChanged, this, &AudioMixer::onSliderVolumeValueChanged);
    connect(ui->slider_step, &CustomStepSlider::valueChanged, this, &AudioMixer::onSliderStepValueChanged);
}

AudioMixer::~AudioMixer() { delete ui; }

// Shows the row that belongs to the type and hides the other two. A value outside 0 to 2 leaves
// m_type as it was and hides all three rows.
void AudioMixer::switchType(int type)
{
    if (type >= 0 && type <= 2)
        m_type = type;
    ui->label_4->setVisible(type == 0);
    ui->widget->setVisible(type == 0);
    ui->label_7->setVisible(type == 1);
    ui->widget_2->setVisible(type == 1);
    ui->label_3->setVisible(type == 2);
    ui->comboBox_2->setVisible(type == 2);
    // A new object name makes the editor line up the titles of the rows now visible.
    setObjectName(QStringLiteral("AudioMixerParam%1").arg(++m_renames));
}

// Sends every field, including those of hidden rows, so switching the type and back keeps the
// volume, step and mode chosen before.
void AudioMixer::noticeParamChanged()
{
    emit paramChanged(QJsonObject{{QStringLiteral("sourceuuid"), m_sourceUuid},
                                  {QStringLiteral("sourcename"), m_sourceName},
                                  {QStringLiteral("volume"), m_volume},
                                  {QStringLiteral("step"), m_step},
                                  {QStringLiteral("mode"), m_mode},
                                  {QStringLiteral("type"), m_type},
                                  {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixer")}},
                      true);
}

void AudioMixer::onSwitchType(int id)
{
    switchType(id);
    noticeParamChanged();
}

// Id and name are replaced together: the id is what evaluateUpdates searches for, while the name
// labels the entry when OBS does not list the source.
void AudioMixer::onComboBoxIndexChanged(int)
{
    m_sourceUuid = ui->comboBox->currentData(kMixerIdRole).toString();
    m_sourceName = ui->comboBox->currentText();
    noticeParamChanged();
}

void AudioMixer::onComboBox_2IndexChanged(int index)
{
    m_mode = index;
    noticeParamChanged();
}

// The stored volume is the linear value, matching setLinearValue in doUpdate, and not a level in
// dB.
void AudioMixer::onSliderVolumeValueChanged(double linear)
{
    m_volume = linear;
    noticeParamChanged();
}

void AudioMixer::onSliderStepValueChanged(int step)
{
    m_step = step;
    noticeParamChanged();
}

// Loads the members first and then the controls. Missing fields become volume 0, step 2, mode 0
// and type 2; the last three have to agree with evaluateUpdates, or key and panel would differ for
// the same settings.
void AudioMixer::doUpdate(const QJsonObject &param)
{
    m_sourceUuid = param.value(QStringLiteral("sourceuuid")).toString();
    m_sourceName = param.value(QStringLiteral("sourcename")).toString();
    m_volume = param.value(QStringLiteral("volume")).toDouble(0.0);
    m_step = mixerIntOr(param, "step", 2);
    m_mode = mixerIntOr(param, "mode", 0);
    const int type = mixerIntOr(param, "type", 2);
    m_type = type;
    // A type of -1 stops here: the members are filled, but the controls keep showing what they
    // showed.
    if (type == -1)
        return;
    // button() returns null for an id that was not added to the group. setChecked does not raise
    // idClicked, so no signal blocking is needed for the radio buttons.
    if (QAbstractButton *button = m_group->button(type))
        button->setChecked(true);
    switchType(type);
    showSavedSource(ui->comboBox, m_sourceUuid, m_sourceName);
    // The sliders and the mode list do signal on programmatic changes; unblocked, loading settings
    // would emit them again as if the user had edited them.
    blockSignal(ui->slider_volume, true);
    ui->slider_volume->setLinearValue(m_volume);
    blockSignal(ui->slider_volume, false);
    blockSignal(ui->slider_step, true);
    ui->slider_step->setValue(m_step);
    blockSignal(ui->slider_step, false);
    blockSignal(ui->comboBox_2, true);
    ui->comboBox_2->setCurrentIndex(m_mode);
    blockSignal(ui->comboBox_2, false);
}

// Relies on the members filled by doUpdate to find the row to select.
void AudioMixer::updateParamFromObsMsg12(const QJsonObject &message)
{
    refillSources(ui->comboBox, message, m_sourceUuid, m_sourceName);
}

// Chooses an icon from the type, the step or mode, and the mute state. Type 1 with step -3 on a
// muted source gives "images/audiomixer/adjust_down/off.png".
ObsActionUpdates AudioMixer::evaluateUpdates(const QJsonObject &message, const QJsonObject &param, ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    const int step = mixerIntOr(param, "step", 2);
    const int mode = mixerIntOr(param, "mode", 0);
    const int type = mixerIntOr(param, "type", 2);
    const QJsonObject source = findMixerSource(message, param.value(QStringLiteral("sourceuuid")).toString());
    QString path;
    // An unlisted source or an unknown type leaves the path empty, which selects the general off
    // icon below.
    if (!source.isEmpty() && type >= 0 && type <= 2) {
        const QString state = source.value(QStringLiteral("muted")).toBool() ? QStringLiteral("off") : QStringLiteral("on");
        if (type == 0) {
            path = QStringLiteral("images/audiomixer/set/%1.png").arg(state);
        } else {
            QString folder;
            // A step of 0 counts as down.
            if (type == 1)
                folder = step > 0 ? QStringLiteral("adjust_up/") : QStringLiteral("adjust_down/");
            else if (mode == 0)
                folder = QStringLiteral("muted/");
            else if (mode == 1)
                folder = QStringLiteral("push_mute/");
            else if (mode == 2)
                folder = QStringLiteral("push_talk/");
            // A mode outside 0 to 2 leaves the folder empty, so the result is
            // "images/audiomixer/on.png" or "images/audiomixer/off.png".
            path = QStringLiteral("images/audiomixer/%1%2.png").arg(folder, state);
        }
    }
    updates.temporaryIcon = iconAt(path.isEmpty() ? QStringLiteral("images/audiomixer/off.png") : path);
    return updates;
}

AudioMixerVolume::AudioMixerVolume(QWidget *parent) : ActionBase(parent), ui(new Ui::AudioMixerVolume)
{
    ui->setupUi(this);
    ui->comboBox->setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    PluginWidgetQss::setWidgetList(this, {ui->label, ui->label_2});
    ui->slider->prefix = QStringLiteral("+/- ");
    ui->slider->suffix = QStringLiteral(" dB");
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &AudioMixerVolume::onComboBoxIndexChanged);
    connect(ui->slider, &CustomStepSlider::valueChanged, this, &AudioMixerVolume::onSliderValueChanged);
}

AudioMixerVolume::~AudioMixerVolume() { delete ui; }

void AudioMixerVolume::noticeParamChanged()
{
    emit paramChanged(QJsonObject{{QStringLiteral("sourceuuid"), m_sourceUuid},
                                  {QStringLiteral("sourcename"), m_sourceName},
                                  {QStringLiteral("step"), m_step},
                                  {QStringLiteral("uuid"), QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixervolume")}},
                      true);
}

void AudioMixerVolume::onComboBoxIndexChanged(int)
{
    m_sourceUuid = ui->comboBox->currentData(kMixerIdRole).toString();
    m_sourceName = ui->comboBox->currentText();
    noticeParamChanged();
}

void AudioMixerVolume::onSliderValueChanged(int step)
{
    m_step = step;
    noticeParamChanged();
}

// Signals from the slider are blocked for the same reason as in AudioMixer::doUpdate;
// showSavedSource blocks those of the list itself.
void AudioMixerVolume::doUpdate(const QJsonObject &param)
{
    m_sourceUuid = param.value(QStringLiteral("sourceuuid")).toString();
    m_sourceName = param.value(QStringLiteral("sourcename")).toString();
    m_step = mixerIntOr(param, "step", 2);
    showSavedSource(ui->comboBox, m_sourceUuid, m_sourceName);
    blockSignal(ui->slider, true);
    ui->slider->setValue(m_step);
    blockSignal(ui->slider, false);
}

void AudioMixerVolume::updateParamFromObsMsg12(const QJsonObject &message)
{
    refillSources(ui->comboBox, message, m_sourceUuid, m_sourceName);
}

ObsActionUpdates AudioMixerVolume::evaluateUpdates(const QJsonObject &message, const QJsonObject &param,
                                                   ObsActionUpdateKind)
{
    ObsActionUpdates updates;
    const QJsonObject source = findMixerSource(message, param.value(QStringLiteral("sourceuuid")).toString());
    // A source that OBS does not list gets a neutral title and an icon without a mute state.
    if (source.isEmpty()) {
        updates.title = QStringLiteral("0.0");
        updates.temporaryIcon = iconAt(QStringLiteral("images/btn_audiomixervolume_action.png"));
        return updates;
    }
    const double level = DBFS::toDBFS(source.value(QStringLiteral("volume")).toDouble(0.0));
    // A level of -96 stands for silence and is compared with a tolerance because it is a computed
    // double. Other levels keep one decimal: -12.34 becomes "-12.3".
    updates.title = std::abs(level + 96) < 1e-05 ? QStringLiteral("-inf") : QStringLiteral("%1").arg(level, 0, 'f', 1);
    updates.temporaryIcon = iconAt(QStringLiteral("images/btn_audiomixervolume_%1.png")
                                       .arg(source.value(QStringLiteral("muted")).toBool() ? QStringLiteral("off")
                                                                                           : QStringLiteral("on")));
    return updates;
}
