#pragma once

#include "deviceviewports.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class PlaySettingsMenu;
class PlaySettingsMenuV2;
class TaveloDeck;

// The two floating play-settings menus in the lower left corner of the device area: one for the
// wireless key, one for the small dial. Each entry opens the settings window on its tab or the
// tutorial page; red dots mark offered accessory firmware. The menus are children of the device
// area.
class AccessoryPlayMenus : public QObject, public PlaySettingsMenus
{
public:
    explicit AccessoryPlayMenus(TaveloDeck *window);

    // Each is built once; built again, the menu there stays.
    void initPlaySettingsMenu();
    void initPlaySettingsMenuV2();
    PlaySettingsMenu *playSettingsMenu() const { return m_playSettingsMenu; }
    PlaySettingsMenuV2 *playSettingsMenuV2() const { return m_playSettingsMenuV2; }

    QWidget *menuButton() const override;
    QWidget *menuButtonV2() const override;
    void layoutPlaySettingsMenu() override;
    void layoutPlaySettingsMenuV2() override;
    void updateFirmwareUpdateDots() override;

    QUrl playSettingsTutorialUrl() const;
    // Origin of the product documentation site (tutorial pages).
    void setDocsOrigin(const QUrl &origin) { m_docsOrigin = origin; }
    QUrl docsOrigin() const { return m_docsOrigin; }
    // The wireless key's page of the device area and its cancel-key slot, by which the first
    // menu is placed; set by whoever builds the accessory panels.
    void setKevraKeyPanel(QWidget *page, std::function<QWidget *()> cancelSlot)
    {
        m_kevraKeyPage = page;
        m_kevraCancelSlot = std::move(cancelSlot);
    }

    void onPlaySettingsTutorialClicked();
    void onPlaySettingsMicInputClicked();
    void onPlaySettingsFirmwareClicked();
    void onPlaySettingsSleepTimeClicked();
    void onPlaySettingsDenoiseClicked();
    void onPlaySettingsLightModeClicked();
    void onPlaySettingsAutoPresetClicked();

private:
    void openDeviceSettingsAtEnd();

    TaveloDeck *m_window = nullptr;
    PlaySettingsMenu *m_playSettingsMenu = nullptr;
    PlaySettingsMenuV2 *m_playSettingsMenuV2 = nullptr;
    QUrl m_docsOrigin{QStringLiteral("https://docs.tavelo.com")};
    QPointer<QWidget> m_kevraKeyPage;
    std::function<QWidget *()> m_kevraCancelSlot;
};
