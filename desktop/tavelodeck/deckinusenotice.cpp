#include "deckinusenotice.h"

#include "tavelodeck.h"

#include <customwidgetaction.h>

#include <QEvent>
#include <QLabel>
#include <QToolButton>

DeckInUseNotice::DeckInUseNotice(TaveloDeck *window) : QObject(window), m_window(window)
{
    // The window writes its own texts anew when the language changes; these follow them.
    window->installEventFilter(this);
}

QString DeckInUseNotice::text()
{
    return tr("已被其他应用程序使用");
}

QString DeckInUseNotice::pageText()
{
    return tr("已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接");
}

void DeckInUseNotice::onDeckInUse(const QString &serial)
{
    m_inUse.insert(serial);
    // Told after the window marked the deck gone, so this text stands.
    show();
}

void DeckInUseNotice::onDeckConnected(const QString &serial)
{
    m_inUse.remove(serial);
    if (CustomWidgetAction *row = m_window->deviceList().deviceAction(serial))
        row->setNote(QString());
    show();
}

bool DeckInUseNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::LanguageChange && !m_inUse.isEmpty())
        QMetaObject::invokeMethod(this, &DeckInUseNotice::show, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void DeckInUseNotice::show()
{
    for (const QString &serial : std::as_const(m_inUse))
        showDeck(serial);
    QWidget *page = m_window->noDevicePanel();
    if (auto *notice = page ? page->findChild<QLabel *>(QStringLiteral("noDeviceInUseNotice")) : nullptr) {
        notice->setText(pageText());
        notice->setVisible(!m_inUse.isEmpty());
    }
}

void DeckInUseNotice::showDeck(const QString &serial)
{
    if (serial == m_window->currentDeviceSerial() && m_window->form().device_tool)
        m_window->form().device_tool->setText(text());
    if (CustomWidgetAction *row = m_window->deviceList().deviceAction(serial)) {
        row->setShortcut(text());
        row->setNote(text());
    }
}
