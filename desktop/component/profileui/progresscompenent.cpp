/*
 * Paints a rounded progress bar and pairs it with a percent label. setProgress hands the number to
 * both: the bar repaints its filled part from m_value, while the label just shows text. The
 * widgets and the layout belong to their Qt parents, so nothing is deleted here.
 */
#include "progresscompenent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

TvProgressBar::TvProgressBar(QWidget* parent) : QFrame(parent) {}

void TvProgressBar::setValue(int value)
{
    if (value < m_minimum || value > m_maximum)
        return;
    m_value = value;
    update();
}

void TvProgressBar::setSize(int width, int height)
{
    setFixedSize(width, height);
    // Half the height as radius gives round ends, 6 for a 12 pixel bar.
    setStyleSheet(QStringLiteral("background: rgb(69,71,76); border-radius: %1px;").arg(height * 0.5));
}

void TvProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient spans the whole widget, not the filled part, so a colour keeps its place as the
    // bar grows.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor(0, 250, 230, 127));
    gradient.setColorAt(0.5, QColor(0, 250, 230));
    gradient.setColorAt(1, QColor(0, 250, 230));
    painter.setPen(QPen(QBrush(gradient), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(gradient);
    // The qreal factor comes first to avoid integer division: 37 of 0..100 on 500 pixels fills
    // 185.
    const qreal filled = qreal(width()) * (m_value - m_minimum) / (m_maximum - m_minimum);
    painter.drawRoundedRect(QRectF(0, 0, filled, height()), height() / 2, height() / 2, Qt::AbsoluteSize);
}

ProgressCompenent::ProgressCompenent(QWidget* parent) : QWidget(parent)
{
    m_bar = new TvProgressBar(this);
    m_bar->setSize(500, 12);
    m_label = new QLabel(QStringLiteral("0%"), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 20px; line-height: 30px; letter-spacing: 0px;"
                                          "color: rgb(0, 255, 230); background: transparent; border: none;"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    m_layout->addWidget(m_bar, 1);
    m_layout->addWidget(m_label, 1);
}

void ProgressCompenent::setProgress(int progress)
{
    m_bar->setValue(progress);
    m_label->setText(QStringLiteral("%1%").arg(progress));
}
