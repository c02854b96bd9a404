#pragma once

#include "accessorypanel.h"

class Ui_KevraRingWidget;

// The ring (NQ703): four buttons, two per microphone, and the state of both microphones.
class KevraRingWidget : public AccessoryPanel
{
    Q_OBJECT

public:
    enum MicChannel { MicA = 0, MicB = 1 };
    struct MicStatus
    {
        bool connected = false;
        bool charging = false;
        int batteryLevel = -1;  // percent; anything outside 0..100 means none known
    };

    explicit KevraRingWidget(QWidget* parent = nullptr);
    ~KevraRingWidget() override;

    void setIndicatorAndSlotVisible(bool visible) override;
    void setMicStatus(MicChannel channel, const MicStatus& status);
    void setMicStatuses(const MicStatus& a, const MicStatus& b);
    void resetMicStatuses();
    static QString statusIconPath(const MicStatus& status);
    const Ui_KevraRingWidget* form() const { return ui; }

private:
    static void updateMicStatusIcon(QLabel* label, const MicStatus& status);
    static void updateMicConnectionIndicator(QLabel* label, bool connected);

    Ui_KevraRingWidget* ui;
    QList<PluginSlotWidget*> m_slots;
};
