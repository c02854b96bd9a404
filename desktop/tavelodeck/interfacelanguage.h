#pragma once

#include "interfacetranslators.h"

#include <QObject>
#include <QString>

class TaveloDeck;

// The interface language of the window: the translators of the chosen language, installed before
// the form is built, the switch the settings ask for (which takes effect by a restart) and the
// retranslation of the forms that are open.
class InterfaceLanguage : public QObject
{
public:
    explicit InterfaceLanguage(TaveloDeck *window);

    // Chooses the interface language at start-up and installs its translators; runs before the
    // window's form is built.
    void init();
    // Takes the translators out of the application; the window's destructor runs it.
    void shutdown();
    // Replaces the translators with those of the code and stores it; open windows keep their texts.
    void switchToLanguage(const QString &code);
    // The settings' and the preferences' language choice: asks for a restart, then switches and
    // restarts; refused while a firmware upgrade runs.
    void onSwitchLang(QString langCountry);
    // Hides the window and ends the event loop with 888, upon which the application starts again.
    void restartApplication();
    // Retranslates the open forms without a restart.
    void updateUiForTranslator();
    // The interface language code; the system locale's name while none was set.
    QString code();
    const InterfaceTranslators &translators() const { return m_translators; }

private:
    TaveloDeck *m_window = nullptr;
    InterfaceTranslators m_translators;
};
