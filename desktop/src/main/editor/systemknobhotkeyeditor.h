#pragma once

#include "baseeditor.h"

#include <QList>

class OpenAccessibilityWidget;
class QLabel;
class QLineEdit;
class QToolButton;

// Editor of the hotkey action on a knob: one hotkey per gesture (press, the two turns, the two
// turns while held), each recorded with the hotkey dialog and stored as that gesture's "Hotkey".
class SystemKnobHotkeyEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemKnobHotkeyEditor(QWidget* parent = nullptr);
    ~SystemKnobHotkeyEditor() override;

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Gesture of a row, "" outside 0-4.
    static QString gestureKey(int position);

public slots:
    void openHotkeyDialogForIndex(int index);
    void slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey = QString());

protected:
    virtual bool execHotkeyDialog(const QString& initial, QString* canonical, QString* display);

private:
    QList<QLabel*> m_labels;
    QList<QLineEdit*> m_fields;
    QList<QToolButton*> m_buttons;
    OpenAccessibilityWidget* m_notice = nullptr;
};
