/*
 * Lays out three gauges between two stretches, which keep them centred, and forwards the size
 * variant to all of them and a value to the one with the given name.
 */
#include "performance_combination.h"

#include "performance_widget.h"

#include <QHBoxLayout>

PerformanceCombinationWidget::PerformanceCombinationWidget(const QString& a, const QString& b, const QString& c,
                                                           QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("background:transparent;"));
    if (parent)
        resize(parent->size());
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
    for (const QString& name : {a, b, c}) {
        // The layout's widget owns the gauge: the shared pointer must not delete it a second time.
        QSharedPointer<PerformanceWidget> gauge(new PerformanceWidget(name, this), [](PerformanceWidget* widget) {
            // The map is destroyed before the QWidget base deletes its children, so a gauge still
            // has its parent here and is left alone. Only a gauge that was taken out of the widget
            // tree is deleted.
            if (widget && !widget->parent())
                delete widget;
        });
        // The map sorts by name, so the order on screen comes from addWidget() alone. Names should
        // differ, since a repeated one would hide the earlier gauge from setValue().
        m_gauges.insert(name, gauge);
        m_layout->addWidget(gauge.data());
    }
    m_layout->addStretch();
    updateUI(SMALL_WINDOW_BOARD);
}

void PerformanceCombinationWidget::updateUI(SmallWindowType type)
{
    for (const auto& gauge : std::as_const(m_gauges))
        gauge->updateUI(type);
    m_layout->setSpacing(type == SMALL_WINDOW_EDITOR ? 2 : 1);
}

void PerformanceCombinationWidget::setValue(const QString& name, int value)
{
    const auto gauge = m_gauges.value(name);
    if (gauge)
        gauge->setValue(value);
}

int PerformanceCombinationWidget::spacing() const
{
    return m_layout->spacing();
}
