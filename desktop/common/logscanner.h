#pragma once

#include <QList>
#include <QString>

// The scanner of the log's mask: where a text's secrets stand and what masks each (logredaction.h
// tells the forms it reads); shared by the mask's own files only.
namespace LogRedaction::Scan {

// A stretch of a text replaced by a mask: from, to (past its end) and the mask, written as the text
// writes its characters. Nothing else of the text is touched.
struct Cut
{
    qsizetype from;
    qsizetype to;
    QString with;
};

// The cuts of a text, in order: the scanner's (of JSON cut out of a string, read as the text it
// stands for), then the account's session token by its form wherever it stands ("sv2.s.", its
// session id, its secret). The scan begins at from; what stands before it is read only as the
// character before a word. *endsInName tells that the text ends in a secret's name and its
// separator; *lastStop is the last place at which a scan begun afresh goes on as this one,
// whatever comes after the text.
QList<Cut> cutsOf(const QString &text, qsizetype from, bool *endsInName, qsizetype *lastStop);

} // namespace LogRedaction::Scan
