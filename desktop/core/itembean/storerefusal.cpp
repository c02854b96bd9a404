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

QString told(const QString& reason)
{
    if (reason.startsWith(QLatin1String("fixed page action")))
        return fixedKey();
    if (reason.startsWith(QLatin1String("incompatible controller type")))
        return otherControl();
    if (reason == QLatin1String("action is not supported in this flow container")
        || reason == QLatin1String("action cannot be converted to a flow container"))
        return QCoreApplication::translate("BoardDrop", "这个操作不能放进多项操作。");
    return QCoreApplication::translate("BoardDrop", "操作未能保存到此按键，请重试。");
}

}  // namespace StoreRefusal
