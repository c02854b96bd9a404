#include "validatedinput.h"

#include "iconlabel.h"
#include "savebutton.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

// The text of a status line. A wrapping QLabel asks for a width of its own choosing; this one asks
// for the width of its text on one line, so that a short text stays on one line and a long one
// takes the row's whole width before it breaks.
class StatusText : public QLabel
{
public:
    using QLabel::QLabel;

    QSize sizeHint() const override
    {
        QSize hint = QLabel::sizeHint();
        if (!wordWrap() || text().isEmpty())
            return hint;
        const QMargins margins = contentsMargins();
        const int oneLine = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2 * margin()
                            + 1;
        hint.setWidth(oneLine);
        hint.setHeight(std::max(heightForWidth(oneLine), minimumHeight()));
        return hint;
    }
};

} // namespace

ValidatedLabel::ValidatedLabel(QWidget *parent) : QWidget(parent)
{
    qRegisterMetaType<Status>();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    m_iconLabel = new IconLabel(this);
    m_iconLabel->setFixedSize(20, 20);
    m_textLabel = new StatusText(this);
    m_textLabel->setMinimumHeight(20);
    m_textLabel->setWordWrap(true);
    m_textLabel->setStyleSheet(QStringLiteral(
        "font-family: 'Source Han Sans SC'; font-style: normal; font-weight: 400; font-size: 14px;"
        " line-height: 20px; letter-spacing: 0px; color: #FFFFFF; background: transparent;"
        " padding: 0px; border: none;"));
    // The icon stays beside the first line of a text that breaks.
    layout->addWidget(m_iconLabel, 0, Qt::AlignTop);
    layout->addWidget(m_textLabel, 1);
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
    // A line of one row sits in the middle of the button's height; one that breaks grows down
    // from the button's top.
    m_layout->addWidget(m_saveButton, 0, Qt::AlignTop);
    m_layout->addWidget(m_statusLabel, 1, Qt::AlignVCenter);
    // Connected before any owner's slot, so it runs first.
    connect(m_saveButton, &QPushButton::clicked, this, &ValidatedSaveButton::resetValidatedLabel);
}

void ValidatedSaveButton::setContentsMargins(int left, int top, int right, int bottom)
{
    m_layout->setContentsMargins(left, top, right, bottom);
}

void ValidatedSaveButton::resetValidatedLabel()
{
    m_statusLabel->setStatus(NoStatus, QString());
    emit statusChanged();
}

void ValidatedSaveButton::showError(const QString &msg)
{
    m_statusLabel->setStatus(ErrorStatus, msg);
    emit statusChanged();
}

void ValidatedSaveButton::showSuccess(const QString &msg)
{
    m_statusLabel->setStatus(SuccessStatus, msg);
    emit statusChanged();
}
