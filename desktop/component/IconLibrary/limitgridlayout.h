#pragma once

#include <QGridLayout>
#include <QList>

class QLabel;

// A grid layout that places at most maxItems widgets and holds the rest back behind a "..."
// cell; each press on that cell places revealCount more.
class LimitGridLayout : public QGridLayout
{
    Q_OBJECT

public:
    LimitGridLayout(QWidget* parent, int maxItems, int revealCount);

    void addWidget(QWidget* widget, QLabel* label, int row, int column, Qt::Alignment alignment = {});
    int heldBackCount() const { return m_buffer.size(); }

signals:
    void loadWidget(QWidget* widget, QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held
    {
        QWidget* widget;
        QLabel* label;
        int row;
        int column;
        Qt::Alignment alignment;
    };

    void placeEllipsis(const Held& next);

    int m_maxItems;
    int m_revealCount;
    QList<Held> m_buffer;
};
