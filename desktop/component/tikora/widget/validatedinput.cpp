#include "validatedinput.h"

#include "iconlabel.h"
#include "savebutton.h"

#include <QHBoxLayout>
#include <QLabel>

ValidatedLabel::ValidatedLabel(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<Status>();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_iconLabel = new IconLabel(this);
    m_iconLabel->setFixedSize(20, 20);
    m_textLabel = new QLabel(this);
    m_textLabel->setMinimumHeight(20);
    m_textLabel->setStyleSheet(QStringLiteral(
        "font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400; font-size: 14px;"
        " line-height: 20px; letter-spacing: 0px; color: #FFFFFF; background: transparent;"
        " padding: 0px; border: none;"));
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel);
}

void ValidatedLabel::setContext(const QString &icon, const QString &text)
{
    m_iconPath = icon;
    m_iconLabel->setIcon(icon);
    m_textLabel->setText(text);
}

void ValidatedLabel::setWordWrap(bool wrap)
{
    m_textLabel->setWordWrap(wrap);
}

QString ValidatedLabel::text() const
{
    return m_textLabel->text();
}

void ValidatedLabel::setStatus(Status state, const QString &des)
{
    switch (state) {
    case ErrorStatus:
        setContext(QStringLiteral(":/resource/images/alert.svg"), des);
        break;
    case SuccessStatus:
        setContext(QStringLiteral(":/resource/images/success.svg"), des);
        break;
    default:
        setContext(QString(), QString());
        break;
    }
}

ValidatedInput::ValidatedInput(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_lineEdit = new InputLineEdit(this);
    m_lineEdit->setFixedSize(320, 32);
    m_statusLabel = new ValidatedLabel(this);
    layout->addWidget(m_lineEdit);
    layout->addWidget(m_statusLabel);
    setMinimumSize(320, 32);
}

void ValidatedInput::setStatus(Status state, const QString &des)
{
    m_statusLabel->setStatus(state, des);
}

ValidatedSaveButton::ValidatedSaveButton(QWidget *parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 8, 0, 2);
    m_layout->setSpacing(8);
    m_saveButton = new SaveButton(this);
    m_saveButton->initStyle();
    m_statusLabel = new ValidatedLabel(this);
    m_layout->addWidget(m_saveButton);
    m_layout->addWidget(m_statusLabel);
}

void ValidatedSaveButton::setContentsMargins(int left, int top, int right, int bottom)
{
    m_layout->setContentsMargins(left, top, right, bottom);
}

void ValidatedSaveButton::resetValidatedLabel()
{
    m_statusLabel->setStatus(NoStatus, QString());
}

void ValidatedSaveButton::showError(const QString &msg)
{
    m_statusLabel->setStatus(ErrorStatus, msg);
}

void ValidatedSaveButton::showSuccess(const QString &msg)
{
    m_statusLabel->setStatus(SuccessStatus, msg);
}
