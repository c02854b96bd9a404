/*
 * Turns a dialog type into a finished message box. The constructor runs createLayout, whose switch
 * picks blocks, gaps, window size, colours and texts by m_type; the create overrides it calls let
 * BaseDialog make each widget and then adjust size and style for the same type. A new type
 * therefore has to be considered both in that switch and in the width and style choices of the
 * overrides. Later calls of setContent and setCheckBoxText replace texts and fit the heights
 * again. The two buttons end the dialog through accept and reject.
 */
#include "confirmdialogimpl.h"

#include "common.h"
#include "destructivecommand.h"
#include "qborderwidget.h"
#include "widgetkitlog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Decides one thing, the 276 pixel title width in createTitleLabel. Two of its types,
// DialogQuestion and DialogCallerQuestion, do get a cancel button in createLayout.
bool isConfirmOnlyNotice(DialogType type)
{
    return type == DialogNoticeMarket || type == DialogNotice || type == DialogQuestion
        || type == DialogCallerQuestion;
}

// The types whose confirm button deletes or discards.
bool confirmsDestruction(DialogType type)
{
    return type == DialogDeleteEntry || type == DialogQuitWhileDownloading || type == DialogQuitWhileFlashing
        || type == DialogQuitWithoutSaving;
}
}

// Virtual calls made here reach this class's overrides. Made from BaseDialog's constructor they
// would still reach BaseDialog's own versions, because this part of the object is not constructed
// yet. By the same rule, overrides in a further subclass take no part in the layout built here.
ConfirmDialogImpl::ConfirmDialogImpl(DialogType type, QWidget *parent)
    : BaseDialog(parent, type, ToastLayoutStandard)
{
    createLayout();
    setupStyle();
}

void ConfirmDialogImpl::createLayout()
{
    BaseDialog::createLayout();
    QVBoxLayout *frame = getFrameLayout();
    // The side margins determine the widths in the create overrides: a window of 380 less 2 * 32
    // leaves 316. A case that changes the margins or the window width needs matching label widths
    // there.
    frame->setContentsMargins(32, 24, 32, 24);
    createTitleLabel();

    // DialogNewVersion and DialogLoadFailed do not use this and keep the container look they get
    // from BaseDialog.
    auto colours = [this](const char *background, const char *border, int radius) {
        setContainerBackgroundColor(QLatin1String(background));
        setContainerBorderColor(QLatin1String(border));
        setContainerBorderRadius(radius);
    };

    switch (m_type) {
    case DialogBluetoothOff:
        // The height is the sum of the blocks: margins 24 + 24, title 28, gaps 16 + 24, content 24
        // and buttons 32 make 172. Whoever changes a gap or a block height has to change the fixed
        // size with it.
        setFixedSize(380, 172);
        addSpacing(16);
        createContentLabel();
        addSpacing(24);
        createConfirmButton();
        colours("#18191B", "#474747", 12);
        setDialogTitle(tr("提示"));
        // Texts come after the create calls, since setContent drops its text while there is no
        // content label.
        setContent(tr("当前电脑蓝牙未打开，请开启蓝牙。"));
        setConfirmText(tr("开启"));
        break;
    case DialogDeleteEntry:
        setFixedSize(380, 172);
        addSpacing(16);
        createContentLabel();
        addSpacing(24);
        createCancelButton();
        createConfirmButton();
        colours("#313338", "#474747", 12);
        setDialogTitle(tr("提示"));
        setContent(tr("确定是否删除该预设文件？"));
        break;
    case DialogNewVersion:
        setFixedSize(380, 172);
        createContentLabel();
        addSpacing(16);
        createCancelButton();
        addSpacing(24);
        createConfirmButton();
        setDialogTitle(tr("版本升级"));
        setContent(tr("有了新版本，快去更新吧~"));
        break;
    case DialogLoadFailed:
        setFixedSize(380, 172);
        createContentLabel();
        createConfirmButton();
        setDialogTitle(tr("加载失败"));
        setContent(QString());
        setConfirmText(tr("退出并重新打开"));
        break;
    case DialogNoticeMarket:
    case DialogNotice:
    case DialogQuestion:
    case DialogCallerQuestion:
        frame->setContentsMargins(52, 24, 52, 24);
        // The window is larger by the outer margin of 6 on each side: 392 - 12 - 2 * 52 = 276 and
        // 184 - 12 = 172, so the inner area equals that of the other three types in this group.
        if (m_type == DialogNoticeMarket) {
            setFixedSize(392, 184);
            Common::setLayoutMargin(outerLayout(), 6);
            setContainerBackgroundColor(QStringLiteral("#18191B"));
            setContainerBorderColor(QStringLiteral("#474747"));
        } else {
            setFixedSize(380, 172);
        }
        addSpacing(16);
        createContentLabel();
        addSpacing(24);
        if (m_type == DialogQuestion || m_type == DialogCallerQuestion)
            createCancelButton();
        createConfirmButton();
        // None of the four types gets its content here, so the caller has to supply it with
        // setContent. DialogCallerQuestion leaves its title and confirm text to the caller as
        // well.
        if (m_type != DialogCallerQuestion) {
            setDialogTitle(QCoreApplication::translate("TikoraStrTranslations", "提示"));
            setConfirmText(QCoreApplication::translate("TikoraStrTranslations", "确认"));
        }
        break;
    case DialogQuitWhileDownloading:
    case DialogQuitWhileFlashing:
        setFixedSize(368, 172);
        addSpacing(16);
        createContentLabel();
        addSpacing(24);
        createCancelButton();
        createConfirmButton();
        colours("#313338", "#65686D", 12);
        setDialogTitle(QCoreApplication::translate("TikoraStrTranslations", "提示"));
        setContent(m_type == DialogQuitWhileDownloading
                       ? QCoreApplication::translate("TikoraStrTranslations", "正在下载固件包，退出后将终止升级流程，确认退出？")
                       : QCoreApplication::translate("TikoraStrTranslations", "正在升级固件，现在退出可能会导致升级失败。"));
        setConfirmText(QCoreApplication::translate("TikoraStrTranslations", "确认退出"));
        setCancelText(QCoreApplication::translate("TikoraStrTranslations", "继续升级"));
        break;
    // This type has no content label, so setContent does nothing on it; the title carries the
    // question. The height is 24 + 28 + 16 + 32 + 18 = 118.
    case DialogQuitWithoutSaving:
        frame->setContentsMargins(32, 24, 32, 18);
        setFixedSize(400, 118);
        addSpacing(16);
        createCancelButton();
        createConfirmButton();
        buttonRow()->setSpacing(16);
        colours("#313338", "#65686D", 12);
        setDialogTitle(QCoreApplication::translate("UiStrings", "不保存并退出？"));
        setConfirmText(QCoreApplication::translate("UiStrings", "退出"));
        setCancelText(QCoreApplication::translate("UiStrings", "取消"));
        break;
    case DialogQuestionWithCheckBox:
        // The plain height of 172 plus a gap of 12 and the check box row of 20 gives 204.
        // updateCheckBoxRowHeight later adds to this when the description needs more than one
        // line.
        setFixedSize(380, 204);
        addSpacing(16);
        createContentLabel();
        addSpacing(12);
        createCheckBoxRow();
        addSpacing(24);
        createCancelButton();
        createConfirmButton();
        colours("#313338", "#474747", 12);
        break;
    case DialogClockOffline: {
        frame->setContentsMargins(32, 30, 32, 30);
        setFixedSize(368, 226);
        // Leaving the layout does not hide a label: it stays a child of its parent and would be
        // drawn over the other blocks. The height below the icon therefore counts without a title:
        // 30 + 70 + 16 + 24 + 24 + 32 + 30 = 226.
        frame->removeWidget(getTitleLabel());
        getTitleLabel()->hide();
        createIconLabel();
        addSpacing(16);
        QLabel *content = createContentLabel();
        addSpacing(24);
        createCancelButton();
        createConfirmButton();
        colours("#313338", "#474747", 12);
        setContent(QCoreApplication::translate("TikoraStrTranslations", "设备已离线"));
        content->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        content->setAlignment(Qt::AlignCenter);
        // The label is 276 wide in a frame of 368 - 2 * 32 = 304. Its own alignment only centres
        // the text inside the label; this centres the label in the frame.
        frame->setAlignment(content, Qt::AlignHCenter);
        setConfirmText(QCoreApplication::translate("TikoraStrTranslations", "更多建议"));
        setCancelText(QCoreApplication::translate("TikoraStrTranslations", "取消"));
        break;
    }
    // Types without a case, DialogNone among them, add nothing to the title here: no content
    // label, no buttons and no fixed size.
    default:
        break;
    }
    // Has to follow the switch: it needs both buttons to exist, and createConfirmButton has just
    // made the confirm button the default and given it the focus, which this takes back.
    if (confirmsDestruction(m_type))
        setDestructive();
}

void ConfirmDialogImpl::setDestructive()
{
    // Without a cancel button there is no harmless answer to hand Return to, so the confirm button
    // keeps its role as default.
    QPushButton *cancel = getCancelButton();
    if (!cancel)
        return;
    DestructiveCommand::markButton(getConfirmButton());
    // The default answers Return while another control, such as the check box, has the focus; the
    // focus itself makes Cancel the button that the first key press reaches.
    cancel->setDefault(true);
    cancel->setFocus(Qt::OtherFocusReason);
}

void ConfirmDialogImpl::setupStyle()
{
    BaseDialog::setupStyle();
}

// Runs before createLayout's switch has set the window size and changed margins, so the width
// can't be read from the frame and is chosen by type instead. It is the window width less both
// side margins: 380 - 104 = 276, 368 - 64 = 304, 400 - 64 = 336 and 380 - 64 = 316.
QLabel *ConfirmDialogImpl::createTitleLabel()
{
    QLabel *label = BaseDialog::createTitleLabel();
    label->setFixedHeight(28);
    if (isConfirmOnlyNotice(m_type))
        label->setFixedWidth(276);
    else if (m_type == DialogQuitWhileDownloading || m_type == DialogQuitWhileFlashing)
        label->setFixedWidth(304);
    else if (m_type == DialogQuitWithoutSaving)
        label->setFixedWidth(336);
    else
        label->setFixedWidth(316);
    return label;
}

QLabel *ConfirmDialogImpl::createContentLabel()
{
    QLabel *label = BaseDialog::createContentLabel();
    // Changes to the record show only after its sheet is generated and set on the label again,
    // which is why the cases that touch it end with setStyleSheet. setContent later passes the
    // same record to fitLabelHeight, so a font size set on the label alone would be unknown to the
    // measuring.
    StyleSheetData *record = getStyleSheetData(label);
    switch (m_type) {
    case DialogNoticeMarket:
    case DialogNotice:
    case DialogQuestion:
        label->setFixedSize(276, 24);
        break;
    // Only the width is fixed here; the height is left to fitLabelHeight in setContent, as these
    // texts may wrap.
    case DialogQuitWhileDownloading:
    case DialogQuitWhileFlashing:
        label->setFixedWidth(304);
        label->setAlignment(Qt::AlignCenter);
        record->fontSize = 16;
        record->color = QStringLiteral("#DFDEDF");
        record->fontWeight = QStringLiteral("400");
        record->extra.insert(QStringLiteral("text-align"), QStringLiteral("center"));
        label->setStyleSheet(record->getStyleSheet());
        break;
    case DialogClockOffline:
        label->setFixedSize(276, 24);
        label->setAlignment(Qt::AlignCenter);
        record->fontSize = 16;
        record->fontWeight = QStringLiteral("400");
        record->color = QStringLiteral("#FFFFFF");
        record->extra.insert(QStringLiteral("line-height"), QStringLiteral("24px"));
        record->extra.insert(QStringLiteral("text-align"), QStringLiteral("center"));
        label->setStyleSheet(record->getStyleSheet());
        break;
    default:
        label->setFixedWidth(316);
        label->setFixedHeight(24);
        break;
    }
    return label;
}

QLabel *ConfirmDialogImpl::createIconLabel()
{
    QLabel *label = BaseDialog::createIconLabel();
    if (m_type != DialogClockOffline)
        return label;
    label->setFixedSize(70, 70);
    label->setAlignment(Qt::AlignCenter);
    QPixmap picture(70, 70);
    // A new pixmap has undefined contents, and the drawing leaves parts of it uncovered, so it is
    // cleared first.
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/TaveloDeck/resource/tikora_offline_warning.svg"));
    // The renderer is invalid when the SVG is missing or can't be parsed. The painter lives only
    // in this block, so painting has ended before the pixmap is handed to the label.
    if (renderer.isValid()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, 70, 70));
    } else {
        const QPixmap fallback(QStringLiteral(":/TaveloDeck/resource/tikora_offline.png"));
        // If the PNG can't be loaded either, the label gets a null pixmap and shows nothing but
        // keeps its 70 by 70 place. Scaling keeps the proportions: 140 by 100 becomes 70 by 50,
        // centred by the label's alignment.
        picture = fallback.isNull()
            ? QPixmap()
            : fallback.scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    label->setPixmap(picture);
    return label;
}

QLineEdit *ConfirmDialogImpl::createInputField()
{
    QLineEdit *field = BaseDialog::createInputField();
    field->setFixedSize(316, 36);
    return field;
}

QLabel *ConfirmDialogImpl::createInputTips()
{
    QLabel *tips = BaseDialog::createInputTips();
    tips->setFixedSize(316, 18);
    return tips;
}

// The cases only edit the style record; the shared end renders it, sets the size and connects the
// click. Types without a case, such as DialogQuestion and DialogBluetoothOff, keep BaseDialog's
// colours but still pass through that end.
QPushButton *ConfirmDialogImpl::createConfirmButton()
{
    QPushButton *button = BaseDialog::createConfirmButton();
    StyleSheetData *record = getStyleSheetData(button);
    switch (m_type) {
    case DialogLoadFailed:
    case DialogNoticeMarket:
    case DialogNotice:
    case DialogCallerQuestion: {
        record->backgroundColor = QStringLiteral("#00FFE6");
        record->color = QStringLiteral("#1E1F22");
        record->fontFamily = QStringLiteral("PingFang SC");
        record->fontWeight = QStringLiteral("bold");
        StyleSheetData hover;
        // With eight digits Qt reads the first pair as alpha: AF is 175 of 255, so this is the
        // normal background colour at about 69 percent.
        hover.backgroundColor = QStringLiteral("#Af00FFE6");
        hover.color = QStringLiteral("#1E1F22");
        hover.fontFamily = QStringLiteral("PingFang SC");
        hover.fontWeight = QStringLiteral("bold");
        record->nested.insert(QStringLiteral(":hover, :pressed"), hover);
        break;
    }
    case DialogQuitWhileDownloading:
    case DialogQuitWhileFlashing: {
        record->backgroundColor = QStringLiteral("#00FFE6");
        record->color = QStringLiteral("#1E1F22");
        record->fontFamily = QStringLiteral("SF Pro Text");
        record->fontSize = 14;
        record->fontWeight = QStringLiteral("600");
        record->borderRadius = 8;
        StyleSheetData hover;
        hover.backgroundColor = QStringLiteral("rgba(0, 255, 230, 0.8)");
        hover.color = QStringLiteral("#1E1F22");
        hover.fontFamily = QStringLiteral("SF Pro Text");
        hover.fontWeight = QStringLiteral("600");
        record->nested.insert(QStringLiteral(":hover, :pressed"), hover);
        break;
    }
    case DialogQuitWithoutSaving: {
        // Dark enough a red for its white text to read.
        record->backgroundColor = QStringLiteral("#D0312D");
        record->color = QStringLiteral("#FFFFFF");
        record->fontFamily = QStringLiteral("Source Han Sans SC");
        record->fontSize = 14;
        record->padding = QStringLiteral("0px 20px");
        record->extra.insert(QStringLiteral("border"), QStringLiteral("none"));
        record->borderRadius = 16;
        StyleSheetData hover;
        hover.backgroundColor = QStringLiteral("#C22B27");
        hover.color = QStringLiteral("#FFFFFF");
        StyleSheetData pressed;
        pressed.backgroundColor = QStringLiteral("#B32723");
        pressed.color = QStringLiteral("#FFFFFF");
        record->nested.insert(QStringLiteral(":hover"), hover);
        record->nested.insert(QStringLiteral(":pressed"), pressed);
        // A minimum instead of a fixed width lets a longer translation widen the button. Two
        // Chinese characters of 14 pixels and the padding of 2 * 20 make just these 68.
        button->setMinimumWidth(68);
        break;
    }
    case DialogClockOffline: {
        record->backgroundColor = QStringLiteral("#00FFE6");
        record->color = QStringLiteral("#1E1F22");
        record->fontFamily = QStringLiteral("Source Han Sans CN");
        record->fontSize = 14;
        record->fontWeight = QStringLiteral("400");
        record->extra.insert(QStringLiteral("line-height"), QStringLiteral("20px"));
        record->extra.insert(QStringLiteral("font-style"), QStringLiteral("normal"));
        // The whole fixed width for a long translation.
        record->extra.insert(QStringLiteral("border"), QStringLiteral("none"));
        record->padding = QStringLiteral("0px");
        record->borderRadius = 6;
        StyleSheetData hover;
        hover.backgroundColor = QStringLiteral("rgba(0, 255, 230, 0.8)");
        hover.color = QStringLiteral("#1E1F22");
        StyleSheetData pressed;
        pressed.backgroundColor = QStringLiteral("rgba(0, 255, 230, 0.6)");
        pressed.color = QStringLiteral("#1E1F22");
        record->nested.insert(QStringLiteral(":hover"), hover);
        record->nested.insert(QStringLiteral(":pressed"), pressed);
        break;
    }
    default:
        break;
    }
    button->setStyleSheet(record->getStyleSheet());
    if (m_type != DialogQuitWithoutSaving)
        button->setFixedWidth(124);
    button->setFixedHeight(32);
    // The cases that have both buttons create this one last, so by default Return accepts.
    // Questions that delete or discard have this reversed by setDestructive.
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
    // If clicked is already connected to accept on this dialog, Qt refuses the second connection,
    // so one click can't run the slot twice.
    connect(button, &QPushButton::clicked, this, &QDialog::accept, Qt::UniqueConnection);
    return button;
}

// Unlike in createConfirmButton, each case here sets its style sheet itself. A new case that edits
// the record without that call would change nothing on screen; the default case keeps the sheet
// from BaseDialog.
QPushButton *ConfirmDialogImpl::createCancelButton()
{
    QPushButton *button = BaseDialog::createCancelButton();
    StyleSheetData *record = getStyleSheetData(button);
    switch (m_type) {
    case DialogQuitWhileDownloading:
    case DialogQuitWhileFlashing: {
        record->backgroundColor = QStringLiteral("transparent");
        record->color = QStringLiteral("#FFFFFF");
        record->fontFamily = QStringLiteral("SF Pro Text");
        record->fontSize = 14;
        record->fontWeight = QStringLiteral("600");
        record->borderRadius = 8;
        record->borderWidth = 1;
        record->borderColor = QStringLiteral("#FFFFFF");
        StyleSheetData hover;
        hover.backgroundColor = QStringLiteral("rgba(255, 255, 255, 0.1)");
        hover.color = QStringLiteral("#FFFFFF");
        hover.fontFamily = QStringLiteral("SF Pro Text");
        hover.fontWeight = QStringLiteral("600");
        record->nested.insert(QStringLiteral(":hover, :pressed"), hover);
        button->setStyleSheet(record->getStyleSheet());
        break;
    }
    case DialogQuitWithoutSaving: {
        record->backgroundColor = QStringLiteral("#404249");
        record->color = QStringLiteral("#FFFFFF");
        record->fontFamily = QStringLiteral("Source Han Sans SC");
        record->fontSize = 14;
        record->padding = QStringLiteral("0px 20px");
        record->extra.insert(QStringLiteral("border"), QStringLiteral("none"));
        record->borderRadius = 16;
        StyleSheetData hover;
        hover.backgroundColor = QStringLiteral("#4A4C55");
        hover.color = QStringLiteral("#FFFFFF");
        StyleSheetData pressed;
        pressed.backgroundColor = QStringLiteral("#3A3C43");
        pressed.color = QStringLiteral("#FFFFFF");
        record->nested.insert(QStringLiteral(":hover"), hover);
        record->nested.insert(QStringLiteral(":pressed"), pressed);
        button->setMinimumWidth(68);
        button->setStyleSheet(record->getStyleSheet());
        break;
    }
    case DialogClockOffline:
        // This sheet is set directly and the record is left as it was, so rendering the record
        // again for this button would lose the outlined look.
        button->setStyleSheet(QStringLiteral(
            "QPushButton {    background-color: transparent;    color: #00FFE6;    font-family: "
            "'Source Han Sans CN';    font-size: 14px;    font-style: normal;    font-weight: 400;"
            "    line-height: 20px;    border: 1px solid #00FFE6;    border-radius: 6px;}"
            "QPushButton:hover {    background-color: rgba(0, 255, 230, 0.1);    color: #00FFE6;"
            "    border: 1px solid #00FFE6;}QPushButton:pressed {    background-color: rgba(0, 255, "
            "230, 0.2);    color: #00FFE6;    border: 1px solid #00FFE6;}"));
        button->setFixedSize(124, 32);
        break;
    default:
        break;
    }
    if (m_type != DialogQuitWithoutSaving)
        button->setFixedWidth(124);
    button->setFixedHeight(32);
    connect(button, &QPushButton::clicked, this, &QDialog::reject, Qt::UniqueConnection);
    return button;
}

void ConfirmDialogImpl::setContent(const QString &text)
{
    QLabel *label = getContentLabel();
    if (!label)
        return;
    StyleSheetData *record = getStyleSheetData(label);
    QString lines = text;
    // The pair has to go first: replacing single returns before it would turn "a\r\nb" into two
    // breaks and show an empty line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Measures the plain lines, before markup is added. The 24 equals the line height in the
    // paragraph style below, so the two should change together.
    const int textHeight = fitLabelHeight(label, *record, lines, 24);
    qCDebug(lcWidgetKit) << "ConfirmDialogImpl::setContent contentLabel:" << label
                         << " pixelSize:" << record->fontSize.value_or(0)
                         << " style:" << static_cast<const void *>(record)
                         << " textHeight:" << textHeight;
    // Escaping comes before the breaks are inserted, otherwise the break tags would be escaped too
    // and appear as text. "a<b" shows as typed instead of opening a tag.
    QString html = lines.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    QTextDocument document;
    document.setHtml(QStringLiteral("<p style='line-height: 24px; font-size: 16px; text-align: top;'>%1</p>")
                         .arg(html));
    // The format is set explicitly so that QLabel doesn't have to guess from the text whether it
    // is markup.
    label->setTextFormat(Qt::RichText);
    label->setText(document.toHtml());
}

void ConfirmDialogImpl::hideCancel()
{
    if (getCancelButton())
        getCancelButton()->hide();
}

// Builds the row once; another call returns the existing one. The row is appended to the frame at
// the moment of the call, so createLayout calls this between the content and the buttons.
QWidget *ConfirmDialogImpl::createCheckBoxRow()
{
    if (m_checkBoxRow)
        return m_checkBoxRow;
    m_checkBoxRow = new QWidget(getContainer());
    m_checkBoxRow->setObjectName(QStringLiteral("confirmCheckBoxRow"));
    m_checkBoxRow->setFixedSize(316, 20);
    auto *row = new QHBoxLayout(m_checkBoxRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    m_checkBox = new QCheckBox(m_checkBoxRow);
    m_checkBox->setObjectName(QStringLiteral("confirmCheckBox"));
    // Makes the layout place the widget by its real rectangle and not by the one the platform
    // style reports, so the 20 by 20 box lines up exactly.
    m_checkBox->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    m_checkBox->setChecked(false);
    m_checkBox->setFixedSize(20, 20);
    m_checkBox->setCursor(Qt::PointingHandCursor);
    m_checkBox->setStyleSheet(QStringLiteral(
        "QCheckBox { background: transparent; padding: 0px; spacing: 0px; }QCheckBox::indicator "
        "{ width: 20px; height: 20px; }QCheckBox::indicator:unchecked { image: "
        "url(:/resource/images/option_off.svg); }QCheckBox::indicator:checked { image: "
        "url(:/resource/images/option_on.svg); }"));

    // The text is a label of its own because QCheckBox doesn't wrap its text. A label has no click
    // signal, so the event filter makes it part of the click area.
    m_checkBoxDescription = new QLabel(m_checkBoxRow);
    m_checkBoxDescription->setObjectName(QStringLiteral("confirmCheckBoxDescription"));
    m_checkBoxDescription->setWordWrap(true);
    m_checkBoxDescription->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_checkBoxDescription->setCursor(Qt::PointingHandCursor);
    m_checkBoxDescription->setStyleSheet(QStringLiteral(
        "QLabel { color: #A6A6A6; background: transparent; font-family: 'Source Han Sans SC'; "
        "font-size: 14px; font-weight: 400; padding: 0px; }"));
    m_checkBoxDescription->installEventFilter(this);

    row->addWidget(m_checkBox, 0, Qt::AlignCenter);
    row->addWidget(m_checkBoxDescription, 1);
    getFrameLayout()->addWidget(m_checkBoxRow, 0, Qt::AlignHCenter);
    return m_checkBoxRow;
}

void ConfirmDialogImpl::setCheckBoxText(const QString &text)
{
    if (!m_checkBox || !m_checkBoxDescription)
        return;
    m_checkBoxDescription->setText(text);
    // The box has no text itself, so this gives screen readers a name for it.
    m_checkBox->setAccessibleName(text);
    updateCheckBoxRowHeight();
}

QString ConfirmDialogImpl::checkBoxText() const
{
    return m_checkBoxDescription ? m_checkBoxDescription->text() : QString();
}

void ConfirmDialogImpl::setCheckBoxChecked(bool checked)
{
    if (m_checkBox)
        m_checkBox->setChecked(checked);
}

// Returns false without a check box row too, so the result alone doesn't tell a missing box from
// an unchecked one.
bool ConfirmDialogImpl::isCheckBoxChecked() const
{
    return m_checkBox && m_checkBox->isChecked();
}

void ConfirmDialogImpl::updateCheckBoxRowHeight()
{
    if (!m_checkBoxRow || !m_checkBox || !m_checkBoxDescription)
        return;
    // The 4 is the row spacing from createCheckBoxRow: 316 - 20 - 4 = 292. The widths are right
    // even before the first show, because setFixedSize resizes at once.
    const int textWidth = m_checkBoxRow->width() - m_checkBox->width() - 4;
    // Applies the style sheet's font now; a label that was never shown might otherwise be measured
    // with another font.
    m_checkBoxDescription->ensurePolished();
    const int wanted = qMax(20, m_checkBoxDescription->heightForWidth(textWidth));
    const int current = m_checkBoxRow->height();
    if (wanted == current)
        return;
    m_checkBoxDescription->setFixedHeight(wanted);
    m_checkBoxRow->setFixedHeight(wanted);
    // The window changes by the difference only. A description needing 40 takes it from 204 to 204
    // + 40 - 20 = 224, and a short one later brings it back to 204. The old row height must be
    // read before the row is resized.
    setFixedHeight(height() + wanted - current);
}

void ConfirmDialogImpl::showEvent(QShowEvent *event)
{
    BaseDialog::showEvent(event);
    if (isModal() || windowModality() != Qt::NonModal) {
        // The show event comes just before the window appears, when activating could be lost,
        // hence the delay. With this as context the timer is dropped if the dialog is deleted
        // first. Modeless dialogs are left out so they don't take the focus.
        QTimer::singleShot(50, this, [this] { activateWindow(); });
    }
}

bool ConfirmDialogImpl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_checkBoxDescription && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_checkBox) {
            m_checkBox->toggle();
            // Consumes the release that toggled the box; other buttons and other objects' events
            // go on to BaseDialog.
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}
