#pragma once

#include "decktypes.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstring>
#include <type_traits>

class AppContext;
class ShellContext;
class QBoxLayout;
class QFileIconProvider;
class QFont;
class QLayout;
class QSettings;
class QTreeWidgetItem;
class QWheelEvent;

// Stateless helpers shared by every subsystem.
class Common
{
public:
    Common() = default;

    // The application context published by the application object as its dynamic property
    // "AppContext"; null before it is published or when there is no application object.
    static AppContext *getAppContext();
    // The same published context as the narrow interface that the subsystems below the shell
    // use; null when getAppContext() is, or when the published object does not implement it.
    static ShellContext *getShellContext();

    // Key report of a deck: the four bytes key, position, kind (1 key, 2 knob) and value.
    // Only kind and value are read. Takes the report record of the device link, whatever its
    // declared name, as long as it is the plain four-byte layout.
    template <typename Report>
    static DeckKeyEvent convertToKeyEvent(const Report &key)
    {
        static_assert(sizeof(Report) == 4 && std::is_trivially_copyable<Report>::value,
                      "a deck key report is four plain bytes");
        unsigned char bytes[4];
        std::memcpy(bytes, &key, sizeof bytes);
        return convertKeyReport(bytes[2], bytes[3]);
    }
    static DeckKeyEvent convertKeyReport(quint8 kind, quint8 value);

    static bool isKnobRotateEvent(DeckKeyType type);
    static bool isKnobEvent(DeckKeyType type);
    // Plug-in protocol event name; empty when the event has none.
    static QString convertKeyEvent2JSCmd(const DeckKeyEvent &event);
    // Value of a plug-in message's "rotateEvent" field; empty for non-rotations.
    static QString convertKeyType2RotateEvent(const DeckKeyType &type);

    // MD5 (lower-case hex) of the first byteLimit bytes of a file; falls back to the MD5 of the
    // path itself when the file is missing, unreadable or empty, so the result is never empty.
    static QString calculateHeaderMD5(const QString &filePath, qint64 byteLimit);
    static void btyeArrayAppend(QByteArray &array, const QString &text);

    // Result of compareVersionString.
    enum VersionCompare { VersionError = -1, VersionLower = 0, VersionAtLeast = 1 };
    // VersionAtLeast when a >= b, VersionLower when a < b, VersionError when either text is not a
    // dotted version (empty text counts as 0). Parts are compared one by one, any number of them.
    static int compareVersionString(QString a, QString b);
    static bool extractVersion(const QString &text, QString &version);
    // Shallow merge: members of overlay replace those of base whole.
    static QJsonObject mergeJsonObject(const QJsonObject &base, const QJsonObject &overlay);
    static QStringList filterRegExp(QStringList list, QString pattern);
    static bool hasRegExpMatch(const QString &pattern, const QString &text);
    // Appends one plug-in log line "[time] [tag][L] message"; false when the level is below the
    // configured one or the file cannot be written.
    static bool writeLogToFile(const QString &filePath, const QString &tag, const QString &message,
                               const QString &level);
    // The configured level of writeLogToFile (a TvLogLevel rank, 1 until the application hands
    // down its start-up option).
    static void setPluginLogLevel(int level);
    static int pluginLogLevel();
    static QString getApiServerSource();
    static void setSettingsIniCodec(QSettings &settings);

    static void setLayoutMargin(QLayout *layout, int margin);
    static void setBoxLayoutMargin(QBoxLayout *layout, int margin);
    static void setFontWeight(QFont &font, int weight);
    static void setQTreeWidgetItemTextColor(QTreeWidgetItem *item, int column, QColor color);
    static bool hasWheelChangedEvent(QWheelEvent *event);
    static QIcon getIconFromFileIconProvider(QFileIconProvider &provider, QString path);
};
