#pragma once

#include <obs-frontend-api.h>

#include <QObject>

class About;
class QAction;
class QTranslator;

// Wires the module into OBS: translations, the Tools-menu entry with its About dialog, the
// dispatcher and its server, and the frontend events that become state pushes.
class PluginManager : public QObject
{
    Q_OBJECT

public:
    static PluginManager &instance();
    ~PluginManager() override;

    bool initialize();
    void shutdown();
    void loadTranslations();
    void addToolsMenuItem();
    void connectObsSignals();
    void disconnectObsSignals();

    static void frontendEventCallback(enum obs_frontend_event event, void *data);

    Q_INVOKABLE void onFrontendEvent(enum obs_frontend_event event);

private:
    PluginManager();

    bool m_initialized = false;
    bool m_menuAdded = false;
    QTranslator *m_translator = nullptr;
};

Q_DECLARE_METATYPE(enum obs_frontend_event)
