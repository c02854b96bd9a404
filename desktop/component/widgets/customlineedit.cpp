/*
 * Accepts drags whose first URL is a local file and turns the drop into text plus a signal. The
 * same test guards both entering and dropping; further URLs are ignored.
 */
#include "customlineedit.h"

#include "widgetkitlog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {
// Only a dropped file of this computer is a path; a web address or another scheme would end up
// as the "path" of an open action.
bool hasLocalFile(const QMimeData *data)
{
    return data && data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile();
}
}

CustomLineEdit::CustomLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAcceptDrops(true);
}

void CustomLineEdit::setImageScaler(ImageScaler scaler)
{
    m_scaler = std::move(scaler);
}

void CustomLineEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (hasLocalFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Deliberately does nothing, so QLineEdit's own text-drag handling does not run while a file is
// moved over the field.
void CustomLineEdit::dragMoveEvent(QDragMoveEvent *)
{
}

void CustomLineEdit::dropEvent(QDropEvent *event)
{
    if (!hasLocalFile(event->mimeData())) {
        if (event->mimeData() && event->mimeData()->hasUrls())
            qCInfo(lcWidgetKit) << "Drop refused: not a local file" << event->mimeData()->urls().value(0);
        event->ignore();
        return;
    }
    const QString filePath = event->mimeData()->urls().first().toLocalFile();
    setText(filePath);
    event->acceptProposedAction();
    // The scaler is optional. When none is set, or it returns an empty path, the dropped file
    // itself serves as the image path, so the signal carries a non-empty image path whenever the
    // file path is non-empty.
    QString imagePath = m_scaler ? m_scaler(filePath, 196, 196) : QString();
    if (imagePath.isEmpty())
        imagePath = filePath;
    emit dragSignals(imagePath, filePath);
}
