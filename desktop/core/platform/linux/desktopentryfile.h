#pragma once

#include "desktopentries.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// One entry file, read with GLib's key-file parser and started through GIO's launcher (never
// through GIO's own scan of the desktop's folders); the reader's folders and memory are in
// desktopentries.cpp. GIO's headers stay in the source file: their `signals` member meets Qt's
// macro of that name.
namespace DesktopEntryFile {

// The bytes of a regular file (a link is followed) of at most limit bytes, opened without
// waiting for a writer, so that a pipe or a device never holds the reader and a huge file is
// not read at all; nothing, with the reason in why, otherwise.
std::optional<QByteArray> readBounded(const QString &path, qint64 limit, QString *why);

// The entry these bytes of an entry file hold; an invalid one when they are no application entry
// or its programs are not installed (the reason, for the log, in why).
DesktopEntry parse(const QString &file, const QByteArray &bytes, QString *why);

// Starts the application of these bytes of an entry file with the URIs given; the error in
// error when it cannot.
bool launch(const QByteArray &bytes, const QStringList &uris, QString *error);

// The messages locale as the environment names it ("de_AT@euro"), without its encoding.
QString messagesLocale();

} // namespace DesktopEntryFile
