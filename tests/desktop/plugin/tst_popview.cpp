#include "popview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

class tst_PopView : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void pageCloseRequestSignals();
    void closeButtonDeletesWindow();
    void dragWithLeftButtonOnly_data();
    void dragWithLeftButtonOnly();

private:
    static void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF global)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(1, 1), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
};

void tst_PopView::pageCloseRequestSignals()
{
    auto* view = new PopView;
    QSignalSpy closed(view, &PopView::closeView);
    QUrl url = QUrl::fromLocalFile(QStringLiteral(TAVELO_TEST_DATA_DIR "/popview/closing.html"));
    url.setQuery(QStringLiteral("close=1"));
    view->resize(200, 150);
    view->load(url);
    view->show();
    QTRY_VERIFY_WITH_TIMEOUT(closed.count() >= 1, 20000);
    delete view;
}

void tst_PopView::closeButtonDeletesWindow()
{
    QPointer<PopView> view = new PopView;
    view->show();
    // What the title bar's close button does: a close event on the window.
    QVERIFY(view->close());
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), 10000);
}

void tst_PopView::dragWithLeftButtonOnly_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << Qt::LeftButton << true;
    QTest::newRow("right") << Qt::RightButton << false;
}

void tst_PopView::dragWithLeftButtonOnly()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    PopView view;
    view.move(100, 100);
    const QPoint start = view.pos();
    // Global positions round half away from zero: 120.5 -> 121.
    sendMouse(&view, QEvent::MouseButtonPress, button, QPointF(120.4, 130.4));
    sendMouse(&view, QEvent::MouseMove, button, QPointF(160.5, 150.5));
    QCOMPARE(view.pos(), moves ? start + QPoint(41, 21) : start);
    sendMouse(&view, QEvent::MouseButtonRelease, button, QPointF(160, 150));
    sendMouse(&view, QEvent::MouseMove, Qt::NoButton, QPointF(300, 300));
    QCOMPARE(view.pos(), moves ? start + QPoint(41, 21) : start);
}

QTEST_MAIN(tst_PopView)
#include "tst_popview.moc"
