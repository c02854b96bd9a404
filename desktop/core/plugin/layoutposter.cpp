/*
 * Carries layouts from plug-in references to the renders that draw them. A LayoutPoster resolves a
 * reference to a layout, registers it under the action uuid and tells its LayoutProcessor, which
 * hands layouts on to its renders. Poster and processor point at each other without ownership, and
 * each destructor unlinks the other side, so they may be destroyed in either order. Without a
 * processor, loadLayout() still registers the layout, while adding, removing and updating reach
 * nobody.
 */
#include "layoutposter.h"

#include "encoderlayoutmanager.h"
#include "pathcontainment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPluginLayout)

// ---- LayoutProcessor ----

LayoutProcessor::~LayoutProcessor()
{
    for (LayoutPoster* poster : std::as_const(m_posters)) {
        // Clearing the back pointer keeps the poster from calling into a destroyed processor
        // later, in its own destructor for one. Posters and renders are only forgotten here, not
        // deleted.
        if (poster->m_processor == this)
            poster->m_processor = nullptr;
    }
    m_posters.clear();
    m_renders.clear();
    m_itemRenders.clear();
}

// With the answers given here, -1 and (below) false, updateLayout() skips every item render.
int LayoutProcessor::convertActionId2Pos(const QString& actionId)
{
    Q_UNUSED(actionId)
    return -1;
}

bool LayoutProcessor::isActionIdLayoutExist(const QString& actionId)
{
    Q_UNUSED(actionId)
    return false;
}

void LayoutProcessor::onAddLayoutRender()
{
}

void LayoutProcessor::onAddItemRender(const QString& actionId)
{
    Q_UNUSED(actionId)
}

void LayoutProcessor::addLayoutPoster(LayoutPoster* poster)
{
    if (!poster)
        return;
    // Binding first takes the poster off its former processor's list; adding it again to the same
    // processor leaves it listed once.
    poster->bindProcessor(this);
    if (!m_posters.contains(poster))
        m_posters.append(poster);
}

void LayoutProcessor::addLayoutRender(ILayoutRender* render)
{
    if (!render || m_renders.contains(render))
        return;
    m_renders.append(render);
    onAddLayoutRender();
}

void LayoutProcessor::removeLayoutRender(ILayoutRender* render)
{
    m_renders.removeOne(render);
}

void LayoutProcessor::addItemRender(const QString& actionId, ILayoutRender* render)
{
    // The first render registered for an action id stays; another is ignored until
    // removeItemRender() frees the id.
    if (!render || m_itemRenders.contains(actionId))
        return;
    m_itemRenders.insert(actionId, render);
    onAddItemRender(actionId);
}

void LayoutProcessor::removeItemRender(const QString& actionId, ILayoutRender* render)
{
    Q_UNUSED(render)
    m_itemRenders.remove(actionId);
}

void LayoutProcessor::updateLayout(int position, const PluginLayout& layout)
{
    // Copies: a render may unregister itself while it draws.
    const QList<ILayoutRender*> renders = m_renders;
    for (ILayoutRender* render : renders)
        render->onLayoutUpdate(position, layout);

    const QMap<QString, ILayoutRender*> itemRenders = m_itemRenders;
    for (auto it = itemRenders.cbegin(); it != itemRenders.cend(); ++it) {
        if (!isActionIdLayoutExist(it.key()))
            continue;
        // An item render gets the position worked out from its own action id, not the one passed
        // in; a negative position means there is nowhere to draw.
        const int itemPosition = convertActionId2Pos(it.key());
        if (itemPosition >= 0)
            it.value()->onLayoutUpdate(itemPosition, layout);
    }
}

// ---- LayoutPoster ----

LayoutPoster::~LayoutPoster()
{
    if (m_processor)
        m_processor->m_posters.removeAll(this);
}

void LayoutPoster::bindProcessor(LayoutProcessor* processor)
{
    // A poster is listed only by the processor it posts to.
    if (m_processor && m_processor != processor)
        m_processor->m_posters.removeAll(this);
    m_processor = processor;
}

bool LayoutPoster::loadLayout(const QString& actionUuid, const QString& folder, const QString& reference)
{
    EncoderLayoutManager* manager = EncoderLayoutManager::getInstance();

    // A template id wins over a file of the same name.
    PluginLayout layout = manager->getTemplateLayout(reference, folder);
    if (!layout.id.isEmpty()) {
        // Registered before the processor is told, so getActionLayout() already returns the new
        // layout inside onLayoutLoad().
        manager->registerActionLayout(actionUuid, layout);
        if (m_processor)
            m_processor->onLayoutLoad(actionUuid, layout);
        return true;
    }

    // The reference comes from a plug-in; it may only name a file of that plug-in's folder.
    const QString filePath = folder + QLatin1Char('/') + reference;
    // An empty reference would name the folder itself. The containment test comes before the file
    // is touched.
    if (reference.isEmpty() || !PathContainment::isPathInside(filePath, folder))
        return false;
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    file.close();
    const QJsonObject object = document.object();
    // Broken JSON and a top-level array both arrive here as an empty object.
    if (object.isEmpty())
        return false;

    layout = PluginLayout::fromJson(object, folder);
    // Each failure returns before registration, so a layout loaded earlier for this uuid stays in
    // force.
    if (layout.id.isEmpty())
        return false;
    manager->registerActionLayout(actionUuid, layout);
    if (m_processor)
        m_processor->onLayoutLoad(actionUuid, layout);
    qCDebug(lcPluginLayout).nospace() << "LayoutPoster::loadActionLayout: " << actionUuid << " layout: " << layout.id;
    return true;
}

bool LayoutPoster::addPluginLayout(const QString& actionId, const QString& actionUuid)
{
    // The layout is looked up by uuid, not by instance, so actions with one uuid start from the
    // same layout, and a uuid with none registered gets the fallback template.
    if (m_processor)
        m_processor->onAddPluginLayout(actionId, actionUuid, EncoderLayoutManager::getInstance()->getActionLayout(actionUuid));
    return true;
}

void LayoutPoster::removePluginLayout(const QString& actionId, const QString& actionUuid)
{
    if (m_processor)
        m_processor->onRemovePluginLayout(actionId, actionUuid);
}

void LayoutPoster::updatePluginLayout(const QString& actionId, const QString& actionUuid, const QJsonObject& update)
{
    // The change is only passed on; the layout registered for the uuid stays as it was loaded.
    if (m_processor)
        m_processor->onUpdatePluginLayout(actionId, actionUuid, update);
}
