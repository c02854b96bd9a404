/*
 * Builds the page that shows which clock is selected, in three stacked sections: identity and
 * firmware, Wi-Fi, and a placeholder shown in place of the other two while the clock is offline.
 * Each refreshData() fills the labels and starts a firmware check, keeping the returned request in
 * m_pendingRequest. The answers arrive as signals of the hub's shared ApiService, so the two
 * handlers compare the request pointer and drop what this page did not ask for last. A positive
 * answer is kept in m_result, and a click on the update button hands it to the hub, which is told
 * the serial as well. Failure words come separately through firmwareCheckOutcome, matched by
 * serial.
 */
#include "deviceinfowidget.h"

#include "editortext.h"
#include "itemtextlabel.h"
#include "tikorapanelslog.h"
#include "tvpushbutton.h"

#include <tikoralocale.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kPageStyle = QStringLiteral("background-color: #1E1F22; border: none;");

QWidget* section(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(kPageStyle);
    return widget;
}

// The text can be selected with the mouse, so that a serial number or an address can be copied
// from the page.
ItemTextLabel* valueLabel(QWidget* parent, const char* objectName)
{
    auto* label = new ItemTextLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->initStyleV8();
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

DeviceInfoWidget::DeviceInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    ensureTikoraPanelResources();
    // A QWidget subclass with its own Q_OBJECT paints a style sheet background only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(kPageStyle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(30);

    m_infoSection = section(this);
    auto* grid = new QGridLayout(m_infoSection);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(30);
    grid->setColumnStretch(0, 0);
    // The value column takes the spare width, so the captions stay as narrow as their text.
    grid->setColumnStretch(1, 1);
    auto* heading = new ItemTextLabel(tikoraText("本机信息"), m_infoSection);
    heading->initStyleV9();
    grid->addWidget(heading, 0, 0, 1, 2);
    m_modelValue = valueLabel(m_infoSection, "modelValue");
    m_snValue = valueLabel(m_infoSection, "snValue");
    m_firmwareValue = valueLabel(m_infoSection, "firmwareValue");
    m_ipValue = valueLabel(m_infoSection, "ipValue");
    m_macValue = valueLabel(m_infoSection, "macValue");

    auto* firmwareCell = new QWidget(m_infoSection);
    auto* firmwareLayout = new QHBoxLayout(firmwareCell);
    firmwareLayout->setContentsMargins(0, 0, 0, 0);
    firmwareLayout->setSpacing(36);
    firmwareLayout->addWidget(m_firmwareValue);
    m_updateButton = new TvPushButton(tikoraText("更新"), firmwareCell);
    m_updateButton->setObjectName(QStringLiteral("updateButton"));
    m_updateButton->initStyle();
    // Hidden until a check reports needUpdate or the hub asks for the button through
    // updateButtonVisible.
    m_updateButton->hide();
    firmwareLayout->addWidget(m_updateButton);
    firmwareLayout->addStretch();

    // Under the version: why its check failed, while it did.
    auto* firmwareColumn = new QWidget(m_infoSection);
    auto* firmwareColumnLayout = new QVBoxLayout(firmwareColumn);
    firmwareColumnLayout->setContentsMargins(0, 0, 0, 0);
    firmwareColumnLayout->setSpacing(8);
    firmwareColumnLayout->addWidget(firmwareCell);
    m_firmwareCheckStatus = valueLabel(firmwareColumn, "firmwareCheckStatus");
    m_firmwareCheckStatus->setWordWrap(true);
    m_firmwareCheckStatus->hide();
    firmwareColumnLayout->addWidget(m_firmwareCheckStatus);

    // The firmware row holds a whole column widget instead of a label, so the failure text can
    // appear under the version without a grid row of its own.
    const QList<QPair<QString, QWidget*>> rows = {
        {tikoraText("设备型号"), m_modelValue}, {tikoraText("序列号"), m_snValue}, {tikoraText("固件版本"), firmwareColumn},
        {tikoraText("IP地址"), m_ipValue}, {tikoraText("Mac地址"), m_macValue}};
    // The heading fills grid row 0, so entry i lands in row i + 1: the firmware entry, i = 2, is
    // in row 3. The caption is aligned to the top to stay level with the version when the failure
    // text makes that row taller.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new ItemDesTextLabel(rows.at(i).first, m_infoSection), i + 1, 0, Qt::AlignTop);
        grid->addWidget(rows.at(i).second, i + 1, 1);
    }
    layout->addWidget(m_infoSection);

    m_wifiSection = section(this);
    auto* wifiLayout = new QVBoxLayout(m_wifiSection);
    wifiLayout->setContentsMargins(0, 0, 0, 0);
    wifiLayout->setSpacing(20);
    auto* wifiHeading = new ItemTextLabel(tikoraText("Wi-Fi设置"), m_wifiSection);
    wifiHeading->initStyleV9();
    wifiLayout->addWidget(wifiHeading);
    m_resetWifiButton = new TvPushButton(tikoraText("重置WiFi"), m_wifiSection);
    m_resetWifiButton->setObjectName(QStringLiteral("resetWifiButton"));
    m_resetWifiButton->initStyle();
    wifiLayout->addWidget(m_resetWifiButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_wifiSection);

    m_offlineSection = section(this);
    m_offlineSection->setObjectName(QStringLiteral("offlineSection"));
    auto* offlineLayout = new QVBoxLayout(m_offlineSection);
    offlineLayout->setContentsMargins(0, 0, 0, 0);
    offlineLayout->setSpacing(20);
    offlineLayout->addStretch();
    auto* picture = new QLabel(m_offlineSection);
    picture->setPixmap(QPixmap(QStringLiteral(":/resource/images/default_no device_found.svg")));
    picture->setAlignment(Qt::AlignCenter);
    offlineLayout->addWidget(picture, 0, Qt::AlignCenter);
    auto* offlineText = new ItemTextLabel(tikoraText("未检测到设备"), m_offlineSection);
    offlineText->initStyleV6();
    offlineText->setWordWrap(false);
    offlineText->setAlignment(Qt::AlignCenter);
    offlineText->setMinimumWidth(400);
    offlineLayout->addWidget(offlineText, 0, Qt::AlignCenter);
    offlineLayout->addStretch();
    m_offlineSection->hide();
    // Stretch 1 against the 0 of the closing spacer gives the placeholder the free height while it
    // is shown. While it is hidden, the spacer takes that height and keeps the other sections at
    // the top.
    layout->addWidget(m_offlineSection, 1);
    layout->addStretch();

    TikoraLocale* hub = TikoraLocale::instance();
    // The signal carries no serial, and the lambda captures only the hub, so nothing of this page
    // is used when it runs.
    connect(m_resetWifiButton, &QPushButton::clicked, hub, [hub] { emit hub->resetWifi(); });
    connect(m_updateButton, &QPushButton::clicked, this, &DeviceInfoWidget::onUpdateClicked);
    // The service is shared, so these signals also report checks started elsewhere; the handlers
    // filter them.
    connect(&hub->m_apiService, &ApiService::updateEventsReceived, this, &DeviceInfoWidget::onUpdateEventsReceived);
    connect(&hub->m_apiService, &ApiService::updateEventsFetchFailed, this,
            &DeviceInfoWidget::onUpdateEventsFetchFailed);
    connect(hub, &TikoraLocale::updateButtonVisible, this, &DeviceInfoWidget::setUpdateButtonVisible);
    // The latest check of the page's clock, the page's own or the module's at start: its failure
    // under the version, or none once one was answered.
    connect(hub, &TikoraLocale::firmwareCheckOutcome, this, [this](const QString& sn, const QString& words) {
        if (sn == m_sn)
            showFirmwareCheckFailure(words);
    });
}

// Returns the full sentence on the label, not just the words passed to showFirmwareCheckFailure().
// isHidden() looks at the label's own flag, whereas isVisible() would also be false whenever the
// page itself is not on screen and would lose a failure that still stands.
QString DeviceInfoWidget::firmwareCheckFailure() const
{
    return m_firmwareCheckStatus->isHidden() ? QString() : m_firmwareCheckStatus->text();
}

// Empty words mean that no failure stands: the text is cleared and the line gives its space back.
void DeviceInfoWidget::showFirmwareCheckFailure(const QString& words)
{
    if (words.isEmpty()) {
        m_firmwareCheckStatus->clear();
        m_firmwareCheckStatus->hide();
        return;
    }
    m_firmwareCheckStatus->setText(
        QCoreApplication::translate("DeviceInfoWidget", "无法检查新固件。%1").arg(words));
    m_firmwareCheckStatus->show();
}

// Switches the page to a clock's data and starts a new check. The old result and request are
// dropped first, so an update found for the previous clock cannot be installed on this one, and a
// late answer to the earlier request no longer matches.
void DeviceInfoWidget::refreshData(const QString& devSn, const AboutData& about)
{
    m_sn = devSn;
    m_about = about;
    m_result.clear();
    m_pendingRequest.reset();
    TikoraLocale* hub = TikoraLocale::instance();
    // What the last check of this clock found wrong, the module's own at start too, until this
    // page's check is answered.
    showFirmwareCheckFailure(devSn.isEmpty() ? QString() : hub->firmwareCheckFailure(devSn));

    // Joins both versions with an underscore: mcuVer "2.0" and appVer "1.1" show as "2.0_1.1". An
    // empty appVer leaves "2.0" without a trailing underscore.
    QString firmware = about.mcuVer;
    if (!about.appVer.isEmpty())
        firmware += QLatin1Char('_') + about.appVer;
    const QString model = devSn.isEmpty() ? QString() : hub->m_deviceModels.value(devSn);

    m_modelValue->setText(model);
    m_snValue->setText(devSn);
    m_firmwareValue->setText(firmware);
    m_ipValue->setText(about.ip);
    m_macValue->setText(about.mac);

    // The program's one check of a clock's firmware, the one the module runs at start.
    m_pendingRequest = hub->checkFirmware(devSn, about.mcuVer, about.appVer);
}

// Takes over the serial without comparing it, so the caller must pass the page's own clock. This
// also lets hub signals match before the first refreshData().
void DeviceInfoWidget::setDeviceConnectState(const QString& sn, bool online)
{
    m_sn = sn;
    m_online = online;
    m_infoSection->setVisible(online);
    m_wifiSection->setVisible(online);
    m_offlineSection->setVisible(!online);
}

void DeviceInfoWidget::setUpdateButtonVisible(const QString& sn, bool visible)
{
    // Requests for another clock, or arriving while the page is not on screen, are ignored. Only
    // the button changes here; m_result stays as the last check left it.
    if (sn != m_sn || !isVisible() || m_updateButton->isVisible() == visible)
        return;
    m_updateButton->setVisible(visible);
}

void DeviceInfoWidget::onUpdateEventsReceived(const std::shared_ptr<FirmwareCheckRequest>& req,
                                              const UpdateResult& events)
{
    // The null test matters because m_pendingRequest is itself null after a reset, and a null
    // request would otherwise compare equal to it.
    if (!req || req != m_pendingRequest)
        return;
    req->print();
    events.print();
    m_updateButton->setVisible(events.needUpdate);
    // m_result is filled only together with needUpdate, which is what onUpdateClicked() tests.
    if (events.needUpdate)
        m_result = events;
    else
        m_result.clear();
}

void DeviceInfoWidget::onUpdateEventsFetchFailed(const std::shared_ptr<FirmwareCheckRequest>& req,
                                                 const ApiError& error)
{
    // The same match as for a good answer: the failure of a replaced check must not hide a button
    // that the current one has shown.
    if (!req || req != m_pendingRequest)
        return;
    error.print();
    m_result.clear();
    // Without a known update there is nothing the button could install. The check runs by
    // itself when the page opens: its failure is told on the page, not in a notice, in the
    // words the hub gives the latest check of the clock (firmwareCheckOutcome).
    m_updateButton->hide();
}

// The button can also be shown by setUpdateButtonVisible(), which brings no result, so being
// visible does not prove that there is something to install.
void DeviceInfoWidget::onUpdateClicked()
{
    // Only a positive answer of this page's own check names firmware to install.
    if (!m_result.needUpdate) {
        qCDebug(lcTikoraPanels) << "DeviceInfoWidget: update clicked without a pending update for" << m_sn;
        return;
    }
    emit TikoraLocale::instance()->checkUpdateResult(m_sn, m_result);
}
