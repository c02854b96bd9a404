#pragma once

#include "keyhotkeyformeditor.h"

class QLabel;
class QLineEdit;

// Editor of the hotkey action on a key: one field opening the hotkey dialog. The canonical text
// of the chosen hotkey is stored as the action's "Hotkey"; an empty title takes its display text.
class SystemHotkeyEditor : public KeyHotkeyFormEditor
{
    Q_OBJECT
public:
    explicit SystemHotkeyEditor(QWidget* parent = nullptr);
    ~SystemHotkeyEditor() override;

    QString currentHotkey() const { return m_hotkey; }

public slots:
    void slotsEditingFinished();
    void openHotkeyDialog();

public:
    void UpdateInfos() override;

protected:
    void hotkeyFieldClicked(int index) override;

private:
    QLineEdit* m_field = nullptr;
    QString m_hotkey;
};
