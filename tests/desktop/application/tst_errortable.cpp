#include "error.h"

#include <QTest>

// The shared error codes and the messages shown for them.
class tst_ErrorTable : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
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

QTEST_GUILESS_MAIN(tst_ErrorTable)
#include "tst_errortable.moc"
