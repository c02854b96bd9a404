#pragma once

// Debian's real OBS Studio with the module installed, in a private set of folders: its own HOME,
// configuration, temporary and runtime folders (the socket's), one scene collection and profile,
// obs-websocket on a free port as the oracle, and proxies pointing at a closed port so nothing
// leaves the machine. The test runs on an X server (xvfb-run); OBS uses its DISPLAY.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QWebSocket;

class ObsStudioFixture
{
public:
    ObsStudioFixture();
    ~ObsStudioFixture();

    bool isValid() const { return m_root.isValid(); }
    QString rootDir() const { return m_root.path(); }
    QString runtimeDir() const { return m_root.path() + QStringLiteral("/run"); }
    QString recordingDir() const { return m_root.path() + QStringLiteral("/rec"); }
    QString socketPath() const;

    // Before start: a second copy of the module, as a user may keep one, in OBS's plug-in folder
    // as "<name>/bin/64bit/<name>.so".
    bool installModuleCopy(const QString &name);
    // Starts OBS and waits for the module's load line and its socket.
    bool start(QString *error);
    // Closes OBS's main window as a user's click on its close button does; true when OBS then
    // exits by itself with code 0.
    bool quit(QString *error);
    void kill();
    bool isRunning() const { return m_obs.state() != QProcess::NotRunning; }
    // Everything OBS printed so far.
    QString log();
    // Waits until `line` appears in OBS's output `count` times.
    bool waitForLog(const QString &line, int count = 1, int ms = 30000);

    // One obs-websocket request; the response's "responseData", empty on failure.
    QJsonObject request(const QString &type, const QJsonObject &data = {});

private:
    void writeConfig();
    bool connectOracle();

    QTemporaryDir m_root;
    quint16 m_wsPort = 0;
    QProcess m_obs;
    QByteArray m_output;
    std::unique_ptr<QWebSocket> m_oracle;
    int m_requestId = 0;
};
