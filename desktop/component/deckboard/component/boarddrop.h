#pragma once

#include "decktypes.h"

#include <QJsonObject>
#include <QString>

class QDrag;
class QMimeData;
class QPixmap;
class QUrl;

// What every board control does alike with what is dropped on it.
namespace BoardDrop {
// A local file as a drop sees it: a link's target (its own path when the target is empty), else
// the absolute path; empty for a URL that is not a local file.
QString resolvedLocalPath(const QUrl& url);
// The parameters a catalogue action starts with on a control: knobs take the default knob
// settings of the hotkey, media and dial hotkey actions, other controls those of the dial combo;
// everything else keeps what was dragged.
QJsonObject startingParam(DeckControl control, const QString& actionId, const QJsonObject& dragged);
// Gives a move drag its picture, centred under the pointer (a missing picture is logged), and the
// action it carries.
void dressMoveDrag(QDrag* drag, const QPixmap& picture, const QString& actionId, const QString& actionType);
// Which drags a dial or extra control takes: a move of another action of its own controller type,
// a catalogue action of its type that the catalogue supports on the device, or a local file that
// may become an open action (never onto a knob).
bool acceptsElementDrag(const QMimeData* mime, const QString& ownInstanceId, const QString& ownType,
                        const QString& device);
}  // namespace BoardDrop
