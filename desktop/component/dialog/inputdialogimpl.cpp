#include "inputdialogimpl.h"

#include "widgetkitlog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

InputDialogImpl::InputDialogImpl(DialogType type, QWidget *parent)
    : BaseDialog(parent, type, ToastLayoutStandard)
{
    createLayout();
    setupStyle();
    connect(getConfirmButton(), &QPushButton::clicked, this, &InputDialogImpl::confirm,
            Qt::QueuedConnection);
    connect(getCancelButton(), &QPushButton::clicked, this, &QDialog::reject);
}

QString InputDialogImpl::cutToLength(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    int cut = limit;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut);
}

void InputDialogImpl::createLayout()
{
    BaseDialog::createLayout();
    getFrameLayout()->setContentsMargins(32, 24, 32, 24);
    createTitleLabel()->setWordWrap(true);
    addSpacing(11);
    createInputField();
    createInputTips();
    addSpacing(5);
    createCancelButton();
    createConfirmButton();
    enableInputCheck(true);

    if (m_type != DialogRenamePreset && m_type != DialogSavePreset)
        return;
    setFixedSize(380, 200);
    setDialogTitle(m_type == DialogRenamePreset ? tr("重命名你的预设文件") : tr("保存您的预设文件"));
    setPlaceholderText(tr("请输入预设名"));
    // Cutting the field re-runs the checks on the cut text; the outer run then reports the
    // overlong text it was given, so the tip stays until the next change.
    addTipCheck(tr("最多不可超过40个字符，已超出限定字数"),
                makeLamdaCheckable([this](const QString &text) {
                    if (text.size() > kMaxNameLength && getInputField())
                        getInputField()->setText(cutToLength(text, kMaxNameLength));
                    return text.size() <= kMaxNameLength;
                }));
}

void InputDialogImpl::setupStyle()
{
    BaseDialog::setupStyle();
}

QLabel *InputDialogImpl::createTitleLabel()
{
    QLabel *label = BaseDialog::createTitleLabel();
    label->setFixedSize(316, 28);
    return label;
}

QLabel *InputDialogImpl::createContentLabel()
{
    return BaseDialog::createContentLabel();
}

QLabel *InputDialogImpl::createIconLabel()
{
    return BaseDialog::createIconLabel();
}

QLineEdit *InputDialogImpl::createInputField()
{
    QLineEdit *field = BaseDialog::createInputField();
    field->setFixedSize(316, 36);
    return field;
}

QLabel *InputDialogImpl::createInputTips()
{
    QLabel *tips = BaseDialog::createInputTips();
    tips->setFixedSize(316, 18);
    return tips;
}

QPushButton *InputDialogImpl::createConfirmButton()
{
    QPushButton *button = BaseDialog::createConfirmButton();
    button->setFixedSize(124, 32);
    button->setDefault(true);
    return button;
}

QPushButton *InputDialogImpl::createCancelButton()
{
    QPushButton *button = BaseDialog::createCancelButton();
    button->setFixedSize(124, 32);
    return button;
}

void InputDialogImpl::addTipCheck(const QString &tip, std::shared_ptr<ICheckable> check)
{
    if (!check)
        return;
    for (auto &entry : m_checks) {
        if (entry.first == check) {
            entry.second = tip;
            return;
        }
    }
    m_checks.append({std::move(check), tip});
}

bool InputDialogImpl::checkString(const QString &text)
{
    bool passed = true;
    QString failingTip;
    for (const auto &[check, tip] : m_checks) {
        if (!check->checkString(text)) {
            passed = false;
            failingTip = tip;
            break;
        }
    }
    if (QLabel *tips = getInputTips()) {
        if (!passed)
            tips->setText(failingTip);
        tips->setVisible(!passed);
    }
    return passed;
}

void InputDialogImpl::confirm()
{
    if (checkString(getInputText()))
        accept();
}

QString InputDialogImpl::getInputText() const
{
    return getInputField() ? getInputField()->text() : QString();
}

void InputDialogImpl::setInputText(const QString &text)
{
    if (getInputField())
        getInputField()->setText(text);
}

void InputDialogImpl::setPlaceholderText(const QString &text)
{
    if (getInputField())
        getInputField()->setPlaceholderText(text);
}

void InputDialogImpl::setPasswordMode(bool on)
{
    if (getInputField())
        getInputField()->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void InputDialogImpl::setTipText(const QString &text)
{
    if (getInputTips())
        getInputTips()->setText(text);
    if (getInputField())
        checkString(getInputField()->text());
}

void InputDialogImpl::setupTips(bool hide)
{
    if (getInputTips())
        getInputTips()->setVisible(!hide);
}

void InputDialogImpl::setDialogTitle(const QString &title)
{
    QLabel *label = getTitleLabel();
    if (!label)
        return;
    StyleSheetData *record = getStyleSheetData(label);
    const int pixelSize = record->fontSize.value_or(18);
    const int textHeight = fitLabelHeight(label, *record, title, 28);
    qCDebug(lcWidgetKit) << "InputDialogImpl::setDialogTitle titleLabel:" << label
                         << " pixelSize:" << pixelSize
                         << " style:" << static_cast<const void *>(record)
                         << " textHeight:" << textHeight << " title:" << title;
    // Preset names come from users and files: shown as written, never as markup.
    QTextDocument document;
    document.setHtml(QStringLiteral("<p style='line-height: 28px; font-size: %1px; text-align: top;'>%2</p>")
                         .arg(pixelSize)
                         .arg(title.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    BaseDialog::setDialogTitle(document.toHtml());
}

void InputDialogImpl::showEvent(QShowEvent *event)
{
    BaseDialog::showEvent(event);
    QTimer::singleShot(50, this, [this] { activateWindow(); });
}
