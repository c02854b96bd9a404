#pragma once

#include <QString>

#include <functional>

class QTranslator;

// The translators of the interface language, installed in the application: the application's
// own, Qt's, and English beneath a language that is neither English nor Chinese, so that texts it
// has not translated yet never show in the Chinese of the source.
class InterfaceTranslators
{
public:
    // Replaces the installed translators with those of the interface code ("de_DE"); a file that
    // does not load leaves its translator null.
    void install(const QString &code);
    // Takes the translators out of the application and deletes them.
    void drop();

    QTranslator *appTranslator() const { return m_appTranslator; }
    QTranslator *qtTranslator() const { return m_qtTranslator; }
    QTranslator *englishTranslator() const { return m_englishTranslator; }

    // "lang" file code of an interface code ("de_DE" -> "de", "zh_TW" -> "zh_HK").
    static QString translationFileCode(const QString &code);
    // Resource paths of the application and the Qt translation file; the Qt one empty when none.
    static QString applicationTranslationFile(const QString &code);
    static QString qtTranslationFile(const QString &code);

    // Where the language that web pages are asked in goes ("de-DE"): the program hands it to the
    // web engine; a process without web views has none.
    using WebLanguageSink = std::function<void(const QString &webLanguage)>;
    static void setWebLanguageSink(WebLanguageSink sink);
    // Tells the sink, when there is one, the web form of the interface code.
    static void announceWebLanguage(const QString &code);

private:
    static WebLanguageSink &webLanguageSink();

    QTranslator *m_appTranslator = nullptr;
    QTranslator *m_qtTranslator = nullptr;
    QTranslator *m_englishTranslator = nullptr;
};
