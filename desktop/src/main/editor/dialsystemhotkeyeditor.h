#pragma once

#include "baseeditor.h"

#include <QList>
#include <QStringList>

class OpenAccessibilityWidget;
class QComboBox;
class QLabel;
class QScrollArea;

// Editor of the dial's system-function action. Each gesture picks a function from a short fixed
// list and stores the function id ("KnobFunc") with the hotkey text the engine presses ("Hotkey").
// On a key one press row writes the two members of the parameters themselves; on a knob five rows
// write one gesture object each.
class DialSystemHotkeyEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit DialSystemHotkeyEditor(QWidget* parent = nullptr);
    ~DialSystemHotkeyEditor() override;

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

    bool isKnobMode() const { return m_knobMode; }

public slots:
    void onComboBoxChanged(int index);
    void onKnobComboBoxChanged(QComboBox* box, int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void initKnobItem();
    void setKnobItemVisible(bool knobMode);
    void loadKnodInfos();
    void resizeScrollAreaWidgetContentsWidth();

    // Table P (press functions) and table R (turn functions): ids and hotkey texts, row by row.
    QStringList m_pressIds;
    QStringList m_pressHotkeys;
    QStringList m_turnIds;
    QStringList m_turnHotkeys;

    QList<QComboBox*> m_boxes;
    QList<QLabel*> m_labels;
    QScrollArea* m_area = nullptr;
    QWidget* m_contents = nullptr;
    OpenAccessibilityWidget* m_notice = nullptr;
    bool m_knobMode = false;
};
