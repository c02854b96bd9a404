#pragma once

#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// What the device board reports to the main window about its items. The board does the model
// edit itself and calls these afterwards (onItemDelete before the action is cleared). Nobody
// deletes the window through this interface, hence the protected destructor.
class ISignal
{
public:
    virtual void onItemClicked(QSharedPointer<ItemBeanProfile> itemBeanProfile) = 0;
    virtual void onItemDoubleClicked(QSharedPointer<ItemBeanProfile> itemBeanProfile) = 0;
    virtual void onItemDelete(QSharedPointer<ItemBeanProfile> itemBeanProfile) = 0;
    virtual void onItemDropAction(QSharedPointer<ItemBeanProfile> itemBeanProfile) = 0;
    virtual void onItemPasted(QSharedPointer<ItemBeanProfile> itemBeanProfile, bool isChecked) = 0;
    virtual void onItemSwap(QSharedPointer<ItemBeanProfile> src, QSharedPointer<ItemBeanProfile> dst) = 0;
    virtual void onAddChildPage(const QString& profile, const QString& childPageUuid) = 0;
    virtual void onClearContent() = 0;
    virtual void onLoadButtonFuntion(QSharedPointer<ItemBeanProfile> profile) = 0;

protected:
    ~ISignal() = default;
};
