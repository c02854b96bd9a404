#pragma once

#include "ihotkeyworker.h"

#include <QPointer>

class QTimer;

// One click of a hotkey: its keys go down, stay down for 50 ms and go up; then the worker ends.
class SingleClickWorker : public IHotkeyWorker
{
    Q_OBJECT

public:
    static constexpr int kHoldMs = 50;

    explicit SingleClickWorker(QString hotkey);

protected:
    void onStart() override;
    void onStop() override;

private:
    QPointer<QTimer> m_releaseTimer;
};
