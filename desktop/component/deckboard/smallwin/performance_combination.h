#pragma once

#include "smallwindowtype.h"

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class PerformanceWidget;
class QHBoxLayout;

// The three usage gauges of the small window side by side, in the order given.
class PerformanceCombinationWidget : public QWidget
{
    Q_OBJECT

public:
    PerformanceCombinationWidget(const QString& a, const QString& b, const QString& c, QWidget* parent = nullptr);

    void updateUI(SmallWindowType type);
    // A name that no gauge has is ignored.
    void setValue(const QString& name, int value);
    PerformanceWidget* gauge(const QString& name) const { return m_gauges.value(name).data(); }
    int spacing() const;

private:
    QHBoxLayout* m_layout = nullptr;
    QMap<QString, QSharedPointer<PerformanceWidget>> m_gauges;
};
