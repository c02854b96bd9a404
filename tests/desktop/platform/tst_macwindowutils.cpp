#include "macwindowutils.h"

#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QTest>

class tst_MacWindowUtils : public QObject
{
    Q_OBJECT

private slots:
    void attachAndDetach();
    void attachIgnoresNullAndSelf();
    void nonActivatingPanel();
    void dockChoiceFromAnotherThread();
};

void tst_MacWindowUtils::attachAndDetach()
{
    QWidget parent, child;
    parent.show();
    child.show();
    attachWindowAboveParent(&child, &parent);
    attachWindowAboveParent(&child, &parent);
    QCOMPARE(child.windowHandle()->transientParent(), parent.windowHandle());

    detachWindowFromParent(&child);
    QVERIFY(!child.windowHandle()->transientParent());
    QVERIFY(child.isVisible());
    detachWindowFromParent(&child); // no parent window: nothing happens
    detachWindowFromParent(nullptr);
}

void tst_MacWindowUtils::attachIgnoresNullAndSelf()
{
    QWidget window;
    attachWindowAboveParent(&window, &window);
    attachWindowAboveParent(nullptr, &window);
    attachWindowAboveParent(&window, nullptr);
    QVERIFY(!window.windowHandle() || !window.windowHandle()->transientParent());

    // A widget inside a window attaches the window it lies in.
    QWidget parent, holder;
    auto *inner = new QWidget(&holder);
    attachWindowAboveParent(inner, &parent);
    QCOMPARE(holder.windowHandle()->transientParent(), parent.windowHandle());
}

void tst_MacWindowUtils::nonActivatingPanel()
{
    QVERIFY(!QGuiApplication::focusWindow());
    QVERIFY(!isKeyWindowANonActivatingPanel()); // no key window at all
    makeNonActivatingPanel(nullptr);
    QWidget toast(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    makeNonActivatingPanel(&toast); // no native window yet: nothing happens
    QVERIFY(!toast.testAttribute(Qt::WA_ShowWithoutActivating));
    toast.show();
    makeNonActivatingPanel(&toast);
    QVERIFY(toast.windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QVERIFY(toast.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(toast.isVisible());
}

void tst_MacWindowUtils::dockChoiceFromAnotherThread()
{
    QThread *caller = QThread::create([]() { setMacOSDockVisible(false, true); });
    caller->start();
    QTRY_VERIFY(caller->isFinished());
    delete caller;
    QVERIFY(!isMacOSDockVisible());
    setMacOSDockVisible(true, false);
    QVERIFY(isMacOSDockVisible());
}

QTEST_MAIN(tst_MacWindowUtils)
#include "tst_macwindowutils.moc"
