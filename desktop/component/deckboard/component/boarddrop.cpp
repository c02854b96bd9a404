/*
 * Decides whether a board control takes a drag, finds the reason when it does not, and tells that
 * reason to the user and the log. A drag is looked at as a move first, then as a catalogue action,
 * then as a file, and acceptsElementDrag() and elementDragRefusal() keep to the same order so that
 * one can explain what the other turns down. Some drags are turned down without a reason, and then
 * no notice is due. The functions keep no state between calls.
 */
#include "boarddrop.h"
#include "itembeandragkeys.h"

#include "deckboardlog.h"
#include "elementmanager.h"
#include "itembeanprofile.h"
#include "devicecontrolregistry.h"
#include "neighbours/pluginactionparameter.h"
#include "refusalnotice.h"
#include "storerefusal.h"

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
    // Qt counts a Windows shortcut as a link too, so a dropped .lnk file gives the path it points
    // to.
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        return info.symLinkTarget();
    return info.absoluteFilePath();
}

void dressMoveDrag(QDrag* drag, const QPixmap& picture, const QString& actionId, const QString& actionType)
{
    if (picture.isNull()) {
        qCDebug(lcDeckBoard) << "The obtained image is empty";
    } else {
        drag->setPixmap(picture);
        // The hot spot is measured from the picture's top left corner: a picture of 72 by 72 is
        // held at (36, 36).
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    // The drag takes ownership of this object in setMimeData(), so it is not deleted here.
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
        // A control is no target for its own action. elementDragRefusal() has no reason for this
        // case, so such a drop ends without a notice.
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
        // Of several files dropped together only the last one counts; elementDragRefusal() and
        // DeckLabelStub::dropFile() pick the same one, and the three have to agree.
        return ElementManager::isOpenableFile(resolvedLocalPath(urls.last()));
    }
    return false;
}

QString takenType(const QString& recordType, bool hasRecord, const QString& device, DeckControl control)
{
    if (hasRecord)
        return recordType;
    DeviceControlDescriptor descriptor;
    // A control the registry does not find for the device gets an empty type, for which both
    // refusal functions return nothing.
    if (!DeviceControlRegistry::instance().findByControl(device, control, &descriptor))
        return {};
    return descriptor.beanType;
}

bool isOnPage(const QSharedPointer<ItemBeanProfile>& record)
{
    return record && !record->m_deviceSn.isEmpty() && !record->m_profile.isEmpty() && !record->m_pageUuid.isEmpty();
}

std::optional<Refusal> kindRefusal(const QMimeData* mime, const QString& ownType)
{
    if (!mime || ownType.isEmpty() || (!mime->hasFormat(kActionMime) && !mime->hasFormat(kMoveMime)))
        return std::nullopt;
    const QString dragged = mimeText(mime, kTypeMime);
    // A drag that names no type cannot be compared, so it meets no refusal for its kind.
    if (dragged.isEmpty() || dragged == ownType)
        return std::nullopt;
    // The knob is tested first, so each foreign type dropped on a knob is told as a button's
    // action. On another control, a kEncoder drag is told as a knob's action and the remaining
    // mismatches as OtherControl.
    if (ownType == kEncoder)
        return Refusal::ButtonActionOnKnob;
    if (dragged == kEncoder)
        return Refusal::KnobActionOnButton;
    return Refusal::OtherControl;
}

std::optional<Refusal> elementDragRefusal(const QMimeData* mime, const QString& ownType, const QString& device)
{
    // The kind comes before the catalogue check, so an action that is both of the wrong kind and
    // unsupported is told as being of the wrong kind.
    if (const auto why = kindRefusal(mime, ownType))
        return why;
    if (!mime || ownType.isEmpty())
        return std::nullopt;
    if (mime->hasFormat(kActionMime)) {
        if (!PluginActionParameter::instance()->isSupportForDevice(mimeText(mime, kActionMime), device, false))
            return Refusal::Unsupported;
        return std::nullopt;
    }
    // Only a file that would open on a button earns this reason; another file dropped on a knob is
    // turned down without one.
    if (!mime->hasFormat(kMoveMime) && mime->hasUrls() && ownType == kEncoder && !mime->urls().isEmpty()
        && ElementManager::isOpenableFile(resolvedLocalPath(mime->urls().last())))
        return Refusal::ButtonActionOnKnob;
    return std::nullopt;
}

namespace {
QString refusalText(Refusal why)
{
    // There is no default case, so a compiler can warn about a new Refusal that is left out.
    // Unsupported breaks out to the last return, which gives the function a result on each path.
    switch (why) {
    case Refusal::NoPage:
        return QCoreApplication::translate("BoardDrop", "这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。");
    case Refusal::FixedKey:
        return StoreRefusal::fixedKey();
    case Refusal::KnobActionOnButton:
        return QCoreApplication::translate("BoardDrop", "这是一个按键：旋钮的操作不能放在这里。");
    case Refusal::ButtonActionOnKnob:
        return QCoreApplication::translate("BoardDrop", "这是一个旋钮：按键的操作不能放在这里。");
    case Refusal::OtherControl:
        return StoreRefusal::otherControl();
    case Refusal::Unsupported:
        break;
    }
    return QCoreApplication::translate("BoardDrop", "这台设备不支持这个操作。");
}

const char* logReason(Refusal why)
{
    switch (why) {
    case Refusal::NoPage:
        return "the device has no profile or page yet";
    case Refusal::FixedKey:
        return "a folder key or a folder's back key keeps its action";
    case Refusal::KnobActionOnButton:
        return "a knob's action does not go on a button";
    case Refusal::ButtonActionOnKnob:
        return "a button's action does not go on a knob";
    case Refusal::OtherControl:
        return "the action is made for another kind of control";
    case Refusal::Unsupported:
        break;
    }
    return "the device does not support the action";
}
}  // namespace

void sayRefused(QWidget* where, Refusal why, DeckControl control)
{
    qCWarning(lcDeckBoard).nospace().noquote() << "Drop refused on control " << int(control) << " : " << logReason(why);
    RefusalNotice::say(where, refusalText(why));
}

void sayNotStored(QWidget* where, DeckControl control, const ItemBeanProfileManager::MutationResult& refused)
{
    qCWarning(lcDeckBoard).nospace().noquote() << "Drop refused on control " << int(control)
                                               << " : the action was not stored: " << refused.error;
    RefusalNotice::say(where, StoreRefusal::told(refused.reason));
}

void pasteOnElement(QWidget* where, DeckControl control, bool supported)
{
    // Tested before the registry is asked to paste, so an unsupported action never reaches the
    // store. A paste that succeeds shows no notice.
    if (!supported) {
        sayRefused(where, Refusal::Unsupported, control);
        return;
    }
    const ItemBeanProfileManager::MutationResult pasted = ElementManager::getInstance()->onPasteItem(control);
    if (!pasted.success)
        sayNotStored(where, control, pasted);
}

}  // namespace BoardDrop
