#include "maincontext.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>

namespace halvex {

QObject* mainContext()
{
    static QObject* context = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        context = new QObject;
        if (QCoreApplication* app = QCoreApplication::instance())
            context->moveToThread(app->thread());
    });
    return context;
}

void postToMain(std::function<void()> call)
{
    if (!QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(mainContext(), std::move(call), Qt::QueuedConnection);
}

} // namespace halvex
