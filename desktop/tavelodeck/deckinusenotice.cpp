#include "deckinusenotice.h"

#include "tavelodeck.h"

#include <customwidgetaction.h>

#include <QToolButton>

DeckInUseNotice::DeckInUseNotice(TaveloDeck *window) : QObject(window), m_window(window)
{
}

QString DeckInUseNotice::text()
{
    return tr("已被其他应用程序使用");
}

void DeckInUseNotice::onDeckInUse(const QString &serial)
{
    m_inUse.insert(serial);
    // Told after the window marked the deck gone, so this text stands.
    if (serial == m_window->currentDeviceSerial() && m_window->form().device_tool)
        m_window->form().device_tool->setText(text());
    if (CustomWidgetAction *row = m_window->deviceList().deviceAction(serial))
        row->setShortcut(text());
}
