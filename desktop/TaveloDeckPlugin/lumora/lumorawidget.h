/*
 * Declares the settings panels for lighting actions, built from one shared form and one base
 * class. The form holds a label and a field for each kind of parameter, and each panel subclass
 * works with the part its action needs. Stored settings go in as JSON through updateParam,
 * currentParam gives them back in the same form, and paramChanged carries them as JSON to
 * listeners. The light list, the slider ranges and the effect list depend on the chosen light, so
 * the virtual hooks for them let a subclass change one step and keep the rest. Each panel holds
 * the control by shared pointer.
 */
#pragma once

#include "lumoracontrol.h"

#include <customqss.h>

#include <QColor>
#include <QJsonObject>
#include <QPixmap>

#include <memory>

class CustomComboBox;
class CustomSlider;
class CustomStepSlider;
class QColorDialog;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace LumoraQss {
// Needs extern in the header because a const pointer would otherwise be private to each source
// file; one source file has to define each of them.
extern const char* const enable_style_bri;
extern const char* const enable_style_tempe;
}  // namespace LumoraQss

// Every row any lighting action needs; all but the light row start hidden.
struct Ui_LumoraWidget
{
    // All pointers start null, so none of them may be used before the form has been built.
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_light = nullptr;
    CustomComboBox* comboBox_light = nullptr;
    QLabel* label_value = nullptr;
    // A row with several parts has a container widget, so showing or hiding that container takes
    // the min label, the slider and the max label with it.
    QWidget* widget_value = nullptr;
    QLabel* label_value_min = nullptr;
    CustomSlider* horizontalSlider_value = nullptr;
    QLabel* label_value_max = nullptr;
    QLabel* label_brightness = nullptr;
    QWidget* widget_brightness = nullptr;
    QLabel* label_brightness_min = nullptr;
    CustomSlider* horizontalSlider_brightness = nullptr;
    QLabel* label_brightness_max = nullptr;
    QLabel* label_temperature = nullptr;
    QWidget* widget_temperature = nullptr;
    QLabel* label_temperature_min = nullptr;
    CustomSlider* horizontalSlider_temperature = nullptr;
    QLabel* label_temperature_max = nullptr;
    QLabel* label_step = nullptr;
    QWidget* widget_step = nullptr;
    QLabel* label_step_min = nullptr;
    // The one slider of a different class, so code written for the CustomSlider rows can't simply
    // be pointed at it.
    CustomStepSlider* horizontalSlider_step = nullptr;
    QLabel* label_step_max = nullptr;
    QLabel* label_color = nullptr;
    QWidget* widget_color = nullptr;
    QPushButton* pushButton_color = nullptr;
    QLabel* label_effect = nullptr;
    CustomComboBox* comboBox_effect = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The parameter panel of a lighting action: the light or group it drives and, per action, a
// value, brightness, colour temperature, step, colour or effect. Subclasses show their rows.
class LumoraWidget : public PluginWidgetQss
{
    Q_OBJECT
public:
    // While this constructor runs, virtual calls reach the versions in LumoraWidget and not the
    // overrides, so work that needs an override belongs in the subclass constructor.
    LumoraWidget(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    ~LumoraWidget() override;

    virtual void updateParam(const QJsonObject& param);
    // Overridden just by the plain brightness and temperature panels; the other panels inherit
    // this version, the Ex panels among them.
    virtual void updateParamEx(const QJsonObject& param);
    virtual void updateComboBoxLight();
    // Builds the settings from the panel. A subclass that adds a row must override this together
    // with updateParam, or the value is shown but not stored, or stored but not shown.
    virtual QJsonObject currentParam();
    // Takes the row of the chosen light. The two temperature panels override it, as their slider
    // range depends on the light.
    virtual void updateSlider(int index);

    // Hands out the panel's own form, so its widgets must not be used after the panel is gone.
    Ui_LumoraWidget* form() const { return ui; }
    int separatorIndex() const { return lightSeparatorIndex; }
    QString colorText() const { return color; }
    QColorDialog* dialog() const { return colorDialog; }

signals:
    void paramChanged(const QJsonObject& param);

public slots:
    void onRename(const QString& id, const QString& name);
    void onLightCurrentIndexChanged(int index);
    void onValueChanged(int value);
    void onBrightnessValueChanged(int value);
    void onTemperatureValueChanged(int value);
    void onButtonClicked();
    void onEffectCurrentIndexChanged(int index);
    void onLightShowPopupSig();
    void onEffectShowPopupSig();
    void onStepValueChanged(int value);

protected:
    void setButtonBackgroundColor(const QString& color);
    void setQss();
    void initComboBoxLight();
    void insertLightItem(const QString& name, const QString& id, bool isGroup);
    // Name and id come as copies, so they stay intact even when the list they were read from is
    // rebuilt during the call.
    void setCurrentLight(int index, QString name, QString id, bool isGroup);
    // Returns its result through the three references, so the caller supplies the variables; the
    // panel itself is left unchanged.
    void selectedLight(int index, QString& name, QString& id, bool& isGroup) const;
    void updateComboBoxEffect();
    void insertInvalidLightItem(int row, const QString& name, const QString& id, bool isGroup);
    void insertInvalidEffectItem(int row, const QString& value, const QString& name);
    // Static, so it works on whichever box is passed, the light list or the effect list, and
    // touches no panel state.
    static void setItemDisable(QComboBox* box, int row, QColor foreground, QColor background);
    void showRow(QWidget* label, QWidget* field);
    // The light list from one list only, every row a light.
    void fillSingleLightList(const QList<QPair<QString, QString>>& lights);
    void setTemperatureRange(int min, int max, int ratio);
    // The temperature slider takes the range of the light chosen at index.
    void followLightTemperatureRange(int index);
    // The effect stored under key (with its name under "effect") is put first in the list and
    // chosen when nothing is; the list then follows the light.
    void restoreEffect(const QJsonObject& param, const QString& key);
    // Adds to the object passed in, so currentParam can fill the common fields first and the
    // effect afterwards.
    void writeEffect(QJsonObject& param, const QString& key) const;
    // The colour stored under key, when it is text, shows on the colour button.
    void restoreColor(const QJsonObject& param, const QString& key);

    // Has no initialiser here, and neither does colorDialog, so the constructor must set both
    // before form() or dialog() is called.
    Ui_LumoraWidget* ui;
    int lightSeparatorIndex = 1;
    // Shared ownership keeps the control alive for at least as long as a panel still uses it.
    std::shared_ptr<LumoraControl> control;
    QColorDialog* colorDialog;
    QString color = QStringLiteral("#ffffff");
    QPixmap lightPixmap;
};

// Overrides nothing, so it loads and stores its settings entirely through the base class.
class LumoraWidgetSwitch : public LumoraWidget
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets the constructor be called through the meta object. Panel classes without
    // it, such as LumoraWidgetValue, can't be created by that route.
    Q_INVOKABLE LumoraWidgetSwitch(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
};

class LumoraWidgetValue : public LumoraWidget
{
    Q_OBJECT
public:
    LumoraWidgetValue(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    QJsonObject currentParam() override;
};

class LumoraWidgetStep : public LumoraWidget
{
    Q_OBJECT
public:
    LumoraWidgetStep(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    QJsonObject currentParam() override;
};

class LumoraWidgetBrightness : public LumoraWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE LumoraWidgetBrightness(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    void updateParamEx(const QJsonObject& param) override;
    QJsonObject currentParam() override;
};

class LumoraWidgetTemperature : public LumoraWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE LumoraWidgetTemperature(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    void updateParamEx(const QJsonObject& param) override;
    void updateComboBoxLight() override;
    QJsonObject currentParam() override;
    void updateSlider(int index) override;
};

class LumoraWidgetColor : public LumoraWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE LumoraWidgetColor(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    void updateComboBoxLight() override;
    QJsonObject currentParam() override;
};

class LumoraWidgetEffect : public LumoraWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE LumoraWidgetEffect(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    void updateComboBoxLight() override;
    QJsonObject currentParam() override;
};

// Base of the Ex panels, which add temperature, colour or effect to brightness. Their overrides
// replace the ones here, so the brightness part is kept just where an override calls this class or
// repeats its work.
class LumoraWidgetBrightnessEx : public LumoraWidget
{
    Q_OBJECT
public:
    LumoraWidgetBrightnessEx(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    QJsonObject currentParam() override;
};

class LumoraWidgetTemperatureEx : public LumoraWidgetBrightnessEx
{
    Q_OBJECT
public:
    Q_INVOKABLE LumoraWidgetTemperatureEx(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    void updateComboBoxLight() override;
    QJsonObject currentParam() override;
    void updateSlider(int index) override;
};

// Leaves updateComboBoxLight as inherited, unlike LumoraWidgetColor, so a change to that override
// doesn't reach this panel.
class LumoraWidgetColorEx : public LumoraWidgetBrightnessEx
{
    Q_OBJECT
public:
    Q_INVOKABLE LumoraWidgetColorEx(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    QJsonObject currentParam() override;
};

class LumoraWidgetEffectEx : public LumoraWidgetBrightnessEx
{
    Q_OBJECT
public:
    Q_INVOKABLE LumoraWidgetEffectEx(std::shared_ptr<LumoraControl> control, QWidget* parent = nullptr);
    void updateParam(const QJsonObject& param) override;
    void updateComboBoxLight() override;
    QJsonObject currentParam() override;
};

// Makes the panel of a lighting action from its action id.
class LumoraWidgetManager
{
public:
    static void registerMetaType();
    // A new panel without parent, owned by the caller; null for an id without a panel class.
    static LumoraWidget* widgetInstance(std::shared_ptr<LumoraControl> control, const QString& actionId);
};

// Lets the shared pointer travel in a QVariant or as a meta-call argument, which creating a panel
// through its meta object requires. It must stay outside any namespace and after the include that
// declares LumoraControl.
Q_DECLARE_METATYPE(std::shared_ptr<LumoraControl>)
