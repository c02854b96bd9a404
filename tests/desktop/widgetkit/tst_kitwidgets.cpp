/*
 * Tests the menu rows, the path field, the copy label, the clock and the font editor by driving
 * real widgets with synthetic clicks and drag events, then reading back their state and signals.
 * Most widgets live on the stack of their test, so nothing is shared between tests. Popup menus
 * and resizes need the event loop, which is why those tests poll for the result. The font editor
 * is checked both as a round trip from JSON object to JSON object and through the signals of its
 * controls.
 */
#include "copytextlabel.h"
#include "customlineedit.h"
#include "custommenu.h"
#include "customwidgetaction.h"
#include "fonteditor.h"
#include "fonteditorform.h"
#include "iconrightmenuitem.h"
#include "image_clock_widget.h"
#include "svganalyzer.h"

#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {
// Sends a drag-enter and a drop of the data; true when the drag was accepted.
bool drop(QWidget *target, QMimeData *data)
{
    // The drop is sent even when the drag was refused, so the field's drop handling is put to the
    // test as well. The data stays with the caller and must live until both events are done.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropEvent);
    return enter.isAccepted();
}
}

class tst_KitWidgets : public QObject
{
    Q_OBJECT
private slots:
    void deviceRowIsSingleChoice();
    void dropTakesLocalFilesOnly();
    void copyLabelOpensMenuOnlyForText();
    void iconRightRow();
    void svgRotationInfo();
    void clockAnglesAndScale();
    void fontEditorLoadsAndWrites_data();
    void fontEditorLoadsAndWrites();
    void fontEditorSignals();
    void keyPickerMenu();
};

void tst_KitWidgets::deviceRowIsSingleChoice()
{
    CustomWidgetAction action(QStringLiteral("Deck A"), QStringLiteral("USB"), QStringLiteral("sn-1"), nullptr);
    action.setChecked(true); // before any row exists: stored only
    QMenu menu;
    menu.addAction(&action);
    // popup() returns at once, unlike exec(). The row widget is created by the menu, so the test
    // waits for it before using the pointer.
    menu.popup(QPoint(0, 0));
    QTRY_VERIFY(action.rowWidget());
    MenuItemWidget *row = action.rowWidget();
    // The state stored before the row existed has been passed on to it.
    QVERIFY(row->isChecked());
    QVERIFY(!row->checkLabel()->pixmap().isNull());
    QCOMPARE(row->text(), QStringLiteral("Deck A"));

    QSignalSpy selected(&action, &CustomWidgetAction::singleSelected);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(selected.count(), 0); // already checked: nothing happens

    action.setChecked(false);
    QVERIFY(!row->isChecked());
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    // A click updates the action and its row together, so the two cannot disagree about the
    // selected device.
    QVERIFY(action.isChecked() && row->isChecked());

    action.setConnectionType(ConnectionBluetooth);
    QVERIFY(!row->rightLabel()->isHidden());
    action.setConnectionType(ConnectionNone);
    QVERIFY(row->rightLabel()->isHidden());
    action.setTextEx(QStringLiteral("Deck B"));
    QCOMPARE(row->text(), QStringLiteral("Deck B"));
    menu.hide();
    // The action is a local like the menu; it is detached before either of them is destroyed.
    menu.removeAction(&action);
}

void tst_KitWidgets::dropTakesLocalFilesOnly()
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("pic.png"));
    QImage(8, 8, QImage::Format_RGB32).save(image);
    // This file is never created. The drop is still accepted, so the field goes by the address
    // being local and not by the file existing.
    const QString text = dir.filePath(QStringLiteral("notes.txt"));

    CustomLineEdit edit;
    // Replaces the real scaling. It answers just for a .png at 196 x 196, so a path ending in
    // .scaled proves that the field asked for that size; an empty result means the file is no
    // image.
    edit.setImageScaler([](const QString &path, int w, int h) {
        return path.endsWith(QLatin1String(".png")) && w == 196 && h == 196 ? path + QStringLiteral(".scaled")
                                                                              : QString();
    });
    QSignalSpy dropped(&edit, &CustomLineEdit::dragSignals);

    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(image)});
    QVERIFY(drop(&edit, data.get()));
    // The field shows the original path, while the first signal argument carries the scaled copy.
    QCOMPARE(edit.text(), image);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.last().at(0).toString(), image + QStringLiteral(".scaled"));

    data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(text)});
    QVERIFY(drop(&edit, data.get()));
    QCOMPARE(dropped.last().at(0).toString(), text); // no image: both arguments the path
    QCOMPARE(dropped.last().at(1).toString(), text);

    // A web address or a plain text is no path: refused, the field keeps its text.
    const QList<QUrl> remote = {QUrl(QStringLiteral("https://example.org/evil.app")),
                                QUrl(QStringLiteral("smb://host/share/x.exe"))};
    for (const QUrl &url : remote) {
        data = std::make_unique<QMimeData>();
        data->setUrls({url});
        QVERIFY(!drop(&edit, data.get()));
    }
    data = std::make_unique<QMimeData>();
    data->setText(QStringLiteral("/etc/passwd"));
    QVERIFY(!drop(&edit, data.get()));
    // Still the two accepted drops from above: none of the refused ones emitted the signal.
    QCOMPARE(dropped.count(), 2);
    QCOMPARE(edit.text(), text);
}

void tst_KitWidgets::copyLabelOpensMenuOnlyForText()
{
    CopyTextLabel label;
    label.show();
    QTRY_VERIFY(label.isVisible());
    // Empty text or another button: no menu (a menu would block here).
    QTest::mouseClick(&label, Qt::LeftButton);
    label.setText(QStringLiteral("SN-1234"));
    QTest::mouseClick(&label, Qt::RightButton);
    QVERIFY(!label.findChild<QMenu *>());

    // The click below does not return while the menu is open. The timer is set beforehand so that
    // its function runs inside the menu's own event loop, examines the menu and closes it.
    QTimer::singleShot(0, &label, [&] {
        QMenu *menu = label.findChild<QMenu *>();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("复制"));
        menu->close();
    });
    QTest::mouseClick(&label, Qt::LeftButton);
    QVERIFY(!label.findChild<QMenu *>()); // discarded after it closed
}

void tst_KitWidgets::iconRightRow()
{
    QTemporaryDir dir;
    const QString icon = dir.filePath(QStringLiteral("i.png"));
    QImage(16, 16, QImage::Format_ARGB32).save(icon);
    IconRightMenuItem row(QStringLiteral("Help"), icon, QSize(16, 16), QSize(200, 36), QSize(120, 20),
                          QPoint(12, 8), QPoint(12, 10), 4, 14, QStringLiteral("#FFFFFF"),
                          QStringLiteral("Source Han Sans SC"), QStringLiteral("#404249"), 6);
    // 172 is the row width of 200 less the icon width of 16 and the offset of 12; the 10 is the
    // vertical part of the same offset.
    QCOMPARE(row.iconLabel()->pos(), QPoint(172, 10));
    QVERIFY(!row.iconLabel()->isHidden());
    row.setActionIconSize(QSize(20, 20));
    QCOMPARE(row.iconLabel()->x(), 180);

    QSignalSpy triggered(&row, &IconRightMenuItem::triggered);
    row.click();
    QCOMPARE(triggered.count(), 1);

    row.setHovered(true);
    // Also readable as a property by name, the way style sheet selectors look it up.
    QCOMPARE(row.property("hovered").toBool(), true);
    row.setEnabled(false);
    row.setHovered(false);
    QVERIFY(row.isHovered()); // a disabled row keeps its mark

    // The same row with a picture file that does not exist: the icon label is hidden instead of
    // leaving an empty place.
    IconRightMenuItem bare(QStringLiteral("x"), dir.filePath(QStringLiteral("missing.png")), QSize(16, 16),
                           QSize(200, 36), QSize(120, 20), QPoint(12, 8), QPoint(12, 10), 4, 14,
                           QStringLiteral("#FFFFFF"), QStringLiteral("f"), QStringLiteral("#404249"), 6);
    QVERIFY(bare.iconLabel()->isHidden());
}

void tst_KitWidgets::svgRotationInfo()
{
    const SvgRotationInfo hour = SvgAnalyzer::parseRotationInfo(QStringLiteral(":/TaveloDeck/resource/HourHand90.svg"));
    QVERIFY(hour.isValid);
    // Not the middle of the picture: the hand turns around a point near its lower end, 14.88 down
    // in a height of 17.
    QCOMPARE(hour.rotationPoint, QPointF(1.90003, 14.88));
    QCOMPARE(hour.viewBoxSize, QSizeF(4, 17));
    QCOMPARE(hour.defaultSize, QSizeF(4, 17));

    const SvgRotationInfo missing = SvgAnalyzer::parseRotationInfo(QStringLiteral("/no/such.svg"));
    QVERIFY(!missing.isValid);
    // A size of -1 x -1 marks the dimensions as unknown, so a caller can tell this from a real
    // size.
    QCOMPARE(missing.viewBoxSize, QSizeF(-1, -1));

    // Half the width and four fifths of the height: 4 / 2 = 2 and 17 * 0.8 = 13.6. The second hand
    // below follows the same rule with 20 * 0.8 = 16.
    QCOMPARE(SvgAnalyzer::recommendRotationPoint(QSizeF(4, 17), QStringLiteral("hour")), QPointF(2, 13.6));
    // A negative width cannot give a meaningful point, so the result is the origin.
    QCOMPARE(SvgAnalyzer::recommendRotationPoint(QSizeF(-1, 5), QStringLiteral("hour")), QPointF(0, 0));
    QCOMPARE(SvgAnalyzer::recommendRotationPoint(QSizeF(2, 20), QStringLiteral("Second")), QPointF(1, 16));
}

void tst_KitWidgets::clockAnglesAndScale()
{
    QWidget host;
    // The host owns the clock as its child and deletes it, so it must not be deleted here.
    auto *clock = new ImageClockWidget(&host);
    QCOMPARE(clock->designSize(), QSize(56, 56));
    QCOMPARE(clock->scale(), 1.0);
    clock->updateTime(QTime(14, 45, 30, 250));
    // 14 h is 2 h on the dial: 2 * 30 = 60, plus half a degree for each of 45 minutes, cut from
    // 22.5 to 22, gives 82.
    QCOMPARE(clock->hourAngle(), 82.0);
    // 45 * 6 = 270, plus a tenth of a degree for each of 30 seconds, gives 273. The second hand is
    // at 30 * 6 = 180; the 250 ms do not move it.
    QCOMPARE(clock->minuteAngle(), 273.0);
    QCOMPARE(clock->secondAngle(), 180.0);

    clock->resize(112, 112);
    // A hidden widget gets its resize event when it is shown, so the scale is read after this. 112
    // / 56 gives 2.
    host.show();
    QTRY_COMPARE(clock->scale(), 2.0);
    // The pivot grows with the scale: 1.90003 * 2 = 3.80006 and 14.88 * 2 = 29.76, from the point
    // read in svgRotationInfo().
    QCOMPARE(clock->handPivot(QStringLiteral("hour")), QPointF(3.80006, 29.76));

    // It paints without complaint at its size.
    QImage canvas(112, 112, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    clock->render(&canvas);
    QVERIFY(canvas.pixelColor(56, 56).alpha() > 0);
}

void tst_KitWidgets::fontEditorLoadsAndWrites_data()
{
    QTest::addColumn<QJsonObject>("input");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("align");
    QTest::addColumn<qint64>("color");
    QTest::addColumn<QString>("colorName");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("showTitle");
    // Missing keys come back filled in: the smallest size 6, bottom, black, weight 80 and a
    // visible title. Colours need the explicit qint64, as the column type must match exactly.
    QTest::newRow("empty") << QJsonObject() << 6 << "bottom" << qint64(0) << "#000000" << 80 << true;
    // 30 is cut to the upper limit of 18, so the object read back can differ from the one put in.
    QTest::newRow("size above range") << QJsonObject{{"Size", 30}, {"Align", "top"}} << 18 << "top"
                                      << qint64(0) << "#000000" << 80 << true;
    QTest::newRow("align is case-sensitive") << QJsonObject{{"Align", "Center"}, {"Size", 10}} << 10
                                             << "bottom" << qint64(0) << "#000000" << 80 << true;
    // 0xFF8000 is red 255, green 128 and blue 0, which the settings report as #ff8000.
    QTest::newRow("24-bit colour") << QJsonObject{{"Color", 0xFF8000}, {"Align", "center"}, {"Weight", 50},
                                                  {"ShowTitle", false}, {"Size", 12}}
                                   << 12 << "center" << qint64(0xFF8000) << "#ff8000" << 50 << false;
}

void tst_KitWidgets::fontEditorLoadsAndWrites()
{
    QFETCH(QJsonObject, input);
    QFETCH(int, size);
    QFETCH(QString, align);
    QFETCH(qint64, color);
    QFETCH(QString, colorName);
    QFETCH(int, weight);
    QFETCH(bool, showTitle);
    FontEditor editor(nullptr);
    editor.SetFontObject(input);
    const QJsonObject out = editor.GetFontObject();
    QCOMPARE(out.value("Size").toInt(), size);
    QCOMPARE(out.value("Align").toString(), align);
    QCOMPARE(out.value("Color").toInteger(), color);
    QCOMPARE(out.value("Weight").toInt(), weight);
    QCOMPARE(out.value("ShowTitle").toBool(), showTitle);
    const FontSettings settings = editor.GetFontSettings();
    QCOMPARE(settings.color, colorName);
    QCOMPARE(settings.align, align);
    // Each checked button counts as 1, so a sum of 1 means that exactly one alignment is chosen,
    // whatever the input was.
    QCOMPARE(int(editor.form()->bottom->isChecked()) + int(editor.form()->center->isChecked())
                 + int(editor.form()->top->isChecked()),
             1);
    // The style sheet uses the eight-digit form with the alpha first: ff for opaque, followed by
    // ff8000.
    if (color == 0xFF8000)
        QCOMPARE(editor.form()->color->styleSheet(), QStringLiteral("background-color: #ffff8000"));
}

void tst_KitWidgets::fontEditorSignals()
{
    FontEditor editor(nullptr);
    QSignalSpy show(&editor, &FontEditor::OnShowTitle);
    QSignalSpy font(&editor, &FontEditor::OnFontChanged);
    QSignalSpy size(&editor, &FontEditor::OnSizeChanged);
    QSignalSpy align(&editor, &FontEditor::OnAlignChanged);
    QSignalSpy color(&editor, &FontEditor::OnColorChanged);
    editor.SetFontObject(QJsonObject{{"FontName", "Roboto"}, {"Size", 14}, {"Align", "top"}, {"Color", 0x123456}});
    // Loading an object changes several controls, yet none of it may look like an edit by the
    // user; one sum covers all five signals.
    QCOMPARE(show.count() + font.count() + size.count() + align.count() + color.count(), 0);

    editor.form()->top->click();
    // A second click on the chosen alignment emits again but does not uncheck it, so there is
    // never a moment without an alignment.
    editor.form()->top->click();
    QCOMPARE(align.count(), 2);
    QCOMPARE(align.last().at(0).toString(), QStringLiteral("top"));
    QVERIFY(editor.form()->top->isChecked());
    editor.form()->center->click();
    QVERIFY(!editor.form()->top->isChecked() && editor.form()->center->isChecked());

    // The object loaded above had set 14, so 9 is a real change and gives one signal.
    editor.form()->font_size->setValue(9);
    QCOMPARE(size.count(), 1);

    editor.setFeedbackType(true);
    QVERIFY(editor.form()->font_size->isHidden());
    QVERIFY(editor.form()->groupBox->isHidden());
    // Hiding the controls leaves their values alone: the 9 and the centre alignment set before are
    // still written out.
    QCOMPARE(editor.GetFontObject().value("Size").toInt(), 9);
    QCOMPARE(editor.GetFontObject().value("Align").toString(), QStringLiteral("center"));
    QVERIFY(editor.GetFontSettings().feedbackType);
}

void tst_KitWidgets::keyPickerMenu()
{
    CustomMenu menu;
    const QList<QAction *> actions = menu.actions();
    QVERIFY(menu.getLeftRightMarkAction()->isCheckable());
    QCOMPARE(actions.first(), menu.getLeftRightMarkAction());
    QCOMPARE(actions.last(), menu.getOnlyHotkeyAction());
    QVERIFY(!menu.getOnlyHotkeyAction()->isEnabled());
    // The list ends with Fn, a separator and the hotkey entry, so Fn is third from the end: index
    // 27 of 30.
    QCOMPARE(actions.at(actions.size() - 3)->text(), QStringLiteral("Fn"));
    QList<int> subMenuSizes;
    for (QAction *action : actions) {
        // Plain entries and separators have no menu and are passed over, which leaves the sizes of
        // the four submenus in the order they appear.
        if (action->menu())
            subMenuSizes.append(action->menu()->actions().size());
    }
    QCOMPARE(subMenuSizes, (QList<int>{36, 18, 20, 16}));
    // 1 + 1 sep + menu + sep + 4 + sep + 11 + sep + menu + sep + menu + sep + menu + sep + Fn + sep + 1
    QCOMPARE(actions.size(), 30);
    QVERIFY(menu.styleSheet().contains(QLatin1String("#0078FF")));
}

QTEST_MAIN(tst_KitWidgets)
#include "tst_kitwidgets.moc"
