#pragma once

// The setting values every reader of a service address from the settings is tried with. An
// accepted value is used as it stands; a refused one gives the reader's built-in address and the
// log line of ServiceOrigin::fromSetting; no value gives the built-in address silently.

#include <settingsstore.h>

#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QUrl>

namespace serviceoriginrows {

inline void addRows()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("none") << QString() << false;
    QTest::newRow("https") << QStringLiteral("https://service.example/api") << true;
    QTest::newRow("http, 127.0.0.1") << QStringLiteral("http://127.0.0.1:8123/api") << true;
    QTest::newRow("http, localhost") << QStringLiteral("http://localhost:8123/api") << true;
    QTest::newRow("http, [::1]") << QStringLiteral("http://[::1]:8123/api") << true;
    QTest::newRow("http, a LAN host") << QStringLiteral("http://10.77.0.1:8080") << false;
    QTest::newRow("http, a look-alike of localhost") << QStringLiteral("http://localhost.example:8123/api") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/api") << false;
    QTest::newRow("garbage") << QStringLiteral("not an address") << false;
    QTest::newRow("https, a user and password") << QStringLiteral("https://bob:hunter2@service.example/api") << false;
    QTest::newRow("http, 127.0.0.1, an empty user part") << QStringLiteral("http://@127.0.0.1:8123/api") << false;
    QTest::newRow("ftp, a password and a token")
        << QStringLiteral("ftp://bob:pw@127.0.0.1:8081/api?access_token=t0ken#pw=x") << false;
}

// A refused value as its log line shows it: no user part, query or fragment.
inline QString shown(const QString &setting)
{
    QString text = setting.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    return text.replace(QRegularExpression(QStringLiteral("^([a-z]+://)[^/@]*@")), QStringLiteral("\\1"));
}

// What the reader uses for the row's value.
inline QUrl expected(const QString &setting, bool accepted, const QUrl &builtIn)
{
    return accepted ? QUrl(setting) : builtIn;
}

// The log line a refused value must give (the test fails without it); an accepted value or none
// gives no line of this kind.
inline void expectLog(const QString &key, const QString &setting, bool accepted, const QUrl &builtIn)
{
    if (accepted || setting.isEmpty()) {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Ignoring %1 ").arg(QRegularExpression::escape(key))));
        return;
    }
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Ignoring %1 %2 : https only, plain http only to a "
                                                                 "loopback host, no user name or password; the "
                                                                 "built-in address %3 is used")
                                                      .arg(key, shown(setting), builtIn.toDisplayString())));
}

// What read() gives while the application's settings hold the row's value under key (no value:
// the key removed); the key is removed again afterwards.
template <typename Read>
auto readWithSetting(const QString &key, const QString &setting, Read read)
{
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    if (setting.isEmpty())
        store->remove(key);
    else
        store->setValue(key, setting);
    const auto result = read();
    store->remove(key);
    return result;
}

} // namespace serviceoriginrows
