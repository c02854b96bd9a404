/*
 * Passes each call of the preview interface on to one SmallWindow, which holds the state; the host
 * stores nothing but the pointer to it.
 */
#include "smallwindowhost.h"

#include "small_window.h"

// The base is built before m_window, so this can already serve as the renderer's parent, which
// also deletes it.
SmallWindowHost::SmallWindowHost(const QSize& size, QWidget* parent)
    : SmallWindowView(parent), m_window(new SmallWindow(size, this))
{
    resize(size);
}

void SmallWindowHost::setType(int type)
{
    // Cast without a range check: the caller must pass a value of SmallWindowType.
    m_window->setType(static_cast<SmallWindowType>(type));
}

void SmallWindowHost::changeMode(int mode)
{
    m_window->slotChangeWidget(mode);
}

void SmallWindowHost::onEncoderItemSelected(bool selected)
{
    m_window->onEncoderItemSelected(selected);
}

void SmallWindowHost::setStyleSheetForItem(bool selected)
{
    m_window->setStyleSheetForItem(selected);
}

void SmallWindowHost::setValue(const QString& name, int value)
{
    m_window->setValue(name, value);
}

void SmallWindowHost::setupLayoutProcessor(LayoutProcessor* processor)
{
    m_window->setupLayoutProcessor(processor);
}

void SmallWindowHost::setBackgroundImage(const QPixmap& pixmap)
{
    m_window->setBackgroundImage(pixmap);
}

void SmallWindowHost::setBackgroundImage(QSharedPointer<QMovie> movie)
{
    m_window->setBackgroundImage(movie);
}
