#include "boarddrop.h"
#include "itembeandragkeys.h"

#include "deckboardlog.h"
#include "dinfohelper.h"
#include "elementmanager.h"
#include "knobactionparam.h"
#include "neighbours/pluginactionparameter.h"

#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QPixmap>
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

void dressMoveDrag(QDrag* drag, const QPixmap& picture, const QString& actionId, const QString& actionType)
{
    if (picture.isNull()) {
        qCDebug(lcDeckBoard) << "The obtained image is empty";
    } else {
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    auto* mime = new QMimeData;
    mime->setData(kMoveMime, actionId.toUtf8());
    mime->setData(kTypeMime, actionType.toUtf8());
    drag->setMimeData(mime);
}

bool acceptsElementDrag(const QMimeData* mime, const QString& ownInstanceId, const QString& ownType,
                        const QString& device)
{
    if (!mime)
        return false;
    if (mime->hasFormat(kMoveMime)) {
        if (mimeText(mime, kMoveMime) == ownInstanceId)
            return false;
        return mimeText(mime, kTypeMime) == ownType;
    }
    if (mime->hasFormat(kActionMime)) {
        if (mimeText(mime, kTypeMime) != ownType)
            return false;
        return PluginActionParameter::instance()->isSupportForDevice(mimeText(mime, kActionMime), device, false);
    }
    if (mime->hasUrls()) {
        const QList<QUrl> urls = mime->urls();
        if (urls.isEmpty() || ownType == QLatin1String("Encoder"))
            return false;
        return ElementManager::isOpenableFile(resolvedLocalPath(urls.last()));
    }
    return false;
}

}  // namespace BoardDrop
