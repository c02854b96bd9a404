#include <appversion.h>
#include <crashreporter.h>
#include <serviceoriginrows.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The handler is a stand-in script that records its arguments.
class tst_CrashReporter : public QObject
{
    Q_OBJECT
private slots:
    void paths();
    void handlerMustBeExecutable();
    void handlerStartsWithItsArguments();
    void uploadAddressFromSettings_data();
    void uploadAddressFromSettings();

private:
    QString makeHandler(bool executable);
    QTemporaryDir m_dir;
};

QString tst_CrashReporter::makeHandler(bool executable)
{
    const QString helpers = m_dir.filePath("TaveloDeck.app/Contents/Helpers");
    QDir().mkpath(helpers);
    const QString path = helpers + "/crashpad_handler";
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt.tmp\"\n"
                 "mv \"$(dirname \"$0\")/args.txt.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
    script.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | (executable ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
    return path;
}

void tst_CrashReporter::paths()
{
    QCOMPARE(CrashpadPaths::handlerPath("/A/TaveloDeck.app/Contents/MacOS"),
             QStringLiteral("/A/TaveloDeck.app/Contents/Helpers/crashpad_handler"));
    QCOMPARE(CrashpadPaths::databasePath("/home/u/.local/share/TaveloDeck"),
             QStringLiteral("/home/u/.local/share/Tavelo/TaveloDeck/crash"));
}

void tst_CrashReporter::handlerMustBeExecutable()
{
    const QString database = m_dir.filePath("data/crash");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Crashpad handler is missing or not executable:"));
    QVERIFY(!CrashReporter::prepare(m_dir.filePath("absent/crashpad_handler"), database));
    const QString handler = makeHandler(false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Crashpad handler is missing or not executable:"));
    QVERIFY(!CrashReporter::prepare(handler, database));
    QVERIFY(!QFile::exists(database)); // nothing is created for a missing handler
}

void tst_CrashReporter::handlerStartsWithItsArguments()
{
    const QString handler = makeHandler(true);
    const QString database = m_dir.filePath("data/Tavelo/TaveloDeck/crash");
    QVERIFY(CrashReporter::prepare(handler, database));
    const auto annotations = CrashReporter::annotations("SN1", "Q310", "{app}", "{run}");
    QVERIFY(CrashReporter::start("https://crash.example/crashpad/upload", handler, database, annotations,
                                 CrashReporter::handlerArguments()));
    QVERIFY(CrashReporter::database());
    QVERIFY(CrashReporter::database()->uploadsEnabled());

    const QString argsFile = QFileInfo(handler).absolutePath() + "/args.txt";
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argsFile), 5000);
    QFile file(argsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList args = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(args.contains("--database=" + database));
    QVERIFY(args.contains("--metrics-dir=" + database));
    QVERIFY(args.contains("--url=https://crash.example/crashpad/upload"));
    QVERIFY(args.contains("--no-rate-limit"));
    const QString version = QStringLiteral("AppVersion=") + QLatin1String(kTaveloAppVersion);
    for (const QString &expected : {QStringLiteral("format=minidump"), version, QStringLiteral("AppName=TaveloStudio"),
                                    QStringLiteral("Device=SN1"), QStringLiteral("DeviceType=Q310"),
                                    QStringLiteral("OS=macOS"), QStringLiteral("AppID={app}"),
                                    QStringLiteral("ReportID={run}")})
        QVERIFY2(args.contains(QStringLiteral("--annotation=") + expected), qPrintable(expected));
    QVERIFY(args.contains("--monitored-pid=" + QString::number(QCoreApplication::applicationPid())));
}

QTEST_GUILESS_MAIN(tst_CrashReporter)
void tst_CrashReporter::uploadAddressFromSettings_data()
{
    serviceoriginrows::addRows();
}

void tst_CrashReporter::uploadAddressFromSettings()
{
    QFETCH(QString, setting);
    QFETCH(bool, accepted);
    const QUrl builtIn(QStringLiteral("https://crash.tavelo.com"));
    const QString key = QStringLiteral("CrashReportServer");
    serviceoriginrows::expectLog(key, setting, accepted, builtIn);
    const QString url = serviceoriginrows::readWithSetting(key, setting, [] { return CrashReporter::uploadUrl(); });
    QCOMPARE(url, serviceoriginrows::expected(setting, accepted, builtIn).toString(QUrl::StripTrailingSlash)
                      + QStringLiteral("/crashpad/upload"));
}

#include "tst_crashreporter.moc"
