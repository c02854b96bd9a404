#pragma once

#include "baseeditor.h"

#include <QStringList>

class OpenAccessibilityWidget;
class QComboBox;
class QLabel;

// Editor of the media-key action on a key: one of the seven media keys, stored as "Hotkey".
// While the key shows its default icon, it also takes the picture of the chosen media key. Only
// the user's choice is written, never the opening.
class SystemMultiMediaEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemMultiMediaEditor(QWidget* parent = nullptr);
    ~SystemMultiMediaEditor() override;

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

    void OnMediaChanged(int index);

private:
    QStringList m_names;
    QStringList m_images;
    OpenAccessibilityWidget* m_notice = nullptr;
    QLabel* m_label = nullptr;
    QComboBox* m_media = nullptr;
};
