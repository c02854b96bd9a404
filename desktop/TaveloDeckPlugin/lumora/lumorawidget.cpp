/*
 * Builds the settings panels of the lighting actions. setupUi creates the rows for all panels, the
 * base constructor hides all but the light list, and the panel classes show the ones they need.
 * Saved JSON enters through updateParam, which restores the controls; a change by the user emits
 * paramChanged with the result of currentParam, to which the panel classes add their own keys. The
 * light and effect lists are refilled from the control when their popup opens, and a chosen entry
 * the control no longer offers stays as a disabled row. Panels are created by action id, which
 * works only after registerMetaType has run.
 */
#include "lumorawidget.h"

#include <customcombobox.h>
#include <customslider.h>
#include <modaldialogrunner.h>

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaType>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace LumoraQss {
// The groove runs from dark to white, so the handle's place on it pictures the brightness.
const char* const enable_style_bri = R"(
QSlider::groove:horizontal { height: 8px; border-radius: 4px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #333333, stop:1 #FFFFFF); }
QSlider::handle:horizontal { width: 26px; margin: -10px 0; border-radius: 13px;
    background: #141414; border: 1px solid #ffffff; }
)";
// The groove runs from warm orange through white, at 70 percent of its length, to light blue: low
// colour temperatures on the left, high ones on the right.
const char* const enable_style_tempe = R"(
QSlider::groove:horizontal { height: 8px; border-radius: 4px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FF9D3F, stop:0.7 #FFFFFF, stop:1 #A7CAFF); }
QSlider::handle:horizontal { width: 26px; margin: -10px 0; border-radius: 13px;
    background: #141414; border: 1px solid #ffffff; }
)";
}  // namespace LumoraQss

namespace {

// Keep this text within Latin-1, because setQss converts it with fromLatin1. The 20px height of
// the list items is also the row height that onLightShowPopupSig reckons with.
const char kPanelQss[] = R"(
QComboBox { border: none; border-radius: 4px; color: #E6E6E6; height: 26px; background-color: rgb(24, 25, 27);
    font-family: Roboto; font-size: 14px; font-weight: 400; line-height: 16px; padding: 3px 10px 3px 10px; }
QComboBox::drop-down { background-color: rgb(24, 25, 27); subcontrol-origin: padding; subcontrol-position: top right;
    width: 10px; border-left: 1px solid darkgray; border-top-right-radius: 3px; border-bottom-right-radius: 3px;
    padding: 3px 10px 3px 10px; }
QComboBox::down-arrow { image: url(:/TaveloDeck/resource/Up.png); }
QComboBox:on { padding-top: 3px; padding-left: 4px; }
QComboBox QAbstractItemView::item { height: 20px; color: white; background-color: rgb(24, 25, 27); }
QComboBox QAbstractItemView::item:hover { background-color: rgba(10, 132, 255, 255); }
QComboBox QAbstractItemView::item:selected { background-color: #0078FF; }
QRadioButton { spacing: 5px; background: transparent; }
QRadioButton::indicator { width: 15px; height: 15px; border-radius: 7.5px; }
QRadioButton::indicator:checked { background-color: #4CAF50; border: 1px solid #4CAF50; }
QRadioButton::indicator:unchecked { background-color: #ddd; border: 1px solid #ddd; }
QLineEdit { height: 26px; border-radius: 4px; border: none; background: #1E1E1E; padding: 3px 10px 3px 10px; }
QLineEdit:disabled { color: grey; }
)";

// Only whole JSON numbers count: a string, a missing entry or a fraction such as 3.5 gives the
// fallback.
int paramInt(const QJsonValue& value, int fallback)
{
    return value.isDouble() ? value.toInt(fallback) : fallback;
}

QLabel* titleLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Returns the container of one field row and hands its layout back through the last argument,
// which must not be null. Because the slider and its end labels sit in one container, showRow can
// show them with a single call.
QWidget* rowWidget(QWidget* parent, const char* name, const char* layoutName, QHBoxLayout** layout)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    *layout = new QHBoxLayout(widget);
    (*layout)->setObjectName(QLatin1String(layoutName));
    (*layout)->setContentsMargins(0, 0, 0, 0);
    return widget;
}

// Serves both slider classes; the caller sets the range. Steps of 1 move by one slider position,
// which for a slider with a ratio means one whole ratio in the stored value.
template <typename Slider> Slider* slider(QWidget* parent, const char* name)
{
    auto* s = new Slider(parent);
    s->setObjectName(QLatin1String(name));
    s->setOrientation(Qt::Horizontal);
    s->setSingleStep(1);
    s->setPageStep(1);
    return s;
}

QLabel* plainLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

// ---- form ----

void Ui_LumoraWidget::setupUi(QWidget* form)
{
    // A name the form already has is kept.
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("LumoraWidget"));
    form->resize(400, 300);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; verticalLayout takes it over in addLayout at the end of this
    // method.
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(10);
    // The field column takes the spare width, so the titles keep their natural size.
    gridLayout->setColumnStretch(1, 1);

    label_light = titleLabel(form, "label_light");
    comboBox_light = new CustomComboBox(form);
    comboBox_light->setObjectName(QStringLiteral("comboBox_light"));
    gridLayout->addWidget(label_light, 0, 0);
    gridLayout->addWidget(comboBox_light, 0, 1);

    // Each rowWidget call overwrites this pointer, so a row's widgets must be added before the
    // next row is created.
    QHBoxLayout* row = nullptr;
    label_value = titleLabel(form, "label_value");
    widget_value = rowWidget(form, "widget_value", "horizontalLayout", &row);
    label_value_min = plainLabel(widget_value, "label_value_min", QStringLiteral("0"));
    horizontalSlider_value = slider<CustomSlider>(widget_value, "horizontalSlider_value");
    horizontalSlider_value->setMaximum(100);
    label_value_max = plainLabel(widget_value, "label_value_max", QStringLiteral("100"));
    row->addWidget(label_value_min);
    row->addWidget(horizontalSlider_value);
    row->addWidget(label_value_max);
    gridLayout->addWidget(label_value, 1, 0);
    gridLayout->addWidget(widget_value, 1, 1);

    label_brightness = titleLabel(form, "label_brightness");
    widget_brightness = rowWidget(form, "widget_brightness", "horizontalLayout_5", &row);
    label_brightness_min = plainLabel(widget_brightness, "label_brightness_min", QStringLiteral("0"));
    horizontalSlider_brightness = slider<CustomSlider>(widget_brightness, "horizontalSlider_brightness");
    horizontalSlider_brightness->setMaximum(100);
    horizontalSlider_brightness->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_brightness_max = plainLabel(widget_brightness, "label_brightness_max", QStringLiteral("100"));
    row->addWidget(label_brightness_min);
    row->addWidget(horizontalSlider_brightness);
    row->addWidget(label_brightness_max);
    gridLayout->addWidget(label_brightness, 2, 0);
    gridLayout->addWidget(widget_brightness, 2, 1);

    label_temperature = titleLabel(form, "label_temperature");
    widget_temperature = rowWidget(form, "widget_temperature", "horizontalLayout_4", &row);
    label_temperature_min = plainLabel(widget_temperature, "label_temperature_min", QStringLiteral("0"));
    horizontalSlider_temperature = slider<CustomSlider>(widget_temperature, "horizontalSlider_temperature");
    // The range of 0 to 100 and the two end labels hold until setTemperatureRange puts in the
    // bounds of a light.
    horizontalSlider_temperature->setMaximum(100);
    horizontalSlider_temperature->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_temperature_max = plainLabel(widget_temperature, "label_temperature_max", QStringLiteral("100"));
    row->addWidget(label_temperature_min);
    row->addWidget(horizontalSlider_temperature);
    row->addWidget(label_temperature_max);
    gridLayout->addWidget(label_temperature, 3, 0);
    gridLayout->addWidget(widget_temperature, 3, 1);

    label_step = titleLabel(form, "label_step");
    widget_step = rowWidget(form, "widget_step", "horizontalLayout_2", &row);
    label_step_min = plainLabel(widget_step, "label_step_min", QStringLiteral("-50%"));
    horizontalSlider_step = slider<CustomStepSlider>(widget_step, "horizontalSlider_step");
    horizontalSlider_step->setRange(-49, 50);
    label_step_max = plainLabel(widget_step, "label_step_max", QStringLiteral("50%"));
    row->addWidget(label_step_min);
    row->addWidget(horizontalSlider_step);
    row->addWidget(label_step_max);
    gridLayout->addWidget(label_step, 4, 0);
    gridLayout->addWidget(widget_step, 4, 1);

    label_color = titleLabel(form, "label_color");
    widget_color = rowWidget(form, "widget_color", "horizontalLayout_3", &row);
    pushButton_color = new QPushButton(widget_color);
    pushButton_color->setObjectName(QStringLiteral("pushButton_color"));
    pushButton_color->setMinimumSize(40, 0);
    pushButton_color->setMaximumSize(40, 20);
    row->addWidget(pushButton_color);
    // Takes the rest of the row, so the small colour button stays at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(label_color, 5, 0);
    gridLayout->addWidget(widget_color, 5, 1);

    label_effect = titleLabel(form, "label_effect");
    comboBox_effect = new CustomComboBox(form);
    comboBox_effect->setObjectName(QStringLiteral("comboBox_effect"));
    gridLayout->addWidget(label_effect, 6, 0);
    gridLayout->addWidget(comboBox_effect, 6, 1);

    verticalLayout->addLayout(gridLayout);
    // Absorbs the spare height below the grid, which keeps the visible rows together at the top.
    verticalLayout->addItem(new QSpacerItem(20, 202, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Comes last because it writes to the title labels, which have to exist by then.
    retranslateUi(form);
}

void Ui_LumoraWidget::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("LumoraWidget", "Form"));
    label_light->setText(QCoreApplication::translate("LumoraWidget", "灯："));
    label_value->setText(QCoreApplication::translate("LumoraWidget", "值："));
    label_brightness->setText(QCoreApplication::translate("LumoraWidget", "亮度："));
    label_temperature->setText(QCoreApplication::translate("LumoraWidget", "色温："));
    label_step->setText(QCoreApplication::translate("LumoraWidget", "步长："));
    label_color->setText(QCoreApplication::translate("LumoraWidget", "颜色："));
    label_effect->setText(QCoreApplication::translate("LumoraWidget", "光效："));
}

// ---- base panel ----

LumoraWidget::LumoraWidget(std::shared_ptr<LumoraControl> control_, QWidget* parent)
    : PluginWidgetQss(parent)
    , ui(new Ui_LumoraWidget)
    , control(std::move(control_))
    , colorDialog(new QColorDialog(this))
{
    ui->setupUi(this);
    ui->comboBox_light->setItemDelegate(new MCustomComboBoxItemDelegate(ui->comboBox_light));
    const QString dialogStyle = QStringLiteral("    background-color:#282828;    color: #E6E6E6;");
    colorDialog->setStyleSheet(QStringLiteral("QColorDialog {%1} QColorDialog QWidget{%2}").arg(dialogStyle, dialogStyle));
    // The factory returns null when the style isn't available, and the boxes then keep their
    // style. setStyle doesn't take ownership, so the panel becomes the parent and frees the style.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        style->setParent(this);
        ui->comboBox_light->setStyle(style);
        ui->comboBox_effect->setStyle(style);
    }
    // Loaded once here and reused as the icon of every light and group row; it has to be ready
    // before rows are inserted.
    lightPixmap = QPixmap(QStringLiteral(":/resource/light.svg"));
    setButtonBackgroundColor(color);
    // Everything but the light list starts hidden. This runs before the constructors of the panel
    // classes, which then bring back their rows with showRow, so a new row in the form must be
    // added here too.
    for (QWidget* hidden : {static_cast<QWidget*>(ui->label_value), ui->widget_value,
                            static_cast<QWidget*>(ui->label_brightness), ui->widget_brightness,
                            static_cast<QWidget*>(ui->label_temperature), ui->widget_temperature,
                            static_cast<QWidget*>(ui->label_step), ui->widget_step,
                            static_cast<QWidget*>(ui->label_color), ui->widget_color,
                            static_cast<QWidget*>(ui->label_effect), static_cast<QWidget*>(ui->comboBox_effect)})
        hidden->hide();
    // The sheet of the whole panel comes first; the two sliders below get their own sheets, which
    // win over the inherited one.
    setQss();
    ui->horizontalSlider_brightness->setStyleSheet(QLatin1String(LumoraQss::enable_style_bri));
    ui->horizontalSlider_temperature->setStyleSheet(QLatin1String(LumoraQss::enable_style_tempe));
    ui->horizontalSlider_brightness->setFixedHeight(30);
    ui->horizontalSlider_temperature->setFixedHeight(30);
    // Filled before the signals are connected, so setting up the headings isn't reported as a
    // change of parameters.
    initComboBoxLight();

    connect(ui->comboBox_light, &CustomComboBox::showPopupSig, this, &LumoraWidget::onLightShowPopupSig);
    connect(ui->comboBox_light, &QComboBox::currentIndexChanged, this, &LumoraWidget::onLightCurrentIndexChanged);
    connect(ui->horizontalSlider_value, &QSlider::valueChanged, this, &LumoraWidget::onValueChanged);
    connect(ui->horizontalSlider_brightness, &QSlider::valueChanged, this, &LumoraWidget::onBrightnessValueChanged);
    connect(ui->horizontalSlider_temperature, &QSlider::valueChanged, this, &LumoraWidget::onTemperatureValueChanged);
    connect(ui->horizontalSlider_step, &CustomStepSlider::valueChanged, this, &LumoraWidget::onStepValueChanged);
    connect(ui->pushButton_color, &QPushButton::clicked, this, &LumoraWidget::onButtonClicked);
    connect(ui->comboBox_effect, &CustomComboBox::showPopupSig, this, &LumoraWidget::onEffectShowPopupSig);
    connect(ui->comboBox_effect, &QComboBox::currentIndexChanged, this, &LumoraWidget::onEffectCurrentIndexChanged);
    // A panel can exist without a control: the list methods then work with empty lists, and there
    // are no renames to follow.
    if (control)
        connect(control.get(), &LumoraControl::rename, this, &LumoraWidget::onRename);
}

LumoraWidget::~LumoraWidget()
{
    // Frees only the struct of pointers; the widgets belong to the form and go with it.
    delete ui;
}

void LumoraWidget::setQss()
{
    setStyleSheet(QString::fromLatin1(kPanelQss));
}

void LumoraWidget::setButtonBackgroundColor(const QString& text)
{
    // An empty colour leaves the button as it is, since a style sheet without a colour value would
    // be invalid.
    if (text.isEmpty())
        return;
    ui->pushButton_color->setStyleSheet(QStringLiteral("border: none; background-color: %1;").arg(text));
}

void LumoraWidget::showRow(QWidget* label, QWidget* field)
{
    label->show();
    field->show();
}

// Makes a row visible but not pickable. The default model of a combo box keeps an item's flags in
// the role just below Qt::UserRole, and 0 clears them all, including enabled and selectable. Code
// can still make such a row current with setCurrentIndex, which setCurrentLight relies on. A
// default-constructed QColor is invalid and leaves that colour unchanged.
void LumoraWidget::setItemDisable(QComboBox* box, int row, QColor foreground, QColor background)
{
    box->setItemData(row, 0, Qt::UserRole - 1);
    if (foreground.isValid())
        box->setItemData(row, foreground, Qt::ForegroundRole);
    if (background.isValid())
        box->setItemData(row, background, Qt::BackgroundRole);
}

// Resets the list to its frame: the group heading in row 0, the separator in row 1 and the light
// heading in row 2. Groups later go between row 0 and the separator, lights after the light
// heading. lightSeparatorIndex must always hold the separator's row, because the inserts and
// setCurrentLight compute their rows from it.
void LumoraWidget::initComboBoxLight()
{
    QComboBox* box = ui->comboBox_light;
    box->clear();
    lightSeparatorIndex = 1;
    box->insertItem(0, tr("Group:"));
    box->insertSeparator(lightSeparatorIndex);
    box->insertItem(2, tr("Light:"));
    setItemDisable(box, 0, Qt::white, QColor());
    setItemDisable(box, 2, Qt::white, QColor());
    // The first item put into an empty box becomes current by itself; this undoes it, so a heading
    // is never left selected.
    box->setCurrentIndex(-1);
}

// A group takes the separator's row and pushes the separator down, hence the increment; a light
// goes to the end. After a reset the first group lands in row 1 and the separator in 2, the second
// group in row 2 and the separator in 3. The id is stored under Qt::UserRole and the group flag
// one role above, where selectedLight reads them.
void LumoraWidget::insertLightItem(const QString& name, const QString& id, bool isGroup)
{
    QComboBox* box = ui->comboBox_light;
    const int row = isGroup ? lightSeparatorIndex++ : box->count();
    box->insertItem(row, QIcon(lightPixmap), name, id);
    box->setItemData(row, isGroup, Qt::UserRole + 1);
}

// Doesn't touch lightSeparatorIndex: a caller that inserts above the separator has to move the
// index itself, as setCurrentLight does.
void LumoraWidget::insertInvalidLightItem(int row, const QString& name, const QString& id, bool isGroup)
{
    QComboBox* box = ui->comboBox_light;
    box->insertItem(row, QIcon(lightPixmap), name, id);
    box->setItemData(row, isGroup, Qt::UserRole + 1);
    setItemDisable(box, row, Qt::red, Qt::gray);
}

// Note the order of the arguments: the stored command comes before the text shown.
void LumoraWidget::insertInvalidEffectItem(int row, const QString& value, const QString& name)
{
    QComboBox* box = ui->comboBox_effect;
    box->insertItem(row, name, value);
    setItemDisable(box, row, Qt::red, Qt::gray);
}

// Reads back what insertLightItem stored. An index of -1 gives an empty name and id and false for
// the group flag.
void LumoraWidget::selectedLight(int index, QString& name, QString& id, bool& isGroup) const
{
    QComboBox* box = ui->comboBox_light;
    name = box->itemText(index);
    id = box->itemData(index, Qt::UserRole).toString();
    isGroup = box->itemData(index, Qt::UserRole + 1).toBool();
}

// Selects a light again after the list has been rebuilt. The index is the row from before the
// rebuild and tells only whether anything was selected; the row itself is found by comparing name,
// id and group flag, all of which must match.
void LumoraWidget::setCurrentLight(int index, QString name, QString id, bool isGroup)
{
    QComboBox* box = ui->comboBox_light;
    if (index < 0)
        return;
    if (box->count() >= 2) {
        for (int row = 1; row < box->count(); ++row) {
            // The separator and the light heading right after it are no lights; row 0, the group
            // heading, is left out by starting at 1.
            if (row == lightSeparatorIndex || row == lightSeparatorIndex + 1)
                continue;
            QString rowName, rowId;
            bool rowGroup = false;
            selectedLight(row, rowName, rowId, rowGroup);
            if (rowName == name && rowId == id && rowGroup == isGroup) {
                box->setCurrentIndex(row);
                return;
            }
        }
    }
    // A saved light the companion no longer lists stays visible, selected and unpickable.
    int row = 0;
    // The entry goes directly below its heading. With no groups listed, the separator is in row 1:
    // a group gets row 1 and the separator moves to 2, while a light gets row 1 + 2 = 3, just
    // after the light heading in row 2.
    if (isGroup) {
        ++lightSeparatorIndex;
        row = 1;
    } else {
        row = lightSeparatorIndex + 2;
    }
    insertInvalidLightItem(row, name, id, isGroup);
    box->setCurrentIndex(row);
}

// Refills the list with single lights only. The selection is read before the reset wipes it and is
// put back at the end. A group that was selected finds no match and so stays as a disabled row.
void LumoraWidget::fillSingleLightList(const QList<QPair<QString, QString>>& lights)
{
    QComboBox* box = ui->comboBox_light;
    const int index = box->currentIndex();
    QString name, id;
    bool isGroup = false;
    if (index >= 0)
        selectedLight(index, name, id, isGroup);
    initComboBoxLight();
    for (const auto& light : lights)
        insertLightItem(light.first, light.second, false);
    setCurrentLight(index, name, id, isGroup);
}

void LumoraWidget::updateComboBoxLight()
{
    QComboBox* box = ui->comboBox_light;
    const int index = box->currentIndex();
    QString name, id;
    bool isGroup = false;
    if (index >= 0)
        selectedLight(index, name, id, isGroup);
    // Without a control both lists are empty, and a selected light then ends up as a disabled row.
    const auto groups = control ? control->groupList() : QList<QPair<QString, QString>>();
    const auto lights = control ? control->lightList() : QList<QPair<QString, QString>>();
    initComboBoxLight();
    for (const auto& group : groups)
        insertLightItem(group.first, group.second, true);
    for (const auto& light : lights)
        insertLightItem(light.first, light.second, false);
    setCurrentLight(index, name, id, isGroup);
}

// Restores the saved light in three steps: the light is inserted as a row, that name is made
// current, and the list is rebuilt. The rebuild remembers the current row, so a light that is
// still listed is found again, and one that isn't stays as a disabled row. Parameters without an
// "id" leave the list alone.
void LumoraWidget::updateParam(const QJsonObject& param)
{
    if (!param.contains(QStringLiteral("id")))
        return;
    const QString name = param.value(QStringLiteral("name")).toString();
    const bool isGroup = param.value(QStringLiteral("isGroup")).toBool(false);
    const QString id = param.value(QStringLiteral("id")).toString();
    // Restoring must not look like an edit: without the blocker each change of the current row
    // would emit paramChanged.
    const QSignalBlocker blocker(ui->comboBox_light);
    insertLightItem(name, id, isGroup);
    ui->comboBox_light->setCurrentText(name);
    updateComboBoxLight();
}

// The base panel has no control that follows live values; the brightness and temperature panels
// bring their own version.
void LumoraWidget::updateParamEx(const QJsonObject& param)
{
    Q_UNUSED(param)
}

// Does nothing here; the temperature panels use this step to take over the range of the light just
// chosen.
void LumoraWidget::updateSlider(int index)
{
    Q_UNUSED(index)
}

// Builds the part of the JSON that all panels share; the panel classes call it first and then
// insert their own keys.
QJsonObject LumoraWidget::currentParam()
{
    QJsonObject param;
    const int index = ui->comboBox_light->currentIndex();
    // Row 0 is the group heading and -1 means no selection. In both cases the three keys are left
    // out, and updateParam ignores the light when "id" is missing.
    if (index > 0) {
        QString name, id;
        bool isGroup = false;
        selectedLight(index, name, id, isGroup);
        param.insert(QStringLiteral("id"), id);
        param.insert(QStringLiteral("name"), name);
        param.insert(QStringLiteral("isGroup"), isGroup);
    }
    return param;
}

// Refills the effects for the light now selected and tries to keep the chosen effect. Text and
// command are read first because clear() wipes them. With no light selected the list stays empty.
void LumoraWidget::updateComboBoxEffect()
{
    QComboBox* box = ui->comboBox_effect;
    const QString rememberedText = box->currentText();
    const QString rememberedCommand = box->currentData(Qt::UserRole).toString();
    box->clear();
    const int light = ui->comboBox_light->currentIndex();
    if (light < 0)
        return;
    QString name, id;
    bool isGroup = false;
    selectedLight(light, name, id, isGroup);
    const QList<EffectData> effects = control ? control->getEffects(id) : QList<EffectData>();
    int selected = -1;
    for (const EffectData& effect : effects) {
        box->addItem(effect.name, effect.cmd);
        // Both parts must match, so an effect that has the same name but another command on this
        // light doesn't count as the remembered one.
        if (effect.name == rememberedText && effect.cmd == rememberedCommand)
            selected = box->count() - 1;
    }
    // The chosen effect isn't offered by this light: it is kept as a disabled row at the top, so
    // the panel still shows what is saved.
    if (selected < 0 && !rememberedText.isEmpty()) {
        insertInvalidEffectItem(0, rememberedCommand, rememberedText);
        selected = 0;
    }
    // With nothing remembered this is -1, which also clears the selection the box makes by itself
    // when its first item is added.
    box->setCurrentIndex(selected);
}

// Only the selected row is renamed at once; the other rows get their new names when the popup is
// next opened. The selected one can't wait, because setCurrentLight also compares names: with the
// old text, a rebuild from a list that has the new name would treat the light as missing.
void LumoraWidget::onRename(const QString& id, const QString& name)
{
    QComboBox* box = ui->comboBox_light;
    const int index = box->currentIndex();
    if (index < 0 || box->itemData(index, Qt::UserRole).toString() != id)
        return;
    const QSignalBlocker blocker(box);
    box->setItemText(index, name);
    box->setCurrentIndex(index);
}

void LumoraWidget::onLightCurrentIndexChanged(int index)
{
    // Must come before currentParam, so that the reported bounds and ratio are those of the new
    // light and not of the previous one.
    updateSlider(index);
    emit paramChanged(currentParam());
}

void LumoraWidget::onValueChanged(int)
{
    emit paramChanged(currentParam());
}

void LumoraWidget::onBrightnessValueChanged(int)
{
    emit paramChanged(currentParam());
}

void LumoraWidget::onTemperatureValueChanged(int)
{
    emit paramChanged(currentParam());
}

void LumoraWidget::onEffectCurrentIndexChanged(int)
{
    emit paramChanged(currentParam());
}

void LumoraWidget::onStepValueChanged(int)
{
    emit paramChanged(currentParam());
}

// Cancelling the dialog leaves the colour, the button and the saved parameters unchanged.
void LumoraWidget::onButtonClicked()
{
    colorDialog->setCurrentColor(QColor(color));
    if (ModalDialogRunner::run(colorDialog) != QDialog::Accepted)
        return;
    // Stored as lower-case "#rrggbb" without an alpha part, for example "#ff0000" for pure red.
    // The member must be set before the signal, because currentParam of the colour panels reads
    // it.
    color = colorDialog->currentColor().name(QColor::HexRgb).toLower();
    setButtonBackgroundColor(color);
    emit paramChanged(currentParam());
}

void LumoraWidget::onLightShowPopupSig()
{
    // The list is refreshed at this moment, so lights that came or went since the last time are
    // taken into account; the height below needs the new row count.
    updateComboBoxLight();
    // Makes the popup tall enough for its rows at 20 pixels each: 5 rows give 20 * 5 - 17 = 83.
    ui->comboBox_light->view()->setMinimumHeight(20 * ui->comboBox_light->count() - 17);
}

void LumoraWidget::onEffectShowPopupSig()
{
    updateComboBoxEffect();
}

// With no control, no selection or an id the control doesn't know, the slider keeps its present
// range. The ratio is raised to at least 1 because setTemperatureRange divides by it.
void LumoraWidget::followLightTemperatureRange(int index)
{
    if (!control || index < 0)
        return;
    QString name, id;
    bool isGroup = false;
    selectedLight(index, name, id, isGroup);
    if (const DeviceData* device = control->findData(id))
        setTemperatureRange(device->temperatureMin, device->temperatureMax, std::max(1, device->temperatureRatio));
}

// The slider moves in whole ratio steps while the labels show the full values. Bounds of 2700 and
// 6500 with ratio 100 give positions 27 to 65 and the labels "2700K" and "6500K". The ratio must
// be at least 1, which both callers see to. The division drops any remainder, so 2750 would also
// start at 27.
void LumoraWidget::setTemperatureRange(int min, int max, int ratio)
{
    CustomSlider* s = ui->horizontalSlider_temperature;
    s->setRatio(ratio);
    s->setRange(min / ratio, max / ratio);
    ui->label_temperature_max->setText(QStringLiteral("%1K").arg(max));
    ui->label_temperature_min->setText(QStringLiteral("%1K").arg(min));
}

// ---- per-action panels ----

namespace {

// The temperature rows of Temperature and TemperatureEx, restored from and written to "key".
void restoreTemperature(Ui_LumoraWidget* ui, const QJsonObject& param, const QString& key,
                        const std::function<void(int, int, int)>& setRange)
{
    // Shared by two panels that differ only in the key of the temperature itself; "min", "max" and
    // "ratio" have the same names in both.
    CustomSlider* s = ui->horizontalSlider_temperature;
    // Actions saved with ratio 1 have no "ratio" (it is left out at its default), so a missing
    // ratio is 1; anything below 1 could not serve as a divisor.
    const int ratio = std::max(1, paramInt(param.value(QStringLiteral("ratio")), 1));
    // Range and value both can move the slider, and neither should be reported as an edit while
    // saved parameters are being restored.
    const QSignalBlocker blocker(s);
    s->setRatio(ratio);
    // The range has to be set before the value, since a slider clamps its value to the range in
    // force. With ratio 1 and a saved 4500, the initial range of 0 to 100 would turn it into 100.
    // If either bound is missing, the present range stays.
    if (param.contains(QStringLiteral("max")) && param.contains(QStringLiteral("min")))
        setRange(paramInt(param.value(QStringLiteral("min")), 0), paramInt(param.value(QStringLiteral("max")), 100), ratio);
    // Turns the stored temperature into a position: 4500 with ratio 100 becomes 45.
    if (param.contains(key))
        s->setValue(paramInt(param.value(key), 0) / ratio);
}

// The reverse of restoreTemperature: position 45 in the range 27 to 65 with ratio 100 is written
// as 4500, 2700 and 6500. Bounds and ratio are saved too, so the slider can be restored without
// asking the light.
void writeTemperature(Ui_LumoraWidget* ui, QJsonObject& param, const QString& key)
{
    CustomSlider* s = ui->horizontalSlider_temperature;
    const int ratio = s->getRatio();
    param.insert(key, ratio * s->value());
    param.insert(QStringLiteral("max"), ratio * s->maximum());
    param.insert(QStringLiteral("min"), ratio * s->minimum());
    param.insert(QStringLiteral("ratio"), ratio);
}

// A slider that shows a stored value divided by its ratio: restored quietly from "key", and
// written back multiplied.
void restoreScaled(CustomSlider* s, const QJsonObject& param, const QString& key)
{
    // A missing key leaves the slider where it is.
    if (!param.contains(key))
        return;
    const QSignalBlocker blocker(s);
    // The ratio is kept at 1 or more because it is the divisor here.
    s->setValue(paramInt(param.value(key), 0) / std::max(1, s->getRatio()));
}

// Gives multiples of the ratio only: a stored 4550 with ratio 100 is restored as position 45 and
// comes back as 4500.
int scaledValue(const CustomSlider* s)
{
    return s->value() * s->getRatio();
}

// A live value from the light moves the slider without repainting it twice.
void followScaled(CustomSlider* s, const QJsonObject& param)
{
    // Live values arrive under "value"; parameters without it move nothing.
    if (!param.contains(QStringLiteral("value")))
        return;
    const int position = paramInt(param.value(QStringLiteral("value")), 0) / std::max(1, s->getRatio());
    // Values within the same step give the same position and end here: with ratio 100, both 4510
    // and 4590 are position 45.
    if (position == s->value())
        return;
    s->setUpdatesEnabled(false);
    s->setValue(position);
    s->setUpdatesEnabled(true);
}

}  // namespace

// Restores a saved effect from its name under "effect" and its command under the given key. The
// pair is inserted as a temporary row; when nothing was selected it becomes the current one, and
// updateComboBoxEffect then remembers it while it refills the list. The light must be restored
// first, because the refill asks for the effects of the selected light.
void LumoraWidget::restoreEffect(const QJsonObject& param, const QString& key)
{
    if (!param.contains(key))
        return;
    {
        const QSignalBlocker blocker(ui->comboBox_effect);
        ui->comboBox_effect->insertItem(0, param.value(QStringLiteral("effect")).toString(), param.value(key).toString());
        if (ui->comboBox_effect->currentIndex() < 0)
            ui->comboBox_effect->setCurrentIndex(0);
    }
    updateComboBoxEffect();
}

// Both keys are written in any case; with no effect selected they hold empty strings.
void LumoraWidget::writeEffect(QJsonObject& param, const QString& key) const
{
    param.insert(QStringLiteral("effect"), ui->comboBox_effect->currentText());
    param.insert(key, ui->comboBox_effect->currentData(Qt::UserRole).toString());
}

// A value that isn't a string is ignored and the present colour stays.
void LumoraWidget::restoreColor(const QJsonObject& param, const QString& key)
{
    if (!param.contains(key))
        return;
    const QJsonValue value = param.value(key);
    if (value.isString())
        color = value.toString();
    setButtonBackgroundColor(color);
}

// A switch needs nothing but the light, so the shared updateParam and currentParam do all the work
// here.
LumoraWidgetSwitch::LumoraWidgetSwitch(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    setWidgetList(ui->label_light);
}

LumoraWidgetValue::LumoraWidgetValue(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    showRow(ui->label_value, ui->widget_value);
}

void LumoraWidgetValue::updateParam(const QJsonObject& param)
{
    // The shared part restores the light; the slider follows from its own key.
    LumoraWidget::updateParam(param);
    restoreScaled(ui->horizontalSlider_value, param, QStringLiteral("value"));
}

QJsonObject LumoraWidgetValue::currentParam()
{
    QJsonObject param = LumoraWidget::currentParam();
    param.insert(QStringLiteral("value"), scaledValue(ui->horizontalSlider_value));
    return param;
}

LumoraWidgetStep::LumoraWidgetStep(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    showRow(ui->label_step, ui->widget_step);
}

// The step is a signed amount stored exactly as the slider shows it, with no ratio involved: -20
// is saved as -20.
void LumoraWidgetStep::updateParam(const QJsonObject& param)
{
    LumoraWidget::updateParam(param);
    if (param.contains(QStringLiteral("value"))) {
        const QSignalBlocker blocker(ui->horizontalSlider_step);
        ui->horizontalSlider_step->setValue(paramInt(param.value(QStringLiteral("value")), 0));
    }
}

QJsonObject LumoraWidgetStep::currentParam()
{
    QJsonObject param = LumoraWidget::currentParam();
    param.insert(QStringLiteral("value"), ui->horizontalSlider_step->value());
    return param;
}

// For the action that sets only the brightness, which is why it is stored under the plain "value"
// key. The combined panels use "brightness" instead.
LumoraWidgetBrightness::LumoraWidgetBrightness(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    showRow(ui->label_brightness, ui->widget_brightness);
    setWidgetList(this, {ui->label_light, ui->label_brightness});
}

void LumoraWidgetBrightness::updateParam(const QJsonObject& param)
{
    LumoraWidget::updateParam(param);
    restoreScaled(ui->horizontalSlider_brightness, param, QStringLiteral("value"));
}

// Takes a live value, so the open panel shows what the light was set to; the light selection isn't
// touched.
void LumoraWidgetBrightness::updateParamEx(const QJsonObject& param)
{
    followScaled(ui->horizontalSlider_brightness, param);
}

QJsonObject LumoraWidgetBrightness::currentParam()
{
    QJsonObject param = LumoraWidget::currentParam();
    param.insert(QStringLiteral("value"), scaledValue(ui->horizontalSlider_brightness));
    return param;
}

// Stores the temperature under "value", along with the bounds and the ratio needed to rebuild the
// slider.
LumoraWidgetTemperature::LumoraWidgetTemperature(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    showRow(ui->label_temperature, ui->widget_temperature);
    setWidgetList(this, {ui->label_light, ui->label_temperature});
}

void LumoraWidgetTemperature::updateParam(const QJsonObject& param)
{
    // Restoring the light runs with the list's signals blocked, so it doesn't fetch the light's
    // range; the saved bounds are applied by the next step instead.
    LumoraWidget::updateParam(param);
    restoreTemperature(ui, param, QStringLiteral("value"),
                       [this](int min, int max, int ratio) { setTemperatureRange(min, max, ratio); });
}

void LumoraWidgetTemperature::updateParamEx(const QJsonObject& param)
{
    followScaled(ui->horizontalSlider_temperature, param);
}

// Offers single lights only, no groups.
void LumoraWidgetTemperature::updateComboBoxLight()
{
    fillSingleLightList(control ? control->lightList() : QList<QPair<QString, QString>>());
}

QJsonObject LumoraWidgetTemperature::currentParam()
{
    QJsonObject param = LumoraWidget::currentParam();
    writeTemperature(ui, param, QStringLiteral("value"));
    return param;
}

// Called when another light is picked: the slider takes that light's bounds at once.
void LumoraWidgetTemperature::updateSlider(int index)
{
    followLightTemperatureRange(index);
}

// The colour lives in the base class member that the colour dialog also sets; "value" holds its
// text form.
LumoraWidgetColor::LumoraWidgetColor(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    showRow(ui->label_color, ui->widget_color);
    setWidgetList(this, {ui->label_light, ui->label_color});
}

void LumoraWidgetColor::updateParam(const QJsonObject& param)
{
    LumoraWidget::updateParam(param);
    restoreColor(param, QStringLiteral("value"));
}

// Lists only what the control gives as lights for colour. A saved light outside that list is still
// shown, as a disabled row.
void LumoraWidgetColor::updateComboBoxLight()
{
    fillSingleLightList(control ? control->lightListForColor() : QList<QPair<QString, QString>>());
}

QJsonObject LumoraWidgetColor::currentParam()
{
    QJsonObject param = LumoraWidget::currentParam();
    param.insert(QStringLiteral("value"), color);
    return param;
}

LumoraWidgetEffect::LumoraWidgetEffect(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    showRow(ui->label_effect, ui->comboBox_effect);
    setWidgetList(this, {ui->label_light, ui->label_effect});
}

// The light comes first, since the effects listed depend on it.
void LumoraWidgetEffect::updateParam(const QJsonObject& param)
{
    LumoraWidget::updateParam(param);
    restoreEffect(param, QStringLiteral("value"));
}

void LumoraWidgetEffect::updateComboBoxLight()
{
    fillSingleLightList(control ? control->lightListForEffect() : QList<QPair<QString, QString>>());
}

// Here "value" holds the effect's command and "effect" the name shown, so a later restore can show
// the name even if the light no longer offers the effect.
QJsonObject LumoraWidgetEffect::currentParam()
{
    QJsonObject param = LumoraWidget::currentParam();
    writeEffect(param, QStringLiteral("value"));
    return param;
}

// Common base of the combined panels, which set the brightness together with a temperature, a
// colour or an effect. Since "value" can't hold two settings, each has a key of its own. The
// derived constructors call setWidgetList, because only they know all the titles of the panel.
LumoraWidgetBrightnessEx::LumoraWidgetBrightnessEx(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidget(std::move(control), parent)
{
    showRow(ui->label_brightness, ui->widget_brightness);
}

void LumoraWidgetBrightnessEx::updateParam(const QJsonObject& param)
{
    LumoraWidget::updateParam(param);
    restoreScaled(ui->horizontalSlider_brightness, param, QStringLiteral("brightness"));
}

QJsonObject LumoraWidgetBrightnessEx::currentParam()
{
    QJsonObject param = LumoraWidget::currentParam();
    param.insert(QStringLiteral("brightness"), scaledValue(ui->horizontalSlider_brightness));
    return param;
}

LumoraWidgetTemperatureEx::LumoraWidgetTemperatureEx(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidgetBrightnessEx(std::move(control), parent)
{
    showRow(ui->label_temperature, ui->widget_temperature);
    setWidgetList(this, {ui->label_light, ui->label_brightness, ui->label_temperature});
}

// Goes through the brightness panel's version, which restores light and brightness, before the
// temperature is restored from its own key.
void LumoraWidgetTemperatureEx::updateParam(const QJsonObject& param)
{
    LumoraWidgetBrightnessEx::updateParam(param);
    restoreTemperature(ui, param, QStringLiteral("temperature"),
                       [this](int min, int max, int ratio) { setTemperatureRange(min, max, ratio); });
}

void LumoraWidgetTemperatureEx::updateComboBoxLight()
{
    fillSingleLightList(control ? control->lightList() : QList<QPair<QString, QString>>());
}

// Each level adds its keys to the object of the level below: the light, then "brightness", then
// "temperature" with its bounds and ratio.
QJsonObject LumoraWidgetTemperatureEx::currentParam()
{
    QJsonObject param = LumoraWidgetBrightnessEx::currentParam();
    writeTemperature(ui, param, QStringLiteral("temperature"));
    return param;
}

void LumoraWidgetTemperatureEx::updateSlider(int index)
{
    followLightTemperatureRange(index);
}

LumoraWidgetColorEx::LumoraWidgetColorEx(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidgetBrightnessEx(std::move(control), parent)
{
    showRow(ui->label_color, ui->widget_color);
    setWidgetList(this, {ui->label_light, ui->label_brightness, ui->label_color});
}

// The colour is stored under "color" here and not under "value" as in the panel that sets only the
// colour.
void LumoraWidgetColorEx::updateParam(const QJsonObject& param)
{
    LumoraWidgetBrightnessEx::updateParam(param);
    restoreColor(param, QStringLiteral("color"));
}

QJsonObject LumoraWidgetColorEx::currentParam()
{
    QJsonObject param = LumoraWidgetBrightnessEx::currentParam();
    param.insert(QStringLiteral("color"), color);
    return param;
}

LumoraWidgetEffectEx::LumoraWidgetEffectEx(std::shared_ptr<LumoraControl> control, QWidget* parent)
    : LumoraWidgetBrightnessEx(std::move(control), parent)
{
    showRow(ui->label_effect, ui->comboBox_effect);
    setWidgetList(this, {ui->label_light, ui->label_brightness, ui->label_effect});
}

// The command is stored under "cmd"; the name stays under "effect" as in the single effect panel.
void LumoraWidgetEffectEx::updateParam(const QJsonObject& param)
{
    LumoraWidgetBrightnessEx::updateParam(param);
    restoreEffect(param, QStringLiteral("cmd"));
}

void LumoraWidgetEffectEx::updateComboBoxLight()
{
    fillSingleLightList(control ? control->lightListForEffect() : QList<QPair<QString, QString>>());
}

QJsonObject LumoraWidgetEffectEx::currentParam()
{
    QJsonObject param = LumoraWidgetBrightnessEx::currentParam();
    writeEffect(param, QStringLiteral("cmd"));
    return param;
}

// ---- manager ----

void LumoraWidgetManager::registerMetaType()
{
    // Registered under exactly the spelling used in the Q_ARG of widgetInstance, as the
    // constructor arguments are matched by type name.
    qRegisterMetaType<std::shared_ptr<LumoraControl>>("std::shared_ptr<LumoraControl>");
    // Each panel's pointer type is registered under its action id instead of its class name, so
    // widgetInstance can go straight from the id to the class. A new action needs a line here, or
    // it gets no panel.
    qRegisterMetaType<LumoraWidgetSwitch*>(LumoraSwitch.toUtf8().constData());
    qRegisterMetaType<LumoraWidgetBrightness*>(LumoraBrightness.toUtf8().constData());
    qRegisterMetaType<LumoraWidgetTemperature*>(LumoraTemperature.toUtf8().constData());
    qRegisterMetaType<LumoraWidgetColor*>(LumoraColor.toUtf8().constData());
    qRegisterMetaType<LumoraWidgetEffect*>(LumoraEffect.toUtf8().constData());
    qRegisterMetaType<LumoraWidgetTemperatureEx*>(LumoraTemperatureEx.toUtf8().constData());
    qRegisterMetaType<LumoraWidgetColorEx*>(LumoraColorEx.toUtf8().constData());
    qRegisterMetaType<LumoraWidgetEffectEx*>(LumoraEffectEx.toUtf8().constData());
}

// Creates the panel for an action id, or returns null when there is none. The panel comes back
// without a parent, so the caller has to put it into a widget or delete it.
LumoraWidget* LumoraWidgetManager::widgetInstance(std::shared_ptr<LumoraControl> control, const QString& actionId)
{
    const QMetaType type = QMetaType::fromName(actionId.toUtf8());
    // An unregistered id gives an invalid type. The flag check turns away names that are valid
    // types but no QObject pointers, such as "int".
    if (!type.isValid() || !(type.flags() & QMetaType::PointerToQObject))
        return nullptr;
    const QMetaObject* metaObject = type.metaObject();
    if (!metaObject)
        return nullptr;
    // Works only for constructors marked Q_INVOKABLE whose parameter types match these two
    // arguments; otherwise the result is null.
    QObject* object = metaObject->newInstance(Q_ARG(std::shared_ptr<LumoraControl>, control), Q_ARG(QWidget*, nullptr));
    auto* panel = qobject_cast<LumoraWidget*>(object);
    // An object that was created but is no lighting panel would have no owner, so it is deleted
    // here.
    if (object && !panel)
        delete object;
    return panel;
}
