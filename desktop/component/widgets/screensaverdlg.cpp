/*
 * Builds the dialog in two steps and leads one picture through it. initWidget() creates the
 * widgets with the tools, picture area and "Set Image" disabled, and initConnect() then wires them
 * to m_imageLabel, which does the zooming, aligning and cropping. slotSelectImage() asks
 * m_filePicker for a path, test-reads the file and only then enables the tools and loads the
 * picture. slotApplyBtnClicked() has the label write the crop, keeps its path in m_screenSaverPath
 * and accepts; a failure on either path shows a notice and leaves the dialog open.
 */
#include "screensaverdlg.h"
#include <filechooser.h>

#include "confirmdialogimpl.h"
#include "imagelabel.h"
#include "modaldialogrunner.h"
#include "settingslog.h"
#include "toastdialogimpl.h"

#include <screenfit.h>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const char* const kGreyButtonStyle =
    "QPushButton{color: #E6E6E6; background-color: #303030; font-weight: 400; line-height: normal;"
    "padding: 5px 10px; text-align: center; border: 1px solid #606060; }"
    "QPushButton:hover{ background-color: #464646; }";

// The disabled state falls back to the #303030 of the grey buttons, so the button turns blue only
// once a picture can be set.
const char* const kBlueButtonStyle =
    "QPushButton{color: #E6E6E6; background-color: #0078FF; font-weight: 400; line-height: normal;"
    "padding: 5px 10px; text-align: center; border: 1px solid #606060; }"
    "QPushButton:hover{ background-color: #0078FF; }"
    "QPushButton:pressed{ background-color: #0A84FF; }"
    "QPushButton:disabled{ background-color: #303030; }";

// One name yields three pictures: "hideKey" becomes hideKey_normal.svg, hideKey_hover.svg and
// hideKey_disable.svg in the resource folder. Pressed and disabled share the last one. A single
// arg() call is enough because QString replaces every occurrence of the same marker.
QString toolButtonStyle(const QString& name)
{
    const QString base = QStringLiteral(":/TaveloDeck/resource/") + name;
    return QStringLiteral("QPushButton{ border:null; border-image: url(%1_normal.svg); }"
                          "QPushButton:hover{ border:null; border-image: url(%1_hover.svg); }"
                          "QPushButton:pressed{ border:null; border-image: url(%1_disable.svg); }"
                          "QPushButton:disabled{ border:null; border-image: url(%1_disable.svg); }")
        .arg(base);
}

QPushButton* toolButton(QWidget* parent, const QString& name, const QString& tip)
{
    auto* button = new QPushButton(parent);
    // The name is both the object name and the stem of the icon files, so renaming a button here
    // also changes which pictures it looks for.
    button->setObjectName(name);
    button->setFixedSize(28, 28);
    button->setStyleSheet(toolButtonStyle(name));
    button->setToolTip(tip);
    return button;
}

// The default for m_filePicker, used until setFilePicker() puts another function in its place.
QString pickWithFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                           const QString& filter)
{
    return ::FileChooser::openFileName(parent, caption, folder, filter);
}

void showNotice(QWidget* parent, const QString& text)
{
    // The notice lives on the stack, so run() must be done with it before this function returns.
    ConfirmDialogImpl notice(DialogNotice, parent);
    notice.setObjectName(QStringLiteral("screenSaverNotice"));
    notice.setContent(text);
    ModalDialogRunner::run(&notice);
}

} // namespace

ScreenSaverDlg::ScreenSaverDlg(QWidget* parent)
    : QDialog(parent)
    , m_filePicker(pickWithFileDialog)
{
    // The widgets have to exist first: initConnect() passes their pointers to connect(), and they
    // are null until initWidget() has run.
    initWidget();
    initConnect();
}

void ScreenSaverDlg::initWidget()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setObjectName(QStringLiteral("screenSaverDlg"));
    setStyleSheet(QStringLiteral("QWidget{ background-color: #2A2A2A; }"));
    // Its picture takes the height the bars leave: on a screen lower than 800 x 680 the dialog
    // takes what the free area holds and the picture gives way.
    new ScreenFit::MinimumKeeper(this, QSize(800, 680));

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setFixedHeight(40);
    auto* tools = new QHBoxLayout(m_toolBar);
    tools->setContentsMargins(20, 0, 20, 0);
    tools->addStretch();
    m_displayKeyButton = toolButton(m_toolBar, QStringLiteral("dispKey"), tr("显示按键"));
    // The bar starts with "hide" on show, matching m_displayKeys, which starts true. A hidden
    // widget takes no room in a layout, so the two buttons swap in the same spot.
    m_displayKeyButton->hide();
    tools->addWidget(m_displayKeyButton);
    m_hideKeyButton = toolButton(m_toolBar, QStringLiteral("hideKey"), tr("隐藏按键"));
    tools->addWidget(m_hideKeyButton);
    tools->addSpacing(10);
    m_zoomSlider = new QSlider(Qt::Horizontal, m_toolBar);
    m_zoomSlider->setObjectName(QStringLiteral("zoomSlider"));
    m_zoomSlider->setFixedWidth(150);
    // The slider counts percent, so 5 to 300 stands for zoom 0.05 to 3.0. Raising the minimum
    // moves the value from 0 to 5; as nothing is connected yet, the label does not hear of it.
    m_zoomSlider->setRange(5, 300);
    m_zoomSlider->setSingleStep(5);
    m_zoomSlider->setPageStep(15);
    tools->addWidget(m_zoomSlider);
    tools->addSpacing(10);
    m_alignWidthButton = toolButton(m_toolBar, QStringLiteral("alignWidth"), tr("宽度对齐"));
    tools->addWidget(m_alignWidthButton);
    tools->addSpacing(10);
    m_alignHeightButton = toolButton(m_toolBar, QStringLiteral("alignHeight"), tr("高度对齐"));
    tools->addWidget(m_alignHeightButton);
    tools->addSpacing(10);
    m_resetButton = toolButton(m_toolBar, QStringLiteral("resetImage"), tr("重置图像"));
    tools->addWidget(m_resetButton);
    // Disabling the bar disables every button and the slider in it. setToolsEnabled() lifts this
    // after the first readable picture.
    m_toolBar->setEnabled(false);
    mainLayout->addWidget(m_toolBar);

    m_imageArea = new QWidget(this);
    m_imageArea->setObjectName(QStringLiteral("imageArea"));
    m_imageArea->setStyleSheet(QStringLiteral("QWidget{ background-color: #303030; }"));
    auto* areaLayout = new QVBoxLayout(m_imageArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_imageLabel = new ImageLabel(m_imageArea);
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    areaLayout->addWidget(m_imageLabel);
    m_imageArea->setEnabled(false);
    // Only this row has a stretch factor, so it takes all the height the bars leave: at 800 x 680,
    // the two bars of 40 leave 800 x 600 for the picture.
    mainLayout->addWidget(m_imageArea, 1);

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("bottomBar"));
    m_bottomBar->setFixedHeight(40);
    auto* bottom = new QHBoxLayout(m_bottomBar);
    bottom->setContentsMargins(20, 0, 20, 0);
    m_localImageButton = new QPushButton(tr("本地图像"), m_bottomBar);
    m_localImageButton->setObjectName(QStringLiteral("localImageButton"));
    m_localImageButton->setStyleSheet(QString::fromLatin1(kGreyButtonStyle));
    bottom->addWidget(m_localImageButton);
    bottom->addStretch();
    m_setImageButton = new QPushButton(tr("设置图像"), m_bottomBar);
    m_setImageButton->setObjectName(QStringLiteral("setImageButton"));
    m_setImageButton->setStyleSheet(QString::fromLatin1(kBlueButtonStyle));
    m_setImageButton->setEnabled(false);
    bottom->addWidget(m_setImageButton);
    bottom->addSpacing(20);
    m_cancelButton = new QPushButton(tr("取消"), m_bottomBar);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setStyleSheet(QString::fromLatin1(kGreyButtonStyle));
    bottom->addWidget(m_cancelButton);
    mainLayout->addWidget(m_bottomBar);
}

void ScreenSaverDlg::initConnect()
{
    connect(m_zoomSlider, &QSlider::valueChanged, m_imageLabel, &ImageLabel::slotValueChanged);
    // Label and slider drive each other. A zoom of 1.5 reported by the label sets the slider to
    // 150, which goes back through slotValueChanged(). QSlider emits valueChanged only when its
    // value really changes, so the exchange stops once the number repeats. A zoom outside 0.05 to
    // 3.0 is clamped by the slider's range.
    connect(m_imageLabel, &ImageLabel::sigZoomValueChanged, this, [this](double zoom) {
        m_zoomSlider->setValue(static_cast<int>(zoom * 100));
    });
    connect(m_resetButton, &QPushButton::clicked, m_imageLabel, &ImageLabel::slotResetImage);
    connect(m_alignWidthButton, &QPushButton::clicked, m_imageLabel, &ImageLabel::slotAlignWidth);
    connect(m_alignHeightButton, &QPushButton::clicked, m_imageLabel, &ImageLabel::slotAlignHeight);
    // The choice is stored as well as passed on, so slotSelectImage() can hand it to the label
    // again with the next picture.
    connect(m_displayKeyButton, &QPushButton::clicked, this, [this] {
        m_displayKeyButton->hide();
        m_hideKeyButton->show();
        m_displayKeys = true;
        m_imageLabel->slotDisplaykey(true);
    });
    connect(m_hideKeyButton, &QPushButton::clicked, this, [this] {
        m_displayKeyButton->show();
        m_hideKeyButton->hide();
        m_displayKeys = false;
        m_imageLabel->slotDisplaykey(false);
    });
    connect(m_localImageButton, &QPushButton::clicked, this, &ScreenSaverDlg::slotSelectImage);
    connect(m_setImageButton, &QPushButton::clicked, this, &ScreenSaverDlg::slotApplyBtnClicked);
    // Cancelling leaves m_screenSaverPath untouched, so a caller should read it only after the
    // dialog was accepted.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Parameters and serial go straight to the label and no copy is kept here.
void ScreenSaverDlg::setScreenSaverParam(const ScreenSaverParam& param)
{
    m_imageLabel->setScreenSaverParam(param);
}

void ScreenSaverDlg::setDeviceSerial(const QString& serial)
{
    m_imageLabel->setDeviceSerial(serial);
}

// Switches everything that needs a picture as one group, with a darker area behind the picture
// while enabled. "Local Image" and "Cancel" are left out, so the user can always choose a file or
// leave.
void ScreenSaverDlg::setToolsEnabled(bool enabled)
{
    m_toolBar->setEnabled(enabled);
    m_imageArea->setEnabled(enabled);
    m_imageArea->setStyleSheet(enabled ? QStringLiteral("QWidget{ background-color: #121212; }")
                                       : QStringLiteral("QWidget{ background-color: #303030; }"));
    m_setImageButton->setEnabled(enabled);
}

void ScreenSaverDlg::slotSelectImage()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Calling an empty std::function throws, so a picker that was set to nothing counts as a
    // cancelled choice.
    const QString path = m_filePicker
        ? m_filePicker(this, QStringLiteral("Open"), folder, tr("图像 (*.png *.jpg *.jpeg)"))
        : QString();
    if (path.isEmpty()) {
        qCDebug(lcSettings) << "user unselect image.";
        return;
    }
    // A file that is not a readable picture is refused and the dialog stays as it was: enabling
    // "Set Image" for it would crop nothing and report success.
    if (QImageReader(path).read().isNull()) {
        qCWarning(lcSettings) << "Screen saver picture cannot be read:" << path;
        showNotice(this, tr("无法读取该图像文件。"));
        return;
    }
    setToolsEnabled(true);
    m_imageLabel->slotDisplaykey(m_displayKeys);
    m_imageLabel->setImage(path);
}

void ScreenSaverDlg::slotApplyBtnClicked()
{
    // clipImage() gives the path of the written crop; an empty path means failure.
    const QString path = m_imageLabel->clipImage();
    if (path.isEmpty()) {
        // Nothing was written: keep the dialog open and the previous image in place.
        qCWarning(lcSettings) << "Screen saver image could not be saved";
        showNotice(this, tr("屏保图像保存失败。"));
        return;
    }
    // Stored before accept(), so the path is ready by the time the caller's exec() returns.
    m_screenSaverPath = path;
    auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, nullptr);
    toast->setObjectName(QStringLiteral("screenSaverSetToast"));
    toast->setContent(tr("屏保已成功设置，将在电脑锁定时自动显示。"));
    toast->setAutoClose(2000);
    // exec() holds this slot until the toast has closed, so the dialog itself ends only after the
    // message is gone.
    toast->exec();
    accept();
}
