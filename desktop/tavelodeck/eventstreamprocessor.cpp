#include "eventstreamprocessor.h"

#include "devicecontrolregistry.h"
#include "itembeanprofile.h"

EventStreamProcessor::EventStreamProcessor(EventCallback eventCallback, ComboCallback comboCallback)
    : m_eventCallback(std::move(eventCallback)), m_comboCallback(std::move(comboCallback))
{
}

void EventStreamProcessor::emitEvent(const QString& sn, int position, int status) const
{
    if (m_eventCallback)
        m_eventCallback(sn, position, status);
}

void EventStreamProcessor::processEvent(QSharedPointer<ItemBeanProfile> item, const QString& deviceType,
                                        const QString& sn, int position, int status)
{
    DeviceControlDescriptor descriptor;
    if (DeviceControlRegistry::instance().findByPosition(deviceType, position, &descriptor)) {
        if (descriptor.keyType == KEY_TYPE_KEY) {
            handleButtonEvent(item, descriptor.comboCapable, sn, position, status);
            return;
        }
        if (descriptor.keyType == KEY_TYPE_KNOB_LEFT || descriptor.keyType == KEY_TYPE_KNOB_RIGHT) {
            handleKnobEvent(sn, position, status);
            return;
        }
    }
    emitEvent(sn, position, status);
}

void EventStreamProcessor::handleButtonEvent(QSharedPointer<ItemBeanProfile> item, bool comboButton,
                                             const QString& sn, int position, int status)
{
    if (status == 1) {
        if (comboButton && item && item->isComboAction() && !m_pressed.contains(position))
            m_pressed.append(position);
    } else {
        // Any release ends the hold, also when the button's action changed or its page went
        // while it was down: a lost release would turn every later knob turn into a combo.
        m_pressed.removeAll(position);
    }
    // A combo button runs its own action on press and release as well.
    emitEvent(sn, position, status);
}

void EventStreamProcessor::handleKnobEvent(const QString& sn, int position, int status)
{
    if (m_pressed.isEmpty()) {
        emitEvent(sn, position, status);
        return;
    }
    if (status == 1)
        m_comboSnapshot = m_pressed;
    if (!m_comboCallback)
        return;
    for (int button : std::as_const(m_comboSnapshot))
        m_comboCallback(sn, position, status, button);
}

void EventStreamProcessor::reset()
{
    m_pressed.clear();
    m_comboSnapshot.clear();
}
