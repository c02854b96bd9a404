#include "activeapplicationmonitor.h"
#include "profilemanager.h"
#include "taskforappbindingconfig.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Switching devices to the profile bound to the front application.
class tst_TaskForAppBindingConfig : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    QTemporaryDir m_root;
    ProfileManager* m_store = nullptr;
    QString m_front;
    QHash<QString, QString> m_current;
    const QString d1 = QStringLiteral("11111111-1111-4111-8111-111111111111");
    const QString d2 = QStringLiteral("22222222-2222-4222-8222-222222222222");

    TaskForAppBindingConfig* makeTask()
    {
        auto* monitor = new ActiveApplicationMonitor([this]() { return m_front; });
        return new TaskForAppBindingConfig(
            m_store, monitor,
            TaskForAppBindingConfig::Devices{[this]() { return QStringList{d1, d2}; },
                                             [this](const QString& sn) { return m_current.value(sn); },
                                             []() { return QStringLiteral("/Applications/TaveloDeck.app"); }},
            this);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        m_store = new ProfileManager(m_root.path(), this);
        for (const QString& sn : {d1, d2}) {
            for (const char* name : {"Main", "Edit", "Home"})
                m_store->createProfile(sn, QString::fromLatin1(name), QPixmap(), QString());
        }
        m_store->setProfileApp(d1, "Edit", "/Applications/Editor.app");
        m_store->setProfileApp(d1, "Home", "default");
        m_current = {{d1, "Main"}, {d2, "Main"}};
    }

    void switches_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("expected");  // "profile@device" in device order
        QTest::newRow("bound application") << "/Applications/Editor.app" << QStringList{"Edit@1"};
        QTest::newRow("unbound: default profile") << "/Applications/Other.app" << QStringList{"Home@1"};
        QTest::newRow("this application itself") << "/Applications/TaveloDeck.app" << QStringList{};
    }

    void switches()
    {
        QFETCH(QString, app);
        QFETCH(QStringList, expected);
        std::unique_ptr<TaskForAppBindingConfig> task(makeTask());
        QSignalSpy spy(task.get(), &TaskForAppBindingConfig::switchCurrentProfile);
        task->onActiveApplicationChanged(app);  // not started: ignored
        QCOMPARE(spy.count(), 0);
        m_front = app;
        task->start();
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), int(expected.size()), 3000);
        QTest::qWait(50);
        QStringList got;
        for (const QList<QVariant>& call : spy)
            got.append(call.at(0).toString() + '@' + (call.at(1).toString() == d1 ? "1" : "2"));
        QCOMPARE(got, expected);
    }

    void repeatsAndQuit()
    {
        std::unique_ptr<TaskForAppBindingConfig> task(makeTask());
        QSignalSpy spy(task.get(), &TaskForAppBindingConfig::switchCurrentProfile);
        m_front = QString();
        task->start();
        task->onActiveApplicationChanged("/Applications/Editor.app");
        task->onActiveApplicationChanged("/Applications/Editor.app");  // same path: once
        QCOMPARE(spy.count(), 1);
        m_current[d1] = "Edit";
        task->onActiveApplicationChanged("/Applications/Other.app");
        task->onActiveApplicationChanged("/Applications/Editor.app");  // already on its profile
        QCOMPARE(spy.count(), 2);
        task->quitEx();
        task->start();
        task->onActiveApplicationChanged("/Applications/Third.app");
        QCOMPARE(spy.count(), 2);
        m_current[d1] = "Main";
    }
};

QTEST_MAIN(tst_TaskForAppBindingConfig)
#include "tst_taskforappbindingconfig.moc"
