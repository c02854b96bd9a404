#pragma once

#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// Board events for the main window.
class ISignal
{
public:
    virtual void onItemClicked(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual void onItemDoubleClicked(QSharedPointer<ItemBeanProfile> item) = 0;
    // Called before the action is cleared, so the old action is still there.
    virtual void onItemDelete(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual void onItemDropAction(QSharedPointer<ItemBeanProfile> item) = 0;
    virtual void onItemPasted(QSharedPointer<ItemBeanProfile> item, bool selected) = 0;
    virtual void onItemSwap(QSharedPointer<ItemBeanProfile> source, QSharedPointer<ItemBeanProfile> target) = 0;
    virtual void onAddChildPage(const QString& pageUuid, const QString& parentPageUuid) = 0;
    virtual void onClearContent() = 0;
    virtual void onLoadButtonFuntion(QSharedPointer<ItemBeanProfile> item) = 0;

protected:
    ~ISignal() = default;
};
