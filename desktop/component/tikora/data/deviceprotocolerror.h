#pragma once

#include <QMetaType>
#include <QString>

#include <utility>

// How a request to a desk clock's local API failed, and how a clock's refusal is worded for the
// window. Every client of that API (the module's service, the firmware update's client, the key
// plug-in's) words a refusal with refusalText, so the window reads the same words wherever the
// clock said no.
struct DeviceProtocolError
{
    DeviceProtocolError() = default;
    DeviceProtocolError(int code, QString message, QString userText = QString())
        : code(code), message(std::move(message)), userText(std::move(userText))
    {
    }

    int code = 0;
    // The clock's own words, or this client's text for the log.
    QString message;
    // What failed in the window's words: when the request failed on its way (no answer, an
    // error status, an unreadable answer), or the clock refused it (its code, and its message
    // when it gave one).
    QString userText;
    // "[code] message"
    QString toString() const { return QStringLiteral("[%1] %2").arg(code).arg(message); }
    // What the window shows.
    QString shownText() const { return userText.isEmpty() ? message : userText; }

    // The clock refused a request: told in the window's language with the clock's code (0 when
    // it gave none) and its own message, when it had one, after it.
    static QString refusalText(int code, const QString& clockMessage);
};

Q_DECLARE_METATYPE(DeviceProtocolError)
