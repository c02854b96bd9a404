#include "savebutton.h"

#include "validatedinput.h"

#include <QCoreApplication>
#include <QHBoxLayout>

SaveButton::SaveButton(QWidget *parent) : TvPushButton(parent)
{
    SaveButton::setupUI();
}

void SaveButton::setupUI()
{
    TvPushButton::setupUI();
    setText(QCoreApplication::translate("TikoraStrTranslations", "保存"));
}

AuthorizationButton::AuthorizationButton(QWidget *parent) : TvPushButton(parent)
{
    AuthorizationButton::setupUI();
}

void AuthorizationButton::setupUI()
{
    TvPushButton::setupUI();
    setText(QCoreApplication::translate("TikoraStrTranslations", "授权"));
}

AuthorizationButtonWidget::AuthorizationButtonWidget(QWidget *parent) : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 2);
    m_layout->setSpacing(8);
    m_button = new AuthorizationButton(this);
    m_button->initStyle();
    // The status takes the rest of the row and wraps there; the button keeps its size.
    m_statusLabel = new ValidatedLabel(this);
    m_statusLabel->setWordWrap(true);
    m_layout->addWidget(m_button, 0, Qt::AlignTop);
    m_layout->addWidget(m_statusLabel, 1);
}

void AuthorizationButtonWidget::setContentsMargins(int left, int top, int right, int bottom)
{
    m_layout->setContentsMargins(left, top, right, bottom);
}

void AuthorizationButtonWidget::showError(const QString &msg)
{
    m_statusLabel->setStatus(ErrorStatus, msg);
}

void AuthorizationButtonWidget::resetStatus()
{
    m_statusLabel->setStatus(NoStatus, QString());
}

RadioButton::RadioButton(QWidget *parent) : QRadioButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "QRadioButton{height: 20px; font-family: 'Source Han Sans SC'; font-style: normal;"
        " font-weight: 400; font-size: 14px; line-height: 20px; letter-spacing: 0px; color: #A6A6A6;"
        " background: transparent; border: none; spacing: 4px;}"
        "QRadioButton:checked{color: #FFFFFF;}"
        "QRadioButton::indicator{width: 20px; height: 20px;}"
        "QRadioButton::indicator:checked{image: url(:/resource/images/radio_on.svg);}"
        "QRadioButton::indicator:unchecked{image: url(:/resource/images/radio_off.svg);}"));
}
