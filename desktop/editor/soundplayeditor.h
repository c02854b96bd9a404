#pragma once

#include "baseeditor.h"
#include "editorform.h"

#include <QStringList>

class AudioOutputList;
class CustomComboBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class SoundPlayer;

// Editor of the action that plays a sound file: file, play mode, fade, volume and output. Every
// change is stored at once and, while the action's sound plays, applied to it too. The editor
// never starts a sound itself.
class SoundPlayEditor : public BaseEditor
{
    Q_OBJECT
public:
    // outputs: where the audio outputs come from; the desktop's list when null. The editor owns
    // a list it made; a given one stays the caller's.
    explicit SoundPlayEditor(QWidget* parent = nullptr, AudioOutputList* outputs = nullptr);

    void UpdateInfos() override;
    int AlignTitleWidth(int width) override;

    void setFileChooser(EditorForm::FileChooser chooser) { m_chooseFiles = std::move(chooser); }

    // What reaches the action's playing sound, when there is one.
    void stop();
    void setPlayMode(int mode);
    void setFadeMode(int mode, int seconds);
    void setVolume(int value);
    void setOutputDevice(const QString& name);
    void setVolumeTooltip(int value);

public slots:
    void OnOpenFile();
    void OnPlayMode(int index);
    void OnFadeMode(int index);
    void OnVolumn(int value);
    void OnOutputDevice(int index);
    void OnFadeDuration(int index);
    void updateComboBoxItems(const QStringList& outputs);
    void onUpdateActionParam();
    void onShowPopupSig();

private:
    void initOutputDeviceComboBox();
    void initFadeDurationComboBox();
    void onOutputsChanged();
    SoundPlayer* playingSound() const;

    QLabel* m_fileLabel = nullptr;
    QLineEdit* m_filePath = nullptr;
    QToolButton* m_openButton = nullptr;
    QLabel* m_actionLabel = nullptr;
    QComboBox* m_playMode = nullptr;
    QComboBox* m_fadeMode = nullptr;
    QComboBox* m_fadeDuration = nullptr;
    QLabel* m_volumeLabel = nullptr;
    QSlider* m_volume = nullptr;
    QLabel* m_outputLabel = nullptr;
    CustomComboBox* m_outputDevice = nullptr;

    bool m_loading = true;
    AudioOutputList* m_outputList = nullptr;
    QStringList m_outputs;
    QMetaObject::Connection m_paramConnection;
    EditorForm::FileChooser m_chooseFiles = &EditorForm::chooseWithDialog;
};
