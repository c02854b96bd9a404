#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringView>

// The one place that keeps secrets out of log lines. Every log line that prints a request or an
// answer of a device or a service (JSON, an address, raw text, possibly cut short) goes through it.
// A secret is masked as "***" in each form the program gives it:
// - a JSON key and its value, at any depth, also in JSON held as a string value ({"data":"{\"token\":1}"});
// - a field of a query, a form body or plain text (?access_token=...&password=...), to the next "&"
//   or "#", its name possibly percent-encoded;
// - a header line or a "name: value" in plain text, to the end of the line;
// - a bearer token, and the account's session token wherever it stands.
namespace LogRedaction {

// Whether a field of that name holds a secret: its letters in any case, "_", "-" and "." left out
// ("access_token", "accessToken", "Access-Token"). The names are those of the program's own secrets
// (the clock's Wi-Fi, MQTT, social and weather fields, the records' "apiKey", the account's
// session token, the cloud's signing "Token") and the usual ones of OAuth and API services.
bool isSecretName(QStringView name);

// Masks the secrets in JSON or any other text. Everything else is kept as it is.
QString redact(const QString &text);
QString redact(const QByteArray &utf8);
// A compact JSON text of the object with the secrets masked, at any depth.
QString redact(const QJsonObject &object);

} // namespace LogRedaction
