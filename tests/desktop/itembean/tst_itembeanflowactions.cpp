#include "neighbours/itembeanflowactions.h"

#include <QJsonObject>
#include <QTest>

class tst_ItemBeanFlowActions : public QObject
{
    Q_OBJECT

private slots:
    void listAtPage_data();
    void listAtPage();
};

void tst_ItemBeanFlowActions::listAtPage_data()
{
    const QJsonObject a{{"ActionID", "a"}};
    const QJsonObject b{{"ActionID", "b"}};
    const QJsonArray flat{a, b};
    const QJsonArray paged{QJsonArray{a}, QJsonArray{b, a}, QJsonObject{}};

    QTest::addColumn<QJsonArray>("actions");
    QTest::addColumn<bool>("isPaged");
    QTest::addColumn<int>("page");
    QTest::addColumn<QJsonArray>("expected");
    QTest::newRow("flat ignores the page") << flat << false << 5 << flat;
    QTest::newRow("flat negative page") << flat << false << -1 << flat;
    QTest::newRow("first state") << paged << true << 0 << QJsonArray{a};
    QTest::newRow("second state") << paged << true << 1 << QJsonArray{b, a};
    QTest::newRow("not an array") << paged << true << 2 << QJsonArray{};
    QTest::newRow("beyond the end") << paged << true << 3 << QJsonArray{};
    QTest::newRow("negative") << paged << true << -1 << QJsonArray{};
    QTest::newRow("flat list read as paged") << flat << true << 0 << QJsonArray{};
}

void tst_ItemBeanFlowActions::listAtPage()
{
    QFETCH(QJsonArray, actions);
    QFETCH(bool, isPaged);
    QFETCH(int, page);
    QFETCH(QJsonArray, expected);
    QCOMPARE(itemBeanFlowActionsAt(actions, isPaged, page), expected);
}

QTEST_GUILESS_MAIN(tst_ItemBeanFlowActions)
#include "tst_itembeanflowactions.moc"
