#include "keyfunctions.h"

#include "keystrings.h"

#include <QCoreApplication>

namespace {

// Media key name and fixed-function code; -1 where the accessory library has none.
const std::initializer_list<std::pair<const char *, int>> kMediaKeys = {
    {"AD", 11},   {"AF", 12},   {"AE", 13},   {"B3", 7},  {"B0", 8},  {"B1", 9},
    {"8888", 88}, {"8989", 89}, {"5B|45", 16}, {"B2", -1}, {"B4", -1}, {"AC", -1},
    {"A6", -1},   {"A7", -1},   {"A8", -1},   {"AB", -1},
};

} // namespace

QSet<QString> MediaKeys::allKeys()
{
    QSet<QString> keys;
    for (const auto &[name, code] : kMediaKeys)
        keys.insert(QString::fromLatin1(name));
    return keys;
}

MediaKeyConverter *MediaKeyConverter::instance()
{
    static MediaKeyConverter converter;
    return &converter;
}

MediaKeyConverter::MediaKeyConverter()
    : m_mediaKeys(MediaKeys::allKeys())
{
    for (const auto &[name, code] : kMediaKeys) {
        if (code < 0)
            continue;
        m_nameToCode.insert(QString::fromLatin1(name), code);
        m_codeToName.insert(code, QString::fromLatin1(name));
    }
}

bool MediaKeyConverter::isMediaKey(const QString &name) const
{
    return m_mediaKeys.contains(name);
}

int MediaKeyConverter::toKeyCode(const QString &name) const
{
    return m_nameToCode.value(name, -1);
}

QString MediaKeyConverter::toString(int code) const
{
    return m_codeToName.value(code);
}

QVariant MediaKeyConverter::convertToVariant(const QString &name) const
{
    if (isMediaKey(name))
        return QVariant(toKeyCode(name));
    return QVariant(name);
}

const QString KeyFunctions::FUNC_UNDO = QStringLiteral("func.undo");
const QString KeyFunctions::FUNC_REDO = QStringLiteral("func.redo");
const QString KeyFunctions::FUNC_COPY = QStringLiteral("func.copy");
const QString KeyFunctions::FUNC_PASTE = QStringLiteral("func.paste");
const QString KeyFunctions::FUNC_PLAY_PAUSE = QStringLiteral("func.play_pause");
const QString KeyFunctions::FUNC_NEXT_TRACK = QStringLiteral("func.next_track");
const QString KeyFunctions::FUNC_PREV_TRACK = QStringLiteral("func.prev_track");
const QString KeyFunctions::FUNC_VOLUME_UP = QStringLiteral("func.volume_up");
const QString KeyFunctions::FUNC_VOLUME_DOWN = QStringLiteral("func.volume_down");
const QString KeyFunctions::FUNC_MUTE = QStringLiteral("func.mute");
const QString KeyFunctions::FUNC_OPEN_COMPUTER = QStringLiteral("func.open_computer");
const QString KeyFunctions::FUNC_MEDIA_STOP = QStringLiteral("func.media_stop");
const QString KeyFunctions::FUNC_VOLUME_UP_KNOB = QStringLiteral("func.volume_up_knob");
const QString KeyFunctions::FUNC_VOLUME_DOWN_KNOB = QStringLiteral("func.volume_down_knob");
const QString KeyFunctions::FUNC_BRIGHTNESS_UP_KNOB = QStringLiteral("func.brightness_up_knob");
const QString KeyFunctions::FUNC_BRIGHTNESS_DOWN_KNOB = QStringLiteral("func.brightness_down_knob");

KeyFunctions *KeyFunctions::instance()
{
    static KeyFunctions functions;
    return &functions;
}

KeyFunctions::KeyFunctions()
{
    // Editing shortcuts as hex macOS key codes: 37 Command, 38 Shift, 6 Z, 8 C, 9 V.
    m_buttonRegistry = {
        {FUNC_UNDO, QStringLiteral("37|6")},
        {FUNC_REDO, QStringLiteral("37|38|6")},
        {FUNC_COPY, QStringLiteral("37|8")},
        {FUNC_PASTE, QStringLiteral("37|9")},
        {FUNC_PLAY_PAUSE, QStringLiteral("B3")},
        {FUNC_NEXT_TRACK, QStringLiteral("B0")},
        {FUNC_PREV_TRACK, QStringLiteral("B1")},
        {FUNC_VOLUME_UP, QStringLiteral("AF")},
        {FUNC_VOLUME_DOWN, QStringLiteral("AE")},
        {FUNC_MUTE, QStringLiteral("AD")},
        {FUNC_OPEN_COMPUTER, QStringLiteral("5B|45")},
        {FUNC_MEDIA_STOP, QStringLiteral("B2")},
        {FUNC_BRIGHTNESS_UP_KNOB, QStringLiteral("8888")},
        {FUNC_BRIGHTNESS_DOWN_KNOB, QStringLiteral("8989")},
    };
    m_knobRegistry = {
        {FUNC_NEXT_TRACK, QStringLiteral("B0")},
        {FUNC_PREV_TRACK, QStringLiteral("B1")},
        {FUNC_VOLUME_UP_KNOB, QStringLiteral("AF")},
        {FUNC_VOLUME_DOWN_KNOB, QStringLiteral("AE")},
        {FUNC_BRIGHTNESS_UP_KNOB, QStringLiteral("8888")},
        {FUNC_BRIGHTNESS_DOWN_KNOB, QStringLiteral("8989")},
    };
}

QStringList KeyFunctions::allButtonFunctions() const
{
    return m_buttonRegistry.keys();
}

QStringList KeyFunctions::allKnobFunctions() const
{
    return m_knobRegistry.keys();
}

QString KeyFunctions::keyHexForButton(const QString &id) const
{
    return m_buttonRegistry.value(id);
}

QString KeyFunctions::actionForKnob(const QString &id) const
{
    return m_knobRegistry.value(id);
}

QString KeyFunctions::displayName(const QString &id) const
{
    if (id == FUNC_UNDO)
        return QCoreApplication::translate("QApplication", "撤销");
    if (id == FUNC_REDO)
        return QCoreApplication::translate("QApplication", "重做");
    if (id == FUNC_COPY)
        return QCoreApplication::translate("QApplication", "复制");
    if (id == FUNC_PASTE)
        return QCoreApplication::translate("QApplication", "粘贴");
    if (id == FUNC_PLAY_PAUSE)
        return QCoreApplication::translate("QApplication", "播放/暂停");
    if (id == FUNC_NEXT_TRACK)
        return QCoreApplication::translate("QApplication", "下一曲");
    if (id == FUNC_PREV_TRACK)
        return QCoreApplication::translate("QApplication", "上一曲");
    if (id == FUNC_VOLUME_UP || id == FUNC_VOLUME_UP_KNOB)
        return QCoreApplication::translate("QApplication", "音量+");
    if (id == FUNC_VOLUME_DOWN || id == FUNC_VOLUME_DOWN_KNOB)
        return QCoreApplication::translate("QApplication", "音量-");
    if (id == FUNC_MUTE)
        return QCoreApplication::translate("QApplication", "静音");
    if (id == FUNC_MEDIA_STOP)
        return QCoreApplication::translate("QApplication", "停止");
    if (id == FUNC_BRIGHTNESS_UP_KNOB)
        return Strings::BRIGHTNESS_UP();
    if (id == FUNC_BRIGHTNESS_DOWN_KNOB)
        return Strings::BRIGHTNESS_DOWN();
    return QCoreApplication::translate("QApplication", "未知功能");
}
