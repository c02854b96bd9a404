// The four accessory panels offscreen on the real control registry: their controls, the binding
// of a page's actions, selection, greying during drags, the key's variants and the ring's
// microphone states, and their forms and pictures.
#include <isignal.h>
#include <itembeanprofile.h>
#include <kevrakeywidget.h>
#include <kevraringwidget.h>
#include <kevratalkwidget.h>
#include <turnletwidget.h>
#include <ui_kevrakeywidget.h>
#include <ui_kevraringwidget.h>
#include <ui_kevratalkwidget.h>
#include <ui_turnletwidget.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using Profile = QSharedPointer<ItemBeanProfile>;

// The main window as the panels see it: every call, in order.
class RecordingSignal : public ISignal
{
public:
    void onItemClicked(Profile item) override { record("clicked", item); }
    void onItemDoubleClicked(Profile item) override { record("doubleClicked", item); }
    void onItemDelete(Profile item) override { record("delete", item); }
    void onItemDropAction(Profile item) override { record("drop", item); }
    void onItemPasted(Profile item, bool) override { record("pasted", item); }
    // Calls without a single action add a name but no profile, so calls and profiles share an
    // index only while none of these has been recorded.
    void onItemSwap(Profile, Profile) override { calls << QStringLiteral("swap"); }
    void onAddChildPage(const QString&, const QString&) override { calls << QStringLiteral("addChildPage"); }
    void onClearContent() override { calls << QStringLiteral("clearContent"); }
    void onLoadButtonFuntion(Profile item) override { record("load", item); }

    void record(const char* what, const Profile& item)
    {
        calls << QLatin1String(what);
        profiles << item;
    }
    QStringList calls;
    QList<Profile> profiles;
};

// Each call makes a new object. Comparing the shared pointers later therefore tells whether a
// control holds this very action, not merely one of the same kind.
Profile profileOf(const QString& kind)
{
    Profile profile(new ItemBeanProfile());
    profile->m_beanType = kind;
    profile->m_deviceSn = QStringLiteral("FLASH");
    return profile;
}

// Gives entries such as "0_3 Encoder" in the order of controls(), so a comparison checks the order
// as well as the set.
QStringList positions(const AccessoryPanel& panel)
{
    QStringList out;
    for (DeviceControlItem* item : panel.controls())
        out << item->getKeyPosString() + QLatin1Char(' ') + item->getType();
    return out;
}

// QPixmap has no comparison by content, so both sides are turned into images and compared pixel by
// pixel.
bool shows(const QLabel* label, const QString& picture)
{
    return label && label->pixmap().toImage() == QPixmap(picture).toImage();
}
}  // namespace

class tst_AccessoryPanels : public QObject
{
    Q_OBJECT

private slots:
    void controlsFromTheRegistry_data();
    void controlsFromTheRegistry();
    void setProfilesBindsByPositionAndKind();
    void selectionAndEditorClearing();
    void pressBesideTheControls();
    void slotsGreyDuringDrags();
    void keyVariantsChangeTheLayoutOnce();
    void ringMicrophoneStates_data();
    void ringMicrophoneStates();
    void ringShowsItsChannels();
    void formsKeepNamesAndTexts();
    void picturesHaveTheDevicesSizes_data();
    void picturesHaveTheDevicesSizes();
};

void tst_AccessoryPanels::controlsFromTheRegistry_data()
{
    // The column holds a factory, not a panel, so each row builds its widget inside the test
    // function. The lambdas are wrapped in std::function explicitly because a row's value must
    // have exactly the type of its column.
    QTest::addColumn<std::function<AccessoryPanel*()>>("make");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QSize>("size");
    // The knob comes first although its position, 0_3, is the highest. Other tests rely on this
    // order when they take controls by index: here 0 is the knob and 1 to 3 are the keys.
    QTest::newRow("Kevra Key") << std::function<AccessoryPanel*()>([] { return new KevraKeyWidget; })
                               << QStringList{"0_3 Encoder", "0_0 Keypad", "0_1 Keypad", "0_2 Keypad"}
                               << QSize(494, 396);
    QTest::newRow("Kevra Talk") << std::function<AccessoryPanel*()>([] { return new KevraTalkWidget; })
                                << QStringList{"0_0 Keypad", "0_1 Keypad"} << QSize(626, 396);
    QTest::newRow("Kevra Ring") << std::function<AccessoryPanel*()>([] { return new KevraRingWidget; })
                                << QStringList{"0_0 Keypad", "1_0 Keypad", "2_0 Keypad", "3_0 Keypad"}
                                << QSize(788, 396);
    // Here too the knob has index 0 but position 0_1, and the key has index 1 but position 0_0.
    QTest::newRow("Turnlet") << std::function<AccessoryPanel*()>([] { return new TurnletWidget; })
                             << QStringList{"0_1 Encoder", "0_0 Keypad"} << QSize(626, 396);
}

void tst_AccessoryPanels::controlsFromTheRegistry()
{
    QFETCH(std::function<AccessoryPanel*()>, make);
    QFETCH(QStringList, controls);
    QFETCH(QSize, size);
    // The panel has no parent widget, so the pointer owns it and deletes it at the end of each
    // row.
    std::unique_ptr<AccessoryPanel> panel(make());
    QCOMPARE(positions(*panel), controls);
    QCOMPARE(panel->minimumSize(), size);
    QVERIFY(!panel->selectedControl());
    for (DeviceControlItem* item : panel->controls())
        QVERIFY(item->isValid());
}

void tst_AccessoryPanels::setProfilesBindsByPositionAndKind()
{
    KevraKeyWidget panel;
    RecordingSignal window;
    panel.listener = &window;
    const Profile wrongKind = profileOf(QStringLiteral("Keypad"));
    const Profile talk = profileOf(QStringLiteral("Keypad"));
    const Profile confirm = profileOf(QStringLiteral("Keypad"));
    // Four cases in one page: a Keypad action aimed at the Encoder at 0_3, two matching keys, and
    // a null action at 0_2. Only the two matching ones may bind.
    panel.setProfiles({{QStringLiteral("0_3"), wrongKind}, {QStringLiteral("0_0"), talk},
                       {QStringLiteral("0_1"), confirm}, {QStringLiteral("0_2"), Profile()}});
    const QList<DeviceControlItem*>& items = panel.controls();
    QVERIFY(items[0]->getProfile() != wrongKind);  // a key's action never binds to the knob
    QCOMPARE(items[0]->getProfile()->m_beanType, QStringLiteral("Encoder"));
    QCOMPARE(items[1]->getProfile(), talk);
    QCOMPARE(items[2]->getProfile(), confirm);
    // A control given a null action still hands out a profile object of its own, not a null
    // pointer.
    QVERIFY(items[3]->getProfile());
    // Only the bound controls go to the device, in the order of the controls.
    QCOMPARE(window.calls, QStringList({"load", "load"}));
    QCOMPARE(window.profiles, QList<Profile>({talk, confirm}));
    // This overload takes a non-const reference, hence the cast. It asks whether a control holds
    // that action; the text overload below asks whether the position exists, and so is true for
    // the unbound 0_2.
    QVERIFY(panel.isContains(const_cast<Profile&>(talk)));
    QVERIFY(panel.isContains(QStringLiteral("0_2")));
    QVERIFY(!panel.isContains(QStringLiteral("5_5")));

    // Sent again: every control, bound or empty.
    window.calls.clear();
    window.profiles.clear();
    panel.onLoadButtonFuntions();
    QCOMPARE(window.calls.size(), 4);
    // Index 1 is the control at 0_0, the first key after the knob.
    QCOMPARE(window.profiles.at(1), talk);

    // An empty page empties every control and sends nothing.
    window.calls.clear();
    panel.setProfiles({});
    QVERIFY(window.calls.isEmpty());
    // The position 0_0 is still there, but the control no longer holds the action it was given.
    QVERIFY(!panel.isContains(const_cast<Profile&>(talk)));

    // Without a listener nothing is forwarded, and nothing breaks.
    panel.listener = nullptr;
    panel.setProfiles({{QStringLiteral("0_0"), talk}});
    QCOMPARE(items[1]->getProfile(), talk);
}

void tst_AccessoryPanels::selectionAndEditorClearing()
{
    TurnletWidget panel;
    RecordingSignal window;
    panel.listener = &window;
    panel.clearSelected();  // nothing selected: nothing happens
    QVERIFY(window.calls.isEmpty());
    DeviceControlItem* knob = panel.controls().at(0);
    DeviceControlItem* key = panel.controls().at(1);

    panel.setSelected(QStringLiteral("0_0"));
    QCOMPARE(panel.selectedControl(), key);
    // Selecting from code is reported like a click, once and with the control's own action.
    QCOMPARE(window.calls, QStringList{"clicked"});
    QCOMPARE(window.profiles.first(), key->getProfile());

    Profile knobProfile = knob->getProfile();
    panel.setSelected(knobProfile);
    QCOMPARE(panel.selectedControl(), knob);
    // At most one control is selected: choosing the knob has to take the mark off the key.
    QVERIFY(!key->isSelected());

    // A support change of another control changes nothing; of the selected one, it ends the
    // selection and empties the editor even when the action became supported.
    window.calls.clear();
    // The controls' signals are emitted by hand, which tests the panel's reaction without needing
    // an action whose support really changes.
    emit key->supportStateChanged(false);
    QCOMPARE(panel.selectedControl(), knob);
    QVERIFY(window.calls.isEmpty());
    emit knob->supportStateChanged(true);
    QVERIFY(!panel.selectedControl());
    QVERIFY(!knob->isSelected());
    QCOMPARE(window.calls, QStringList{"clearContent"});

    // The support change above ended the selection, so a control is selected again to give
    // clearSelected something to clear.
    panel.setSelected(QStringLiteral("0_1"));
    panel.clearSelected();
    QVERIFY(!panel.selectedControl());
    panel.setSelected(QStringLiteral("9_9"));
    QVERIFY(!panel.selectedControl());

    // Deleting by position reaches the window with the control's action.
    window.calls.clear();
    // An empty position matches no control, so the window hears nothing.
    panel.deleteItemProfile(QString());
    QVERIFY(window.calls.isEmpty());
}

void tst_AccessoryPanels::pressBesideTheControls()
{
    QWidget top;
    // Larger than the panel's 626 x 396, so the panel fits inside whole. The window is shown and
    // exposed first because the presses below depend on global positions.
    top.resize(800, 420);
    auto* panel = new KevraTalkWidget(&top);
    RecordingSignal window;
    panel->listener = &window;
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    panel->setSelected(QStringLiteral("0_0"));
    // Drops the "clicked" from the selection, so that the checks below see only what the presses
    // cause.
    window.calls.clear();

    // On another control's slot: the selection stays.
    QWidget* slot = panel->form()->secondPluginSlot;
    // The event goes to the panel, but its local point (5, 5) is measured in the slot. Only the
    // global point tells where the press really fell, and the panel has to go by that.
    QMouseEvent onSlot(QEvent::MouseButtonPress, QPointF(5, 5), slot->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &onSlot);
    QVERIFY(panel->selectedControl());
    QVERIFY(window.calls.isEmpty());

    // On the panel's background: the selection ends and the editor is emptied once.
    const QPoint background(600, 20);
    QMouseEvent beside(QEvent::MouseButtonPress, QPointF(background), panel->mapToGlobal(QPointF(background)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &beside);
    QVERIFY(!panel->selectedControl());
    QCOMPARE(window.calls, QStringList{"clearContent"});
    // With nothing selected any more, the same press adds no second call, so the list still has
    // one entry.
    QApplication::sendEvent(panel, &beside);
    QCOMPARE(window.calls, QStringList{"clearContent"});
}

void tst_AccessoryPanels::slotsGreyDuringDrags()
{
    TurnletWidget panel;
    DeviceControlItem* knob = panel.controls().at(0);
    DeviceControlItem* key = panel.controls().at(1);
    // The kind names what is being dragged: with false, controls of any other kind are greyed, so
    // an Encoder drag leaves the knob usable and disables the key. With true the drag is over and
    // all controls come back, whatever the text says.
    panel.setSlotEnable(QStringLiteral("Encoder"), false);
    QVERIFY(knob->isEnabled());
    QVERIFY(!key->isEnabled());
    panel.setSlotEnable(QStringLiteral("anything"), true);
    QVERIFY(knob->isEnabled());
    QVERIFY(key->isEnabled());

    panel.setIndicatorAndSlotVisible(false);
    // The panel is never shown here, so isVisible would be false in both cases; isHidden tells
    // whether the slot itself was hidden.
    QVERIFY(panel.form()->knobPluginSlot->isHidden());
    panel.setIndicatorAndSlotVisible(true);
    QVERIFY(!panel.form()->knobPluginSlot->isHidden());
}

void tst_AccessoryPanels::keyVariantsChangeTheLayoutOnce()
{
    KevraKeyWidget panel;
    const Ui_KevraKeyWidget* form = panel.form();
    // Kept from before the first update, to show that the plain model name leaves the picture as
    // the form set it.
    const QString standard = form->widgetDevIcon->styleSheet();
    panel.updateDeviceImage(QStringLiteral("NQ705"));
    QCOMPARE(form->widgetDevIcon->styleSheet(), standard);
    QCOMPARE(form->devKnobIcon->size(), QSize(82, 82));

    panel.updateDeviceImage(QStringLiteral("NQ705-X"));
    QVERIFY(form->widgetDevIcon->styleSheet().contains(QLatin1String("kevrakey_x.png")));
    // This variant has a slightly different layout: the knob goes from 82 to 83, the key icons
    // from 46 to 45 and the spacing from 16 to 13.
    QCOMPARE(form->devKnobIcon->minimumSize(), QSize(83, 83));
    QCOMPARE(form->devKeyTalkIcon->maximumSize(), QSize(45, 45));
    QCOMPARE(form->verticalLayout_4->spacing(), 13);
    panel.updateDeviceImage(QStringLiteral("NQ705-B"));
    QVERIFY(form->widgetDevIcon->styleSheet().contains(QLatin1String("kevrakey_b.png")));
    // Still 83 after a second variant in a row. Sizes have to be set outright; adding one at each
    // change would give 84 here.
    QCOMPARE(form->devKnobIcon->minimumSize(), QSize(83, 83));

    // Exact match only: any other text is the standard picture.
    panel.updateDeviceImage(QStringLiteral("nq705-x"));
    QVERIFY(form->widgetDevIcon->styleSheet().contains(QLatin1String("kevrakey.png")));
    // Going back to the standard picture also has to bring back the standard sizes, not just swap
    // the image.
    QCOMPARE(form->devKnobIcon->minimumSize(), QSize(82, 82));
    QCOMPARE(form->devKeyCancelIcon->maximumSize(), QSize(46, 46));
    QCOMPARE(form->verticalLayout->spacing(), 16);

    panel.setIndicatorAndSlotVisible(false);
    QVERIFY(form->widgetPluginSlot->isHidden());
    QVERIFY(form->widgetIndicator->isHidden());
    QCOMPARE(panel.keyCancelPluginSlot(), form->KeyCancelPluginSlot);
}

void tst_AccessoryPanels::ringMicrophoneStates_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("charging");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("icon");
    const QString battery = QStringLiteral(":/images/kevraring_battery_normal_%1.svg");
    // Both edges of each range are listed, as that is where a wrong comparison shows. Level 25
    // still gives picture 2 and 26 gives 3, so the expected path for 26 ends in normal_3.svg; an
    // empty battery shares picture 1 with levels up to 10.
    const QList<std::pair<int, int>> buckets = {{0, 1},  {10, 1}, {11, 2}, {25, 2}, {26, 3},
                                                {50, 3}, {51, 4}, {75, 4}, {76, 5}, {100, 5}};
    for (const auto& [level, bucket] : buckets)
        QTest::addRow("level %d", level) << true << false << level << battery.arg(bucket);
    // Charging uses the same ranges with another set of pictures: 60 lies in 51 to 75 and so gives
    // number 4.
    QTest::newRow("charging") << true << true << 60 << QStringLiteral(":/images/kevraring_battery_charging_4.svg");
    const QString offline = QStringLiteral(":/images/kevraring_mic_offline.svg");
    // A level outside 0 to 100 counts as unknown and gives the offline picture even while
    // connected. In the last row it is the other way round: the level of 80 is valid, but the
    // missing connection decides.
    QTest::newRow("level above 100") << true << false << 101 << offline;
    QTest::newRow("no level") << true << false << -1 << offline;
    QTest::newRow("not connected") << false << false << 80 << offline;
}

void tst_AccessoryPanels::ringMicrophoneStates()
{
    QFETCH(bool, connected);
    QFETCH(bool, charging);
    QFETCH(int, level);
    QFETCH(QString, icon);
    KevraRingWidget::MicStatus status;
    status.connected = connected;
    status.charging = charging;
    status.batteryLevel = level;
    QCOMPARE(KevraRingWidget::statusIconPath(status), icon);
    // Not read, but needed: the panel brings the pictures, so it has to exist before the next line
    // loads one. That line then proves that the expected path names a picture that loads.
    const KevraRingWidget panel;
    QVERIFY2(!QPixmap(icon).isNull(), qPrintable(icon));
}

void tst_AccessoryPanels::ringShowsItsChannels()
{
    KevraRingWidget panel;
    const Ui_KevraRingWidget* form = panel.form();
    const QString offline = QStringLiteral(":/images/kevraring_indicator_offline.svg");
    const QString online = QStringLiteral(":/images/kevraring_indicator_online.svg");
    // Before any status has been set, both channels already show the offline pictures.
    QVERIFY(shows(form->micAIndicator, offline));
    QVERIFY(shows(form->micBIndicator, offline));
    QVERIFY(shows(form->micBStatusIcon, QStringLiteral(":/images/kevraring_mic_offline.svg")));

    KevraRingWidget::MicStatus on;
    on.connected = true;
    // 30 lies in the range 26 to 50, hence picture 3 below. Charging is left at its default, which
    // has to be false for the normal picture to appear.
    on.batteryLevel = 30;
    panel.setMicStatus(KevraRingWidget::MicB, on);
    // Setting one channel must leave the other alone, so A stays offline until setMicStatuses
    // passes a status for both.
    QVERIFY(shows(form->micAIndicator, offline));
    QVERIFY(shows(form->micBIndicator, online));
    QVERIFY(shows(form->micBStatusIcon, QStringLiteral(":/images/kevraring_battery_normal_3.svg")));
    panel.setMicStatuses(on, on);
    QVERIFY(shows(form->micAIndicator, online));
    panel.resetMicStatuses();
    QVERIFY(shows(form->micAIndicator, offline));
    QVERIFY(shows(form->micBIndicator, offline));

    // Slots are shown and hidden control by control.
    panel.setIndicatorAndSlotVisible(false);
    QVERIFY(form->micBRightPluginSlot->isHidden());
    QVERIFY(form->micALeftPluginSlot->isHidden());
}

void tst_AccessoryPanels::formsKeepNamesAndTexts()
{
    QWidget named;
    named.setObjectName(QStringLiteral("mine"));
    Ui_KevraRingWidget ring;
    ring.setupUi(&named);
    // A name set before setupUi is kept. The Turnlet check below covers the other case, where a
    // widget without a name takes the form's own.
    QCOMPARE(named.objectName(), QStringLiteral("mine"));
    QCOMPARE(ring.micALabel->text(), QStringLiteral("TX1"));
    QCOMPARE(ring.micBLabel->text(), QStringLiteral("TX2"));
    for (QLabel* label : named.findChildren<QLabel*>()) {
        // Only the two channel names are text; any other label is there for a picture and has to
        // stay empty.
        if (label != ring.micALabel && label != ring.micBLabel)
            QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
    }
    QCOMPARE(ring.micAStatusContainer->geometry(), QRect(217, 12, 128, 36));
    QCOMPARE(ring.micBRightPluginSlot->geometry(), QRect(588, 285, 152, 48));

    // Each form gets a fresh widget, because setupUi adds its children to the widget it is given
    // and findChildren would otherwise find those of several forms.
    QWidget plain;
    Ui_TurnletWidget turnlet;
    turnlet.setupUi(&plain);
    QCOMPARE(plain.objectName(), QStringLiteral("TurnletWidget"));
    QCOMPARE(turnlet.knobDeviceButton->geometry(), QRect(233, 118, 160, 160));
    for (QLabel* label : plain.findChildren<QLabel*>())
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));

    QWidget talk;
    Ui_KevraTalkWidget talkForm;
    talkForm.setupUi(&talk);
    QCOMPARE(talk.size(), QSize(626, 396));
    QCOMPARE(talkForm.secondDeviceButton->geometry(), QRect(210, 176, 26, 60));

    QWidget key;
    Ui_KevraKeyWidget keyForm;
    keyForm.setupUi(&key);
    QCOMPARE(key.windowTitle(), QStringLiteral("KevraKey"));
    // This form places its parts with layouts, and the widget is never shown, so size limits are
    // checked here instead of final positions.
    QCOMPARE(keyForm.widgetDevIcon->minimumSize(), QSize(94, 346));
    QCOMPARE(keyForm.KeyCancelPluginSlot->maximumHeight(), 48);
}

void tst_AccessoryPanels::picturesHaveTheDevicesSizes_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    // All three key pictures have the size of widgetDevIcon, 94 x 346, so switching the variant
    // does not need another frame.
    QTest::newRow("key") << ":/images/kevrakey.png" << QSize(94, 346);
    QTest::newRow("key X") << ":/images/kevrakey_x.png" << QSize(94, 346);
    QTest::newRow("key B") << ":/images/kevrakey_b.png" << QSize(94, 346);
    QTest::newRow("talk") << ":/images/kevratalk.png" << QSize(226, 268);
    QTest::newRow("ring") << ":/images/kevraring_device.png" << QSize(162, 240);
    QTest::newRow("small dial") << ":/turnlet/images/turnlet_device.png" << QSize(240, 240);
    // QPixmap::size counts real pixels and is not divided by the pixel ratio, so the picture for
    // 2x gives 480, twice the 240 of the plain one.
    QTest::newRow("small dial at 2x") << ":/turnlet/images/turnlet_device@2x.png" << QSize(480, 480);
    QTest::newRow("knob outline") << ":/images/kevrakey_knob_selected.svg" << QSize(82, 82);
    QTest::newRow("talk outline") << ":/images/talk_button_1_selected.svg" << QSize(35, 54);
    // The same size as knobDeviceButton, 160 x 160, so the outline covers the knob without
    // scaling. The 82 x 82 outline above matches the standard size of devKnobIcon in the same way.
    QTest::newRow("small dial knob outline") << ":/turnlet/images/turnlet_knob_selected.svg" << QSize(160, 160);
    QTest::newRow("battery icon") << ":/images/kevraring_battery_charging_5.svg" << QSize(20, 20);
    QTest::newRow("light") << ":/images/kevraring_indicator_online.svg" << QSize(6, 6);
}

void tst_AccessoryPanels::picturesHaveTheDevicesSizes()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    const TurnletWidget panel;  // the panels bring their pictures
    // A picture that cannot be loaded gives a null pixmap of size 0 x 0, so a wrong path fails
    // here as well as a wrong size.
    QCOMPARE(QPixmap(picture).size(), size);
}

// Widgets and pixmaps need a full QApplication, so the variant of this macro without a GUI would
// not do here.
QTEST_MAIN(tst_AccessoryPanels)
#include "tst_accessorypanels.moc"
