#include "pactloutput.h"

namespace PactlOutput {

QList<Source> parseSources(const QByteArray &text)
{
    QList<Source> sources;
    Source *current = nullptr;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1String("Source #"))) {
            sources.append(Source());
            current = &sources.last();
            continue;
        }
        if (!current)
            continue;
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1).trimmed();
        if (key == QLatin1String("Name"))
            current->name = value;
        else if (key == QLatin1String("Description"))
            current->description = value;
        else if (key == QLatin1String("Monitor of Sink"))
            current->isMonitor = !value.isEmpty() && value != QLatin1String("n/a");
    }
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [](const Source &source) { return source.name.isEmpty(); }),
                  sources.end());
    return sources;
}

QString parseDefaultSource(const QByteArray &text)
{
    const QList<QByteArray> lines = text.trimmed().split('\n');
    for (const QByteArray &rawLine : lines) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1String("Default Source:")))
            return line.mid(15).trimmed();
    }
    if (lines.size() == 1 && !lines.first().contains(':') && !lines.first().contains(' '))
        return QString::fromUtf8(lines.first()).trimmed();
    return QString();
}

} // namespace PactlOutput
