#pragma once

#include <guidedialog.h>

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPointer>

class QWebEnginePage;
class RoundWidget;
class QWebEngineView;

// The two-step guide of the preset ring, each step an animation page shown in a web view.
class ActionRingGuide : public GuideDialog
{
    Q_OBJECT
public:
    struct TextContent
    {
        QString pagePath;
        QString title;
        QString subtitle;
        QString description;
        QString stepText;
        QString skipText;
        QString nextText;
    };

    explicit ActionRingGuide(QWidget *parent = nullptr);

    // Fades in; a guide already on screen is only raised.
    void show();
    void updateTextContent(int step) override;
    void setupUI() override;
    void initTextContent() override;
    void preloadPage();
    const QList<TextContent> &steps() const { return m_steps; }
    QWebEnginePage *pageOf(int step) const;
    QWebEngineView *view() const { return m_view; }

private:
    void updateSize();

    QList<TextContent> m_steps;
    QMap<QString, QWebEnginePage *> m_pages;
    QWidget *m_container = nullptr;
    QWebEngineView *m_view = nullptr;
    RoundWidget *m_corners = nullptr;
};

// Owns the preset-ring guide: shows it once a run through the window queue, or at once on
// request.
class ActionRingGuideManager : public QObject
{
    Q_OBJECT
public:
    explicit ActionRingGuideManager(QObject *parent = nullptr);
    ~ActionRingGuideManager() override;

    void showActionRingGuide(bool force);
    bool hasBeenDisplayedForAuto() const { return m_displayedForAuto; }
    static bool isSupprtActionRing(const QString &solutionCode) { return solutionCode == QLatin1String("02"); }
    ActionRingGuide *guide() const { return m_guide; }

signals:
    void sigCloseActionRingGuide();

private:
    QPointer<ActionRingGuide> m_guide;
    bool m_displayedForAuto = false;
    bool m_forced = false;
};
