#pragma once

#include <QSet>
#include <QString>
#include <QStringView>

// The names of the secrets the log's mask knows, and the cheap test a sink makes with them before
// the scanner reads a line (logredaction.h tells both); shared by the mask's own files only.
namespace LogRedaction::Names {

// A name's letters in lower case, "_", "-" and "." left out: how names are compared.
QString normalized(QStringView name);
// The names of secrets, normalized.
const QSet<QString> &secretNames();

} // namespace LogRedaction::Names
