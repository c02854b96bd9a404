#include "boarddrop.h"
#include "itembeandragkeys.h"

#include "deckboardlog.h"
#include "dinfohelper.h"
#include "elementmanager.h"
#include "itembeanprofile.h"
#include "knobactionparam.h"
#include "devicecontrolregistry.h"
#include "neighbours/pluginactionparameter.h"
#include "toastdialogimpl.h"

#include <QCoreApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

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

QString takenType(const QString& recordType, bool hasRecord, const QString& device, DeckControl control)
{
    if (hasRecord)
        return recordType;
    DeviceControlDescriptor descriptor;
    if (!DeviceControlRegistry::instance().findByControl(device, control, &descriptor))
        return {};
    return descriptor.beanType;
}

bool isOnPage(const QSharedPointer<ItemBeanProfile>& record)
{
    return record && !record->m_deviceSn.isEmpty() && !record->m_profile.isEmpty() && !record->m_pageUuid.isEmpty();
}

void sayRefused(QWidget* where, Refusal why, DeckControl control, const QString& detail)
{
    QString text;
    if (why == Refusal::NoPage) {
        qCWarning(lcDeckBoard) << "Drop refused on control" << int(control) << ": the device has no profile or page yet";
        text = QCoreApplication::translate("BoardDrop", "这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。");
    } else {
        qCWarning(lcDeckBoard) << "Drop refused on control" << int(control) << ": the action was not stored:" << detail;
        text = QCoreApplication::translate("BoardDrop", "操作未能保存到此按键，请重试。");
    }
    QWidget* window = where ? where->window() : nullptr;
    auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, window);
    toast->setObjectName(QStringLiteral("drop_refused_toast"));
    toast->setAutoClose(4000);
    toast->setContent(text);
    if (window)
        toast->move(window->frameGeometry().center() - toast->rect().center());
    // The toast goes by itself when its time is up.
    toast->exec();
}

}  // namespace BoardDrop
