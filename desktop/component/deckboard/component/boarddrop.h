#pragma once

#include "decktypes.h"
#include "itembeanprofilemanager.h"

#include <QSharedPointer>
#include <QString>

#include <optional>

class ItemBeanProfile;
class QDrag;
class QMimeData;
class QPixmap;
class QUrl;
class QWidget;

// What every board control does alike with what is dropped on it.
namespace BoardDrop {
// A local file as a drop sees it: a link's target (its own path when the target is empty), else
// the absolute path; empty for a URL that is not a local file.
QString resolvedLocalPath(const QUrl& url);
// Gives a move drag its picture, centred under the pointer (a missing picture is logged), and the
// action it carries.
void dressMoveDrag(QDrag* drag, const QPixmap& picture, const QString& actionId, const QString& actionType);
// Which drags a dial or extra control takes: a move of another action of its own controller type,
// a catalogue action of its type that the catalogue supports on the device, or a local file that
// may become an open action (never onto a knob).
bool acceptsElementDrag(const QMimeData* mime, const QString& ownInstanceId, const QString& ownType,
                        const QString& device);
// The controller type a control takes drags of: its record's, or, while its device has no page
// to hold a record, the type the device's control is built for, so that the drop reaches the
// control and can say why it is not taken.
QString takenType(const QString& recordType, bool hasRecord, const QString& device, DeckControl control);

// Whether a control's record belongs to a page of its device, where an action dropped on it is
// stored; a control shows an empty record on no page while its device has no profile or page.
bool isOnPage(const QSharedPointer<ItemBeanProfile>& record);

// Why a drop was not taken.
enum class Refusal {
    NoPage,              // the device has no profile or page to hold the action yet
    FixedKey,            // a folder key or a folder's back key keeps its action
    KnobActionOnButton,  // a knob's action dropped on a button
    ButtonActionOnKnob,  // a button's action dropped on a knob
    OtherControl,        // an action made for another kind of control
    Unsupported,         // an action the device does not support
};
// The refusal an action dragged onto a control of ownType meets for its kind of control alone,
// from the catalogue or moved from another control; nothing for any other drag. A control takes
// such a drag's enter without showing it as a target, so that its drop can say why.
std::optional<Refusal> kindRefusal(const QMimeData* mime, const QString& ownType);
// The refusal a dial or extra control's drag meets, told at its drop as kindRefusal's: of its
// kind, a catalogue action of its type the catalogue does not support on the device, a file on a
// knob (an open action is a button's). Nothing for a drag it takes or any other drag.
std::optional<Refusal> elementDragRefusal(const QMimeData* mime, const QString& ownType, const QString& device);
// Tells the user why, with the reason in the user's language, in a notice over where's window
// that closes by itself (RefusalNotice: the caller returns at once), and logs it with the control.
void sayRefused(QWidget* where, Refusal why, DeckControl control);
// Tells the user that the store refused an edit of the control, with the store's reason in its
// own words (StoreRefusal::told), as sayRefused tells, and logs the store's detail.
void sayNotStored(QWidget* where, DeckControl control, const ItemBeanProfileManager::MutationResult& refused);
// Pastes the copied action onto a board control's record through the element registry. A copied
// action the device does not support (supported false), which the control's menu does not offer,
// or one the store refuses, is not stored and told as sayRefused and sayNotStored tell it.
void pasteOnElement(QWidget* where, DeckControl control, bool supported);
}  // namespace BoardDrop
