#pragma once

#include "plugindef.h"

#include <QMap>
#include <QString>

// The built-in knob-screen layout templates, and the layout registered for every action uuid.
// Registered layouts live for the whole process: a later registration replaces an entry, none
// is ever removed.
class EncoderLayoutManager
{
public:
    static EncoderLayoutManager* getInstance();

    // Reads the templates from a JSON file whose "layouts" array holds layout objects; the
    // process-wide instance reads the built-in resource.
    explicit EncoderLayoutManager(const QString& templatesPath);

    // A copy of the template with its path set to the folder; an empty layout for an unknown id.
    PluginLayout getTemplateLayout(const QString& templateId, const QString& folder) const;
    // The layout registered for the action uuid, else the fallback template "$TA1"; an empty
    // layout for an empty uuid.
    PluginLayout getActionLayout(const QString& actionUuid) const;
    void registerActionLayout(const QString& actionUuid, PluginLayout layout);

    static QString builtinTemplatesPath();

private:
    QMap<QString, PluginLayout> m_templates;
    QMap<QString, PluginLayout> m_actionLayouts;
};
