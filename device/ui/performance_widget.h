#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

class CircularProgressWidget;

// One usage gauge of the small window: value in percent over the gauge's name.
class PerformanceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PerformanceWidget(const QString &name, QWidget *parent = nullptr);

    void setName(const QString &name);
    void setIconUrl(const QString &url);

    QString name() const { return m_name; }
    int value() const { return m_value; }
    QLabel *valueLabel() const { return m_valueLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    CircularProgressWidget *ring() const { return m_ring; }

public slots:
    void setValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_valueLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    CircularProgressWidget *m_ring = nullptr;
    QString m_name;
    int m_value = 0;
};
