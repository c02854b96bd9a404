#pragma once

#include "itembeancommonutils.h"

#include <QMimeData>
#include <QString>

// The drag-and-drop formats and helpers that the key tiles and the board's dial and control
// widgets share: one copy here, so that their files can be compiled together in one batch.
namespace {

const QString kMoveMime = QStringLiteral("action/move");
const QString kTypeMime = QStringLiteral("application/plugin_action_type");
const QString kActionMime = QStringLiteral("application/plugin_action");
const QString kOpenAction = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kKeypad = QStringLiteral("Keypad");
const QString kEncoder = QStringLiteral("Encoder");
const QString kDial = QStringLiteral("Dial");
constexpr int kDefaultSmallViewMode = 1;

inline QString mimeText(const QMimeData* mime, const QString& format)
{
    return QString::fromUtf8(mime->data(format));
}

// Actions that open a page or folder when a drag hovers over their key.
inline bool isHoverOpenAction(const QString& action)
{
    return action == ItemBeanActionIds::Folder || action == ItemBeanActionIds::PageBack
           || action == ItemBeanActionIds::PagePrev || action == ItemBeanActionIds::PageNext;
}

} // namespace
