#pragma once

#include "editorform.h"

class QCheckBox;

// Editor of the action that closes an application: the application's path, named and pictured
// on the key as in the open editor, and whether it is force-quit.
class SystemCloseEditor : public PathActionEditor
{
    Q_OBJECT
public:
    explicit SystemCloseEditor(QWidget* parent = nullptr);

    void UpdateInfos() override;

    // Applies a path; a symbolic link is replaced by its target, a folder by its absolute path.
    void update(QString& path) override;

public slots:
    void ForceKillChanged(bool checked);

private:
    QCheckBox* m_forceKill = nullptr;
};
