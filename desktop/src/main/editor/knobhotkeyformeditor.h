#pragma once

#include "hotkeyfieldeditor.h"

class QGridLayout;
class QLabel;

// The form of the editors that record one hotkey per knob gesture (the knob hotkey and the dial
// combination): each row a label, a hotkey field and a hidden tool button, and each field shows
// and stores the "Hotkey" of its row's gesture.
class KnobHotkeyFormEditor : public HotkeyFieldEditor
{
    Q_OBJECT
public:
    explicit KnobHotkeyFormEditor(QWidget* parent = nullptr);
    ~KnobHotkeyFormEditor() override;

    // Shows the stored hotkey of each gesture the parameters hold.
    void UpdateInfos() override;

public slots:
    void openHotkeyDialogForIndex(int index);
    // Stores `hotkey` for the gesture of `lineEdit`'s row; an empty title takes the hotkey.
    virtual void slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey = QString());

protected:
    // Gesture of a row, "" for a position without one.
    virtual QString rowGesture(int row) const = 0;

    // Adds a row at grid row `row` of `grid`; returns its label.
    QLabel* addGestureRow(QGridLayout* grid, int row, const QString& labelName, const QString& text,
                          const QString& fieldName, const QString& buttonName);

    void hotkeyFieldClicked(int index) override;
};
