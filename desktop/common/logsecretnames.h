#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <vector>

// The names of the secrets the log's mask knows, and the cheap test a sink makes with them before
// the scanner reads a line (logredaction.h tells both); shared by the mask's own files only.
namespace LogRedaction::Names {

// A name's letters in lower case, "_", "-" and "." left out: how names are compared.
QString normalized(QStringView name);
// Whether a field of that name holds a secret: the rule over its words (logredaction.h tells it).
bool isSecretName(QStringView name);
// A word a secret's name ends in, in lower case as UTF-8; an own word only as the name's own last
// word ("pin" in "userPin", not in "spin").
struct Word
{
    std::string utf8;
    bool own = false;
};
// The words a secret's name ends in, each qualified word with each of its qualifiers before it
// ("apikey"), or alone where it begins outside ASCII ("schlüssel", "キー"): what the cheap test looks
// for.
std::vector<Word> secretWords();

} // namespace LogRedaction::Names
