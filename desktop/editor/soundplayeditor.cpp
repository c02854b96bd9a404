#include "soundplayeditor.h"

#include "actionmanager.h"
#include "audiooutputlist.h"
#include "customcombobox.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "soundplayer.h"

#include <filechooser.h>
#include <QStandardPaths>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const int kDefaultVolume = 50;
const int kMaxVisibleOutputs = 10;
} // namespace

SoundPlayEditor::SoundPlayEditor(QWidget* parent, AudioOutputList* outputs) : BaseEditor(parent)
{
    QWidget* form = EditorForm::addForm(this, QStringLiteral("SoundPlayEditorClass"));
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(form);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    formLayout->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    content->setMaximumWidth(470);
    scroll->setWidget(content);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);

    auto makeLabel = [content](const QString& name, const QString& text) {
        auto* label = new QLabel(text, content);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    auto makeList = [content](const QString& name) {
        auto* box = new QComboBox(content);
        box->setObjectName(name);
        box->setFixedHeight(32);
        return box;
    };

    m_fileLabel = makeLabel(QStringLiteral("label"), tr("文件："));
    m_filePath = new QLineEdit(content);
    m_filePath->setObjectName(QStringLiteral("file_path"));
    m_filePath->setReadOnly(true);
    m_openButton = new QToolButton(content);
    m_openButton->setObjectName(QStringLiteral("open_exe"));
    m_openButton->setText(QStringLiteral("..."));
    m_openButton->setToolTip(tr("选择文件..."));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_filePath, 1);
    fileRow->addWidget(m_openButton);
    grid->addWidget(m_fileLabel, 0, 0);
    grid->addLayout(fileRow, 0, 1);

    m_actionLabel = makeLabel(QStringLiteral("label_2"), tr("操作："));
    m_playMode = makeList(QStringLiteral("play_mode"));
    m_playMode->addItems({tr("播放/停止"), tr("播放/重启")});
    m_fadeMode = makeList(QStringLiteral("fade_mode"));
    m_fadeMode->addItems({tr("无淡入淡出"), tr("淡入"), tr("淡出"), tr("淡入淡出")});
    m_fadeDuration = makeList(QStringLiteral("fade_duration"));
    m_fadeDuration->hide();
    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(m_playMode);
    actionRow->addWidget(m_fadeMode);
    actionRow->addWidget(m_fadeDuration);
    grid->addWidget(m_actionLabel, 1, 0);
    grid->addLayout(actionRow, 1, 1);

    m_volumeLabel = makeLabel(QStringLiteral("label_3"), tr("音量："));
    m_volume = new QSlider(Qt::Horizontal, content);
    m_volume->setObjectName(QStringLiteral("volumn"));
    m_volume->setRange(0, 100);
    m_volume->setValue(kDefaultVolume);
    grid->addWidget(m_volumeLabel, 2, 0);
    grid->addWidget(m_volume, 2, 1);

    m_outputLabel = makeLabel(QStringLiteral("label_5"), tr("输出设备："));
    m_outputDevice = new CustomComboBox(content);
    m_outputDevice->setObjectName(QStringLiteral("output_device"));
    m_outputDevice->setFixedHeight(32);
    m_outputDevice->setMaxVisibleItems(kMaxVisibleOutputs);
    grid->addWidget(m_outputLabel, 3, 0);
    grid->addWidget(m_outputDevice, 3, 1);
    grid->setRowStretch(4, 1);

    m_outputList = outputs ? outputs : new MediaDevicesOutputList(this);
    m_outputs = m_outputList->outputs();
    initOutputDeviceComboBox();
    updateComboBoxItems(m_outputs);
    connect(m_outputList, &AudioOutputList::outputsChanged, this, &SoundPlayEditor::onOutputsChanged);
    initFadeDurationComboBox();

    connect(m_openButton, &QToolButton::clicked, this, &SoundPlayEditor::OnOpenFile);
    connect(m_playMode, &QComboBox::currentIndexChanged, this, &SoundPlayEditor::OnPlayMode);
    connect(m_fadeMode, &QComboBox::currentIndexChanged, this, &SoundPlayEditor::OnFadeMode);
    connect(m_volume, &QSlider::valueChanged, this, &SoundPlayEditor::OnVolumn);
    connect(m_outputDevice, &QComboBox::currentIndexChanged, this, &SoundPlayEditor::OnOutputDevice);
    connect(m_fadeDuration, &QComboBox::currentIndexChanged, this, &SoundPlayEditor::OnFadeDuration);
    connect(m_outputDevice, &CustomComboBox::showPopupSig, this, &SoundPlayEditor::onShowPopupSig);
    setVolumeTooltip(m_volume->value());
}

void SoundPlayEditor::initOutputDeviceComboBox()
{
    m_outputDevice->addItem(tr("默认"), QStringLiteral("default"));
}

void SoundPlayEditor::initFadeDurationComboBox()
{
    for (int seconds = 1; seconds <= 5; ++seconds)
        m_fadeDuration->addItem(QStringLiteral("%1%2").arg(seconds).arg(tr("秒")));
}

void SoundPlayEditor::UpdateInfos()
{
    m_loading = true;
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    const QJsonObject params = item ? item->m_actionParam : QJsonObject();
    // The controls are filled with their signals blocked, so loading stores nothing.
    const QSignalBlocker playBlocker(m_playMode);
    const QSignalBlocker fadeBlocker(m_fadeMode);
    const QSignalBlocker volumeBlocker(m_volume);
    const QSignalBlocker durationBlocker(m_fadeDuration);
    const QSignalBlocker outputBlocker(m_outputDevice);
    m_filePath->setText(params.value(QStringLiteral("Path")).toString());
    m_playMode->setCurrentIndex(params.value(QStringLiteral("PlayMode")).toInt(0));
    m_fadeMode->setCurrentIndex(params.value(QStringLiteral("FadeMode")).toInt(0));
    m_fadeDuration->setVisible(m_fadeMode->currentIndex() > 0);
    m_volume->setValue(params.value(QStringLiteral("Volumn")).toInt(kDefaultVolume));
    setVolumeTooltip(m_volume->value());
    m_fadeDuration->setCurrentIndex(params.value(QStringLiteral("FadeDuration")).toInt(1) - 1);

    disconnect(m_paramConnection);
    if (item) {
        m_paramConnection = connect(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested, this,
                                    &SoundPlayEditor::onUpdateActionParam);
    }

    const QString output = params.value(QStringLiteral("OutputDevice")).toString();
    if (output.isEmpty()) {
        m_outputDevice->setCurrentIndex(0);
    } else {
        for (int i = 1; i < m_outputDevice->count(); ++i) {
            if (m_outputDevice->itemData(i).toString() == output) {
                m_outputDevice->setCurrentIndex(i);
                break;
            }
        }
    }
    m_loading = false;
}

int SoundPlayEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignColumn(m_fileLabel, width);
}

void SoundPlayEditor::OnOpenFile()
{
    const QPointer<SoundPlayEditor> self(this);
    const QStringList files =
        m_chooseFiles(window(), QStringLiteral("Open"),
                      ::FileChooser::startFolder(QStringLiteral("sound"),
                                                 QStandardPaths::writableLocation(QStandardPaths::MusicLocation)),
                      QStringLiteral("Sound (*.mp3 *.wav)"), {});
    if (!self || files.isEmpty())
        return;
    const QString path = files.first();
    ::FileChooser::rememberFolder(QStringLiteral("sound"), path);
    const QString title = EditorForm::baseTitle(path);
    setTitle(title);
    m_filePath->setText(path);
    if (const QSharedPointer<ItemBeanProfile> item = getProfile()) {
        item->updateActionParam(QStringLiteral("Path"), path, true);
        item->setText(0, title, 0, true);
        ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
    }
    stop();
}

void SoundPlayEditor::OnPlayMode(int index)
{
    if (const QSharedPointer<ItemBeanProfile> item = getProfile())
        item->updateActionParam(QStringLiteral("PlayMode"), index, true);
    setPlayMode(index);
}

void SoundPlayEditor::OnFadeMode(int index)
{
    m_fadeDuration->setVisible(index != 0);
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (item)
        item->updateActionParam(QStringLiteral("FadeMode"), index, true);
    const int seconds = item ? item->m_actionParam.value(QStringLiteral("FadeDuration")).toInt(0) : 0;
    setFadeMode(index, seconds);
}

void SoundPlayEditor::OnFadeDuration(int index)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    item->updateActionParam(QStringLiteral("FadeDuration"), index + 1, true);
    setFadeMode(item->m_actionParam.value(QStringLiteral("FadeMode")).toInt(0), index + 1);
}

void SoundPlayEditor::OnVolumn(int value)
{
    setVolumeTooltip(value);
    if (const QSharedPointer<ItemBeanProfile> item = getProfile())
        item->updateActionParam(QStringLiteral("Volumn"), value, true);
    setVolume(value);
}

void SoundPlayEditor::OnOutputDevice(int index)
{
    if (index < 0)
        return;
    const QString name = m_outputDevice->itemData(index).toString();
    if (const QSharedPointer<ItemBeanProfile> item = getProfile())
        item->updateActionParam(QStringLiteral("OutputDevice"), name, true);
    setOutputDevice(name);
}

void SoundPlayEditor::updateComboBoxItems(const QStringList& outputs)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    const QString stored = item ? item->m_actionParam.value(QStringLiteral("OutputDevice")).toString() : QString();
    {
        // Rebuilding neither stores nor passes anything on: the stored output stays even while
        // it is unplugged, and is selected again when it comes back.
        const QSignalBlocker blocker(m_outputDevice);
        while (m_outputDevice->count() > 1)
            m_outputDevice->removeItem(m_outputDevice->count() - 1);
        for (const QString& output : outputs)
            m_outputDevice->addItem(output, output);
        int select = 0;
        for (int i = 1; i < m_outputDevice->count() && !stored.isEmpty(); ++i) {
            if (m_outputDevice->itemData(i).toString() == stored) {
                select = i;
                break;
            }
        }
        m_outputDevice->setCurrentIndex(select);
    }
    if (m_outputDevice->isVisible()) {
        QAbstractItemView* view = m_outputDevice->view();
        const int rows = std::min(m_outputDevice->count(), kMaxVisibleOutputs);
        view->setFixedHeight(QFontMetrics(view->font()).height() * rows);
    }
}

void SoundPlayEditor::onOutputsChanged()
{
    const QStringList outputs = m_outputList->outputs();
    if (outputs == m_outputs)
        return;
    m_outputs = outputs;
    updateComboBoxItems(m_outputs);
}

void SoundPlayEditor::onUpdateActionParam()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    // The volume may change outside the editor; the slider follows without writing back.
    const int stored = item->m_actionParam.value(QStringLiteral("Volumn")).toInt(kDefaultVolume);
    if (stored == m_volume->value())
        return;
    const QSignalBlocker blocker(m_volume);
    m_volume->setUpdatesEnabled(false);
    m_volume->setValue(stored);
    m_volume->setUpdatesEnabled(true);
    setVolumeTooltip(stored);
}

void SoundPlayEditor::onShowPopupSig() {}

void SoundPlayEditor::setVolumeTooltip(int value)
{
    m_volume->setToolTip(QString::number(value));
}

SoundPlayer* SoundPlayEditor::playingSound() const
{
    if (m_loading)
        return nullptr;
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return nullptr;
    return ActionManager::GetInstance()->m_soundPlayers.value(item->m_actionId, nullptr);
}

void SoundPlayEditor::stop()
{
    if (SoundPlayer* player = playingSound())
        player->stop();
}

void SoundPlayEditor::setPlayMode(int mode)
{
    if (SoundPlayer* player = playingSound())
        player->setPlayMode(mode);
}

void SoundPlayEditor::setFadeMode(int mode, int seconds)
{
    if (SoundPlayer* player = playingSound())
        player->setFadeMode(mode, seconds);
}

void SoundPlayEditor::setVolume(int value)
{
    if (SoundPlayer* player = playingSound())
        player->setVolume(value);
}

void SoundPlayEditor::setOutputDevice(const QString& name)
{
    if (SoundPlayer* player = playingSound())
        player->setOutputDevice(name);
}
