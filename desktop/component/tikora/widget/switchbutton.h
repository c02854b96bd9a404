#pragma once

#include <QToolButton>

// An on/off switch drawn as one of two images.
class SwitchButton : public QToolButton
{
    Q_OBJECT

public:
    explicit SwitchButton(QWidget *parent = nullptr);

    // Changes the state without any signal reaching the owners.
    void setSwitch(bool on);
    void initStyle();
    void initStyleV2();

public slots:
    void onToggled(bool checked);
};
