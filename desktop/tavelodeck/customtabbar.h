#pragma once

#include <QTabBar>

// The page tab bar: one tab per page, "+" to add one. A release on a tab reports it, so a drag
// that ends elsewhere switches nothing; the highlighted tab is painted apart from the current.
class CustomTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit CustomTabBar(QWidget* parent = nullptr);

    int highlightedTab() const { return m_highlightedTab; }
    void setHighlightedTab(int index);

signals:
    void tabReleased(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_highlightedTab = 0;
};
