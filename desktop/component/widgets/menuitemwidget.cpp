#include "menuitemwidget.h"

#include "commonutils.h"
#include "widgetkitlog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace {
// The resource names carry no suffix: the image reader finds the SVG files by trying the known
// image suffixes.
QPixmap icon16(const char *path)
{
    return QIcon(QLatin1String(path)).pixmap(16, 16);
}

const char *connectionIcon(ConnectionType type)
{
    switch (type) {
    case ConnectionUsb:
        return ":/TaveloDeck/resource/icon_dev_usb";
    case ConnectionBluetooth:
        return ":/TaveloDeck/resource/icon_dev_bt";
    case ConnectionWifi:
        return ":/TaveloDeck/resource/icon_dev_wifi";
    default:
        return nullptr;
    }
}
}

MenuItemWidget::MenuItemWidget(const QString &text, const QString &, QWidget *parent)
    : QWidget(parent)
{
    ensureWidgetKitResources();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 8, 12, 8);
    m_checkLabel = new QLabel(this);
    m_checkLabel->setFixedSize(16, 16);
    m_checkLabel->setPixmap(QPixmap());
    m_textLabel = new QLabel(text, this);
    m_textLabel->setStyleSheet(QStringLiteral(
        "color: #FFFFFF; font-family: 'Source Han Sans SC'; font-size: 12px; font-weight: 400;"
        " line-height: 18px;"));
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("deviceRowNote"));
    m_noteLabel->setStyleSheet(QStringLiteral("color: #F5A623; font-size: 12px;"));
    m_noteLabel->hide();
    m_trailingLabel = new QLabel(this);
    m_trailingLabel->setFixedSize(16, 16);
    m_trailingLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    m_trailingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_checkLabel);
    layout->addWidget(m_textLabel);
    layout->addWidget(m_noteLabel);
    layout->addWidget(m_trailingLabel);

    setStyleSheet(QStringLiteral(
        "MenuItemWidget{background: transparent !important; border-radius: 4px !important;"
        " min-width: 150px !important; margin-left: 8px !important; margin-right: 8px !important;}"
        "MenuItemWidget:hover{background: %1 !important; border: none !important;}"
        "MenuItemWidget QWidget{background: transparent;}")
                      .arg(QLatin1String("#404249")));
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
}

QString MenuItemWidget::text() const
{
    return m_textLabel->text();
}

void MenuItemWidget::setChecked(bool checked)
{
    m_checked = checked;
    m_checkLabel->setPixmap(checked ? CommonUtils::checkedIcon() : QPixmap());
    update();
}

void MenuItemWidget::updateConnectionIcon(ConnectionType type)
{
    if (const char *path = connectionIcon(type)) {
        m_trailingLabel->setPixmap(icon16(path));
        m_trailingLabel->show();
    } else {
        m_trailingLabel->clear();
        m_trailingLabel->hide();
    }
}

void MenuItemWidget::updateShortcut(const QString &shortcut)
{
    // The text itself is never shown: a connected device gets the USB icon.
    if (shortcut == QCoreApplication::translate("MenuItemWidget", "已连接")) {
        m_trailingLabel->setPixmap(icon16(connectionIcon(ConnectionUsb)));
        m_trailingLabel->show();
    } else {
        m_trailingLabel->clear();
        m_trailingLabel->hide();
    }
}

void MenuItemWidget::updateText(const QString &text)
{
    m_textLabel->setText(text);
}

void MenuItemWidget::updateNote(const QString &note)
{
    m_noteLabel->setText(note);
    m_noteLabel->setVisible(!note.isEmpty());
}

void MenuItemWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    QWidget::mousePressEvent(event);
}

void MenuItemWidget::enterEvent(QEnterEvent *event)
{
    update();
    QWidget::enterEvent(event);
}

void MenuItemWidget::leaveEvent(QEvent *event)
{
    update();
    QWidget::leaveEvent(event);
}

void MenuItemWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
