/*
 * Reads desktop entry files from disk and turns them into DesktopEntry values. mainGroup parses
 * one file into a table of keys, from which read builds an entry with the help of program and
 * localised. all() walks the application folders and decides which entries count; applications and
 * forProgram select from its result. Each call of all() reads the folders and files anew, so a
 * caller with many lookups should fetch the list once and pass it to the second forProgram.
 */
#include "desktopentries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString kMainGroup = QStringLiteral("[Desktop Entry]");

// Only the exact lower-case word counts; "True" and "1" are false.
bool isTrue(const QString &value)
{
    return value == QLatin1String("true");
}

// The messages locale as the environment names it ("de_AT@euro"), without its encoding.
QString messagesLocale()
{
    // The order matters: LC_ALL overrides LC_MESSAGES, which overrides LANG. An empty variable
    // counts as unset.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        const int dot = value.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            // The modifier follows the encoding and has to survive its removal: "de_AT.UTF-8@euro"
            // is cut at the dot and joined again as "de_AT@euro".
            const int at = value.indexOf(QLatin1Char('@'), dot);
            value = value.left(dot) + (at >= 0 ? value.mid(at) : QString());
        }
        return value;
    }
    return QLocale::system().name();
}

// The localised key names to try, most specific first.
QStringList localeKeys(const QString &locale)
{
    // "de_AT@euro" gives "de_AT@euro", "de_AT", "de@euro" and "de"; plain "de" gives just "de".
    const int at = locale.indexOf(QLatin1Char('@'));
    const QString modifier = at >= 0 ? locale.mid(at) : QString();
    const QString base = at >= 0 ? locale.left(at) : locale;
    const QString lang = base.section(QLatin1Char('_'), 0, 0);
    const bool hasCountry = base.contains(QLatin1Char('_'));
    QStringList keys;
    // These locales mean untranslated text: the empty list makes localised() go straight to the
    // plain key.
    if (lang.isEmpty() || lang == QLatin1String("C") || lang == QLatin1String("POSIX"))
        return keys;
    if (hasCountry && !modifier.isEmpty())
        keys << base + modifier;
    if (hasCountry)
        keys << base;
    if (!modifier.isEmpty())
        keys << lang + modifier;
    keys << lang;
    return keys;
}

// The desktop-file ids and files of one "applications" folder, in a stable order.
QList<std::pair<QString, QString>> entryFiles(const QString &folder)
{
    QList<std::pair<QString, QString>> files;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // "kde/foo.desktop" below the folder gets the id "kde-foo.desktop".
        QString id = QDir(folder).relativeFilePath(file);
        id.replace(QLatin1Char('/'), QLatin1Char('-'));
        files.append({id, file});
    }
    // The iterator promises no order. Sorting by id and then by path also settles which of two
    // files with the same id in one folder comes first, and all() keeps that one.
    std::sort(files.begin(), files.end());
    return files;
}

QIcon iconFromDataFolders(const QString &name)
{
    static const QStringList suffixes = {QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm")};
    // The folder order outranks the size: a small picture in an earlier data folder wins over a
    // large one in a later folder.
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir hicolor(data + QStringLiteral("/icons/hicolor"));
        QStringList sizes = hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The largest sizes first: "256x256" before "48x48", "scalable" last.
        std::sort(sizes.begin(), sizes.end(), [](const QString &a, const QString &b) {
            // toInt() gives 0 for text that is no number, which puts "scalable" behind the sized
            // folders.
            return a.section(QLatin1Char('x'), 0, 0).toInt() > b.section(QLatin1Char('x'), 0, 0).toInt();
        });
        for (const QString &size : std::as_const(sizes)) {
            for (const QString &suffix : suffixes) {
                const QString file = hicolor.filePath(size + QStringLiteral("/apps/") + name + suffix);
                if (QFileInfo(file).isFile())
                    return QIcon(file);
            }
        }
        for (const QString &suffix : suffixes) {
            const QString file = data + QStringLiteral("/pixmaps/") + name + suffix;
            if (QFileInfo(file).isFile())
                return QIcon(file);
        }
    }
    return QIcon();
}

} // namespace

QHash<QString, QString> DesktopEntries::mainGroup(const QString &path)
{
    QHash<QString, QString> values;
    QFile file(path);
    // An unreadable file gives an empty table, the same as a file without the main group.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other header ends the main group, so the Name and Exec of an action group
            // further down are not mixed in.
            inMainGroup = line == kMainGroup;
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Drops lines outside the main group, lines without "=" and lines with nothing before it.
        if (!inMainGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of several equal keys wins. The split is at the first "=", so "Exec=env A=b"
        // gives the key "Exec" and the value "env A=b".
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

QString DesktopEntries::program(const QString &exec)
{
    const QString text = exec.trimmed();
    QString program;
    if (text.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\\') && i + 1 < text.size()) {
                // A backslash makes the next character literal, so an escaped quote doesn't end
                // the word. What follows the closing quote, such as "%U", is ignored; without a
                // closing quote the rest of the text is taken.
                program += text.at(++i);
            } else if (c == QLatin1Char('"')) {
                break;
            } else {
                program += c;
            }
        }
    } else {
        program = text.section(QLatin1Char(' '), 0, 0);
    }
    if (program.isEmpty())
        return QString();
    // An absolute path has to be an existing executable file; a bare name is looked up on the
    // search path.
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? program : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QString DesktopEntries::localised(const QHash<QString, QString> &group, const QString &key)
{
    // An empty translation counts as missing: for "de_AT", an empty Name[de_AT] leads on to
    // Name[de] and at last to Name.
    for (const QString &locale : localeKeys(messagesLocale())) {
        const QString value = group.value(key + QLatin1Char('[') + locale + QLatin1Char(']'));
        if (!value.isEmpty())
            return value;
    }
    return group.value(key);
}

QIcon DesktopEntries::icon(const QString &iconName)
{
    if (iconName.isEmpty())
        return QIcon();
    // A missing absolute file gives a null icon; the theme is not searched for it.
    if (QDir::isAbsolutePath(iconName))
        return QFileInfo(iconName).isFile() ? QIcon(iconName) : QIcon();
    // A name with a picture's suffix is looked up without it, as the icon theme names files.
    QString name = iconName;
    for (const char *suffix : {".png", ".svg", ".xpm"}) {
        // Each suffix is four characters long, hence the 4. The loop goes on after a match, so
        // "a.svg.png" ends up as "a".
        if (name.endsWith(QLatin1String(suffix)))
            name.chop(4);
    }
    const QIcon themed = QIcon::fromTheme(name);
    // A theme icon may be non-null and still offer no sizes; the data folders are then tried, and
    // the themed icon is returned if they have nothing either.
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        return themed;
    const QIcon found = iconFromDataFolders(name);
    return found.isNull() ? themed : found;
}

DesktopEntry DesktopEntries::read(const QString &file)
{
    const QHash<QString, QString> group = mainGroup(file);
    DesktopEntry entry;
    entry.file = file;
    // Only the bare file name; all() replaces it with the id that includes subfolders.
    entry.id = QFileInfo(file).fileName();
    entry.name = localised(group, QStringLiteral("Name"));
    // "org.foo.Bar.desktop" without a Name is shown as "org.foo.Bar".
    if (entry.name.isEmpty())
        entry.name = QFileInfo(file).completeBaseName();
    entry.program = program(group.value(QStringLiteral("Exec")));
    entry.iconName = localised(group, QStringLiteral("Icon"));
    entry.mimeTypes = group.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    entry.noDisplay = isTrue(group.value(QStringLiteral("NoDisplay")));
    return entry;
}

QList<DesktopEntry> DesktopEntries::all()
{
    QList<DesktopEntry> entries;
    QSet<QString> seen;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        for (const auto &[id, file] : entryFiles(folder)) {
            if (seen.contains(id))
                continue;
            // The id is recorded before the checks below. An entry they reject therefore still
            // hides the same id in later folders, which is how Hidden=true removes a system entry.
            seen.insert(id);
            const QHash<QString, QString> group = mainGroup(file);
            // An entry without a Type is treated as an application.
            if (isTrue(group.value(QStringLiteral("Hidden")))
                || group.value(QStringLiteral("Type"), QStringLiteral("Application")) != QLatin1String("Application"))
                continue;
            const QString tryExec = group.value(QStringLiteral("TryExec"));
            if (!tryExec.isEmpty() && program(tryExec).isEmpty())
                continue;
            DesktopEntry entry = read(file);
            entry.id = id;
            entries.append(entry);
        }
    }
    return entries;
}

QList<DesktopEntry> DesktopEntries::applications()
{
    QList<DesktopEntry> shown;
    for (const DesktopEntry &entry : all()) {
        if (!entry.noDisplay && !entry.program.isEmpty())
            shown.append(entry);
    }
    // The stable sort leaves entries with equal names in the order of all().
    std::stable_sort(shown.begin(), shown.end(), [](const DesktopEntry &a, const DesktopEntry &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return shown;
}

DesktopEntry DesktopEntries::forProgram(const QString &program)
{
    return program.isEmpty() ? DesktopEntry() : forProgram(program, all());
}

DesktopEntry DesktopEntries::forProgram(const QString &program, const QList<DesktopEntry> &entries)
{
    if (program.isEmpty())
        return DesktopEntry();
    // Resolves symbolic links, so a program is found through a link or its target. The result is
    // empty for a file that doesn't exist; without the isEmpty() test below, two missing files
    // would count as equal.
    const QString canonical = QFileInfo(program).canonicalFilePath();
    for (const DesktopEntry &entry : entries) {
        if (entry.program.isEmpty() || entry.noDisplay)
            continue;
        if (entry.program == program
            || (!canonical.isEmpty() && QFileInfo(entry.program).canonicalFilePath() == canonical))
            return entry;
    }
    return DesktopEntry();
}
