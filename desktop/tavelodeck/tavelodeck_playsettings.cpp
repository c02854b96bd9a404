// The two floating play-settings menus in the lower left corner of the device area: one for the
// wireless key, one for the small dial. Each entry opens the settings window on its tab or the
// tutorial page; red dots mark offered accessory firmware.
#include "tavelodeck.h"
#include "systemopener.h"

#include "deviceiolog.h"

#include <common.h>
#include <devicemanager.h>
#include <decktypes.h>
#include <playsettingsmenu.h>
#include <playsettingsmenuv2.h>
#include <profilelistwidget.h>
#include <profilemainwidget.h>
#include <settingdialog.h>
#include <settingswindow.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

void setCornerRedDot(QWidget *widget, bool show, int inset)
{
    if (!widget)
        return;
    auto *dot = widget->findChild<QLabel *>(QStringLiteral("firmwareUpdateDot"), Qt::FindDirectChildrenOnly);
    if (!dot) {
        dot = new QLabel(widget);
        dot->setObjectName(QStringLiteral("firmwareUpdateDot"));
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background:#FF5050; border-radius:4px;"));
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    dot->move(widget->width() - 8 - inset, inset);
    dot->raise();
    dot->setVisible(show);
}

namespace {
// Lays the wireless key's menu out again whenever the device area is shown or resized.
class DeviceAreaRelayout : public QObject
{
public:
    explicit DeviceAreaRelayout(TaveloDeck *window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
            m_window->layoutPlaySettingsMenu();
        return QObject::eventFilter(watched, event);
    }

private:
    TaveloDeck *m_window;
};

// The window's menus as the device view reaches them.
class WindowPlaySettings : public QObject, public PlaySettingsMenus
{
public:
    explicit WindowPlaySettings(TaveloDeck *window) : QObject(window), m_window(window) {}
    QWidget *menuButton() const override { return m_window->playSettingsMenu(); }
    QWidget *menuButtonV2() const override { return m_window->playSettingsMenuV2(); }
    void layoutPlaySettingsMenu() override { m_window->layoutPlaySettingsMenu(); }
    void layoutPlaySettingsMenuV2() override { m_window->layoutPlaySettingsMenuV2(); }
    void updateFirmwareUpdateDots() override { m_window->updateFirmwareUpdateDots(); }

private:
    TaveloDeck *m_window;
};
}  // namespace

PlaySettingsMenu *TaveloDeck::playSettingsMenu() const
{
    return m_playSettingsMenu;
}

PlaySettingsMenuV2 *TaveloDeck::playSettingsMenuV2() const
{
    return m_playSettingsMenuV2;
}

void TaveloDeck::initPlaySettingsMenus()
{
    if (!m_viewPorts.playSettings)
        m_viewPorts.playSettings = new WindowPlaySettings(this);
    initPlaySettingsMenu();
    initPlaySettingsMenuV2();
}

void TaveloDeck::initPlaySettingsMenu()
{
    if (!m_playSettingsMenu && m_form.frame_11) {
        m_playSettingsMenu = new PlaySettingsMenu({tr("· 使用教程"), tr("· 麦克风输入"), tr("· 固件升级"), tr("· 休眠时间"),
                                                   tr("· 降噪模式"), tr("· 灯效模式")},
                                                  m_form.frame_11);
        m_playSettingsMenu->setObjectName(QStringLiteral("playSettingsMenu"));
        m_playSettingsMenu->hide();
        m_form.frame_11->installEventFilter(new DeviceAreaRelayout(this));
        connect(m_playSettingsMenu, &PlaySettingsMenu::tutorialClicked, this, &TaveloDeck::onPlaySettingsTutorialClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::micInputClicked, this, &TaveloDeck::onPlaySettingsMicInputClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::firmwareClicked, this, &TaveloDeck::onPlaySettingsFirmwareClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::sleepTimeClicked, this, &TaveloDeck::onPlaySettingsSleepTimeClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::denoiseClicked, this, &TaveloDeck::onPlaySettingsDenoiseClicked);
        connect(m_playSettingsMenu, &PlaySettingsMenu::lightModeClicked, this, &TaveloDeck::onPlaySettingsLightModeClicked);
    }
    layoutPlaySettingsMenu();
    QTimer::singleShot(0, this, &TaveloDeck::layoutPlaySettingsMenu);
}

void TaveloDeck::initPlaySettingsMenuV2()
{
    if (m_playSettingsMenuV2 || !m_form.frame_11)
        return;
    m_playSettingsMenuV2 = new PlaySettingsMenuV2(
        {{tr("使用教程"), QStringLiteral(":/playsettingsmenu2/icon_tutorial.svg")},
         {tr("灯效模式"), QStringLiteral(":/playsettingsmenu2/icon_lightset.svg")},
         {tr("休眠时间"), QStringLiteral(":/playsettingsmenu2/icon_sleep.svg")},
         {tr("固件升级"), QStringLiteral(":/playsettingsmenu2/icon_firmup.svg")},
         {tr("自动切换预设"), QStringLiteral(":/playsettingsmenu2/icon_autopreset.svg")}},
        m_form.frame_11);
    m_playSettingsMenuV2->setObjectName(QStringLiteral("playSettingsMenuV2"));
    m_playSettingsMenuV2->hide();
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::tutorialClicked, this, &TaveloDeck::onPlaySettingsTutorialClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::lightModeClicked, this, &TaveloDeck::onPlaySettingsLightModeClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::sleepTimeClicked, this, &TaveloDeck::onPlaySettingsSleepTimeClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::firmwareClicked, this, &TaveloDeck::onPlaySettingsFirmwareClicked);
    connect(m_playSettingsMenuV2, &PlaySettingsMenuV2::autopresetClicked, this,
            &TaveloDeck::onPlaySettingsAutoPresetClicked);
    layoutPlaySettingsMenuV2();
    QTimer::singleShot(0, this, &TaveloDeck::layoutPlaySettingsMenuV2);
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

void TaveloDeck::layoutPlaySettingsMenu()
{
    QStackedWidget *frame = m_form.frame_11;
    PlaySettingsMenu *menu = m_playSettingsMenu;
    if (!menu || !frame)
        return;
    int x = 20;
    int y = frame->height() - menu->height() - 30;
    if (m_kevraKeyPage && frame->currentWidget() == m_kevraKeyPage) {
        if (QWidget *slot = m_kevraCancelSlot ? m_kevraCancelSlot() : nullptr; slot && slot->width() > 0 && slot->height() > 0)
            y = slot->mapTo(frame, QPoint(0, slot->height() - 16)).y() - menu->height();
        if (ProfileMainWidget *strip = stripOf(m_profileStrip)) {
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

void TaveloDeck::layoutPlaySettingsMenuV2()
{
    QStackedWidget *frame = m_form.frame_11;
    PlaySettingsMenuV2 *menu = m_playSettingsMenuV2;
    if (!menu || !frame)
        return;
    int x = 20;
    if (ProfileMainWidget *strip = stripOf(m_profileStrip); strip && strip->leftArrowButton())
        x = leftEdgeIn(strip->leftArrowButton(), frame, QPoint(8, 0));
    menu->move(x, frame->height() - menu->height() - 30);
    menu->raise();
}

void TaveloDeck::updateFirmwareUpdateDots()
{
    SettingDialog *dialog = m_preferences;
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
    setCornerRedDot(m_form.toolButton_4, k || r || t, 0);
    setCornerRedDot(key, k, 4);
    setCornerRedDot(receiver, r, 4);
    setCornerRedDot(dial, t, 4);
}

QUrl TaveloDeck::playSettingsTutorialUrl() const
{
    const QString type = DeviceManager::instance().deviceType(mCurrentDeviceSN);
    AppContext *context = Common::getAppContext();
    const QString web = webLanguage(context ? context->getLanguageCode() : QString());
    QUrl url(m_docsOrigin);
    if (type.contains(QLatin1String("Q150N"), Qt::CaseInsensitive)) {
        url.setPath(QStringLiteral("/turnlet/"));
        url.setQuery(QStringLiteral("lang=%1").arg(web));
    } else {
        url.setPath(QStringLiteral("/kevrakey/"));
    }
    return url;
}

void TaveloDeck::onPlaySettingsTutorialClicked()
{
    const QUrl url = playSettingsTutorialUrl();
    if (m_urlOpener)
        m_urlOpener(url);
    else
        SystemOpener::open(url);
}

void TaveloDeck::onPlaySettingsMicInputClicked()
{
    openNewSettings(0);
}

void TaveloDeck::onPlaySettingsFirmwareClicked()
{
    openNewSettings(1);
}

void TaveloDeck::onPlaySettingsAutoPresetClicked()
{
    openNewSettings(2);
}

void TaveloDeck::openDeviceSettingsAtEnd()
{
    openNewSettings(1);
    if (SettingsWindow *window = existingSettingsWindow())
        window->scrollToBottom();
}

void TaveloDeck::onPlaySettingsSleepTimeClicked()
{
    openDeviceSettingsAtEnd();
}

void TaveloDeck::onPlaySettingsDenoiseClicked()
{
    openDeviceSettingsAtEnd();
}

void TaveloDeck::onPlaySettingsLightModeClicked()
{
    openDeviceSettingsAtEnd();
}
