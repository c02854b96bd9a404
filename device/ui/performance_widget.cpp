#include "performance_widget.h"

#include "circular_progress.h"

#include <QFont>
#include <QFontMetrics>

namespace {
constexpr int kValuePixelSize = 37;
constexpr int kNamePixelSize = 28;

QFont gaugeFont(int pixelSize)
{
    QFont font(QStringLiteral("Source Han Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// Shows the label's text whole: a stand-in font wider than the one the gauge was drawn for gets
// a smaller size instead of losing the end of the text.
void fitText(QLabel *label, int pixelSize)
{
    const int room = label->contentsRect().width();
    const int needed = QFontMetrics(gaugeFont(pixelSize)).horizontalAdvance(label->text());
    int size = pixelSize;
    if (room > 0 && needed > room)
        size = qMax(1, pixelSize * room / needed);
    while (size > 1 && QFontMetrics(gaugeFont(size)).horizontalAdvance(label->text()) > room)
        --size;
    if (label->font().pixelSize() != size)
        label->setFont(gaugeFont(size));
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
    m_valueLabel->setFont(gaugeFont(kValuePixelSize));
    m_valueLabel->setStyleSheet(QStringLiteral("color: #ffffff"));

    m_nameLabel = new QLabel(this);
    m_nameLabel->resize(60, 28);
    m_nameLabel->move(0, 56);
    m_nameLabel->setText(name);
    m_nameLabel->setFont(gaugeFont(kNamePixelSize));
    m_nameLabel->setStyleSheet(QStringLiteral("color: #adadad"));
    fitText(m_nameLabel, kNamePixelSize);
}

void PerformanceWidget::setValue(int value)
{
    m_value = value;
    m_valueLabel->setText(QString::number(value) + QLatin1Char('%'));
    fitText(m_valueLabel, kValuePixelSize);
    m_ring->value = value;
    m_ring->update();
}

void PerformanceWidget::setName(const QString &name)
{
    m_name = name;
    m_nameLabel->setText(name);
    fitText(m_nameLabel, kNamePixelSize);
}

void PerformanceWidget::setIconUrl(const QString &url)
{
    m_ring->iconPath = url;
}

void PerformanceWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
