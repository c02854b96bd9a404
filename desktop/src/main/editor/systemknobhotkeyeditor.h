#pragma once

#include "knobhotkeyformeditor.h"

#include <QList>

class OpenAccessibilityWidget;
class QLabel;

// Editor of the hotkey action on a knob: one hotkey per gesture (press, the two turns, the two
// turns while held), each recorded with the hotkey dialog and stored as that gesture's "Hotkey".
class SystemKnobHotkeyEditor : public KnobHotkeyFormEditor
{
    Q_OBJECT
public:
    explicit SystemKnobHotkeyEditor(QWidget* parent = nullptr);
    ~SystemKnobHotkeyEditor() override;

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

    // Gesture of a row, "" outside 0-4.
    static QString gestureKey(int position);

protected:
    QString rowGesture(int row) const override { return gestureKey(row); }

private:
    QList<QLabel*> m_labels;
    OpenAccessibilityWidget* m_notice = nullptr;
};
