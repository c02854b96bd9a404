#pragma once

#include <QTabBar>
#include <QTimer>

// The page tab bar: one tab per page, "+" to add one. A release on the pressed tab reports it,
// so a drag that ends elsewhere switches nothing but reports the move; the "+" tab can never be
// dragged and no tab can be dragged onto or past it, nor past either end. An action dragged
// over a tab and held there for a second switches to that tab's page. The highlighted tab is
// painted as an accent pill, apart from the current one.
class CustomTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit CustomTabBar(QWidget* parent = nullptr);

    // The tab painted as the accent pill, -1 for none.
    int highlightedTab() const { return m_highlightedTab; }
    void setHighlightedTab(int index);

    // Starts the drag-hover switch; a second call while one is pending does nothing.
    void startTimer();
    bool isHoverPending() const { return m_hoverPending; }
    int hoverIndex() const { return m_hoverIndex; }

    // The style sheet the main window gives its page tab bar.
    static QString pageTabStyleSheet();

signals:
    // Shadows QTabBar::tabMoved on purpose: this one is emitted once per drag, on release, with
    // the index the tab was pressed at and the tab under the release (-1 outside every tab).
    void tabMoved(int fromIndex, int toIndex);
    void tabReleased(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    bool isPlusTab(int index) const;
    void onHoverTimeout();
    void maybeStartHover();

    bool m_movablePress = false;
    int m_pressedIndex = -1;
    int m_highlightedTab = -1;
    int m_leftOffset = 0;
    int m_rightOffset = 0;
    QTimer m_hoverTimer;
    bool m_hoverPending = false;
    int m_hoverIndex = -1;
};
