#pragma once

#include <QCoreApplication>
#include <QString>

// Interface texts shared by several windows.
class UiStrings
{
    Q_DECLARE_TR_FUNCTIONS(UiStrings)

public:
    // "Microphone Input" as a title: the translated label without trailing blanks and colons.
    static QString setInputAudioWithoutColon();
};
