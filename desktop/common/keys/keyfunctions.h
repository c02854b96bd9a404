#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// The functions the small accessories hold for their buttons and knob turns: media key names
// (Windows virtual-key codes in hex, "5B|45" for the Windows key with E, "8888"/"8989" for screen
// brightness) with the accessory library's fixed-function codes, and the function ids the editors
// store with the text sent to the accessory for each.

namespace MediaKeys {
// All sixteen media key names.
QSet<QString> allKeys();
} // namespace MediaKeys

class MediaKeyConverter
{
public:
    static MediaKeyConverter *instance();

    // Exact, case-sensitive.
    bool isMediaKey(const QString &name) const;
    // The fixed-function code of a name; -1 for names without one (also "B2" and any other text).
    int toKeyCode(const QString &name) const;
    QString toString(int code) const;
    // A media key name becomes its code (or -1) as an int; any other text stays text.
    QVariant convertToVariant(const QString &name) const;

private:
    MediaKeyConverter();

    QSet<QString> m_mediaKeys;
    QHash<QString, int> m_nameToCode;
    QHash<int, QString> m_codeToName;
};

class KeyFunctions
{
public:
    static const QString FUNC_UNDO;
    static const QString FUNC_REDO;
    static const QString FUNC_COPY;
    static const QString FUNC_PASTE;
    static const QString FUNC_PLAY_PAUSE;
    static const QString FUNC_NEXT_TRACK;
    static const QString FUNC_PREV_TRACK;
    static const QString FUNC_VOLUME_UP;
    static const QString FUNC_VOLUME_DOWN;
    static const QString FUNC_MUTE;
    static const QString FUNC_OPEN_COMPUTER;
    static const QString FUNC_MEDIA_STOP;
    static const QString FUNC_VOLUME_UP_KNOB;
    static const QString FUNC_VOLUME_DOWN_KNOB;
    static const QString FUNC_BRIGHTNESS_UP_KNOB;
    static const QString FUNC_BRIGHTNESS_DOWN_KNOB;

    // The process-wide registries, built on first use from any thread.
    static KeyFunctions *instance();

    // Function id -> text sent to the accessory (a media key name, or hex macOS key codes joined
    // by "|" for the editing shortcuts), ordered by id.
    const QMap<QString, QString> &buttonFunctionRegistry() const { return m_buttonRegistry; }
    QStringList allButtonFunctions() const;
    QStringList allKnobFunctions() const;
    // Empty for an id the registry does not hold.
    QString keyHexForButton(const QString &id) const;
    QString actionForKnob(const QString &id) const;
    // Translated name of a function; "未知功能" (unknown function) for any other id.
    QString displayName(const QString &id) const;

private:
    KeyFunctions();

    QMap<QString, QString> m_buttonRegistry;
    QMap<QString, QString> m_knobRegistry;
};
