#pragma once

#include <QGridLayout>
#include <QList>

class QLabel;

// A grid layout that places at most maxItems cells and holds the rest back behind a "..." cell;
// each press on that cell places batchSize more and moves the "..." behind them.
class LimitGridLayout : public QGridLayout
{
    Q_OBJECT

public:
    struct WidgetInfo
    {
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        Qt::Alignment alignment;
    };

    LimitGridLayout(QWidget* parent, int maxItems, int batchSize);

    void addWidget(QWidget* widget, QLabel* label, int row, int column, Qt::Alignment alignment = {});
    void addWidget(QWidget* widget, int row, int column, int rowSpan, int columnSpan, Qt::Alignment alignment = {});

    int maxItems() const { return m_maxItems; }
    int heldBackCount() const { return m_buffer.size(); }

signals:
    void loadWidget(QWidget* widget, QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void add(const WidgetInfo& info);
    void insert(const WidgetInfo& info);
    void place(const WidgetInfo& info);
    void placeEllipsis(const WidgetInfo& info);
    void processBuffer();

    int m_maxItems;
    int m_batchSize;
    QList<WidgetInfo> m_buffer;
};
