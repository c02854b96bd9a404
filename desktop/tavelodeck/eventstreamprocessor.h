#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>

class ItemBeanProfile;

// The key and knob reports of one dial, one at a time: a knob turned while buttons carrying
// the combo action are held goes to those buttons' actions instead of the knob's. Copies share
// nothing. GUI thread.
class EventStreamProcessor
{
public:
    using EventCallback = std::function<void(const QString& sn, int position, int status)>;
    using ComboCallback = std::function<void(const QString& sn, int knobPosition, int status, int buttonPosition)>;

    EventStreamProcessor() = default;
    EventStreamProcessor(EventCallback eventCallback, ComboCallback comboCallback);

    void processEvent(QSharedPointer<ItemBeanProfile> item, const QString& deviceType, const QString& sn,
                      int position, int status);
    void handleButtonEvent(QSharedPointer<ItemBeanProfile> item, bool comboButton, const QString& sn, int position,
                           int status);
    void handleKnobEvent(const QString& sn, int position, int status);
    void reset();

    QList<int> pressedButtons() const { return m_pressed; }

private:
    void emitEvent(const QString& sn, int position, int status) const;

    QList<int> m_pressed;
    QList<int> m_comboSnapshot;
    EventCallback m_eventCallback;
    ComboCallback m_comboCallback;
};
