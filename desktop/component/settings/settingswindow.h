#pragma once

#include "settingscontrollerview.h"
#include "settingstab.h"

#include <QDialog>

class DeviceSettingsPage;
class QButtonGroup;
class QHBoxLayout;
class QScrollArea;
class QScrollBar;
class QVBoxLayout;
class SettingsGeneralPage;
class SettingsMask;
class SettingsPluginPage;
class SettingsPresetPage;
class SettingsStack;
class SettingsStylePage;

// The row of tabs of the settings window.
class SettingsTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsTabBar(QWidget *parent = nullptr);
    void setTabs(const QList<QString> &titles);
    void setCurrentIndex(int index);
    int currentIndex() const;
    int count() const;

signals:
    void currentChanged(int index);

private:
    QHBoxLayout *m_layout = nullptr;
    QButtonGroup *m_group = nullptr;
};

// The settings window: tabs over a scroll area showing one page at a time. Created once by the
// main window and kept; closing only hides it. While it is open a mask covers the main window,
// and it follows the main window's hiding, minimising and restoring. It has no default button:
// each setting takes effect at once, so Return that no control takes runs no command.
class SettingsWindow : public QDialog, public SettingsControllerView
{
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget *parent = nullptr);
    ~SettingsWindow() override;

    // SettingsControllerView
    void ensurePages() override;
    void applyGeneralCards(const QList<CardSpec> &cards) override;
    void applyTabs(const QList<SettingsTab> &tabs) override;
    void connectController(SettingsController *controller) override;
    bool hasDevicePage() const override { return m_devicePage != nullptr; }
    void applyDeviceProfile(const DevicePageLayout &layout, const DeviceParams &params,
                            const DeviceUiState &state) override;
    void applyDeviceState(const DeviceUiState &state) override;
    void applyGeneralState(const DeviceUiState &state) override;
    void setPresetDevice(const QString &serial) override;
    void setStyleFont(const QJsonObject &font) override;
    void flushStyleEdits() override;
    QWidget *dialogParent() const override { return const_cast<SettingsWindow *>(this); }

    SettingsGeneralPage *generalPage() const { return m_generalPage; }
    DeviceSettingsPage *devicePage() const { return m_devicePage; }
    SettingsPresetPage *presetPage() const override { return m_presetPage; }
    SettingsPluginPage *pluginPage() const { return m_pluginPage; }
    SettingsStylePage *stylePage() const { return m_stylePage; }
    QWidget *pageForTab(SettingsTab tab) const;
    int tabIndexFor(SettingsTab tab) const;
    int currentTab() const;
    SettingsTabBar *tabBar() const { return m_tabBar; }
    SettingsStack *stack() const { return m_stack; }

    void openForTab(SettingsTab tab);
    void openForDevice(const QString &deviceType, const QString &deviceId, int index);
    void prewarmForDevice(const QString &deviceType, const QString &deviceId);
    void prewarmCurrentPage();
    void setOtaActive(bool active);
    void scrollToBottom();
    void closeSettings();
    // How many pages have been rendered ahead of their first opening.
    int prewarmCount() const { return m_prewarmCount; }

signals:
    void tabChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setPages(const QList<QWidget *> &pages);
    void openSettings(int index);
    void updateScrollBar();
    void updateScrollBarGeometry();
    void updateStackSizing();
    void restoreAfterMainWindowShown();

    QWidget *m_mainWindow = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    SettingsTabBar *m_tabBar = nullptr;
    SettingsStack *m_stack = nullptr;
    SettingsMask *m_mask = nullptr;
    SettingsGeneralPage *m_generalPage = nullptr;
    DeviceSettingsPage *m_devicePage = nullptr;
    SettingsPresetPage *m_presetPage = nullptr;
    SettingsPluginPage *m_pluginPage = nullptr;
    SettingsStylePage *m_stylePage = nullptr;
    bool m_pagesBuilt = false;
    QString m_prewarmKey;
    bool m_reopenAfterOta = false;
    bool m_otaActive = false;
    int m_otaTabIndex = 0;
    bool m_hiddenWithMainWindow = false;
    int m_prewarmCount = 0;
};
