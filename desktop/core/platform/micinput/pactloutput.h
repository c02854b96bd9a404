#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Readers of the pactl tool's text output.
namespace PactlOutput {

struct Source
{
    QString name;
    QString description;
    bool isMonitor = false;
};

// "pactl list sources": one record per "Source #N" block.
QList<Source> parseSources(const QByteArray &text);
// "pactl get-default-source" (one line) or "pactl info" ("Default Source: name").
QString parseDefaultSource(const QByteArray &text);

} // namespace PactlOutput
