#pragma once

#include <QMetaType>
#include <QString>

#include <utility>

enum class ApiErrorType { Server = 0, Network = 1, Parse = 2 };

// The error of every cloud request: the server's "code", a network error number, a JSON parse
// error number, or -1 when the request could not be sealed.
struct ApiError
{
    ApiError() = default;
    ApiError(int code, QString message, ApiErrorType type) : code(code), message(std::move(message)), type(type) {}

    int code = 0;
    QString message;
    ApiErrorType type = ApiErrorType::Server;
    // For a request that failed on its way (no answer in time, refused, an HTTP error status,
    // an error document without a message for people):
    // what failed, in words for the window. Empty when the type says all there is to say.
    QString words;

    // "[Type|code] message"
    QString toString() const;
    // What failed and what to do, in plain words for the window; the detail stays in the log.
    QString userText() const;
    void print() const;
};
Q_DECLARE_METATYPE(ApiError)
