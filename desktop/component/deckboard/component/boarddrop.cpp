#include "boarddrop.h"

#include "dinfohelper.h"
#include "knobactionparam.h"

#include <QFileInfo>
#include <QUrl>

namespace BoardDrop {

QString resolvedLocalPath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    const QFileInfo info(url.toLocalFile());
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        return info.symLinkTarget();
    return info.absoluteFilePath();
}

QJsonObject startingParam(DeckControl control, const QString& actionId, const QJsonObject& dragged)
{
    if (DInfoHelper::isKnobType(control)) {
        if (actionId == QLatin1String("com.tavelo.tavelodeck.system.hotkey"))
            return KnobActionParam2::defaultHotkeyParam().toJson();
        if (actionId == QLatin1String("com.tavelo.tavelodeck.system.multimedia"))
            return KnobActionParam2::defaultMediaParam().toJson();
        if (actionId == QLatin1String("com.tavelo.dial.system.hotkey"))
            return KnobActionParam2::defaultSystemParam().toJson();
    } else if (actionId == QLatin1String("com.tavelo.dial.system.combo")) {
        return KnobActionParam2::defaultComboParam().toJson();
    }
    return dragged;
}

}  // namespace BoardDrop
