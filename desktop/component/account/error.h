#pragma once

#include <QObject>
#include <QString>

// The numeric error codes shared by the account, plug-in loading and installation, and the
// messages the user sees for them. One table serves the process; a text is translated when it is
// asked for, so it reads in the language of the translators installed then.
class Error : public QObject
{
    Q_OBJECT
public:
    enum Code : int {
        NoError = 0,
        NetworkError = 404,
        WrongCredentials = 500,
        WrongCode = 501,
        EmailNotRegistered = 502,
        PhoneNotRegistered = 503,
        PhoneRegistered = 504,
        EmailRegistered = 505,
        PhoneFormatInvalid = 1000,
        EmailFormatInvalid = 1001,
        CodeFormatInvalid = 1002,
        PasswordFormatInvalid = 1003,
        // A plug-in needs a newer application; the install flow shows its own text for it.
        NeedsNewerVersion = 10100,
    };

    Error();
    static Error* instance();

    // The message of a code; for a code without one, the unknown-code text naming it.
    QString toString(Code code) const;
    QString toString(int code) const;

};
