// A scene drawn off the screen (a QQuickWidget) knows where its window stands once the window is
// moved as a whole, as a window kept within its screen's free area is, so that what maps the
// scene's items to the screen (the accessibility tree, pop-ups) finds them where they are drawn.
#include <screenfit.h>

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class tst_ScreenFitMoves : public QObject
{
    Q_OBJECT

private slots:
    void sceneFollowsItsWindow_data();
    void sceneFollowsItsWindow();
};

void tst_ScreenFitMoves::sceneFollowsItsWindow_data()
{
    QTest::addColumn<bool>("nested");
    QTest::newRow("the view in its window") << false;
    // Its part moved from another window into this one.
    QTest::newRow("the view moved to another window") << true;
}

void tst_ScreenFitMoves::sceneFollowsItsWindow()
{
    QFETCH(bool, nested);
    QWidget window;
    window.resize(400, 300);
    window.move(10, 10);
    auto* view = new QQuickWidget;
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("Page.qml")));
    QVERIFY(page.open(QIODevice::WriteOnly) && page.write("import QtQuick\nRectangle { Accessible.role: Accessible.Button; Accessible.name: \"Go on\" }\n") > 0);
    page.close();
    view->setSource(QUrl::fromLocalFile(page.fileName()));
    ScreenFit::tellWindowMoves(view);
    auto* part = new QWidget;
    auto* inner = new QVBoxLayout(part);
    inner->setContentsMargins(20, 30, 0, 0);
    inner->addWidget(view);
    auto* layout = new QVBoxLayout(&window);
    if (nested) {
        // Its part stands in another window first.
        QWidget first;
        auto* firstLayout = new QVBoxLayout(&first);
        firstLayout->addWidget(part);
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        layout->addWidget(part);
    } else {
        layout->addWidget(part);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QQuickItem* root = view->rootObject();
    QVERIFY(root);

    for (const QPoint& to : {QPoint(300, 200), QPoint(40, 500)}) {
        window.move(to);
        QTRY_COMPARE(window.pos(), to);
        // Where a screen reader is told the page's item stands.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(root);
        QVERIFY(item);
        QTRY_COMPARE(item->rect().topLeft(), view->mapToGlobal(QPoint(0, 0)));
    }
}

QTEST_MAIN(tst_ScreenFitMoves)
#include "tst_screenfitmoves.moc"
