#include "actionringguide.h"

#include <roundwidget.h>
#include <windowmanager.h>

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

ActionRingGuide::ActionRingGuide(QWidget *parent) : GuideDialog(parent, 2)
{
    setObjectName(QStringLiteral("ActionRingGuide"));
    pictureLayout()->setContentsMargins(32, 40, 32, 32);
    m_container = new QWidget(pictureArea());
    m_container->setFixedSize(416, 198);
    m_container->setStyleSheet(QStringLiteral("border: none; border-radius: 8px; background: transparent;"));
    pictureLayout()->addWidget(m_container, 0, 0);
    auto *layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(m_container);
    m_view->setStyleSheet(
        QStringLiteral("border: none; border-radius: 8px; background: #252629; margin: 0px; padding: 0px;"));
    layout->addWidget(m_view);
    m_corners = new RoundWidget(m_container, QColor(QStringLiteral("#252629")));
    m_corners->setBorderRadius(8);
    m_corners->setStyleSheet(QStringLiteral("border: none; border-radius: 8px; background: transparent;"));
    m_corners->resize(m_container->size());
    m_corners->raise();
    setupUI();
    initConnect();
}

void ActionRingGuide::setupUI()
{
    headingLabel()->hide();
    GuideDialog::setupUI();
}

void ActionRingGuide::initTextContent()
{
    const QString title = tr("唤醒预设弹窗");
    const QString skip = tr("跳过");
    m_steps = {
        {QStringLiteral(":/TaveloDeck/resource/lottie/action_ring_guide_1.html"), title, QString(),
         tr("只需要按下视窗按钮，即可显示唤醒预设弹窗。"), QStringLiteral("(1/2)"), skip, tr("下一步")},
        {QStringLiteral(":/TaveloDeck/resource/lottie/action_ring_guide_2.html"), title, QString(),
         tr("使用光标选择您想要执行的操作，并点击它，就可切换预设文件。"), QStringLiteral("(2/2)"), skip, tr("完成")},
    };
    titleLabel()->setText(title);
    skipButton()->setText(skip);
    for (const TextContent &step : std::as_const(m_steps)) {
        auto *page = new QWebEnginePage(this);
        // The guide's ground until the animation is drawn, not a white box.
        page->setBackgroundColor(QColor(0x25, 0x26, 0x29));
        m_pages.insert(step.pagePath, page);
    }
    preloadPage();
    updateTextContent(currentStep());
}

void ActionRingGuide::preloadPage()
{
    for (const TextContent &step : std::as_const(m_steps)) {
        QFile file(step.pagePath);
        if (!file.open(QIODevice::ReadOnly))
            continue;  // the step goes without its animation
        m_pages.value(step.pagePath)->setHtml(QString::fromUtf8(file.readAll()), QUrl());
    }
}

QWebEnginePage *ActionRingGuide::pageOf(int step) const
{
    return step >= 0 && step < m_steps.size() ? m_pages.value(m_steps.at(step).pagePath) : nullptr;
}

void ActionRingGuide::updateTextContent(int step)
{
    if (step < 0 || step >= m_steps.size())
        return;
    const TextContent &content = m_steps.at(step);
    if (QWebEnginePage *page = m_pages.value(content.pagePath))
        m_view->setPage(page);
    descriptionLabel()->setText(content.description);
    counterLabel()->setText(content.stepText);
    nextButton()->setText(content.nextText);
    updateSize();
}

void ActionRingGuide::updateSize()
{
    descriptionLabel()->adjustSize();
    for (QWidget *widget = descriptionLabel()->parentWidget(); widget && widget != this; widget = widget->parentWidget())
        widget->adjustSize();
    adjustSize();
}

void ActionRingGuide::show()
{
    if (isVisible()) {
        raise();
        return;
    }
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(250);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    GuideDialog::show();
}

ActionRingGuideManager::ActionRingGuideManager(QObject *parent) : QObject(parent), m_guide(new ActionRingGuide)
{
    connect(m_guide, &GuideDialog::sigClose, this, [this] {
        if (!m_forced)
            emit sigCloseActionRingGuide();
    });
}

ActionRingGuideManager::~ActionRingGuideManager()
{
    if (m_guide) {
        if (m_guide->isVisible())
            m_guide->close();
        m_guide->deleteLater();
    }
}

void ActionRingGuideManager::showActionRingGuide(bool force)
{
    m_forced = force;
    if (!force) {
        if (m_displayedForAuto)
            return;
        if (m_guide && !m_guide->isVisible()) {
            QPointer<ActionRingGuide> guide = m_guide;
            WindowTask task;
            task.window = guide;
            task.showFunc = [guide] {
                if (guide)
                    guide->show();
            };
            task.connectFunc = [guide](std::function<void()> done) {
                if (guide)
                    connect(guide, &GuideDialog::sigClose, guide, [done] { done(); }, Qt::SingleShotConnection);
            };
            WindowManager::getInstance()->addWindowTask(task);
        }
        m_displayedForAuto = true;
        return;
    }
    if (!m_guide)
        return;
    WindowManager::getInstance()->removeWindowTask(m_guide);
    m_guide->show();
}
