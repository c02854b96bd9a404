#include "progressdialogimpl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressDialogImpl::ProgressDialogImpl(DialogType type, QWidget *parent)
    : BaseDialog(parent, type, ToastLayoutStandard)
{
    createLayout();
    setupStyle();
}

void ProgressDialogImpl::createLayout()
{
    BaseDialog::createLayout();
    getFrameLayout()->setContentsMargins(40, 24, 40, 24);
    createTitleLabel();
    addSpacing(16);
    createContentLabel();
    addSpacing(12);
    createProgressLayout();
    if (m_type != DialogUpdateProgress)
        return;
    setFixedSize(380, 152);
    setContainerBackgroundColor(QStringLiteral("#18191B"));
    setContainerBorderColor(QStringLiteral("#474747"));
    setContainerBorderRadius(12);
    setDialogTitle(tr("下载"));
    setContent(tr("Tavelo Studio软件更新中"));
}

void ProgressDialogImpl::setupStyle()
{
    BaseDialog::setupStyle();
}

QLabel *ProgressDialogImpl::createTitleLabel()
{
    QLabel *label = BaseDialog::createTitleLabel();
    StyleSheetData *record = getStyleSheetData(label);
    record->fontSize = 18;
    label->setStyleSheet(record->getStyleSheet());
    label->setFixedSize(300, 28);
    return label;
}

QLabel *ProgressDialogImpl::createContentLabel()
{
    QLabel *label = BaseDialog::createContentLabel();
    StyleSheetData *record = getStyleSheetData(label);
    record->fontSize = 16;
    label->setStyleSheet(record->getStyleSheet());
    label->setFixedSize(300, 24);
    return label;
}

QLabel *ProgressDialogImpl::createIconLabel()
{
    return BaseDialog::createIconLabel();
}

QLineEdit *ProgressDialogImpl::createInputField()
{
    return BaseDialog::createInputField();
}

QLabel *ProgressDialogImpl::createInputTips()
{
    return BaseDialog::createInputTips();
}

QPushButton *ProgressDialogImpl::createConfirmButton()
{
    return BaseDialog::createConfirmButton();
}

QPushButton *ProgressDialogImpl::createCancelButton()
{
    return BaseDialog::createCancelButton();
}

QHBoxLayout *ProgressDialogImpl::createProgressLayout()
{
    QHBoxLayout *row = BaseDialog::createProgressLayout();
    if (!m_progressBar) {
        m_progressBar = new QProgressBar;
        m_progressBar->setFixedSize(256, 8);
        m_progressBar->setTextVisible(false);
        m_progressBar->setRange(0, 100);
        m_progressBar->setValue(50);
        StyleSheetData bar;
        bar.selector = QStringLiteral("QProgressBar");
        bar.backgroundColor = QStringLiteral("#46474D");
        bar.color = QStringLiteral("white");
        bar.extra.insert(QStringLiteral("border-radius"), QStringLiteral("4px"));
        StyleSheetData chunk;
        chunk.extra.insert(QStringLiteral("background"),
                           QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #8000FFE6, "
                                          "stop:1 #00FFE6)"));
        chunk.extra.insert(QStringLiteral("border-radius"), QStringLiteral("4px"));
        bar.nested.insert(QStringLiteral("::chunk"), chunk);
        m_progressBar->setStyleSheet(bar.getStyleSheet());
        row->addWidget(m_progressBar);
    }
    row->addSpacing(8);
    if (!m_percentLabel) {
        m_percentLabel = new QLabel(QStringLiteral("0%"));
        m_percentLabel->setFixedSize(36, 24);
        m_percentLabel->setAlignment(Qt::AlignVCenter);
        StyleSheetData label;
        label.selector = QStringLiteral("QLabel");
        label.fontFamily = QStringLiteral("PingFang SC");
        label.fontSize = 16;
        label.color = QStringLiteral("#00FFE6");
        m_percentLabel->setStyleSheet(label.getStyleSheet());
        row->addWidget(m_percentLabel);
    }
    return row;
}

void ProgressDialogImpl::setProgress(int percent)
{
    m_progressBar->setValue(percent >= 100 ? 100 : percent);
    m_percentLabel->setText(QStringLiteral("%1%").arg(percent));
    // A job that reports past its end (a rounding of a download size, say) is complete too;
    // waiting for exactly 100 would leave the dialog open for ever.
    if (percent >= 100)
        accept();
}

void ProgressDialogImpl::cancel()
{
    reject();
}
