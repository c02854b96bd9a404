/*
 * Builds a fixed-layout dialog around an ImageLabel, which holds the picture, its zoom and its
 * crop. A picture arrives through chooseImage() and the file picker, or directly through
 * loadImage(), which enables the tools once the file proves readable. The zoom slider and the
 * label keep each other up to date, with signals blocked in one direction. saveImage() asks the
 * label for the crop, keeps the resulting path for the caller and accepts the dialog.
 */
#include "settingsscreensaverdialog.h"
#include <filechooser.h>

#include "imagelabel.h"
#include "screensaverparam.h"
#include "settingslog.h"
#include "settingsslider.h"
#include "settingsstrings.h"
#include "settingstheme.h"
#include "toastdialogimpl.h"

#include <screenfit.h>

#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

// The dialog's icons live in this static library, whose resources register only when asked.
static void initScreenSaverResources()
{
    // The macro must not be used inside a namespace, so this function stays outside the anonymous
    // one below.
    Q_INIT_RESOURCE(screensaver);
}

namespace {
// Returns a button without a parent; the caller must give it one. The object name ties it to the
// dialog's style sheet.
QToolButton *makeToolButton(const QString &iconPath, const QString &toolTip)
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("ssTool"));
    button->setFixedSize(36, 36);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The object name picks the style rule, "ssPill" or "ssSave". The button has no parent until the
// caller sets one.
QPushButton *makePillButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
}  // namespace

SettingsScreenSaverDialog::SettingsScreenSaverDialog(QWidget *parent) : QDialog(parent)
{
    // The static's initializer runs once however many dialogs are made; the comma expression only
    // supplies a value to store.
    static const bool resources = (initScreenSaverResources(), true);
    Q_UNUSED(resources);
    // The default picker, which setFilePicker() can replace.
    m_filePicker = [](QWidget *owner, const QString &caption, const QString &folder, const QString &filter) {
        return ::FileChooser::openFileName(owner, caption, folder, filter);
    };
    buildUi();
}

void SettingsScreenSaverDialog::buildUi()
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Leaves the corners outside the rounded frame see-through; paintEvent() then has to draw the
    // dialog's ground itself.
    setAttribute(Qt::WA_TranslucentBackground);
    // Its parts stand where the picture's frame puts them, on a page of 832 x 602 that scrolls
    // inside the dialog's rounded frame where the screen's free area is lower than that.
    constexpr QSize kPage(832, 602);
    resize(kPage);
    setMaximumSize(kPage);
    new ScreenFit::MinimumKeeper(this, kPage);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ssPage"));
    page->setFixedSize(kPage);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = ScreenFit::scrolling(page, this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    setFont(SettingsTheme::font(14, false));
    setStyleSheet(QStringLiteral(
        "QWidget#ssToolbar { background: #313338; border-radius: 22px; }"
        "QToolButton#ssTool { background: transparent; border: none; border-radius: 18px; }"
        "QToolButton#ssTool:hover { background: #404249; }"
        "QToolButton#ssClose { background: transparent; border: none; border-radius: 12px; }"
        "QToolButton#ssClose:hover { background: #404249; }"
        "QPushButton#ssPill { background: #313338; border: none; border-radius: 16px; color: #FFFFFF; font-size: 14px; }"
        "QPushButton#ssPill:hover { background: #404249; }"
        "QPushButton#ssSave { background: #00FFE6; border: none; border-radius: 16px; color: #65686D; font-size: 14px; }"
        "QPushButton#ssSave:enabled { color: #1E1F22; }"));

    auto *title = new QLabel(SettingsStrings::screenSaverDialogTitle(), page);
    title->setGeometry(0, 19, 832, 32);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(SettingsTheme::font(18, true));
    title->setStyleSheet(QStringLiteral("color: #FFFFFF;"));

    auto *close = new QToolButton(page);
    close->setObjectName(QStringLiteral("ssClose"));
    close->setGeometry(776, 24, 24, 24);
    close->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/settings_screensaver_close.svg")));
    close->setIconSize(QSize(16, 16));
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    auto *frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("ssPreviewFrame"));
    // Centred on the page: 118 + 596 + 118 = 832.
    frame->setGeometry(118, 74, 596, 380);
    frame->setStyleSheet(QStringLiteral(
        "QFrame#ssPreviewFrame { background: transparent; border: 2px solid #404249; border-radius: 8px; }"));

    m_imageLabel = new ImageLabel(frame);
    m_imageLabel->setGeometry(39, 35, 516, 307);
    ScreenSaverParam param;
    param.layoutType = 1;
    // The key grid fills this area exactly: five keys of 196 with four gaps of 60 make 1220, and
    // three keys with two gaps make 708. Change size, spacing and counts together.
    param.screenWidth = 1220;
    param.screenHeight = 708;
    param.keySpacingX = 60;
    param.keySpacingY = 60;
    param.keyWidth = 196;
    param.keyHeight = 196;
    param.rows = 3;
    param.columns = 5;
    m_imageLabel->setScreenSaverParam(param);
    m_imageLabel->setPreviewMode(ImageLabel::PreviewMask);
    m_imageLabel->setPreviewClipSize(QSize(516, 307));
    // The toggled signal is connected further down, so the starting state is passed to the label
    // by hand; the button takes it from the same field.
    m_imageLabel->slotDisplaykey(m_showKeys);

    auto *toolbar = new QWidget(page);
    toolbar->setObjectName(QStringLiteral("ssToolbar"));
    toolbar->setAttribute(Qt::WA_StyledBackground);
    toolbar->setGeometry(152, 478, 528, 44);
    m_keysButton = makeToolButton(QStringLiteral(":/TaveloDeck/resource/settings_screensaver_hidframe.svg"),
                                  SettingsStrings::screenSaverToggleKeysTooltip());
    m_keysButton->setCheckable(true);
    m_keysButton->setChecked(m_showKeys);
    m_alignHeightButton = makeToolButton(QStringLiteral(":/TaveloDeck/resource/settings_screensaver_height.svg"),
                                         SettingsStrings::screenSaverAlignHeightTooltip());
    m_alignWidthButton = makeToolButton(QStringLiteral(":/TaveloDeck/resource/settings_screensaver_width.svg"),
                                        SettingsStrings::screenSaverAlignWidthTooltip());
    m_resetButton = makeToolButton(QStringLiteral(":/TaveloDeck/resource/settings_screensaver_reset.svg"),
                                   SettingsStrings::screenSaverResetImageTooltip());
    // Buttons of 36 px stand at 8, 52, 96 and 140, 8 px apart; the last ends at 176, 8 px before
    // the slider at 184.
    int x = 8;
    for (QToolButton *tool : {m_keysButton, m_alignHeightButton, m_alignWidthButton, m_resetButton}) {
        // setParent() puts a widget at (0, 0) of its new parent, so the move has to follow it.
        tool->setParent(toolbar);
        tool->move(x, 4);
        x += 44;
    }
    m_zoomSlider = new SettingsSlider(toolbar);
    m_zoomSlider->setGeometry(184, 6, 320, 32);
    m_zoomSlider->setValueVisible(false);
    // Percent of the label's zoom factor: 100 stands for 1.0.
    m_zoomSlider->setRange(5, 300);
    m_zoomSlider->setValue(100);

    QPushButton *back = makePillButton(SettingsStrings::screenSaverBackButton(), QStringLiteral("ssPill"));
    m_chooseButton = makePillButton(SettingsStrings::screenSaverChooseImageButton(), QStringLiteral("ssPill"));
    m_saveButton = makePillButton(SettingsStrings::screenSaverSaveButton(), QStringLiteral("ssSave"));
    // The same font the dialog sets, so the measured widths fit the button texts.
    const QFontMetrics metrics(SettingsTheme::font(14, false));
    const int b = qMax(28, metrics.horizontalAdvance(back->text()));
    const int c = qMax(56, metrics.horizontalAdvance(m_chooseButton->text()));
    const int s = qMax(28, metrics.horizontalAdvance(m_saveButton->text()));
    // The three buttons add 40 px each to their text and stand 16 px apart, 152 px in all, which
    // leaves 680 of the page's 832 for texts and margins. With the least widths 28, 56 and 28, z
    // is 284: the buttons span 284 to 352, 368 to 464 and 480 to 548, and 284 px remain on the
    // right.
    const int z = (680 - b - c - s) / 2;
    for (QPushButton *pill : {back, m_chooseButton, m_saveButton})
        pill->setParent(page);
    back->setGeometry(z, 546, b + 40, 32);
    m_chooseButton->setGeometry(z + b + 56, 546, c + 40, 32);
    m_saveButton->setGeometry(z + b + c + 112, 546, s + 40, 32);
    m_saveButton->setEnabled(false);

    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_keysButton, &QToolButton::toggled, this, [this](bool on) {
        // Remembered so that loadImage() can apply the choice again to the next picture.
        m_showKeys = on;
        m_imageLabel->slotDisplaykey(on);
    });
    connect(m_alignHeightButton, &QToolButton::clicked, m_imageLabel, &ImageLabel::slotAlignHeight);
    connect(m_alignWidthButton, &QToolButton::clicked, m_imageLabel, &ImageLabel::slotAlignWidth);
    connect(m_resetButton, &QToolButton::clicked, m_imageLabel, &ImageLabel::slotResetImage);
    connect(m_zoomSlider, &SettingsSlider::valueChanged, m_imageLabel, &ImageLabel::slotValueChanged);
    // A zoom made in the label moves the slider. Without the blocker the slider would send its
    // rounded value back and alter the zoom: 0.456 becomes 46 here and would return as 46 percent.
    // A zoom outside the slider's range leaves the knob at the nearer end.
    connect(m_imageLabel, &ImageLabel::sigZoomValueChanged, this, [this](double zoom) {
        const QSignalBlocker blocker(m_zoomSlider);
        m_zoomSlider->setValue(qRound(zoom * 100));
    });
    connect(m_chooseButton, &QPushButton::clicked, this, &SettingsScreenSaverDialog::chooseImage);
    connect(m_saveButton, &QPushButton::clicked, this, &SettingsScreenSaverDialog::saveImage);

    // Nothing can be edited or saved until loadImage() succeeds; the back, close and choose
    // buttons stay usable.
    setToolsEnabled(false);
    // Holds to the end of the function, so the knob goes to its left end without the label being
    // told of a zoom.
    const QSignalBlocker blocker(m_zoomSlider);
    m_zoomSlider->setValue(5);
}

void SettingsScreenSaverDialog::setDeviceSerial(const QString &serial)
{
    m_imageLabel->setDeviceSerial(serial);
}

// The save button is switched along with the tools, so its enabled state also tells saveImage()
// that a picture has been loaded.
void SettingsScreenSaverDialog::setToolsEnabled(bool enabled)
{
    // The list type is spelled out because the pointers are of different classes, from which none
    // could be deduced.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_keysButton, m_alignHeightButton, m_alignWidthButton,
                                                            m_resetButton, m_zoomSlider, m_imageLabel, m_saveButton})
        widget->setEnabled(enabled);
}

void SettingsScreenSaverDialog::chooseImage()
{
    // setFilePicker() accepts an empty function, and calling one would throw.
    if (!m_filePicker)
        return;
    const QString path =
        m_filePicker(this, SettingsStrings::screenSaverOpenImageTitle(),
                     QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                     SettingsStrings::screenSaverImageFilter());
    // Cancelling keeps the picture loaded before.
    if (path.isEmpty())
        return;
    loadImage(path);
}

bool SettingsScreenSaverDialog::loadImage(const QString &path)
{
    // Only a picture that can be read may be saved; an unreadable file leaves whatever was
    // loaded before in place.
    QImageReader reader(path);
    if (!reader.canRead()) {
        qCWarning(lcSettings) << "Screen-saver picture cannot be read:" << path << reader.errorString();
        showToast(tr("无法读取该图片"));
        return false;
    }
    setToolsEnabled(true);
    m_imageLabel->slotDisplaykey(m_showKeys);
    m_imageLabel->setImage(path);
    return true;
}

void SettingsScreenSaverDialog::saveImage()
{
    // The method is public and can be called without the button, so it checks for a loaded picture
    // itself.
    if (!m_saveButton->isEnabled())
        return;
    const QString path = m_imageLabel->clipImage();
    if (path.isEmpty()) {
        // Nothing was written: say so and let the user try again, rather than confirm a save.
        qCWarning(lcSettings) << "Screen-saver image could not be saved";
        showToast(tr("图片保存失败，请重试"));
        return;
    }
    // Set only after a successful crop, so a failed or cancelled run leaves the path as it was.
    m_savedImagePath = path;
    // accept() runs only after the toast's exec() has returned.
    showToast(SettingsStrings::screenSaverSavedToast());
    accept();
}

void SettingsScreenSaverDialog::showToast(const QString &text)
{
    auto *toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, nullptr);
    toast->setObjectName(QStringLiteral("screenSaverToast"));
    // The toast gets no parent, so this attribute is what frees it after it closes.
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setContent(text);
    toast->setAutoClose(2000);
    toast->exec();
}

void SettingsScreenSaverDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x65, 0x68, 0x6D), 1));
    painter.setBrush(QColor(0x25, 0x26, 0x29));
    // One pixel less in width and height keeps the right and bottom strokes of the 1 px outline
    // inside the widget.
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 10, 10);
}
