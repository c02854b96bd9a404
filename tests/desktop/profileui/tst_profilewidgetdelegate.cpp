// The profile list's row delegate (its geometry, icon and editor) and the edit fields' focus
// signals.
#include "profilewidgetfixture.h"

class tst_ProfileWidgetDelegate : public ProfileWidgetFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareCase(); }
    void init() { prepareFunction(); }
    void cleanup() { endFunction(); }

    void delegateGeometry_data();
    void delegateGeometry();
    void delegatePaintsIcon();
    void delegateEditor();
    void focusSignals();
};

void tst_ProfileWidgetDelegate::delegateGeometry_data()
{
    QTest::addColumn<QRect>("row");
    QTest::addColumn<QRect>("icon");
    QTest::newRow("ordinary") << QRect(10, 100, 300, 32) << QRect(10 + 300 - 34, 104, 24, 24);
    QTest::newRow("narrower than 34") << QRect(10, 100, 20, 32) << QRect(10, 104, 24, 24);
    QTest::newRow("lower than the icon") << QRect(0, 50, 300, 20) << QRect(266, 50, 24, 24);
}

void tst_ProfileWidgetDelegate::delegateGeometry()
{
    QFETCH(QRect, row);
    QFETCH(QRect, icon);
    ListWidgetItemDelegateForProfile delegate;
    QCOMPARE(delegate.iconRect(row), icon);
}

void tst_ProfileWidgetDelegate::delegatePaintsIcon()
{
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("Bound"));
    QPixmap red(24, 24);
    red.fill(Qt::red);
    item->setData(QIcon(red), ProfileListRoles::AppIconRole);
    model.appendRow(item);
    model.appendRow(new QStandardItem(QStringLiteral("Plain")));
    ListWidgetItemDelegateForProfile delegate;

    QImage image(200, 40, QImage::Format_ARGB32);
    for (int r = 0; r < 2; ++r) {
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 40);
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, model.index(r, 0));
        painter.end();
        // Icon rectangle in a row of 200 x 36: left 166, top 6.
        const QColor centre = image.pixelColor(166 + 12, 6 + 12);
        if (r == 0)
            QCOMPARE(centre, QColor(Qt::red));
        else
            QVERIFY(centre != QColor(Qt::red));
    }
}

void tst_ProfileWidgetDelegate::delegateEditor()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("One")));
    model.appendRow(new QStandardItem(QStringLiteral("Two")));
    ListWidgetItemDelegateForProfile delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 36);
    const QModelIndex index = model.index(0, 0);
    QWidget* editor = delegate.createEditor(&parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    delegate.setEditorData(editor, index);
    QCOMPARE(line->text(), QStringLiteral("One"));
    delegate.updateEditorGeometry(editor, option, index);
    QCOMPARE(editor->geometry(), QRect(0, 0, 100, 32));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (const QString& refused : {QString(), QStringLiteral("Two")}) {
        line->setText(refused);
        delegate.setModelData(editor, &model, index);
    }
    QCOMPARE(changed.count(), 0);
    line->setText(QStringLiteral("Three"));
    delegate.setModelData(editor, &model, index);
    QCOMPARE(model.item(0)->text(), QStringLiteral("Three"));
}

void tst_ProfileWidgetDelegate::focusSignals()
{
    QWidget window;
    auto* keys = new QKeySequenceEditEx(&window);
    auto* line = new QLineEditEx(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus(); // the window gave its first field the focus when it was shown
    QTRY_VERIFY(other->hasFocus());
    bool focusedWhenAnnounced = false;
    connect(keys, &QKeySequenceEditEx::singFocusIn, keys, [&] { focusedWhenAnnounced = keys->hasFocus(); });
    QSignalSpy keysIn(keys, &QKeySequenceEditEx::singFocusIn);
    QSignalSpy keysOut(keys, &QKeySequenceEditEx::singFocusOut);
    QSignalSpy lineOut(line, &QLineEditEx::singFocusOut);
    keys->setFocus();
    QTRY_COMPARE(keysIn.count(), 1);
    QVERIFY(focusedWhenAnnounced);
    line->setFocus();
    QTRY_COMPARE(keysOut.count(), 1);
    other->setFocus();
    QTRY_COMPARE(lineOut.count(), 1);
}

QTEST_MAIN(tst_ProfileWidgetDelegate)
#include "tst_profilewidgetdelegate.moc"
