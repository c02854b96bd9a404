#include "inputaudiocomborefresher.h"

#include <QComboBox>

void InputAudioComboRefresher::refresh(QComboBox *combo, const QList<InputAudioComboItem> &items,
                                       const QByteArray &currentId)
{
    if (!combo)
        return;
    const bool wasBlocked = combo->blockSignals(true);
    combo->clear();
    for (const InputAudioComboItem &item : items)
        combo->addItem(item.text, item.deviceId);
    const int current = combo->findData(currentId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (current >= 0)
        combo->setCurrentIndex(current);
    combo->blockSignals(wasBlocked);
}
