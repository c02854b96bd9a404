#pragma once

#include "accessorypanel.h"

class Ui_KevraKeyWidget;

// The wireless key (NQ705 and its variants): one knob and three keys.
class KevraKeyWidget : public AccessoryPanel
{
    Q_OBJECT

public:
    explicit KevraKeyWidget(QWidget* parent = nullptr);
    ~KevraKeyWidget() override;

    void setIndicatorAndSlotVisible(bool visible) override;
    QWidget* keyCancelPluginSlot() const;
    // Shows the picture and the control geometry of that model variant.
    void updateDeviceImage(const QString& model);
    QString model() const { return m_model; }
    const Ui_KevraKeyWidget* form() const { return ui; }

private:
    Ui_KevraKeyWidget* ui;
    QString m_model;
};
