/*
 * Turns the key store's refusal reasons into translated sentences for the user. told() picks the
 * sentence and shares fixedKey() and otherControl() with callers that know the reason without
 * asking the store. The translation is looked up on each call, so a text follows the translators
 * installed at that moment.
 */
#include "storerefusal.h"

#include <QCoreApplication>

// The texts were first the board's and keep its translation context.
namespace StoreRefusal {

QString fixedKey()
{
    return QCoreApplication::translate("BoardDrop", "文件夹键和文件夹的返回键保留自己的操作，不能被替换。");
}

QString otherControl()
{
    return QCoreApplication::translate("BoardDrop", "这个操作属于另一种控件，不能放在这里。");
}

QString told(ItemBeanProfileManager::Refusal reason)
{
    using Refusal = ItemBeanProfileManager::Refusal;
    switch (reason) {
    case Refusal::FixedKey:
        return fixedKey();
    case Refusal::OtherControl:
        return otherControl();
    case Refusal::NotInContainer:
        return QCoreApplication::translate("BoardDrop", "这个操作不能放进多项操作。");
    case Refusal::OtherProfile:
        return QCoreApplication::translate("BoardDrop", "只能在同一个配置文件中交换操作。");
    case Refusal::OtherContainer:
        return QCoreApplication::translate("BoardDrop", "多项操作中的操作只能在同一个多项操作中交换。");
    case Refusal::NotCopied:
        return QCoreApplication::translate("BoardDrop", "操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。");
    case Refusal::Invalid:
        return QCoreApplication::translate("BoardDrop", "这里没有可以编辑的操作，未做任何更改。");
    // These two have no sentence of their own and get the general one that asks to try again. They
    // are listed instead of using a default, so a compiler can warn when a new reason is not
    // handled here.
    case Refusal::ChangedMeanwhile:
    case Refusal::None:
        break;
    }
    return QCoreApplication::translate("BoardDrop", "操作未能保存到此按键，请重试。");
}

}  // namespace StoreRefusal
