/*
 * Holds two maps of layouts: templates by id, filled once by the constructor, and action layouts
 * by uuid, which grow through registerActionLayout(). Look-ups return copies, and an empty id in
 * the result is how a caller learns that nothing was found.
 */
#include "encoderlayoutmanager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPluginLayout)

namespace {

const QString kFallbackTemplate = QStringLiteral("$TA1");

} // namespace

// The resource lives in a static library, so its registration is pulled in by hand (from the
// global namespace, where the resource's initialiser is declared).
static void initEncoderLayoutResources()
{
    Q_INIT_RESOURCE(encoderlayout);
}

EncoderLayoutManager* EncoderLayoutManager::getInstance()
{
    // Built on the first call. The path argument is evaluated before the constructor runs, so the
    // resource is registered by the time the file is opened.
    static EncoderLayoutManager manager(builtinTemplatesPath());
    return &manager;
}

QString EncoderLayoutManager::builtinTemplatesPath()
{
    initEncoderLayoutResources();
    return QStringLiteral(":/TaveloDeck/resource/Q310X/encodeLayout.json");
}

EncoderLayoutManager::EncoderLayoutManager(const QString& templatesPath)
{
    QFile file(templatesPath);
    // An unreadable file leaves no templates, and malformed JSON ends the same way through an
    // empty array; the "$TA1" fallback is then an empty layout too.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonArray layouts = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("layouts")).toArray();
    for (const QJsonValue& value : layouts) {
        const PluginLayout layout = PluginLayout::fromJson(value.toObject(), QString());
        // An entry without an id could not be told from a failed look-up, so it is skipped and the
        // rest still load.
        if (layout.id.isEmpty()) {
            qCDebug(lcPluginLayout) << "PluginProxy load encodeLayout inValid";
            continue;
        }
        // Of two templates with the same id, the later one stays.
        m_templates.insert(layout.id, layout);
        qCDebug(lcPluginLayout) << "PluginProxy load encodeLayout:" << layout.id;
    }
}

PluginLayout EncoderLayoutManager::getTemplateLayout(const QString& templateId, const QString& folder) const
{
    auto it = m_templates.constFind(templateId);
    if (it == m_templates.cend())
        return PluginLayout();
    PluginLayout layout = *it;
    layout.path = folder;
    return layout;
}

PluginLayout EncoderLayoutManager::getActionLayout(const QString& actionUuid) const
{
    if (actionUuid.isEmpty())
        return PluginLayout();
    auto it = m_actionLayouts.constFind(actionUuid);
    if (it != m_actionLayouts.cend())
        return *it;
    return m_templates.value(kFallbackTemplate);
}

void EncoderLayoutManager::registerActionLayout(const QString& actionUuid, PluginLayout layout)
{
    m_actionLayouts.insert(actionUuid, std::move(layout));
}
