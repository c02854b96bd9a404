#include "itembeanprofilemanager.h"
#include "itembeantesthelpers.h"

#include <QElapsedTimer>
#include <QTest>

// The status key's restore timer: the knob view (mode 100), shown in place of the key's stored
// mode, gives way to it after the delay, and the deck's page to the mode the timer restores.
// Timings are checked only from below (a timer never fires much early); the waits are generous
// for a busy machine.
class tst_SmallWindowTimer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void restoresAfterTheDelay();
    void resetRestartsTheDelay();
    void intervalNeverShrinks();
    void zeroDelayWaitsForever();
    void removeEndsTheKnobViewOnly();
    void anotherStatusKeyTakesOver();

private:
    // A status key whose stored mode is mode, showing the knob view as a knob's turn makes it.
    QSharedPointer<ItemBeanProfile> statusKey(const QString& page = QStringLiteral("page"), int mode = 2) const
    {
        auto item = m_fixture->placeItem(page, 3, 2, ItemBeanActionIds::SmallWindow, "status-" + page);
        item->m_actionParam.insert("SmallViewMode", mode);
        item->showSmallWindowMode(100);
        return item;
    }
    static int storedMode(const QSharedPointer<ItemBeanProfile>& item)
    {
        return item->toConfigJson().value("ActionParam").toObject().value("SmallViewMode").toInt(-1);
    }

    QTemporaryDir m_config;
    std::unique_ptr<PageFixture> m_fixture;
};

void tst_SmallWindowTimer::initTestCase()
{
    QVERIFY(m_config.isValid());
    qputenv("HOME", m_config.path().toUtf8());
    useEmptyDeviceStore(m_config.path());
    m_fixture = std::make_unique<PageFixture>();
}

void tst_SmallWindowTimer::restoresAfterTheDelay()
{
    ItemBeanProfileManager m;
    auto item = statusKey();
    m.setSmallWindowPage(PageFixture::Device, 100);
    QElapsedTimer clock;
    clock.start();
    m.addSmallWindowTimer(item, 2, 300);
    QVERIFY(m.containSmallWindowTimer(PageFixture::Device));
    QCOMPARE(item->getSmallWindowMode(), 100);
    // What is shown is not what the key's record holds.
    QCOMPARE(storedMode(item), 2);
    QTRY_COMPARE_WITH_TIMEOUT(item->getSmallWindowMode(), 2, 10000);
    QVERIFY(clock.elapsed() >= 270);
    QCOMPARE(m.getSmallWindowPage(PageFixture::Device), 2);
    QVERIFY(!m.containSmallWindowTimer(PageFixture::Device));
}

void tst_SmallWindowTimer::resetRestartsTheDelay()
{
    ItemBeanProfileManager m;
    auto item = statusKey();
    m.setSmallWindowPage(PageFixture::Device, 100);
    m.addSmallWindowTimer(item, 2, 400);
    QTest::qWait(200);
    QElapsedTimer sinceReset;
    sinceReset.start();
    m.resetSmallWindowTimer(item, 400);
    // A second add for the same key only changes what the deck's page is given back.
    m.addSmallWindowTimer(item, 1, 400);
    QTRY_COMPARE_WITH_TIMEOUT(m.getSmallWindowPage(PageFixture::Device), 1, 10000);
    QVERIFY2(sinceReset.elapsed() >= 360, qPrintable(QString::number(sinceReset.elapsed())));
    QCOMPARE(item->getSmallWindowMode(), 2);

    // A different item is not this device's status key: nothing restarts.
    auto other = statusKey("elsewhere");
    m.resetSmallWindowTimer(other, 400);
    QVERIFY(!m.containSmallWindowTimer(PageFixture::Device));
}

void tst_SmallWindowTimer::intervalNeverShrinks()
{
    ItemBeanProfileManager m;
    auto item = statusKey();
    QElapsedTimer clock;
    clock.start();
    m.addSmallWindowTimer(item, 2, 800);
    m.resetSmallWindowTimer(item, 100);
    QTRY_COMPARE_WITH_TIMEOUT(item->getSmallWindowMode(), 2, 10000);
    QVERIFY2(clock.elapsed() >= 720, qPrintable(QString::number(clock.elapsed())));
}

void tst_SmallWindowTimer::zeroDelayWaitsForever()
{
    ItemBeanProfileManager m;
    auto item = statusKey();
    m.setSmallWindowPage(PageFixture::Device, 100);
    m.addSmallWindowTimer(item, 2, 0);
    QVERIFY(m.containSmallWindowTimer(PageFixture::Device));
    // Nothing runs, so nothing is restored; the entry goes.
    m.restoreSmallWindow(PageFixture::Device);
    QCOMPARE(item->getSmallWindowMode(), 100);
    QCOMPARE(m.getSmallWindowPage(PageFixture::Device), 100);
    QVERIFY(!m.containSmallWindowTimer(PageFixture::Device));

    // A running count is restored at once.
    m.addSmallWindowTimer(item, 3, 60000);
    m.restoreSmallWindow(PageFixture::Device);
    QCOMPARE(item->getSmallWindowMode(), 2);
    QCOMPARE(m.getSmallWindowPage(PageFixture::Device), 3);
}

// A removed count gives the deck's page nothing back (the caller sets it), but the key no longer
// shows a knob view nothing would end.
void tst_SmallWindowTimer::removeEndsTheKnobViewOnly()
{
    ItemBeanProfileManager m;
    auto item = statusKey();
    m.setSmallWindowPage(PageFixture::Device, 100);
    m.addSmallWindowTimer(item, 3, 100);
    m.removeSmallWindowTimer(PageFixture::Device);
    QVERIFY(!m.containSmallWindowTimer(PageFixture::Device));
    QCOMPARE(item->getSmallWindowMode(), 2);
    QTest::qWait(300);
    QCOMPARE(m.getSmallWindowPage(PageFixture::Device), 100);
    m.removeSmallWindowTimer("unknown");
    m.restoreSmallWindow("unknown");
    m.addSmallWindowTimer(QSharedPointer<ItemBeanProfile>(), 2, 100);
    QVERIFY(!m.containSmallWindowTimer(QString()));
}

void tst_SmallWindowTimer::anotherStatusKeyTakesOver()
{
    ItemBeanProfileManager m;
    auto first = statusKey("one", 4);
    auto second = statusKey("two", 5);
    m.addSmallWindowTimer(first, 4, 200);
    m.addSmallWindowTimer(second, 5, 200);
    QCOMPARE(second->getSmallWindowMode(), 100);
    // The waiting key gets its mode back at once; the new one follows after its delay.
    QCOMPARE(first->getSmallWindowMode(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(second->getSmallWindowMode(), 5, 10000);
}

QTEST_MAIN(tst_SmallWindowTimer)
#include "tst_smallwindowtimer.moc"
