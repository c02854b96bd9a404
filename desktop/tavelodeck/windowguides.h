#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ProductCardController;
class TaveloDeck;
class TourGuideEx;
class TurnletGuideDialog;

// The window's one-time guides: the guide record "ui.txt" (one key per line), the spotlight tour
// on the first switch of a run to a device that is not a desk clock, and the small dial's
// first-connection sequence (its upgrade, the tour, then its POP guide), strictly one pop-up at a
// time through the window queue. The pop-ups are the window's children.
class WindowGuides : public QObject
{
public:
    explicit WindowGuides(TaveloDeck *window);

    bool uiSeenLineExists(const QString &key) const;
    void uiAppendSeenLine(const QString &key);
    QString guideRecordPath() const;

    // Spotlight tour: built on the first switch of a run to a device that is not a desk clock.
    void initTourGuide();
    TourGuideEx *tourGuide() const;
    void checkProductCardShow();
    // The small dial's first-connection sequence: its upgrade, the tour, then its POP guide.
    void runTurnletGuideSeq();
    void checkTurnletGuideShow();
    void enqueueMainGuideForTurnletSeq();
    bool turnletSeqOtaUndecided() const;
    TurnletGuideDialog *turnletGuideDialog() const;
    // Runs the tour and the small dial's sequence after the device switch showed a device.
    void onDeviceSwitch(const QString &serial, const QString &model);

private:
    TaveloDeck *m_window = nullptr;
    QPointer<TourGuideEx> m_tourGuide;
    ProductCardController *m_productCards = nullptr;
    QPointer<TurnletGuideDialog> m_turnletGuideDialog;
    bool m_turnletGuideShown = false;
    bool m_mainGuidePending = false;
    bool m_waitingForPopupClose = false;
    bool m_versionWaitTimedOut = false;
    bool m_versionWaitStarted = false;
};
