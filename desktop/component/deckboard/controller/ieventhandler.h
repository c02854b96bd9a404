/*
 * Declares the callbacks through which a board element reports to its handler: flag changes carry
 * the record with a before and an after value, while clicks carry just the control.
 */
#pragma once

#include "decktypes.h"

#include <QString>

class BaseInfo;

// What a board element reports to the element registry.
class IEventHandler
{
public:
    virtual void onVisibleChanged(BaseInfo* info, bool before, bool after) = 0;
    virtual void onEnableChanged(BaseInfo* info, bool before, bool after) = 0;
    virtual void onSelectedChanged(BaseInfo* info, bool before, bool after) = 0;
    virtual void onTextChanged(BaseInfo* info, bool before, bool after) = 0;
    virtual void onIconChanged(BaseInfo* info, bool before, bool after) = 0;
    virtual void onClick(DeckControl control) = 0;
    virtual void onDoubleClick(DeckControl control) = 0;
    virtual void onAddChildPage(const QString& pageUuid, const QString& parentPageUuid) = 0;

protected:
    // Protected and non-virtual, so a handler cannot be deleted through this interface.
    ~IEventHandler() = default;
};
