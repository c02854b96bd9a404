#pragma once

#include <QPoint>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

// A plug-in's own pop-up window: one of its local pages in a web view, in an ordinary top-level
// window that can be dragged by its margins. The window deletes itself when closed, whether the
// page closes it or the user does with the title bar, so closed windows do not pile up.
class PopView : public QWidget
{
    Q_OBJECT
public:
    explicit PopView(QWidget* parent = nullptr);

    void load(const QUrl& url);
    QWebEngineView* webView() const { return m_view; }

signals:
    // The page asked to close its window (its script called window.close()).
    void closeView();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWebEngineView* m_view = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
