// The window around the desk clock module: its connection text, its panels shown in place of the
// deck's and the title bar's clock button.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

// Changes no widget: the caller gets the translated text and has to show it itself.
QString TaveloDeck::setConnectStatusForTikora(bool connected)
{
    qCInfo(lcDeviceIo) << "[TaveloDeck] 设备 在线状态:" << (connected ? "已连接" : "未连接");
    return connected ? tr("已连接") : tr("未连接");
}

// Clock panels and deck areas get opposite visibility in one call, so the two never share the
// window; areas that are null are skipped.
void TaveloDeck::setTikoraUIShow(bool show)
{
    for (QWidget *area : {m_deskClockLink.tikoraConfigPanel(), m_deskClockLink.tikoraTree()})
        if (area)
            area->setVisible(show);
    const QList<QWidget *> deckAreas{m_form.splitter, m_form.widget_2, m_form.widget_3, m_form.toolButtonShop};
    for (QWidget *deck : deckAreas)
        if (deck)
            deck->setVisible(!show);
    // Going back to the deck view ends here: the management panel hidden below is not shown again.
    if (!show)
        return;
    if (m_form.deviceManagementPanel)
        m_form.deviceManagementPanel->hide();
    const QList<QWidget *> buttons{m_form.toolButtonExploreMore, m_form.toolButtonFeedback, m_form.pushButtonUser,
                                   m_form.toolButton_4};
    for (QWidget *button : buttons)
        if (button)
            button->show();
}

// True hides the button, so an online clock's state can be passed as it is.
void TaveloDeck::setToolButtonForTikora(bool hide)
{
    if (m_form.toolButton_tikora)
        m_form.toolButton_tikora->setVisible(!hide);
}
