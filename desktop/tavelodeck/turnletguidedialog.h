#pragma once

#include <guidedialog.h>

#include <QList>
#include <QString>

#include <memory>

class QImageReader;
class QLabel;
class QTimer;
class RoundedGifLabel;

// The four-step guide of the small dial's POP feature, with an animated picture per step. It
// cannot be dismissed with Escape; back goes one step down.
class TurnletGuideDialog : public GuideDialog
{
    Q_OBJECT
public:
    struct StepContent
    {
        QString picturePath;
        QString title;
        QString subtitle;
        QString body;
        bool backVisible = false;
        bool skipVisible = true;
        QString iconPath;
    };

    explicit TurnletGuideDialog(QWidget *parent);
    ~TurnletGuideDialog() override;

    void updateTextContent(int step) override;
    void setupUI() override;
    void initTextContent() override;
    void loadStep(int step);

    const QList<StepContent> &steps() const { return m_steps; }
    QLabel *iconLabel() const { return m_icon; }
    RoundedGifLabel *pictureLabel() const { return m_picture; }
    bool isAnimated() const { return m_animated; }

public slots:
    void onBackClicked();
    void onFrameTick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void centreOnParent();

    QList<StepContent> m_steps;
    RoundedGifLabel *m_picture = nullptr;
    QLabel *m_icon = nullptr;
    QTimer *m_frameTimer = nullptr;
    std::unique_ptr<QImageReader> m_reader;
    QString m_currentPath;
    bool m_animated = false;
};
