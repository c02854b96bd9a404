#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The one place that keeps secrets out of log lines. Every log line that prints a request or an
// answer of a device or a service (JSON, raw, possibly cut short) goes through it: the values of
// the keys "password", "mqtt_pwd" and "token" (any letter case) become "***".
namespace LogRedaction {

// Masks the values in JSON or JSON-like text: quoted strings (also one cut off at the end),
// numbers and literals. Everything else is kept as it is.
QString redact(const QString &text);
QString redact(const QByteArray &utf8);
// A compact JSON text of the object with those values masked, at any depth.
QString redact(const QJsonObject &object);

} // namespace LogRedaction
