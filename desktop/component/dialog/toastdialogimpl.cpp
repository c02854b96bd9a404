#include "toastdialogimpl.h"

#include <algorithm>

#include "widgetkitlog.h"

#include <QIcon>
#include <QLabel>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

ToastDialogImpl::ToastDialogImpl(DialogType type, ToastLayout layout, QWidget *parent)
    : BaseDialog(parent, type, layout)
{
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A tool window, not a splash screen: Qt runs the event loop inside the show of a splash screen
    // while the application's own loop is not running, and a toast is shown from inside handlers.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    createLayout();
    setupStyle();
    createAutoCloseTimer();
}

void ToastDialogImpl::createAutoCloseTimer()
{
    if (m_autoCloseTimer)
        return;
    m_autoCloseTimer = new QTimer(this);
    connect(m_autoCloseTimer, &QTimer::timeout, this, &QDialog::accept);
}

void ToastDialogImpl::setAutoClose(int ms)
{
    if (ms > 0)
        m_autoCloseTimer->start(ms);
}

int ToastDialogImpl::exec()
{
    show();
    return QDialog::Accepted;
}

void ToastDialogImpl::createLayout()
{
    BaseDialog::createLayout();
    qCDebug(lcWidgetKit) << "ToastDialogImpl::createLayout() type:" << static_cast<int>(m_type);
    QString iconPath;
    QString text;
    switch (m_type) {
    case ToastSaved:
        iconPath = QStringLiteral(":/TaveloDeck/resource/toast_success.svg");
        text = tr("保存成功");
        break;
    case ToastDeleted:
        iconPath = QStringLiteral(":/TaveloDeck/resource/toast_success.svg");
        text = tr("删除成功");
        break;
    case ToastImportFailed:
        iconPath = QStringLiteral(":/TaveloDeck/resource/toast_failed.svg");
        text = tr("导入失败");
        break;
    default:
        break;
    }
    if (m_type == ToastText) {
        getFrameLayout()->setContentsMargins(12, 12, 12, 12);
        setFixedSize(384, 48);
    } else {
        getFrameLayout()->setContentsMargins(32, 24, 32, 24);
        setFixedSize(192, 120);
        createIconLabel();
        setIcon(iconPath.isEmpty() ? QIcon() : QIcon(iconPath));
        addSpacing(12);
    }
    QLabel *title = createTitleLabel();
    title->setText(text);
    if (m_type != ToastText && !text.isEmpty()) {
        // A translation longer than the title's room widens the toast instead of being cut off.
        title->ensurePolished();
        const int needed = title->fontMetrics().horizontalAdvance(text) + 4;
        if (needed > title->width()) {
            title->setFixedWidth(needed);
            setFixedWidth(std::max(width(), needed + 64));
        }
    }
}

void ToastDialogImpl::setupStyle()
{
    BaseDialog::setupStyle();
    setContainerBackgroundColor(QStringLiteral("#000000"));
    setContainerBorderWidth(0);
}

QLabel *ToastDialogImpl::createTitleLabel()
{
    QLabel *label = BaseDialog::createTitleLabel();
    if (m_type == ToastText) {
        label->setFixedSize(360, 24);
        label->setWordWrap(true);
    } else {
        label->setFixedSize(100, 24);
    }
    return label;
}

QLabel *ToastDialogImpl::createIconLabel()
{
    QLabel *label = BaseDialog::createIconLabel();
    label->setFixedSize(36, 36);
    return label;
}

void ToastDialogImpl::setContent(const QString &text)
{
    QLabel *label = getTitleLabel();
    if (!label)
        return;
    StyleSheetData *record = getStyleSheetData(label);
    const int textHeight = fitLabelHeight(label, *record, text, 24);
    qCDebug(lcWidgetKit) << "ToastDialogImpl::setContent contentLabel:" << label
                         << " pixelSize:" << record->fontSize.value_or(0)
                         << " style:" << static_cast<const void *>(record)
                         << " textHeight:" << textHeight << " content:" << text;
    // Toast texts carry file names and messages from elsewhere: shown as written.
    QTextDocument document;
    document.setHtml(QStringLiteral("<p style='line-height: 24px; font-size: 16px; text-align: top;'>%1</p>")
                         .arg(text.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setText(document.toHtml());
}
