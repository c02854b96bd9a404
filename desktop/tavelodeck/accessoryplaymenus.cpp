// The two floating play-settings menus in the lower left corner of the device area: one for the
// wireless key, one for the small dial. Each entry opens the settings window on its tab or the
// tutorial page; red dots mark offered accessory firmware.
#include "accessoryplaymenus.h"
#include "tavelodeck.h"

#include <common.h>
#include <devicemanager.h>
#include <playsettingsmenu.h>
#include <playsettingsmenuv2.h>
#include <profilelistwidget.h>
#include <profilemainwidget.h>
#include <settingdialog.h>
#include <settingswindow.h>

#include <QEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {
// Lays the wireless key's menu out again whenever the device area is shown or resized.
class DeviceAreaRelayout : public QObject
{
public:
    explicit DeviceAreaRelayout(AccessoryPlayMenus *menus) : QObject(menus), m_menus(menus) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            m_menus->layoutPlaySettingsMenu();
        return QObject::eventFilter(watched, event);
    }

private:
    AccessoryPlayMenus *m_menus;
};
}  // namespace

AccessoryPlayMenus::AccessoryPlayMenus(TaveloDeck *window) : m_window(window) {}

QWidget *AccessoryPlayMenus::menuButton() const
{
    return m_playSettingsMenu;
}

QWidget *AccessoryPlayMenus::menuButtonV2() const
{
    return m_playSettingsMenuV2;
}

void AccessoryPlayMenus::initPlaySettingsMenu()
{
    if (!m_playSettingsMenu && m_window->form().frame_11) {
        m_playSettingsMenu = new PlaySettingsMenu({TaveloDeck::tr("· 使用教程"), TaveloDeck::tr("· 麦克风输入"), TaveloDeck::tr("· 固件升级"), TaveloDeck::tr("· 休眠时间"),
                                                   TaveloDeck::tr("· 降噪模式"), TaveloDeck::tr("· 灯效模式")},
                                                  m_window->form().frame_11);
        m_playSettingsMenu->setObjectName(QStringLiteral("playSettingsMenu"));
        m_playSettingsMenu->hide();
        m_window->form().frame_11->installEventFilter(new DeviceAreaRelayout(this));
        connect(m_playSettingsMenu, &PlaySettingsMenu::tutorialClicked, this, &AccessoryPlayMenus::onPlaySettingsTutorialClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::micInputClicked, this, &AccessoryPlayMenus::onPlaySettingsMicInputClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::firmwareClicked, this, &AccessoryPlayMenus::onPlaySettingsFirmwareClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::sleepTimeClicked, this, &AccessoryPlayMenus::onPlaySettingsSleepTimeClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::denoiseClicked, this, &AccessoryPlayMenus::onPlaySettingsDenoiseClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::lightModeClicked, this, &AccessoryPlayMenus::onPlaySettingsLightModeClicked);
    }
    layoutPlaySettingsMenu();
    QTimer::singleShot(0, this, &AccessoryPlayMenus::layoutPlaySettingsMenu);
}

void AccessoryPlayMenus::initPlaySettingsMenuV2()
{
    if (m_playSettingsMenuV2 || !m_window->form().frame_11)
        return;
    m_playSettingsMenuV2 = new PlaySettingsMenuV2(
        {{TaveloDeck::tr("使用教程"), QStringLiteral(":/playsettingsmenu2/icon_tutorial.svg")},
         {TaveloDeck::tr("灯效模式"), QStringLiteral(":/playsettingsmenu2/icon_lightset.svg")},
         {TaveloDeck::tr("休眠时间"), QStringLiteral(":/playsettingsmenu2/icon_sleep.svg")},
         {TaveloDeck::tr("固件升级"), QStringLiteral(":/playsettingsmenu2/icon_firmup.svg")},
         {TaveloDeck::tr("自动切换预设"), QStringLiteral(":/playsettingsmenu2/icon_autopreset.svg")}},
        m_window->form().frame_11);
    m_playSettingsMenuV2->setObjectName(QStringLiteral("playSettingsMenuV2"));
    m_playSettingsMenuV2->hide();
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::tutorialClicked, this, &AccessoryPlayMenus::onPlaySettingsTutorialClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::lightModeClicked, this, &AccessoryPlayMenus::onPlaySettingsLightModeClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::sleepTimeClicked, this, &AccessoryPlayMenus::onPlaySettingsSleepTimeClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::firmwareClicked, this, &AccessoryPlayMenus::onPlaySettingsFirmwareClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::autopresetClicked, this,
            &AccessoryPlayMenus::onPlaySettingsAutoPresetClicked);
    layoutPlaySettingsMenuV2();
    QTimer::singleShot(0, this, &AccessoryPlayMenus::layoutPlaySettingsMenuV2);
}

namespace {
// Left edge of a widget in the coordinates of another, through their common top-level window.
int leftEdgeIn(QWidget *widget, QWidget *frame, QPoint point = QPoint(0, 0))
{
    QWidget *top = frame->window();
    return widget->mapTo(top, point).x() - frame->mapTo(top, QPoint(0, 0)).x();
}

ProfileMainWidget *stripOf(ProfileStrip *strip)
{
    return strip ? strip->findChild<ProfileMainWidget *>() : nullptr;
}
}  // namespace

void AccessoryPlayMenus::layoutPlaySettingsMenu()
{
    QStackedWidget *frame = m_window->form().frame_11;
    PlaySettingsMenu *menu = m_playSettingsMenu;
    if (!menu || !frame)
        return;
    int x = 20;
    int y = frame->height() - menu->height() - 30;
    if (m_kevraKeyPage && frame->currentWidget() == m_kevraKeyPage) {
        if (QWidget *slot = m_kevraCancelSlot ? m_kevraCancelSlot() : nullptr; slot && slot->width() > 0 && slot->height() > 0)
            y = slot->mapTo(frame, QPoint(0, slot->height() - 16)).y() - menu->height();
        if (ProfileMainWidget *strip = stripOf(m_window->profileStrip())) {
            int smallest = -1;
            if (QWidget *list = strip->profileListWidget()) {
                for (ProfileCompenent *tile : list->findChildren<ProfileCompenent *>(Qt::FindDirectChildrenOnly)) {
                    const int left = leftEdgeIn(tile, frame);
                    smallest = smallest < 0 ? left : qMin(smallest, left);
                }
            }
            x = smallest < 0 ? 20 : smallest;
        }
    }
    menu->move(x, y);
    menu->raise();
}

void AccessoryPlayMenus::layoutPlaySettingsMenuV2()
{
    QStackedWidget *frame = m_window->form().frame_11;
    PlaySettingsMenuV2 *menu = m_playSettingsMenuV2;
    if (!menu || !frame)
        return;
    int x = 20;
    if (ProfileMainWidget *strip = stripOf(m_window->profileStrip()); strip && strip->leftArrowButton())
        x = leftEdgeIn(strip->leftArrowButton(), frame, QPoint(8, 0));
    menu->move(x, frame->height() - menu->height() - 30);
    menu->raise();
}

void AccessoryPlayMenus::updateFirmwareUpdateDots()
{
    SettingDialog *dialog = m_window->preferences().existingDialog();
    if (!dialog)
        return;
    QWidget *key = dialog->form().btnUpdateBin;
    QWidget *receiver = dialog->form().btnUpdateBin_2;
    QWidget *dial = dialog->form().btnTurnletUpdateBin;
    const bool k = key && !key->isHidden();
    const bool r = receiver && !receiver->isHidden();
    const bool t = dial && !dial->isHidden();
    if (m_playSettingsMenu)
        m_playSettingsMenu->setItemRedDot(2, k || r);
    if (m_playSettingsMenuV2)
        m_playSettingsMenuV2->setItemRedDot(3, t);
    setCornerRedDot(m_window->form().toolButton_4, k || r || t, 0);
    setCornerRedDot(key, k, 4);
    setCornerRedDot(receiver, r, 4);
    setCornerRedDot(dial, t, 4);
}

QUrl AccessoryPlayMenus::playSettingsTutorialUrl() const
{
    const QString type = DeviceManager::instance().deviceType(m_window->currentDeviceSerial());
    AppContext *context = Common::getAppContext();
    const QString web = TaveloDeck::webLanguage(context ? context->getLanguageCode() : QString());
    QUrl url(m_docsOrigin);
    if (type.contains(QLatin1String("Q150N"), Qt::CaseInsensitive)) {
        url.setPath(QStringLiteral("/turnlet/"));
        url.setQuery(QStringLiteral("lang=%1").arg(web));
    } else {
        url.setPath(QStringLiteral("/kevrakey/"));
    }
    return url;
}

void AccessoryPlayMenus::onPlaySettingsTutorialClicked()
{
    const QUrl url = playSettingsTutorialUrl();
    m_window->openUrl(url);
}

void AccessoryPlayMenus::onPlaySettingsMicInputClicked()
{
    m_window->settingsHost().open(0);
}

void AccessoryPlayMenus::onPlaySettingsFirmwareClicked()
{
    m_window->settingsHost().open(1);
}

void AccessoryPlayMenus::onPlaySettingsAutoPresetClicked()
{
    m_window->settingsHost().open(2);
}

void AccessoryPlayMenus::openDeviceSettingsAtEnd()
{
    m_window->settingsHost().open(1);
    if (SettingsWindow *window = m_window->settingsHost().existingWindow())
        window->scrollToBottom();
}

void AccessoryPlayMenus::onPlaySettingsSleepTimeClicked()
{
    openDeviceSettingsAtEnd();
}

void AccessoryPlayMenus::onPlaySettingsDenoiseClicked()
{
    openDeviceSettingsAtEnd();
}

void AccessoryPlayMenus::onPlaySettingsLightModeClicked()
{
    openDeviceSettingsAtEnd();
}
