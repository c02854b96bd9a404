/*
 * Gives access to the device inside a QHttpMultiPart, provided the running Qt is exactly the one
 * compiled against.
 */
#include "multipartbody.h"

#include <QHttpMultiPart>

#include <private/qhttpmultipart_p.h>

#include <cstring>

MultipartBody::Body MultipartBody::open(QHttpMultiPart *multiPart, const char *runningQt)
{
    Body body;
    // Null yields no device and no error text, unlike a refusal.
    if (!multiPart)
        return body;
    if (!runningQt || std::strcmp(runningQt, QT_VERSION_STR) != 0) {
        body.error = QStringLiteral("multipart upload refused: built for Qt %1, running on Qt %2")
                         .arg(QLatin1String(QT_VERSION_STR), QLatin1String(runningQt ? runningQt : "?"));
        return body;
    }
    auto *d = static_cast<QHttpMultiPartPrivate *>(QObjectPrivate::get(multiPart));
    body.device = d->device;
    // Reopening puts a device that was already read back at its start.
    body.device->close();
    body.device->open(QIODevice::ReadOnly);
    return body;
}
