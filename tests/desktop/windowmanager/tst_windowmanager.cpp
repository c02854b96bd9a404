/*
 * Drives a queue that shows one window at a time, with real dialogs as the windows. Each dialog is
 * wrapped in a task that notes it in m_shown when it is shown and reports back when it finishes,
 * so the tests steer the queue with accept() and reject() and read the resulting order from
 * m_shown. A close brings up the next window within the same call, so the tests need no waiting
 * for it. Manager and dialogs are new for each test.
 */
#include "windowmanager.h"

#include <QDialog>
#include <QPointer>
#include <QTest>

#include <memory>
#include <vector>

class tst_WindowManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void idleShowsAtOnce();
    void queueKeepsOrder();
    void incompleteTaskRefused_data();
    void incompleteTaskRefused();
    void sameWindowTwiceAndRemove();
    void removeShowingWindowChangesNothing();
    void clearDeletesOnlyMarkedWindows();
    void stuckWindowHoldsQueueUntilCleared();
    void windowClosingWhileShownAdvances();
    void windowDestroyedWhileWaitingIsSkipped();

private:
    // A task whose window reports its closing through QDialog::finished, single-shot.
    WindowTask task(QDialog *dialog, bool deleteOnClear = false)
    {
        WindowTask t;
        t.window = dialog;
        t.deleteOnClear = deleteOnClear;
        t.showFunc = [this, dialog] {
            m_shown.append(dialog);
            dialog->show();
        };
        t.connectFunc = [dialog](std::function<void()> closed) {
            // QDialog emits finished for accept() and reject() alike. The callback is captured by
            // value because it runs long after connectFunc has returned, and with the dialog as
            // context the connection ends when the dialog is destroyed.
            QObject::connect(dialog, &QDialog::finished, dialog, [closed] { closed(); },
                             Qt::SingleShotConnection);
        };
        return t;
    }
    // The fixture owns these dialogs until cleanup(), so their tasks must keep deleteOnClear false
    // or they would be deleted twice. Tests that set the flag create the dialog with a bare new.
    QDialog *dialog()
    {
        m_dialogs.push_back(std::make_unique<QDialog>());
        return m_dialogs.back().get();
    }

    std::unique_ptr<WindowManager> m_manager;
    std::vector<std::unique_ptr<QDialog>> m_dialogs;
    QList<QWidget *> m_shown;
};

void tst_WindowManager::init()
{
    m_manager = std::make_unique<WindowManager>();
    m_shown.clear();
}

void tst_WindowManager::cleanup()
{
    // The manager goes first, while the windows its tasks refer to still exist.
    m_manager.reset();
    m_dialogs.clear();
}

void tst_WindowManager::idleShowsAtOnce()
{
    QDialog *d = dialog();
    // Even on an idle manager the task passes through the queue: the length is logged as 1 after
    // adding and 0 after taking it out again.
    QTest::ignoreMessage(QtDebugMsg, "WindowManager: 窗口任务已加入队列，当前队列长度： 1");
    QTest::ignoreMessage(QtDebugMsg, "WindowManager: 显示下一个窗口，剩余队列长度： 0");
    m_manager->addWindowTask(task(d));
    QCOMPARE(m_shown, QList<QWidget *>{d});
    QVERIFY(d->isVisible());
}

void tst_WindowManager::queueKeepsOrder()
{
    QDialog *first = dialog();
    m_manager->addWindowTask(task(first));
    QList<QDialog *> waiting = {dialog(), dialog(), dialog()};
    for (QDialog *d : waiting)
        m_manager->addWindowTask(task(d));
    QCOMPARE(m_shown.size(), 1);

    first->reject();
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown.last(), waiting[0]);
    // Closing a window that was already replaced does nothing: its connection was single-shot.
    first->reject();
    QCOMPARE(m_shown.size(), 2);
    waiting[0]->accept();
    waiting[1]->accept();
    QCOMPARE(m_shown, (QList<QWidget *>{first, waiting[0], waiting[1], waiting[2]}));

    // The queue is idle again after the last close: the next task shows at once.
    waiting[2]->accept();
    QDialog *later = dialog();
    m_manager->addWindowTask(task(later));
    QCOMPARE(m_shown.last(), later);
}

void tst_WindowManager::incompleteTaskRefused_data()
{
    QTest::addColumn<int>("missing");
    QTest::newRow("window") << 0;
    QTest::newRow("showFunc") << 1;
    QTest::newRow("connectFunc") << 2;
}

void tst_WindowManager::incompleteTaskRefused()
{
    QFETCH(int, missing);
    QDialog *showing = dialog();
    m_manager->addWindowTask(task(showing));

    WindowTask bad = task(dialog());
    // Only one member is emptied, and the queue is held by another window. Had the bad task been
    // queued, it would come up between showing and next once showing closes.
    if (missing == 0)
        bad.window = nullptr;
    else if (missing == 1)
        bad.showFunc = nullptr;
    else
        bad.connectFunc = nullptr;
    QTest::ignoreMessage(QtWarningMsg,
                         "WindowManager: 窗口任务参数不完整（窗口/显示逻辑/信号关联逻辑不能为空）");
    m_manager->addWindowTask(bad);

    QDialog *next = dialog();
    m_manager->addWindowTask(task(next));
    showing->reject();
    QCOMPARE(m_shown, (QList<QWidget *>{showing, next}));
}

void tst_WindowManager::sameWindowTwiceAndRemove()
{
    QDialog *showing = dialog();
    QDialog *twice = dialog();
    QDialog *other = dialog();
    m_manager->addWindowTask(task(showing));
    m_manager->addWindowTask(task(twice));
    m_manager->addWindowTask(task(other));
    m_manager->addWindowTask(task(twice));

    // Only the older waiting task of the window goes.
    m_manager->removeWindowTask(twice);
    m_manager->removeWindowTask(nullptr);
    showing->reject();
    other->reject();
    QCOMPARE(m_shown, (QList<QWidget *>{showing, other, twice}));
}

void tst_WindowManager::removeShowingWindowChangesNothing()
{
    QDialog *showing = dialog();
    QDialog *next = dialog();
    m_manager->addWindowTask(task(showing));
    m_manager->addWindowTask(task(next));
    // The task of a visible window no longer waits in the queue, so there is nothing to remove,
    // and its closing still brings up the next one.
    m_manager->removeWindowTask(showing);
    QCOMPARE(m_shown.size(), 1);
    showing->reject();
    QCOMPARE(m_shown.last(), next);
}

void tst_WindowManager::clearDeletesOnlyMarkedWindows()
{
    m_manager->addWindowTask(task(dialog()));
    QPointer<QDialog> marked = new QDialog;
    QPointer<QDialog> kept = dialog();
    m_manager->addWindowTask(task(marked, true));
    m_manager->addWindowTask(task(kept));

    m_manager->removeWindowTasks();
    QTest::qWait(0);
    // An object released through deleteLater() goes only when its DeferredDelete event is
    // delivered. Sending it here ensures that has happened before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(marked.isNull());
    QVERIFY(!kept.isNull());
    QCOMPARE(m_shown.size(), 1);
}

void tst_WindowManager::stuckWindowHoldsQueueUntilCleared()
{
    QDialog *stuck = dialog();
    QDialog *waiting = dialog();
    m_manager->addWindowTask(task(stuck));
    m_manager->addWindowTask(task(waiting));
    QCOMPARE(m_shown.size(), 1);

    // Cleared: the waiting window is dropped, and the queue is idle although stuck is still open.
    m_manager->removeWindowTasks();
    QDialog *fresh = dialog();
    m_manager->addWindowTask(task(fresh));
    QCOMPARE(m_shown, (QList<QWidget *>{stuck, fresh}));
    QVERIFY(stuck->isVisible());
}

void tst_WindowManager::windowClosingWhileShownAdvances()
{
    // A window that closes inside its own show call (e.g. nothing to show) must not hold the queue.
    QDialog *instant = dialog();
    WindowTask t = task(instant);
    // Here finished is emitted before showFunc returns, so a connection made only after showing
    // would miss it and next would wait forever.
    t.showFunc = [this, instant] {
        m_shown.append(instant);
        instant->show();
        instant->reject();
    };
    QDialog *next = dialog();
    m_manager->addWindowTask(t);
    m_manager->addWindowTask(task(next));
    QCOMPARE(m_shown, (QList<QWidget *>{instant, next}));
}

void tst_WindowManager::windowDestroyedWhileWaitingIsSkipped()
{
    // Windows deleted while they wait are neither shown nor deleted again on clear.
    QDialog *first = dialog();
    auto *gone = new QDialog;
    auto *goneMarked = new QDialog;
    QDialog *last = dialog();
    m_manager->addWindowTask(task(first));
    m_manager->addWindowTask(task(gone));
    m_manager->addWindowTask(task(goneMarked, true));
    m_manager->addWindowTask(task(last));
    delete gone;
    delete goneMarked;
    // One close has to pass over both destroyed windows and reach last. Their show functions still
    // hold plain pointers to the deleted dialogs, so running one would touch freed memory.
    first->reject();
    QCOMPARE(m_shown, (QList<QWidget *>{first, last}));

    // The same at the end of the queue: the manager goes idle and shows the next task at once.
    auto *tail = new QDialog;
    m_manager->addWindowTask(task(tail, true));
    delete tail;
    last->reject();
    QDialog *fresh = dialog();
    m_manager->addWindowTask(task(fresh));
    QCOMPARE(m_shown, (QList<QWidget *>{first, last, fresh}));

    auto *cleared = new QDialog;
    m_manager->addWindowTask(task(cleared, true));
    delete cleared;
    m_manager->removeWindowTasks();
    // No comparison follows: getting through the clear and the pending deletes without a second
    // delete of the window is the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(tst_WindowManager)
#include "tst_windowmanager.moc"
