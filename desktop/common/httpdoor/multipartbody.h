#pragma once

#include <QString>

class QHttpMultiPart;
class QIODevice;

// The bytes of a QHttpMultiPart a caller hands over. Qt gives them to its own client only, as a
// device of its private part; reading it takes the layout of the Qt it was built against, so a
// Qt that differs at run time (an update without a rebuild) is refused, never read.
namespace MultipartBody {

struct Body
{
    QIODevice *device = nullptr;  // opened from its start; nullptr when refused
    QString error;
};

// runningQt: the version the process runs with (qVersion()).
Body open(QHttpMultiPart *multiPart, const char *runningQt);

} // namespace MultipartBody
