/*
 * Shows a one-entry pop-up menu when a non-empty label is pressed with the left button. Choosing
 * the entry puts the label's whole text on the clipboard.
 */
#include "copytextlabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

CopyTextLabel::CopyTextLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CopyTextLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !text().isEmpty())
        showContextMenu(event->globalPosition().toPoint());
}

void CopyTextLabel::showContextMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    QAction *copy = menu.addAction(tr("复制"));
    connect(copy, &QAction::triggered, this, &CopyTextLabel::copyText);
    // exec() blocks until the menu closes, so the menu can live on the stack and copyText() runs
    // before it is destroyed.
    menu.exec(globalPos);
}

void CopyTextLabel::copyText()
{
    QGuiApplication::clipboard()->setText(text(), QClipboard::Clipboard);
}
