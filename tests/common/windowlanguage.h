#pragma once

#include <translatorresources.h>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// The program's texts in one of its shipped languages for as long as this lives, as the window
// shows them in that language; an empty language keeps the texts of the source.
class WindowLanguage
{
public:
    explicit WindowLanguage(const QString& language)
    {
        if (language.isEmpty())
            return;
        m_loaded = m_translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~WindowLanguage() { QCoreApplication::removeTranslator(&m_translator); }
    WindowLanguage(const WindowLanguage&) = delete;
    WindowLanguage& operator=(const WindowLanguage&) = delete;

    bool isLoaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = true;
};
