#include "menuitemwidget.h"

#include "widgetkitlog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace {
QPixmap icon16(const char *path)
{
    return QIcon(QLatin1String(path)).pixmap(16, 16);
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
    m_textLabel = new QLabel(text, this);
    m_textLabel->setStyleSheet(QStringLiteral(
        "color: white; font-family: 'Source Han Sans SC'; font-size: 12px; background: transparent;"));
    m_rightLabel = new QLabel(this);
    m_rightLabel->setFixedSize(16, 16);
    layout->addWidget(m_checkLabel);
    layout->addWidget(m_textLabel, 1);
    layout->addWidget(m_rightLabel);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("MenuItemWidget:hover { background-color: #404249; }"));
}

QString MenuItemWidget::text() const
{
    return m_textLabel->text();
}

void MenuItemWidget::setChecked(bool checked)
{
    m_checked = checked;
    m_checkLabel->setPixmap(checked ? icon16(":/TaveloDeck/widgets/images/menu_check.svg") : QPixmap());
    update();
}

void MenuItemWidget::updateConnectionIcon(ConnectionType type)
{
    const char *path = nullptr;
    switch (type) {
    case ConnectionUsb:
        path = ":/TaveloDeck/widgets/images/conn_usb.svg";
        break;
    case ConnectionBluetooth:
        path = ":/TaveloDeck/widgets/images/conn_bluetooth.svg";
        break;
    case ConnectionWifi:
        path = ":/TaveloDeck/widgets/images/conn_wifi.svg";
        break;
    default:
        break;
    }
    if (path) {
        m_rightLabel->setPixmap(icon16(path));
        m_rightLabel->show();
    } else {
        m_rightLabel->clear();
        m_rightLabel->hide();
    }
}

void MenuItemWidget::updateShortcut(const QString &shortcut)
{
    m_rightLabel->setText(shortcut);
    if (shortcut == QCoreApplication::translate("MenuItemWidget", "已连接")) {
        m_rightLabel->setPixmap(icon16(":/TaveloDeck/widgets/images/conn_usb.svg"));
        m_rightLabel->show();
    } else {
        m_rightLabel->setPixmap(QPixmap());
        m_rightLabel->hide();
    }
}

void MenuItemWidget::updateText(const QString &text)
{
    m_textLabel->setText(text);
}

void MenuItemWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    QWidget::mousePressEvent(event);
}

void MenuItemWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
