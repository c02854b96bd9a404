#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class PerformanceWidget;

// The small window's performance page: three usage gauges keyed by name.
class PerformanceCombinationWidget : public QWidget
{
    Q_OBJECT
public:
    PerformanceCombinationWidget(const QString &first, const QString &second, const QString &third,
                                 QWidget *parent = nullptr);

    void setValue(const QString &name, int value);
    void setIconUrl(const QString &name, QString url);
    void setSelectPage(int page);

    PerformanceWidget *gauge(const QString &name) const;

private:
    QMap<QString, std::shared_ptr<PerformanceWidget>> m_gauges;
};
