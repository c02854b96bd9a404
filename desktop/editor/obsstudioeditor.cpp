#include "obsstudioeditor.h"

#include "itembeanprofile.h"
#include "nativepluginmanager.h"

#include <QVariant>

ObsStudioEditor::ObsStudioEditor(QWidget* parent) : ObsStudioEditor(nullptr, parent) {}

ObsStudioEditor::ObsStudioEditor(PluginManager* plugins, QWidget* parent)
    : BaseEditor(parent), m_plugins(plugins ? plugins : PluginManager::instance())
{
}

ObsStudioEditor::~ObsStudioEditor()
{
    // The plug-in forgets its widget before the frame deletes it.
    ObsStudioEditor::profileAboutToChange();
}

PluginActionRef ObsStudioEditor::actionRef() const
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    PluginActionRef ref;
    ref.uuid = profile->m_actionUuid;
    ref.actionid = profile->m_actionId;
    ref.key = profile->getKey();
    return ref;
}

void ObsStudioEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    if (!profile)
        return;
    PluginWidgetRequest request;
    request.ref = actionRef();
    request.context.mode = profile->isExecutableMultiFlowProfile() ? 1 : 0;
    QWidget* widget = m_plugins->widget(request);
    if (!widget)
        return;
    const PluginActionPayload payload{request.ref, GetActionParam(), QString()};
    m_plugins->addAction(payload);
    m_plugins->updateParam(payload);
    insertChild(widget);
}

void ObsStudioEditor::profileAboutToChange()
{
    if (getProfile())
        m_plugins->removeWidget(actionRef());
    clearChildWidget();
}

int ObsStudioEditor::AlignTitleWidth(int width)
{
    QWidget* child = childWidget();
    if (!child)
        return -1;
    const QList<QWidget*> listed = child->property("WIDGET_LIST").value<QList<QWidget*>>();
    int widest = 0;
    for (QWidget* widget : listed) {
        if (widget && widget->isVisibleTo(this))
            widest = qMax(widest, widget->sizeHint().width());
    }
    if (widest > 0 && widest < width) {
        for (QWidget* widget : listed) {
            if (widget && widget->isVisibleTo(this))
                widget->setMinimumWidth(width);
        }
        return -1;
    }
    return widest;
}
