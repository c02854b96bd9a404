#pragma once

#include <QJsonObject>
#include <QString>

class CliCommandDispatcher;

// Lists the projects and sessions of the AI coding agents "claude-code" and "codex" from the
// session files they keep below the user's home folder. Stateless: every call reads the folders
// and files anew and answers with one JSON object; it neither logs nor throws.
class AiSessionCatalog
{
public:
    AiSessionCatalog() = delete;

    // {"agent_id", "projects": [...]}, plus "error": "Unsupported agent." for an unknown agent.
    // An empty (or blank) home means the user's home folder; a limit of 0 or less means all.
    static QJsonObject listProjects(const QString& agentId, const QString& home, int limit);
    // {"agent_id", "project_id" (when given), "sessions": [...]}; an empty project id lists the
    // sessions of every project.
    static QJsonObject listSessions(const QString& agentId, const QString& projectId,
                                    const QString& home, int limit);
    // The newest session with that id, preferring one whose cwd equals cwd; an empty object
    // when none matches.
    static QJsonObject findSession(const QString& agentId, const QString& sessionId,
                                   const QString& cwd, const QString& home);
    // Makes the catalogue the handler of the server's "ai-projects" and "ai-sessions" requests;
    // part of the application only. A null dispatcher is ignored.
    static void registerHandlers(CliCommandDispatcher* dispatcher);
};
