#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QComboBox;

// One microphone choice: the shown name and the device identifier kept as the entry's data.
struct InputAudioComboItem
{
    QString text;
    QByteArray deviceId;
};

// Refills a microphone combo box and reselects the device in use, without the combo box
// reporting any change while it does so.
class InputAudioComboRefresher
{
public:
    // The entry whose identifier equals currentId exactly becomes current; otherwise the first.
    static void refresh(QComboBox *combo, const QList<InputAudioComboItem> &items, const QByteArray &currentId);
};
