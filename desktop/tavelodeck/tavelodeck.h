#pragma once

#include <appcontext.h>

#include <QMainWindow>

// The main window. It lives in the tray when closed; a second start of the application shows it.
class TaveloDeck : public QMainWindow, public AppContext::AppStringCollection
{
    Q_OBJECT
public:
    explicit TaveloDeck(QWidget *parent = nullptr);
    ~TaveloDeck() override;

    // Lock and wake reasons as the screen monitor reports them (1 will sleep, 2 powered on,
    // 4 screen locked, 8 screen unlocked), ORed together until the screen is back.
    int screenStateBits() const { return m_screenStateBits; }
    bool isScreenLocked() const { return m_screenLocked; }
    bool isSystemSleeping() const { return m_systemSleeping; }

public slots:
    void onMessageReceived(const QString &message);
    void handleScreenLocked(int reason);
    void handleScreenUnlocked(int reason);

signals:
    void screenLocked(int reason);
    void screenUnlocked(int reason);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupTranslator();

    int m_screenStateBits = 0;
    bool m_screenLocked = false;
    bool m_systemSleeping = false;
};

Q_DECLARE_METATYPE(TaveloDeck *)
