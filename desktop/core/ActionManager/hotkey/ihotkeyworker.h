#pragma once

#include <QList>
#include <QObject>
#include <QString>

// A hotkey job that runs in a thread of its own and says when it is over.
class IHotkeyWorker : public QObject
{
    Q_OBJECT

public:
    explicit IHotkeyWorker(QString hotkey);

    const QString &hotkey() const { return m_hotkey; }

public slots:
    void start();
    void stop();

signals:
    void finished();

protected:
    virtual void onStart() = 0;
    virtual void onStop() = 0;

    void parseHotkeys();
    // Every key down in order; each modifier adds its flag, and every key carries the flags of the
    // modifiers before it (and its own).
    void KeyDown();
    // Every key up in the same order, with the flags gathered the same way.
    void KeyUp();
    static void KeyDownEx(quint16 code, quint64 flags);
    static void KeyUpEx(quint16 code, quint64 flags);
    static bool isExtendedKey(quint16 code);

    QList<quint16> m_keys;

private:
    const QString m_hotkey;
};
