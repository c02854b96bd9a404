#include "dialsystemhotkeyeditor.h"
#include "systemdialcomboeditor.h"
#include "systemhotkeyeditor.h"
#include "systemhotkeyswitcheditor.h"
#include "systemknobhotkeyeditor.h"
#include "hotkeyeditortesthelpers.h"
#include "instantclicktooltipbutton.h"
#include "knobactionparam.h"
#include "systemknobmediaeditor.h"
#include "systemmultimediaeditor.h"
#include "systemtexteditor.h"
#include "windowlanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace {
const QString kText = QStringLiteral("com.tavelo.tavelodeck.system.text");
const QString kMedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
const QString kDial = QStringLiteral("com.tavelo.dial.system.hotkey");
const QString kPasteTip = QStringLiteral("将文本粘贴到当前应用程序");
const QString kTypeTip = QStringLiteral("让文本像手动输入一样出现");

QJsonObject sub(const QString& hotkey, const QString& func = QString())
{
    return BaseKnobSubAction{hotkey, func}.toJson();
}

const QStringList kImages = {"btn_media_prev_track", "btn_media_play_pause", "btn_media_next_track", "btn_media_stop",
                             "btn_media_mute", "btn_media_volume_up", "btn_media_volume_down"};

QColor mediaColour(int index)
{
    return QColor::fromHsv(index * 40, 255, 255);
}

QComboBox* box(BaseEditor* editor, const QString& name)
{
    return formChild<QComboBox>(editor, name);
}
}  // namespace

class tst_MediaEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // Text editor and its help button.
    void textLoad_data();
    void textLoad();
    void textUserChoices();
    void helpButtonTooltip();

    // Media-key editor.
    void mediaOpen_data();
    void mediaOpen();
    void mediaChoice_data();
    void mediaChoice();

    // Knob media editor.
    void knobMediaOpen_data();
    void knobMediaOpen();
    void knobMediaChoice();
    void knobMediaLanguages_data();
    void knobMediaLanguages();

    // Dial system-function editor.
    void dialKeyMode_data();
    void dialKeyMode();
    void dialKnobMode_data();
    void dialKnobMode();

    // Every editor lines its first label up with the frame's title label.
    void alignTitleWidth_data();
    void alignTitleWidth();

private:
    QTemporaryDir m_plugin;
};

void tst_MediaEditors::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_plugin.isValid());
    QDir().mkpath(m_plugin.filePath("Images"));
    // Each media image in a colour of its own, so the picture on the key tells which one it is.
    QImage image(8, 8, QImage::Format_ARGB32);
    for (int i = 0; i < 7; ++i) {
        image.fill(mediaColour(i));
        QVERIFY(image.save(m_plugin.filePath("Images/" + kImages[i] + ".png")));
    }
    image.fill(Qt::black);
    QVERIFY(image.save(m_plugin.filePath("user_mine.png")));
}

// ---- text editor ----

void tst_MediaEditors::textLoad_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QJsonObject>("stored");  // the parameters after opening

    QTest::newRow("new action") << QJsonObject() << "" << false << 0 << QJsonObject();
    const QJsonObject typing{{"Text", "a\nb"}, {"Enter", true}, {"TypingMode", 1}};
    QTest::newRow("typing, shown without a write") << typing << "a\nb" << true << 1 << typing;
    QTest::newRow("negative mode") << QJsonObject{{"TypingMode", -1}} << "" << false << 0
                                   << QJsonObject{{"TypingMode", -1}};
    QTest::newRow("unknown mode left alone") << QJsonObject{{"TypingMode", 5}} << "" << false << 0
                                             << QJsonObject{{"TypingMode", 5}};
}

void tst_MediaEditors::textLoad()
{
    QFETCH(QJsonObject, param);
    QFETCH(QString, text);
    QFETCH(bool, enter);
    QFETCH(int, mode);
    QFETCH(QJsonObject, stored);

    auto item = makeAction(kText, 2, param);
    SystemTextEditor editor;
    QVERIFY(formChild<QCheckBox>(&editor, "append_enter")->isChecked());  // the form's default
    QSignalSpy changes(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested);
    editor.setProfile(item);

    QCOMPARE(formChild<QPlainTextEdit>(&editor, "text")->toPlainText(), text);
    QCOMPARE(formChild<QCheckBox>(&editor, "append_enter")->isChecked(), enter);
    QCOMPARE(box(&editor, "comboBox")->currentIndex(), mode);
    QCOMPARE(formChild<QToolButton>(&editor, "toolButton")->toolTip(), mode == 1 ? kTypeTip : kPasteTip);
    QCOMPARE(item->m_actionParam, stored);
    // Opening writes nothing.
    QCOMPARE(changes.size(), 0);
}

void tst_MediaEditors::textUserChoices()
{
    auto item = makeAction(kText, 2, QJsonObject{{"Text", "old"}});
    SystemTextEditor editor;
    editor.setProfile(item);
    QSignalSpy* deck = deckRequestSpy(this);
    auto* text = formChild<QPlainTextEdit>(&editor, "text");

    // The text is stored whole, line breaks included, only when the box loses focus.
    const QString typed = QStringLiteral("line one\nline two ") + QString(500, QLatin1Char('x'));
    text->setPlainText(typed);
    QCOMPARE(item->m_actionParam.value("Text").toString(), QStringLiteral("old"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(text, &out);
    QCOMPARE(item->m_actionParam.value("Text").toString(), typed);

    formChild<QCheckBox>(&editor, "append_enter")->click();
    QCOMPARE(item->m_actionParam.value("Enter"), QJsonValue(true));
    box(&editor, "comboBox")->setCurrentIndex(1);
    QCOMPARE(item->m_actionParam.value("TypingMode"), QJsonValue(1));
    QCOMPARE(formChild<QToolButton>(&editor, "toolButton")->toolTip(), kTypeTip);

    // None of these touches the title or asks for the key to be sent.
    QCOMPARE(deck->size(), 0);
    QCOMPARE(item->getText(0, true), QString());
}

void tst_MediaEditors::helpButtonTooltip()
{
    SystemTextEditor editor;
    auto* help = formChild<InstantClickToolTipButton>(&editor, "toolButton");
    QVERIFY(help);
    QSignalSpy clicked(help, &QToolButton::clicked);
    QTest::mousePress(help, Qt::RightButton);
    QVERIFY(!help->isShownByClick());
    QTest::mousePress(help, Qt::LeftButton);
    QTest::mouseRelease(help, Qt::LeftButton);
    QVERIFY(help->isShownByClick());
    QVERIFY(help->refreshTimer()->isActive());
    QCOMPARE(help->refreshTimer()->interval(), 200);
    QCOMPARE(clicked.size(), 0);

    QTRY_COMPARE(QToolTip::text(), kPasteTip);  // at once, without the hover delay

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(help, &leave);
    QVERIFY(!help->isShownByClick());
    QVERIFY(!help->refreshTimer()->isActive());
    QTRY_VERIFY(!QToolTip::isVisible());

    // The refresh gives up as soon as the mouse is no longer over the button.
    QTest::mousePress(help, Qt::LeftButton);
    QVERIFY(help->refreshTimer()->isActive());
    if (!help->underMouse()) {
        help->refreshToolTip();
        QVERIFY(!help->refreshTimer()->isActive());
        QVERIFY(!help->isShownByClick());
    }
    QEvent leaveAgain(QEvent::Leave);
    QApplication::sendEvent(help, &leaveAgain);

    // A button without a tooltip shows nothing.
    help->setToolTip(QString());
    QTest::mousePress(help, Qt::LeftButton);
    QVERIFY(!help->isShownByClick());
}

// ---- media-key editor ----

void tst_MediaEditors::mediaOpen_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QString>("icon");  // "" default icon, else the file of a user's icon
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("image");  // media image now on the key; -1 when unchanged
    QTest::addColumn<int>("deckRequests");

    // Opening writes nothing: a key the editor does not know stays, and the box shows no entry.
    QTest::newRow("missing") << QJsonObject() << "" << -1 << "" << -1 << 0;
    QTest::newRow("unknown name") << QJsonObject{{"Hotkey", "Foo"}} << "" << -1 << "Foo" << -1 << 0;
    QTest::newRow("first entry") << QJsonObject{{"Hotkey", "Prev_Track"}} << "" << 0 << "Prev_Track" << -1 << 0;
    QTest::newRow("volume up") << QJsonObject{{"Hotkey", "Volumn_Up"}} << "" << 5 << "Volumn_Up" << -1 << 0;
    QTest::newRow("user icon kept") << QJsonObject{{"Hotkey", "Next_Track"}} << "user_mine.png" << 2 << "Next_Track"
                                    << -1 << 0;
}

void tst_MediaEditors::mediaOpen()
{
    QFETCH(QJsonObject, param);
    QFETCH(QString, icon);
    QFETCH(int, shown);
    QFETCH(QString, stored);
    QFETCH(int, image);
    QFETCH(int, deckRequests);

    QJsonObject view;
    if (!icon.isEmpty())
        view.insert("Icon", m_plugin.filePath(icon));
    auto item = makeAction(kMedia, 2, param, QJsonArray{view});
    const QJsonArray viewBefore = item->m_viewParam;
    SystemMultiMediaEditor editor;
    QCOMPARE(box(&editor, "media")->count(), 7);
    editor.SetPluginPath(m_plugin.path() + "/");
    QSignalSpy* deck = deckRequestSpy(this);
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    editor.setProfile(item);

    QCOMPARE(box(&editor, "media")->currentIndex(), shown);
    QCOMPARE(item->m_actionParam.value("Hotkey").toString(), stored);
    QCOMPARE(deck->size(), deckRequests);
    QCOMPARE(item->m_viewParam, viewBefore);  // the media image is the default, not a user's
    if (image < 0) {
        QCOMPARE(icons.size(), 0);
    } else {
        QCOMPARE(icons.size(), 1);
        QCOMPARE(item->m_pixmap.toImage().pixel(4, 4), mediaColour(image).rgb());
    }
}

void tst_MediaEditors::mediaChoice_data()
{
    QTest::addColumn<QString>("folder");  // the plug-in folder as handed to the editor
    QTest::newRow("with its separator") << m_plugin.path() + "/";
    QTest::newRow("without its separator") << m_plugin.path();
}

void tst_MediaEditors::mediaChoice()
{
    QFETCH(QString, folder);
    auto item = makeAction(kMedia, 2, QJsonObject{{"Hotkey", "Prev_Track"}, {"Other", 1}}, QJsonArray{QJsonObject()});
    SystemMultiMediaEditor editor;
    editor.SetPluginPath(folder);
    editor.setProfile(item);
    QSignalSpy changes(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested);
    QSignalSpy* deck = deckRequestSpy(this);
    box(&editor, "media")->setCurrentIndex(4);
    QCOMPARE(item->m_actionParam, (QJsonObject{{"Hotkey", "Volumn_Mute"}, {"Other", 1}}));
    // The key shows its default icon: it takes the chosen key's picture and goes to the deck.
    QCOMPARE(item->m_pixmap.toImage().pixel(4, 4), mediaColour(4).rgb());
    QCOMPARE(deck->size(), 1);
    box(&editor, "media")->setCurrentIndex(4);  // the entry already shown
    QCOMPARE(changes.size(), 1);
}

// ---- knob media editor ----

void tst_MediaEditors::knobMediaOpen_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QJsonObject>("stored");

    const QJsonObject defaults = KnobActionParam2::defaultMediaParam().toJson();
    QTest::newRow("defaults") << defaults << 1 << 1 << defaults;
    // Opening writes nothing: what the boxes do not know (no press, no left turn) they show as
    // no entry.
    QTest::newRow("empty") << QJsonObject() << -1 << -1 << QJsonObject();
    const QJsonObject track{{"knob_rotate_left", sub("Next_Track")}, {"Hotkey", "x"}};
    QTest::newRow("track pair from the left name") << track << -1 << 0 << track;
    const QJsonObject volume{{"knob_rotate_left", sub("Volumn_Up")}, {"Hotkey", "x"}, {"knob_hold_left", sub("A", "f")}};
    QTest::newRow("volume pair, other keys kept") << volume << -1 << 1 << volume;
    QTest::newRow("press stop") << QJsonObject{{"knob_press", sub("Stop", "f.stop")}, {"knob_rotate_left", sub("Prev_Track")}}
                                << 3 << 0
                                << QJsonObject{{"knob_press", sub("Stop", "f.stop")}, {"knob_rotate_left", sub("Prev_Track")}};
    QTest::newRow("unknown left name") << QJsonObject{{"knob_rotate_left", sub("Foo")}} << -1 << -1
                                       << QJsonObject{{"knob_rotate_left", sub("Foo")}};
}

void tst_MediaEditors::knobMediaOpen()
{
    QFETCH(QJsonObject, param);
    QFETCH(int, press);
    QFETCH(int, rotation);
    QFETCH(QJsonObject, stored);

    auto item = makeAction(kMedia, 18, param);
    SystemKnobMediaEditor editor;
    QCOMPARE(box(&editor, "media")->currentIndex(), 1);
    QCOMPARE(box(&editor, "comboBox")->currentIndex(), 0);
    editor.setProfile(item);
    QCOMPARE(box(&editor, "media")->currentIndex(), press);
    QCOMPARE(box(&editor, "comboBox")->currentIndex(), rotation);
    QCOMPARE(item->m_actionParam, stored);
}

void tst_MediaEditors::knobMediaChoice()
{
    const QJsonObject start{{"knob_press", sub("Play_Pause", "f.press")},
                            {"knob_rotate_left", sub("Volumn_Down")},
                            {"knob_rotate_right", sub("Volumn_Up", "f.right")},
                            {"Extra", 1}};
    auto item = makeAction(kMedia, 18, start);
    SystemKnobMediaEditor editor;
    editor.setProfile(item);
    // Opening writes nothing.
    QJsonObject expected = start;
    QCOMPARE(item->m_actionParam, expected);

    QSignalSpy* deck = deckRequestSpy(this);
    box(&editor, "media")->setCurrentIndex(0);
    item->m_actionParam.insert("Extra", 2);
    expected.insert("Extra", 2);
    expected.insert("knob_press", sub("Prev_Track", "f.press"));
    QCOMPARE(item->m_actionParam, expected);

    box(&editor, "comboBox")->setCurrentIndex(0);
    expected.remove("Extra");
    expected.insert("knob_rotate_left", sub("Prev_Track"));
    expected.insert("knob_rotate_right", sub("Next_Track", "f.right"));
    QCOMPARE(item->m_actionParam, expected);
    QCOMPARE(deck->size(), 0);
}

// The knob's press list names the media keys in the window's language, as the media-key
// editor's list does, and not in the source's words.
void tst_MediaEditors::knobMediaLanguages_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"zh_HK", "en", "de", "ja", "pt", "es", "ko"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void tst_MediaEditors::knobMediaLanguages()
{
    QFETCH(QString, language);
    const auto texts = [](QComboBox* list) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        return shown;
    };
    QStringList source;
    {
        SystemMultiMediaEditor editor;
        source = texts(box(&editor, "media"));
    }
    const WindowLanguage shown(language);
    QVERIFY(shown.isLoaded());
    SystemKnobMediaEditor knob;
    SystemMultiMediaEditor media;
    const QStringList press = texts(box(&knob, "media"));
    QCOMPARE(press, texts(box(&media, "media")));
    // Traditional Chinese and Japanese write some of them as the source does, not all.
    QCOMPARE(press.size(), source.size());
    QVERIFY2(press != source, qPrintable(press.join(QStringLiteral(", "))));
}

// ---- dial system-function editor ----

void tst_MediaEditors::dialKeyMode_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QJsonObject>("stored");

    // Opening writes nothing: a hotkey outside the table stays, and the box shows no entry.
    QTest::newRow("no parameters") << QJsonObject() << -1 << QJsonObject();
    QTest::newRow("copy") << QJsonObject{{"Hotkey", "⌘ C"}} << 2 << QJsonObject{{"Hotkey", "⌘ C"}};
    QTest::newRow("letter case differs") << QJsonObject{{"Hotkey", "⌘ c"}, {"Keep", 1}} << -1
                                         << QJsonObject{{"Hotkey", "⌘ c"}, {"Keep", 1}};
}

void tst_MediaEditors::dialKeyMode()
{
    QFETCH(QJsonObject, param);
    QFETCH(int, shown);
    QFETCH(QJsonObject, stored);

    auto item = makeAction(kDial, 101, param);
    DialSystemHotkeyEditor editor;
    QSignalSpy* deck = deckRequestSpy(this);
    editor.setProfile(item);
    QVERIFY(!editor.isKnobMode());
    QCOMPARE(box(&editor, "comboBox")->currentIndex(), shown);
    QCOMPARE(box(&editor, "comboBox")->count(), 9);
    QCOMPARE(item->m_actionParam, stored);
    for (const char* name : {"comboBox_2", "comboBox_3", "comboBox_4", "comboBox_5"})
        QVERIFY(!box(&editor, name)->isVisibleTo(&editor));
    QCOMPARE(formChild<QLabel>(&editor, "label")->text(), QStringLiteral("按/轻按："));
    QCOMPARE(box(&editor, "comboBox")->itemText(6), QStringLiteral("播放/暂停"));
    QCOMPARE(box(&editor, "comboBox")->itemText(2), QStringLiteral("复制"));

    // A user's choice writes both strings and keeps the other members.
    box(&editor, "comboBox")->setCurrentIndex(4);
    stored.insert("Hotkey", "Next_Track");
    stored.insert("KnobFunc", "func.next_track");
    QCOMPARE(item->m_actionParam, stored);
    QCOMPARE(deck->size(), 0);
    QCOMPARE(item->getText(0, true), QString());
}

void tst_MediaEditors::dialKnobMode_data()
{
    QTest::addColumn<QJsonObject>("param");
    QTest::addColumn<QList<int>>("shown");  // rows of the five boxes after opening
    QTest::addColumn<QString>("pick");      // box a user then changes
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QJsonObject>("written");

    QTest::newRow("defaults, hold CW to volume down")
        << KnobActionParam2::defaultSystemParam().toJson() << QList<int>{6, 0, 1, 0, 1} << "comboBox_4" << 1
        << "knob_hold_right" << sub("Volumn_Down", "func.volume_down_knob");
    QTest::newRow("CCW holding volume up, press to undo")
        << QJsonObject{{"knob_rotate_left", sub("Volumn_Up", "func.volume_up_knob")}} << QList<int>{0, 0, 0, 0, 0}
        << "comboBox" << 0 << "knob_press" << sub("⌘ Z", "func.undo");
    QTest::newRow("unknown press function shows redo")
        << QJsonObject{{"knob_press", sub("x", "func.bogus")}} << QList<int>{1, 0, 0, 0, 0} << "comboBox_2" << 0
        << "knob_rotate_right" << sub("Volumn_Up", "func.volume_up_knob");
}

void tst_MediaEditors::dialKnobMode()
{
    QFETCH(QJsonObject, param);
    QFETCH(QList<int>, shown);
    QFETCH(QString, pick);
    QFETCH(int, row);
    QFETCH(QString, gesture);
    QFETCH(QJsonObject, written);

    auto item = makeAction(kDial, 108, param);
    DialSystemHotkeyEditor editor;
    editor.setProfile(item);
    QVERIFY(editor.isKnobMode());
    const QStringList names = {"comboBox", "comboBox_2", "comboBox_3", "comboBox_4", "comboBox_5"};
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY(box(&editor, names[i])->isVisibleTo(&editor));
        QCOMPARE(box(&editor, names[i])->count(), i == 0 ? 9 : 2);
        QCOMPARE(box(&editor, names[i])->currentIndex(), shown[i]);
    }
    QCOMPARE(item->m_actionParam, param);  // loading writes nothing

    QComboBox* changed = box(&editor, pick);
    if (changed->currentIndex() == row)  // make the pick a change
        changed->setCurrentIndex(row == 0 ? 1 : 0), item->m_actionParam = param;
    changed->setCurrentIndex(row);
    QJsonObject expected = param;
    expected.insert(gesture, written);
    QCOMPARE(item->m_actionParam, expected);
}

void tst_MediaEditors::alignTitleWidth_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("hotkey") << "SystemHotkeyEditor" << "label" << "热键：";
    QTest::newRow("toggle") << "SystemHotkeySwitchEditor" << "label" << "热键2：";
    QTest::newRow("text") << "SystemTextEditor" << "label" << "文本：";
    QTest::newRow("media") << "SystemMultiMediaEditor" << "label" << "热键：";
    QTest::newRow("knob media") << "SystemKnobMediaEditor" << "label" << "按/轻按：";
    QTest::newRow("dial function") << "DialSystemHotkeyEditor" << "label" << "按/轻按：";
    QTest::newRow("knob hotkey") << "SystemKnobHotkeyEditor" << "label" << "按/轻按：";
    QTest::newRow("dial combo") << "SystemDialComboEditor" << "label_4" << "旋转CW：";
}

void tst_MediaEditors::alignTitleWidth()
{
    QFETCH(QString, editor);
    QFETCH(QString, label);
    QFETCH(QString, text);
    std::unique_ptr<BaseEditor> e;
    if (editor == "SystemHotkeyEditor") e.reset(new SystemHotkeyEditor);
    else if (editor == "SystemHotkeySwitchEditor") e.reset(new SystemHotkeySwitchEditor);
    else if (editor == "SystemTextEditor") e.reset(new SystemTextEditor);
    else if (editor == "SystemMultiMediaEditor") e.reset(new SystemMultiMediaEditor);
    else if (editor == "SystemKnobMediaEditor") e.reset(new SystemKnobMediaEditor);
    else if (editor == "DialSystemHotkeyEditor") e.reset(new DialSystemHotkeyEditor);
    else if (editor == "SystemKnobHotkeyEditor") e.reset(new SystemKnobHotkeyEditor);
    else e.reset(new SystemDialComboEditor);
    QCOMPARE(e->metaObject()->className(), editor.toLatin1());
    auto* l = formChild<QLabel>(e.get(), label);
    QVERIFY(l);
    QCOMPARE(l->text(), text);
    // A wider title column widens the label; a narrower one is widened to the label.
    const int wide = l->width() + 50;
    QCOMPARE(e->AlignTitleWidth(wide), -1);
    QCOMPARE(l->minimumWidth(), wide);
    QCOMPARE(e->AlignTitleWidth(1), wide);
}

QTEST_MAIN(tst_MediaEditors)
#include "tst_mediaeditors.moc"
