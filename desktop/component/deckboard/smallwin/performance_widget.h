#pragma once

#include "smallwindowtype.h"

#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// One usage gauge of the small window: the value in percent over the gauge's name.
class PerformanceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PerformanceWidget(const QString& name, QWidget* parent = nullptr);

    void updateUI(SmallWindowType type);
    QString name() const { return m_name; }
    QLabel* valueLabel() const { return m_valueLabel; }
    QLabel* nameLabel() const { return m_nameLabel; }

public slots:
    void setValue(int value);

private:
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QString m_name;
};
