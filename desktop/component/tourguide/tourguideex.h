#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

// Texts of one step of the spotlight tour's card.
struct TourGuideToastData
{
    QString title;
    QString description;
    QString skipText;
    QString nextText;
    int step = 1;
    int stepCount = 1;
};

// One step of the spotlight tour: the widget to spotlight, how far the spotlight reaches past its
// edges, and where the card sits. Corners: 1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left.
struct GuideTargetData
{
    int leftMargin = 0;
    int topMargin = 0;
    int rightMargin = 0;
    int bottomMargin = 0;
    int anchorCorner = 1;
    int cardCorner = 1;
    int offsetX = 0;
    int offsetY = 0;
    TourGuideToastData card;
    QPointer<QWidget> target;
};

// The card beside the spotlight: title, description, step counter, skip, next and close.
class TourGuideToast : public QFrame
{
    Q_OBJECT
public:
    explicit TourGuideToast(QWidget *parent = nullptr);
    void setContent(const TourGuideToastData &data);

    QLabel *titleLabel() const { return m_title; }
    QLabel *descriptionLabel() const { return m_description; }
    QLabel *stepLabel() const { return m_step; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *skipButton() const { return m_skip; }
    QPushButton *nextButton() const { return m_next; }

signals:
    void closeClicked();
    void skipClicked();
    void nextClicked();

private:
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_titleRow = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_step = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_skip = nullptr;
    QPushButton *m_next = nullptr;
};

// The overlay of the spotlight tour: darkens its parent except a rounded spotlight around the
// current step's target and places the card beside it. Only the card's buttons move on.
class TourGuideEx : public QWidget
{
    Q_OBJECT
public:
    explicit TourGuideEx(QWidget *parent);

    void addGuidance(const GuideTargetData &step);
    void start();
    int currentTarget() const { return m_currentTarget; }
    int stepCount() const { return m_steps.size(); }
    TourGuideToast *toast() const { return m_toast; }
    // The spotlight of a step in overlay coordinates, as painting computes it.
    QRect spotlightRect(const GuideTargetData &step) const;
    void updateTaost(const GuideTargetData &step, const QRect &spotlight);

signals:
    void sigClicked();
    void sigClose();

public slots:
    void onCloseClicked();
    void onSkipClicked();
    void onNextClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TourGuideToast *m_toast = nullptr;
    QList<GuideTargetData> m_steps;
    int m_currentTarget = 0;
};

// A simple stand-alone step guide over a fixed panel; not used by the main window itself.
class GuideSystem : public QWidget
{
    Q_OBJECT
public:
    GuideSystem(QWidget *target, QWidget *parent);
    void addStep(QWidget *target, const QString &title, const QString &content, const QRect &highlight, QColor colour);
    void start();
    int currentStep() const { return m_current; }
    QWidget *panel() const { return m_panel; }

public slots:
    void nextStep();
    void skipAll();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct GuideStep
    {
        QWidget *target = nullptr;
        QString title;
        QString content;
        QRect highlight;
        QColor colour;
    };
    void placePanel();

    QList<GuideStep> m_steps;
    int m_current = -1;
    QWidget *m_panel = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_content = nullptr;
    QLabel *m_stepLabel = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_skip = nullptr;
};
