#include "dialog.h"

#include "common.h"
#include "qborderwidget.h"
#include "widgetkitlog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

BaseDialog::BaseDialog(QWidget *parent, DialogType type, ToastLayout layout)
    : QDialog(parent)
    , m_type(type)
    , m_toastLayout(layout)
{
    ensureWidgetKitResources();
    m_outerLayout = new QVBoxLayout(this);
    m_container = new QBorderWidget(this, 12, QColor(QStringLiteral("#65686D")),
                                    QColor(QStringLiteral("#313338")), 1);
    m_frameLayout = new QVBoxLayout(m_container);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/logo.png")));
    BaseDialog::createLayout();
    BaseDialog::setupStyle();
}

bool BaseDialog::checkString(const QString &)
{
    return true;
}

void BaseDialog::createLayout()
{
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->setSpacing(0);
    if (m_outerLayout->indexOf(m_container) < 0)
        m_outerLayout->addWidget(m_container);
    m_frameLayout->setSpacing(0);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);
    Common::setLayoutMargin(m_frameLayout, 0);
}

void BaseDialog::setupStyle()
{
}

void BaseDialog::applyStyle(QWidget *widget, StyleSheetData *record)
{
    widget->setStyleSheet(record->getStyleSheet());
    m_styleMap.insert(widget, record);
}

QLabel *BaseDialog::createTitleLabel()
{
    if (m_titleLabel)
        return m_titleLabel;
    m_titleLabel = new QLabel(m_container);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleStyle.selector = QStringLiteral("QLabel");
    m_titleStyle.backgroundColor = QStringLiteral("transparent");
    m_titleStyle.color = QStringLiteral("white");
    m_titleStyle.fontSize = 18;
    m_titleStyle.fontWeight = QStringLiteral("bold");
    m_titleStyle.padding = QStringLiteral("0px");
    m_titleStyle.fontFamily = QStringLiteral("Source Han Sans SC");
    applyStyle(m_titleLabel, &m_titleStyle);
    m_frameLayout->addWidget(m_titleLabel, 0, Qt::AlignHCenter);
    return m_titleLabel;
}

QLabel *BaseDialog::createContentLabel()
{
    if (m_contentLabel)
        return m_contentLabel;
    m_contentLabel = new QLabel(m_container);
    m_contentLabel->setAlignment(Qt::AlignCenter);
    m_contentLabel->setWordWrap(true);
    m_contentStyle.selector = QStringLiteral("QLabel");
    m_contentStyle.backgroundColor = QStringLiteral("transparent");
    m_contentStyle.color = QStringLiteral("rgb(200, 200, 200)");
    m_contentStyle.extra.insert(QStringLiteral("line-height"), QStringLiteral("24px"));
    // Weight 400 as "font-weight", the property Qt knows: a bare "weight" earned a warning per
    // dialog. Kinds that set a weight of their own replace it.
    m_contentStyle.fontWeight = QStringLiteral("400");
    m_contentStyle.fontSize = 16;
    applyStyle(m_contentLabel, &m_contentStyle);
    m_frameLayout->addWidget(m_contentLabel);
    return m_contentLabel;
}

QLabel *BaseDialog::createIconLabel()
{
    if (m_iconLabel)
        return m_iconLabel;
    m_iconLabel = new QLabel(m_container);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_styleMap.insert(m_iconLabel, &m_contentStyle);
    m_frameLayout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    return m_iconLabel;
}

QLineEdit *BaseDialog::createInputField()
{
    if (m_inputField)
        return m_inputField;
    m_inputField = new QLineEdit(m_container);
    QPalette palette = m_inputField->palette();
    const QColor placeholder = QColor::fromRgba(0x80cccccc);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
    m_inputField->setPalette(palette);
    m_inputStyle.selector = QStringLiteral("QLineEdit");
    m_inputStyle.backgroundColor = QStringLiteral("#1E1F22");
    m_inputStyle.color = QStringLiteral("white");
    m_inputStyle.borderRadius = 4;
    m_inputStyle.fontSize = 16;
    m_inputStyle.fontFamily = QStringLiteral("Source Han Sans SC");
    m_inputStyle.extra.insert(QStringLiteral("padding-left"), QStringLiteral("12px"));
    applyStyle(m_inputField, &m_inputStyle);
    m_frameLayout->addWidget(m_inputField, 0, Qt::AlignHCenter);
    return m_inputField;
}

QLabel *BaseDialog::createInputTips()
{
    if (m_inputTips)
        return m_inputTips;
    m_inputTips = new QLabel(m_container);
    m_inputTips->setAlignment(Qt::AlignCenter);
    QSizePolicy policy = m_inputTips->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_inputTips->setSizePolicy(policy);
    m_tipsStyle.selector = QStringLiteral("QLabel");
    m_tipsStyle.backgroundColor = QStringLiteral("transparent");
    m_tipsStyle.borderRadius = 4;
    m_tipsStyle.padding = QStringLiteral("0px");
    m_tipsStyle.fontSize = 12;
    m_tipsStyle.fontFamily = QStringLiteral("Source Han Sans SC");
    m_tipsStyle.color = QStringLiteral("red");
    applyStyle(m_inputTips, &m_tipsStyle);
    m_frameLayout->addWidget(m_inputTips, 0, Qt::AlignHCenter);
    m_inputTips->hide();
    return m_inputTips;
}

QHBoxLayout *BaseDialog::ensureButtonRow()
{
    if (!m_buttonRow) {
        m_buttonRow = new QHBoxLayout;
        m_buttonRow->setSpacing(12);
        m_buttonRow->setAlignment(Qt::AlignHCenter);
        m_buttonRow->setContentsMargins(0, 0, 0, 0);
        Common::setLayoutMargin(m_buttonRow, 0);
        m_frameLayout->addLayout(m_buttonRow);
    }
    return m_buttonRow;
}

QPushButton *BaseDialog::createConfirmButton()
{
    if (m_confirmButton)
        return m_confirmButton;
    m_confirmButton = new QPushButton(tr("确认"), m_container);
    m_confirmStyle.selector = QStringLiteral("QPushButton");
    m_confirmStyle.padding = QStringLiteral("0px");
    m_confirmStyle.extra.insert(QStringLiteral("margin"), QStringLiteral("0px"));
    m_confirmStyle.borderRadius = 6;
    m_confirmStyle.borderWidth = 1;
    m_confirmStyle.borderColor = QStringLiteral("#65686D");
    m_confirmStyle.backgroundColor = QStringLiteral("#00FFE6");
    m_confirmStyle.color = QStringLiteral("#1E1F22");
    m_confirmStyle.fontFamily = QStringLiteral("Source Han Sans SC");
    m_confirmStyle.fontWeight = QStringLiteral("bold");
    m_confirmStyle.fontSize = 14;
    applyStyle(m_confirmButton, &m_confirmStyle);
    ensureButtonRow()->addWidget(m_confirmButton);
    return m_confirmButton;
}

QPushButton *BaseDialog::createCancelButton()
{
    if (m_cancelButton)
        return m_cancelButton;
    m_cancelButton = new QPushButton(tr("取消"), m_container);
    m_cancelStyle.selector = QStringLiteral("QPushButton");
    m_cancelStyle.backgroundColor = QStringLiteral("#313338");
    m_cancelStyle.padding = QStringLiteral("0px");
    m_cancelStyle.extra.insert(QStringLiteral("margin"), QStringLiteral("0px"));
    m_cancelStyle.color = QStringLiteral("#A6FFFFFF");
    m_cancelStyle.fontSize = 14;
    m_cancelStyle.fontFamily = QStringLiteral("Source Han Sans SC");
    m_cancelStyle.borderRadius = 6;
    m_cancelStyle.borderWidth = 1;
    m_cancelStyle.borderColor = QStringLiteral("#65686D");
    m_cancelStyle.fontWeight = QStringLiteral("400");
    applyStyle(m_cancelButton, &m_cancelStyle);
    ensureButtonRow()->addWidget(m_cancelButton);
    return m_cancelButton;
}

QHBoxLayout *BaseDialog::createProgressLayout()
{
    if (m_progressRow)
        return m_progressRow;
    m_progressRow = new QHBoxLayout;
    m_frameLayout->addLayout(m_progressRow);
    return m_progressRow;
}

void BaseDialog::setDialogTitle(const QString &title)
{
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

void BaseDialog::setContent(const QString &content)
{
    if (m_contentLabel)
        m_contentLabel->setText(content);
}

void BaseDialog::setConfirmText(const QString &text)
{
    if (m_confirmButton)
        m_confirmButton->setText(text);
}

void BaseDialog::setCancelText(const QString &text)
{
    if (m_cancelButton)
        m_cancelButton->setText(text);
}

void BaseDialog::setIcon(const QIcon &icon)
{
    if (m_iconLabel)
        m_iconLabel->setPixmap(icon.pixmap(QSize(36, 36), QIcon::Normal, QIcon::Off));
}

void BaseDialog::setContainerBackgroundColor(const QString &color)
{
    m_container->setBackgroundColor(QColor(color));
}

void BaseDialog::setContainerBorderColor(const QString &color)
{
    m_container->setBorderColor(QColor(color));
}

void BaseDialog::setContainerBorderWidth(int width)
{
    m_container->setBorderWidth(width);
}

void BaseDialog::setContainerBorderRadius(int radius)
{
    m_container->setBorderRadius(radius);
}

void BaseDialog::setTitleColor(const QString &color)
{
    if (!m_titleLabel)
        return;
    m_titleStyle.color = color;
    m_titleLabel->setStyleSheet(m_titleStyle.getStyleSheet());
}

void BaseDialog::setTitleFontSize(int size)
{
    if (!m_titleLabel)
        return;
    if (size > 0)
        m_titleStyle.fontSize = size;
    m_titleLabel->setStyleSheet(m_titleStyle.getStyleSheet());
}

void BaseDialog::setContentColor(const QString &color)
{
    if (!m_contentLabel)
        return;
    m_contentStyle.color = color;
    m_contentLabel->setStyleSheet(m_contentStyle.getStyleSheet());
}

void BaseDialog::setContentFontSize(int size)
{
    if (!m_contentLabel)
        return;
    if (size > 0)
        m_contentStyle.fontSize = size;
    m_contentLabel->setStyleSheet(m_contentStyle.getStyleSheet());
}

StyleSheetData *BaseDialog::getStyleSheetData(QWidget *widget) const
{
    return m_styleMap.value(widget, nullptr);
}

void BaseDialog::addSpacing(int spacing)
{
    m_frameLayout->addSpacing(spacing);
}

void BaseDialog::enableInputCheck(bool enable)
{
    if (!m_inputField)
        return;
    if (enable) {
        if (!m_inputCheckConnection)
            m_inputCheckConnection = connect(m_inputField, &QLineEdit::textChanged, this,
                                             [this](const QString &text) { checkString(text); });
    } else if (m_inputCheckConnection) {
        disconnect(m_inputCheckConnection);
        m_inputCheckConnection = {};
    }
}

int BaseDialog::fitLabelHeight(QLabel *label, const StyleSheetData &record,
                               const QString &plainText, int lineHeight)
{
    QFont font = label->font();
    font.setPixelSize(record.fontSize.value_or(font.pixelSize() > 0 ? font.pixelSize() : 16));
    const QFontMetrics metrics(font);
    int width = label->width();
    if (width <= 0)
        width = label->sizeHint().width();
    const int textHeight =
        metrics.boundingRect(QRect(0, 0, qMax(width, 1), 100000), Qt::TextWordWrap, plainText).height();
    const int lines = metrics.height() > 0 ? textHeight / metrics.height() : 1;
    const int before = label->height();
    label->setFixedHeight(lines * lineHeight);
    setFixedHeight(height() + label->height() - before);
    return textHeight;
}
