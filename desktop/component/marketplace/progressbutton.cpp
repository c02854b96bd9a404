#include "progressbutton.h"

#include "marketplacekitlog.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <cmath>

namespace {

double degrees(double radians)
{
    return radians * 180.0 / M_PI;
}

// The angle, seen from the centre of a corner circle of radius r, at which a vertical cut at
// depth d into that rounded end meets the circle.
double cutAngle(double r, double d)
{
    return degrees(std::acos(qBound(-1.0, (r - d) / r, 1.0)));
}

double cutHalfHeight(double r, double d)
{
    return std::sqrt(qMax(0.0, r * r - (d - r) * (d - r)));
}

} // namespace

ProgressButton::ProgressButton(QWidget* parent) : QPushButton(parent)
{
    setStyleSheet(QStringLiteral("background-color: transparent;"));
}

template<typename Apply>
void ProgressButton::alongLink(Apply apply)
{
    // A chain that leads back to a button already visited ends there.
    QSet<ProgressButton*> visited;
    for (ProgressButton* button = this; button && !visited.contains(button); button = button->m_link) {
        visited.insert(button);
        if (!apply(button))
            return;
    }
}

void ProgressButton::setProgress(double value)
{
    alongLink([value](ProgressButton* button) {
        if (qFuzzyCompare(value, button->m_progress))
            return false;
        button->m_progress = qMax(0.0, qMin(value, 100.0));
        button->update();
        return true;
    });
}

void ProgressButton::setProgressColor(const QColor& color)
{
    alongLink([&color](ProgressButton* button) {
        button->m_progressColor = color;
        button->update();
        return true;
    });
}

void ProgressButton::setProgressHintColor(const QColor& color)
{
    alongLink([&color](ProgressButton* button) {
        button->m_progressHintColor = color;
        button->update();
        return true;
    });
}

void ProgressButton::setBackgroundColor(const QColor& color)
{
    alongLink([&color](ProgressButton* button) {
        button->m_backgroundColor = color;
        button->update();
        return true;
    });
}

void ProgressButton::setFontColor(const QColor& color)
{
    alongLink([&color](ProgressButton* button) {
        button->m_fontColor = color;
        button->update();
        return true;
    });
}

void ProgressButton::setBorderColor(const QColor& color)
{
    alongLink([&color](ProgressButton* button) {
        button->m_borderColor = color;
        button->update();
        return true;
    });
}

void ProgressButton::setRadius(int radius)
{
    alongLink([radius](ProgressButton* button) {
        button->m_radius = radius;
        button->update();
        return true;
    });
}

void ProgressButton::setBorderWidth(int width)
{
    alongLink([width](ProgressButton* button) {
        button->m_borderWidth = width;
        button->update();
        return true;
    });
}

void ProgressButton::setState(InstallState state)
{
    alongLink([state](ProgressButton* button) {
        button->m_state = state;
        return true;
    });
}

void ProgressButton::setText(const QString& text)
{
    alongLink([&text](ProgressButton* button) {
        button->QPushButton::setText(text);
        return true;
    });
}

void ProgressButton::setInstance1(ProgressButton* other)
{
    if (m_link)
        disconnect(m_link, &QPushButton::clicked, this, &QPushButton::clicked);
    m_link = other;
    if (!other)
        return;
    other->updateContent(this);
    connect(other, &QPushButton::clicked, this, &QPushButton::clicked);
}

void ProgressButton::updateContent(const ProgressButton* source)
{
    if (!source)
        return;
    const QString text = source->text();
    alongLink([&text](ProgressButton* button) {
        button->QPushButton::setText(text);
        return true;
    });
    m_progress = source->m_progress;
    m_progressColor = source->m_progressColor;
    m_progressHintColor = source->m_progressHintColor;
    m_backgroundColor = source->m_backgroundColor;
    m_radius = source->m_radius;
    m_state = source->m_state;
    m_fontColor = source->m_fontColor;
    m_borderColor = source->m_borderColor;
    m_borderWidth = source->m_borderWidth;
    update();
}

void ProgressButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double r = m_radius;
    const QRectF whole(0, 0, w, h);

    if (m_progress > 0) {
        QPainterPath ground;
        ground.addRoundedRect(whole, r, r);
        painter.fillPath(ground, m_progressHintColor);

        const double g = m_progress / 100.0 * w;
        QPainterPath filled;
        if (r <= 0) {
            filled.addRect(QRectF(0, 0, g, h));
        } else if (g <= r) {
            // A sliver of the left rounded end.
            const double theta = cutAngle(r, g);
            const double s = cutHalfHeight(r, g);
            qCDebug(lcMarketKit) << "计算切割角度" << theta;
            filled.moveTo(g, r - s);
            filled.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180 - theta, 2 * theta);
            filled.lineTo(g, r + s);
        } else if (g < w - r) {
            // Rounded on the left, cut straight at g.
            filled.moveTo(r, 0);
            filled.lineTo(g, 0);
            filled.lineTo(g, h);
            filled.lineTo(r, h);
            filled.arcTo(QRectF(0, h - 2 * r, 2 * r, 2 * r), 270, -90);
            filled.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
            qCDebug(lcMarketKit) << "arcTo left:" << 0 << " bottom:" << h << " top:" << 0;
        } else {
            // All but a sliver of the right rounded end.
            const double d = w - g;
            const double theta = cutAngle(r, d);
            const double s = cutHalfHeight(r, d);
            const QRectF right(w - 2 * r, 0, 2 * r, 2 * r);
            qCDebug(lcMarketKit) << "计算切割角度" << theta;
            filled.moveTo(g, r - s);
            filled.arcTo(right, theta, 90 - theta);
            filled.lineTo(w - r, 0);
            filled.lineTo(r, 0);
            filled.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 180);
            filled.lineTo(r, h);
            filled.lineTo(w - r, h);
            filled.arcTo(right, 270, 90 - theta);
        }
        filled.closeSubpath();
        painter.fillPath(filled, m_progressColor);
    } else {
        QPainterPath ground;
        ground.addRoundedRect(whole, r, r);
        painter.fillPath(ground, m_backgroundColor);
    }

    if (m_borderWidth > 0) {
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(m_borderWidth, m_borderWidth, w - 2 * m_borderWidth, h - 2 * m_borderWidth),
                                r, r);
    }

    painter.setPen(m_fontColor);
    painter.setFont(font());
    if (m_state == Downloading)
        painter.drawText(QRectF(22, 0, w - 22, h), Qt::AlignLeft | Qt::AlignVCenter, text());
    else
        painter.drawText(whole, Qt::AlignCenter, text());
}
