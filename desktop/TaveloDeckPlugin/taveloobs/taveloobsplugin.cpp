/*
 * Passes the host's calls straight to a TaveloOBSManager and its signals back out, keeping no
 * state besides the manager itself. The connections are made in the constructor, so a signal the
 * manager emits while it is still being constructed is not relayed.
 */
#include "taveloobsplugin.h"

#include "taveloobsmanager.h"

// The manager gets no QObject parent because the shared pointer owns it; a parent as well would
// make two owners that both delete it.
TaveloOBSPlugin::TaveloOBSPlugin(QObject *parent) : DeclareInterface(parent), m_manager(new TaveloOBSManager())
{
    // connect() takes plain pointers, so this one is borrowed for the wiring and ownership stays
    // with m_manager.
    TaveloOBSManager *manager = m_manager.data();
    connect(manager, &TaveloOBSManager::paramChanged, this, &TaveloOBSPlugin::emitParamUpdate);
    connect(manager, &TaveloOBSManager::state, this, &TaveloOBSPlugin::emitStateUpdate);
    connect(manager, &TaveloOBSManager::title, this, &TaveloOBSPlugin::emitTitleUpdate);
    connect(manager, &TaveloOBSManager::viewParamChanged, this, &TaveloOBSPlugin::emitViewParamUpdate);
    connect(manager, &TaveloOBSManager::runtimeIconChanged, this, &TaveloOBSPlugin::emitRuntimeIconUpdate);
    connect(manager, &TaveloOBSManager::unavailable, this, &TaveloOBSPlugin::emitUnavailableUpdate);
}

TaveloOBSPlugin::~TaveloOBSPlugin() = default;

QWidget *TaveloOBSPlugin::actionWidget(const PluginWidgetRequest &request) { return m_manager->actionWidget(request); }

void TaveloOBSPlugin::removeWidget(const PluginActionRef &ref) { m_manager->removeWidget(ref); }

void TaveloOBSPlugin::actionRun(const PluginActionPayload &payload) { m_manager->actionRun(payload); }

void TaveloOBSPlugin::updateParam(const PluginActionPayload &payload) { m_manager->updateParam(payload); }

void TaveloOBSPlugin::addAction(const PluginActionPayload &payload) { m_manager->addAction(payload); }

void TaveloOBSPlugin::clear(const PluginClearRequest &request) { m_manager->clear(request); }

void TaveloOBSPlugin::setActive(const PluginActiveRequest &request) { m_manager->setActive(request); }

void TaveloOBSPlugin::keyEvent(const PluginKeyEventRequest &request) { m_manager->keyEvent(request); }
