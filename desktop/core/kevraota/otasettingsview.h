#pragma once

#include <QString>

// What the accessory upgrade manager drives of the settings dialog: its three firmware buttons,
// its visibility, the window behind it and its first tab page. The window hands an adapter over
// its dialog; tests hand a recorder.
class OtaSettingsView
{
public:
    virtual ~OtaSettingsView() = default;
    virtual void setKevraMicUpdateBtn(bool show, const QString &text) = 0;
    virtual void setKevraDongleUpdateBtn(bool show, const QString &text) = 0;
    virtual void setTurnletUpdateBtn(bool show, const QString &text) = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    // The window the dialog belongs to, disabled while a wireless-key upgrade runs.
    virtual void setParentWindowEnabled(bool enabled) = 0;
    virtual void setFirstTabEnabled(bool enabled) = 0;
};
