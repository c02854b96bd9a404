#include "tourguideex.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcTourGuide, "tavelo.tourguide")

namespace {
QPoint cornerOf(const QRect &rect, int corner)
{
    switch (corner) {
    case 2:
        return rect.topRight();
    case 4:
        return rect.bottomRight();
    case 8:
        return rect.bottomLeft();
    default:
        return rect.topLeft();
    }
}
}  // namespace

TourGuideToast::TourGuideToast(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TourGuideToast"));
    setFixedWidth(380);
    setMinimumHeight(164);
    setStyleSheet(QStringLiteral("#TourGuideToast{border: 1px solid #65686D; border-radius: 12px; background: #313338;}"
                                 "QLabel, QPushButton{background: transparent; border: none; margin: 0; padding: 0;}"));
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(24, 24, 24, 24);
    m_mainLayout->setSpacing(16);

    m_titleRow = new QHBoxLayout;
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(6);
    m_title = new QLabel(this);
    m_title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 400; line-height: 28px; color: white;"));
    m_close = new QPushButton(this);
    m_close->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/close.svg")));
    m_close->setIconSize(QSize(12, 12));
    m_titleRow->addWidget(m_title);
    m_titleRow->addStretch();
    m_titleRow->addSpacing(9);
    m_titleRow->addWidget(m_close);

    m_description = new QLabel(this);
    m_description->setWordWrap(true);
    m_description->setFixedWidth(332);
    m_description->setStyleSheet(
        QStringLiteral("font-size: 16px; font-weight: 400; line-height: 24px; color: rgba(255, 255, 255, 166);"));

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(0);
    const QString small = QStringLiteral("font-size: 14px; line-height: 22px; color: rgba(255, 255, 255, 166);");
    m_step = new QLabel(this);
    m_step->setStyleSheet(small);
    m_skip = new QPushButton(this);
    m_skip->setStyleSheet(small);
    m_next = new QPushButton(this);
    m_next->setFixedHeight(32);
    m_next->setMinimumWidth(88);
    m_next->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 700; line-height: 22px; color: #1E1F22; "
                                         "background: #00FFE6; padding: 4px;"));
    m_buttonRow->addWidget(m_step);
    m_buttonRow->addStretch();
    m_buttonRow->addWidget(m_skip);
    m_buttonRow->addSpacing(20);
    m_buttonRow->addWidget(m_next);

    m_mainLayout->addLayout(m_titleRow);
    m_mainLayout->addWidget(m_description, 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_mainLayout->addLayout(m_buttonRow);

    connect(m_close, &QPushButton::clicked, this, &TourGuideToast::closeClicked);
    connect(m_skip, &QPushButton::clicked, this, &TourGuideToast::skipClicked);
    connect(m_next, &QPushButton::clicked, this, &TourGuideToast::nextClicked);
}

void TourGuideToast::setContent(const TourGuideToastData &data)
{
    m_title->setText(data.title);
    m_description->setText(data.description);
    m_step->setText(QStringLiteral("(%1/%2)").arg(data.step).arg(data.stepCount));
    m_skip->setText(data.skipText);
    m_next->setText(data.nextText);
    adjustSize();
}

TourGuideEx::TourGuideEx(QWidget *parent) : QWidget(parent), m_toast(new TourGuideToast(this))
{
    setObjectName(QStringLiteral("TourGuideEx"));
    setStyleSheet(QStringLiteral("background: transparent;"));
    setWindowOpacity(1);
    m_toast->hide();
    connect(m_toast, &TourGuideToast::closeClicked, this, &TourGuideEx::onCloseClicked);
    connect(m_toast, &TourGuideToast::skipClicked, this, &TourGuideEx::onSkipClicked);
    connect(m_toast, &TourGuideToast::nextClicked, this, &TourGuideEx::onNextClicked);
}

void TourGuideEx::addGuidance(const GuideTargetData &step)
{
    m_steps.append(step);
}

void TourGuideEx::start()
{
    m_currentTarget = 0;
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    m_toast->show();
    show();
    raise();
    update();
}

void TourGuideEx::onNextClicked()
{
    emit sigClicked();
    qCInfo(lcTourGuide) << "TourGuideEx::onNextClicked 1, m_currentTarget =" << m_currentTarget;
    const int count = m_steps.size();
    if (count < 2 || m_currentTarget >= count - 1) {
        close();
        emit sigClose();
    }
    m_currentTarget = count > 0 ? (m_currentTarget + 1) % count : 0;
    qCInfo(lcTourGuide) << "TourGuideEx::onNextClicked 2, m_currentTarget =" << m_currentTarget << ", count ="
                        << count;
    update();
}

void TourGuideEx::onSkipClicked()
{
    close();
    emit sigClicked();
    emit sigClose();
}

void TourGuideEx::onCloseClicked()
{
    close();
    emit sigClicked();
    emit sigClose();
}

QRect TourGuideEx::spotlightRect(const GuideTargetData &step) const
{
    QWidget *target = step.target;
    if (!target)
        return QRect();
    const QRect visible = target->visibleRegion().boundingRect();
    const QPoint topLeft = target->mapTo(window(), visible.topLeft()) - mapTo(window(), QPoint(0, 0));
    QRect spot;
    spot.setLeft(topLeft.x() + step.leftMargin);
    spot.setTop(topLeft.y() + step.topMargin);
    spot.setRight(topLeft.x() + visible.width() - 1 + step.rightMargin);
    spot.setBottom(topLeft.y() + visible.height() - 1 + step.bottomMargin);
    return spot;
}

void TourGuideEx::updateTaost(const GuideTargetData &step, const QRect &spotlight)
{
    m_toast->setContent(step.card);
    const QPoint anchor = cornerOf(spotlight, step.anchorCorner) + QPoint(step.offsetX, step.offsetY);
    const QSize size = m_toast->size();
    switch (step.cardCorner) {
    case 1:
        m_toast->move(anchor);
        break;
    case 2:
        m_toast->move(anchor.x() - size.width() + 1, anchor.y());
        break;
    case 4:
        m_toast->move(anchor.x() - size.width() + 1, anchor.y() - size.height() + 1);
        break;
    case 8:
        m_toast->move(anchor.x(), anchor.y() - size.height() + 1);
        break;
    default:
        break;
    }
}

void TourGuideEx::paintEvent(QPaintEvent *)
{
    if (m_currentTarget < 0 || m_currentTarget >= m_steps.size() || !m_steps.at(m_currentTarget).target)
        return;
    if (QWidget *parent = parentWidget(); parent && parent->frameGeometry().size() != size())
        resize(parent->frameGeometry().size());
    const GuideTargetData &step = m_steps.at(m_currentTarget);
    const QRect spot = spotlightRect(step);
    updateTaost(step, spot);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath whole;
    whole.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(spot, 12, 12);
    painter.fillPath(whole.subtracted(hole), QColor(0, 0, 0, 140));
}

GuideSystem::GuideSystem(QWidget *target, QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(target)
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_panel = new QWidget(this);
    m_panel->setFixedSize(380, 200);
    m_panel->setStyleSheet(QStringLiteral("background: #2D2D2D; border-radius: 8px;"));
    auto *layout = new QVBoxLayout(m_panel);
    m_title = new QLabel(m_panel);
    m_title->setStyleSheet(QStringLiteral("color: white; font: bold 16px;"));
    m_title->setAlignment(Qt::AlignCenter);
    m_content = new QLabel(m_panel);
    m_content->setStyleSheet(QStringLiteral("color: #CCCCCC; font: 14px;"));
    m_content->setWordWrap(true);
    m_content->setAlignment(Qt::AlignCenter);
    m_skip = new QPushButton(QStringLiteral("跳过"), m_panel);
    m_skip->setStyleSheet(QStringLiteral("QPushButton {  color: #999999;  background: transparent;  padding: 8px 16px;}"
                                         "QPushButton:hover { color: white; }"));
    m_stepLabel = new QLabel(m_panel);
    m_stepLabel->setStyleSheet(QStringLiteral("color: #999999; font: 12px;"));
    m_next = new QPushButton(QStringLiteral("下一步"), m_panel);
    m_next->setStyleSheet(QStringLiteral("QPushButton {  background: #00C853;  color: white;  border-radius: 4px;  "
                                         "padding: 8px 24px;}QPushButton:hover { background: #009624; }"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_skip);
    row->addStretch();
    row->addWidget(m_stepLabel);
    row->addWidget(m_next);
    layout->addWidget(m_title);
    layout->addWidget(m_content);
    layout->addStretch();
    layout->addLayout(row);
    connect(m_next, &QPushButton::clicked, this, &GuideSystem::nextStep);
    connect(m_skip, &QPushButton::clicked, this, &GuideSystem::skipAll);
}

void GuideSystem::addStep(QWidget *target, const QString &title, const QString &content, const QRect &highlight,
                          QColor colour)
{
    m_steps.append({target, title, content, highlight, colour});
}

void GuideSystem::start()
{
    if (m_steps.isEmpty())
        return;
    m_current = 0;
    show();
    raise();
    update();
    placePanel();
}

void GuideSystem::nextStep()
{
    if (m_current >= m_steps.size() - 1) {
        close();
        return;
    }
    ++m_current;
    update();
    placePanel();
}

void GuideSystem::skipAll()
{
    close();
}

void GuideSystem::placePanel()
{
    if (m_current < 0 || m_current >= m_steps.size())
        return;
    const GuideStep &step = m_steps.at(m_current);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1920, 1080);
    QPoint pos(step.highlight.right() + 20, step.highlight.top());
    if (pos.x() + m_panel->width() > screen.right())
        pos.setX(step.highlight.left() - 20 - m_panel->width());
    if (pos.y() + m_panel->height() > screen.bottom())
        pos.setY(screen.bottom() - m_panel->height());
    m_panel->move(pos);
    m_title->setText(step.title);
    m_content->setText(step.content);
    m_stepLabel->setText(QStringLiteral("(%1/%2)").arg(m_current + 1).arg(m_steps.size()));
}

void GuideSystem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 216));
    if (m_current < 0 || m_current >= m_steps.size())
        return;
    const GuideStep &step = m_steps.at(m_current);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(step.colour);
    painter.drawRoundedRect(step.highlight, 8, 8);
}

void GuideSystem::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}
