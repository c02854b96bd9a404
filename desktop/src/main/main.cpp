#include <pluginwidget.h>
#include <profilewidget.h>
#include <profilewidgetpresetpanel.h>
#include <settingscheckbox.h>
#include <settingstextbutton.h>
#include <settingdialog.h>
#include <settingspanelpages.h>
#include <tavelodeck.h>
#include <taveloapplication.h>
#include <taveloenv.h>
#include <localsocketname.h>

#include <QWebEngineProfile>

#include <unistd.h>

int main(int argc, char *argv[])
{
    TaveloEnv::pinLocalTimeZone();
    // No Chromium flags: the web engine keeps its default web security.
    TaveloEnv::Instance().parsingEnv(argc, argv);
    if (TaveloEnv::Instance().m_webRemoteDebug)
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", TaveloEnv::Instance().m_webRemotePort.toUtf8());
    TaveloEnv::registerTikoraUrlScheme();
    // The web engine's sandbox cannot start for the superuser; without this the engine aborts.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // Web views share the application's graphics context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The installed-plug-in panel sits above the settings library; the program, which links
    // both, tells the settings how to make it.
    const auto pluginPanel = [](QWidget *parent) -> QWidget * { return new PluginWidget(parent); };
    SettingsPluginPage::setPanelFactory(pluginPanel);
    SettingDialog::setPluginPanelFactory(pluginPanel);
    // Web pages are asked in the interface language the window chooses at start-up.
    InterfaceTranslators::setWebLanguageSink([](const QString &language) {
        QWebEngineProfile::defaultProfile()->setHttpAcceptLanguage(language);
    });
    SettingsPresetPage::setPanelFactory([](QWidget *parent) { return new ProfileWidgetPresetPanel(parent); });
    ProfileWidget::setControlFactories([](QWidget *parent) { return new SettingsTextButton(parent); },
                                       [](QWidget *parent) { return new SettingsCheckbox(parent); });

    TaveloApplication app(LocalSocketName::applicationInstanceId(), argc, argv);
    const int code = app.exec();
    if (code == 888)
        TaveloApplication::relaunchSelf();
    return code;
}
