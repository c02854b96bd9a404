/*
 * Implements the helpers declared in Common, together with default answers for ShellContext. Both
 * context lookups start from the application object's dynamic property "AppContext" and give null
 * until it is set. Deck input follows one path: the raw kind and value bytes become a
 * DeckKeyEvent, which the converters after it turn into plug-in event names and rotation words.
 * The remaining helpers stand alone and report bad input through their return value, in some cases
 * with a log line.
 */
#include "common.h"

#include "commonlog.h"
#include "shellcontext.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>
#include <QLayout>
#include <QRegularExpression>
#include <QSettings>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <optional>

AppContext *Common::getAppContext()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    const QVariant value = app->property("AppContext");
    if (!value.isValid())
        return nullptr;
    // Found by name, so that this shared layer needs no header of the application above it.
    // Stored as "AppContext*": the value's data is the pointer itself.
    if (qstrcmp(value.metaType().name(), "AppContext*") == 0)
        return *static_cast<AppContext *const *>(value.constData());
    // Another QObject pointer converts when its object is an AppContext; the type is known only
    // once the application has registered it.
    const QMetaType target = QMetaType::fromName("AppContext*");
    // Storage for exactly one AppContext pointer: convert() writes through its address. Casting it
    // back from void needs no definition of the class.
    void *converted = nullptr;
    if (!target.isValid() || !(value.metaType().flags() & QMetaType::PointerToQObject)
        || !QMetaType::convert(value.metaType(), value.constData(), target, &converted))
        return nullptr;
    return static_cast<AppContext *>(converted);
}

ShellContext::~ShellContext() = default;

QStringList ShellContext::getRecentImagePaths()
{
    return {};
}

void ShellContext::removeRecentImagePath(const QString &)
{
}

void ShellContext::addRecentImagePath(const QString &)
{
}

// Clears the outputs before answering false, so a caller that ignores the result finds empty texts
// instead of its earlier values. The password is optional and may be null.
bool ShellContext::loadAccount(QString &account, QString &sessionToken, QString *password)
{
    account.clear();
    sessionToken.clear();
    if (password)
        password->clear();
    return false;
}

bool ShellContext::saveAccount(const QString &, const QString &, const QString &, const QString &)
{
    return false;
}

QString ShellContext::applicationId()
{
    return QString();
}

QString ShellContext::feedbackUrl()
{
    return QString();
}

// Every miss ends as null: an unset property or a value that is no QObject pointer reads as a null
// QObject, and dynamic_cast passes null on. The cast goes sideways from one base to the other,
// which static_cast cannot do.
ShellContext *Common::getShellContext()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // The published pointer's type is the shell's; as a QObject it is reachable from here, and
    // the context implements the interface beside QObject.
    return dynamic_cast<ShellContext *>(app->property("AppContext").value<QObject *>());
}

// Kind 1 is a key, where any value but 0 means pressed. Kind 2 is a knob: 0 is its release, 1 its
// press, and 2 to 5 are rotations. Any other pair ends as KEY_TYPE_NONE with the released status,
// so the caller always gets a filled event.
DeckKeyEvent Common::convertKeyReport(quint8 kind, quint8 value)
{
    DeckKeyEvent event;
    if (kind == 1) {
        event.type = KEY_TYPE_KEY;
        event.status = value == 0 ? KEY_STATUS_RELEASED : KEY_STATUS_PRESSED;
        return event;
    }
    // Bytes from 128 up turn negative here: 255 reads as -1 and fails the range test below.
    const qint8 knob = static_cast<qint8>(value);
    if (kind == 2 && knob >= 0 && knob <= 5) {
        if (knob == 0 || knob == 1) {
            event.type = KEY_TYPE_KNOB_PRESS;
            event.status = knob == 0 ? KEY_STATUS_RELEASED : KEY_STATUS_PRESSED;
        } else {
            // The report value is used as the enumerator itself, so the rotation types must keep
            // the numbers 2 to 5 that the deck sends; renumbering DeckKeyType would change what a
            // turn means.
            event.type = static_cast<DeckKeyType>(knob);
            // A rotation has no release of its own. It is marked pressed because
            // convertKeyEvent2JSCmd() names a rotation only in that status.
            event.status = KEY_STATUS_PRESSED;
            event.isFlowItem = true;
        }
        return event;
    }
    event.type = KEY_TYPE_NONE;
    event.status = KEY_STATUS_RELEASED;
    return event;
}

// Compares by rank, so the four rotation types must stay next to each other in the enum, from
// KEY_TYPE_KNOB_LEFT to KEY_TYPE_KNOB_HOLD_RIGHT.
bool Common::isKnobRotateEvent(DeckKeyType type)
{
    return type >= KEY_TYPE_KNOB_LEFT && type <= KEY_TYPE_KNOB_HOLD_RIGHT;
}

bool Common::isKnobEvent(DeckKeyType type)
{
    return type >= KEY_TYPE_KNOB_PRESS && type <= KEY_TYPE_KNOB_HOLD_RIGHT;
}

// Keys and knob presses have a name for each of the two statuses, rotations only one. The
// direction is not part of "dialrotate"; convertKeyType2RotateEvent() supplies it.
QString Common::convertKeyEvent2JSCmd(const DeckKeyEvent &event)
{
    const bool pressed = event.status == KEY_STATUS_PRESSED;
    const bool released = event.status == KEY_STATUS_RELEASED;
    if (event.type == KEY_TYPE_KEY && (pressed || released))
        return pressed ? QStringLiteral("keydown") : QStringLiteral("keyup");
    if (event.type == KEY_TYPE_KNOB_PRESS && (pressed || released))
        return pressed ? QStringLiteral("dialdown") : QStringLiteral("dialup");
    if (isKnobRotateEvent(event.type) && pressed)
        return QStringLiteral("dialrotate");
    return QString();
}

QString Common::convertKeyType2RotateEvent(const DeckKeyType &type)
{
    switch (type) {
    case KEY_TYPE_KNOB_LEFT:
        return QStringLiteral("left");
    case KEY_TYPE_KNOB_RIGHT:
        return QStringLiteral("right");
    case KEY_TYPE_KNOB_HOLD_LEFT:
        return QStringLiteral("hold-left");
    case KEY_TYPE_KNOB_HOLD_RIGHT:
        return QStringLiteral("hold-right");
    default:
        return QString();
    }
}

static QString md5Hex(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// Only the head of the file is digested, so two files that agree in their first byteLimit bytes
// get the same result. The fallback is computed first because several exits share it.
QString Common::calculateHeaderMD5(const QString &filePath, qint64 byteLimit)
{
    const QString fallback = md5Hex(filePath.toUtf8());
    if (!QFileInfo::exists(filePath)) {
        qCWarning(lcCommon) << "File not found:" << filePath;
        return fallback;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCommon) << "Open failed:" << filePath << "| Error:" << file.errorString();
        return fallback;
    }
    const qint64 size = file.size();
    if (size == 0)
        return fallback;
    // Limits the read to between 0 and the file size: a limit of 1024 on a 300-byte file reads
    // 300. A limit of 0 or less reads nothing and gives the MD5 of empty data, not the fallback.
    const qint64 wanted = qMin(size, qMax<qint64>(byteLimit, 0));
    const QByteArray head = file.read(wanted);
    file.close();
    // A short read is only logged; the digest then covers the bytes that did arrive.
    if (head.size() < wanted) {
        qCWarning(lcCommon) << "Partial read:" << filePath << "| Expected:" << wanted
                            << "| Actual:" << head.size();
    }
    return md5Hex(head);
}

void Common::btyeArrayAppend(QByteArray &array, const QString &text)
{
    array.append(text.toUtf8());
}

// Parts of a dotted version; nullopt when a part is not a plain decimal number. An empty text is
// version 0; an empty part between dots (1..2) counts as 0, as before.
static std::optional<QList<quint64>> versionParts(const QString &text)
{
    QList<quint64> parts;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return parts;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (const QString &part : trimmed.split(QLatin1Char('.'))) {
        if (part.isEmpty()) {
            parts.append(0);
            continue;
        }
        if (!digits.match(part).hasMatch())
            return std::nullopt;
        bool ok = false;
        const quint64 value = part.toULongLong(&ok);
        // Digits alone can still exceed 64 bits. Such a part makes the whole text invalid instead
        // of wrapping to a small number.
        if (!ok)
            return std::nullopt;
        parts.append(value);
    }
    return parts;
}

// Parts compare as numbers, so "1.10" is above "1.9". The shorter version is filled up with zeros,
// which makes "1.2" and "1.2.0" equal and gives VersionAtLeast in either order.
int Common::compareVersionString(QString a, QString b)
{
    const std::optional<QList<quint64>> pa = versionParts(a);
    const std::optional<QList<quint64>> pb = versionParts(b);
    if (!pa || !pb) {
        // Names one text only: when both are invalid, it is the first.
        qCWarning(lcCommon) << "Invalid version text:" << (pa ? b : a);
        return VersionError;
    }
    const qsizetype count = qMax(pa->size(), pb->size());
    for (qsizetype i = 0; i < count; ++i) {
        const quint64 x = i < pa->size() ? pa->at(i) : 0;
        const quint64 y = i < pb->size() ? pb->at(i) : 0;
        if (x != y)
            return x > y ? VersionAtLeast : VersionLower;
    }
    return VersionAtLeast;
}

bool Common::extractVersion(const QString &text, QString &version)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() < 3) {
        version.clear();
        return false;
    }
    version = parts.mid(0, 3).join(QLatin1Char('.'));
    return true;
}

// Nested objects are not merged: {"a":{"x":1,"y":2}} overlaid with {"a":{"x":3}} gives
// {"a":{"x":3}}, without y.
QJsonObject Common::mergeJsonObject(const QJsonObject &base, const QJsonObject &overlay)
{
    QJsonObject result = base;
    for (auto it = overlay.constBegin(); it != overlay.constEnd(); ++it)
        result.insert(it.key(), it.value());
    return result;
}

// Keeps the order of the list. The pattern may match anywhere in an entry unless it carries its
// own anchors, and an invalid pattern gives an empty list, the same as no match.
QStringList Common::filterRegExp(QStringList list, QString pattern)
{
    const QRegularExpression re(pattern);
    if (!re.isValid())
        return {};
    QStringList result;
    for (const QString &entry : list) {
        if (re.match(entry).hasMatch())
            result.append(entry);
    }
    return result;
}

bool Common::hasRegExpMatch(const QString &pattern, const QString &text)
{
    const QRegularExpression re(pattern);
    return re.isValid() && re.match(text).hasMatch();
}

QString Common::getApiServerSource()
{
    return QStringLiteral("desktop-mac");
}

void Common::setSettingsIniCodec(QSettings &)
{
    // Settings files are always UTF-8.
}

void Common::setLayoutMargin(QLayout *layout, int margin)
{
    if (layout)
        layout->setContentsMargins(margin, margin, margin, margin);
}

void Common::setBoxLayoutMargin(QBoxLayout *layout, int margin)
{
    if (layout)
        layout->setContentsMargins(margin, margin, margin, margin);
}

void Common::setFontWeight(QFont &, int)
{
    // The tree keeps its own font weight on this platform.
}

void Common::setQTreeWidgetItemTextColor(QTreeWidgetItem *item, int, QColor color)
{
    if (item)
        item->setForeground(0, QBrush(color));
}

// True only for a positive vertical angle; the opposite direction, a purely horizontal scroll and
// a null event all give false.
bool Common::hasWheelChangedEvent(QWheelEvent *event)
{
    return event && event->angleDelta().y() > 0;
}

QIcon Common::getIconFromFileIconProvider(QFileIconProvider &provider, QString path)
{
    return provider.icon(QFileInfo(path));
}
