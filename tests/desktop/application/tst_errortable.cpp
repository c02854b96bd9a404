#include "error.h"

#include <translatorresources.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

// The shared error codes and the messages shown for them.
class tst_ErrorTable : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void messagesFollowTheLanguage();
};

void tst_ErrorTable::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("network") << 404 << QStringLiteral("网络异常，请稍后重试");
    QTest::newRow("password format") << 1003 << QStringLiteral("密码格式输入错误，要求为：英文字母、数字、字符组合");
    // Codes without a message name themselves, the plug-in version code and success included.
    QTest::newRow("newer version") << int(Error::NeedsNewerVersion) << QStringLiteral("未知错误码: 10100");
    QTest::newRow("no error") << 0 << QStringLiteral("未知错误码: 0");
    QTest::newRow("negative") << -1 << QStringLiteral("未知错误码: -1");
}

void tst_ErrorTable::messages()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    QCOMPARE(Error::instance()->toString(code), expected);
    QCOMPARE(Error::instance()->toString(Error::Code(code)), expected);
}

// A message reads in the language of the translators installed when it is asked for, whichever
// was installed when the table was first used.
void tst_ErrorTable::messagesFollowTheLanguage()
{
    QCOMPARE(Error::instance()->toString(Error::EmailFormatInvalid), QStringLiteral("邮箱格式输入不正确"));
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":%1/lang_de.qm").arg(translatorResourceFolder())));
        QCoreApplication::installTranslator(&german);
        const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
        QCOMPARE(Error::instance()->toString(Error::NetworkError),
                 QStringLiteral("Netzwerkfehler, bitte später erneut versuchen"));
        QCOMPARE(Error::instance()->toString(Error::EmailFormatInvalid), QStringLiteral("Ungültige E-Mail-Adresse"));
        QCOMPARE(Error::instance()->toString(7), QStringLiteral("Unbekannter Fehlercode: 7"));
    }
    QCOMPARE(Error::instance()->toString(Error::NetworkError), QStringLiteral("网络异常，请稍后重试"));
}

QTEST_GUILESS_MAIN(tst_ErrorTable)
#include "tst_errortable.moc"
