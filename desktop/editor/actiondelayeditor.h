#pragma once

#include "baseeditor.h"

class Ui_ActionDelayEditorClass;

// The pause step of a multi-action: its length in milliseconds ("Value").
class ActionDelayEditor : public BaseEditor
{
    Q_OBJECT

public:
    explicit ActionDelayEditor(QWidget* parent = nullptr);
    ~ActionDelayEditor() override;

    int AlignTitleWidth(int titleWidth) override;
    void UpdateInfos() override;

public slots:
    void UpdateValue(int value);

private:
    Ui_ActionDelayEditorClass* m_form = nullptr;
};
