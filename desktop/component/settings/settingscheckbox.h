#pragma once

#include <QCheckBox>

// A check box drawn with the settings window's square icons.
class SettingsCheckbox : public QCheckBox
{
    Q_OBJECT

public:
    explicit SettingsCheckbox(QWidget *parent = nullptr);
};
