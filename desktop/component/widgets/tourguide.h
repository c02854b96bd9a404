#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QPainter;

// Sides on which a tour page's arrow and tip stand, named after the keys W, S, A and D.
enum WSAD_POS { WSAD_W = 0, WSAD_S = 1, WSAD_A = 2, WSAD_D = 3 };

// A first-run overlay of pages: each page darkens everything around one target widget of the host,
// frames it, points a green arrow at it and writes its tip lines beside the arrow. A mouse press
// moves on; a press on the last page emits signalsSetSizeWindows and closes the overlay.
class TourGuide : public QWidget
{
    Q_OBJECT
public:
    TourGuide(QWidget* host, QWidget* parent);

    void onAddWidget(QWidget* target, QString title, QList<QString> tipLines, int position);
    int currentIndex() const { return m_currentIndex; }
    int pageCount() const { return m_targets.size(); }

    QRect drawArrows(QPainter& painter, QPoint topLeft, QRect targetRect, WSAD_POS pos);
    void drawTipText(QPainter& painter, const QRect& arrowRect, WSAD_POS pos);

signals:
    void signalsSetSizeWindows();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<QWidget*> m_targets;
    QList<QString> m_titles;
    QList<QList<QString>> m_tipLines;
    QList<WSAD_POS> m_positions;
    int m_currentIndex = 0;
    QWidget* m_host = nullptr;
};
