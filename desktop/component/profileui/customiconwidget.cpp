/*
 * Runs the icon editor: the image label crops, the slider zooms, and the preview label shows the
 * result. Still pictures and GIFs take separate paths, chosen by m_isGif. For a still picture, the
 * crops that the image label emits land in the preview label, and saving writes that pixmap to a
 * file. For a GIF, a QMovie plays in the preview, zooming and dragging are off, and saving hands
 * on the original path. The save button follows updateSaveEnabled(), which has to run after each
 * change of the picture or the processing state.
 */
#include "customiconwidget.h"

#include "datapaths.h"
#include "profiledialogs.h"
#include "profileuilog.h"
#include "tvimagelabel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {
// The name is constant, so a save replaces the file of the one before; a receiver of sigSaveImage
// can rely on the content only until the next save.
const char kSaveName[] = "f77053bd-5f18-4632-ad84-b087101d9947";

// The fixed geometry for one icon type. The radius rounds the crop's corners, and the bound is the
// file size in bytes that a picture must stay below.
struct TypeSizes
{
    QSize dialog, frame, panel, view, preview, sliderCell, buttonCell, slider, buttonRow;
    int radius;
    qint64 bound;
};

// The values are matched to the members by position, so the order in TypeSizes matters. They also
// depend on each other: the frame is the view plus a 1 pixel border on each side (288 + 2 = 290),
// and the 100 left margin plus frame and panel fill the dialog's width (100 + 290 + 240 = 630, or
// 100 + 454 + 378 = 932). The bounds are 500 and 300 times 1024 bytes.
TypeSizes sizesFor(CustomIconWidget::IconType type)
{
    if (type == CustomIconWidget::SmallWindowImage)
        return {{932, 552}, {454, 198}, {378, 198}, {452, 196}, {180, 78}, {454, 24}, {378, 24}, {320, 24},
                {454, 32}, 20, 512000};
    return {{630, 552}, {290, 290}, {240, 290}, {288, 288}, {72, 72}, {290, 24}, {240, 24}, {290, 24},
            {290, 32}, 30, 307200};
}

// The row is returned without a parent; the caller gives it an owner through addLayout() or
// setLayout().
QHBoxLayout* centredRow(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}
} // namespace

CustomIconWidget::CustomIconWidget(QWidget* parent) : QDialog(parent)
{
    // The widgets must exist before createConnect() uses them, and the last call sets the save
    // button's first state.
    creatWidget();
    createConnect();
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::ApplicationModal);
    updateSaveEnabled();
}

CustomIconWidget::~CustomIconWidget() = default;

void CustomIconWidget::creatWidget()
{
    // The style sheet below selects the dialog by this name, which keeps its background from
    // spreading to the children.
    setObjectName(QStringLiteral("CustomIconWidget"));
    setFixedSize(630, 552);
    setStyleSheet(QStringLiteral("QDialog#CustomIconWidget{background: #18191B;} QLabel{font-size: 14px;}"));

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(100, 30, 0, 58);
    m_layout->setSpacing(0);

    m_title = new QLabel(tr("修改图标"), this);
    m_title->setStyleSheet(QStringLiteral("font-weight: 700; line-height: 22px; color: #FFFFFF;"));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    m_layout->addLayout(titleRow);
    m_layout->addSpacing(30);
    m_layout->addStretch();

    m_imageFrame = new QFrame(this);
    m_imageFrame->setObjectName(QStringLiteral("imageFrame"));
    m_imageFrame->setStyleSheet(QStringLiteral("QFrame#imageFrame{border: 1px solid #00FFE6; background: transparent;}"));
    m_imageLabel = new TvImageLabel(m_imageFrame);
    auto* frameLayout = new QHBoxLayout(m_imageFrame);
    // The margin leaves the 1 pixel frame border visible around the image.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(m_imageLabel, 1, Qt::AlignCenter);

    m_previewPanel = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(m_previewPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    m_previewLabel = new QLabel(m_previewPanel);
    // Scaling affects only the drawing: pixmap() still returns the crop in the size it was set,
    // and saveImage() relies on that.
    m_previewLabel->setScaledContents(true);
    auto* box = centredRow(m_previewLabel);
    box->setContentsMargins(1, 1, 1, 1);
    panelLayout->addLayout(box);
    panelLayout->addSpacing(10);
    m_previewCaption = new QLabel(tr("图标预览"), m_previewPanel);
    m_previewCaption->setStyleSheet(QStringLiteral("font-weight: 860; line-height: 22px; color: #FFFFFF;"));
    panelLayout->addLayout(centredRow(m_previewCaption));
    panelLayout->addStretch();

    auto* editorRow = new QHBoxLayout;
    editorRow->setContentsMargins(0, 0, 0, 0);
    editorRow->setSpacing(0);
    editorRow->addWidget(m_imageFrame);
    editorRow->addWidget(m_previewPanel);
    editorRow->addStretch();
    m_layout->addLayout(editorRow);
    m_layout->addSpacing(17);
    m_layout->addStretch();

    auto* sliderRowWidget = new QWidget(this);
    sliderRowWidget->setStyleSheet(QStringLiteral(
        "QPushButton{font-weight: 860; line-height: 22px; color: #00FFE6; background: transparent;"
        "padding: 5px 16px; border-radius: 8px; border: none;}"
        "QSlider::handle:horizontal{background: #FFFFFF; width: 14px; height: 14px; border-radius: 7px;"
        "margin: -5px 0px;}"
        "QSlider::groove:horizontal{background: #FFFFFF; height: 4px; border-radius: 2px;}"
        "QSlider::sub-page:horizontal{background: #00FFE6; border-radius: 2px;}"
        "QSlider::add-page:horizontal{background: #FFFFFF; border-radius: 2px;}"));
    auto* sliderRow = new QHBoxLayout(sliderRowWidget);
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->setSpacing(0);
    m_sliderCell = new QWidget(sliderRowWidget);
    m_slider = new TvSlider(Qt::Horizontal, m_sliderCell);
    m_slider->setRange(10, 100);
    // The signals are not connected yet, so this start value does not reach the image label.
    m_slider->setValue(10);
    m_slider->setSingleStep(1);
    auto* sliderCellLayout = centredRow(m_slider);
    m_sliderCell->setLayout(sliderCellLayout);
    m_buttonCell = new QWidget(sliderRowWidget);
    m_reupload = new QPushButton(tr("重新上传"), m_buttonCell);
    m_buttonCell->setLayout(centredRow(m_reupload));
    sliderRow->addWidget(m_sliderCell);
    sliderRow->addWidget(m_buttonCell);
    m_layout->addWidget(sliderRowWidget);
    m_layout->addSpacing(37);
    m_layout->addStretch();

    m_buttonRow = new QWidget(this);
    m_buttonRow->setStyleSheet(QStringLiteral(
        "QPushButton{font-weight: 600; line-height: 20px; color: #1E1F22; background: #00FFE6;"
        "padding: 6px 16px; border-radius: 8px; border: none;}"
        "QPushButton:hover{background: #00FFC6;}"));
    auto* buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    m_save = new QPushButton(tr("保存"), m_buttonRow);
    m_cancel = new QPushButton(tr("取消"), m_buttonRow);
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setFixedHeight(32);
        button->setMinimumWidth(124);
    }
    m_save->setDefault(true);
    m_save->setAutoDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    m_layout->addWidget(m_buttonRow, 0, Qt::AlignLeft);
    m_layout->addStretch();

    for (QWidget* widget : {static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_reupload),
                            static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_cancel)})
        setPointingHandCursor(widget);
    // Comes last because it sizes widgets from all the rows above.
    setType(SquareIcon);
}

// Slider and image label drive each other: a slider move sets the zoom, and a zoom reported by the
// label moves the slider. The loop ends because QSlider emits valueChanged only when its value
// really changes. The reported zoom loses its fraction on the way (37.8 becomes 37) and is clamped
// to the slider's range of 10 to 100.
void CustomIconWidget::createConnect()
{
    connect(m_slider, &QSlider::valueChanged, m_imageLabel, &TvImageLabel::setZoom);
    connect(m_reupload, &QPushButton::clicked, this, &CustomIconWidget::onSelect);
    connect(m_save, &QPushButton::clicked, this, &CustomIconWidget::onSave);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_imageLabel, &TvImageLabel::sigCurrentImage, this, [this](const QPixmap& pixmap) {
        // While a GIF is open the preview label belongs to the movie, and a still frame set here
        // would replace it.
        if (!m_isGif)
            m_previewLabel->setPixmap(pixmap);
    });
    connect(m_imageLabel, &TvImageLabel::sigCurrentZoomValue, this,
            [this](double value) { m_slider->setValue(int(value)); });
}

void CustomIconWidget::setType(IconType type)
{
    m_iconType = type;
    const TypeSizes sizes = sizesFor(type);
    setFixedSize(sizes.dialog);
    m_imageFrame->setFixedSize(sizes.frame);
    m_previewPanel->setFixedSize(sizes.panel);
    m_imageLabel->setFixedSize(sizes.view);
    m_imageLabel->setCornerRadius(unsigned(sizes.radius));
    m_previewLabel->setFixedSize(sizes.preview);
    m_sliderCell->setFixedSize(sizes.sliderCell);
    m_buttonCell->setFixedSize(sizes.buttonCell);
    m_slider->setFixedSize(sizes.slider);
    m_buttonRow->setFixedSize(sizes.buttonRow);
}

void CustomIconWidget::setPointingHandCursor(QWidget* widget)
{
    if (widget)
        widget->setCursor(Qt::PointingHandCursor);
}

// "temp/" is appended directly, so this relies on dataRoot() ending with a separator. onSave()
// creates the same folder before writing.
QString CustomIconWidget::saveFilePath()
{
    return DataPaths::dataRoot() + QStringLiteral("temp/") + QLatin1String(kSaveName) + QStringLiteral(".png");
}

// The movie is deleted later, not at once, because the preview label still refers to it until
// setMovie(nullptr). That call also clears a still pixmap, so both setImage() versions run this
// before loading; afterwards it would wipe the new preview.
void CustomIconWidget::dropPreviewMovie()
{
    if (m_previewMovie) {
        m_previewMovie->stop();
        m_previewMovie->deleteLater();
        m_previewMovie = nullptr;
    }
    m_previewLabel->setMovie(nullptr);
    m_imageLabel->clearAnimatedImage();
}

// Leaves m_isGif and m_imagePath alone, so an open GIF can still be saved after its preview has
// stopped.
void CustomIconWidget::stopGifPreview()
{
    dropPreviewMovie();
}

void CustomIconWidget::setImage(const QString& path)
{
    dropPreviewMovie();
    m_imagePath = path;
    // Decided by the last suffix alone, in either case: "a.GIF" is a GIF, "a.gif.png" is not. It
    // must be set before the picture is loaded, since the sigCurrentImage handler reads it.
    m_isGif = QFileInfo(path).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    m_lastDir = QFileInfo(path).absolutePath();
    if (m_isGif)
        m_imageLabel->setAnimatedImage(path);
    else
        m_imageLabel->setImage(path);
    m_slider->setEnabled(!m_isGif);
    m_imageLabel->setInteractionEnabled(!m_isGif);
    if (m_isGif) {
        m_previewMovie = new QMovie(path, QByteArray("GIF"), m_previewLabel);
        m_previewLabel->setMovie(m_previewMovie);
        m_previewMovie->start();
    }
    updateSaveEnabled();
}

// A pixmap has no file behind it, so the path and the folder for the next file dialog are cleared,
// and the picture is treated as a still one.
void CustomIconWidget::setImage(const QPixmap& pixmap)
{
    dropPreviewMovie();
    m_isGif = false;
    m_imagePath.clear();
    m_lastDir.clear();
    m_imageLabel->setImage(pixmap);
    m_slider->setEnabled(true);
    m_imageLabel->setInteractionEnabled(true);
    updateSaveEnabled();
}

// Brackets the preparation of a GIF outside this dialog. Passing true empties the editor and
// blocks saving. Passing false lifts the block, but the save button stays off until setImage()
// supplies a path, because the old one was cleared. Either value leaves the dialog in GIF mode;
// setImage() with a still picture ends that mode but does not reset the processing flag.
void CustomIconWidget::setGifProcessing(bool processing)
{
    m_isGif = true;
    m_gifProcessing = processing;
    m_slider->setEnabled(false);
    m_imageLabel->setInteractionEnabled(false);
    if (processing) {
        dropPreviewMovie();
        m_imagePath.clear();
        m_previewLabel->clear();
        m_imageLabel->setImage(QPixmap());
    }
    updateSaveEnabled();
}

void CustomIconWidget::updateSaveEnabled()
{
    // Without a picture there is nothing to save: an empty crop would make the icon invisible.
    const bool hasPicture = m_isGif ? !m_imagePath.isEmpty() : m_imageLabel->hasImage();
    // For a GIF the path counts, since the file itself is handed on; for a still picture the image
    // label's content does.
    m_save->setEnabled(!m_gifProcessing && hasPicture);
}

// The bound is exclusive and depends on the current type, so call setType() first: as a
// SquareIcon, 307199 bytes pass and 307200 do not. QFileInfo reports 0 for a missing file, so this
// does not test existence.
bool CustomIconWidget::pixmapSizeIsValid(const QString& path) const
{
    const qint64 size = QFileInfo(path).size();
    qCDebug(lcProfileUi) << "[CustomIconWidget] pixmap szie =" << size;
    return size < sizesFor(m_iconType).bound;
}

void CustomIconWidget::onSelect()
{
    const QString path = ProfileDialogs::openFileName(
        this, QStringLiteral("Open"), m_lastDir,
        tr("图像") + QStringLiteral(" (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)"));
    // Moves the keyboard focus from the upload button to saving. An empty or non-existing path
    // then leaves the current picture as it is.
    m_save->setFocus();
    if (!path.isEmpty() && QFileInfo::exists(path))
        setImage(path);
}

void CustomIconWidget::onSave()
{
    if (m_isGif) {
        if (!m_save->isEnabled())
            return;
        // The file may have disappeared since it was loaded; then nothing is emitted and the
        // dialog stays open for another choice.
        if (QFileInfo::exists(m_imagePath)) {
            emit sigSaveImage(m_imagePath);
            accept();
        }
        return;
    }
    if (!m_imageLabel->hasImage()) {
        qCWarning(lcProfileUi) << "[CustomIconWidget] no picture to save, the icon is kept";
        return;
    }
    const QString folder = DataPaths::dataRoot() + QStringLiteral("temp/");
    if (!QDir().mkpath(folder)) {
        qCDebug(lcProfileUi) << "[CustomIconWidget::onSave] Failed to creat Dir:" << folder;
        return;
    }
    saveImage(saveFilePath());
    accept();
}

// Writes the crop last shown in the preview. A square icon is scaled to fit 196 x 196 with its
// proportions kept, so 288 x 288 becomes 196 x 196; a SmallWindowImage keeps the size of its crop.
void CustomIconWidget::saveImage(const QString& path)
{
    QPixmap picture = m_previewLabel->pixmap();
    if (picture.isNull())
        qCDebug(lcProfileUi) << "[CustomIconWidget] pixmap is null:";
    if (m_iconType != SmallWindowImage && !picture.isNull())
        picture = picture.scaled(196, 196, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QSaveFile file(path);
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    // QSaveFile replaces the target only in commit(), so when an earlier step fails the chain
    // stops and the previous file survives. A path without a suffix is written as PNG.
    const bool saved = !picture.isNull() && file.open(QIODevice::WriteOnly)
                       && picture.save(&file, format.isEmpty() ? "PNG" : format.constData()) && file.commit();
    if (!saved) {
        qCDebug(lcProfileUi) << "[CustomIconWidget] failed to save pixmap";
        return;
    }
    emit sigSaveImage(path);
}
