#pragma once

#include "baseeditor.h"

#include <QList>
#include <QStringList>

#include <utility>

class OpenAccessibilityWidget;
class QComboBox;
class QLabel;

// Editor of the media-key action on a knob: the media key of a press, chosen from seven, and the
// pair of keys of the two turns (previous/next track or volume down/up).
class SystemKnobMediaEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemKnobMediaEditor(QWidget* parent = nullptr);
    ~SystemKnobMediaEditor() override;

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

    // which 0: the press box chose `index`; which 1: the rotation box did.
    void OnMediaChanged(int which, int index);

private:
    QStringList m_names;
    // (left turn, right turn) per rotation entry.
    QList<std::pair<QString, QString>> m_pairs;
    OpenAccessibilityWidget* m_notice = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_press = nullptr;
    QComboBox* m_rotation = nullptr;
};
