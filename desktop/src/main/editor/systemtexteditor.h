#pragma once

#include "baseeditor.h"

class InstantClickToolTipButton;
class OpenAccessibilityWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;

// Editor of the text action: the text to type ("Text", stored when the box loses focus), whether
// Return follows ("Enter") and the typing mode ("TypingMode": 0 paste, 1 simulated typing).
class SystemTextEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemTextEditor(QWidget* parent = nullptr);
    ~SystemTextEditor() override;

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

public slots:
    void EnterChecked(bool bForce);
    bool eventFilter(QObject* watched, QEvent* pEvent) override;

private slots:
    void onTypingModeChanged(int index);

private:
    QScrollArea* m_area = nullptr;
    OpenAccessibilityWidget* m_notice = nullptr;
    QLabel* m_label = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QCheckBox* m_enter = nullptr;
    QComboBox* m_mode = nullptr;
    InstantClickToolTipButton* m_help = nullptr;
};
