/*
 * Shows the notice on one of two paths: the modal one blocks in exec and frees the dialog itself,
 * the modeless one returns at once.
 */
#include "bluetoothoffnotice.h"

#include "confirmdialogimpl.h"

#include <QWidget>

namespace {
// Centres the dialog on the widget once its frame is real.
void moveCenter(QWidget *dialog, QWidget *widget)
{
    if (!dialog || !widget)
        return;
    const QRect host = widget->frameGeometry();
    dialog->show();
    const QRect own = dialog->frameGeometry();
    // QRect's right edge is left + width - 1. A host from 100 to 899 and a dialog 380 wide give
    // 499 - 189 = 310 as the new left edge.
    dialog->move((host.left() + host.right()) / 2 - (own.right() - own.left()) / 2,
                 (host.top() + host.bottom()) / 2 - (own.bottom() - own.top()) / 2);
}

constexpr Qt::WindowFlags kNoticeFlags = Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}  // namespace

QWidget *showBluetoothOffNotice(QWidget *parentWidget, bool modal)
{
    const bool centre = parentWidget && parentWidget->isVisible();
    if (modal) {
        auto *notice = new ConfirmDialogImpl(DialogBluetoothOff, nullptr);
        notice->setObjectName(QStringLiteral("bluetoothOffNotice"));
        notice->setWindowFlags(kNoticeFlags);
        notice->setWindowModality(Qt::ApplicationModal);
        if (centre)
            moveCenter(notice, parentWidget);
        notice->exec();
        delete notice;
        return nullptr;
    }
    auto *notice = new ConfirmDialogImpl(DialogBluetoothOff, parentWidget);
    notice->setObjectName(QStringLiteral("bluetoothOffNotice"));
    notice->setModal(false);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    // Changing window flags hides a widget that is already visible, so this comes before
    // moveCenter and show.
    notice->setWindowFlags(kNoticeFlags);
    if (centre)
        moveCenter(notice, parentWidget);
    notice->show();
    return notice;
}
