#pragma once

// The set-up every end-to-end run shares: a private root with the deck program's board files and
// the application's data, config, cache and runtime folders; the deck program `TaveloDeckKey` on
// its simulated link, behind a LinkTap where the application looks for simulated decks (or, for
// a run without the application, straight where a host finds it); the application `TaveloDeck`
// started on that root; profile files written as the application stores them; and the clean-up.
// It uses no Qt Test macro, so a benchmark can use it as well as a test.

#include "decklinktap.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <testpeer.h>

namespace e2e {

// Each program an end-to-end test starts ends with the test process (testpeer.h).
using testpeer::endWithTest;

// The deck's serial as its board reports it; its product code QZ31 makes it a Q310.
inline const QString kDeckSerial = QStringLiteral("01tavqz3100000001");

struct DeckOptions
{
    QString serial = kDeckSerial;
    QString platform = QStringLiteral("offscreen");
    // The deck program writes its own log (board/userdata/logs/log.txt) only without the CTest
    // logging rules, so a test that follows that log drops them.
    bool ownLogRules = false;
    bool quiet = false;  // output to the null device instead of the test's
    bool tapped = true;  // behind the tap; else its link is the simulated deck itself
};

struct AppOptions
{
    QString platform = QStringLiteral("offscreen");
    QStringList arguments{QStringLiteral("--NOCOUNT"), QStringLiteral("--log")};
    // Replaces the logging rules the test inherits; an empty string keeps them.
    QString loggingRules;
    bool ownLogRules = false;  // the application's own log settings: no rules at all
    bool quiet = false;
    // The application's output (its log lines, with --log) appended to this file instead of the
    // test's, for a test that follows the log.
    QString outputFile;
    QMap<QString, QString> environment;  // on top of the fixture's own
    // A certificate authority (PEM file) the application trusts as the system's own: it runs in a
    // private mount namespace whose system certificate folder holds only this authority, so the
    // machine's store stays as it is. Needs `unshare` with mount rights; see canTrustAuthority().
    QString trustedAuthority;
    QString program;       // the application's program; the built one when empty
    QStringList launcher;  // a command the application is started through, its arguments after it
};

class DeckAppFixture
{
public:
    DeckAppFixture();
    ~DeckAppFixture();
    DeckAppFixture(const DeckAppFixture&) = delete;
    DeckAppFixture& operator=(const DeckAppFixture&) = delete;

    // Creates the folders; false (and errorString()) when the root cannot be made.
    bool init();
    QString errorString() const { return m_error; }

    QString rootPath() const { return m_root.path(); }
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    QString boardPath() const { return m_board; }
    QString dataHome() const { return m_data; }             // XDG_DATA_HOME
    QString dataRoot() const;                               // the application's own data folder
    QString configHome() const { return path(QStringLiteral("config")); }
    QString decksFolder() const { return m_decks; }         // TAVELODECK_SIMULATED_DECKS

    // Board files for the serial, then the deck program; waits until its link is served, and
    // starts (or plugs in again) the tap. False with errorString() when it does not come up.
    bool startDeck(const DeckOptions& options = {});
    // Ends the deck program and unplugs the tap, as a deck pulled from its cable.
    bool stopDeck();
    QProcess& deck() { return m_deck; }

    bool startApp(const AppOptions& options = {});
    // Options for a start whose output, with the lines of its decks' link, goes to logFile.
    static AppOptions deckLogged(const QString& logFile);
    // Whether startApp can give the application a trusted authority on this machine.
    static bool canTrustAuthority();
    bool stopApp(int timeoutMs = 30000);
    QProcess& app() { return m_app; }
    QProcessEnvironment appEnvironment(const AppOptions& options) const;
    // A copy of the built application's bundle in the root: its program a file of its own (the
    // program finds its frameworks and resources beside the path it was started from), the rest
    // linked to the built bundle, and the frameworks named in `frameworks` (file name to file)
    // replaced. Returns the copy's program, empty with errorString() when it cannot be made.
    QString copyBundle(const QMap<QString, QString>& frameworks);

    decktap::LinkTap& tap() { return m_tap; }

    // Ends both programs and the tap; with dumpLink the link's frames are printed first, for a
    // run that did not get through.
    void stopAll(bool dumpLink);
    void dumpLink() const;

    // The deck program's files.
    QString deckLog() const;
    QString deckPage() const;  // manifest of the page package the deck unpacked last
    // The application's device file, empty when it has none yet.
    QString deviceFile() const;

    // Waits, handling events, until the condition holds; false on timeout.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs);

    // Marks the data root as an installation of the application under test: a start then takes
    // it as its own and imports no default profile set beside the profiles a test seeded.
    bool markInstalled() const;

    // Profile files as the application stores them.
    static QJsonObject keyAction(const QString& actionId, const QString& text, const QJsonObject& param = {},
                                 const QString& icon = {});
    static QJsonObject keypadPage(const QJsonObject& actions);
    // Writes a profile of these pages (each a keypad page) for the device (the deck unless
    // another serial and model are given), the first page current, and returns its folder. Page
    // ids given in pageIds (one per page) are used, else new ones are made and handed back; a
    // folder from newProfileFolder() may be given, else one is made.
    QString writeProfile(const QList<QJsonObject>& pages, const QString& name = QStringLiteral("Default Profile"),
                         const QString& serial = kDeckSerial, QStringList* pageIds = nullptr,
                         const QString& folder = {}, const QString& model = QStringLiteral("Q310")) const;
    QString newProfileFolder() const;
    // Makes the page current in the profile's manifest, as the window stores the user's choice.
    static bool setCurrentPage(const QString& profile, const QString& pageId);
    // The folder a page of a profile keeps its files in.
    static QString pageFolder(const QString& profile, const QString& pageId);

    static bool writeFile(const QString& path, const QByteArray& bytes);

private:
    QTemporaryDir m_root;
    QString m_board;
    QString m_data;
    QString m_decks;
    QString m_deckLink;
    QString m_error;
    DeckOptions m_deckOptions;
    QProcess m_deck;
    QProcess m_app;
    decktap::LinkTap m_tap;
    bool m_tapStarted = false;
};

}  // namespace e2e
