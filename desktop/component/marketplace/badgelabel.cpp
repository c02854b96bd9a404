#include "badgelabel.h"

#include "marketplacekitlog.h"

#include <QPainter>

BadgeLabel::BadgeLabel(QWidget* parent) : QLabel(parent)
{
    ensureMarketplaceResources();
    m_dot = QPixmap(QStringLiteral(":/TaveloDeck/marketplace/images/red-dot.svg"))
                .scaled(8, 8, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void BadgeLabel::setBadgeEnabled(bool enabled)
{
    m_badgeEnabled = enabled;
    update();
}

void BadgeLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!m_badgeEnabled || m_dot.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(width() - 11, 3, m_dot);
}
