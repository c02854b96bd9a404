// The pop key: the run-time controller and the ring window it pops up at the mouse cursor.

#include "tavelodeck.h"

#include "dispatchports.h"
#include "popkeyruntimecontroller.h"
#include "popringwindow.h"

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
    // A run-time handed in from outside keeps its place.
    TaveloDeckPorts ports = dispatchPorts();
    if (!ports.popKeys) {
        ports.popKeys = m_popKeyDispatch.get();
        setDispatchPorts(ports);
    }
}
