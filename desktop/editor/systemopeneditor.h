#pragma once

#include "baseeditor.h"
#include "editorform.h"

class CustomLineEdit;
class QLabel;
class QToolButton;

// Editor of the action that opens an application, a document or a folder: one path, whose name
// becomes the key's title and whose icon or picture the key's image.
class SystemOpenEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit SystemOpenEditor(QWidget* parent = nullptr);

    void UpdateInfos() override;
    int AlignTitleWidth(int width) override;
    void profileAboutToChange() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Applies a path: title, image, stored "Path", and the key sent again. A folder is rewritten
    // to its absolute path.
    void update(QString& path);

    void setFileChooser(EditorForm::FileChooser chooser) { m_chooseFiles = std::move(chooser); }

public slots:
    void OpenFile();
    void slotsSetText(QString imagePath, QString path);

private:
    QLabel* m_label = nullptr;
    CustomLineEdit* m_filePath = nullptr;
    QToolButton* m_openButton = nullptr;
    QString m_lastApplied;
    EditorForm::FileChooser m_chooseFiles = &EditorForm::chooseWithDialog;
};
