#include "refusalnotice.h"

#include "toastdialogimpl.h"

#include <QString>
#include <QWidget>

namespace RefusalNotice {

ToastDialogImpl* say(QWidget* where, const QString& text)
{
    QWidget* window = where ? where->window() : nullptr;
    if (window) {
        const QString name = QLatin1String(kObjectName);
        if (auto* shown = window->findChild<ToastDialogImpl*>(name, Qt::FindDirectChildrenOnly)) {
            // Nameless at once, so that only the new notice answers to the name while the old
            // one is deleted.
            shown->setObjectName(QString());
            shown->close();
        }
    }
    auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, window);
    toast->setObjectName(QLatin1String(kObjectName));
    toast->setContent(text);
    toast->setAutoClose(kShownMs);
    if (window)
        toast->move(window->frameGeometry().center() - toast->rect().center());
    toast->show();
    return toast;
}

}  // namespace RefusalNotice
