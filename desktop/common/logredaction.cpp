#include "logredaction.h"
#include "logscanner.h"
#include "logtextforms.h"

#include <QJsonDocument>

#include <algorithm>
#include <vector>

using LogRedaction::Scan::Cut;
using LogRedaction::Scan::cutsOf;
using LogRedaction::Forms::decodedBytes;

namespace {

// The text with each cut's mask in its place.
QString applied(const QString &text, const QList<Cut> &cuts)
{
    if (cuts.isEmpty())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (const Cut &cut : cuts) {
        out += QStringView(text).mid(copied, cut.from - copied);
        out += cut.with;
        copied = cut.to;
    }
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace

LogRedaction::MaskedPart LogRedaction::redactPart(QByteArrayView utf8, qsizetype scanFrom, qsizetype emitFrom)
{
    MaskedPart part;
    std::vector<qsizetype> table;
    const QString text = decodedBytes(utf8, &table);
    // Where a character begins among the bytes, and back.
    const auto at = [&](qsizetype k) { return table.empty() ? k : table[size_t(k)]; };
    const auto charAt = [&](qsizetype byte) {
        return table.empty() ? byte : qsizetype(std::lower_bound(table.cbegin(), table.cend(), byte) - table.cbegin());
    };
    LogRedaction::Scan::Stops stops;
    const QList<Cut> cuts = cutsOf(text, charAt(scanFrom), &part.endsInName, &stops);
    part.lastStop = at(stops.last);
    part.lastStopIsQuote = stops.last < text.size() && text[stops.last] == u'"';
    if (stops.inString >= 0) {
        part.inString = at(stops.inString);
        part.charBefore = at(stops.charBefore);
        part.lead = stops.lead.toUtf8();
    }
    QByteArray &out = part.bytes;
    out.reserve(utf8.size() - emitFrom);
    qsizetype copied = emitFrom;
    // The bytes written before a place: a mask across it leaves none, nothing of it is written apart.
    struct Head
    {
        qsizetype place;
        qsizetype *bytes;
        bool found = false;
    };
    part.headBytes = -1;
    part.inStringHeadBytes = -1;
    Head heads[] = {{part.lastStop, &part.headBytes}, {part.inString, &part.inStringHeadBytes}};
    const auto headAt = [&](qsizetype next) {
        for (Head &head : heads) {
            if (head.place >= 0 && !head.found && next >= head.place) {
                head.found = true;
                if (copied <= head.place)
                    *head.bytes = out.size() + head.place - copied;
            }
        }
    };
    for (const Cut &cut : cuts) {
        const qsizetype from = at(cut.from);
        const qsizetype to = at(cut.to);
        if (to <= copied)
            continue;
        headAt(from);
        // A cut that began before emitFrom was written with what came before.
        if (from >= copied) {
            out.append(utf8.sliced(copied, from - copied));
            out += cut.with.toUtf8();
        }
        copied = to;
        part.maskReachesEnd = to == utf8.size();
    }
    headAt(utf8.size());
    out.append(utf8.sliced(copied));
    return part;
}


QString LogRedaction::redactLine(const QString &line)
{
    if (!mayHoldSecret(line))
        return line;
    bool endsInName = false;
    return applied(line, cutsOf(line, 0, &endsInName, nullptr));
}

QByteArray LogRedaction::redactLine(const QByteArray &utf8)
{
    return mayHoldSecret(utf8) ? redactPart(utf8, 0, 0).bytes : utf8;
}

QString LogRedaction::redact(const QString &text)
{
    return redactLine(text);
}

QString LogRedaction::redact(const QByteArray &utf8)
{
    return redact(QString::fromUtf8(utf8));
}

QString LogRedaction::redact(const QJsonObject &object)
{
    return redact(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

