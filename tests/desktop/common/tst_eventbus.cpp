/*
 * Exercises EventBus, which keeps handlers by event type together with a receiver object.
 * publish() runs them at once when the receiver lives in the publishing thread, and posts the call
 * to the receiver's thread otherwise. The bus is one instance shared by all tests here, so
 * subscriptions have to be gone when a test ends, either by unsubscribe() or through the
 * receiver's destruction; a leftover handler would refer to dead local variables. The later tests
 * cover receivers that vanish or unsubscribe during delivery, handlers that own other subscribers,
 * and worker threads.
 */
#include "eventbus.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

class tst_EventBus : public QObject
{
    Q_OBJECT

private slots:
    void directDeliveryAndTypes();
    void duplicateSubscriptionAndUnsubscribe();
    void destroyedReceiverIsRemoved();
    void receiverDestroyedDuringDelivery();
    void unsubscribeDuringDeliveryKeepsSnapshot();
    void handlerOwningReceiverIsReleasedOutsideLock();
    void crossThreadDelivery();
    void crossThreadReceiverDestroyedFirst();
};

void tst_EventBus::directDeliveryAndTypes()
{
    EventBus *bus = EventBus::instance();
    QObject receiver;
    QStringList begins;
    int ends = 0;
    bus->subscribe<DialActionDragBeginEvent>(&receiver, [&](const DialActionDragBeginEvent &e) {
        begins << e.actionType;
    });
    bus->subscribe<DialActionDragEndEvent>(&receiver, [&](const DialActionDragEndEvent &) { ++ends; });

    // Same fields, different types: never crossed. Delivery is inside publish.
    bus->publish(DialActionDragBeginEvent{QStringLiteral("Encoder")});
    QCOMPARE(begins, QStringList{QStringLiteral("Encoder")});
    QCOMPARE(ends, 0);
    bus->publish(DialActionDragEndEvent{});
    QCOMPARE(ends, 1);
    QCOMPARE(begins.size(), 1);

    // Nobody subscribed, null receiver: no effect, no crash.
    bus->publish(DataEvent{3, QStringLiteral("x")});
    // The publication after this line is what proves that a null receiver was not registered.
    bus->subscribe<DataEvent>(nullptr, [&](const DataEvent &) { QFAIL("null receiver subscribed"); });
    bus->publish(DataEvent{});

    // The handlers capture begins and ends by reference, and those locals are destroyed before
    // receiver is. Waiting for its destructor would leave them registered for a moment with
    // dangling references.
    bus->unsubscribe<DialActionDragBeginEvent>(&receiver);
    bus->unsubscribe<DialActionDragEndEvent>(&receiver);
}

void tst_EventBus::duplicateSubscriptionAndUnsubscribe()
{
    EventBus *bus = EventBus::instance();
    QObject receiver;
    int calls = 0;
    for (int i = 0; i < 2; ++i)
        bus->subscribe<IconInstalledEvent>(&receiver, [&](const IconInstalledEvent &) { ++calls; });
    bus->publish(IconInstalledEvent{QStringLiteral("/icons/pack")});
    // Subscribing the same receiver twice is not merged: one event runs both handlers.
    QCOMPARE(calls, 2);

    // One call removes all of the receiver's handlers for this event type, not just one of the
    // two.
    bus->unsubscribe<IconInstalledEvent>(&receiver);
    bus->publish(IconInstalledEvent{QStringLiteral("/icons/pack")});
    QCOMPARE(calls, 2);
}

void tst_EventBus::destroyedReceiverIsRemoved()
{
    EventBus *bus = EventBus::instance();
    // Handlers hold the counter by value through a shared pointer, so one that wrongly outlived
    // its receiver would be counted and would not write to a dead variable.
    auto calls = std::make_shared<int>(0);
    {
        QObject receiver;
        bus->subscribe<SwitchDeviceEvent>(&receiver, [calls](const SwitchDeviceEvent &) { ++*calls; });
        // Two event types are used because destroying the receiver has to clear it from the list
        // of each type.
        bus->subscribe<IconInstalledEvent>(&receiver, [calls](const IconInstalledEvent &) { ++*calls; });
    }
    bus->publish(SwitchDeviceEvent{QStringLiteral("Deck"), QStringLiteral("Q310")});
    bus->publish(IconInstalledEvent{});
    QCOMPARE(*calls, 0);

    // A later object, possibly at the same address, starts clean.
    QObject next;
    bus->subscribe<SwitchDeviceEvent>(&next, [calls](const SwitchDeviceEvent &e) {
        // On a mismatch this returns from the handler before the increment, so the count below
        // fails as well.
        QCOMPARE(e.deviceType, QStringLiteral("Dial"));
        ++*calls;
    });
    bus->publish(SwitchDeviceEvent{QStringLiteral("Tavelo Dial"), QStringLiteral("Dial")});
    QCOMPARE(*calls, 1);
    bus->unsubscribe<SwitchDeviceEvent>(&next);
}

void tst_EventBus::receiverDestroyedDuringDelivery()
{
    EventBus *bus = EventBus::instance();
    QObject first;
    auto *second = new QObject;
    int secondCalls = 0;
    // Handlers run in the order of subscription, so this one deletes the second receiver before
    // its turn comes.
    bus->subscribe<DataEvent>(&first, [&](const DataEvent &) { delete second; });
    bus->subscribe<DataEvent>(second, [&](const DataEvent &) { ++secondCalls; });

    // The snapshot still lists the second receiver; its handler must not run on a dead object.
    bus->publish(DataEvent{1, {}});
    QCOMPARE(secondCalls, 0);
    // Removed before anything else publishes a DataEvent, since a second run of the handler would
    // delete the object twice.
    bus->unsubscribe<DataEvent>(&first);
}

void tst_EventBus::unsubscribeDuringDeliveryKeepsSnapshot()
{
    EventBus *bus = EventBus::instance();
    QObject a;
    QObject b;
    QList<int> order;
    bus->subscribe<DataEvent>(&a, [&](const DataEvent &) {
        order << 1;
        // Both removals have to precede the nested publish, which would otherwise call this
        // handler again without end.
        bus->unsubscribe<DataEvent>(&a);
        bus->unsubscribe<DataEvent>(&b);
        // Re-entering the bus from a handler must not deadlock.
        bus->publish(DataEvent{});
    });
    bus->subscribe<DataEvent>(&b, [&](const DataEvent &) { order << 2; });
    bus->publish(DataEvent{});
    // The outer publish works on the list taken at its start, so b still gets its call although it
    // has just been unsubscribed. The nested publish sees the emptied list and adds nothing: the
    // result is 1, 2 and not 1, 2, 2.
    QCOMPARE(order, (QList<int>{1, 2}));
    bus->publish(DataEvent{});
    QCOMPARE(order.size(), 2);
}

void tst_EventBus::handlerOwningReceiverIsReleasedOutsideLock()
{
    // A handler may be the last owner of another subscriber. Dropping the handler destroys that
    // subscriber, whose removal takes the bus's lock again: this must not hang.
    EventBus *bus = EventBus::instance();
    int innerCalls = 0;
    QObject outer;
    {
        auto inner = std::make_shared<QObject>();
        bus->subscribe<DataEvent>(inner.get(), [&](const DataEvent &) { ++innerCalls; });
        // The handler's copy of the pointer keeps inner alive after the block ends, which makes
        // the handler its last owner.
        bus->subscribe<IconInstalledEvent>(&outer, [inner](const IconInstalledEvent &) {});
    }
    bus->unsubscribe<IconInstalledEvent>(&outer);
    bus->publish(DataEvent{});
    QCOMPARE(innerCalls, 0);

    // The same when the owning subscriber itself is destroyed.
    {
        auto owner = std::make_unique<QObject>();
        auto inner = std::make_shared<QObject>();
        bus->subscribe<DataEvent>(inner.get(), [&](const DataEvent &) { ++innerCalls; });
        bus->subscribe<SwitchDeviceEvent>(owner.get(), [inner](const SwitchDeviceEvent &) {});
        // This leaves the handler's copy as the last one. Resetting owner next destroys the owner,
        // then its handler, then inner, so one removal sets off another.
        inner.reset();
        owner.reset();
    }
    bus->publish(DataEvent{});
    QCOMPARE(innerCalls, 0);
}

void tst_EventBus::crossThreadDelivery()
{
    EventBus *bus = EventBus::instance();
    QThread thread;
    thread.start();
    QObject receiver;
    // The receiver's thread decides how an event is delivered, so the move comes before the
    // publication.
    receiver.moveToThread(&thread);

    std::atomic<QThread *> ranIn{nullptr};
    std::atomic<int> calls{0};
    bus->subscribe<IconInstalledEvent>(&receiver, [&](const IconInstalledEvent &e) {
        QCOMPARE(e.path, QStringLiteral("p"));
        // Stored before the counter rises, so once the test sees calls at 1, the thread pointer is
        // already set.
        ranIn = QThread::currentThread();
        ++calls;
    });
    bus->publish(IconInstalledEvent{QStringLiteral("p")});
    QTRY_COMPARE(calls.load(), 1);
    QCOMPARE(ranIn.load(), &thread);

    bus->unsubscribe<IconInstalledEvent>(&receiver);
    // The thread has to be stopped before the locals go: destroying a running QThread is fatal,
    // and the receiver must not be destroyed while its thread could still use it.
    thread.quit();
    thread.wait();
}

void tst_EventBus::crossThreadReceiverDestroyedFirst()
{
    EventBus *bus = EventBus::instance();
    QThread thread;
    thread.start();
    auto *receiver = new QObject;
    receiver->moveToThread(&thread);
    // Lives in the worker thread as well and outlasts the receiver, so there is still an object
    // through which functions can be posted there.
    QObject holder;
    holder.moveToThread(&thread);

    std::atomic<int> calls{0};
    bus->subscribe<DialActionDragEndEvent>(receiver, [&](const DialActionDragEndEvent &) { ++calls; });

    // Hold the worker's loop, post the delivery behind it, then let the worker delete the
    // receiver before its loop reaches the posted call.
    QSemaphore gate;
    QSemaphore done;
    QMetaObject::invokeMethod(&holder, [&] {
        gate.acquire();
        delete receiver;
    }, Qt::QueuedConnection);
    bus->publish(DialActionDragEndEvent{});
    gate.release();
    // Posted calls run in order within the worker, so this one comes after the event delivery.
    // Once done can be acquired, that delivery has had its turn, and a count of 0 means it was
    // dropped and is not merely late.
    QMetaObject::invokeMethod(&holder, [&] { done.release(); }, Qt::QueuedConnection);
    QVERIFY(done.tryAcquire(1, 5000));
    QCOMPARE(calls.load(), 0);

    // The removal is queued to the bus's thread; afterwards a publication reaches nobody.
    QCoreApplication::processEvents();
    bus->publish(DialActionDragEndEvent{});
    // Acts as the same barrier for the second publication; without it the count could be read too
    // early.
    QMetaObject::invokeMethod(&holder, [&] { done.release(); }, Qt::QueuedConnection);
    QVERIFY(done.tryAcquire(1, 5000));
    QCOMPARE(calls.load(), 0);

    thread.quit();
    thread.wait();
}

QTEST_GUILESS_MAIN(tst_EventBus)
#include "tst_eventbus.moc"
