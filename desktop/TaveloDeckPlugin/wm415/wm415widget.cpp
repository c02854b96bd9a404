#include "wm415widget.h"

#include <plugintranslations.h>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Wm415_Space;

namespace {

const char kStyleSheet[] = R"(
QWidget { background: transparent; }
QLabel#hintLabel { color: #a6adc8; font-size: 12px; }
QLabel#infoValue { color: #cdd6f4; font-size: 12px; }
QFrame#separator { color: #313244; background: #313244; max-height: 1px; }
QLabel#statusDot { background: #a6e3a1; border-radius: 5px; }
QLabel#statusDot[offline="true"] { background: #f38ba8; }
QPushButton#linkButton {
    background: transparent; color: #89b4fa; border: none; font-size: 11px; text-decoration: underline; padding: 2px;
}
QPushButton#linkButton:hover { color: #74c7ec; }
QLabel#bottomMessage { font-size: 11px; padding: 2px 6px; border-radius: 4px; }
QPushButton { border: none; border-radius: 4px; font-size: 12px; padding: 4px 10px; }
QPushButton#primaryButton { background: #89b4fa; color: #1e1e2e; font-weight: bold; }
QPushButton#primaryButton:hover { background: #74c7ec; }
QPushButton#primaryButton:pressed { background: #65b3d6; }
QPushButton#secondaryButton { background: #313244; color: #cdd6f4; }
QPushButton#secondaryButton:hover { background: #45475a; }
QPushButton#secondaryButton:pressed { background: #585b70; }
QPushButton#primaryButton:disabled, QPushButton#secondaryButton:disabled { background: #45475a; color: #6c7086; }
QComboBox {
    background: #313244; color: #cdd6f4; border: 1px solid #45475a; border-radius: 6px; padding: 4px 10px;
    font-size: 13px; font-weight: bold;
}
QComboBox::drop-down { width: 22px; border: none; }
QComboBox::down-arrow { image: url(:/TaveloDeck/resource/Up.png); }
QComboBox QAbstractItemView {
    background: #181825; color: #cdd6f4; border: 1px solid #313244; selection-background-color: #313244;
    selection-color: #89b4fa;
}
QLineEdit {
    background: #313244; border: 1px solid #45475a; border-radius: 4px; color: #cdd6f4; padding: 4px 8px; font-size: 12px;
}
QLineEdit:focus { border: 1px solid #89b4fa; }
QListWidget#deviceList { background: #181825; border: 1px solid #313244; border-radius: 4px; color: #cdd6f4; font-size: 12px; }
QListWidget#deviceList::item { padding: 4px 8px; border-radius: 3px; margin: 1px 0px; }
QListWidget#deviceList::item:selected { background: #313244; color: #89b4fa; }
QListWidget#deviceList::item:hover:!selected { background: #252536; }
QProgressBar { background: #313244; border: none; border-radius: 3px; }
QProgressBar::chunk { background: #89b4fa; }
)";

QProgressBar* busyBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setFixedHeight(6);
    bar->setTextVisible(false);
    return bar;
}

}  // namespace

const QRegularExpression& Wm415Widget::completeAddress()
{
    static const QRegularExpression expression(QStringLiteral(
        "^((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$"));
    return expression;
}

Wm415Widget::Wm415Widget(Wm415PluginType pluginType, const QSharedPointer<Wm415Discovery>& discovery, QWidget* parent)
    : QWidget(parent)
    , m_discovery(discovery)
    , m_pluginType(pluginType)
{
    if (m_discovery) {
        m_devices = m_discovery->lastDevices();
        Wm415Discovery* front = m_discovery.get();
        connect(front, &Wm415Discovery::discoveryFinished, this, &Wm415Widget::onDiscoveryFinished);
        connect(front, &Wm415Discovery::connectionChecked, this, &Wm415Widget::onConnectionChecked);
        connect(front, &Wm415Discovery::deviceProbed, this, &Wm415Widget::onDeviceProbed);
        connect(front, &Wm415Discovery::httpPinged, this, &Wm415Widget::onHeartbeatHttpPinged);
        // Another panel's cancel stops the shared run: only a panel still waiting for it goes back.
        connect(front, &Wm415Discovery::abortFinished, this, [this] {
            if (m_state == Scanning) {
                m_scanRequested = false;
                setState(Search);
            }
        });
    }
    setupUi();
    applyStylesheet();
    refreshDeviceList();
}

Wm415Widget::~Wm415Widget() = default;

void Wm415Widget::setupUi()
{
    setWindowTitle(QStringLiteral("WM415 Device"));
    setMinimumSize(200, 80);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    stack = new QStackedWidget(this);
    layout->addWidget(stack);

    // Search page.
    auto* search = new QWidget(stack);
    search->setObjectName(QStringLiteral("pageSearch"));
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(4);
    bottomMessage = new QLabel(search);
    bottomMessage->setObjectName(QStringLiteral("bottomMessage"));
    bottomMessage->setAlignment(Qt::AlignCenter);
    bottomMessage->setWordWrap(true);
    bottomMessage->setFixedHeight(24);
    bottomMessage->hide();
    searchLayout->addWidget(bottomMessage);
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(4);
    addressEdit = new QLineEdit(search);
    addressEdit->setPlaceholderText(PluginTranslations::tr("IP地址"));
    addressEdit->setFixedHeight(28);
    addressEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(\\d{1,3}(\\.\\d{1,3}){0,3}\\.?|)$")), addressEdit));
    verifyButton = new QPushButton(PluginTranslations::tr("验证"), search);
    verifyButton->setObjectName(QStringLiteral("secondaryButton"));
    verifyButton->setFixedSize(56, 28);
    verifyButton->setEnabled(false);
    addressRow->addWidget(addressEdit, 1);
    addressRow->addWidget(verifyButton);
    searchLayout->addLayout(addressRow);
    auto* scanRow = new QHBoxLayout;
    scanRow->setSpacing(4);
    scanButton = new QPushButton(PluginTranslations::tr("扫描局域网"), search);
    scanButton->setObjectName(QStringLiteral("primaryButton"));
    scanButton->setFixedHeight(28);
    connectButton = new QPushButton(PluginTranslations::tr("连接"), search);
    connectButton->setObjectName(QStringLiteral("primaryButton"));
    connectButton->setFixedHeight(28);
    connectButton->setEnabled(false);
    scanRow->addWidget(scanButton, 1);
    scanRow->addWidget(connectButton, 1);
    searchLayout->addLayout(scanRow);
    deviceList = new QListWidget(search);
    deviceList->setObjectName(QStringLiteral("deviceList"));
    deviceList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    deviceList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    searchLayout->addWidget(deviceList, 1);
    stack->addWidget(search);

    // Scanning page.
    auto* scanning = new QWidget(stack);
    scanning->setObjectName(QStringLiteral("pageScanning"));
    auto* scanningLayout = new QVBoxLayout(scanning);
    scanningLayout->setContentsMargins(0, 0, 0, 0);
    scanningLayout->setSpacing(6);
    scanningHint = new QLabel(QStringLiteral("%1...").arg(PluginTranslations::tr("扫描中")), scanning);
    scanningHint->setObjectName(QStringLiteral("hintLabel"));
    scanningHint->setAlignment(Qt::AlignCenter);
    cancelButton = new QPushButton(PluginTranslations::tr("取消"), scanning);
    cancelButton->setObjectName(QStringLiteral("secondaryButton"));
    cancelButton->setFixedHeight(28);
    scanningLayout->addWidget(scanningHint);
    scanningLayout->addWidget(busyBar(scanning));
    scanningLayout->addWidget(cancelButton);
    scanningLayout->addStretch();
    stack->addWidget(scanning);

    // Verifying page.
    auto* verifying = new QWidget(stack);
    verifying->setObjectName(QStringLiteral("pageVerifying"));
    auto* verifyingLayout = new QVBoxLayout(verifying);
    verifyingLayout->setContentsMargins(0, 0, 0, 0);
    verifyingLayout->setSpacing(6);
    verifyingHint = new QLabel(QStringLiteral("%1...").arg(PluginTranslations::tr("验证中")), verifying);
    verifyingHint->setObjectName(QStringLiteral("hintLabel"));
    verifyingHint->setAlignment(Qt::AlignCenter);
    verifyingLayout->addWidget(verifyingHint);
    verifyingLayout->addWidget(busyBar(verifying));
    verifyingLayout->addStretch();
    stack->addWidget(verifying);

    // Connected page.
    auto* connected = new QWidget(stack);
    connected->setObjectName(QStringLiteral("pageConnected"));
    auto* connectedLayout = new QVBoxLayout(connected);
    connectedLayout->setContentsMargins(0, 0, 0, 0);
    connectedLayout->setSpacing(4);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(6);
    statusDot = new QLabel(connected);
    statusDot->setObjectName(QStringLiteral("statusDot"));
    statusDot->setFixedSize(10, 10);
    statusDot->setProperty("offline", false);
    deviceLine = new QLabel(connected);
    deviceLine->setObjectName(QStringLiteral("infoValue"));
    switchButton = new QPushButton(PluginTranslations::tr("切换"), connected);
    switchButton->setObjectName(QStringLiteral("linkButton"));
    switchButton->setFixedSize(50, 22);
    statusRow->addWidget(statusDot);
    statusRow->addWidget(deviceLine, 1);
    statusRow->addWidget(switchButton);
    connectedLayout->addLayout(statusRow);
    auto* separator = new QFrame(connected);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFrameShape(QFrame::HLine);
    connectedLayout->addWidget(separator);
    if (m_pluginType == Brightness) {
        brightnessCombo = new QComboBox(connected);
        brightnessCombo->setObjectName(QStringLiteral("brightnessCombo"));
        brightnessCombo->addItems({PluginTranslations::tr("高"), PluginTranslations::tr("中"), PluginTranslations::tr("低")});
        brightnessCombo->setFixedHeight(30);
        brightnessCombo->setCurrentIndex(m_brightnessLevel);
        connectedLayout->addWidget(brightnessCombo);
        connect(brightnessCombo, &QComboBox::currentIndexChanged, this, &Wm415Widget::onBrightnessLevelChanged);
    } else {
        actionCombo = new QComboBox(connected);
        actionCombo->setObjectName(QStringLiteral("actionCombo"));
        actionCombo->addItems({PluginTranslations::tr("上一页"), PluginTranslations::tr("下一页"), PluginTranslations::tr("音量 -"), PluginTranslations::tr("音量 +"), PluginTranslations::tr("忙碌模式"), PluginTranslations::tr("Enter")});
        actionCombo->setFixedHeight(30);
        actionCombo->setCurrentIndex(m_actionIndex);
        connectedLayout->addWidget(actionCombo);
        connect(actionCombo, &QComboBox::currentIndexChanged, this, &Wm415Widget::onActionTriggered);
    }
    connectedLayout->addStretch();
    stack->addWidget(connected);

    connect(addressEdit, &QLineEdit::textChanged, this, &Wm415Widget::updateScanButtonState);
    connect(verifyButton, &QPushButton::clicked, this, [this] {
        clearBottomMessage();
        onVerifyIp();
    });
    connect(scanButton, &QPushButton::clicked, this, [this] {
        clearBottomMessage();
        onStartScan();
    });
    connect(connectButton, &QPushButton::clicked, this, [this] {
        clearBottomMessage();
        onSelectDevice();
    });
    connect(deviceList, &QListWidget::itemDoubleClicked, this, &Wm415Widget::onSelectDevice);
    connect(deviceList, &QListWidget::currentRowChanged, this, [this](int row) { connectButton->setEnabled(row >= 0); });
    connect(cancelButton, &QPushButton::clicked, this, &Wm415Widget::onCancelScan);
    connect(switchButton, &QPushButton::clicked, this, &Wm415Widget::onChangeDevice);
}

void Wm415Widget::applyStylesheet()
{
    setStyleSheet(QString::fromLatin1(kStyleSheet));
}

void Wm415Widget::setState(DeviceState newState)
{
    if (newState == m_state)
        return;
    const DeviceState old = m_state;
    m_state = newState;
    if (newState != Search && old == Search)
        clearBottomMessage();
    stack->setCurrentIndex(int(newState));
    if (newState == Search)
        updateScanButtonState();
    if (newState == Connected) {
        updateConnectionStatus(true);
        if (!m_heartbeat) {
            m_heartbeat = new QTimer(this);
            m_heartbeat->setInterval(5000);
            connect(m_heartbeat, &QTimer::timeout, this, &Wm415Widget::onHeartbeatCheck);
        }
        m_heartbeat->start();
        return;
    }
    if (old == Connected && m_heartbeat)
        m_heartbeat->stop();
}

void Wm415Widget::onStartScan()
{
    if (!m_discovery)
        return;
    m_scanRequested = true;
    setState(Scanning);
    m_discovery->discoverWM415(22000);
}

void Wm415Widget::onCancelScan()
{
    m_scanRequested = false;
    setState(Search);
    if (m_discovery)
        m_discovery->stopSiscoverWM415();
}

void Wm415Widget::startCheck(const QString& ip, quint16 port)
{
    setState(Verifying);
    verifyingHint->setText(QStringLiteral("%1 %2...").arg(PluginTranslations::tr("验证中"), ip));
    m_checkIp = ip;
    m_checkPort = port;
    m_discovery->checkConnection(ip, port, 3000);
}

void Wm415Widget::onVerifyIp()
{
    const QString ip = addressEdit->text().trimmed();
    if (ip.isEmpty() || !m_discovery)
        return;
    startCheck(ip, 80);
}

void Wm415Widget::verifySavedDevice()
{
    if (!m_discovery)
        return;
    startCheck(m_device.ip, m_device.port);
}

void Wm415Widget::onSelectDevice()
{
    const int row = deviceList->currentRow();
    if (row < 0 || row >= m_devices.size())
        return;
    m_device = m_devices.at(row);
    updateDeviceInfoLabel();
    setState(Connected);
    noticeParamChanged();
    noticeStateChanged();
}

void Wm415Widget::onChangeDevice()
{
    if (m_state == Search)
        return;
    setState(Search);
}

void Wm415Widget::onActionTriggered(int index)
{
    m_actionIndex = index;
    noticeParamChanged();
    emit stateChanged(m_pluginType, index);
}

void Wm415Widget::onBrightnessLevelChanged(int index)
{
    m_brightnessLevel = index;
    noticeParamChanged();
    emit stateChanged(m_pluginType, index);
}

void Wm415Widget::updateScanButtonState()
{
    verifyButton->setEnabled(completeAddress().match(addressEdit->text().trimmed()).hasMatch());
}

void Wm415Widget::refreshDeviceList()
{
    deviceList->clear();
    for (const Wm415DeviceInfo& device : std::as_const(m_devices))
        deviceList->addItem(QStringLiteral("%1 | %2").arg(device.name, device.ip));
    if (!m_devices.isEmpty())
        deviceList->setCurrentRow(0);
    connectButton->setEnabled(!m_devices.isEmpty());
}

void Wm415Widget::onDiscoveryFinished(const QList<Wm415DeviceInfo>& devices)
{
    if (m_state != Scanning || !m_scanRequested)
        return;
    m_scanRequested = false;
    m_devices = devices;
    setState(Search);
    if (devices.isEmpty())
        showBottomMessage(PluginTranslations::tr("未找到设备。"), true, true);
    else
        bottomMessage->hide();
    refreshDeviceList();
}

void Wm415Widget::onConnectionChecked(const ConnectionCheckResult& result)
{
    if (m_state != Verifying || result.ip != m_checkIp || result.port != m_checkPort)
        return;
    if (result.ok) {
        m_device = result.device;
        updateDeviceInfoLabel();
        setState(Connected);
        noticeParamChanged();
        noticeStateChanged();
    } else {
        setState(Search);
        showBottomMessage(PluginTranslations::tr("该IP下没有设备。"), true, true);
    }
}

void Wm415Widget::onDeviceProbed(const Wm415DeviceInfo& info)
{
    Q_UNUSED(info)
}

void Wm415Widget::onHeartbeatCheck()
{
    if (m_device.ip.isEmpty() || !m_discovery)
        return;
    // "/" of a clock answers 404, which a ping counts as a failure: ask what a clock serves.
    m_discovery->pingHttp(m_device.ip, m_device.port, QStringLiteral("/getBase"), 2000);
}

void Wm415Widget::onHeartbeatHttpPinged(const HttpPingResult& result)
{
    if (m_state != Connected || result.ip != m_device.ip || result.port != m_device.port)
        return;
    updateConnectionStatus(result.ok);
}

void Wm415Widget::updateConnectionStatus(bool online)
{
    statusDot->setProperty("offline", !online);
    statusDot->style()->unpolish(statusDot);
    statusDot->style()->polish(statusDot);
    if (online) {
        deviceLine->setText(QStringLiteral("%1 | %2").arg(m_device.name, m_device.ip));
        deviceLine->setStyleSheet(QString());
    } else {
        deviceLine->setText(QStringLiteral("Disconnected | %1").arg(m_device.ip));
        deviceLine->setStyleSheet(QStringLiteral("color: #f38ba8;"));
    }
}

void Wm415Widget::updateDeviceInfoLabel()
{
    deviceLine->setText(QStringLiteral("%1 | %2").arg(m_device.name, m_device.ip));
}

void Wm415Widget::showBottomMessage(const QString& text, bool isError, bool visible)
{
    bottomMessage->setText(text);
    bottomMessage->setStyleSheet(isError ? QStringLiteral("color: #f38ba8; background: rgba(243,139,168,0.12);")
                                         : QStringLiteral("color: #a6e3a1; background: rgba(166,227,161,0.12);"));
    bottomMessage->setVisible(visible);
}

void Wm415Widget::clearBottomMessage()
{
    bottomMessage->clear();
    bottomMessage->hide();
}

void Wm415Widget::updateParam(const QJsonObject& json)
{
    const Wm415ActionParam param =
        Wm415ActionParam::fromJson(json, m_pluginType == Brightness ? WM415_BRIGHTNESS : WM415_APPCONTROL);
    if (!param.devSn.isEmpty())
        m_device.devSn = param.devSn;
    if (!param.ip.isEmpty())
        m_device.ip = param.ip;
    if (!param.mac.isEmpty())
        m_device.mac = param.mac;
    if (!param.name.isEmpty())
        m_device.name = param.name;
    if (param.port != 0)
        m_device.port = param.port;
    QComboBox* combo = m_pluginType == Brightness ? brightnessCombo : actionCombo;
    (m_pluginType == Brightness ? m_brightnessLevel : m_actionIndex) = param.value;
    if (combo && param.value >= 0 && param.value < combo->count() && param.value != combo->currentIndex()) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(param.value);
    }
    if (!m_device.ip.isEmpty()) {
        updateDeviceInfoLabel();
        setState(Connected);
    }
}

int Wm415Widget::currentValue() const
{
    return m_pluginType == Brightness ? m_brightnessLevel : m_actionIndex;
}

void Wm415Widget::noticeParamChanged()
{
    QJsonObject json;
    json.insert(QStringLiteral("devSn"), m_device.devSn);
    json.insert(QStringLiteral("ip"), m_device.ip);
    json.insert(QStringLiteral("port"), int(m_device.port));
    json.insert(QStringLiteral("mac"), m_device.mac);
    json.insert(QStringLiteral("name"), m_device.name);
    json.insert(QStringLiteral("value"), currentValue());
    emit paramChanged(json);
}

void Wm415Widget::noticeStateChanged()
{
    emit stateChanged(m_pluginType, currentValue());
}
