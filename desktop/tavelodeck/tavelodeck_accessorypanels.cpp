// The accessory panels in the main window: one panel per accessory model, each on its page of the
// device view, reporting to the window; pages loaded for an accessory bind to its panel.
#include "tavelodeck.h"

#include "deckboardport.h"
#include "deviceiolog.h"

#include <elementmanager.h>
#include <itembeanbutton.h>
#include <kevrakeywidget.h>
#include <kevraringwidget.h>
#include <kevratalkwidget.h>
#include <turnletwidget.h>

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)

namespace {
// The window's view of its four panels, for the device view and for the action editor.
class AccessoryPanelsPort : public QObject, public DeviceViewAccessoryPanels, public EditorDevicePanels
{
public:
    AccessoryPanelsPort(KevraKeyWidget *key, KevraTalkWidget *talk, KevraRingWidget *ring, TurnletWidget *turnlet,
                        TaveloDeck *window)
        : QObject(window), m_window(window), m_key(key), m_talk(talk), m_ring(ring), m_turnlet(turnlet)
    {
        // Slots and indicators show while the mouse is over the window, and go once it has been
        // away for a moment, so that a quick pass over the edge does not make them flicker.
        m_hide.setSingleShot(true);
        m_hide.setInterval(500);
        connect(&m_hide, &QTimer::timeout, this, &AccessoryPanelsPort::handleRealLeave);
        window->installEventFilter(this);
        // A press on the device preview beside the panel ends a panel's selection.
        m_preview = window->findChild<QWidget *>(QStringLiteral("deckPreview"));
        if (m_preview)
            m_preview->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            if (event->type() == QEvent::Enter) {
                m_hide.stop();
                setShownPanelSlotsVisible(true);
            } else if (event->type() == QEvent::Leave && hasIndicators(m_window->currentDeviceType())
                       && !cursorOverWindow()) {
                // A Leave with the pointer still over the window comes from a pop-up of its own.
                m_hide.start();
            }
        } else if (watched == m_preview && event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A press on the empty preview ends every selection: the editor closes and the hint
            // asks for a key again.
            m_window->editors().OnHideActionEditor();
            for (AccessoryPanel *panel : {static_cast<AccessoryPanel *>(m_key), static_cast<AccessoryPanel *>(m_talk),
                                          static_cast<AccessoryPanel *>(m_ring), static_cast<AccessoryPanel *>(m_turnlet)})
                panel->clearSelected();
            ElementManager::getInstance()->clearSelected();
            SelectedButton::instance()->update(nullptr);
            m_window->editors().OnSetContent(0);
        }
        return QObject::eventFilter(watched, event);
    }

    bool cursorOverWindow() const { return m_window->geometry().contains(QCursor::pos()); }

    void handleRealLeave()
    {
        if (cursorOverWindow())
            return;
        qCInfo(lcMainWindow) << "鼠标离开了窗口 (经过500ms确认)";
        setShownPanelSlotsVisible(false);
        qCInfo(lcMainWindow) << "鼠标离开状态更新完成";
    }

    bool hasIndicators(const QString &model) const { return TaveloDeck::isDial(model) || panelOf(model); }

    // The dial's board shows the indicators and labels of all its controls; an accessory shows
    // the slots of its panel.
    void setShownPanelSlotsVisible(bool visible)
    {
        const QString model = m_window->currentDeviceType();
        if (TaveloDeck::isDial(model)) {
            if (visible)
                ElementManager::getInstance()->showIndicatorAndLabel();
            else
                ElementManager::getInstance()->hideIndicatorAndLabel();
        } else if (AccessoryPanel *panel = panelOf(model)) {
            panel->setIndicatorAndSlotVisible(visible);
        }
    }

    AccessoryPanel *panelOf(const QString &model) const
    {
        if (TaveloDeck::isKevraKey(model))
            return m_key;
        if (TaveloDeck::isKevraTalk(model))
            return m_talk;
        if (TaveloDeck::isKevraRing(model))
            return m_ring;
        if (TaveloDeck::isTurnlet(model))
            return m_turnlet;
        return nullptr;
    }

    void resetRingMicStatuses() override { m_ring->resetMicStatuses(); }
    void updateKevraKeyImage(const QString &deviceType) override { m_key->updateDeviceImage(deviceType); }
    void setSlotEnable(const QString &model, const QString &actionType, bool enabled) override
    {
        if (AccessoryPanel *panel = panelOf(model))
            panel->setSlotEnable(actionType, enabled);
    }
    void loadButtonFunctions(const QString &model) override
    {
        if (AccessoryPanel *panel = panelOf(model))
            panel->onLoadButtonFuntions();
    }
    AccessoryPanel *panelOf(Panel panel) const
    {
        switch (panel) {
        case KevraKey:
            return m_key;
        case KevraTalk:
            return m_talk;
        case KevraRing:
            return m_ring;
        case Turnlet:
            return m_turnlet;
        }
        return nullptr;
    }
    void deleteItemProfile(Panel panel, const QString &key) override
    {
        if (AccessoryPanel *shown = panelOf(panel))
            shown->deleteItemProfile(key);
    }
    bool selectIfShown(Panel panel, const QSharedPointer<ItemBeanProfile> &item) override
    {
        AccessoryPanel *shown = panelOf(panel);
        QSharedPointer<ItemBeanProfile> profile = item;
        if (!shown || !shown->isContains(profile))
            return false;
        shown->setSelected(profile);
        return true;
    }
    void showProfiles(const QString &model, const DispatchPage &items)
    {
        if (AccessoryPanel *panel = panelOf(model))
            panel->setProfiles(items);
        else
            qCWarning(lcDeviceIo) << "No accessory panel for model" << model;
    }

private:
    TaveloDeck *m_window;
    QPointer<QWidget> m_preview;
    QTimer m_hide;
    KevraKeyWidget *m_key;
    KevraTalkWidget *m_talk;
    KevraRingWidget *m_ring;
    TurnletWidget *m_turnlet;
};

template <typename Panel>
Panel *addPanel(QStackedWidget *pages, const char *page, TaveloDeck *window)
{
    QWidget *frame = pages ? pages->findChild<QWidget *>(QLatin1String(page), Qt::FindDirectChildrenOnly) : nullptr;
    auto *panel = new Panel(frame ? frame : static_cast<QWidget *>(window));
    if (frame && frame->layout())
        frame->layout()->addWidget(panel);
    else
        panel->hide();
    panel->listener = &window->editors();
    return panel;
}
}  // namespace

void TaveloDeck::installAccessoryPanels()
{
    if (findChild<KevraKeyWidget *>())
        return;
    QStackedWidget *pages = m_form.frame_11;
    KevraKeyWidget *key = addPanel<KevraKeyWidget>(pages, "frameKevraKey", this);
    // On the wireless key's page its play-settings menu stands beside the cancel-key slot, in
    // line with the profile tiles.
    if (pages) {
        m_playMenus.setKevraKeyPanel(pages->findChild<QWidget *>(QStringLiteral("frameKevraKey"), Qt::FindDirectChildrenOnly),
                                     [key = QPointer<KevraKeyWidget>(key)]() -> QWidget * {
                                         return key ? key->keyCancelPluginSlot() : nullptr;
                                     });
    }
    auto *port = new AccessoryPanelsPort(key,
                                         addPanel<KevraTalkWidget>(pages, "frameKevraTalk", this),
                                         addPanel<KevraRingWidget>(pages, "frameKevraRing", this),
                                         addPanel<TurnletWidget>(pages, "frameTurnlet", this), this);
    // A component handed in from outside keeps its place.
    if (!m_viewPorts.accessories)
        m_viewPorts.accessories = port;
    if (!m_editors.editorPorts().devicePanels)
        m_editors.editorPorts().devicePanels = port;
    if (m_deckBoardPort)
        m_deckBoardPort->setAccessoryProfilesHandler(
            [port](const QString &model, const DispatchPage &items) { port->showProfiles(model, items); });
}
