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

// Where a scan of a text that goes on later may begin afresh.
struct Stops
{
    // The last place at which a scan begun afresh goes on as this one, whatever comes after the text.
    qsizetype last = 0;
    // When that place begins a string (or a run of percent-encoded text) that reaches the text's
    // end: a place inside it, after
    // a character that is read as nothing of its own (a space, a comma, a colon; its characters
    // begin at charBefore), at which a scan of the string's text begun afresh with that character
    // goes on so; or -1.
    qsizetype inString = -1;
    qsizetype charBefore = -1;
    // What is read before that character for the scan to go on so: the string's quote, and in one
    // address its scheme and a "/", the place being a field's "&" or "#" (charBefore there too).
    // The same for a run of percent-encoded text that reaches the end: a space and the character
    // before the place, percent-encoded.
    QString lead;
    // Of the places up to last, the last one just after such a character (in one address, the last
    // one at a field's "&" or "#"), or -1.
    qsizetype afterInert = -1;
    // The text's end is such a place too: what was read last looked no further, and the character
    // before it begins nothing with what follows (no escape, query or Qt's text).
    bool endAfterInert = false;
    // Of the places up to last, the last one just after a character that begins nothing with what
    // follows it either (no name's character, escape, query or Qt's text), or -1; for a string's
    // content, with the place of that character's first character (plainBefore).
    qsizetype afterPlain = -1;
    qsizetype plainBefore = -1;
};

// The cuts of a text, in order: the scanner's (of JSON cut out of a string, read as the text it
// stands for), then the account's session token by its form wherever it stands ("sv2.s.", its
// session id, its secret). The scan begins at from; what stands before it is read only as the
// character before a word. *endsInName tells that the text ends in a secret's name and its
// separator.
QList<Cut> cutsOf(const QString &text, qsizetype from, bool *endsInName, Stops *stops);

} // namespace LogRedaction::Scan
