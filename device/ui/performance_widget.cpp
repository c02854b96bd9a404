#include "performance_widget.h"

#include "circular_progress.h"

#include <QFont>

namespace {
QFont gaugeFont(int pixelSize)
{
    QFont font(QStringLiteral("Source Han Sans"));
    font.setPixelSize(pixelSize);
    return font;
}
}

PerformanceWidget::PerformanceWidget(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    setStyleSheet(QStringLiteral("background-color: transparent;"));

    // The ring stays hidden: the gauge shows its value as text only.
    m_ring = new CircularProgressWidget(this);
    m_ring->resize(95, 95);
    m_ring->move(0, 0);
    m_ring->value = 0;
    m_ring->update();
    m_ring->hide();

    m_valueLabel = new QLabel(this);
    m_valueLabel->resize(102, 37);
    m_valueLabel->move(0, 18);
    m_valueLabel->setText(QStringLiteral("0%"));
    m_valueLabel->setFont(gaugeFont(37));
    m_valueLabel->setStyleSheet(QStringLiteral("color: #ffffff"));

    m_nameLabel = new QLabel(this);
    m_nameLabel->resize(60, 28);
    m_nameLabel->move(0, 56);
    m_nameLabel->setText(name);
    m_nameLabel->setFont(gaugeFont(28));
    m_nameLabel->setStyleSheet(QStringLiteral("color: #adadad"));
}

void PerformanceWidget::setValue(int value)
{
    m_value = value;
    m_valueLabel->setText(QString::number(value) + QLatin1Char('%'));
    m_ring->value = value;
    m_ring->update();
}

void PerformanceWidget::setName(const QString &name)
{
    m_name = name;
    m_nameLabel->setText(name);
}

void PerformanceWidget::setIconUrl(const QString &url)
{
    m_ring->iconPath = url;
}

void PerformanceWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
