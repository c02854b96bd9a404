/*
 * Shows a web page in a widget that can be dragged with the left mouse button. The press stores an
 * offset that later moves apply, until a release ends the drag.
 */
#include "popview.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

PopView::PopView(QWidget* parent)
    : QWidget(parent)
{
    // Needs an instance created with new; a plain pointer to it dangles once the window has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);

    m_view = new QWebEngineView(this);
    QWebEngineSettings* settings = m_view->page()->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    // Only relays the page's request as a signal; the widget closes when close() is called on it.
    connect(m_view->page(), &QWebEnginePage::windowCloseRequested, this, &PopView::closeView);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_view);
}

void PopView::load(const QUrl& url)
{
    m_view->load(url);
}

void PopView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Pressed at (500, 300) with the window at (450, 280), the offset is (50, 20); moving to
        // (510, 300) then puts the window at (460, 280).
        m_dragOffset = event->globalPosition().toPoint() - pos();
    }
    QWidget::mousePressEvent(event);
}

void PopView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void PopView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
