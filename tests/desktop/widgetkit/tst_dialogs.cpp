/*
 * Drives the style sheet records and the base, confirm, input, progress and toast dialogs through
 * their setters, clicks, keys and timers, then compares the shown texts, sizes and results. Each
 * test slot builds its own dialogs, so no state passes from one slot to the next. Table-driven
 * slots read one row per run through QFETCH, with columns that must match the companion data slot
 * by name and type. Tests that need a modal result queue the input before calling exec(), because
 * exec() blocks until the dialog ends. Many sizes are exact pixel values, so a layout change shows
 * up here as a failed comparison.
 */
#include "confirmdialogimpl.h"
#include "inputdialogimpl.h"
#include "progressdialogimpl.h"
#include "qborderwidget.h"
#include "toastdialogimpl.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// The text a rich-text label shows, line breaks as "\n".
QString shownText(const QLabel *label)
{
    // Parsing the label's HTML turns entities back into characters, so an escaped "&lt;b&gt;"
    // reads as "<b>", while a tag that was not escaped would vanish from the result. Comparing
    // label->text() directly would compare markup, not what the user reads.
    QTextDocument document;
    document.setHtml(label->text());
    QString text = document.toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// A base dialog that places its blocks in a caller-chosen order.
class ProbeDialog : public BaseDialog
{
public:
    using BaseDialog::createCancelButton;
    using BaseDialog::createConfirmButton;
    using BaseDialog::createTitleLabel;
    using BaseDialog::buttonRow;
};
}

class tst_Dialogs : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first, then runs the slot of the same name without the
    // suffix once for each row. Renaming one of the two without the other breaks the pairing.
    void styleSheetRecords_data();
    void styleSheetRecords();
    void baseBlocksAreCreatedOnce();
    void baseStyleSetters();

    void confirmShowsItsTypeTextsOffscreen_data();
    void confirmShowsItsTypeTextsOffscreen();
    void confirmContentIsEscapedAndFitted();
    void confirmButtonsEndTheDialog();
    void confirmReturnAnswers_data();
    void confirmReturnAnswers();
    void confirmUnknownTypeHasOnlyTitle();
    void confirmCheckBoxRow();

    void inputLengthLimit_data();
    void inputLengthLimit();
    void inputConfirmRunsChecks();
    void inputTitleIsEscapedAndFitted();
    void inputTipsVisibility();

    void progressReportsAndCloses_data();
    void progressReportsAndCloses();
    void progressUpdateTypeLayout();

    void toastShowsAndClosesItself();
    void toastTimerRules();
    void toastTextIsEscapedAndFitted();
};

// The "which" number picks the case in styleSheetRecords() that builds the record, so a new row
// needs a matching case there. Row 0 has none and tests a record left empty.
void tst_Dialogs::styleSheetRecords_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << 0 << "{}";
    // The properties come out in a fixed order, background-color first and padding last, although
    // the record is filled in nearly the reverse order. A bare number such as 18 gets its "px"
    // from the record.
    QTest::newRow("title") << 1
                           << "QLabel {background-color: transparent; color: white; font-family: Source "
                              "Han Sans SC; font-size: 18px; font-weight: bold; padding: 0px; }";
    // A border needs both colour and width. With the colour alone no border property is written,
    // and the radius still is.
    QTest::newRow("border colour without width") << 2 << "QPushButton {border-radius: 6px; }";
    // The nested record has no selector of its own: its key is appended to the parent's, so
    // "QPushButton" and ":hover" give "QPushButton:hover". Colour and width together become "1px
    // solid #fff".
    QTest::newRow("nested hover") << 3
                                  << "QPushButton {border: 1px solid #fff; } QPushButton:hover "
                                     "{color: red; }";
    // When the parent has no selector, the nested key ":x" is left out as well and the two blocks
    // follow each other without a space. The margin is set through the extra map, which takes the
    // property name as its key.
    QTest::newRow("nested without selector") << 4 << "{}{margin: 0px; }";
}

void tst_Dialogs::styleSheetRecords()
{
    QFETCH(int, which);
    QFETCH(QString, expected);
    StyleSheetData record;
    switch (which) {
    case 1:
        record.selector = QStringLiteral("QLabel");
        record.padding = QStringLiteral("0px");
        record.fontFamily = QStringLiteral("Source Han Sans SC");
        record.fontWeight = QStringLiteral("bold");
        record.fontSize = 18;
        record.color = QStringLiteral("white");
        record.backgroundColor = QStringLiteral("transparent");
        break;
    case 2:
        record.selector = QStringLiteral("QPushButton");
        record.borderColor = QStringLiteral("#fff");
        record.borderRadius = 6;
        break;
    case 3: {
        record.selector = QStringLiteral("QPushButton");
        record.borderColor = QStringLiteral("#fff");
        record.borderWidth = 1;
        StyleSheetData hover;
        hover.color = QStringLiteral("red");
        record.nested.insert(QStringLiteral(":hover"), hover);
        break;
    }
    case 4: {
        StyleSheetData inner;
        inner.extra.insert(QStringLiteral("margin"), QStringLiteral("0px"));
        record.nested.insert(QStringLiteral(":x"), inner);
        break;
    }
    default:
        break;
    }
    QCOMPARE(record.getStyleSheet(), expected);
}

// Asking for a block a second time must return the existing widget. The item count is compared
// too, since returning the same pointer would not rule out an extra entry in the frame layout.
void tst_Dialogs::baseBlocksAreCreatedOnce()
{
    ProbeDialog dialog;
    QLabel *title = dialog.createTitleLabel();
    const int items = dialog.getFrameLayout()->count();
    QCOMPARE(dialog.createTitleLabel(), title);
    QCOMPARE(dialog.getFrameLayout()->count(), items);

    // Cancel created first sits on the left of the shared button row.
    QPushButton *cancel = dialog.createCancelButton();
    // The position in the row follows the order of creation, so a dialog that wants Cancel on the
    // left has to create it before the confirm button.
    QPushButton *confirm = dialog.createConfirmButton();
    QCOMPARE(dialog.buttonRow()->indexOf(cancel), 0);
    QCOMPARE(dialog.buttonRow()->indexOf(confirm), 1);
    QCOMPARE(dialog.getStyleSheetData(confirm)->backgroundColor.value(), QStringLiteral("#00FFE6"));
    // A widget without a style record, here the dialog itself, gives null, so callers must check
    // the result before they dereference it.
    QVERIFY(!dialog.getStyleSheetData(&dialog));
    QCOMPARE(dialog.getContainer()->backgroundColor(), QColor(QStringLiteral("#313338")));
}

void tst_Dialogs::baseStyleSetters()
{
    ProbeDialog dialog;
    dialog.setContent(QStringLiteral("ignored")); // no content block: nothing happens
    QVERIFY(!dialog.getContentLabel());
    QLabel *title = dialog.createTitleLabel();
    // Zero is refused as a font size and the title keeps its 18.
    dialog.setTitleFontSize(0);
    QCOMPARE(dialog.getStyleSheetData(title)->fontSize.value(), 18);
    dialog.setTitleFontSize(22);
    dialog.setTitleColor(QStringLiteral("#123456"));
    // Both setters write to the same record and renew the label's style sheet from it. The size
    // must therefore still be there after the colour was set.
    QVERIFY(title->styleSheet().contains(QLatin1String("font-size: 22px; ")));
    QVERIFY(title->styleSheet().contains(QLatin1String("color: #123456; ")));
}

// Two values switch off a comparison: an empty content text means the content label is not
// checked, and an invalid QSize() means only the width is checked, against 368.
void tst_Dialogs::confirmShowsItsTypeTextsOffscreen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("hasCancel");
    QTest::addColumn<QSize>("size");
    QTest::newRow("bluetooth off") << 6 << "提示" << "当前电脑蓝牙未打开，请开启蓝牙。" << "开启" << false
                                   << QSize(380, 172);
    QTest::newRow("delete") << 7 << "提示" << "确定是否删除该预设文件？" << "确认" << true << QSize(380, 172);
    QTest::newRow("notice") << 11 << "提示" << "" << "确认" << false << QSize(380, 172);
    QTest::newRow("question") << 12 << "提示" << "" << "确认" << true << QSize(380, 172);
    QTest::newRow("market notice") << 10 << "提示" << "" << "确认" << false << QSize(392, 184);
    QTest::newRow("quit while flashing") << 15 << "提示" << "正在升级固件，现在退出可能会导致升级失败。"
                                         << "确认退出" << true << QSize(); // height follows the wrapped text
    QTest::newRow("quit without saving") << 16 << "不保存并退出？" << "" << "退出" << true
                                         << QSize(400, 118);
}

void tst_Dialogs::confirmShowsItsTypeTextsOffscreen()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, content);
    QFETCH(QString, confirm);
    QFETCH(bool, hasCancel);
    QFETCH(QSize, size);
    ConfirmDialogImpl dialog(static_cast<DialogType>(type));
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    QCOMPARE(dialog.getTitleLabel()->text(), title);
    if (!content.isEmpty())
        QCOMPARE(shownText(dialog.getContentLabel()), content);
    QCOMPARE(dialog.getConfirmButton()->text(), confirm);
    // isVisible() is true for a child only while its window is shown as well, so this check
    // depends on the show() above.
    QVERIFY(dialog.getConfirmButton()->isVisible());
    QCOMPARE(dialog.getCancelButton() != nullptr, hasCancel);
    if (size.isValid())
        QCOMPARE(dialog.size(), size);
    else
        QCOMPARE(dialog.width(), 368);
}

// "\r\n" and a lone "\r" each count as one line break, so the text has three lines. At 24 pixels a
// line the label is 72 high, and the dialog grows by the two added lines: 172 + 48 = 220.
void tst_Dialogs::confirmContentIsEscapedAndFitted()
{
    ConfirmDialogImpl dialog(DialogNotice);
    const QString text = QStringLiteral("<b>a & b</b>\r\nsecond\rthird");
    dialog.setContent(text);
    QCOMPARE(shownText(dialog.getContentLabel()), QStringLiteral("<b>a & b</b>\nsecond\nthird"));
    // The label's own text must not hold the raw tag, or Qt would render it as bold instead of
    // showing the characters.
    QVERIFY(!dialog.getContentLabel()->text().contains(QLatin1String("<b>")));
    QCOMPARE(dialog.getContentLabel()->height(), 72);
    QCOMPARE(dialog.height(), 220);

    // A shorter text shrinks the dialog back to 172. The height must not pile up over repeated
    // calls.
    dialog.setContent(QStringLiteral("short"));
    QCOMPARE(dialog.getContentLabel()->height(), 24);
    QCOMPARE(dialog.height(), 172);
}

void tst_Dialogs::confirmButtonsEndTheDialog()
{
    {
        ConfirmDialogImpl dialog(DialogQuestion);
        // The zero timer is queued here but fires only once exec() runs its event loop, when the
        // dialog is up. Clicking before exec() would end a dialog that is not yet running, and
        // exec() would then wait for another answer.
        QTimer::singleShot(0, &dialog, [&] { dialog.getConfirmButton()->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    {
        ConfirmDialogImpl dialog(DialogQuestion);
        QTimer::singleShot(0, &dialog, [&] { dialog.getCancelButton()->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    ConfirmDialogImpl notice(DialogNotice);
    notice.hideCancel(); // no cancel button: nothing happens
    QVERIFY(!notice.getCancelButton());
}

// The first five rows rely on the dialog type alone. The last two use types that serve different
// questions, so the asker has to call setDestructive() to make Return answer Cancel.
void tst_Dialogs::confirmReturnAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("destructive");  // setDestructive() called by the asker
    QTest::addColumn<int>("answer");        // what Return answers
    QTest::newRow("a question") << int(DialogQuestion) << false << int(QDialog::Accepted);
    QTest::newRow("deleting an entry") << int(DialogDeleteEntry) << false << int(QDialog::Rejected);
    QTest::newRow("quitting during a download") << int(DialogQuitWhileDownloading) << false << int(QDialog::Rejected);
    QTest::newRow("quitting during a flashing") << int(DialogQuitWhileFlashing) << false << int(QDialog::Rejected);
    QTest::newRow("quitting without saving") << int(DialogQuitWithoutSaving) << false << int(QDialog::Rejected);
    QTest::newRow("deleting a device") << int(DialogQuestionWithCheckBox) << true << int(QDialog::Rejected);
    QTest::newRow("cancelling a forced upgrade") << int(DialogCallerQuestion) << true << int(QDialog::Rejected);
}

// Return, pressed where the keyboard is when the question shows, answers a question that
// confirms a delete or a discard with Cancel, and any other with its confirm button.
void tst_Dialogs::confirmReturnAnswers()
{
    QFETCH(int, type);
    QFETCH(bool, destructive);
    QFETCH(int, answer);
    ConfirmDialogImpl dialog{DialogType(type)};
    if (destructive)
        dialog.setDestructive();
    bool confirmIsDefault = true;
    QTimer::singleShot(0, &dialog, [&] {
        // Read while the question is still up, together with the key press that ends it, so that
        // it describes the state in which Return was answered.
        confirmIsDefault = dialog.getConfirmButton()->isDefault();
        // The key goes to the widget that holds the dialog's focus, as a real key press would, and
        // to the dialog itself if no child has it.
        QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key_Return);
    });
    QCOMPARE(dialog.exec(), answer);
    // The confirm button is the default exactly when Return accepts, so what the user sees
    // highlighted agrees with what the key does.
    QCOMPARE(confirmIsDefault, answer == int(QDialog::Accepted));
}

void tst_Dialogs::confirmUnknownTypeHasOnlyTitle()
{
    // A value outside the known types still gives a usable dialog with a title label, but the
    // getters for both buttons and the content return null.
    ConfirmDialogImpl dialog(static_cast<DialogType>(99));
    QVERIFY(dialog.getTitleLabel());
    QCOMPARE(dialog.getTitleLabel()->size(), QSize(316, 28));
    QVERIFY(!dialog.getConfirmButton());
    QVERIFY(!dialog.getCancelButton());
    QVERIFY(!dialog.getContentLabel());

    // This type does create title and content labels but leaves the title empty for the caller to
    // fill. Its title is narrower than its content, 276 against 316.
    ConfirmDialogImpl callerTexts(DialogCallerQuestion);
    QVERIFY(callerTexts.getTitleLabel()->text().isEmpty());
    QCOMPARE(callerTexts.getTitleLabel()->width(), 276);
    QCOMPARE(callerTexts.getContentLabel()->width(), 316);
}

void tst_Dialogs::confirmCheckBoxRow()
{
    ConfirmDialogImpl dialog(DialogQuestionWithCheckBox);
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    dialog.setCheckBoxText(QStringLiteral("also delete"));
    QCOMPARE(dialog.checkBoxText(), QStringLiteral("also delete"));
    QVERIFY(!dialog.isCheckBoxChecked());
    auto *description = dialog.findChild<QLabel *>(QStringLiteral("confirmCheckBoxDescription"));
    QVERIFY(description);
    // Clicking the text next to the box has to toggle it too, not just clicking the box itself.
    QTest::mouseClick(description, Qt::LeftButton);
    QVERIFY(dialog.isCheckBoxChecked());

    const int heightBefore = dialog.height();
    // Splitting by an empty separator gives single letters, and joining them with spaces gives
    // forty one-letter words. The spaces let the text wrap, which one unbroken run of letters
    // would not.
    dialog.setCheckBoxText(QString(40, QLatin1Char('w')).split(QString()).join(QLatin1Char(' ')));
    auto *row = dialog.findChild<QWidget *>(QStringLiteral("confirmCheckBoxRow"));
    QVERIFY(row->height() > 20);
    // The row is 20 high with one line, and the dialog grows by whatever exceeds that: a row of 40
    // would add 20.
    QCOMPARE(dialog.height(), heightBefore + row->height() - 20);

    // Without a check box row the queries answer false and an empty text, so callers may ask
    // whatever the type.
    ConfirmDialogImpl plain(DialogNotice);
    QVERIFY(!plain.isCheckBoxChecked());
    QVERIFY(plain.checkBoxText().isEmpty());
}

void tst_Dialogs::inputLengthLimit_data()
{
    // This character lies outside the basic plane and takes two UTF-16 units, a surrogate pair.
    // The limit of 40 counts units, not visible characters, so twenty of them fill the field.
    const QString smile = QStringLiteral("\U0001F600");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("tipShown");
    QTest::newRow("exactly 40") << QString(40, QLatin1Char('a')) << QString(40, QLatin1Char('a'))
                                << false;
    QTest::newRow("41 cut back") << QString(41, QLatin1Char('a')) << QString(40, QLatin1Char('a'))
                                 << true;
    QTest::newRow("50 pasted") << QString(50, QLatin1Char('b')) << QString(50, QLatin1Char('b')).left(40)
                               << true;
    QTest::newRow("pair ending at 40") << QString(38, QLatin1Char('a')) + smile
                                       << QString(38, QLatin1Char('a')) + smile << false;
    // 39 letters and a pair make 41 units. Cutting at 40 would leave half a pair, so the whole
    // pair goes and 39 units remain.
    QTest::newRow("pair across the limit is dropped whole")
        << QString(39, QLatin1Char('a')) + smile << QString(39, QLatin1Char('a')) << true;
    QTest::newRow("twenty pairs fill the limit") << smile.repeated(20) << smile.repeated(20) << false;
    // One letter and twenty pairs make 41 units, and unit 40 is the first half of the last pair.
    // The result is the letter and nineteen pairs, 39 units.
    QTest::newRow("pair split at 40") << QStringLiteral("a") + smile.repeated(20)
                                      << QStringLiteral("a") + smile.repeated(19) << true;
    QTest::newRow("empty") << QString() << QString() << false;
}

void tst_Dialogs::inputLengthLimit()
{
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(bool, tipShown);
    InputDialogImpl dialog(DialogSavePreset);
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    dialog.setInputText(typed);
    QCOMPARE(dialog.getInputText(), field);
    // Catches a lone surrogate, the mark of a cut through the middle of a pair.
    QVERIFY(dialog.getInputText().isValidUtf16());
    QCOMPARE(dialog.getInputTips()->isVisible(), tipShown);
    if (tipShown)
        QCOMPARE(dialog.getInputTips()->text(), QStringLiteral("最多不可超过40个字符，已超出限定字数"));

    // One deletion after a cut hides the tip again.
    if (tipShown) {
        // After a cut the field holds 39 or 40 units, so any deletion brings it below the limit
        // and the tip has no more reason to stay.
        dialog.getInputField()->backspace();
        QVERIFY(!dialog.getInputTips()->isVisible());
    }
}

void tst_Dialogs::inputConfirmRunsChecks()
{
    InputDialogImpl dialog(DialogRenamePreset);
    // A check returns true for a text it accepts. Its tip is shown when it returns false.
    dialog.addTipCheck(QStringLiteral("name is empty"),
                       makeLamdaCheckable([](const QString &text) { return !text.trimmed().isEmpty(); }));
    dialog.addTipCheck(QStringLiteral("name in use"),
                       makeLamdaCheckable([](const QString &text) { return text != QLatin1String("Taken"); }));
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    QCOMPARE(dialog.getInputField()->placeholderText(), QStringLiteral("请输入预设名"));

    dialog.setInputText(QStringLiteral("Taken"));
    // Space on the button acts as a click, so this goes through the same path as a user's
    // confirmation.
    QTest::keyClick(dialog.getConfirmButton(), Qt::Key_Space);
    QTest::qWait(0);
    QTRY_COMPARE(dialog.getInputTips()->text(), QStringLiteral("name in use"));
    QVERIFY(dialog.isVisible());
    // Rejected is 0, which is also the result of a dialog that has not ended yet. That the dialog
    // stayed open is shown by the visibility check, not by this one.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    dialog.setInputText(QStringLiteral("Fresh"));
    // Entering a new text clears the old tip at once, before the next confirmation.
    QVERIFY(!dialog.getInputTips()->isVisible());
    dialog.getConfirmButton()->click();
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Several failing checks: the tip is the first added's, wherever the checks lie in memory.
    // They are added from the highest address down, the order a walk by address reverses.
    std::vector<std::shared_ptr<ICheckable>> failing;
    for (int i = 0; i < 4; ++i)
        failing.push_back(makeLamdaCheckable([](const QString &) { return false; }));
    // The arguments are swapped to sort from high to low. std::less is used because "<" on
    // pointers to unrelated objects has no guaranteed order.
    std::sort(failing.begin(), failing.end(), [](const auto &a, const auto &b) {
        return std::less<ICheckable *>()(b.get(), a.get());
    });
    InputDialogImpl several(DialogNone);
    for (size_t i = 0; i < failing.size(); ++i)
        several.addTipCheck(QStringLiteral("tip %1").arg(i), failing.at(i));
    // checkString() can be called without showing the dialog: it returns the verdict and sets the
    // tip text along the way.
    QVERIFY(!several.checkString(QStringLiteral("any")));
    QCOMPARE(several.getInputTips()->text(), QStringLiteral("tip 0"));

    // A dialog without checks accepts anything, also an empty text.
    InputDialogImpl free(DialogNone);
    free.show();
    free.getConfirmButton()->click();
    QTRY_COMPARE(free.result(), int(QDialog::Accepted));
}

void tst_Dialogs::inputTitleIsEscapedAndFitted()
{
    InputDialogImpl dialog(DialogRenamePreset);
    QCOMPARE(dialog.size(), QSize(380, 200));
    QCOMPARE(shownText(dialog.getTitleLabel()), QStringLiteral("重命名你的预设文件"));
    QCOMPARE(dialog.getTitleLabel()->height(), 28);

    // Unlike the content of a confirm dialog, a title turns its line break into a space. The text
    // still wraps to two lines by its width, so the label doubles from 28 to 56 and the dialog
    // grows from 200 to 228.
    dialog.setDialogTitle(QStringLiteral("<img src=x> & first\nsecond"));
    QCOMPARE(shownText(dialog.getTitleLabel()), QStringLiteral("<img src=x> & first\nsecond").replace(QLatin1Char('\n'), QLatin1Char(' ')));
    QVERIFY(!dialog.getTitleLabel()->text().contains(QLatin1String("<img")));
    QCOMPARE(dialog.getTitleLabel()->height(), 56);
    QCOMPARE(dialog.height(), 228);
}

void tst_Dialogs::inputTipsVisibility()
{
    InputDialogImpl dialog(DialogNone);
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    dialog.setTipText(QStringLiteral("shown"));
    QVERIFY(!dialog.getInputTips()->isVisible()); // no check fails
    // The argument says whether the text passed, not whether to show the tip: false shows the tip
    // stored by setTipText(), true hides it.
    dialog.setupTips(false);
    QVERIFY(dialog.getInputTips()->isVisible());
    QCOMPARE(dialog.getInputTips()->text(), QStringLiteral("shown"));
    dialog.setupTips(true);
    QVERIFY(!dialog.getInputTips()->isVisible());
    dialog.setPasswordMode(true);
    QCOMPARE(dialog.getInputField()->echoMode(), QLineEdit::Password);
}

// The bar and the label treat the number differently. 101 leaves the bar at 100 but the label
// reads "101%", and -5 puts the bar at 50 while the label reads "-5%". From 100 on the dialog
// accepts.
void tst_Dialogs::progressReportsAndCloses_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("42") << 42 << 42 << false;
    QTest::newRow("100") << 100 << 100 << true;
    QTest::newRow("past the end") << 101 << 100 << true;
    QTest::newRow("negative") << -5 << 50 << false;
}

void tst_Dialogs::progressReportsAndCloses()
{
    QFETCH(int, percent);
    QFETCH(int, bar);
    QFETCH(bool, accepted);
    ProgressDialogImpl dialog(DialogUpdateProgress);
    dialog.show();
    QTRY_VERIFY(dialog.isVisible());
    QCOMPARE(dialog.percentLabel()->text(), QStringLiteral("0%"));
    // The spy must be attached before setProgress(), which emits accepted() during the call. The
    // count of 1 also rules out a second emission.
    QSignalSpy done(&dialog, &QDialog::accepted);
    dialog.setProgress(percent);
    QCOMPARE(dialog.progressBar()->value(), bar);
    QCOMPARE(dialog.percentLabel()->text(), QStringLiteral("%1%").arg(percent));
    QCOMPARE(done.count(), accepted ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !accepted);
}

void tst_Dialogs::progressUpdateTypeLayout()
{
    ProgressDialogImpl update(DialogUpdateProgress);
    QCOMPARE(update.size(), QSize(380, 152));
    QCOMPARE(update.getTitleLabel()->text(), QStringLiteral("下载"));
    QCOMPARE(update.getContentLabel()->text(), QStringLiteral("Tavelo Studio软件更新中"));
    QCOMPARE(update.getContainer()->backgroundColor(), QColor(QStringLiteral("#18191B")));

    ProgressDialogImpl other(DialogNone);
    QVERIFY(other.getTitleLabel()->text().isEmpty());
    QCOMPARE(other.getContainer()->backgroundColor(), QColor(QStringLiteral("#313338")));
    QSignalSpy rejected(&other, &QDialog::rejected);
    other.show();
    // cancel() ends the dialog as rejected, and the signal must come exactly once.
    other.cancel();
    QCOMPARE(rejected.count(), 1);
}

void tst_Dialogs::toastShowsAndClosesItself()
{
    // The toast is created on the heap because it deletes itself after closing. The QPointer turns
    // null at that moment, which is how the test learns of it. A toast on the stack would be
    // destroyed twice.
    QPointer<ToastDialogImpl> toast = new ToastDialogImpl(ToastSaved);
    toast->setAutoClose(100);
    QCOMPARE(toast->exec(), int(QDialog::Accepted));
    QVERIFY(toast->isVisible()); // exec returns at once, the toast is still up
    QCOMPARE(toast->getTitleLabel()->text(), QStringLiteral("保存成功"));
    QCOMPARE(toast->size(), QSize(192, 120));
    QVERIFY(!toast->getIconLabel()->pixmap().isNull());
    // The toast closes after 100 ms. The long timeout is only an upper bound for a slow machine,
    // as the wait ends once the pointer is null.
    QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), 10000);

    QPointer<ToastDialogImpl> second = new ToastDialogImpl(ToastImportFailed);
    QVERIFY(second);
    QCOMPARE(second->getTitleLabel()->text(), QStringLiteral("导入失败"));
    second->setAutoClose(50);
    second->exec();
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 10000);
}

// Zero and negative times leave the timer stopped, so such a toast stays until it is closed by
// other means. A later call replaces an earlier one: after 60000 and then 3000 the interval is
// 3000. The timer already runs before exec().
void tst_Dialogs::toastTimerRules()
{
    auto *toast = new ToastDialogImpl(ToastDeleted);
    QPointer<ToastDialogImpl> guard = toast;
    toast->setAutoClose(0);
    QVERIFY(!toast->autoCloseTimer()->isActive());
    toast->setAutoClose(-3);
    QVERIFY(!toast->autoCloseTimer()->isActive());
    toast->setAutoClose(60000);
    toast->setAutoClose(3000);
    QCOMPARE(toast->autoCloseTimer()->interval(), 3000);
    QVERIFY(toast->autoCloseTimer()->isActive());
    toast->exec();
    toast->close();
    // Polled rather than checked at once, so that a deletion which waits for the event loop can
    // take place.
    QTRY_VERIFY(guard.isNull());
}

void tst_Dialogs::toastTextIsEscapedAndFitted()
{
    auto *toast = new ToastDialogImpl(ToastText);
    QCOMPARE(toast->size(), QSize(384, 48));
    QVERIFY(!toast->getIconLabel());
    // The line break becomes a space, but the text is too wide for one line and wraps. The toast
    // then grows by one line of 24, from 48 to 72.
    toast->setContent(QStringLiteral("<b>bold?</b>\nsecond line"));
    QCOMPARE(shownText(toast->getTitleLabel()), QStringLiteral("<b>bold?</b> second line"));
    QCOMPARE(toast->getTitleLabel()->height(), 48);
    QCOMPARE(toast->height(), 72);
    // This toast is never shown or closed, so it does not delete itself and the test has to.
    delete toast;
}

// Creates the QApplication that widgets need and runs the slots. The test class is declared in a
// source file, not a header, so its moc code has to be included below.
QTEST_MAIN(tst_Dialogs)
#include "tst_dialogs.moc"
