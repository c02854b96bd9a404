#include "pluginslotwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

PluginSlotWidget::PluginSlotWidget(QWidget* parent) : QWidget(parent)
{
    m_target = new QWidget(this);
    m_target->setObjectName(QStringLiteral("slotTarget"));
    auto* layout = new QHBoxLayout(m_target);
    layout->setSpacing(4);
    m_icon = new QLabel(m_target);
    m_icon->setFixedSize(16, 16);
    m_icon->setScaledContents(true);
    m_text = new QLabel(m_target);
    // The labels only show; the target takes every event.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_icon);
    layout->addWidget(m_text, 1);
    m_target->setGeometry(rect());
    // The tile pictures hold the pill in their upper two thirds, above its shadow.
    m_target->layout()->setContentsMargins(16, 0, 16, height() / 3);
}

void PluginSlotWidget::setText(const QString& text)
{
    m_text->setText(text);
}

QString PluginSlotWidget::text() const
{
    return m_text->text();
}

void PluginSlotWidget::setIcon(const QPixmap& icon, const QColor& mask)
{
    if (icon.isNull() || !mask.isValid() || mask.alpha() == 0) {
        m_icon->setPixmap(icon);
        return;
    }
    QPixmap tinted(icon.size());
    tinted.setDevicePixelRatio(icon.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, icon);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), mask);
    painter.end();
    m_icon->setPixmap(tinted);
}

QPixmap PluginSlotWidget::icon() const
{
    return m_icon->pixmap();
}

void PluginSlotWidget::setBackgroundPixmap(const QPixmap& background)
{
    m_background = background;
    update();
}

void PluginSlotWidget::setTextStyleSheet(const QString& styleSheet)
{
    m_text->setStyleSheet(styleSheet);
}

void PluginSlotWidget::paintEvent(QPaintEvent*)
{
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_background);
}

void PluginSlotWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_target->setGeometry(rect());
    // The tile pictures hold the pill in their upper two thirds, above its shadow.
    m_target->layout()->setContentsMargins(16, 0, 16, height() / 3);
}
