/*
 * Builds the settings panel of one audio action and converts between its controls and the action's
 * JSON parameters. The action id fixes whether the panel edits an input or an output, and the
 * chosen type decides which rows are shown. A user's change runs through a slot to currentParam,
 * which reads all the controls and emits paramChanged with a flag telling whether the key image
 * needs redrawing. In the other direction updateParam loads saved parameters with signals blocked,
 * so loading is not reported as an edit.
 */
#include "sonirawidget.h"

#include <customcombobox.h>
#include <customslider.h>

#include <QButtonGroup>
#include <QColor>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

// Grid rows run from 0 to 5: type, input, output, fade time, volume, step. The controls are
// children of the form, which deletes them; the stored pointers own nothing.
void Ui_SoniraWidget::setupUi(QWidget* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("SoniraWidget"));
    form->resize(400, 300);
    form->setStyleSheet(QString());
    form->setWindowTitle(QCoreApplication::translate("SoniraWidget", "Form"));
    auto* verticalLayout = new QVBoxLayout(form);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);

    label_type = label(form, "label_type", QCoreApplication::translate("SoniraWidget", "类型："));
    label_type->setMinimumWidth(60);
    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(10);
    radioButton_volume = new QRadioButton(QCoreApplication::translate("SoniraWidget", "设置"), form);
    radioButton_step = new QRadioButton(QCoreApplication::translate("SoniraWidget", "调整"), form);
    radioButton_mute = new QRadioButton(QCoreApplication::translate("SoniraWidget", "静音"), form);
    radioButton_switch = new QRadioButton(QCoreApplication::translate("SoniraWidget", "切换监听线路"), form);
    for (QRadioButton* button : {radioButton_volume, radioButton_step, radioButton_mute, radioButton_switch})
        typeRow->addWidget(button);
    typeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addWidget(label_type, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(typeRow, 0, 1);

    label_input = label(form, "label_input", QCoreApplication::translate("SoniraWidget", "输入："));
    comboBox_input = new CustomComboBox(form);
    comboBox_input->setObjectName(QStringLiteral("comboBox_input"));
    grid->addWidget(label_input, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(comboBox_input, 1, 1);

    label_output = label(form, "label_output", QCoreApplication::translate("SoniraWidget", "输出："));
    comboBox_output = new QComboBox(form);
    comboBox_output->setObjectName(QStringLiteral("comboBox_output"));
    // The order is part of the data: position plus 1 is the saved index, so the items stand for 1
    // monitor mix, 2 stream mix and 3 both. setOutputVisible relies on "both" being last.
    comboBox_output->addItems({QCoreApplication::translate("SoniraWidget", "本地混音"), QCoreApplication::translate("SoniraWidget", "直播混音"), QCoreApplication::translate("SoniraWidget", "全部")});
    grid->addWidget(label_output, 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(comboBox_output, 2, 1);

    label_time = label(form, "label_time", QCoreApplication::translate("SoniraWidget", "淡入淡出："));
    comboBox_time = new QComboBox(form);
    comboBox_time->setObjectName(QStringLiteral("comboBox_time"));
    // The position is saved as the index into times, so the two lists must stay in step: position
    // 3 shows 1.5 seconds and times[3] is 1.5.
    comboBox_time->addItems({QCoreApplication::translate("SoniraWidget", "关闭"), QCoreApplication::translate("SoniraWidget", "0.5 秒"), QCoreApplication::translate("SoniraWidget", "1.0 秒"), QCoreApplication::translate("SoniraWidget", "1.5 秒"), QCoreApplication::translate("SoniraWidget", "2.0 秒"), QCoreApplication::translate("SoniraWidget", "2.5 秒"), QCoreApplication::translate("SoniraWidget", "3.0 秒")});
    grid->addWidget(label_time, 3, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(comboBox_time, 3, 1);

    label_volume = label(form, "label_volume", QCoreApplication::translate("SoniraWidget", "音量："));
    auto* volumeRow = new QHBoxLayout;
    label_volume_min = label(form, "label_volume_min", QStringLiteral("0"));
    slider_volume = new CustomSlider(form);
    slider_volume->setObjectName(QStringLiteral("slider_volume"));
    slider_volume->setOrientation(Qt::Horizontal);
    slider_volume->setRange(0, 100);
    slider_volume->setPageStep(1);
    // The same start value as SoniraActionParam::volume and as the fallback in updateParam.
    slider_volume->setValue(50);
    label_volume_max = label(form, "label_volume_max", QStringLiteral("100"));
    volumeRow->addWidget(label_volume_min);
    volumeRow->addWidget(slider_volume);
    volumeRow->addWidget(label_volume_max);
    grid->addWidget(label_volume, 4, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(volumeRow, 4, 1);

    label_step = label(form, "label_step", QCoreApplication::translate("SoniraWidget", "调整单位："));
    auto* stepRow = new QHBoxLayout;
    label_step_min = label(form, "label_step_min", QStringLiteral("-25"));
    slider_step = new CustomStepSlider(form);
    slider_step->setObjectName(QStringLiteral("slider_step"));
    slider_step->setOrientation(Qt::Horizontal);
    // The range -24..25 has 50 positions, as many as the valid steps -25..-1 and 1..25 together,
    // which leave out 0.
    slider_step->setRange(-24, 25);
    slider_step->setPageStep(1);
    label_step_max = label(form, "label_step_max", QStringLiteral("+25"));
    stepRow->addWidget(label_step_min);
    stepRow->addWidget(slider_step);
    stepRow->addWidget(label_step_max);
    grid->addWidget(label_step, 5, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addLayout(stepRow, 5, 1);

    verticalLayout->addLayout(grid);
    verticalLayout->addItem(new QSpacerItem(20, 133, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

SoniraWidget::SoniraWidget(const QString& actionId, std::shared_ptr<SoniraControl> control, QWidget* parent)
    : PluginWidgetQss(parent)
    , m_ui(new Ui_SoniraWidget)
    , m_typeGroup(nullptr)
    , m_control(std::move(control))
{
    m_ui->setupUi(this);
    setCustomQss();
    // A value below the slider's minimum marks that no step change has been seen yet;
    // onSliderStepValueChanged tests for it.
    m_lastStep = m_ui->slider_step->minimum() - 10000;
    {
        const QSignalBlocker blocker(m_ui->slider_step);
        m_ui->slider_step->setValue(5);
    }
    m_typeGroup = new QButtonGroup(this);
    // The button ids are the saved type values, so checkedId() can go straight into the JSON and
    // button(type) finds the button when loading.
    m_typeGroup->addButton(m_ui->radioButton_volume, 1);
    m_typeGroup->addButton(m_ui->radioButton_step, 2);
    m_typeGroup->addButton(m_ui->radioButton_mute, 4);
    m_typeGroup->addButton(m_ui->radioButton_switch, 8);
    // Any other action id gives 0; currentParam then writes no id.
    m_source = actionId == soniraInput ? Input : actionId == soniraOutput ? Output : 0;
    // Hidden but still in the group, so saved parameters of type 8 can still check it through
    // updateParam.
    m_ui->radioButton_switch->hide();
    setInputVisible(m_source == Input);
    // No type is checked yet, so the rows below the type buttons stay hidden until one is clicked
    // or loaded.
    switchType(-1);
    setWidgetList(this, {m_ui->label_type, m_ui->label_input, m_ui->label_output, m_ui->label_time,
                         m_ui->label_volume, m_ui->label_step});

    connect(m_ui->comboBox_input, &CustomComboBox::showPopupSig, this, [this] {
        if (m_control)
            updateInput(m_control->inputDevices());
    });
    // These connections come after the set-up so that the start values are not reported as edits.
    // idClicked answers to clicks but not to setChecked, which lets updateParam check a button
    // quietly.
    connect(m_typeGroup, &QButtonGroup::idClicked, this, &SoniraWidget::onSwitchType);
    connect(m_ui->comboBox_input, &QComboBox::currentIndexChanged, this, &SoniraWidget::onComboBoxInputCurrentIndexChanged);
    connect(m_ui->comboBox_output, &QComboBox::currentIndexChanged, this, &SoniraWidget::onComboBoxOutputCurrentIndexChanged);
    connect(m_ui->comboBox_time, &QComboBox::currentIndexChanged, this, &SoniraWidget::onComboBoxTimeCurrentIndexChanged);
    connect(m_ui->slider_volume, &QSlider::valueChanged, this, &SoniraWidget::onSliderVolumeValueChanged);
    connect(m_ui->slider_step, &CustomStepSlider::valueChanged, this, &SoniraWidget::onSliderStepValueChanged);
}

// Deleting the group first also takes it off this widget's child list, so the base destructor does
// not delete it again.
SoniraWidget::~SoniraWidget()
{
    delete m_typeGroup;
    delete m_ui;
}

void SoniraWidget::setInputVisible(bool visible)
{
    m_ui->label_input->setVisible(visible);
    m_ui->comboBox_input->setVisible(visible);
}

// Shows or hides the output row and, when shown, sets whether the last choice, "both", may be
// picked. Hiding returns early and leaves the selection and the state of that item as they were.
void SoniraWidget::setOutputVisible(bool visible, bool allEnabled)
{
    m_ui->label_output->setVisible(visible);
    m_ui->comboBox_output->setVisible(visible);
    QComboBox* box = m_ui->comboBox_output;
    if (box->count() == 0 || !visible)
        return;
    const int last = box->count() - 1;
    if (allEnabled) {
        // Qt's standard item model keeps an item's flags under this role. An invalid value brings
        // back the default flags; the 0 used below removes them all, so the item can't be picked.
        box->setItemData(last, QVariant(), Qt::UserRole - 1);
        return;
    }
    // Moves off "both" before it is disabled: going from mute with index 3 to set volume gives
    // index 1. This emits currentIndexChanged, so a caller that must stay quiet has to block the
    // box.
    if (box->count() > 1 && box->currentIndex() == last)
        box->setCurrentIndex(0);
    box->setItemData(last, 0, Qt::UserRole - 1);
}

void SoniraWidget::setVolumeVisible(bool visible)
{
    // The casts give the braced list a single element type, which the loop needs. The fade time
    // belongs here because it is shown only for setting a volume.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->label_time), static_cast<QWidget*>(m_ui->comboBox_time),
                       static_cast<QWidget*>(m_ui->label_volume), static_cast<QWidget*>(m_ui->label_volume_min),
                       static_cast<QWidget*>(m_ui->label_volume_max), static_cast<QWidget*>(m_ui->slider_volume)})
        w->setVisible(visible);
}

void SoniraWidget::setStepVisible(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(m_ui->label_step), static_cast<QWidget*>(m_ui->label_step_min),
                       static_cast<QWidget*>(m_ui->label_step_max), static_cast<QWidget*>(m_ui->slider_step)})
        w->setVisible(visible);
}

// Changes which rows are shown, not the values in the volume, step and time controls, so these
// survive a switch to another type and back. "Both" outputs can be picked for mute only; an
// unknown type hides every row under the type buttons.
void SoniraWidget::switchType(int type)
{
    setInputVisible(m_source == Input);
    switch (type) {
    case 1:
        setOutputVisible(true, false);
        setVolumeVisible(true);
        setStepVisible(false);
        break;
    case 2:
        setOutputVisible(true, false);
        setVolumeVisible(false);
        setStepVisible(true);
        break;
    case 4:
        setOutputVisible(true, true);
        setVolumeVisible(false);
        setStepVisible(false);
        break;
    case 8:
        setOutputVisible(false, false);
        setVolumeVisible(false);
        setStepVisible(false);
        break;
    default:
        setOutputVisible(false, false);
        setInputVisible(false);
        setVolumeVisible(false);
        setStepVisible(false);
        break;
    }
}

// Reads the whole panel, hidden rows included, emits it as paramChanged and returns it. The state
// flag is passed on as the request to redraw the key. With no type checked, it returns an empty
// object and emits nothing.
QJsonObject SoniraWidget::currentParam(bool state)
{
    const int type = m_typeGroup->checkedId();
    if (type < 0)
        return QJsonObject();
    // Turns the position into the saved index: 0 becomes 1 and 2 becomes 3, while an empty
    // selection (-1) becomes 0.
    const int index = m_ui->comboBox_output->currentIndex() + 1;
    QJsonObject json;
    if (m_source == Output)
        json.insert(QStringLiteral("id"), m_control ? m_control->getOutoutID(index) : QString());
    else if (m_source == Input)
        json.insert(QStringLiteral("id"), m_ui->comboBox_input->currentText());
    json.insert(QStringLiteral("index"), index);
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("time"), m_ui->comboBox_time->currentIndex());
    json.insert(QStringLiteral("volume"), m_ui->slider_volume->value());
    json.insert(QStringLiteral("step"), m_ui->slider_step->value());
    json.insert(QStringLiteral("source"), m_source);
    emit paramChanged(json, state);
    return json;
}

// Rebuilds the input list while keeping the choice by name, since positions may shift. With B
// chosen and a new list A, B the index becomes 1; with C chosen, the box holds C, A, B and the
// index is 0. The old index and text must be read before clear() discards them.
void SoniraWidget::updateInput(const QList<QString>& inputs)
{
    QComboBox* box = m_ui->comboBox_input;
    const QSignalBlocker blocker(box);
    const int index = box->currentIndex();
    const QString text = box->currentText();
    box->clear();
    int newIndex = index;
    if (index >= 0) {
        if (inputs.contains(text)) {
            newIndex = int(inputs.indexOf(text));
        } else {
            // A saved input the companion no longer lists stays visible and chosen, but unpickable.
            box->addItem(text);
            box->setItemData(0, 0, Qt::UserRole - 1);
            box->setItemData(0, QColor(Qt::red), Qt::ForegroundRole);
            box->setItemData(0, QColor(Qt::gray), Qt::BackgroundRole);
            newIndex = 0;
        }
    }
    box->addItems(inputs);
    // Needed even when nothing was chosen: filling an empty box selects its first item, and
    // setting -1 undoes that.
    box->setCurrentIndex(newIndex);
}

void SoniraWidget::updateParam(const QJsonObject& param)
{
    const int type = param.value(QStringLiteral("type")).toInt();
    // A type without a button, such as the 0 read from a missing value, leaves the checked type
    // and the visible rows unchanged.
    if (QAbstractButton* button = m_typeGroup->button(type)) {
        button->setChecked(true);
        // switchType may move the selection off "both", which would otherwise emit half-loaded
        // parameters.
        const QSignalBlocker blocker(m_ui->comboBox_output);
        switchType(type);
    }
    const int source = param.value(QStringLiteral("source")).toInt();
    const QString id = param.value(QStringLiteral("id")).toString();
    // An id saved for the other side is not put into this panel.
    if (!id.isEmpty() && source == m_source) {
        {
            const QSignalBlocker blocker(m_ui->comboBox_input);
            // A box that can't be edited selects only text it already holds, so the id is added
            // first. updateInput then rebuilds the list, which removes a duplicate or marks an id
            // that is not listed.
            m_ui->comboBox_input->addItem(id);
            m_ui->comboBox_input->setCurrentText(id);
        }
        if (m_control)
            updateInput(m_control->inputDevices());
    }
    {
        const QSignalBlocker blocker(m_ui->comboBox_output);
        // Undoes the plus 1 of currentParam; a missing index reads as 0 and leaves the box with no
        // selection.
        m_ui->comboBox_output->setCurrentIndex(param.value(QStringLiteral("index")).toInt() - 1);
    }
    {
        const QSignalBlocker blocker(m_ui->comboBox_time);
        m_ui->comboBox_time->setCurrentIndex(param.value(QStringLiteral("time")).toInt());
    }
    {
        const QSignalBlocker blocker(m_ui->slider_volume);
        // The fallback of 50 applies when the value is missing or not a number.
        m_ui->slider_volume->setValue(param.value(QStringLiteral("volume")).toInt(50));
    }
    {
        const QSignalBlocker blocker(m_ui->slider_step);
        m_ui->slider_step->setValue(param.value(QStringLiteral("step")).toInt(5));
    }
}

void SoniraWidget::onSwitchType(int id)
{
    // The rows come first, because switching may change the output selection that currentParam
    // reads.
    switchType(id);
    currentParam(true);
}

// The new index is ignored here and in the slots below for output, time and volume, because
// currentParam reads every control afresh.
void SoniraWidget::onComboBoxInputCurrentIndexChanged(int)
{
    currentParam(true);
}

void SoniraWidget::onComboBoxOutputCurrentIndexChanged(int)
{
    currentParam(true);
}

void SoniraWidget::onComboBoxTimeCurrentIndexChanged(int)
{
    currentParam(true);
}

void SoniraWidget::onSliderVolumeValueChanged(int)
{
    currentParam(true);
}

void SoniraWidget::onSliderStepValueChanged(int value)
{
    // The first change has no predecessor and is compared with itself. After that a product of 0
    // or less means the sign changed or a value was 0: 5 then 6 gives 30 and no redraw, 1 then -1
    // gives -1 and a redraw. The parameters are reported in either case.
    const int previous = m_lastStep < m_ui->slider_step->minimum() ? value : m_lastStep;
    m_lastStep = value;
    // The key image follows only the step's sign.
    currentParam(value * previous <= 0);
}
