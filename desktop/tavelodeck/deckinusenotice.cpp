#include "deckinusenotice.h"

#include "tavelodeck.h"

#include <customwidgetaction.h>

#include <QActionGroup>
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
    const QActionGroup *rows = m_window->deviceActionGroup();
    if (!rows)
        return;
    for (QAction *action : rows->actions()) {
        auto *row = qobject_cast<CustomWidgetAction *>(action);
        if (row && row->data().value<DeviceInfo>().uuid == serial)
            row->setShortcut(text());
    }
}
