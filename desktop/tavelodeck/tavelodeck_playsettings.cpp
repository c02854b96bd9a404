// The red dot that marks offered firmware, and the play-settings menus of the device area.
#include "tavelodeck.h"

#include <QLabel>

void setCornerRedDot(QWidget *widget, bool show, int inset)
{
    if (!widget)
        return;
    auto *dot = widget->findChild<QLabel *>(QStringLiteral("firmwareUpdateDot"), Qt::FindDirectChildrenOnly);
    if (!dot) {
        dot = new QLabel(widget);
        dot->setObjectName(QStringLiteral("firmwareUpdateDot"));
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background:#FF5050; border-radius:4px;"));
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    dot->move(widget->width() - 8 - inset, inset);
    dot->raise();
    dot->setVisible(show);
}

void TaveloDeck::initPlaySettingsMenus()
{
    if (!m_viewPorts.playSettings)
        m_viewPorts.playSettings = &m_playMenus;
    m_playMenus.initPlaySettingsMenu();
    m_playMenus.initPlaySettingsMenuV2();
}
