/*
 * Declares a settings panel that takes stored settings in through updateParam and reports edits
 * through paramChanged, both as JSON objects. The controls sit in a separate struct of plain
 * pointers, which the panel holds as m_ui and hands out through form(). The slots receive the
 * type, list and slider changes, while the visibility methods work on whole parts of the panel.
 */
#pragma once

#include "soniracontrol.h"

#include <customqss.h>

#include <QJsonObject>

#include <memory>

class CustomComboBox;
class CustomSlider;
class CustomStepSlider;
class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

// Each pointer starts null, so a control that has not been assigned yet can be told from one that
// exists.
struct Ui_SoniraWidget
{
    QLabel* label_type = nullptr;
    QRadioButton* radioButton_volume = nullptr;
    QRadioButton* radioButton_step = nullptr;
    QRadioButton* radioButton_mute = nullptr;
    QRadioButton* radioButton_switch = nullptr;
    QLabel* label_input = nullptr;
    CustomComboBox* comboBox_input = nullptr;
    QLabel* label_output = nullptr;
    QComboBox* comboBox_output = nullptr;
    QLabel* label_time = nullptr;
    QComboBox* comboBox_time = nullptr;
    QLabel* label_volume = nullptr;
    QLabel* label_volume_min = nullptr;
    CustomSlider* slider_volume = nullptr;
    QLabel* label_volume_max = nullptr;
    QLabel* label_step = nullptr;
    QLabel* label_step_min = nullptr;
    CustomStepSlider* slider_step = nullptr;
    QLabel* label_step_max = nullptr;

    void setupUi(QWidget* form);
};

// The parameter panel of both audio actions: what the key does, the input, the mix or output,
// the fade time, and the volume or step.
class SoniraWidget : public PluginWidgetQss
{
    Q_OBJECT
public:
    SoniraWidget(const QString& actionId, std::shared_ptr<SoniraControl> control, QWidget* parent = nullptr);
    ~SoniraWidget() override;

    void updateParam(const QJsonObject& param);
    QJsonObject currentParam(bool state);
    void updateInput(const QList<QString>& inputs);
    void switchType(int type);
    void setInputVisible(bool visible);
    void setOutputVisible(bool visible, bool allEnabled);
    void setVolumeVisible(bool visible);
    void setStepVisible(bool visible);

    // The method is const but the pointer is not, so a caller can change the controls even through
    // a const panel.
    Ui_SoniraWidget* form() const { return m_ui; }

signals:
    // An emit with one argument reports state as true.
    void paramChanged(const QJsonObject& param, bool state = true);

public slots:
    void onSwitchType(int id);
    void onComboBoxInputCurrentIndexChanged(int index);
    void onComboBoxOutputCurrentIndexChanged(int index);
    void onComboBoxTimeCurrentIndexChanged(int index);
    void onSliderVolumeValueChanged(int value);
    void onSliderStepValueChanged(int value);

private:
    Ui_SoniraWidget* m_ui;
    QButtonGroup* m_typeGroup;
    int m_source = 0;
    // Shared ownership keeps the control object alive for as long as this panel holds it.
    std::shared_ptr<SoniraControl> m_control;
    int m_lastStep = 0;
};
