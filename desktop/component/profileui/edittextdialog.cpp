/*
 * Asks for a profile name and accepts it only within the length limit. Each edit runs
 * checkLength(), which shows or hides the red tip, and the confirm button runs it again before
 * accept(). The caller fills the field with setText() and reads it back with getText().
 */
#include "edittextdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EditTextDialog::EditTextDialog(QWidget* parent) : QDialog(parent)
{
    initUI();
}

void EditTextDialog::initUI()
{
    setFixedSize(380, 200);
    setWindowTitle(tr("保存您的预设文件"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(0);

    auto* heading = new QLabel(tr("保存您的预设文件"), this);
    heading->setFixedHeight(28);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    layout->addWidget(heading);
    layout->addSpacing(16);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setFixedHeight(36);
    layout->addWidget(m_lineEdit);
    layout->addSpacing(4);
    m_tipLabel = new QLabel(tr("最多不可超过20个字符，已超出限定字数"), this);
    m_tipLabel->setFixedHeight(18);
    m_tipLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: red;"));
    m_tipLabel->hide();
    layout->addWidget(m_tipLabel);
    layout->addSpacing(18);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    auto* cancel = new QPushButton(tr("取消"), this);
    auto* ok = new QPushButton(tr("确定"), this);
    cancel->setFixedSize(124, 32);
    ok->setFixedSize(124, 32);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(m_lineEdit, &QLineEdit::textChanged, this, &EditTextDialog::checkLength);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &EditTextDialog::onClickOk);
}

// A text that differs from the current one goes through checkLength() as typing does, so an
// overlong name shows the tip at once.
void EditTextDialog::setText(const QString& text)
{
    m_lineEdit->setText(text);
}

QString EditTextDialog::getText() const
{
    return m_lineEdit->text();
}

// The message lasts until the next edit, when checkLength() hides or replaces it.
void EditTextDialog::setTipText(const QString& text)
{
    m_tipLabel->setText(text);
    m_tipLabel->show();
}

bool EditTextDialog::checkLength(const QString& text)
{
    // size() counts UTF-16 units, so most emoji count as two.
    const bool valid = text.size() <= kMaxLength;
    if (!valid) {
        m_tipLabel->setText(tr("最多不可超过20个字符，已超出限定字数"));
        m_tipLabel->show();
    } else {
        m_tipLabel->hide();
    }
    return valid;
}

// The field itself does not stop overlong input, so the check is repeated here and a failure keeps
// the dialog open. There is no lower limit: an empty name is accepted.
void EditTextDialog::onClickOk()
{
    if (checkLength(m_lineEdit->text()))
        accept();
}
