#include "kevrakeywidget.h"

#include "ui_kevrakeywidget.h"

#include <QStyle>

KevraKeyWidget::KevraKeyWidget(QWidget* parent) : AccessoryPanel(parent), ui(new Ui_KevraKeyWidget)
{
    ui->setupUi(this);
    m_model = QStringLiteral("NQ705");
    const QString knob = QStringLiteral(":/images/kevrakey_knob_selected.svg");
    const QString key = QStringLiteral(":/images/kevrakey_button_selected.svg");
    // The indicators stand in a column of their own: always shown, no clicks.
    buildControls(QStringLiteral("NQ705"),
                  {{10001, ui->devKnobIcon, ui->knobPluginSlot, ui->labeKnobIndicator, knob},
                   {10002, ui->devKeyTalkIcon, ui->KeyTalkPluginSlot, ui->keyTalkIndicator, key},
                   {10003, ui->devKeyConfirmIcon, ui->keyConfirmPluginSlot, ui->keyConfirmIndicator, key},
                   {10004, ui->devKeyCancelIcon, ui->KeyCancelPluginSlot, ui->keyCancelIndicator, key}},
                  1, "KevraKey");
}

KevraKeyWidget::~KevraKeyWidget()
{
    delete ui;
}

void KevraKeyWidget::setIndicatorAndSlotVisible(bool visible)
{
    AccessoryPanel::setIndicatorAndSlotVisible(visible);
    ui->widgetPluginSlot->setVisible(visible);
    ui->widgetIndicator->setVisible(visible);
}

QWidget* KevraKeyWidget::keyCancelPluginSlot() const
{
    return ui->KeyCancelPluginSlot;
}

void KevraKeyWidget::updateDeviceImage(const QString& model)
{
    if (model == m_model)
        return;
    m_model = model;
    const bool variant = model == QLatin1String("NQ705-X") || model == QLatin1String("NQ705-B");
    QString picture = QStringLiteral("kevrakey.png");
    if (model == QLatin1String("NQ705-X"))
        picture = QStringLiteral("kevrakey_x.png");
    else if (model == QLatin1String("NQ705-B"))
        picture = QStringLiteral("kevrakey_b.png");
    ui->widgetDevIcon->setStyleSheet(QStringLiteral("#widgetDevIcon{ border-image: url(:/images/%1);}").arg(picture));
    // Before the panel was first shown the style keeps the rule it read for the standard picture.
    ui->widgetDevIcon->style()->unpolish(ui->widgetDevIcon);
    ui->widgetDevIcon->style()->polish(ui->widgetDevIcon);
    // The variants' pictures place the controls a pixel apart from the standard one.
    ui->verticalLayout->setContentsMargins(variant ? 5 : 6, 64, 6, 24);
    ui->verticalLayout->setSpacing(variant ? 15 : 16);
    ui->verticalLayout_4->setContentsMargins(variant ? 19 : 18, 0, variant ? 19 : 18, 0);
    ui->verticalLayout_4->setSpacing(variant ? 13 : 11);
    ui->devKnobIcon->setFixedSize(variant ? QSize(83, 83) : QSize(82, 82));
    for (QLabel* key : {ui->devKeyTalkIcon, ui->devKeyConfirmIcon, ui->devKeyCancelIcon})
        key->setFixedSize(variant ? QSize(45, 45) : QSize(46, 46));
}
