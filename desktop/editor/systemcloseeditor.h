#pragma once

#include "baseeditor.h"
#include "editorform.h"

class CustomLineEdit;
class QCheckBox;
class QLabel;
class QToolButton;

// Editor of the action that closes an application: the application's path, named and pictured
// on the key as in the open editor, and whether it is force-quit.
class SystemCloseEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemCloseEditor(QWidget* parent = nullptr);

    void UpdateInfos() override;
    int AlignTitleWidth(int width) override;
    void profileAboutToChange() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Applies a path; a symbolic link is replaced by its target, a folder by its absolute path.
    void update(QString& path);

    void setFileChooser(EditorForm::FileChooser chooser) { m_chooseFiles = std::move(chooser); }

public slots:
    void OpenFile();
    void ForceKillChanged(bool checked);
    void slotsSetText(QString imagePath, QString path);

private:
    QLabel* m_label = nullptr;
    CustomLineEdit* m_filePath = nullptr;
    QToolButton* m_openButton = nullptr;
    QCheckBox* m_forceKill = nullptr;
    QString m_lastApplied;
    EditorForm::FileChooser m_chooseFiles = &EditorForm::chooseWithDialog;
};
