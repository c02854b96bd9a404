// The catalogue's answers to the application's own "ai-projects" and "ai-sessions" requests.
// Kept apart from the catalogue itself, which tstudio-cli links without the dispatcher.

#include "aisessioncatalog.h"
#include "clicommanddispatcher.h"

void AiSessionCatalog::registerHandlers(CliCommandDispatcher* dispatcher)
{
    if (!dispatcher)
        return;
    dispatcher->registerAiProjectsHandler([](const CliProtocol::AiProjectsRequest& request) {
        return listProjects(request.agentId, request.home, request.limit);
    });
    dispatcher->registerAiSessionsHandler([](const CliProtocol::AiSessionsRequest& request) {
        return listSessions(request.agentId, request.projectId, request.home, request.limit);
    });
    // Listing walks the agents' session files; hook events on other connections must not wait.
    dispatcher->setRunsInBackground(CliProtocol::aiProjectsAction());
    dispatcher->setRunsInBackground(CliProtocol::aiSessionsAction());
}
