#include "tavelodeck.h"
#include "trayicon.h"

#include <appcontext.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The main window shows the tray icon as the stored tray-menu switch says.
class tst_MainWindowTray : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }

    // Each row turns the icon the other way from the row before.
    void followsTheStoredSwitch_data()
    {
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("visible");
        QTest::newRow("shown") << true << true << true;
        QTest::newRow("hidden") << true << false << false;
        QTest::newRow("no context") << false << false << true;
    }

    void followsTheStoredSwitch()
    {
        QFETCH(bool, published);
        QFETCH(bool, stored);
        QFETCH(bool, visible);
        AppContext().setTrayMenuShow(stored);
        AppContext context;
        context.init(); // reads the switch back from the store, as at start-up
        if (published)
            qApp->setProperty("AppContext", QVariant::fromValue(&context));
        {
            TaveloDeck window;
            QCOMPARE(TrayIcon::Instance()->getVisible(), visible);
        }
        qApp->setProperty("AppContext", QVariant());
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(tst_MainWindowTray)
#include "tst_mainwindowtray.moc"
