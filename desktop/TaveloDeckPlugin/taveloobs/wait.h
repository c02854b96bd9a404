#pragma once

#include "customqss.h"

#include <QWidget>

class QMovie;

namespace Ui {
class Wait;
}

// A half-transparent busy overlay over its parent, with a text and a spinning picture.
class Wait : public QWidget
{
    Q_OBJECT

public:
    Wait(const QString &text, QWidget *parent);
    ~Wait() override;

    // Covers the parent with 4 pixels to spare on every side, centred on it.
    void updateRect();
    // Shows the overlay unless the parent's window is minimised.
    void show();

private:
    Ui::Wait *ui;
    QMovie *m_movie = nullptr;
};

// A parameter panel base that keeps a busy overlay over itself while it is shown.
class PluginWidgetWait : public PluginWidgetQss
{
    Q_OBJECT

public:
    explicit PluginWidgetWait(const QString &text, QWidget *parent = nullptr);
    ~PluginWidgetWait() override;

    Wait *overlay() const { return m_overlay; }
    bool overlaySuppressed = false;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Wait *m_overlay = nullptr;
};
