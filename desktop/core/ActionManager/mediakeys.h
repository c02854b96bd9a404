#pragma once

#include <QString>

// The keyboard's media keys (volume, mute, play/pause, next and previous track), pressed by name.
class MediaKeysBridge
{
public:
    // One press (down, then up) of the named media key: "Volumn_Up", "Volumn_Down",
    // "Volumn_Mute", "Play_Pause", "Next_Track", "Prev_Track", "fast", "rewind", and "Stop",
    // which sends play/pause because keyboards have no stop key. The name is compared exactly;
    // any other name posts nothing and returns false.
    static bool sendMediaKey(const QString &name);
};

// The entry of the rest of the application; returns when both events are posted.
void sendMediaKeyNative(const QString &name);
