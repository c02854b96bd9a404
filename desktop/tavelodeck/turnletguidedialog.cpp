#include "turnletguidedialog.h"

#include <roundedgiflabel.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>

TurnletGuideDialog::TurnletGuideDialog(QWidget *parent) : GuideDialog(parent, 4)
{
    setObjectName(QStringLiteral("TurnletGuideDialog"));
    m_picture = new RoundedGifLabel(pictureArea());
    m_picture->setObjectName(QStringLiteral("turnletGuidePicture"));
    m_picture->setCornerRadius(12);
    pictureLayout()->addWidget(m_picture, 0, 0);
    m_icon = new QLabel(titleLabel());
    m_icon->setFixedSize(20, 20);
    m_icon->hide();
    m_frameTimer = new QTimer(this);
    m_frameTimer->setInterval(42);
    connect(m_frameTimer, &QTimer::timeout, this, &TurnletGuideDialog::onFrameTick);
    setupUI();
    initConnect();
    connect(backButton(), &QPushButton::clicked, this, &TurnletGuideDialog::onBackClicked);
}

TurnletGuideDialog::~TurnletGuideDialog() = default;

void TurnletGuideDialog::setupUI()
{
    // The buttons take the width of their texts; they keep room inside and between them so that
    // "Skip" and "Next (1/4)" do not run into each other.
    for (QPushButton *button : {skipButton(), nextButton(), backButton()}) {
        button->setMinimumWidth(0);
        button->setStyleSheet(button->styleSheet() + QStringLiteral("padding: 0 16px;"));
    }
    backButton()->setStyleSheet(QStringLiteral("color: #E6E6E6; background: #393A3C; border-radius: 8px; padding: 0 16px;"));
    if (QLayout *row = skipButton()->parentWidget()->layout())
        row->setSpacing(8);
    counterLabel()->hide();
    GuideDialog::setupUI();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setModal(true);
    if (closeButton())
        closeButton()->hide();
}

void TurnletGuideDialog::initTextContent()
{
    m_steps = {
        {QStringLiteral(":/TaveloDeck/resource/turnlet_guide_1.webp"), QCoreApplication::translate("UiStrings", "功能类型匹配"), QCoreApplication::translate("UiStrings", "功能类型与设备键位对应"),
         QCoreApplication::translate("UiStrings", "旋钮功能，仅支持拖拽至旋钮键位；") + QLatin1Char('\n') + QCoreApplication::translate("UiStrings", "按键功能，仅支持拖拽至按键键位。"), false, true,
         QString()},
        {QStringLiteral(":/TaveloDeck/resource/turnlet_guide_2.webp"), QCoreApplication::translate("UiStrings", "全新 POP 功能"), QCoreApplication::translate("UiStrings", "快速切换插件或预设"),
         QCoreApplication::translate("UiStrings", "按键唤出弹窗 → 旋钮选择 → 按压旋钮确认"), true, true, QString()},
        {QStringLiteral(":/TaveloDeck/resource/turnlet_guide_3.webp"), QCoreApplication::translate("UiStrings", "功能弹窗"), QCoreApplication::translate("UiStrings", "鼠标双击进入设置"),
         QCoreApplication::translate("UiStrings", "将插件或预设拖入圆环，即可完成配置"), true, true,
         QStringLiteral(":/TaveloDeck/resource/icon_pop_pluginpop.svg")},
        {QStringLiteral(":/TaveloDeck/resource/turnlet_guide_4.png"), QCoreApplication::translate("UiStrings", "预设弹窗"), QCoreApplication::translate("UiStrings", "快速切换预设"),
         QCoreApplication::translate("UiStrings", "按顺序读取当前预设，自动分配至圆环"), true, false,
         QStringLiteral(":/TaveloDeck/resource/icon_pop_presetpop.svg")},
    };
    skipButton()->setText(QCoreApplication::translate("UiStrings", "跳过"));
    backButton()->setText(QCoreApplication::translate("UiStrings", "上一步"));
    updateTextContent(0);
}

void TurnletGuideDialog::updateTextContent(int step)
{
    if (step < 0 || step >= m_steps.size())
        return;
    const StepContent &content = m_steps.at(step);
    titleLabel()->setText(content.title);
    if (!content.iconPath.isEmpty()) {
        m_icon->setPixmap(QIcon(content.iconPath).pixmap(20, 20));
        m_icon->move(0, 10);
        m_icon->show();
        titleLabel()->setContentsMargins(28, 0, 0, 0);
    } else {
        m_icon->hide();
        titleLabel()->setContentsMargins(0, 0, 0, 0);
    }
    headingLabel()->setText(content.subtitle);
    descriptionLabel()->setText(content.body);
    backButton()->setVisible(content.backVisible);
    skipButton()->setVisible(content.skipVisible);
    nextButton()->setText(step == m_steps.size() - 1 ? QCoreApplication::translate("UiStrings", "开始体验")
                                                     : QCoreApplication::translate("UiStrings", "下一步") + QStringLiteral(" (%1/%2)").arg(step + 1).arg(m_steps.size()));
    loadStep(step);
    adjustSize();
    if (isVisible())
        centreOnParent();
}

void TurnletGuideDialog::loadStep(int step)
{
    if (step < 0 || step >= m_steps.size())
        return;
    m_currentPath = m_steps.at(step).picturePath;
    m_reader = std::make_unique<QImageReader>(m_currentPath);
    m_reader->setDecideFormatFromContent(true);
    m_animated = m_reader->supportsAnimation();
    onFrameTick();
    if (isVisible()) {
        if (m_animated)
            m_frameTimer->start();
        else
            m_frameTimer->stop();
    }
}

void TurnletGuideDialog::onFrameTick()
{
    if (!m_reader)
        return;
    QImage frame = m_reader->read();
    if (frame.isNull()) {
        // The animation ran out: it starts again.
        m_reader = std::make_unique<QImageReader>(m_currentPath);
        m_reader->setDecideFormatFromContent(true);
        frame = m_reader->read();
    }
    if (!frame.isNull())
        m_picture->setPixmap(QPixmap::fromImage(frame));
}

void TurnletGuideDialog::onBackClicked()
{
    const int step = currentStep();
    if (step <= 0)
        return;
    setCurrentStep(step - 1);
    updateTextContent(step - 1);
}

void TurnletGuideDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    GuideDialog::keyPressEvent(event);
}

void TurnletGuideDialog::showEvent(QShowEvent *event)
{
    GuideDialog::showEvent(event);
    centreOnParent();
    if (m_animated)
        m_frameTimer->start();
}

void TurnletGuideDialog::hideEvent(QHideEvent *event)
{
    m_frameTimer->stop();
    GuideDialog::hideEvent(event);
}

void TurnletGuideDialog::centreOnParent()
{
    if (QWidget *parent = parentWidget())
        move(parent->frameGeometry().center() - rect().center());
}
