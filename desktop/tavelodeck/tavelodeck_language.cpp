// Interface language of the main window: the translators of the chosen language, installed before
// the form is built, the switch from the settings (which takes effect by a restart) and the
// retranslation of the forms that are open.
#include "tavelodeck.h"

#include <common.h>
#include <confirmdialogimpl.h>
#include <decktypes.h>
#include <otaactivitygate.h>
#include <settingdialog.h>
#include <settingdialogform.h>
#include <settingspanelpages.h>
#include <settingsstylepage.h>
#include <settingswindow.h>
#include <time_widget.h>
#include <translatorresources.h>

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

namespace {

// Drops one of the window's translators: out of the application and deleted.
void dropTranslator(QTranslator *&translator)
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

// A translator for one resource file, installed; null (and a debug line) when it does not load.
QTranslator *loadAndInstall(const QString &path, const QString &failure)
{
    auto *translator = new QTranslator(qApp);
    if (!translator->load(path, QString(), QString(), QString())) {
        qCDebug(lcMainWindow).noquote() << failure;
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace

TaveloDeck::WebLanguageSink &TaveloDeck::webLanguageSink()
{
    static WebLanguageSink sink;
    return sink;
}

void TaveloDeck::setWebLanguageSink(WebLanguageSink sink)
{
    webLanguageSink() = std::move(sink);
}

QString TaveloDeck::translationFileCode(const QString &code)
{
    if (code.startsWith(QLatin1String("zh")) && code != QLatin1String("zh_CN"))
        return QStringLiteral("zh_HK");
    return code.section(QLatin1Char('_'), 0, 0);
}

QString TaveloDeck::qtTranslationFile(const QString &code)
{
    static const QMap<QString, QString> files = {
        {QStringLiteral("zh_CN"), QStringLiteral("qtbase_zh_CN.qm")}, {QStringLiteral("en_US"), QStringLiteral("qtbase_en.qm")},
        {QStringLiteral("de_DE"), QStringLiteral("qtbase_de.qm")},    {QStringLiteral("ja_JP"), QStringLiteral("qtbase_ja.qm")},
        {QStringLiteral("zh_HK"), QStringLiteral("qtbase_zh_TW.qm")}, {QStringLiteral("pt_PT"), QStringLiteral("qtbase_pt_BR.qm")},
        {QStringLiteral("es_ES"), QStringLiteral("qtbase_es.qm")},    {QStringLiteral("ko_KR"), QStringLiteral("qtbase_ko.qm")},
    };
    const QString file = files.value(code);
    return file.isEmpty() ? QString() : QStringLiteral(":%1/%2").arg(translatorResourceFolder(), file);
}

QString TaveloDeck::applicationTranslationFile(const QString &code)
{
    return QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), translationFileCode(code));
}

void TaveloDeck::initTranslator()
{
    // Without an application context there is no stored choice: the system's language decides.
    AppContext *context = Common::getAppContext();
    const QString code = context ? context->getLanguageCode()
                                 : AppContext::mapLocale(QLocale::system().uiLanguages().value(0));
    qCDebug(lcMainWindow) << "Using system language:" << code;
    if (webLanguageSink())
        webLanguageSink()(LOCALE_FORMAT_MAP.value(code, QStringLiteral("en-US")));
    switchToLanguage(code);
}

void TaveloDeck::switchToLanguage(const QString &code)
{
    dropTranslators();

    const QString fileCode = translationFileCode(code);
    // Texts that a language has not translated yet show in English, never in the Chinese of the
    // source: English goes in first, so the chosen language is asked before it.
    if (fileCode != QLatin1String("zh") && fileCode != QLatin1String("zh_HK") && fileCode != QLatin1String("en")) {
        m_englishTranslator = loadAndInstall(applicationTranslationFile(QStringLiteral("en_US")),
                                             QStringLiteral("Failed to load translation for en"));
    }
    m_appTranslator = loadAndInstall(applicationTranslationFile(code),
                                     QStringLiteral("Failed to load translation for ") + fileCode);
    qCDebug(lcMainWindow) << "------------------------------ locale =" << code;

    const QString qtFile = qtTranslationFile(code);
    if (qtFile.isEmpty())
        qCDebug(lcMainWindow).noquote() << "Def translation file for " + code << "is not exist";
    else
        m_qtTranslator = loadAndInstall(qtFile, QStringLiteral("Failed to load Def translation for ") + code);

    if (AppContext *context = Common::getAppContext())
        context->setLanguageCode(code);
    else
        m_language = code;
    TimeWidget::setLanguage(code);
}

void TaveloDeck::onSwitchLang(QString langCountry)
{
    // A restart would end a firmware upgrade half way.
    if (OtaActivityGate::instance()->isActive()) {
        qCWarning(lcMainWindow) << "Language switch to" << langCountry << "refused: a firmware upgrade is running";
        auto *notice = new ConfirmDialogImpl(DialogNotice, this);
        notice->setObjectName(QStringLiteral("switchLanguageRefused"));
        notice->setContent(tr("固件升级进行中，请在升级完成后再切换语言。"));
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->show();
        return;
    }
    auto *question = new ConfirmDialogImpl(DialogQuestion, this);
    question->setObjectName(QStringLiteral("switchLanguageQuestion"));
    question->setContent(tr("请重新启动软件以完成语言切换功能！"));
    const int result = question->exec();
    delete question;
    if (result != QDialog::Accepted)
        return;
    qCDebug(lcMainWindow) << "switch language to:" << langCountry;
    switchToLanguage(langCountry);
    restartApplication();
}

void TaveloDeck::restartApplication()
{
    hide();
    // 888 makes the application object start the application again, which then reads the stored
    // language.
    QCoreApplication::exit(888);
}

void TaveloDeck::updateUiForTranslator()
{
    applyMainFormTexts();
    if (m_preferences) {
        m_preferences->form().retranslateUi(m_preferences);
        // The plug-in panel sits above the libraries of the window; it is reached by name.
        for (QWidget *widget : m_preferences->findChildren<QWidget *>()) {
            if (widget->inherits("PluginWidget"))
                QMetaObject::invokeMethod(widget, "refreshDebugLogMode");
        }
    }
    if (auto *settings = findChild<SettingsWindow *>()) {
        if (SettingsPluginPage *page = settings->pluginPage())
            page->updateTranslations();
        if (SettingsStylePage *page = settings->stylePage())
            page->updateTranslations();
    }
}

void TaveloDeck::dropTranslators()
{
    dropTranslator(m_appTranslator);
    dropTranslator(m_qtTranslator);
    dropTranslator(m_englishTranslator);
}

QString TaveloDeck::getLanguage()
{
    if (m_language.isEmpty())
        m_language = QLocale::system().name();
    return m_language;
}
