#include "settingscard.h"
#include "settingschoicerow.h"
#include "settingsdropdown.h"
#include "settingsline.h"
#include "settingsmask.h"
#include "settingspage.h"
#include "settingsrow.h"
#include "settingstextblock.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_SettingsRows : public QObject
{
    Q_OBJECT

private slots:
    void contentChangesTravelUpwards();
    void pageCards();
    void controlsSitAtTheRight();
    void cardVisibilityAndSeparators();
    void choiceRowShowsValuesWithoutEchoing();
    void maskSwallowsTheHostsInput();
    void maskLetsTheHostsApplicationShortcutsThrough_data();
    void maskLetsTheHostsApplicationShortcutsThrough();
};

void tst_SettingsRows::contentChangesTravelUpwards()
{
    // Observers connect before the levels are joined, so they see each emission as it starts.
    SettingsPage page;
    auto *line = new SettingsLine(QStringLiteral("Title"), QString());
    auto *row = new SettingsRow;
    auto *card = new SettingsCard;
    QStringList order;
    connect(line, &SettingsLine::contentChanged, this, [&] { order << QStringLiteral("line"); });
    connect(row, &SettingsRow::contentChanged, this, [&] { order << QStringLiteral("row"); });
    connect(card, &SettingsCard::contentChanged, this, [&] { order << QStringLiteral("card"); });
    connect(&page, &SettingsPage::contentChanged, this, [&] { order << QStringLiteral("page"); });
    row->addLine(line);
    card->addRow(row);
    page.addCard(card);
    order.clear();
    line->setSubtitle(QStringLiteral("now with a subtitle"));
    QCOMPARE(order, QStringList({"line", "row", "card", "page"}));
}

void tst_SettingsRows::pageCards()
{
    SettingsPage page;
    QSignalSpy changed(&page, &SettingsPage::contentChanged);
    page.clearCards();
    QCOMPARE(changed.count(), 1);

    auto *plain = new QWidget;
    auto *plainChild = new QLabel(plain);
    auto *card = new SettingsCard;
    page.addCard(card)->insertCard(0, plain);
    QCOMPARE(page.cardCount(), 2);
    changed.clear();
    // A widget that is not a card is laid out, but its own changes are not followed.
    plainChild->setText(QStringLiteral("x"));
    QCOMPARE(changed.count(), 0);

    QPointer<QWidget> removed(card);
    page.removeCard(card);
    QCOMPARE(page.cardCount(), 1);
    QVERIFY(removed);
    QTRY_VERIFY(!removed);

    page.addCard(new SettingsCard);
    changed.clear();
    page.clearCards();
    QCOMPARE(page.cardCount(), 0);
    QCOMPARE(changed.count(), 1);
}

void tst_SettingsRows::controlsSitAtTheRight()
{
    SettingsLine line(QStringLiteral("Title"), QString());
    auto *first = new QPushButton(QStringLiteral("A"));
    auto *second = new QPushButton(QStringLiteral("B"));
    line.addControl(first)->addControl(second);
    line.resize(600, 40);
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    QCOMPARE(line.textBlock()->x(), 0);
    QCOMPARE(second->geometry().right(), 599);
    QCOMPARE(second->x() - first->geometry().right() - 1, 8);
}

void tst_SettingsRows::cardVisibilityAndSeparators()
{
    QWidget window;
    auto *rowA = new SettingsRow(new SettingsLine(QStringLiteral("A"), QString()));
    auto *rowB = new SettingsRow(new SettingsLine(QStringLiteral("B"), QString()));
    auto *rowC = new SettingsRow(new SettingsLine(QStringLiteral("C"), QString()));
    auto *card = new SettingsCard({rowA, rowB, rowC}, &window);
    window.resize(500, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    card->adjustSize();

    const QList<int> separators = card->separatorPositions();
    QCOMPARE(separators.size(), 2);
    QCOMPARE(separators.at(0), (rowB->geometry().top() + rowA->geometry().bottom()) / 2);
    QVERIFY(separators.at(0) > rowA->geometry().bottom() && separators.at(0) < rowB->geometry().top());

    rowB->hide();
    rowC->hide();
    QVERIFY(card->separatorPositions().isEmpty());
    rowA->hide();
    card->refreshVisibility();
    QVERIFY(card->isHidden());
    rowC->show();
    card->refreshVisibility();
    QVERIFY(card->isVisible());
    QCOMPARE(card->visibleRows(), QList<SettingsRow *>({rowC}));
}

void tst_SettingsRows::choiceRowShowsValuesWithoutEchoing()
{
    SettingsChoiceRow row(QStringLiteral("Standby"), {{QStringLiteral("60"), QStringLiteral("1 min")},
                                                       {QStringLiteral("300"), QStringLiteral("5 min")}});
    std::unique_ptr<SettingsRow> owner(row.m_row);
    QStringList picked;
    row.m_onChanged = [&](const QString &value) { picked << value; };
    SettingsDropdown *box = row.dropdown();
    QCOMPARE(box->items(), QList<QString>({QStringLiteral("--")}));
    QVERIFY(!box->isEnabled());

    row.setValue(QStringLiteral("300"), true, true);
    QCOMPARE(box->currentText(), QStringLiteral("5 min"));
    QVERIFY(box->isEnabled());
    row.setValue(QStringLiteral("300"), true, false);
    QVERIFY(!box->isEnabled());
    QVERIFY(picked.isEmpty());

    // Unknown value: placeholder, disabled even though available and enabled.
    row.setValue(QStringLiteral("999"), true, true);
    QCOMPARE(box->items(), QList<QString>({QStringLiteral("--")}));
    QVERIFY(!box->isEnabled());
    box->setCurrentIndex(0);
    QVERIFY(picked.isEmpty());
    row.setValue(QStringLiteral("60"), true, true);
    QCOMPARE(box->items().size(), 2);
    QCOMPARE(box->currentIndex(), 0);

    box->setCurrentIndex(1);
    QCOMPARE(picked, QStringList({QStringLiteral("300")}));
    QCOMPARE(row.value(), QStringLiteral("300"));

    row.m_onChanged = nullptr;
    box->setCurrentIndex(0);
    QCOMPARE(row.value(), QStringLiteral("60"));
    row.setValue(QString(), false, true);
    QCOMPARE(box->items(), QList<QString>({QStringLiteral("--")}));
    QVERIFY(!box->isEnabled());
}

void tst_SettingsRows::maskSwallowsTheHostsInput()
{
    QWidget host;
    auto *edit = new QLineEdit(&host);
    auto *button = new QPushButton(QStringLiteral("under"), &host);
    button->setGeometry(0, 40, 100, 30);
    host.resize(300, 200);
    QWidget other;
    auto *otherEdit = new QLineEdit(&other);
    host.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    auto *mask = new SettingsMask(&host);
    QVERIFY(mask->isHidden());
    mask->showOver();
    mask->showOver();
    QCOMPARE(mask->geometry(), host.rect());

    QTest::keyClicks(edit, QStringLiteral("abc"));
    QVERIFY(edit->text().isEmpty());
    QTest::keyClicks(otherEdit, QStringLiteral("abc"));
    QCOMPARE(otherEdit->text(), QStringLiteral("abc"));

    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(20, 50));
    QCOMPARE(clicked.count(), 0);

    host.resize(400, 260);
    QCOMPARE(mask->geometry(), QRect(0, 0, 400, 260));

    // One hideOver after two showOver leaves no filter behind.
    mask->hideOver();
    QTest::keyClicks(edit, QStringLiteral("xy"));
    QCOMPARE(edit->text(), QStringLiteral("xy"));
}

void tst_SettingsRows::maskLetsTheHostsApplicationShortcutsThrough_data()
{
    QTest::addColumn<bool>("onMask");  // the keyboard focus on the mask (a click on it), else on a field under it
    QTest::newRow("focus under the mask") << false;
    QTest::newRow("focus on the mask") << true;
}

// The host's application-wide shortcuts (Ctrl+Q quits) fire over the mask as from any window;
// the host's own window shortcuts and its typing stay swallowed.
void tst_SettingsRows::maskLetsTheHostsApplicationShortcutsThrough()
{
    QFETCH(bool, onMask);
    QWidget host;
    auto *edit = new QLineEdit(&host);
    host.resize(300, 200);
    auto *quit = new QAction(&host);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    auto *windowOnly = new QAction(&host);
    windowOnly->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    host.addActions({quit, windowOnly});
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    edit->setFocus();
    auto *mask = new SettingsMask(&host);
    mask->showOver();
    if (onMask)
        QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(20, 50));
    QWidget *focused = onMask ? static_cast<QWidget *>(mask) : edit;
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QSignalSpy quits(quit, &QAction::triggered);
    QSignalSpy windowShortcuts(windowOnly, &QAction::triggered);
    QTest::keyClick(focused, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quits.count(), 1);
    QTest::keyClick(focused, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClicks(focused, QStringLiteral("q"));
    QCOMPARE(windowShortcuts.count(), 0);
    QVERIFY(edit->text().isEmpty());
    // A disabled one is no shortcut: the key stays swallowed.
    quit->setEnabled(false);
    QTest::keyClick(focused, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quits.count(), 1);
    mask->hideOver();
}

QTEST_MAIN(tst_SettingsRows)
#include "tst_settingsrows.moc"
