#include "uistrings.h"

QString UiStrings::setInputAudioWithoutColon()
{
    QString text = tr("麦克风输入：");
    while (!text.isEmpty()) {
        const QChar last = text.back();
        if (!last.isSpace() && last != QLatin1Char(':') && last != QChar(0xFF1A))
            break;
        text.chop(1);
    }
    return text;
}
