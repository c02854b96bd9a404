#pragma once

#include "baseeditor.h"

#include <QSizePolicy>

class Ui_MultiAndChildActionEditorClass;

// The editor of actions that contain other actions (folders, multi-actions, key logic, pop
// keys): how many they hold with an arrow that opens them, the folder's return-after-action
// option and the pop key's wake hint.
class MultiAndChildActionEditor : public BaseEditor
{
    Q_OBJECT

public:
    explicit MultiAndChildActionEditor(QWidget* parent = nullptr);
    ~MultiAndChildActionEditor() override;

    int AlignTitleWidth(int titleWidth) override;
    void UpdateInfos() override;

    // Places the wake-hint box under the end of the content label's text.
    void updatePopWakeHintInset();
    // Lets the preset pop key's notice grow to the lines it needs.
    void updatePresetHintHeight();

    Ui_MultiAndChildActionEditorClass* form() const { return m_form; }
    QWidget* popHintContainer() const { return m_popHintContainer; }

signals:
    void ReqEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool isPresetPop() const;

    Ui_MultiAndChildActionEditorClass* m_form = nullptr;
    QWidget* m_popHintContainer = nullptr;
    QString m_labelText;
    QString m_countSuffixText;
    QSizePolicy m_countSuffixPolicy;
};
