#pragma once

#include "keyhotkeyformeditor.h"

#include <QJsonArray>

// Editor of the hotkey toggle action: two hotkey fields, the hotkey pressed in state 0 and the one
// pressed in state 1, stored together as the two-element array "Hotkey".
class SystemHotkeySwitchEditor : public KeyHotkeyFormEditor
{
    Q_OBJECT
public:
    explicit SystemHotkeySwitchEditor(QWidget* parent = nullptr);
    ~SystemHotkeySwitchEditor() override;

public slots:
    void slotsEditingFinished(const QString& canonical);
    void slotsEditingFinished_down(const QString& canonical);
    void openHotkeyDialog1();
    void openHotkeyDialog2();

public:
    void UpdateInfos() override;

protected:
    void hotkeyFieldClicked(int index) override;

private:
    QJsonArray storedHotkeys() const;
    void openHotkeyDialog(int index);
    void writeHotkey(int index, const QString& canonical);
};
