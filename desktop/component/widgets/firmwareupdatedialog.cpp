/*
 * Takes the user through a device firmware update: an offer with release notes, an optional
 * warning, a progress ring and a final result. Four pages are built once into one layout, and
 * switchToStage shows the page of the current stage and hides the rest. The dialog transfers
 * nothing itself: a click on the update button ends in updateConfirmed, and the owner then reports
 * back through setProgress, setWarning, setSuccess and setFailure, which change the stage
 * themselves. The stage also decides whether the window may close: while it is Progress, both
 * closeEvent and reject refuse, so the owner has to move on to another stage before the user can
 * leave.
 */
#include "firmwareupdatedialog.h"

#include "otaprogresswidget.h"

#include <otaactivitygate.h>
#include <screenfit.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcFirmwareDialog, "tavelo.firmwaredialog")

namespace {
// The dialog's texts are shared with the desk-clock module's translations.
QString tx(const char *text)
{
    // The context must equal the one given to QT_TRANSLATE_NOOP at the calls: the macro only marks
    // the literal for extraction, and the lookup happens here at run time. Where no translation is
    // installed the source text itself comes back, so the Chinese literals are also the fallback
    // wording.
    return QCoreApplication::translate("TikoraStrTranslations", text);
}

// These paths must match the entries of the resource registered in the constructor. A wrong path
// for an icon drawn by loadSvgAsPixmap does not stop the dialog: it logs a warning and leaves the
// icon's space empty.
const char kIconCenter[] = ":/TaveloDeck/resource/firmware_update/ic_firmware_icon_center.svg";
const char kIconWarning[] = ":/TaveloDeck/resource/firmware_update/ic_firmware_warning.svg";
const char kIconSuccess[] = ":/TaveloDeck/resource/firmware_update/ic_update_succ.svg";
const char kIconFailure[] = ":/TaveloDeck/resource/firmware_update/ic_update_fail.svg";
const char kProgressBackground[] = ":/TaveloDeck/resource/firmware_update/ic_progress_bg.svg";

QString titleStyle(const QString &color = QStringLiteral("#FFFFFF"))
{
    return QStringLiteral("font-family: 'SF Pro Text', 'Microsoft YaHei'; font-weight: 600; font-size: 16px; "
                          "line-height: 22px; color: %1; background: transparent; border: none; margin: 0; padding: 0;")
        .arg(color);
}

QString subtitleStyle(const QString &color = QStringLiteral("#A6A6A6"))
{
    return QStringLiteral("font-family: 'SF Pro Text', 'Microsoft YaHei'; font-weight: 400; font-size: 13px; "
                          "line-height: 20px; color: %1; background: transparent; border: none; margin: 0; padding: 0;")
        .arg(color);
}

// The four values are filled in by a single arg() call, in the order normal background, text,
// hover background, pressed background. The pressed rule has to follow the hover rule: a button
// held down under the cursor matches both, and between equally specific rules the later one wins.
QString buttonStyle(const QString &background, const QString &text, const QString &hover, const QString &pressed)
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; font-family: 'SF Pro Text', 'Microsoft YaHei'; "
                          "font-weight: 600; font-size: 14px; line-height: 20px; border: none; border-radius: 8px; "
                          "padding: 6px 16px; margin: 0; }"
                          "QPushButton:hover { background-color: %3; }"
                          "QPushButton:pressed { background-color: %4; }")
        .arg(background, text, hover, pressed);
}

QString greenBtnStyle(const QString &background = QStringLiteral("#00FFE6"), const QString &text = QStringLiteral("#1E1F22"),
                      const QString &disabledBackground = QStringLiteral("#404249"),
                      const QString &disabledText = QStringLiteral("#A6A6A6"))
{
    // The second arg() applies only to the disabled rule's own literal, before the two strings are
    // joined, so its %1 and %2 are not those of buttonStyle. The rule stands last so that it
    // prevails over the ones before it.
    return buttonStyle(background, text, QStringLiteral("#33FFEE"), QStringLiteral("#00CCB8"))
        + QStringLiteral("QPushButton:disabled { background-color: %1; color: %2; }").arg(disabledBackground, disabledText);
}

// Builds only the upper half of the centring: a stretch above the content. The caller must append
// its widgets and then a stretch of 1, or the content sinks to the bottom. The 40 pixel bottom
// margin lifts the centred block by 20 pixels above the true middle. Callers cast page->layout()
// to QVBoxLayout without a check, so the layout type here must stay the same.
QWidget *createCenteredPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 40);
    layout->setSpacing(0);
    layout->addStretch(1);
    page->setStyleSheet(QStringLiteral("background: transparent;"));
    return page;
}

// The text block of the warning, progress and result pages: a title and a wrapped message.
QWidget *createTextBlock(QWidget *parent, QLabel *&title, QLabel *&message)
{
    auto *block = new QWidget(parent);
    block->setStyleSheet(QStringLiteral("background: transparent;"));
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(60, 0, 60, 0);
    layout->setSpacing(8);
    title = new QLabel(block);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(titleStyle());
    message = new QLabel(block);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setStyleSheet(subtitleStyle());
    layout->addWidget(title);
    layout->addWidget(message);
    return block;
}
}  // namespace

FirmwareUpdateDialog::FirmwareUpdateDialog(DeviceType type, QWidget *parent) : QDialog(parent), m_deviceType(type)
{
    // Registers the icons explicitly, which Qt needs when a resource is linked in from a static
    // library, as the linker may otherwise drop it. It has to come before setupUi, whose pages
    // load their SVG files while they are being built.
    Q_INIT_RESOURCE(firmwareupdatedialog);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    resize(760, 610);
    setWindowTitle(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","固件升级")));
    setupUi();
    // Its whole 760 x 610 where the screen's free area holds it; below that its page scrolls.
    new ScreenFit::MinimumKeeper(this, QSize(760, 610));
    // Must follow setupUi, because switchToStage uses all four page pointers.
    switchToStage(Confirm);
}

// The build functions create each page with the dialog as parent; adding it to this layout moves
// it under the inner pages widget, which is what scrolls on a small screen. All four pages share
// the one column with equal stretch, so the single visible page gets the whole area.
void FirmwareUpdateDialog::setupUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *pages = new QWidget;
    outer->addWidget(ScreenFit::scrolling(pages, this));
    auto *layout = new QVBoxLayout(pages);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_confirmPage = buildConfirmPage();
    m_warningPage = buildWarningPage();
    m_progressPage = buildProgressPage();
    m_resultPage = buildResultPage();
    layout->addWidget(m_confirmPage, 1);
    layout->addWidget(m_warningPage, 1);
    layout->addWidget(m_progressPage, 1);
    layout->addWidget(m_resultPage, 1);
    m_warningPage->hide();
    m_progressPage->hide();
    m_resultPage->hide();
    // The selector names the class so that the dark background stays on the dialog instead of
    // passing to its children; the transparent pages let it show through. The name in the string
    // has to follow if the class is renamed.
    setStyleSheet(QStringLiteral("FirmwareUpdateDialog {  background-color: %1;}").arg(QStringLiteral("#252629")));
}

// The notes area is the only part with a stretch and takes the height the fixed parts leave.
// Margins of 32 and 60, the icon's 152, three gaps of 24 and the button's 32 add up to 348, so a
// page 608 pixels high has 260 left for the headline block and the notes together.
QWidget *FirmwareUpdateDialog::buildConfirmPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 32, 0, 60);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);

    auto *icon = new QLabel(page);
    icon->setFixedSize(152, 152);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(loadSvgAsPixmap(QString::fromLatin1(kIconCenter), 152, 152));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    auto *header = new QWidget(page);
    header->setStyleSheet(QStringLiteral("background: transparent; margin: 0; padding: 0;"));
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(60, 0, 60, 0);
    headerLayout->setSpacing(8);
    m_headline = new QLabel(header);
    m_headline->setAlignment(Qt::AlignCenter);
    m_headline->setWordWrap(true);
    m_headline->setStyleSheet(titleStyle());
    m_version = new QLabel(header);
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setStyleSheet(subtitleStyle());
    headerLayout->addWidget(m_headline);
    headerLayout->addWidget(m_version);
    layout->addWidget(header);
    layout->addSpacing(24);

    auto *scrollRow = new QHBoxLayout;
    scrollRow->setContentsMargins(60, 0, 60, 0);
    scrollRow->setSpacing(0);
    auto *scroll = new QScrollArea(page);
    // The content follows the width of the viewport, so the labels wrap and long notes grow
    // downwards only. The scroll bars are hidden, but the mouse wheel still scrolls.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFrameShadow(QFrame::Plain);
    scroll->setLineWidth(0);
    scroll->setMidLineWidth(0);
    scroll->viewport()->setStyleSheet(QStringLiteral("margin: 0; padding: 0;"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                         "QScrollArea > QWidget > QWidget { background: transparent; }"
                                         "QScrollBar:vertical {  background: transparent; width: 0px;}"));
    auto *content = new QWidget(scroll);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    auto *notesHeading = new QLabel(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","版本描述")), content);
    notesHeading->setStyleSheet(titleStyle());
    m_content = new QLabel(content);
    m_content->setWordWrap(true);
    m_content->setStyleSheet(subtitleStyle());
    auto *tipsHeading = new QLabel(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","提示")), content);
    tipsHeading->setStyleSheet(titleStyle());
    m_tipsLabel = new QLabel(content);
    m_tipsLabel->setWordWrap(true);
    m_tipsLabel->setStyleSheet(subtitleStyle());
    contentLayout->addWidget(notesHeading);
    contentLayout->addSpacing(12);
    contentLayout->addWidget(m_content);
    contentLayout->addSpacing(12);
    contentLayout->addWidget(tipsHeading);
    contentLayout->addSpacing(12);
    contentLayout->addWidget(m_tipsLabel);
    contentLayout->addStretch();
    scroll->setWidget(content);
    scrollRow->addWidget(scroll);
    layout->addLayout(scrollRow, 1);
    layout->addSpacing(24);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    m_updateButton = new QPushButton(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","更新")), page);
    m_updateButton->setObjectName(QStringLiteral("updateButton"));
    m_updateButton->setFixedSize(320, 32);
    m_updateButton->setCursor(Qt::PointingHandCursor);
    m_updateButton->setStyleSheet(greenBtnStyle());
    buttonRow->addWidget(m_updateButton, 0, Qt::AlignHCenter);
    layout->addLayout(buttonRow);
    page->setStyleSheet(QStringLiteral("background: transparent; margin: 0; padding: 0;"));
    connect(m_updateButton, &QPushButton::clicked, this, &FirmwareUpdateDialog::onUpdateClicked);
    return page;
}

QWidget *FirmwareUpdateDialog::buildWarningPage()
{
    QWidget *page = createCenteredPage(this);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    auto *icon = new QLabel(page);
    icon->setFixedSize(152, 152);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: transparent; border: none; margin: 0; padding: 0;"));
    icon->setPixmap(loadSvgAsPixmap(QString::fromLatin1(kIconWarning), 152, 152));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(40);
    layout->addWidget(createTextBlock(page, m_warningTitle, m_warningMessage));
    layout->addSpacing(40);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(60, 0, 60, 0);
    row->setSpacing(0);
    m_warningButton = new QPushButton(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","确认")), page);
    m_warningButton->setObjectName(QStringLiteral("warningConfirmButton"));
    m_warningButton->setFixedHeight(32);
    m_warningButton->setCursor(Qt::PointingHandCursor);
    m_warningButton->setStyleSheet(
        buttonStyle(QStringLiteral("#FFFFFF"), QStringLiteral("#1E1F22"), QStringLiteral("#E0E0E0"), QStringLiteral("#CCCCCC")));
    row->addWidget(m_warningButton, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    // Returns to the offer instead of closing, so the user can press the update button again, and
    // the battery level known at that moment is then tested afresh.
    connect(m_warningButton, &QPushButton::clicked, this, [this] { switchToStage(Confirm); });
    return page;
}

QWidget *FirmwareUpdateDialog::buildProgressPage()
{
    QWidget *page = createCenteredPage(this);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    m_progress = new OtaProgressWidget(page);
    m_progress->setObjectName(QStringLiteral("progressRing"));
    m_progress->setBackgroundImage(QString::fromLatin1(kProgressBackground));
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addSpacing(40);
    layout->addWidget(createTextBlock(page, m_progressTitle, m_progressMessage));
    layout->addStretch(1);
    return page;
}

QWidget *FirmwareUpdateDialog::buildResultPage()
{
    QWidget *page = createCenteredPage(this);
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    m_resultIcon = new QLabel(page);
    m_resultIcon->setFixedSize(152, 152);
    m_resultIcon->setAlignment(Qt::AlignCenter);
    m_resultIcon->setStyleSheet(QStringLiteral("background: transparent; border: none; margin: 0; padding: 0;"));
    // A neutral picture that stands until setSuccess or setFailure puts in the icon of the
    // outcome.
    m_resultIcon->setPixmap(loadSvgAsPixmap(QString::fromLatin1(kIconCenter), 152, 152));
    layout->addWidget(m_resultIcon, 0, Qt::AlignHCenter);
    layout->addSpacing(40);
    layout->addWidget(createTextBlock(page, m_resultTitle, m_resultMessage));
    layout->addSpacing(40);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(60, 0, 60, 0);
    row->setSpacing(0);
    // Created without text, colours or a click handler; prepareResultButton supplies all three
    // each time an outcome is shown.
    m_resultButton = new QPushButton(page);
    m_resultButton->setObjectName(QStringLiteral("resultButton"));
    m_resultButton->setFixedHeight(32);
    m_resultButton->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_resultButton, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

void FirmwareUpdateDialog::setDeviceName(const QString &name)
{
    m_deviceName = name;
    // The placeholder is filled after the translation lookup, since the lookup key is the text
    // with %1 in it. Each translation therefore has to keep the %1.
    m_headline->setText(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","%1 有新版本固件可更新")).arg(name));
}

void FirmwareUpdateDialog::setNewVersion(const QString &version)
{
    m_newVersion = version;
    m_version->setText(QStringLiteral("Version: %1").arg(version));
}

void FirmwareUpdateDialog::setCurrentVersion(const QString &version) { m_currentVersion = version; }

void FirmwareUpdateDialog::setUpdateContent(const QString &text)
{
    m_updateContent = text;
    m_content->setText(text);
}

void FirmwareUpdateDialog::setTips(const QString &text)
{
    m_tips = text;
    m_tipsLabel->setText(text);
}

// The level is read only when the update button is clicked. A later call does not change a warning
// that is already on screen.
void FirmwareUpdateDialog::setBatteryLevel(int percent) { m_batteryLevel = percent; }

void FirmwareUpdateDialog::setChainMode(bool on) { m_chainMode = on; }

// Brings up the progress page by itself, from whatever stage the dialog is in, so no separate
// start call is needed. From then on the window refuses to close until another stage is set.
// Values are clamped to the percent range: -5 becomes 0 and 150 becomes 100.
void FirmwareUpdateDialog::setProgress(int percent)
{
    if (m_stage != Progress)
        switchToStage(Progress);
    m_progress->setValue(qBound(0, percent, 100));
}

// Sets the text only and does not change the stage, so title and message can be prepared before
// the first setProgress.
void FirmwareUpdateDialog::setProgressTitle(const QString &text) { m_progressTitle->setText(text); }

void FirmwareUpdateDialog::setProgressMessage(const QString &text) { m_progressMessage->setText(text); }

// Can be called from any stage. Coming from Progress, it makes the window closable again, and the
// page's button leads back to the offer.
void FirmwareUpdateDialog::setWarning(const QString &title, const QString &message)
{
    switchToStage(Warning);
    m_warningTitle->setText(title);
    m_warningMessage->setText(message);
}

void FirmwareUpdateDialog::setSuccess()
{
    switchToStage(Success);
    m_resultTitle->setText(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级成功")));
    // The result page is shared with setFailure, so a message left by an earlier failure has to be
    // removed.
    m_resultMessage->clear();
    m_resultIcon->setPixmap(loadSvgAsPixmap(QString::fromLatin1(kIconSuccess), 152, 152));
    prepareResultButton();
}

void FirmwareUpdateDialog::setFailure(const QString &message)
{
    qCDebug(lcFirmwareDialog).noquote() << "FirmwareUpdateDialog::setFailure " << message;
    switchToStage(Failure);
    m_resultTitle->setText(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级失败")));
    // An empty message falls back to a general text asking the user to try again, so the failure
    // page is never without an explanation.
    m_resultMessage->setText(message.isEmpty() ? tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","当前固件无法完成升级,请重新尝试；")) : message);
    m_resultIcon->setPixmap(loadSvgAsPixmap(QString::fromLatin1(kIconFailure), 152, 152));
    prepareResultButton();
}

void FirmwareUpdateDialog::prepareResultButton()
{
    // Both outcomes may be shown in turn; the button must accept the dialog exactly once.
    m_resultButton->disconnect();
    m_resultButton->setText(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","确认")));
    m_resultButton->setStyleSheet(greenBtnStyle());
    connect(m_resultButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The one place that changes m_stage, which keeps the visible page and the closing rules in step.
// Success and Failure share the result page and differ only in what their setters fill in.
void FirmwareUpdateDialog::switchToStage(Stage stage)
{
    m_stage = stage;
    m_confirmPage->setVisible(stage == Confirm);
    m_warningPage->setVisible(stage == Warning);
    m_progressPage->setVisible(stage == Progress);
    m_resultPage->setVisible(stage == Success || stage == Failure);
}

void FirmwareUpdateDialog::onUpdateClicked()
{
    m_confirmed = true;
    // The level is a whole percentage, so this matches the 30% named in the warning: 30 goes
    // ahead, 29 shows the warning.
    if (m_batteryLevel > 29) {
        // The gate is acquired before the signal goes out, because directly connected slots run
        // inside the emit and may begin the update at once. The dialog passes itself as the
        // holder. The stage stays at Confirm here; it changes with the owner's first setProgress.
        OtaActivityGate::instance()->acquire(this);
        emit updateConfirmed();
        return;
    }
    setWarning(tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","升级提示")), tx(QT_TRANSLATE_NOOP("TikoraStrTranslations","设备电量低于30%。请先充电后再尝试升级。")));
}

void FirmwareUpdateDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject(), which outside the Progress stage closes the
    // window. Stopping the key here means a stray Escape cannot dismiss the dialog at any stage.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Handles the window's close button as well as reject(), which comes here through close(). Once
// the update button has been clicked, closing no longer emits updateCancelled. Leaving this way
// gives the result Rejected, even on the success page; the result button gives Accepted.
void FirmwareUpdateDialog::closeEvent(QCloseEvent *event)
{
    if (m_stage == Progress) {
        event->ignore();
        return;
    }
    if (!m_confirmed)
        emit updateCancelled();
    // The dialog's own reject() closes the window, so the standard rejection is done here.
    QDialog::reject();
    event->accept();
}

// Goes through close() so that a programmatic rejection obeys the same rules as the close button
// and can emit updateCancelled too. closeEvent must therefore call QDialog::reject() by its
// qualified name: the virtual call would lead back here, not finish the dialog.
void FirmwareUpdateDialog::reject()
{
    if (m_stage == Progress)
        return;
    close();
}

// The getters read the widgets rather than the stored members, so they return the text as
// displayed: after setNewVersion("1.2.0"), versionText() gives "Version: 1.2.0". A label whose
// setter has not run yet gives an empty string.
int FirmwareUpdateDialog::progress() const { return m_progress->value(); }
QString FirmwareUpdateDialog::headline() const { return m_headline->text(); }
QString FirmwareUpdateDialog::versionText() const { return m_version->text(); }
QString FirmwareUpdateDialog::progressTitle() const { return m_progressTitle->text(); }
QString FirmwareUpdateDialog::progressMessage() const { return m_progressMessage->text(); }
QString FirmwareUpdateDialog::warningTitle() const { return m_warningTitle->text(); }
QString FirmwareUpdateDialog::warningMessage() const { return m_warningMessage->text(); }
QString FirmwareUpdateDialog::resultTitle() const { return m_resultTitle->text(); }
QString FirmwareUpdateDialog::resultMessage() const { return m_resultMessage->text(); }

// Draws the SVG scaled to the full width and height given. An unreadable file gives a null pixmap,
// which a label shows as nothing; the icon labels have a fixed size, so the page keeps its
// arrangement.
QPixmap FirmwareUpdateDialog::loadSvgAsPixmap(const QString &path, int width, int height) const
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        qCWarning(lcFirmwareDialog, "FirmwareUpdateDialog: Failed to load SVG: %s", qPrintable(path));
        return QPixmap();
    }
    QPixmap pixmap(width, height);
    // A new pixmap holds undefined pixels, so without this the areas the SVG leaves unpainted
    // could show garbage instead of the dialog's background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return pixmap;
}
