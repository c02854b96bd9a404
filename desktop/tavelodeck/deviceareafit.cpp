#include "deviceareafit.h"

#include <QEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>

#include <algorithm>

namespace {
// What a page takes: its own minimum, or what its layout takes where that is more (the dial's
// board is higher than its page's minimum, a Q310X's board than a Q310's).
int pageNeeds(const QWidget *page)
{
    return std::max(page->minimumHeight(), page->minimumSizeHint().height());
}
}  // namespace

DeviceAreaFit::DeviceAreaFit(QSplitter *splitter, QWidget *above, QScrollArea *view, QStackedWidget *pages,
                             QWidget *settings)
    : QObject(splitter), m_splitter(splitter), m_above(above), m_view(view), m_pages(pages), m_settings(settings)
{
    settings->setMinimumHeight(kSettingsLeast);
    // The splitter's height changes with the window's; a page's need with the model shown (the
    // board's height) and with the page shown.
    splitter->installEventFilter(this);
    pages->installEventFilter(this);
    connect(pages, &QStackedWidget::currentChanged, this, &DeviceAreaFit::fit);
    fit();
}

void DeviceAreaFit::fit()
{
    if (!m_splitter || !m_above || !m_view || !m_pages || !m_settings)
        return;
    // The pages are as high and as wide as the shown page takes, so that all of it can be
    // scrolled to: a panel wider than the room the window leaves the page (a KevraRing's on a
    // narrow screen) scrolls sideways instead of running past the device side's edge.
    if (QWidget *page = m_pages->currentWidget()) {
        const int needs = std::min(pageNeeds(page), m_pages->maximumHeight());
        if (m_pages->minimumHeight() != needs)
            m_pages->setMinimumHeight(needs);
        const int wide = std::max(page->minimumWidth(), page->minimumSizeHint().width());
        if (m_pages->minimumWidth() != wide)
            m_pages->setMinimumWidth(wide);
    }
    // The view over them takes what the splitter has beside the settings' least, the handle and
    // the row above the pages, up to all of the pages.
    const int index = m_splitter->indexOf(m_settings);
    const QWidget *handle = index > 0 ? m_splitter->handle(index) : nullptr;
    const int handleHeight = handle && !handle->isHidden() ? handle->sizeHint().height() : 0;
    const int room = m_splitter->contentsRect().height() - handleHeight - m_settings->minimumHeight()
        - m_above->minimumHeight();
    const int view = std::max(kPagesLeast, std::min(m_pages->minimumHeight(), room));
    if (m_view->minimumHeight() != view)
        m_view->setMinimumHeight(view);
}

bool DeviceAreaFit::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_splitter && event->type() == QEvent::Resize)
        || (watched == m_pages && event->type() == QEvent::LayoutRequest))
        fit();
    return QObject::eventFilter(watched, event);
}
