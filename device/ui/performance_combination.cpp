#include "performance_combination.h"

#include "performance_widget.h"

PerformanceCombinationWidget::PerformanceCombinationWidget(const QString &first, const QString &second,
                                                           const QString &third, QWidget *parent)
    : QWidget(parent)
{
    if (parent)
        resize(parent->size());
    setStyleSheet(QStringLiteral("background-color: transparent;"));

    const QString names[] = {first, second, third};
    int x = 81;
    for (const QString &name : names) {
        // Children are deleted by Qt; the map only borrows them.
        auto gauge = std::shared_ptr<PerformanceWidget>(new PerformanceWidget(name, this),
                                                        [](PerformanceWidget *) {});
        gauge->resize(177, 102);
        gauge->move(x, 37);
        x += 117;
        m_gauges.insert(name, gauge);
    }
}

void PerformanceCombinationWidget::setValue(const QString &name, int value)
{
    if (auto *gauge = this->gauge(name))
        gauge->setValue(value);
}

void PerformanceCombinationWidget::setIconUrl(const QString &name, QString url)
{
    if (auto *gauge = this->gauge(name))
        gauge->setIconUrl(url);
}

void PerformanceCombinationWidget::setSelectPage(int)
{
}

PerformanceWidget *PerformanceCombinationWidget::gauge(const QString &name) const
{
    auto it = m_gauges.constFind(name);
    return it == m_gauges.constEnd() ? nullptr : it->get();
}
