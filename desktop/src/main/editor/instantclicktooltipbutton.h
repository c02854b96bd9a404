#pragma once

#include <QToolButton>

class QTimer;

// A help button whose tooltip appears at once on a left click rather than after the hover delay,
// and follows the cursor (refreshed every 200 ms) until the mouse leaves the button.
class InstantClickToolTipButton : public QToolButton
{
    Q_OBJECT
public:
    explicit InstantClickToolTipButton(QWidget* parent = nullptr);

    bool isShownByClick() const { return m_shownByClick; }
    QTimer* refreshTimer() const { return m_timer; }

public slots:
    void refreshToolTip();
    void showCurrentToolTip();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_shownByClick = false;
    QTimer* m_timer = nullptr;
};
