/*
 * Creates and copies folders, words dates and weekdays by locale, and recognises and measures GIF
 * files. The date texts meet in formatDateTime(), which joins getLocalizedDate() and getWeek();
 * getGifRectSize() turns to Qt's image classes only once the file's header has been accepted.
 * Failures show in the return value, as false, 0, an empty text or a size of -1 by -1, often with
 * a log line. Nothing is kept between calls but constant tables and one icon, built on first use.
 */
#include "commonutils.h"

#include "commonlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLineEdit>
#include <QMovie>
#include <QPixmap>
#include <QStringList>

bool CommonUtils::existsPath(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool CommonUtils::creatPath(const QString &path)
{
    // QDir takes an empty path as the current folder, which exists, so without this test the call
    // would report success.
    if (path.isEmpty())
        return false;
    QDir dir(path);
    if (dir.exists())
        return true;
    // The dot stands for dir itself, so the folder is made along with any missing parents.
    return dir.mkpath(QStringLiteral("."));
}

// The two texts are joined as they are, so parent has to end with a slash: "/tmp/" and "a" give
// "/tmp/a". Only the last level is made, and a missing parent gives false. Anything already at the
// path counts as success.
bool CommonUtils::creatDir(const QString &parent, const QString &name)
{
    const QString path = parent + name;
    if (path.isEmpty())
        return false;
    if (QFileInfo::exists(path))
        return true;
    return QDir().mkdir(path);
}

namespace {
// `avoid` holds, by canonical path, the folders being copied on the current path and the top
// destination: a linked folder leading back into one of them, or a destination inside the
// source, would otherwise be copied into itself until the path length runs out.
bool copyFolderInto(const QString &source, const QString &destination, QStringList &avoid)
{
    QDir target(destination);
    if (!target.exists() && !target.mkpath(QStringLiteral("."))) {
        qCWarning(lcCommon) << "Failed to create destination directory";
        return false;
    }
    // The list is empty only in the outermost call, so this records the top destination. It has to
    // follow mkpath(), because the canonical path of a missing folder is empty.
    if (avoid.isEmpty())
        avoid.append(QFileInfo(destination).canonicalFilePath());
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    avoid.append(canonicalSource);
    const QDir from(source);
    // Listed after the destination was made, so a destination inside the source can appear here:
    // copying /a to /a/b lists b, which the test against avoid then skips.
    const QFileInfoList entries =
        from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDir::DirsFirst | QDir::Name);
    bool ok = true;
    for (const QFileInfo &entry : entries) {
        const QString src = entry.absoluteFilePath();
        const QString dst = destination + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // isDir() follows links, so a linked folder is copied with its contents. Canonical
            // paths are compared because a link's own path would not reveal where it leads. A
            // skipped folder does not count as a failure.
            if (avoid.contains(entry.canonicalFilePath())) {
                qCWarning(lcCommon) << "Folder leads back into the copy, skipped:" << src;
                continue;
            }
            if (!copyFolderInto(src, dst, avoid)) {
                ok = false;
                break;
            }
        } else if (!QFile::copy(src, dst)) {
            qCDebug(lcCommon) << "Failed to copy file" << src << "to" << dst;
            // QFile::copy() does not overwrite, so a file already present at the destination also
            // ends the copy here. What was copied before stays.
            ok = false;
            break;
        }
    }
    // Takes off this call's source, so avoid holds just the current branch: a folder linked from
    // two siblings is copied twice, not skipped the second time.
    avoid.removeLast();
    return ok;
}
}

// Puts the contents of source straight into destination, without a subfolder named after source.
// The empty list marks the outermost call.
bool CommonUtils::copyFolder(const QString &source, const QString &destination)
{
    QStringList avoid;
    return copyFolderInto(source, destination, avoid);
}

// Counts direct subfolders only, and hidden ones are left out. The empty path is tested apart
// because QDir would read it as the current folder.
int CommonUtils::countSubfolders(const QString &path)
{
    const QDir dir(path);
    if (path.isEmpty() || !dir.exists()) {
        qCWarning(lcCommon) << "Directory does not exist:" << path;
        return 0;
    }
    return int(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

void CommonUtils::clearAndSetPlaceholder(QLineEdit *edit, const QString &placeholder)
{
    if (!edit)
        return;
    edit->clear();
    edit->setPlaceholderText(placeholder);
}

// Qt formats write the 24-hour clock with H and the 12-hour clock with h, so the case matters:
// "HH:mm:ss" gives true, "h:mm:ss AP" false.
bool CommonUtils::is24HourFormatQt(const QLocale &locale)
{
    return locale.timeFormat(QLocale::LongFormat).contains(QLatin1Char('H'));
}

// Each list holds seven names and starts with Monday, as getWeek() relies on for its index.
static const QHash<QString, QStringList> &weekTable()
{
    // Function-local static: built once, thread-safely, on first use.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("zh_CN"), {"周一", "周二", "周三", "周四", "周五", "周六", "周日"}},
        {QStringLiteral("zh_HK"), {"週一", "週二", "週三", "週四", "週五", "週六", "週日"}},
        {QStringLiteral("en_US"), {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {QStringLiteral("de_DE"), {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}},
        {QStringLiteral("ja_JP"), {"(月)", "(火)", "(水)", "(木)", "(金)", "(土)", "(日)"}},
        {QStringLiteral("pt_PT"), {"seg.", "ter.", "qua.", "qui.", "sex.", "sáb.", "dom."}},
        {QStringLiteral("es_ES"), {"lun.", "mar.", "mié.", "jue.", "vie.", "sáb.", "dom."}},
        {QStringLiteral("ko_KR"), {"(월)", "(화)", "(수)", "(목)", "(금)", "(토)", "(일)"}},
    };
    return table;
}

// The locale name must match a table key exactly; "en_GB" gives an empty text. A Wednesday is day
// 3, so index 2, and gives "Mi" for de_DE.
QString CommonUtils::getWeek(const QDate &date, const QString &localeName)
{
    const int day = date.dayOfWeek();  // 0 for an invalid date: no entry
    const auto it = weekTable().constFind(localeName);
    if (it == weekTable().constEnd() || day < 1 || day > 7)
        return QString();
    return it->at(day - 1);
}

QString CommonUtils::getDate(const QDate &date, const QString &localeName)
{
    QString pattern = QStringLiteral("yyyy/MM/dd");
    if (localeName == QLatin1String("de_DE"))
        pattern = QStringLiteral("dd.MM.yyyy");
    else if (localeName == QLatin1String("pt_PT") || localeName == QLatin1String("es_ES"))
        pattern = QStringLiteral("dd/MM/yyyy");
    return date.toString(pattern);
}

// Matches zh, pt and es by prefix, so pt_BR is day first here, while getDate() puts only pt_PT and
// es_ES day first with slashes. 5 March 2024 gives "05/03/2024" for pt_BR, "05.03.2024" for de_DE
// and "2024/03/05" for en_US.
QString CommonUtils::getLocalizedDate(const QLocale &locale, const QDate &date)
{
    const QString name = locale.name();
    QString pattern = QStringLiteral("yyyy/MM/dd");
    if (name.startsWith(QLatin1String("zh")))
        pattern = QStringLiteral("yyyy/MM/dd");
    else if (name == QLatin1String("de_DE"))
        pattern = QStringLiteral("dd.MM.yyyy");
    else if (name == QLatin1String("ja_JP") || name == QLatin1String("ko_KR"))
        pattern = QStringLiteral("yyyy/MM/dd");
    else if (name.startsWith(QLatin1String("pt")) || name.startsWith(QLatin1String("es")))
        pattern = QStringLiteral("dd/MM/yyyy");
    return locale.toString(date, pattern);
}

// Japanese and Korean take their names from the tables below, whatever shortFormat says; other
// locales use Qt's own names.
QString CommonUtils::getLocalizedWeekday(const QLocale &locale, const QDate &date, bool shortFormat)
{
    const QString name = locale.name();
    const int day = date.dayOfWeek();
    if (name == QLatin1String("ja_JP") || name == QLatin1String("ko_KR")) {
        static const QStringList ja = {"（日）", "（月）", "（火）", "（水）", "（木）", "（金）", "（土）"};
        static const QStringList ko = {"（일）", "（월）", "（화）", "（수）", "（목）", "（금）", "（토）"};
        // An invalid date has day 0, which the remainder below would turn into Sunday.
        if (day < 1 || day > 7)
            return QString();
        const QStringList &names = name == QLatin1String("ja_JP") ? ja : ko;
        // Qt counts Monday as 1 and Sunday as 7, so only Sunday moves: 7 % 7 is 0, while Wednesday
        // stays 3.
        return names.at(day % 7);  // Sunday first
    }
    return locale.standaloneDayName(day, shortFormat ? QLocale::ShortFormat : QLocale::LongFormat);
}

// The result holds no clock time. For a locale that getWeek() does not know, the weekday part is
// empty.
QString CommonUtils::formatDateTime(const QLocale &locale, const QDate &date, const QTime &,
                                    RadioType type)
{
    switch (type) {
    case RADIO_CLOCK_DATE_WEEK:
        return getLocalizedDate(locale, date) + QLatin1Char(' ') + getWeek(date, locale.name());
    case RADIO_CLOCK_WEEK:
        return getWeek(date, locale.name());
    case RADIO_CLOCK_DATE:
        return getLocalizedDate(locale, date);
    default:
        return QString();
    }
}

bool CommonUtils::isGifFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        qCWarning(lcCommon) << "file is not exist or nromal file:" << path;
        return false;
    }
    // The reader decides by what it can decode, so a PNG file renamed to .gif is turned down.
    QImageReader reader(path);
    if (reader.format() != "gif") {
        qCWarning(lcCommon) << "file is not GIF file:" << path;
        return false;
    }
    return true;
}

// Accepts the file by its GIF header; the logical screen size itself is not the result.
static QSize getGifWidthHeightFromFile(const QString &path)
{
    const QSize invalid(-1, -1);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcCommon) << "[ERROR] 无法打开文件：" << path;
        return invalid;
    }
    const QByteArray signature = file.read(6);
    if (signature.size() < 6) {
        qCDebug(lcCommon) << "[ERROR] 文件过短，不是合法 GIF：" << path;
        return invalid;
    }
    if (signature != "GIF87a" && signature != "GIF89a") {
        qCDebug(lcCommon) << "[ERROR] 不是合法的 GIF 文件（标识不符）：" << signature;
        return invalid;
    }
    const QByteArray size = file.read(4);
    if (size.size() < 4) {
        qCDebug(lcCommon) << "[ERROR] 读取宽高失败：" << path;
        return invalid;
    }
    // A plain char may be signed, and a byte such as 0xF0 would then spoil the OR below with its
    // sign bits. The low byte comes first: 0x40 and 0x01 give 64 + 256 = 320.
    const auto byte = [&size](int i) { return int(static_cast<unsigned char>(size.at(i))); };
    return QSize(byte(0) | (byte(1) << 8), byte(2) | (byte(3) << 8));
}

QSize CommonUtils::getGifRectSize(const QString &path)
{
    const QSize invalid(-1, -1);
    // Two bytes give 0 to 65535, so an accepted header can never equal the invalid size.
    if (getGifWidthHeightFromFile(path) == invalid)
        return invalid;
    QImageReader reader(path, "gif");
    if (reader.canRead()) {
        const QSize size = reader.size();
        if (size.width() >= 0 && size.height() >= 0)
            return size;
    }
    // When the reader names no size, the first frame is decoded and measured instead.
    QMovie movie(path);
    if (movie.isValid() && movie.jumpToFrame(0))
        return movie.currentImage().size();
    return invalid;
}

QPixmap CommonUtils::checkedIcon()
{
    // Static inside the function, so the pixmap is loaded on the first call, when the GUI
    // application that QPixmap needs can exist. Each call scales it anew to fit 16 by 16.
    static const QPixmap source(QStringLiteral(":/TaveloDeck/resource/check_small.png"));
    return source.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
