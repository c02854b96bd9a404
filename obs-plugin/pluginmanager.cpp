/*
 * Brings the module up and down inside OBS and turns OBS frontend events into state pushes to
 * ActionManager. initialize() prepares data, translations and menu, hooks the OBS signals and then
 * scans the sources that already exist; shutdown() unhooks the signals before it stops
 * ActionManager. Source signals pass through small callbacks to SourceManager, while frontend
 * events come back to onFrontendEvent(), which maps them to action names for push(). m_initialized
 * guards both ends, so a repeated call does nothing.
 */
#include "pluginmanager.h"

#include "about.h"
#include "actionmanager.h"
#include "data.h"
#include "obslog.h"
#include "sourcemanager.h"

#include <obs-module.h>

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QTranslator>

namespace {
const char *const PluginVersion = "1.2.2";

// Callers pass only the last part of the id: "stream" gives an id ending in ".obsstudio.stream".
QString actionId(const char *name)
{
    return QStringLiteral("com.tavelo.tavelodeck.obsstudio.") + QLatin1String(name);
}

// Reports the actions as changed in list order, each with the same code 12; actionId() completes
// the short names.
void push(std::initializer_list<const char *> names)
{
    ActionManager &actions = ActionManager::instance();
    for (const char *name : names)
        actions.obsStateChanged(actionId(name), 12);
}
} // namespace

PluginManager &PluginManager::instance()
{
    static PluginManager manager;
    return manager;
}

PluginManager::PluginManager() : QObject(nullptr)
{
    // Qt's meta-object system must know the enum to carry it through a queued call to the
    // invokable onFrontendEvent().
    qRegisterMetaType<enum obs_frontend_event>("obs_frontend_event");
}

PluginManager::~PluginManager()
{
    // After a normal unload m_initialized is already false, so the work is not done a second time.
    if (m_initialized)
        shutdown();
}

// Returns true on both paths, so OBS keeps the module loaded. After a shutdown() the sequence can
// run again, but an installed translator and the menu entry stay and are not made twice.
bool PluginManager::initialize()
{
    if (m_initialized)
        return true;
    // The data tables hold the media progress timer, which must live on this (the UI) thread.
    DataManager::instance();
    // Comes before the menu, so that texts the About dialog translates while it is built can
    // already find the translator.
    loadTranslations();
    addToolsMenuItem();
    // Signals first, scan second: a source created between the two steps is still seen. In the
    // other order it could fall into the gap and stay unwatched.
    connectObsSignals();
    SourceManager::instance().scanExistingSources();
    obs_log(LOG_INFO, "plugin loaded successfully (version %s)", PluginVersion);
    m_initialized = true;
    return true;
}

void PluginManager::shutdown()
{
    if (!m_initialized)
        return;
    // The signals go first, so that OBS events stop coming in before ActionManager is shut down.
    disconnectObsSignals();
    // The server's thread runs module code: it ends here, while the module is still mapped.
    ActionManager::instance().shutdown();
    obs_log(LOG_INFO, "plugin unloaded (version %s)", PluginVersion);
    m_initialized = false;
}

void PluginManager::loadTranslations()
{
    const char *locale = obs_get_locale();
    // Only zh-CN goes without a translator; another locale such as de-DE, or a null one, gets the
    // en_US texts.
    if (locale && qstrcmp(locale, "zh-CN") == 0)
        return;
    if (m_translator)
        return;
    auto *translator = new QTranslator();
    if (translator->load(QStringLiteral(":/translation/en_US.qm"))) {
        // Qt does not take ownership of an installed translator, so the pointer is kept; being
        // set, it also stops a later call from installing another.
        QCoreApplication::installTranslator(translator);
        m_translator = translator;
    } else {
        delete translator;
    }
}

void PluginManager::addToolsMenuItem()
{
    // A second load without unload must not add a second entry.
    if (m_menuAdded)
        return;
    // Until the pop below, Qt translation requests go to the module's own text lookup. Without the
    // pop, OBS windows built later would use it too.
    obs_frontend_push_ui_translation(obs_module_get_string);
    auto *about = new About(static_cast<QWidget *>(obs_frontend_get_main_window()));
    obs_frontend_pop_ui_translation();
    auto *action = static_cast<QAction *>(obs_frontend_add_tools_menu_qaction(obs_module_text("Tavelo Control Deck")));
    if (action)
        QObject::connect(action, &QAction::triggered, about, &QWidget::show);
    ActionManager &actions = ActionManager::instance();
    QObject::connect(&actions, &ActionManager::updateInfo, about, &About::updateInfo);
    QObject::connect(&actions, &ActionManager::connectedState, about, &About::onConnectedState);
    m_menuAdded = true;
}

namespace {

// Gives null when the signal data has no "source" entry, hence the test in each callback below.
obs_source_t *sourceOf(calldata_t *cd) { return static_cast<obs_source_t *>(calldata_ptr(cd, "source")); }

void sourceCreateCallback(void *, calldata_t *cd)
{
    if (obs_source_t *source = sourceOf(cd))
        SourceManager::instance().handleSourceCreate(source);
}

// Removal from the scene graph counts as the end of the source.
void sourceDestroyCallback(void *, calldata_t *cd)
{
    if (obs_source_t *source = sourceOf(cd))
        SourceManager::instance().handleSourceDestroy(source);
}

void sourceRenameCallback(void *, calldata_t *cd)
{
    if (obs_source_t *source = sourceOf(cd))
        SourceManager::instance().handleSourceRename(source);
}

} // namespace

void PluginManager::connectObsSignals()
{
    obs_frontend_add_event_callback(frontendEventCallback, this);
    signal_handler_t *handler = obs_get_signal_handler();
    signal_handler_connect(handler, "source_create", sourceCreateCallback, this);
    signal_handler_connect(handler, "source_destroy", sourceDestroyCallback, this);
    // Removal and destruction share one callback, so handleSourceDestroy() can run twice for one
    // source.
    signal_handler_connect(handler, "source_remove", sourceDestroyCallback, this);
    signal_handler_connect(handler, "source_rename", sourceRenameCallback, this);
}

void PluginManager::disconnectObsSignals()
{
    // OBS finds a callback by function and data pointer together, so each pair must match the one
    // in connectObsSignals(), even though the source callbacks ignore the pointer.
    obs_frontend_remove_event_callback(frontendEventCallback, this);
    signal_handler_t *handler = obs_get_signal_handler();
    signal_handler_disconnect(handler, "source_create", sourceCreateCallback, this);
    signal_handler_disconnect(handler, "source_destroy", sourceDestroyCallback, this);
    signal_handler_disconnect(handler, "source_remove", sourceDestroyCallback, this);
    signal_handler_disconnect(handler, "source_rename", sourceRenameCallback, this);
}

void PluginManager::frontendEventCallback(enum obs_frontend_event event, void *data)
{
    if (data)
        static_cast<PluginManager *>(data)->onFrontendEvent(event);
}

// Groups the events that touch the same action; an event without a case is ignored. The event
// itself is not passed on, so started and stopped push the same name.
void PluginManager::onFrontendEvent(enum obs_frontend_event event)
{
    switch (event) {
    case OBS_FRONTEND_EVENT_STREAMING_STARTED:
    case OBS_FRONTEND_EVENT_STREAMING_STOPPED:
        push({"stream"});
        break;
    case OBS_FRONTEND_EVENT_RECORDING_STARTED:
        // Clearing precedes the push, so the state reported for addchapter follows the reset.
        ActionManager::instance().clearChapterNumber();
        push({"record", "addchapter"});
        break;
    case OBS_FRONTEND_EVENT_RECORDING_STOPPED:
        // The end of a recording also ends its pause, so recordpause is refreshed along with
        // record.
        push({"recordpause", "record", "addchapter"});
        break;
    case OBS_FRONTEND_EVENT_SCENE_CHANGED:
    case OBS_FRONTEND_EVENT_SCENE_LIST_CHANGED:
    case OBS_FRONTEND_EVENT_PREVIEW_SCENE_CHANGED:
        push({"scene"});
        break;
    case OBS_FRONTEND_EVENT_TRANSITION_CHANGED:
    case OBS_FRONTEND_EVENT_TRANSITION_LIST_CHANGED:
        push({"scenetransition"});
        break;
    case OBS_FRONTEND_EVENT_SCENE_COLLECTION_CHANGED:
    case OBS_FRONTEND_EVENT_SCENE_COLLECTION_LIST_CHANGED:
    case OBS_FRONTEND_EVENT_SCENE_COLLECTION_CLEANUP:
    case OBS_FRONTEND_EVENT_SCENE_COLLECTION_RENAMED:
        push({"scenecollection"});
        break;
    case OBS_FRONTEND_EVENT_PROFILE_CHANGED:
    case OBS_FRONTEND_EVENT_PROFILE_LIST_CHANGED:
    case OBS_FRONTEND_EVENT_PROFILE_RENAMED:
        push({"profile"});
        break;
    case OBS_FRONTEND_EVENT_REPLAY_BUFFER_STARTED:
    case OBS_FRONTEND_EVENT_REPLAY_BUFFER_STOPPED:
        push({"replaybuffer"});
        break;
    case OBS_FRONTEND_EVENT_STUDIO_MODE_ENABLED:
    case OBS_FRONTEND_EVENT_STUDIO_MODE_DISABLED:
        push({"studiomode"});
        break;
    case OBS_FRONTEND_EVENT_RECORDING_PAUSED:
    case OBS_FRONTEND_EVENT_RECORDING_UNPAUSED:
        push({"recordpause"});
        break;
    case OBS_FRONTEND_EVENT_VIRTUALCAM_STARTED:
    case OBS_FRONTEND_EVENT_VIRTUALCAM_STOPPED:
        push({"virtualcam"});
        break;
    case OBS_FRONTEND_EVENT_EXIT:
        // OBS tears its sources and outputs down after this; nothing may be pushed from them.
        ActionManager::instance().stopPushes();
        break;
    default:
        break;
    }
}
