/*
 * Loads .qm files from the application's resources and keeps up to three QTranslator objects
 * installed in QCoreApplication. A language change runs through install(), which drops the old
 * set, turns the interface code into file names and loads the new set in a fixed order. That order
 * matters because Qt asks the translator installed last first. The web language takes a separate
 * path through a sink shared by the whole process, and install() does not touch it.
 */
#include "interfacetranslators.h"

#include <decktypes.h>
#include <translatorresources.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMap>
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
    // Nulling the caller's pointer through the reference lets drop() run twice, or after a failed
    // load, without a double delete.
    translator = nullptr;
}

// A translator for one resource file, installed; null (and a debug line) when it does not load.
QTranslator *loadAndInstall(const QString &path, const QString &failure)
{
    // With qApp as parent, a translator that was never dropped is still deleted together with the
    // application.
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

InterfaceTranslators::WebLanguageSink &InterfaceTranslators::webLanguageSink()
{
    // Being a function-local static, the sink is constructed on first use, so it can be set at any
    // point of start-up; until then it is empty and tests false.
    static WebLanguageSink sink;
    return sink;
}

void InterfaceTranslators::setWebLanguageSink(WebLanguageSink sink)
{
    webLanguageSink() = std::move(sink);
}

QString InterfaceTranslators::translationFileCode(const QString &code)
{
    // Only the exact code "zh_CN" gets past this test and becomes "zh"; a bare "zh" also ends up
    // as "zh_HK".
    if (code.startsWith(QLatin1String("zh")) && code != QLatin1String("zh_CN"))
        return QStringLiteral("zh_HK");
    return code.section(QLatin1Char('_'), 0, 0);
}

QString InterfaceTranslators::qtTranslationFile(const QString &code)
{
    static const QMap<QString, QString> files = {
        {QStringLiteral("zh_CN"), QStringLiteral("qtbase_zh_CN.qm")}, {QStringLiteral("en_US"), QStringLiteral("qtbase_en.qm")},
        {QStringLiteral("de_DE"), QStringLiteral("qtbase_de.qm")},    {QStringLiteral("ja_JP"), QStringLiteral("qtbase_ja.qm")},
        {QStringLiteral("zh_HK"), QStringLiteral("qtbase_zh_TW.qm")}, {QStringLiteral("pt_PT"), QStringLiteral("qtbase_pt_BR.qm")},
        {QStringLiteral("es_ES"), QStringLiteral("qtbase_es.qm")},    {QStringLiteral("ko_KR"), QStringLiteral("qtbase_ko.qm")},
    };
    // The lookup needs the full code, unlike the application's file: "de_AT" still gets lang_de.qm
    // but finds no Qt file here.
    const QString file = files.value(code);
    return file.isEmpty() ? QString() : QStringLiteral(":%1/%2").arg(translatorResourceFolder(), file);
}

QString InterfaceTranslators::applicationTranslationFile(const QString &code)
{
    return QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), translationFileCode(code));
}

void InterfaceTranslators::announceWebLanguage(const QString &code)
{
    if (webLanguageSink())
        webLanguageSink()(LOCALE_FORMAT_MAP.value(code, QStringLiteral("en-US")));
}

void InterfaceTranslators::install(const QString &code)
{
    // Dropping first keeps the old translators from staying installed with no pointer left to
    // them, and leaves null whichever of the three is not loaded below.
    drop();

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

    // For "de_DE" the install order is lang_en.qm, lang_de.qm, qtbase_de.qm, so lookups go through
    // them in reverse and reach English last.
    const QString qtFile = qtTranslationFile(code);
    if (qtFile.isEmpty())
        qCDebug(lcMainWindow).noquote() << "Def translation file for " + code << "is not exist";
    else
        m_qtTranslator = loadAndInstall(qtFile, QStringLiteral("Failed to load Def translation for ") + code);
}

void InterfaceTranslators::drop()
{
    dropTranslator(m_appTranslator);
    dropTranslator(m_qtTranslator);
    dropTranslator(m_englishTranslator);
}
