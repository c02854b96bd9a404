#pragma once

#include "decktypes.h"

#include <QObject>
#include <QString>

// What the board shows for a control that has no picture or title of its own. Stateless; the
// QObject base only gives the texts their translation context.
class DInfoHelper : public QObject
{
    Q_OBJECT

public:
    DInfoHelper() = default;
    ~DInfoHelper() override = default;

    static QString getDefaultLabel(DeckControl control);
    static QString getNoSupportIconUrl();
    static QString getNoSupportLabel(const QString& actionId);
    static QString getDefaultIconUrl(DeckControl control);
    static QString getDefaultBgUrl(DeckControl control);
    static QString getTextColor(DeckControl control, bool isDefaultLabel);
    static QString getDialBtnBg(DeckControl control);

    static bool isKnobType(DeckControl control);
};
