#include "kevratalkwidget.h"

#include "ui_kevratalkwidget.h"

KevraTalkWidget::KevraTalkWidget(QWidget* parent) : AccessoryPanel(parent), ui(new Ui_KevraTalkWidget)
{
    ui->setupUi(this);
    buildControls(QStringLiteral("NQ704"),
                  {{11001, ui->firstDeviceButton, ui->firstPluginSlot, ui->firstIndicator,
                    QStringLiteral(":/images/talk_button_1_selected.svg")},
                   {11002, ui->secondDeviceButton, ui->secondPluginSlot, ui->secondIndicator,
                    QStringLiteral(":/images/talk_button_2_selected.svg")}},
                  0, "KevraTalk");
}

KevraTalkWidget::~KevraTalkWidget()
{
    delete ui;
}

void KevraTalkWidget::setIndicatorAndSlotVisible(bool visible)
{
    AccessoryPanel::setIndicatorAndSlotVisible(visible);
    ui->firstPluginSlot->setVisible(visible);
    ui->secondPluginSlot->setVisible(visible);
}
