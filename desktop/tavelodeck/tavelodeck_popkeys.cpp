// The pop key: the run-time controller and the ring window it pops up at the mouse cursor; and
// the preset ring the small-screen key's gesture opens.

#include "tavelodeck.h"

#include "actionringwindow.h"
#include "dispatchports.h"
#include "popkeyruntimecontroller.h"
#include "popringwindow.h"

#include <functional>

namespace {
// The window's key dispatch reaches the pop-key run-time through its port.
class PopKeyDispatch : public DispatchPopKeys
{
public:
    explicit PopKeyDispatch(PopKeyRuntimeController *controller) : m_controller(controller) {}
    void handlePhysicalEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent &event) override
    {
        if (m_controller)
            m_controller->handlePhysicalEvent(item, event);
    }
    bool handleTurnletKnobEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent &event) override
    {
        return m_controller && m_controller->handleTurnletKnobEvent(item, event);
    }

private:
    QPointer<PopKeyRuntimeController> m_controller;
};

// The window's key dispatch reaches the preset ring through its port. The ring's first-use guide
// is kept by the window's guides.
class ActionRingDispatch : public DispatchActionRing
{
public:
    explicit ActionRingDispatch(ActionRingWindow *ring) : m_ring(ring) {}
    bool isShown() const override { return m_ring && m_ring->isShown(); }
    void hide() override
    {
        if (m_ring)
            m_ring->hide();
    }
    void setItemData(const QString &sn, const QList<ProfileInfo> &profiles) override
    {
        if (m_ring)
            m_ring->setItemData(sn, profiles);
    }
    void showCursor(const QSize &size, const QPoint &at) override
    {
        if (m_ring)
            m_ring->showCursor(size, at);
    }
    bool guideDisplayedForAuto() const override { return m_guideShown; }
    void setGuideDisplayedForAuto(bool displayed) override { m_guideShown = displayed; }
    void showGuide() override
    {
        if (showGuideHook)
            showGuideHook();
    }

    std::function<void()> showGuideHook;

private:
    QPointer<ActionRingWindow> m_ring;
    bool m_guideShown = false;
};
}

void TaveloDeck::installPopKeyRuntime()
{
    if (m_popKeyController)
        return;
    m_popKeyController = new PopKeyRuntimeController(this);
    // A top-level tool window of its own, so the ring shows wherever the cursor is.
    auto *ring = new PopRingWindow(8);
    ring->setObjectName(QStringLiteral("popRingWindow"));
    m_popRingWindow.reset(ring);
    PopKeyRuntimeController *controller = m_popKeyController;
    connect(controller, &PopKeyRuntimeController::sigShowRequested, ring, &PopRingWindow::recvShowRequested);
    connect(controller, &PopKeyRuntimeController::sigContentChanged, ring, &PopRingWindow::recvContentChanged);
    connect(controller, &PopKeyRuntimeController::sigTurnletKnobEventRequested, ring, &PopRingWindow::onTurnletKnobEvent);
    connect(ring, &PopRingWindow::sectorActionTriggered, controller, &PopKeyRuntimeController::handleSlotEvent);
    connect(ring, &PopRingWindow::dismissed, controller, [controller] { controller->setDisplayVisible(false); });
    connect(controller, &PopKeyRuntimeController::sigExecuteRequested, this, &TaveloDeck::onActionTriggered);
    connect(controller, &PopKeyRuntimeController::sigSwitchProfileRequested, this,
            &TaveloDeck::onPresetPopSwitchRequested);

    m_popKeyDispatch = std::make_unique<PopKeyDispatch>(controller);

    m_actionRing = new ActionRingWindow();
    m_actionRing->setParent(this);
    connect(m_actionRing, &ActionRingWindow::itemClicked, this, &TaveloDeck::onActionRingItemClicked);
    m_actionRingDispatch = std::make_unique<ActionRingDispatch>(m_actionRing);

    // Run-times handed in from outside keep their place.
    TaveloDeckPorts ports = dispatchPorts();
    if (!ports.popKeys)
        ports.popKeys = m_popKeyDispatch.get();
    if (!ports.actionRing)
        ports.actionRing = m_actionRingDispatch.get();
    setDispatchPorts(ports);
}
