#pragma once

// A catalogue action dragged onto a board control and dropped there, as the catalogue's drag
// carries it: the events the control receives from a real drag, without the pointer.

#include <refusalnotice.h>
#include <toastdialogimpl.h>

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <memory>

inline std::unique_ptr<QMimeData> catalogueDrag(const QString& action, const QString& type)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QStringLiteral("application/plugin_action"), action.toUtf8());
    mime->setData(QStringLiteral("application/plugin_view_param"), "[]");
    mime->setData(QStringLiteral("application/plugin_action_param"), "{}");
    mime->setData(QStringLiteral("application/plugin_action_name"), "Hotkey");
    mime->setData(QStringLiteral("application/plugin_action_group"), "System");
    mime->setData(QStringLiteral("application/plugin_action_linktitle"), "0");
    mime->setData(QStringLiteral("application/plugin_action_type"), type.toUtf8());
    return mime;
}

// Drags what mime carries onto target and drops it there; whether the drop was taken.
inline bool dropMime(QWidget* target, const QMimeData* mime)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Drags the action onto target and drops it there; whether the drop was taken.
inline bool dropOn(QWidget* target, const QString& action, const QString& type = QStringLiteral("Keypad"))
{
    const std::unique_ptr<QMimeData> mime = catalogueDrag(action, type);
    return dropMime(target, mime.get());
}

// The notice that says why a drop or a click was refused, over window; null when none is there.
inline ToastDialogImpl* refusalNotice(QWidget* window)
{
    return window->findChild<ToastDialogImpl*>(QLatin1String(RefusalNotice::kObjectName));
}

// The text the notice shows.
inline QString shownText(const ToastDialogImpl* notice)
{
    QStringList texts;
    for (const QLabel* label : notice->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1String(" | "));
}

// Drops the action on target and checks that the drop is refused: the log line matches logLine
// and the notice over target's window, shown, says says. The caller stops on
// QTest::currentTestFailed().
inline void expectRefusedDrop(QWidget* target, const QString& action, const QString& logLine, const QString& says)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logLine));
    QVERIFY(!dropOn(target, action));
    ToastDialogImpl* notice = refusalNotice(target->window());
    QVERIFY(notice);
    QTRY_VERIFY(notice->isVisible());
    QVERIFY2(shownText(notice).contains(says), qPrintable(shownText(notice)));
}
