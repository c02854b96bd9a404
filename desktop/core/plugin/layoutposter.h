#pragma once

#include "plugindef.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Feedback layouts travel one road to the knob screens: posters post layout events, the one
// processor keeps the layouts of the actions on the current page, and renders draw what the
// processor pushes to them.

// What a layout processor receives from its posters.
class ILayoutEvent
{
public:
    // A layout was registered for an action uuid.
    virtual void onLayoutLoad(const QString& actionUuid, PluginLayout layout) = 0;
    // A plug-in asked that the action instance show the layout.
    virtual void onAddPluginLayout(const QString& actionId, const QString& actionUuid, PluginLayout layout) = 0;
    // The action instance's layout is to be dropped.
    virtual void onRemovePluginLayout(const QString& actionId, const QString& actionUuid) = 0;
    // Layer updates for the action instance: layer key to item update object.
    virtual void onUpdatePluginLayout(const QString& actionId, const QString& actionUuid, QJsonObject update) = 0;

protected:
    ~ILayoutEvent() = default;
};

// What a render receives: the layout for one knob screen position. Renders decide by the
// position whether the layout is theirs. Never deleted through this interface.
class ILayoutRender
{
public:
    virtual void onLayoutUpdate(int position, const PluginLayout& layout) = 0;

protected:
    ~ILayoutRender() = default;
};

class LayoutPoster;

// The processor base: holds the registered posters and renders (none owned) and fans a layout
// out to the renders.
class LayoutProcessor : public ILayoutEvent
{
public:
    LayoutProcessor() = default;
    LayoutProcessor(const LayoutProcessor&) = delete;
    LayoutProcessor& operator=(const LayoutProcessor&) = delete;
    // Unbinds the posters still bound here, so none keeps posting to a processor that is gone.
    virtual ~LayoutProcessor();

    // The render position of an action instance; -1 when it has none.
    virtual int convertActionId2Pos(const QString& actionId);
    // Whether the processor keeps a layout for the action instance.
    virtual bool isActionIdLayoutExist(const QString& actionId);
    // Called after a new render was registered.
    virtual void onAddLayoutRender();
    // Called after a new item render was registered for the action instance.
    virtual void onAddItemRender(const QString& actionId);

    // Binds the poster to this processor and lists it once.
    void addLayoutPoster(LayoutPoster* poster);
    void addLayoutRender(ILayoutRender* render);
    void removeLayoutRender(ILayoutRender* render);
    // The first render registered for an instance id stays.
    void addItemRender(const QString& actionId, ILayoutRender* render);
    // Drops the entry of the instance id, whatever render it holds.
    void removeItemRender(const QString& actionId, ILayoutRender* render);

    // Every render gets the layout at the position; every item render whose instance has a kept
    // layout and a position gets it at that instance's own position.
    void updateLayout(int position, const PluginLayout& layout);

    const QList<LayoutPoster*>& layoutPosters() const { return m_posters; }
    const QList<ILayoutRender*>& layoutRenders() const { return m_renders; }

private:
    friend class LayoutPoster;

    QList<LayoutPoster*> m_posters;
    QList<ILayoutRender*> m_renders;
    QMap<QString, ILayoutRender*> m_itemRenders;
};

// The poster base: producers of layouts post through it to the processor it is bound to.
// Posting while unbound reaches no processor.
class LayoutPoster
{
public:
    LayoutPoster() = default;
    LayoutPoster(const LayoutPoster&) = delete;
    LayoutPoster& operator=(const LayoutPoster&) = delete;
    // Leaves the bound processor's list, so the processor never touches a poster that is gone.
    ~LayoutPoster();

    void bindProcessor(LayoutProcessor* processor);
    LayoutProcessor* boundProcessor() const { return m_processor; }

    // Resolves the reference (a built-in template id, else a file relative to the plug-in folder
    // that must lie inside it), registers the layout for the action uuid and posts onLayoutLoad.
    // False, without a message, when nothing was registered.
    bool loadLayout(const QString& actionUuid, const QString& folder, const QString& reference);
    // Posts the layout registered for the action uuid (or the fallback template); always true.
    bool addPluginLayout(const QString& actionId, const QString& actionUuid);
    void removePluginLayout(const QString& actionId, const QString& actionUuid);
    void updatePluginLayout(const QString& actionId, const QString& actionUuid, const QJsonObject& update);

private:
    friend class LayoutProcessor;

    LayoutProcessor* m_processor = nullptr;
};
