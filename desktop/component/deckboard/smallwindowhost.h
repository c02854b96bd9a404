/*
 * Lets code that knows only SmallWindowView drive a SmallWindow, by overriding each of the
 * interface's pure virtual methods.
 */
#pragma once

#include "smallwindowview.h"

class SmallWindow;

// The status-screen preview drawn by the board view's renderer SmallWindow, which fills it.
class SmallWindowHost : public SmallWindowView
{
    Q_OBJECT

public:
    SmallWindowHost(const QSize& size, QWidget* parent);

    void setType(int type) override;
    void changeMode(int mode) override;
    void onEncoderItemSelected(bool selected) override;
    void setStyleSheetForItem(bool selected) override;
    void setValue(const QString& name, int value) override;
    void setupLayoutProcessor(LayoutProcessor* processor) override;
    void setBackgroundImage(const QPixmap& pixmap) override;
    void setBackgroundImage(QSharedPointer<QMovie> movie) override;

    // Gives access to the renderer beyond the interface; it stays owned by the host, so the caller
    // must not delete it.
    SmallWindow* renderer() const { return m_window; }

private:
    SmallWindow* m_window = nullptr;
};
