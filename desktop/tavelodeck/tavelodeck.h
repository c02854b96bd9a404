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

public slots:
    void onMessageReceived(const QString &message);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupTranslator();
};

Q_DECLARE_METATYPE(TaveloDeck *)
