#pragma once

#include "baseeditor.h"

class PluginManager;
struct PluginActionRef;

// The editor of every action of a native plug-in: it shows the settings widget that the
// action's plug-in makes for it; the plug-in reads and writes the parameters itself.
class ObsStudioEditor : public BaseEditor
{
    Q_OBJECT

public:
    explicit ObsStudioEditor(QWidget* parent = nullptr);
    // With the holder of native plug-ins to ask; the process-wide one when null.
    ObsStudioEditor(PluginManager* plugins, QWidget* parent);
    ~ObsStudioEditor() override;

    void profileAboutToChange() override;
    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

private:
    PluginActionRef actionRef() const;

    PluginManager* m_plugins = nullptr;
};
