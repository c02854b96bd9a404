#include "includegraph.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace IncludeGraph;

namespace {

// The desktop application's folders and their layers. Lowest first: ground (shared types and the
// deck link), core (services without windows), components (widgets, dialogs, editors, panels,
// native plug-ins), the main window, the shell (application object and entry point). The longest
// matching folder decides; a folder that is not listed fails the test until it is given a layer.
const QList<FolderLayer> kDesktopLayers = {
    // The shared types, tables, utilities and event bus, with the key machinery (keys/).
    {QStringLiteral("desktop/common/"), Ground},
    // The deck HID transport and its frames.
    {QStringLiteral("desktop/DeckSDK/"), Ground},
    // The compiled interface translations; nothing but resources.
    {QStringLiteral("desktop/translations/"), Ground},
    // The command-line protocol library, built into tstudio-cli as well.
    {QStringLiteral("desktop/cli/cli-common/"), Ground},
    // Device configuration and control registry, action model, profile store, action engine,
    // icons, plug-in host, platform services, analytics, log upload, the dial SDK bridge and the
    // accessories' messages and upgrades.
    {QStringLiteral("desktop/core/"), Core},
    // Board view, widget kit and dialogs, icon library, catalogue and profile panels, settings,
    // guides, rings, desk clock module, marketplace and account.
    {QStringLiteral("desktop/component/"), Components},
    // The action editors and the system-action editors.
    {QStringLiteral("desktop/editor/"), Components},
    {QStringLiteral("desktop/src/main/editor/"), Components},
    // The accessory panels.
    {QStringLiteral("desktop/kevrakey/"), Components},
    {QStringLiteral("desktop/dial/"), Components},
    // The native plug-ins and the OBS bridge.
    {QStringLiteral("desktop/TaveloDeckPlugin/"), Components},
    // The command-line server and its manager, which the main window and the shell use.
    {QStringLiteral("desktop/cli/cli-server/"), Components},
    {QStringLiteral("desktop/cli/cli-manager/"), Components},
    // The main window and its close companions.
    {QStringLiteral("desktop/tavelodeck/"), MainWindow},
    // The application object, start-up options, context and logs; the entry point and the tray
    // icon (src/main/); the build-time programs that take in the libraries (tools/).
    {QStringLiteral("desktop/application/"), Shell},
    {QStringLiteral("desktop/src/main/"), Shell},
    {QStringLiteral("desktop/tools/"), Shell},
};

// What the sibling programs take of desktop/: header-only, Qt Core only pieces, and the protocol
// library that both the application and tstudio-cli are built with.
const QStringList kSharedWithSiblings = {
    QStringLiteral("desktop/common/localframe.h"),      // frame of the local JSON channels (OBS module)
    QStringLiteral("desktop/common/localpeer.h"),       // peer check of the local sockets (OBS module)
    QStringLiteral("desktop/common/localsocketname.h"), // socket folder (OBS module, tstudio-cli)
    QStringLiteral("desktop/common/hidapiguard/hidapiguard.h"), // process-wide hidapi lock (dial SDK)
    QStringLiteral("desktop/common/threadname/threadname.h"),   // thread names (dial SDK)
    QStringLiteral("desktop/cli/cli-common/"),          // command-line protocol (tstudio-cli)
    // The other way: the interface of the desk clock's Bluetooth LE plug-in, which the
    // application loads the plug-in through.
    QStringLiteral("ble-plugin/tavelozqbleinterface.h"),
};

// Upward includes that follow from where the layout puts a file: the file stays there, and the
// design has the lower file use it. Everything else that ran upward was moved or inverted.
const QList<Exception> kExceptions = {
    // The key tiles (ItemBeanView, ItemBeanButton, ItemBeanButtonKey, ItemBeanButtonEditor) are
    // board widgets, built into the board view's library; the layout puts them beside the action
    // model they show, and from there they use the board, its form, the widget kit and the icon
    // library.
    {{QStringLiteral("desktop/core/itembean/itembeanview.h"), QStringLiteral("desktop/core/itembean/itembeanview.cpp"),
      QStringLiteral("desktop/core/itembean/itembeanbutton.h"),
      QStringLiteral("desktop/core/itembean/itembeanbutton.cpp"),
      QStringLiteral("desktop/core/itembean/itembeanbuttonkey.h"),
      QStringLiteral("desktop/core/itembean/itembeanbuttonkey.cpp"),
      QStringLiteral("desktop/core/itembean/itembeanbuttoneditor.h"),
      QStringLiteral("desktop/core/itembean/itembeanbuttoneditor.cpp")},
     QStringLiteral("desktop/component/"),
     QStringLiteral("key tiles placed beside the action model")},
    // The profile and page manifest records and the knob parameters sit in
    // component/deckboard/base/; the profile store, the control registry's records, the action
    // model's serializer and the action engine's knob handling read them.
    {{QStringLiteral("desktop/core/profilemanager/"), QStringLiteral("desktop/core/devicecontrol/"),
      QStringLiteral("desktop/core/itembean/"), QStringLiteral("desktop/core/ActionManager/")},
     QStringLiteral("desktop/component/deckboard/base/"),
     QStringLiteral("page records and knob parameters placed with the board")},
    // The error table (Error::Code) of account, plug-in loading and installation sits with the
    // account; the plug-in host reports its loading errors with it.
    {{QStringLiteral("desktop/core/plugin/")}, QStringLiteral("desktop/component/account/error.h"),
     QStringLiteral("error table placed with the account")},
    // The accessory upgrade manager sits in core and the firmware update dialog with the widget
    // kit; each upgrade run creates the dialog, drives it and waits for it in a local event loop.
    {{QStringLiteral("desktop/core/kevraota/")}, QStringLiteral("desktop/component/widgets/firmwareupdatedialog.h"),
     QStringLiteral("upgrade runs drive the firmware update dialog")},
    // The upgrade manager downloads firmware with the marketplace's downloader.
    {{QStringLiteral("desktop/core/kevraota/")}, QStringLiteral("desktop/component/widgets/downloadfilehttp.h"),
     QStringLiteral("firmware comes through the marketplace's downloader")},
    // The application context sits in application/. The main window is its string collection
    // (it derives from AppContext::AppStringCollection and registers itself), and the settings
    // window's application port reads and writes the context's settings.
    {{QStringLiteral("desktop/tavelodeck/"),
      QStringLiteral("desktop/component/settings/settingsapplicationcontext.cpp")},
     QStringLiteral("desktop/application/appcontext.h"),
     QStringLiteral("the window is the context's string collection; the settings port edits the context")},
    // The settings window's log button flushes the log writer, which sits in application/.
    {{QStringLiteral("desktop/component/settings/settingsapplicationcontext.cpp")},
     QStringLiteral("desktop/application/applog.h"), QStringLiteral("the settings port flushes the log")},
    // The start-up options sit in application/ and are read where they act: the main window
    // (--agent-hook, --doubleClick, the plug-in host's options) and the plug-in page (--pluginLoad,
    // --log and the stored debug log mode).
    {{QStringLiteral("desktop/tavelodeck/"), QStringLiteral("desktop/component/widgets/pluginwidget.cpp")},
     QStringLiteral("desktop/application/taveloenv.h"), QStringLiteral("start-up options read where they act")},
    // The command-line manager belongs to the application object; the main window reaches it
    // through TaveloApplicationAccessor, declared with the application object.
    {{QStringLiteral("desktop/tavelodeck/agentsync.cpp")},
     QStringLiteral("desktop/application/taveloapplication.h"),
     QStringLiteral("the window reaches the application's command-line manager")},
    // The tray icon sits in src/main/; the main window builds it while it starts, and the
    // settings window shows or hides it.
    {{QStringLiteral("desktop/tavelodeck/tavelodeck.cpp"),
      QStringLiteral("desktop/component/settings/settingsapplicationcontext.cpp")},
     QStringLiteral("desktop/src/main/trayicon/trayicon.h"),
     QStringLiteral("the window builds the tray icon; the settings show or hide it")},
};

Rules projectRules()
{
    return {{QStringLiteral("desktop"), QStringLiteral("device"), QStringLiteral("dialsdk"), QStringLiteral("obs-plugin"),
             QStringLiteral("tstudio-cli"), QStringLiteral("relauncher"), QStringLiteral("ble-plugin")},
            kDesktopLayers,
            kSharedWithSiblings,
            kExceptions};
}

bool writeFile(const QString &root, const QString &path, const QByteArray &text)
{
    const QString full = QDir(root).filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

class tst_Layering : public QObject
{
    Q_OBJECT
private slots:
    void checker_data();
    void checker();
    void unusedException();
    void sourceTree();
};

void tst_Layering::checker_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("violation");

    const QString upward = QStringLiteral("desktop/core/x.cpp:2 includes desktop/tavelodeck/window.h: desktop/core/x.cpp "
                                          "(core) includes desktop/tavelodeck/window.h (main window), a higher layer");
    QTest::newRow("core includes the window") << "desktop/core/x.cpp" << QByteArray("#pragma once\n#include <window.h>\n")
                                              << upward;
    QTest::newRow("quoted name found on the include roots")
        << "desktop/core/x.cpp" << QByteArray("\n#include \"window.h\"\n") << upward;
    QTest::newRow("relative path") << "desktop/core/x.cpp" << QByteArray("\n  #  include \"../tavelodeck/window.h\"\n")
                                   << upward;
    QTest::newRow("window includes core") << "desktop/tavelodeck/x.cpp" << QByteArray("#include <service.h>\n")
                                          << QString();
    QTest::newRow("same layer") << "desktop/core/x.cpp" << QByteArray("#include \"service.h\"\n") << QString();
    QTest::newRow("ground includes core by folder")
        << "desktop/common/x.h" << QByteArray("#include <core/service.h>\n")
        << "desktop/common/x.h:1 includes desktop/core/service.h: desktop/common/x.h (ground) includes "
           "desktop/core/service.h (core), a higher layer";
    QTest::newRow("generated form") << "desktop/core/x.cpp" << QByteArray("#include \"ui_form.h\"\n")
                                    << "desktop/core/x.cpp:1 includes desktop/tavelodeck/ui_form.h: desktop/core/x.cpp "
                                       "(core) includes desktop/tavelodeck/ui_form.h (main window), a higher layer";
    QTest::newRow("not a project file") << "desktop/core/x.cpp" << QByteArray("#include <QString>\n#include \"x.moc\"\n")
                                        << QString();
    QTest::newRow("listed exception") << "desktop/core/allowed.cpp" << QByteArray("#include <window.h>\n") << QString();
    QTest::newRow("sibling takes a shared header")
        << "obs-plugin/x.cpp" << QByteArray("#include <shared.h>\n") << QString();
    QTest::newRow("sibling takes its own file of a desktop name")
        << "obs-plugin/x.cpp" << QByteArray("#include <service.h>\n") << QString();
    QTest::newRow("sibling takes another desktop header")
        << "obs-plugin/x.cpp" << QByteArray("#include <types.h>\n")
        << "obs-plugin/x.cpp:1 includes desktop/common/types.h: the program obs-plugin/ includes from the program "
           "desktop/; of desktop/ the other programs include only the headers made to be shared "
           "(desktop/common/shared.h, obs-plugin/published.h)";
    QTest::newRow("desktop takes a sibling's header")
        << "desktop/component/x.cpp" << QByteArray("#include <obsonly.h>\n")
        << "desktop/component/x.cpp:1 includes obs-plugin/obsonly.h: the program desktop/ includes from the program "
           "obs-plugin/; of desktop/ the other programs include only the headers made to be shared "
           "(desktop/common/shared.h, obs-plugin/published.h)";
    QTest::newRow("desktop takes a sibling's shared header")
        << "desktop/component/x.cpp" << QByteArray("#include <published.h>\n") << QString();
    QTest::newRow("shared header includes an unshared one")
        << "desktop/common/shared.h" << QByteArray("#include <types.h>\n")
        << "desktop/common/shared.h:1 includes desktop/common/types.h: a header shared with the other programs "
           "includes one that is not shared, so they could not build it";
    QTest::newRow("name in two layers")
        << "desktop/component/x.cpp" << QByteArray("#include <twice.h>\n")
        << "desktop/component/x.cpp:1 includes \"twice.h\", a name several files in different layers or programs "
           "have (desktop/common/twice.h, desktop/tavelodeck/twice.h): include it by a path that names one";
    QTest::newRow("folder without a layer")
        << "desktop/newpiece/x.cpp" << QByteArray("#include <service.h>\n")
        << "desktop/newpiece/x.cpp: its folder has no layer; give the folder one in the layer table";
}

// The checker on a small tree of its own, so that a fault in it cannot pass the real tree silently.
void tst_Layering::checker()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, text);
    QFETCH(QString, violation);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QMap<QString, QByteArray> tree = {
        {QStringLiteral("desktop/common/types.h"), "#pragma once\n"},
        {QStringLiteral("desktop/common/shared.h"), "#pragma once\n#include <QString>\n"},
        {QStringLiteral("desktop/common/twice.h"), "#pragma once\n"},
        {QStringLiteral("desktop/core/service.h"), "#pragma once\n#include <types.h>\n"},
        {QStringLiteral("desktop/tavelodeck/window.h"), "#pragma once\n#include <service.h>\n"},
        {QStringLiteral("desktop/tavelodeck/twice.h"), "#pragma once\n"},
        {QStringLiteral("desktop/tavelodeck/form.ui"), "<ui/>\n"},
        {QStringLiteral("obs-plugin/service.h"), "#pragma once\n"},
        {QStringLiteral("obs-plugin/obsonly.h"), "#pragma once\n"},
        {QStringLiteral("obs-plugin/published.h"), "#pragma once\n"},
    };
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        QVERIFY(writeFile(root.path(), it.key(), it.value()));
    QVERIFY(writeFile(root.path(), path, text));

    const Rules rules{{QStringLiteral("desktop"), QStringLiteral("obs-plugin")},
                      {{QStringLiteral("desktop/common/"), Ground},
                       {QStringLiteral("desktop/core/"), Core},
                       {QStringLiteral("desktop/component/"), Components},
                       {QStringLiteral("desktop/tavelodeck/"), MainWindow}},
                      {QStringLiteral("desktop/common/shared.h"), QStringLiteral("obs-plugin/published.h")},
                      {{{QStringLiteral("desktop/core/allowed.cpp")},
                        QStringLiteral("desktop/tavelodeck/window.h"),
                        QStringLiteral("fixture")}}};
    const Result result = check(root.path(), rules);
    if (violation.isEmpty())
        QVERIFY2(result.violations.isEmpty(), qPrintable(result.violations.join(QLatin1Char('\n'))));
    else
        QCOMPARE(result.violations, QStringList{violation});
}

void tst_Layering::unusedException()
{
    QTemporaryDir root;
    QVERIFY(writeFile(root.path(), QStringLiteral("desktop/core/x.cpp"), "#include <QString>\n"));
    const Rules rules{{QStringLiteral("desktop")},
                      {{QStringLiteral("desktop/core/"), Core}},
                      {},
                      {{{QStringLiteral("desktop/core/x.cpp")}, QStringLiteral("desktop/tavelodeck/"), QStringLiteral("gone")}}};
    const Result result = check(root.path(), rules);
    QVERIFY(result.violations.isEmpty());
    QCOMPARE(result.unusedExceptions.size(), 1);
    QCOMPARE(result.unusedExceptions.first().reason, QStringLiteral("gone"));
}

void tst_Layering::sourceTree()
{
    const Result result = check(QStringLiteral(TAVELO_SOURCE_DIR), projectRules());
    // One line each: a failure message alone would be cut short.
    for (const QString &violation : result.violations)
        qWarning().noquote() << violation;
    QVERIFY2(result.violations.isEmpty(),
             qPrintable(QStringLiteral("%1 includes break the layers, listed above").arg(result.violations.size())));
    for (const Exception &exception : result.unusedExceptions)
        qWarning().noquote() << "No include needs the exception for" << exception.to << "any more:" << exception.reason;
    QVERIFY2(result.unusedExceptions.isEmpty(), "exceptions no include needs, listed above");
    // The tree has thousands of includes of its own files; a handful would mean the names no
    // longer resolve and nothing was really checked.
    QVERIFY2(result.includesChecked > 1000, qPrintable(QString::number(result.includesChecked)));
}

QTEST_GUILESS_MAIN(tst_Layering)
#include "tst_layering.moc"
