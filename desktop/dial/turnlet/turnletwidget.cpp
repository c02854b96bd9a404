#include "turnletwidget.h"

#include "ui_turnletwidget.h"

TurnletWidget::TurnletWidget(QWidget* parent) : AccessoryPanel(parent), ui(new Ui_TurnletWidget)
{
    ui->setupUi(this);
    buildControls(QStringLiteral("Q150N"),
                  {{13001, ui->knobDeviceButton, ui->knobPluginSlot, ui->knobIndicator,
                    QStringLiteral(":/turnlet/images/turnlet_knob_selected.svg")},
                   {13002, ui->buttonDeviceButton, ui->buttonPluginSlot, ui->buttonIndicator,
                    QStringLiteral(":/turnlet/images/turnlet_button_selected.svg")}},
                  0, "Turnlet");
}

TurnletWidget::~TurnletWidget()
{
    delete ui;
}

void TurnletWidget::setIndicatorAndSlotVisible(bool visible)
{
    AccessoryPanel::setIndicatorAndSlotVisible(visible);
    ui->knobPluginSlot->setVisible(visible);
    ui->buttonPluginSlot->setVisible(visible);
}
