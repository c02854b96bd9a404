#include "mediakeys.h"

#include "actionmanagerlog.h"
#include "inputsimulator.h"

#include <QHash>

namespace {

const QHash<QString, InputBackend::MediaKey> &mediaKeys()
{
    using Key = InputBackend::MediaKey;
    static const QHash<QString, Key> keys = {
        {QStringLiteral("Volumn_Up"), Key::VolumeUp},     {QStringLiteral("Volumn_Down"), Key::VolumeDown},
        {QStringLiteral("Volumn_Mute"), Key::Mute},       {QStringLiteral("Play_Pause"), Key::PlayPause},
        {QStringLiteral("Next_Track"), Key::Next},        {QStringLiteral("Prev_Track"), Key::Previous},
        {QStringLiteral("fast"), Key::FastForward},       {QStringLiteral("rewind"), Key::Rewind},
        {QStringLiteral("Stop"), Key::PlayPause},
    };
    return keys;
}

} // namespace

bool MediaKeysBridge::sendMediaKey(const QString &name)
{
    const auto it = mediaKeys().constFind(name);
    if (it == mediaKeys().cend()) {
        qCDebug(lcActionEngine) << "Unknown media key:" << name;
        return false;
    }
    const std::shared_ptr<InputBackend> backend = InputSimulator::backend();
    const bool down = backend->postMediaKey(it.value(), true);
    const bool up = backend->postMediaKey(it.value(), false);
    return down && up;
}

void sendMediaKeyNative(const QString &name)
{
    MediaKeysBridge::sendMediaKey(name);
}
