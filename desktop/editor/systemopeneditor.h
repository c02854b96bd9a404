#pragma once

#include "editorform.h"

// Editor of the action that opens an application, a document or a folder: one path, whose name
// becomes the key's title and whose icon or picture the key's image.
class SystemOpenEditor : public PathActionEditor
{
    Q_OBJECT
public:
    explicit SystemOpenEditor(QWidget* parent = nullptr);

    void UpdateInfos() override;

    // Applies a path: title, image, stored "Path", and the key sent again. A folder is rewritten
    // to its absolute path.
    void update(QString& path) override;
};
