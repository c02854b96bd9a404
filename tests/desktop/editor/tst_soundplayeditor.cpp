#include "actionmanager.h"
#include "audiooutputlist.h"
#include "customcombobox.h"
#include "editortestitems.h"
#include "soundplayeditor.h"
#include "soundplayer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QSignalSpy>
#include <QSettings>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>

namespace {
const QString kSound = QStringLiteral("com.tavelo.tavelodeck.sound.play");

// Audio outputs the test plugs in and out.
class FakeOutputs : public AudioOutputList
{
public:
    QStringList outputs() const override { return names; }
    void set(const QStringList& list)
    {
        names = list;
        emit outputsChanged();
    }
    QStringList names;
};
} // namespace

// The sound editor: what loading shows and writes, what each control stores and passes to the
// action's playing sound, and the output list following plugged devices.
class tst_SoundPlayEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loading_data();
    void loading();
    void controlsStoreAndReachThePlayingSound_data();
    void controlsStoreAndReachThePlayingSound();
    void nothingReachesASoundThatIsNotPlaying();
    void fileChoiceStopsTheSound();
    void volumeFromElsewhere();
    void outputsFollowDevices();

private:
    SoundPlayEditor* makeEditor(const QSharedPointer<ItemBeanProfile>& item);

    FakeOutputs* m_outputs = nullptr;
    SoundPlayer* m_player = nullptr;
    QList<SoundPlayEditor*> m_editors;
};

void tst_SoundPlayEditor::init()
{
    m_outputs = new FakeOutputs;
    m_outputs->names = {"Speakers", "Headset"};
    m_player = new SoundPlayer;
    ActionManager::GetInstance()->m_soundPlayers.insert("action-1", m_player);
}

void tst_SoundPlayEditor::cleanup()
{
    qDeleteAll(m_editors);
    m_editors.clear();
    ActionManager::GetInstance()->m_soundPlayers.remove("action-1");
    delete m_player;
    delete m_outputs;
}

SoundPlayEditor* tst_SoundPlayEditor::makeEditor(const QSharedPointer<ItemBeanProfile>& item)
{
    auto* editor = new SoundPlayEditor(nullptr, m_outputs);
    m_editors.append(editor);
    editor->setProfile(item);
    return editor;
}

void tst_SoundPlayEditor::loading_data()
{
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<int>("playMode");
    QTest::addColumn<int>("fadeMode");
    QTest::addColumn<bool>("durationShown");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("output");

    QTest::newRow("new action") << QJsonObject() << 0 << 0 << false << 0 << 50 << "默认";
    QTest::newRow("stored") << QJsonObject{{"Path", "/s/a.mp3"}, {"PlayMode", 1}, {"FadeMode", 2},
                                           {"FadeDuration", 3}, {"Volumn", 20}, {"OutputDevice", "Headset"}}
                            << 1 << 2 << true << 2 << 20 << "Headset";
    QTest::newRow("output not plugged in") << QJsonObject{{"OutputDevice", "USB"}} << 0 << 0 << false << 0 << 50
                                           << "默认";
}

void tst_SoundPlayEditor::loading()
{
    QFETCH(QJsonObject, params);
    QFETCH(int, playMode);
    QFETCH(int, fadeMode);
    QFETCH(bool, durationShown);
    QFETCH(int, duration);
    QFETCH(int, volume);
    QFETCH(QString, output);

    const auto item = editorItem(kSound, params);
    ParamWrites writes(item);
    m_player->setVolume(77);
    SoundPlayEditor* editor = makeEditor(item);
    QCOMPARE(editor->findChild<QLineEdit*>("file_path")->text(), params.value("Path").toString());
    QCOMPARE(editor->findChild<QComboBox*>("play_mode")->currentIndex(), playMode);
    QCOMPARE(editor->findChild<QComboBox*>("fade_mode")->currentIndex(), fadeMode);
    QCOMPARE(!editor->findChild<QComboBox*>("fade_duration")->isHidden(), durationShown);
    QCOMPARE(editor->findChild<QComboBox*>("fade_duration")->currentIndex(), duration);
    QCOMPARE(editor->findChild<QComboBox*>("fade_duration")->itemText(duration), QString("%1秒").arg(duration + 1));
    QCOMPARE(editor->findChild<QSlider*>("volumn")->value(), volume);
    QCOMPARE(editor->findChild<QSlider*>("volumn")->toolTip(), QString::number(volume));
    QCOMPARE(editor->findChild<CustomComboBox*>("output_device")->currentText(), output);
    // Loading stores nothing and leaves a playing sound alone.
    QCOMPARE(writes.count(), 0);
    QCOMPARE(item->m_actionParam, params);
    QCOMPARE(m_player->volume(), 77);
}

void tst_SoundPlayEditor::controlsStoreAndReachThePlayingSound_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("stored");

    QTest::newRow("play mode") << "play_mode" << 1 << "PlayMode" << QJsonValue(1);
    QTest::newRow("fade out") << "fade_mode" << 2 << "FadeMode" << QJsonValue(2);
    QTest::newRow("third duration") << "fade_duration" << 2 << "FadeDuration" << QJsonValue(3);
    QTest::newRow("volume") << "volumn" << 35 << "Volumn" << QJsonValue(35);
    QTest::newRow("output") << "output_device" << 2 << "OutputDevice" << QJsonValue("Headset");
    QTest::newRow("default output") << "output_device" << 0 << "OutputDevice" << QJsonValue("default");
}

void tst_SoundPlayEditor::controlsStoreAndReachThePlayingSound()
{
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QJsonValue, stored);

    const auto item = editorItem(kSound, {{"FadeMode", 1}, {"FadeDuration", 1}, {"OutputDevice", "Speakers"}});
    SoundPlayEditor* editor = makeEditor(item);
    if (control == "volumn")
        editor->findChild<QSlider*>(control)->setValue(index);
    else
        editor->findChild<QComboBox*>(control)->setCurrentIndex(index);
    QCOMPARE(item->m_actionParam.value(key), stored);

    if (key == "PlayMode")
        QCOMPARE(m_player->playMode(), 1);
    if (key == "FadeMode" || key == "FadeDuration") {
        QCOMPARE(m_player->fadeMode(), key == "FadeMode" ? 2 : 1);
        QCOMPARE(m_player->fadeDuration(), item->m_actionParam.value("FadeDuration").toInt());
    }
    if (key == "Volumn") {
        QCOMPARE(m_player->volume(), 35);
        QCOMPARE(editor->findChild<QSlider*>(control)->toolTip(), QString("35"));
    }
    if (key == "OutputDevice")
        QCOMPARE(m_player->outputDeviceName(), stored.toString());
}

void tst_SoundPlayEditor::nothingReachesASoundThatIsNotPlaying()
{
    // Another action's sound plays: this editor's changes are stored only.
    const auto item = editorItem(kSound, {}, "action-2");
    SoundPlayEditor* editor = makeEditor(item);
    m_player->setVolume(10);
    editor->findChild<QSlider*>("volumn")->setValue(90);
    QCOMPARE(item->m_actionParam.value("Volumn").toInt(), 90);
    QCOMPARE(m_player->volume(), 10);

    // Fade mode back to none hides the durations; the stored duration stays.
    auto* fade = editor->findChild<QComboBox*>("fade_mode");
    fade->setCurrentIndex(3);
    QVERIFY(!editor->findChild<QComboBox*>("fade_duration")->isHidden());
    editor->findChild<QComboBox*>("fade_duration")->setCurrentIndex(4);
    fade->setCurrentIndex(0);
    QVERIFY(editor->findChild<QComboBox*>("fade_duration")->isHidden());
    QCOMPARE(item->m_actionParam.value("FadeDuration").toInt(), 5);
}

void tst_SoundPlayEditor::fileChoiceStopsTheSound()
{
    const auto item = editorItem(kSound, {{"Path", "/s/old.mp3"}});
    SoundPlayEditor* editor = makeEditor(item);
    QString filter;
    QString start;
    QStringList answer;
    editor->setFileChooser([&](QWidget*, const QString&, const QString& folder, const QString& f, QFileDialog::Options) {
        filter = f;
        start = folder;
        return answer;
    });
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    const auto forget = qScopeGuard([&settings] { settings.remove(QStringLiteral("FileChooser/LastFolder/sound")); });
    settings.remove(QStringLiteral("FileChooser/LastFolder/sound"));
    QSignalSpy stopped(m_player, &SoundPlayer::finished);
    editor->findChild<QToolButton*>("open_exe")->click();
    QCOMPARE(filter, QString("Sound (*.mp3 *.wav)"));
    QCOMPARE(item->m_actionParam.value("Path").toString(), QString("/s/old.mp3"));
    // A first sound is looked for where the user's music is (else the home folder), not in the
    // folder the last chooser of another kind was in.
    QVERIFY2(QFileInfo(start).isDir() && start != QLatin1String("/usr/share/applications"), qPrintable(start));

    QTemporaryDir sounds;
    answer = {sounds.filePath("Bell.ring.wav")};
    editor->findChild<QToolButton*>("open_exe")->click();
    QCOMPARE(item->m_actionParam.value("Path").toString(), sounds.filePath("Bell.ring.wav"));
    // The next sound is looked for where the last one came from.
    editor->findChild<QToolButton*>("open_exe")->click();
    QCOMPARE(start, sounds.path());
    QCOMPARE(item->m_viewParam.first().toObject().value("Text").toString(), QString("Bell"));
    QCOMPARE(editor->getTitle(), QString("Bell"));
    QVERIFY(!m_player->isPlaying());
}

void tst_SoundPlayEditor::volumeFromElsewhere()
{
    const auto item = editorItem(kSound, {{"Volumn", 40}});
    SoundPlayEditor* editor = makeEditor(item);
    ParamWrites writes(item);
    item->updateActionParam(QStringLiteral("Volumn"), 65, false);
    auto* slider = editor->findChild<QSlider*>("volumn");
    QCOMPARE(slider->value(), 65);
    QCOMPARE(slider->toolTip(), QString("65"));
    // Only the outside change itself was written.
    QCOMPARE(writes.count(), 1);
}

void tst_SoundPlayEditor::outputsFollowDevices()
{
    const auto item = editorItem(kSound, {{"OutputDevice", "Headset"}});
    SoundPlayEditor* editor = makeEditor(item);
    auto* list = editor->findChild<CustomComboBox*>("output_device");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), QString("Headset"));
    ParamWrites writes(item);

    m_outputs->set({"Speakers"});  // unplugged
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(item->m_actionParam.value("OutputDevice").toString(), QString("Headset"));

    m_outputs->set({"Speakers", "Headset"});  // back again
    QCOMPARE(list->currentText(), QString("Headset"));
    QCOMPARE(list->itemData(2).toString(), QString("Headset"));
    QCOMPARE(writes.count(), 0);
}

QTEST_MAIN(tst_SoundPlayEditor)
#include "tst_soundplayeditor.moc"
