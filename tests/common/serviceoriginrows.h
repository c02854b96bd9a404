#pragma once

// The setting values every reader of a service address from the settings is tried with. An
// accepted value is used as it stands; a refused one gives the reader's built-in address and the
// log line of ServiceOrigin::fromSetting; no value gives the built-in address silently.

#include <settingsstore.h>

#include <QHash>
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

// Why the row's refused value is refused, as the log line names it: the one reason that applies.
inline QString reason(const QString &setting)
{
    static const QHash<QString, QString> reasons{
        {QStringLiteral("http://10.77.0.1:8080"), QStringLiteral("plain http to a host that is not loopback")},
        {QStringLiteral("http://localhost.example:8123/api"), QStringLiteral("plain http to a host that is not loopback")},
        {QStringLiteral("ftp://127.0.0.1/api"), QStringLiteral("scheme \"ftp\": https only, or plain http to a loopback host")},
        {QStringLiteral("not an address"), QStringLiteral("the address has no scheme")},
        {QStringLiteral("https://bob:hunter2@service.example/api"), QStringLiteral("the address carries a user name or password")},
        {QStringLiteral("http://@127.0.0.1:8123/api"), QStringLiteral("the address carries a user name or password")},
        {QStringLiteral("ftp://bob:pw@127.0.0.1:8081/api?access_token=t0ken#pw=x"),
         QStringLiteral("the address carries a user name or password")},
    };
    return reasons.value(setting, QStringLiteral("(a row without its reason)"));
}

// What the reader uses for the row's value.
inline QUrl expected(const QString &setting, bool accepted, const QUrl &builtIn)
{
    return accepted ? QUrl(setting) : builtIn;
}

// The log line a refused value must give, with why (the test fails without it); an accepted value
// or none gives no line of this kind.
inline void expectLog(const QString &key, const QString &setting, bool accepted, const QUrl &builtIn,
                      const QString &why)
{
    if (accepted || setting.isEmpty()) {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Ignoring %1 ").arg(QRegularExpression::escape(key))));
        return;
    }
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Ignoring %1 %2 : %3; the built-in address %4 is used")
                                                      .arg(key, shown(setting), why, builtIn.toDisplayString())));
}

// The same for a value of the rows above.
inline void expectLog(const QString &key, const QString &setting, bool accepted, const QUrl &builtIn)
{
    expectLog(key, setting, accepted, builtIn, reason(setting));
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
