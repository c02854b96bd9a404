#pragma once

#include "settingsmodel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QWidget;
class SettingsController;
class SettingsPresetPage;

// What the controller drives of the settings window: its pages, filled with the state of the
// bound device. The window implements it; a page that does not exist yet ignores its calls.
class SettingsControllerView
{
public:
    virtual ~SettingsControllerView() = default;

    virtual void ensurePages() = 0;
    virtual void applyGeneralCards(const QList<CardSpec> &cards) = 0;
    virtual void applyTabs(const QList<SettingsTab> &tabs) = 0;
    // Connects the pages' edit signals to the controller's slots; called once per view.
    virtual void connectController(SettingsController *controller) = 0;

    virtual bool hasDevicePage() const = 0;
    virtual void applyDeviceProfile(const DevicePageLayout &layout, const DeviceParams &params,
                                    const DeviceUiState &state) = 0;
    virtual void applyDeviceState(const DeviceUiState &state) = 0;
    virtual void applyGeneralState(const DeviceUiState &state) = 0;
    virtual void setPresetDevice(const QString &serial) = 0;
    // The page listing the bound device's profiles; null while the window has none.
    virtual SettingsPresetPage *presetPage() const { return nullptr; }
    virtual void setStyleFont(const QJsonObject &font) = 0;
    // Saves a font edit still waiting on the style page, for the device it was made for.
    virtual void flushStyleEdits() = 0;
    // Parent of the dialogs the controller runs; may be null.
    virtual QWidget *dialogParent() const = 0;
};
