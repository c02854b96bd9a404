#include "desktopentryfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Qt's `signals` macro would rename a member of GIO's D-Bus structures.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

const char *const kEntryGroup = G_KEY_FILE_DESKTOP_GROUP;

struct KeyFileUnref
{
    void operator()(GKeyFile *file) const { g_key_file_unref(file); }
};
struct ObjectUnref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFree
{
    void operator()(gpointer memory) const { g_free(memory); }
};
struct StrvFree
{
    void operator()(gchar **strings) const { g_strfreev(strings); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileUnref>;
using AppInfo = std::unique_ptr<GDesktopAppInfo, ObjectUnref>;
using OwnedText = std::unique_ptr<gchar, GFree>;
using Strv = std::unique_ptr<gchar *, StrvFree>;

QString takeString(gchar *text)
{
    const OwnedText owned(text);
    return text ? QString::fromUtf8(text) : QString();
}

KeyFile loadKeyFile(const QByteArray &bytes, QString *why)
{
    KeyFile file(g_key_file_new());
    GError *error = nullptr;
    // All languages are kept: the user's is chosen below, in the order the desktop's rules give.
    if (!g_key_file_load_from_data(file.get(), bytes.constData(), gsize(bytes.size()), G_KEY_FILE_KEEP_TRANSLATIONS,
                                   &error)) {
        if (why)
            *why = QString::fromUtf8(error->message);
        g_error_free(error);
        return nullptr;
    }
    return file;
}

// A string value of the main group, unescaped. GLib leaves "\;" of a single string as it is,
// though entries write it (it is how a list escapes its separator, and how KDE writes a
// semicolon): such a value is read as the list it then is and joined again.
QString stringValue(GKeyFile *file, const QByteArray &key)
{
    const OwnedText raw(g_key_file_get_value(file, kEntryGroup, key.constData(), nullptr));
    if (!raw)
        return QString();
    if (!std::strstr(raw.get(), "\\;"))
        return takeString(g_key_file_get_string(file, kEntryGroup, key.constData(), nullptr));
    gsize count = 0;
    const Strv parts(g_key_file_get_string_list(file, kEntryGroup, key.constData(), &count, nullptr));
    QStringList joined;
    for (gsize i = 0; parts && i < count; ++i)
        joined << QString::fromUtf8(parts.get()[i]);
    return joined.join(QLatin1Char(';'));
}

// The localised key names to try, most specific first: lang_COUNTRY@MODIFIER, lang_COUNTRY,
// lang@MODIFIER, lang. (GLib's own lookup puts lang@MODIFIER before lang_COUNTRY.)
QStringList localeKeys(const QString &locale)
{
    const int at = locale.indexOf(QLatin1Char('@'));
    const QString modifier = at >= 0 ? locale.mid(at) : QString();
    const QString base = at >= 0 ? locale.left(at) : locale;
    const QString lang = base.section(QLatin1Char('_'), 0, 0);
    const bool hasCountry = base.contains(QLatin1Char('_'));
    QStringList keys;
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

QString localisedValue(GKeyFile *file, const QByteArray &key, const QStringList &locales)
{
    for (const QString &locale : locales) {
        const QString value = stringValue(file, key + '[' + locale.toUtf8() + ']');
        if (!value.isEmpty())
            return value;
    }
    return stringValue(file, key);
}

// Whether the key file is an application entry whose programs are installed, checked as GIO
// checks one it loads (first group, Type, TryExec, Exec's first word on the search path); the
// reason, for the log, in why. GIO's own constructors of an entry take its lock of the desktop's
// folders, which scans every one of them first, following links without end: so the entry is
// read here from its key file alone.
bool isInstalledApplication(GKeyFile *file, QString *why)
{
    const auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QString start = takeString(g_key_file_get_start_group(file));
    if (start != QLatin1String(kEntryGroup))
        return refuse(QStringLiteral("its first group is not [Desktop Entry]"));
    const QString type = takeString(g_key_file_get_string(file, kEntryGroup, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr));
    if (type != QLatin1String(G_KEY_FILE_DESKTOP_TYPE_APPLICATION))
        return refuse(QStringLiteral("it is not an application (Type=%1)").arg(type));
    const OwnedText tryExec(g_key_file_get_string(file, kEntryGroup, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, nullptr));
    if (tryExec && *tryExec && takeString(g_find_program_in_path(tryExec.get())).isEmpty())
        return refuse(QStringLiteral("TryExec %1 is not installed").arg(QString::fromUtf8(tryExec.get())));
    const OwnedText exec(g_key_file_get_string(file, kEntryGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
    if (exec && *exec) {
        gint count = 0;
        gchar **argv = nullptr;
        if (!g_shell_parse_argv(exec.get(), &count, &argv, nullptr))
            return refuse(QStringLiteral("its Exec cannot be split into words"));
        const Strv owned(argv);
        if (count < 1 || takeString(g_find_program_in_path(argv[0])).isEmpty())
            return refuse(QStringLiteral("its program %1 is not installed").arg(QString::fromUtf8(argv[0])));
    }
    return true;
}

bool booleanValue(GKeyFile *file, const char *key)
{
    return g_key_file_get_boolean(file, kEntryGroup, key, nullptr);
}

QStringList listValue(GKeyFile *file, const char *key)
{
    gsize count = 0;
    const Strv parts(g_key_file_get_string_list(file, kEntryGroup, key, &count, nullptr));
    QStringList values;
    for (gsize i = 0; parts && i < count; ++i)
        values << QString::fromUtf8(parts.get()[i]);
    return values;
}

// OnlyShowIn and NotShowIn against the session's desktops (XDG_CURRENT_DESKTOP, most specific
// first), as the desktop's menus weigh them: the first desktop either names decides.
bool shownInThisDesktop(GKeyFile *file)
{
    const QStringList only = listValue(file, G_KEY_FILE_DESKTOP_KEY_ONLY_SHOW_IN);
    const QStringList notIn = listValue(file, G_KEY_FILE_DESKTOP_KEY_NOT_SHOW_IN);
    const bool hasOnly = g_key_file_has_key(file, kEntryGroup, G_KEY_FILE_DESKTOP_KEY_ONLY_SHOW_IN, nullptr);
    for (const QString &desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (only.contains(desktop))
            return true;
        if (notIn.contains(desktop))
            return false;
    }
    return !hasOnly;
}

// Marks where a file field code stood, through the splitting into words.
constexpr char kFilesMark = '\x01';

// Exec with %i and %c expanded as GIO's launcher expands them (%k is empty for an entry read
// from its bytes); the file codes, %% and the deprecated codes stay for the launcher.
QByteArray execLine(GKeyFile *file)
{
    const OwnedText exec(g_key_file_get_string(file, kEntryGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
    QByteArray line;
    for (const char *p = exec ? exec.get() : ""; *p; ++p) {
        if (p[0] != '%' || p[1] == '\0') {
            line += *p;
            continue;
        }
        const char code = *++p;
        if (code == 'i' || code == 'c') {
            const OwnedText value(g_key_file_get_locale_string(
                file, kEntryGroup, code == 'i' ? G_KEY_FILE_DESKTOP_KEY_ICON : G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr));
            if (value) {
                const OwnedText quoted(g_shell_quote(value.get()));
                line += code == 'i' ? "--icon " : "";
                line += quoted.get();
            }
        } else if (code != 'k') {
            line += '%';
            line += code;
        }
    }
    return line;
}

// The Exec line as a start without files runs it, split into words. The word of %f, %F, %u or
// %U is left as the mark and the code's letter.
QStringList execWords(GKeyFile *file)
{
    const QByteArray line = execLine(file);
    const char *exec = line.constData();
    QByteArray expanded;
    for (const char *p = exec; *p; ++p) {
        if (p[0] != '%' || p[1] == '\0') {
            expanded += *p;
            continue;
        }
        const char code = *++p;
        switch (code) {
        case 'f':
        case 'F':
        case 'u':
        case 'U':
            expanded += kFilesMark;
            expanded += code;
            expanded += kFilesMark;
            break;
        case '%':
            expanded += '%';
            break;
        default:
            break;
        }
    }
    gint count = 0;
    gchar **argv = nullptr;
    if (!g_shell_parse_argv(expanded.constData(), &count, &argv, nullptr))
        return {};
    const Strv owned(argv);
    QStringList words;
    for (gint i = 0; i < count; ++i)
        words << QString::fromUtf8(argv[i]);
    return words;
}

// The words "env" takes for itself before the command it runs in its own process: its options
// and NAME=value assignments; -1 for an option this reader does not know (-S splits a string).
int envWords(const QStringList &words)
{
    if (words.isEmpty() || QFileInfo(words.first()).fileName() != QLatin1String("env"))
        return 0;
    int i = 1;
    while (i < words.size()) {
        const QString &word = words.at(i);
        if (word == QLatin1String("--")) {
            ++i;
            break;
        }
        if (word == QLatin1String("-i") || word == QLatin1String("-") || word == QLatin1String("--ignore-environment")
            || word == QLatin1String("-0") || word == QLatin1String("--null")) {
            ++i;
        } else if (word == QLatin1String("-u") || word == QLatin1String("--unset") || word == QLatin1String("-C")
                   || word == QLatin1String("--chdir")) {
            i += 2;
        } else if (word.startsWith(QLatin1String("--unset=")) || word.startsWith(QLatin1String("--chdir="))
                   || (word.size() > 2 && (word.startsWith(QLatin1String("-u")) || word.startsWith(QLatin1String("-C"))))) {
            ++i;
        } else if (word.startsWith(QLatin1Char('-'))) {
            return -1;
        } else if (word.contains(QLatin1Char('='))) {
            ++i;
        } else {
            break;
        }
    }
    return i < words.size() ? i : -1;
}

void setCommand(DesktopEntry &entry, QStringList words)
{
    const int skipped = envWords(words);
    if (skipped > 0)
        words = words.mid(skipped);
    const QString mark = QString(QLatin1Char(kFilesMark));
    QStringList arguments;
    for (int i = 1; i < words.size(); ++i) {
        QString word = words.at(i);
        if (word.size() == 3 && word.startsWith(mark) && word.endsWith(mark)) {
            if (entry.filesAt < 0) {
                entry.filesAt = int(arguments.size());
                entry.manyFiles = word.at(1).isUpper();
            }
            continue;
        }
        // A code inside a word ("--file=%f") stands for nothing without files.
        static const QRegularExpression inside(QStringLiteral("\\x01[fFuU]\\x01"));
        word.remove(inside);
        arguments << word;
    }
    if (words.isEmpty())
        return;
    entry.program = takeString(g_find_program_in_path(words.first().toUtf8().constData()));
    entry.arguments = arguments;
}

} // namespace

namespace DesktopEntryFile {

std::optional<QByteArray> readBounded(const QString &path, qint64 limit, QString *why)
{
    const QByteArray native = QFile::encodeName(path);
    const auto refuse = [why](const QString &reason) -> std::optional<QByteArray> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const auto tooLarge = [limit] { return QStringLiteral("it is larger than %1 bytes").arg(limit); };
    struct stat info = {};
    if (::stat(native.constData(), &info) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(info.st_mode))
        return refuse(QStringLiteral("it is not a regular file"));
    if (info.st_size > limit)
        return refuse(tooLarge());
    // Opened without waiting, and looked at again: the name may have been given to a pipe since.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refuse(QStringLiteral("it is not a regular file"));
    QByteArray bytes(qsizetype(std::min<qint64>(info.st_size, limit) + 1), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
        if (got == 0)
            break;
        filled += got;
        // A file that grew while it was read is read to the limit and one byte more, no further.
        if (filled == bytes.size() && filled <= limit)
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, limit + 1));
    }
    if (filled > limit)
        return refuse(tooLarge());
    bytes.truncate(filled);
    return bytes;
}

DesktopEntry parse(const QString &file, const QByteArray &bytes, QString *why)
{
    const KeyFile keys = loadKeyFile(bytes, why);
    if (!keys || !isInstalledApplication(keys.get(), why))
        return DesktopEntry();
    const QStringList locales = localeKeys(messagesLocale());
    DesktopEntry entry;
    entry.file = file;
    entry.id = QFileInfo(file).fileName();
    entry.name = localisedValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_NAME, locales);
    if (entry.name.isEmpty())
        entry.name = QFileInfo(file).completeBaseName();
    entry.iconName = localisedValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_ICON, locales);
    entry.startupWMClass = stringValue(keys.get(), "StartupWMClass");
    setCommand(entry, execWords(keys.get()));
    entry.mimeTypes = listValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_MIME_TYPE);
    entry.noDisplay = booleanValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY);
    entry.hidden = booleanValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_HIDDEN);
    entry.shownHere = shownInThisDesktop(keys.get());
    entry.autostartEnabled = !g_key_file_has_key(keys.get(), kEntryGroup, "X-GNOME-Autostart-enabled", nullptr)
                             || booleanValue(keys.get(), "X-GNOME-Autostart-enabled");
    return entry;
}

bool launch(const QByteArray &bytes, const QStringList &uris, QString *error)
{
    const KeyFile keys = loadKeyFile(bytes, error);
    if (!keys || !isInstalledApplication(keys.get(), error))
        return false;
    // GIO's launcher runs the entry's Exec line (field codes, quoting, the terminal) from an
    // application made of that line, which takes no lock of the desktop's folders. It adds a %u
    // of its own: the files go only to an Exec that takes them, one start per file for %f and
    // %u, as the desktop starts them.
    const QByteArray line = execLine(keys.get());
    const QString name = stringValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_NAME);
    int flags = G_APP_INFO_CREATE_SUPPORTS_URIS;
    if (booleanValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_TERMINAL))
        flags |= G_APP_INFO_CREATE_NEEDS_TERMINAL;
    if (booleanValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_STARTUP_NOTIFY))
        flags |= G_APP_INFO_CREATE_SUPPORTS_STARTUP_NOTIFICATION;
    GError *failure = nullptr;
    const AppInfo info(G_DESKTOP_APP_INFO(g_app_info_create_from_commandline(
        line.constData(), name.toUtf8().constData(), GAppInfoCreateFlags(flags), &failure)));
    if (!info) {
        if (error)
            *error = failure ? QString::fromUtf8(failure->message) : QStringLiteral("its Exec cannot be run");
        if (failure)
            g_error_free(failure);
        return false;
    }
    static const QRegularExpression codes(QStringLiteral("%%|%([fFuU])"));
    QString takes;
    for (auto it = codes.globalMatch(QString::fromUtf8(line)); it.hasNext() && takes.isEmpty();)
        takes = it.next().captured(1);
    QList<QStringList> starts;
    if (takes.isEmpty() || uris.isEmpty())
        starts.append(QStringList());
    else if (takes.at(0).isUpper())
        starts.append(uris);
    else
        for (const QString &uri : uris)
            starts.append(QStringList{uri});
    // Path is the folder the application starts in; the child moves there before it runs it.
    const QByteArray path = QFile::encodeName(stringValue(keys.get(), G_KEY_FILE_DESKTOP_KEY_PATH));
    const auto enterPath = [](gpointer folder) {
        if (*static_cast<const char *>(folder) && ::chdir(static_cast<const char *>(folder)) != 0)
            ::_exit(127);
    };
    for (const QStringList &files : std::as_const(starts)) {
        GList *list = nullptr;
        for (const QString &uri : files)
            list = g_list_append(list, g_strdup(uri.toUtf8().constData()));
        const bool started = g_desktop_app_info_launch_uris_as_manager(
            info.get(), list, nullptr, G_SPAWN_SEARCH_PATH, enterPath, const_cast<char *>(path.constData()), nullptr,
            nullptr, &failure);
        g_list_free_full(list, g_free);
        if (!started) {
            if (error)
                *error = failure ? QString::fromUtf8(failure->message) : QStringLiteral("it did not start");
            if (failure)
                g_error_free(failure);
            return false;
        }
    }
    return true;
}

QString messagesLocale()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        const int dot = value.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            const int at = value.indexOf(QLatin1Char('@'), dot);
            value = value.left(dot) + (at >= 0 ? value.mid(at) : QString());
        }
        return value;
    }
    return QLocale::system().name();
}

} // namespace DesktopEntryFile
