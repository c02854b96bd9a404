#pragma once

#include "baseeditor.h"

#include <QList>

class QLineEdit;

// The frame of the editors whose hotkeys are recorded into read-only fields: a click into one of
// its fields opens the hotkey dialog for that field, and the dialog can be replaced so that its
// answer can be given.
class HotkeyFieldEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit HotkeyFieldEditor(QWidget* parent = nullptr);
    ~HotkeyFieldEditor() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // Makes `field` the next hotkey field: read-only with the shared placeholder, and a click into
    // it calls hotkeyFieldClicked() with its position.
    void addHotkeyField(QLineEdit* field);
    QLineEdit* hotkeyField(int index) const { return m_hotkeyFields.value(index); }
    // Position of a field, -1 for one that is not a hotkey field of this editor.
    int hotkeyFieldIndex(const QObject* field) const;
    int hotkeyFieldCount() const { return int(m_hotkeyFields.size()); }

    virtual void hotkeyFieldClicked(int index) = 0;

    // Runs the hotkey dialog on `initial`. Once the user confirms, the field at `index` shows the
    // display text of the choice and `canonical` holds its canonical text; false otherwise.
    bool recordHotkey(int index, const QString& initial, QString* canonical);

    // Runs the hotkey dialog; true when confirmed. Replaceable so the dialog's answer can be given.
    virtual bool execHotkeyDialog(const QString& initial, QString* canonical, QString* display);

private:
    QList<QLineEdit*> m_hotkeyFields;
};
