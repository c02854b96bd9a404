#pragma once

#include "dialcomboguidedialog.h"
#include "knobhotkeyformeditor.h"

#include <QPointer>

class OpenAccessibilityWidget;
class QLabel;

// Editor of the dial's combination action: while its key is held, a clockwise turn presses one
// hotkey and a counter-clockwise turn another. The two can be swapped, and a guide explains the
// gesture.
class SystemDialComboEditor : public KnobHotkeyFormEditor
{
    Q_OBJECT
public:
    explicit SystemDialComboEditor(QWidget* parent = nullptr);
    ~SystemDialComboEditor() override;

    int AlignTitleWidth(int width) override;

    // Gesture of a row: 0 clockwise, 1 counter-clockwise; "" otherwise.
    static QString gestureKey(int position);
    DialComboGuideDialog* guideDialog() const { return m_guide; }

public slots:
    // A hotkey of no canonical text is read from the field's display text.
    void slotsEditingFinished(QLineEdit* lineEdit, const QString& hotkey = QString()) override;
    void onClickedSwitch();
    void onClickedGudie();

protected:
    QString rowGesture(int row) const override { return gestureKey(row); }

private:
    QLabel* m_label = nullptr;
    OpenAccessibilityWidget* m_notice = nullptr;
    QPointer<DialComboGuideDialog> m_guide;
};
