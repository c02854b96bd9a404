#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;

// Makes the keyboard follow a deck key bound to a hotkey action: while the deck key is held the
// keys of its hotkey text are held, after a long press the ordinary keys repeat, and the release
// lets everything go. One worker per action, in a thread of its own; every entry point runs in
// that thread. Modifier keys are counted across all workers of the process, so that two held deck
// keys sharing a modifier never release it under each other.
class HotkeyWorker : public QObject
{
    Q_OBJECT

public:
    // Check ticks (10 ms each) before a held key starts repeating, and the repeat interval.
    static constexpr int kLongPressTicks = 50;
    static constexpr int kCheckIntervalMs = 10;
    static constexpr int kRepeatIntervalMs = 50;

    explicit HotkeyWorker(QObject *parent = nullptr);
    ~HotkeyWorker() override;

    // Event flags of the modifiers held by all workers: 0x100 (non-coalesced) plus the mask and
    // device bit of every counted modifier.
    static quint64 getCurrentModifierFlags();
    bool isPressed() const { return m_isPressed; }

public slots:
    void start();
    // A press or release of the deck key. A press while the keys are held is ignored; a release
    // lets go of exactly the keys its press took, whatever text it carries.
    void processKeyEvent(const QString &keySequence, bool isPress);
    void onTriggerRelease();
    // The owner's cleanup: lets go of whatever is held.
    void forceRelease();

private slots:
    void checkLongPress();
    void holdKey();

private:
    void parseHotkeys(const QString &text);
    void updateModifierKeys(bool press);
    static quint64 getCurrentModifierFlagsUnlocked();
    bool isOnlyModifierKeys() const;
    void sendOrdinaryKeys(bool down);

    QString m_keySequence;
    QList<quint16> m_keys;
    QPointer<QTimer> m_checkTimer;
    QPointer<QTimer> m_repeatTimer;
    bool m_isPressed = false;
    int m_tickCount = 0;

    static QMap<quint16, int> s_modifierKeyPressCount;
    static QMutex s_modifierMutex;
};
