/*
 * Sets up the preferences form and runs its general, profile, plug-in and style tabs. The
 * constructor fills the widgets from the language, the application port and the audio service, and
 * connects them to handlers that either call the port or service directly or emit a signal for the
 * owner to act on. Handlers fetch the port afresh and check it for null, so the dialog also works
 * without one. Font edits stay in the preview until they are applied. Closing merely hides the
 * window, so the state of its widgets survives until it is shown again.
 */
#include "settingdialog.h"
#include "systemopener.h"

#include "appversion.h"
#include "decktypes.h"
#include "destructivecommand.h"
#include "deviceinfo.h"
#include "devicemanager.h"
#include "downloadfilehttp.h"
#include "inputaudiocomborefresher.h"
#include "macwindowutils.h"
#include "settingsapplicationport.h"
#include "settingslog.h"
#include "statuscarddialog.h"
#include "systemaudioinputservice.h"

#include <screenfit.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The pages are picked by object name, so a page renamed in the form loses its dark background.
const char* const kDialogStyle =
    "QDialog, QWidget#tab, QWidget#tab_2, QWidget#tab_3, QWidget#tab_5, QWidget#tab_6 {"
    " background-color: rgb(40, 40, 40); }"
    "QLabel { color: #9C9C9C; font-size: 14px; font-family: 'PingFang TC'; font-weight: 500; }"
    "QPushButton { color: #E6E6E6; border: 1px solid #57575A; border-radius: 2px; padding: 4px 15px;"
    " background-color: rgb(40, 40, 40); }"
    "QPushButton:hover { background-color: rgb(70, 70, 70); }"
    "QPushButton:pressed, QPushButton:disabled { background-color: rgb(48, 48, 48); }"
    "QLineEdit, QSpinBox { background-color: #1E1E1E; color: #E6E6E6; }"
    "QComboBox { background-color: rgb(30, 30, 30); color: white; font-size: 14px; }"
    "QComboBox::down-arrow { image: url(:/TaveloDeck/resource/Up.png); }"
    "QSlider::groove:horizontal { height: 4px; background: rgb(30, 30, 30); }"
    "QSlider::sub-page:horizontal { background: rgb(10, 132, 255); }"
    "QSlider::add-page:horizontal { background: rgb(30, 30, 30); }"
    "QSlider::handle:horizontal { background: rgb(230, 230, 230); width: 12px; margin: -4px 0;"
    " border-radius: 6px; }"
    "QTabBar::tab { min-width: 140px; min-height: 24px; background: rgb(30, 30, 30);"
    " color: rgb(156, 156, 156); font-size: 14px; }"
    "QTabBar::tab:selected { background: rgb(110, 109, 112); color: rgb(255, 255, 255);"
    " font-weight: 500; border-radius: 6px; }"
    "QRadioButton, QCheckBox { color: #E6E6E6; font-size: 14px; }";

// A function-local static is built on first use, so the factory can be installed at any point of
// start-up without depending on the order of global objects. It starts empty, which the
// constructor tests for.
SettingDialog::PanelFactory& pluginPanelFactory()
{
    static SettingDialog::PanelFactory factory;
    return factory;
}

} // namespace

// Takes effect for dialogs constructed afterwards; one that already exists keeps the panel it has.
void SettingDialog::setPluginPanelFactory(PanelFactory factory)
{
    pluginPanelFactory() = std::move(factory);
}

SettingDialog::SettingDialog(QString language, QWidget* parent)
    : QDialog(parent)
    , m_downloader(new DownloadFileHttp(nullptr))
    , m_language(std::move(language))
{
    // Must come first: every later step reaches into widgets that setupUi() creates.
    ui.setupUi(this);
    fitIntoTheScreen();
    if (const PanelFactory& factory = pluginPanelFactory()) {
        auto* layout = new QVBoxLayout(ui.widget_plugin);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pluginPanel = factory(ui.widget_plugin);
        layout->addWidget(m_pluginPanel);
    }
    setStyleSheet(QString::fromLatin1(kDialogStyle));
    ui.label_mic_new->hide();
    ui.label_dongle_new->hide();
    setVersion(QString::fromLatin1(kTaveloAppVersion));
    initLanguageChoose();

    // The context is named outright because tr() would look the text up under this class instead
    // of "StylePreviewTile".
    ui.font_preview->setText(QCoreApplication::translate("StylePreviewTile", "预览"));
    ui.font_preview->setPixmap(QStringLiteral(":/TaveloDeck/resource/logo.png"));

    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/logo.png")));
    setWindowTitle(tr("偏好设置"));

    // Return never deletes the device nor puts the title font back to its defaults.
    DestructiveCommand::markButton(ui.delDevBtn);
    DestructiveCommand::markButton(ui.btnReset);
    connect(ui.btnApply, &QPushButton::clicked, this, &SettingDialog::AcceptStyle);
    connect(ui.btnReset, &QPushButton::clicked, this, &SettingDialog::OnResetFont);
    // All five editor signals lead to one slot, which ignores what changed and reads the whole
    // font object again.
    connect(ui.font_editor, &FontEditor::OnAlignChanged, this, &SettingDialog::OnFontChanged);
    connect(ui.font_editor, &FontEditor::OnFontChanged, this, &SettingDialog::OnFontChanged);
    connect(ui.font_editor, &FontEditor::OnShowTitle, this, &SettingDialog::OnFontChanged);
    connect(ui.font_editor, &FontEditor::OnSizeChanged, this, &SettingDialog::OnFontChanged);
    connect(ui.font_editor, &FontEditor::OnColorChanged, this, &SettingDialog::OnFontChanged);
    connect(ui.pushButton, &QPushButton::clicked, this, &SettingDialog::SetUpdateApp);
    connect(ui.pbt_open_log, &QPushButton::clicked, this, &SettingDialog::on_pbt_open_log_clicked);
    connect(ui.pbt_up_log, &QPushButton::clicked, this, &SettingDialog::on_pbt_up_log_clicked);
    // clicked() fires for the user's clicks but not for setChecked(), so showing the stored
    // start-up state further down does not write it back.
    connect(ui.cbox_AutoRun, &QCheckBox::clicked, this, [](bool checked) {
        if (SettingsApplicationPort* app = SettingsApplicationPort::instance(); app && app->hasActionEngine())
            app->enableStartup(checked);
    });
    connect(ui.checkBox_agentSync, &QCheckBox::toggled, this, &SettingDialog::onAgentSyncToggled);
    setAgentSyncUnknown();
    connect(ui.lbUserAgreement, &QLabel::linkActivated, this, [this] {
        openAgreement(QStringLiteral("/studio/h5/user-agreement.html?lang=%1"), "打开用户协议");
    });
    connect(ui.lbPrivacyPolicy, &QLabel::linkActivated, this, [this] {
        openAgreement(QStringLiteral("/studio/h5/privacy-policy.html?lang=%1"), "打开隐私政策");
    });
    // Progress is not shown for the firmware package.
    connect(m_downloader, &DownloadFileHttp::currentProgress, this, [](qint64, qint64, double) {});
    connect(m_downloader, &DownloadFileHttp::downloadFinished, this, &SettingDialog::onDownloadFinished);

    SettingsApplicationPort* app = SettingsApplicationPort::instance();
    if (app && app->hasActionEngine())
        ui.cbox_AutoRun->setChecked(app->isStartupEnabled());
    ui.tabWidget->setCurrentIndex(0);

    initDeviceTab();
    // Set before the connection below, because stateChanged also fires for changes made in code
    // and would send the value just read back to the port.
    if (app && app->hasContext())
        ui.checkBox_switchProfile->setChecked(app->presetSwitchPrompt());
    connect(ui.checkBox_switchProfile, &QCheckBox::stateChanged, this, [](int state) {
        if (SettingsApplicationPort* app = SettingsApplicationPort::instance(); app && app->hasContext())
            app->setPresetSwitchPrompt(state != Qt::Unchecked);
    });

    ui.delDevBtn->setText(QCoreApplication::translate("UiStrings", "删除设备"));
    initHideTrayMenuButton();
    initInputAudio();
    // Fills the microphone list for the first time; after this it is refreshed when the audio
    // service reports a change.
    onRefreshDevices();
}

SettingDialog::~SettingDialog()
{
    // The downloader was created without a parent, so the dialog has to release it. deleteLater()
    // leaves the deletion to the event loop, which is safe even if one of its signals is being
    // delivered.
    m_downloader->deleteLater();
    // The open card goes with the dialog; its end-of-card step must not run on a dialog being
    // destroyed.
    if (m_agentSyncCard)
        m_agentSyncCard->disconnect(this);
    m_agentSyncCard.clear();
}

// The stored version stays bare and only the label gets the prefix: "1.2" is shown as "v1.2",
// while getVersion() still returns "1.2".
void SettingDialog::setVersion(const QString& version)
{
    m_version = version;
    ui.version->setText(QStringLiteral("v") + version);
}

void SettingDialog::setSwBtnState(bool enabled)
{
    ui.pushButton->setEnabled(enabled);
}

// While not idle the button is disabled and reads "uploading". Whoever handles
// signalsLogUploader() has to call this with true at the end, on failure too, or the button stays
// locked.
void SettingDialog::setUpLogBtnState(bool idle)
{
    ui.pbt_up_log->setText(idle ? QCoreApplication::translate("SettingDialogClass", "上传日志文件") : tr("正在上传..."));
    ui.pbt_up_log->setEnabled(idle);
}

// Editor and preview are set together, since the preview otherwise follows only the editor's
// signals.
void SettingDialog::SetFont(QJsonObject font)
{
    ui.font_editor->SetFontObject(font);
    ui.font_preview->setFont(font);
}

void SettingDialog::setDeviceList(QList<QString> devices)
{
    ui.widget_profile->init(devices);
}

void SettingDialog::setDeviceList(QList<DeviceInfo> devices)
{
    ui.widget_profile->init(devices);
}

void SettingDialog::updateProfileList(QString serial)
{
    ui.widget_profile->updateProfiles(serial);
}

void SettingDialog::removeDevice(QString serial)
{
    ui.widget_profile->removeDevice(serial);
}

void SettingDialog::fitIntoTheScreen()
{
    // The tabs' pages do not shrink: where the screen's free area is lower than they are, they
    // scroll inside the dialog, which keeps its whole frame on the screen.
    ui.gridLayout_6->removeWidget(ui.tabWidget);
    QScrollArea* scroll = ScreenFit::scrolling(ui.tabWidget, this);
    scroll->setObjectName(QStringLiteral("preferencesScrollArea"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.gridLayout_6->addWidget(scroll, 0, 0);
    new ScreenFit::MinimumKeeper(this, minimumSize());
}

// QWidget::show() is not virtual, so this version runs only when called through a SettingDialog. A
// call through a base pointer would show the window without refreshing the device tab or
// announcing the agent panel.
void SettingDialog::show()
{
    updateDevice();
    QDialog::show();
    if (m_agentPanelVisible)
        emit sigAgentSyncPanelShown();
}

void SettingDialog::showProfileWidget()
{
    ui.tabWidget->setCurrentWidget(ui.tab_3);
    updateDevice();
    // Calls the base version because updateDevice() has already run; the show() of this class
    // would run it a second time and emit the panel signal twice.
    QDialog::show();
    if (m_agentPanelVisible)
        emit sigAgentSyncPanelShown();
    // Showing a window that is already visible does not bring it forward, so it is raised
    // explicitly.
    raise();
}

void SettingDialog::SetUpdateApp()
{
    emit signalsSetUpdateApp();
}

void SettingDialog::closeEvent(QCloseEvent* event)
{
    // The dialog lives as long as the main window; closing only hides it.
    hide();
    event->ignore();
}

// Runs at each showing, so the placement above the parent is renewed after every hide.
void SettingDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        attachWindowAboveParent(this, parentWidget());
}

void SettingDialog::initLanguageChoose()
{
    ui.comboBox_lang->setItemDelegate(new MCustomComboBoxItemDelegate(ui.comboBox_lang));
    static const std::pair<const char*, const char*> languages[] = {
        {"简体中文", "zh_CN"}, {"繁体中文", "zh_HK"}, {"English", "en_US"}, {"Deutsch", "de_DE"},
        {"日本語", "ja_JP"}, {"Português", "pt_PT"}, {"Español", "es_ES"}, {"한국어", "ko_KR"}};
    for (const auto& [text, code] : languages)
        ui.comboBox_lang->addItem(QString::fromUtf8(text), QString::fromLatin1(code));
    // Selects the entry whose code equals the language given to the constructor; "de_DE" picks
    // "Deutsch". A code that is not in the list matches nothing and leaves the selection as it
    // was.
    for (int i = 0; i < ui.comboBox_lang->count(); ++i) {
        if (ui.comboBox_lang->itemData(i).toString() == m_language) {
            ui.comboBox_lang->setCurrentIndex(i);
            break;
        }
    }
    // Connected only now, so the start-up selection announces nothing.
    connect(ui.comboBox_lang, &QComboBox::currentIndexChanged, this, [this](int index) {
        emit signalsSwitchLang(ui.comboBox_lang->itemData(index).toString());
    });
}

void SettingDialog::initHideTrayMenuButton()
{
    ui.labelHideTrayMenu->setText(QCoreApplication::translate("UiStrings", "隐藏菜单栏图标："));
    SettingsApplicationPort* app = SettingsApplicationPort::instance();
    // The switch says "hidden" while the port says "shown", so the value is inverted here and
    // again in the handler: a shown tray menu gives a switch that is off. It is set before the
    // connection, so the starting state is not written back.
    if (app && app->hasContext())
        ui.toolButtonHideTrayMenu->setSwitch(!app->trayMenuShown());
    connect(ui.toolButtonHideTrayMenu, &QToolButton::toggled, this, [](bool hidden) {
        if (SettingsApplicationPort* app = SettingsApplicationPort::instance())
            app->setTrayMenuShown(!hidden);
    });
}

void SettingDialog::initInputAudio()
{
    ui.labelInputAudio->setText(QCoreApplication::translate("UiStrings", "麦克风输入："));
    ui.comboInputAudio->setItemDelegate(new MCustomComboBoxItemDelegate(ui.comboInputAudio));
    connect(SystemAudioInputService::instance(), &SystemAudioInputService::stateChanged, this,
            &SettingDialog::onRefreshDevices);
    connect(ui.comboInputAudio, &QComboBox::currentIndexChanged, this, &SettingDialog::onSelectionChanged);
}

// Reads the devices anew each time and passes the current device's id along with them, so the box
// can be matched to the service by id instead of by name, which two devices may share.
void SettingDialog::onRefreshDevices()
{
    SystemAudioInputService* service = SystemAudioInputService::instance();
    QList<InputAudioComboItem> items;
    const auto devices = service->availableDevices();
    for (const auto& device : devices) {
        qCInfo(lcSettings) << "SettingDialog::onRefreshDevices: description" << device.name
                           << ", id" << device.id;
        items.append({device.name, device.id});
    }
    InputAudioComboRefresher::refresh(ui.comboInputAudio, items, service->currentDeviceId());
}

void SettingDialog::onSelectionChanged(int index)
{
    // A combo box reports -1 when it has no selection, for example after being cleared; that must
    // not reach the service as a device choice.
    if (index < 0)
        return;
    SystemAudioInputService::instance()->selectDevice(ui.comboInputAudio->itemData(index).toByteArray());
}

// Changes the preview alone. The new font is announced only by AcceptStyle().
void SettingDialog::OnFontChanged()
{
    ui.font_preview->setFont(ui.font_editor->GetFontObject());
}

void SettingDialog::AcceptStyle()
{
    emit OnDefaultFontChanged(ui.font_editor->GetFontObject(), QString());
}

// Unlike an edit, a reset takes effect at once: it updates editor and preview and announces the
// default font without waiting for "Apply".
void SettingDialog::OnResetFont()
{
    const QJsonObject font = DeviceManager::defaultTitleFont();
    ui.font_editor->SetFontObject(font);
    ui.font_preview->setFont(font);
    emit OnDefaultFontChanged(font, QString());
}

void SettingDialog::on_pbt_open_log_clicked()
{
    // The log is synced before the folder opens.
    if (SettingsApplicationPort* app = SettingsApplicationPort::instance())
        app->syncLog();
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Drops the last folder name but keeps the slash: "/data/App" becomes "/data/", and the logs
    // are then looked for in "/data/Tavelo/TaveloDeck/logs".
    base = base.left(base.lastIndexOf(QLatin1Char('/')) + 1);
    openLocationFile(base + QStringLiteral("Tavelo/TaveloDeck/logs"));
}

void SettingDialog::openLocationFile(const QString& folder)
{
    // A missing folder is logged and nothing is opened; it is not created here.
    if (!QDir(folder).exists()) {
        qCWarning(lcSettings) << "The specified folder does not exist:" << folder;
        return;
    }
    SystemOpener::open(QUrl::fromLocalFile(folder));
}

void SettingDialog::on_pbt_up_log_clicked()
{
    if (SettingsApplicationPort* app = SettingsApplicationPort::instance())
        app->syncLog();
    // The button is locked before the signal goes out, so a listener that finishes at once can
    // unlock it again without being overruled.
    setUpLogBtnState(false);
    emit signalsLogUploader();
}

// Fills the %1 of the path with the locale, so the address ends in "?lang=en-US" for English and
// also for a language the map does not know. The text in "what" only labels the log lines and is
// read as UTF-8.
void SettingDialog::openAgreement(const QString& path, const char* what)
{
    const QString locale = LOCALE_FORMAT_MAP.value(m_language, QStringLiteral("en-US"));
    const QUrl url(m_agreementOrigin + path.arg(locale));
    qCInfo(lcSettings).noquote() << "[SettingDialog]" << QString::fromUtf8(what) << url.toString();
    // A page that cannot be opened is only logged; the user gets no message.
    if (!SystemOpener::open(url))
        qCWarning(lcSettings).noquote() << "[SettingDialog]" << QString::fromUtf8(what) + QStringLiteral("失败")
                                        << url.toString();
}
