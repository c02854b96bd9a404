#include "systemsmallwindowseditor.h"

#include "analytics.h"
#include "customicondialog.h"
#include "customlineedit.h"
#include "datapaths.h"
#include "iconmanager.h"
#include "itembeanbuttoneditor.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "layoutwidget.h"
#include "smallwindowview.h"

#include <filechooser.h>
#include <QStandardPaths>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ModeEntry
{
    int id;
    const char* object;
    const char* text;
};

// On screen in this order.
const ModeEntry kModes[] = {
    {1, "radio_time1", QT_TRANSLATE_NOOP("SystemSmallWindowsEditorClass", "表盘时间")},
    {200, "radio_time2", QT_TRANSLATE_NOOP("SystemSmallWindowsEditorClass", "日期时间星期")},
    {201, "radio_time3", QT_TRANSLATE_NOOP("SystemSmallWindowsEditorClass", "时间星期")},
    {202, "radio_time4", QT_TRANSLATE_NOOP("SystemSmallWindowsEditorClass", "时间日期")},
    {203, "radio_time5", QT_TRANSLATE_NOOP("SystemSmallWindowsEditorClass", "时间")},
    {0, "radio_cpu", nullptr},
    {2, "radio_img", QT_TRANSLATE_NOOP("SystemSmallWindowsEditorClass", "纯背景")},
    {100, "radio_knob", QT_TRANSLATE_NOOP("SystemSmallWindowsEditorClass", "旋钮")},
};

const int kDefaultMode = 1;
const int kKnobMode = 100;
const int kScrollMargin = 50;

QString trForm(const char* text)
{
    return QCoreApplication::translate("SystemSmallWindowsEditorClass", text);
}

bool isGif(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0;
}

} // namespace

BaseEditor::CustomIconDialogFactory SystemSmallWindowsEditor::s_iconDialogFactory;

void SystemSmallWindowsEditor::setIconDialogFactory(CustomIconDialogFactory factory)
{
    s_iconDialogFactory = std::move(factory);
}

SystemSmallWindowsEditor::SystemSmallWindowsEditor(QWidget* parent) : BaseEditor(parent)
{
    m_recordMode = [](int mode) { cly::Analytics::getInstance().recordSmallWindowSettings(mode); };

    QWidget* form = EditorForm::addForm(this, QStringLiteral("SystemSmallWindowsEditorClass"));
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);

    auto* imageLabel = new QLabel(QCoreApplication::translate("SystemSmallWindowsEditorClass", "选择背景图"), form);
    imageLabel->setObjectName(QStringLiteral("label"));
    imageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filePath = new CustomLineEdit(form);
    m_filePath->setObjectName(QStringLiteral("file_path"));
    m_filePath->setReadOnly(true);
    m_imageButton = new QToolButton(form);
    m_imageButton->setObjectName(QStringLiteral("btn_Img"));
    m_imageButton->setText(QStringLiteral("..."));
    m_imageButton->setToolTip(QCoreApplication::translate("SystemSmallWindowsEditorClass", "选择文件…"));
    auto* imageRow = new QHBoxLayout;
    imageRow->addWidget(m_filePath, 1);
    imageRow->addWidget(m_imageButton);
    grid->addWidget(imageLabel, 0, 0);
    grid->addLayout(imageRow, 0, 1);

    auto* modeLabel = new QLabel(QCoreApplication::translate("SystemSmallWindowsEditorClass", "视窗预览"), form);
    modeLabel->setObjectName(QStringLiteral("label_2"));
    modeLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_modeArea = new QScrollArea(form);
    m_modeArea->setObjectName(QStringLiteral("scrollArea"));
    m_modeArea->setWidgetResizable(true);
    m_modeArea->setFrameShape(QFrame::NoFrame);
    auto* modes = new QWidget(m_modeArea);
    modes->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* modeColumn = new QVBoxLayout(modes);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (const ModeEntry& mode : kModes) {
        auto* button = new QRadioButton(mode.text ? trForm(mode.text) : QStringLiteral("CPU+RAM+GPU"), modes);
        button->setObjectName(QString::fromLatin1(mode.object));
        m_group->addButton(button, mode.id);
        modeColumn->addWidget(button);
    }
    m_warning = new QFrame(modes);
    m_warning->setObjectName(QStringLiteral("frame"));
    auto* warningRow = new QHBoxLayout(m_warning);
    auto* warningIcon = new QLabel(m_warning);
    warningIcon->setPixmap(QPixmap(QStringLiteral(":/TaveloDeck/resource/warning.png")));
    auto* warningText = new QLabel(QCoreApplication::translate("SystemSmallWindowsEditorClass", "请先完成旋钮配置"), m_warning);
    warningText->setObjectName(QStringLiteral("label_warning"));
    warningRow->addWidget(warningIcon);
    warningRow->addWidget(warningText, 1);
    m_warning->hide();
    modeColumn->addWidget(m_warning);
    modeColumn->addStretch();
    m_modeArea->setWidget(modes);
    grid->addWidget(modeLabel, 1, 0);
    grid->addWidget(m_modeArea, 1, 1);

    connect(m_imageButton, &QToolButton::clicked, this, &SystemSmallWindowsEditor::OnOpenImgFile);
    connect(m_modeArea->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &SystemSmallWindowsEditor::updateScrollValue);
    m_group->button(kDefaultMode)->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, &SystemSmallWindowsEditor::onButtonIdClicked);

    // The status key has no title of its own and is not deleted from here.
    if (auto* title = findChild<QWidget*>(QStringLiteral("widget_title")))
        title->hide();
    if (auto* remove = findChild<QWidget*>(QStringLiteral("del_action")))
        remove->hide();
    showResolutionRatioTip();
    if (ItemBeanButtonEditor* preview = iconPreview())
        preview->resetSmallWindow();
}

void SystemSmallWindowsEditor::setupLayoutProcessor(LayoutProcessor* processor)
{
    BaseEditor::setupLayoutProcessor(processor);
    refreshKnobWarning();
}

int SystemSmallWindowsEditor::AlignTitleWidth(int width)
{
    Q_UNUSED(width);
    return -1;
}

void SystemSmallWindowsEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    updateIconPath(0);
    updateViewMode();
    disconnect(m_paramConnection);
    disconnect(m_iconConnection);
    m_paramConnection = connect(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested, this,
                                &SystemSmallWindowsEditor::updateViewMode);
    m_iconConnection = connect(item.data(), &ItemBeanProfile::sigIconUpdateRequested, this,
                               &SystemSmallWindowsEditor::updateIconPath);
}

QSize SystemSmallWindowsEditor::gifRectSize() const
{
    return QSize(460, 200);
}

int SystemSmallWindowsEditor::gifSize() const
{
    return 600;
}

int SystemSmallWindowsEditor::getCustomIconWidgetType() const
{
    return 4;
}

QString SystemSmallWindowsEditor::scaledImg(const QString& path) const
{
    return IconManager::GetInstance()->scaledImg(path, 458, 196, true);
}

void SystemSmallWindowsEditor::updateUI(const QString& deviceType, const QString& solutionCode)
{
    m_model = deviceType;
    m_solutionCode = solutionCode;
    if (deviceType != QLatin1String("Q310") && deviceType != QLatin1String("Q310H"))
        return;
    if (solutionCode == QLatin1String("01")) {
        for (int id : {200, 201, 202, 203})
            m_group->button(id)->hide();
    }
    m_group->button(kKnobMode)->hide();
}

int SystemSmallWindowsEditor::shownChoice() const
{
    return m_group->checkedId();
}

QString SystemSmallWindowsEditor::backgroundJson() const
{
    return m_filePath->text();
}

bool SystemSmallWindowsEditor::isKnobWarningShown() const
{
    return !m_warning->isHidden();
}

void SystemSmallWindowsEditor::updateViewMode()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item || !item->m_actionParam.contains(QStringLiteral("SmallViewMode")))
        return;
    const QJsonValue value = item->m_actionParam.value(QStringLiteral("SmallViewMode"));
    setRadioButtonChecked(value.isDouble() ? value.toInt() : kDefaultMode);
}

void SystemSmallWindowsEditor::updateIconPath(int state)
{
    Q_UNUSED(state);
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    // The field shows what is stored, so a background that could not be stored does not stay
    // on show as if it had been.
    const QJsonObject first = item->m_viewParam.isEmpty() ? QJsonObject() : item->m_viewParam.first().toObject();
    m_filePath->setText(first.value(QStringLiteral("Icon")).toString());
}

void SystemSmallWindowsEditor::setRadioButtonChecked(int id)
{
    QAbstractButton* button = m_group->button(id);
    if (!button || button->isChecked())
        return;
    button->setChecked(true);
    refreshKnobWarning();
}

void SystemSmallWindowsEditor::OnSetShowSmallWindows(int id)
{
    setRadioButtonChecked(id);
}

void SystemSmallWindowsEditor::onButtonIdClicked(int id)
{
    qCDebug(lcEditor) << "SystemSmallWindowsEditor::onButtonIdClicked================================";
    selectSmallWindowMode(id);
}

void SystemSmallWindowsEditor::selectSmallWindowMode(int id)
{
    if (id != m_lastRecordedMode) {
        m_lastRecordedMode = id;
        if (m_recordMode)
            m_recordMode(id);
    }
    if (const QSharedPointer<ItemBeanProfile> item = getProfile()) {
        ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
        manager->removeSmallWindowTimer(item->m_deviceSn);
        item->updateActionParam<int>(QStringLiteral("SmallViewMode"), id, true);
        manager->setSmallWindowPage(item->m_deviceSn, id);
    }
    refreshKnobWarning();
    emit SignShowSmallWindows(id);
}

void SystemSmallWindowsEditor::refreshKnobWarning()
{
    bool missing = false;
    if (m_group->checkedId() == kKnobMode) {
        ItemBeanButtonEditor* preview = iconPreview();
        SmallWindowView* view = preview ? preview->smallWindow() : nullptr;
        auto* layout = view ? view->findChild<EncoderLayoutWidget*>() : nullptr;
        missing = !layout || layout->isEmpty();
    }
    m_warning->setVisible(missing);
    updateScrollValue();
}

void SystemSmallWindowsEditor::updateScrollValue()
{
    if (!m_warning->isHidden()) {
        m_modeArea->ensureWidgetVisible(m_warning, kScrollMargin, kScrollMargin);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        m_modeArea->ensureWidgetVisible(checked, kScrollMargin, kScrollMargin);
    }
}

CustomIconDialog* SystemSmallWindowsEditor::iconDialog()
{
    if (m_iconDialog)
        return m_iconDialog;
    m_iconDialog = s_iconDialogFactory ? s_iconDialogFactory(this) : new CustomIconWidgetPort(this);
    if (!m_iconDialog)
        return nullptr;
    m_iconDialog->setType(getCustomIconWidgetType());
    connect(m_iconDialog.data(), &CustomIconDialog::sigSaveImage, this,
            &SystemSmallWindowsEditor::updateBackgroundImage);
    return m_iconDialog;
}

void SystemSmallWindowsEditor::OnOpenImgFile()
{
    const QPointer<SystemSmallWindowsEditor> self(this);
    const QStringList files = m_chooseFiles(
        window(), tr("Open"),
        ::FileChooser::startFolder(QStringLiteral("picture"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
        tr("图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)"), {});
    if (!self || files.isEmpty())
        return;
    const QString path = files.first();
    ::FileChooser::rememberFolder(QStringLiteral("picture"), path);
    const bool gif = isGif(path);
    if (!gif && QImage(path).isNull()) {
        qCInfo(lcEditor) << "small-window editor: not an image:" << path;
        return;
    }
    CustomIconDialog* dialog = iconDialog();
    if (!dialog)
        return;
    if (!gif) {
        dialog->setImage(path);
        dialog->dialog()->show();
        return;
    }
    dialog->setGifProcessing(true);
    dialog->dialog()->show();
    const QPointer<CustomIconDialog> guardedDialog(dialog);
    prepareGifForUseAsync(path, [self, guardedDialog](const QString& prepared) {
        if (!self)
            return;
        self->stopGifLoading();
        if (prepared.isEmpty()) {
            if (guardedDialog)
                guardedDialog->dialog()->close();
            self->showGifExceedsLimitMessage();
            return;
        }
        if (guardedDialog) {
            guardedDialog->setImage(prepared);
            guardedDialog->setGifProcessing(false);
        }
    });
    startGifLoading();
}

void SystemSmallWindowsEditor::updateBackgroundImage(const QString& path)
{
    if (!isGif(path)) {
        const QString scaled = scaledImg(path);
        UpdateJsonForSmallWindow(scaled.isEmpty() ? path : scaled);
        return;
    }
    if (!path.isEmpty() && QFileInfo::exists(path))
        UpdateJsonForSmallWindow(path);
}

void SystemSmallWindowsEditor::UpdateJsonForSmallWindow(const QString& imagePath)
{
    if (imagePath.isEmpty())
        return;
    m_filePath->setText(imagePath);
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    const bool takeMode = !item->m_actionParam.contains(QStringLiteral("SmallViewMode"));
    const int mode = m_group->checkedId();
    item->updateIcon(imagePath, 2, 0, true);
    if (takeMode)
        item->updateActionParam<int>(QStringLiteral("SmallViewMode"), mode, true);
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}
