#include "kevraringwidget.h"

#include "ui_kevraringwidget.h"

#include <QPixmap>

KevraRingWidget::KevraRingWidget(QWidget* parent) : AccessoryPanel(parent), ui(new Ui_KevraRingWidget)
{
    ui->setupUi(this);
    const QString selected = QStringLiteral(":/images/kevraring_button_selected.svg");
    buildControls(QStringLiteral("NQ703"),
                  {{12001, ui->micALeftButton, ui->micALeftPluginSlot, ui->micALeftIndicator, selected},
                   {12002, ui->micARightButton, ui->micARightPluginSlot, ui->micARightIndicator, selected},
                   {12003, ui->micBLeftButton, ui->micBLeftPluginSlot, ui->micBLeftIndicator, selected},
                   {12004, ui->micBRightButton, ui->micBRightPluginSlot, ui->micBRightIndicator, selected}},
                  0, "KevraRing");
    m_slots = {ui->micALeftPluginSlot, ui->micARightPluginSlot, ui->micBLeftPluginSlot, ui->micBRightPluginSlot};
    resetMicStatuses();
}

KevraRingWidget::~KevraRingWidget()
{
    delete ui;
}

void KevraRingWidget::setIndicatorAndSlotVisible(bool visible)
{
    AccessoryPanel::setIndicatorAndSlotVisible(visible);
    for (PluginSlotWidget* slot : std::as_const(m_slots))
        slot->setVisible(visible);
}

QString KevraRingWidget::statusIconPath(const MicStatus& status)
{
    const int level = status.batteryLevel;
    if (!status.connected || level < 0 || level > 100)
        return QStringLiteral(":/images/kevraring_mic_offline.svg");
    int bucket = 5;
    if (level <= 10)
        bucket = 1;
    else if (level <= 25)
        bucket = 2;
    else if (level <= 50)
        bucket = 3;
    else if (level <= 75)
        bucket = 4;
    return QStringLiteral(":/images/kevraring_battery_%1_%2.svg")
        .arg(status.charging ? QStringLiteral("charging") : QStringLiteral("normal"))
        .arg(bucket);
}

void KevraRingWidget::updateMicStatusIcon(QLabel* label, const MicStatus& status)
{
    if (label)
        label->setPixmap(QPixmap(statusIconPath(status)));
}

void KevraRingWidget::updateMicConnectionIndicator(QLabel* label, bool connected)
{
    if (!label)
        return;
    label->setPixmap(QPixmap(connected ? QStringLiteral(":/images/kevraring_indicator_online.svg")
                                       : QStringLiteral(":/images/kevraring_indicator_offline.svg")));
}

void KevraRingWidget::setMicStatus(MicChannel channel, const MicStatus& status)
{
    const bool a = channel == MicA;
    updateMicStatusIcon(a ? ui->micAStatusIcon : ui->micBStatusIcon, status);
    updateMicConnectionIndicator(a ? ui->micAIndicator : ui->micBIndicator, status.connected);
}

void KevraRingWidget::setMicStatuses(const MicStatus& a, const MicStatus& b)
{
    setMicStatus(MicA, a);
    setMicStatus(MicB, b);
}

void KevraRingWidget::resetMicStatuses()
{
    setMicStatuses(MicStatus(), MicStatus());
}
