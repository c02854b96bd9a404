#include "playsettingsmenu.h"

#include "widgetkitlog.h"

#include <apptheme.h>

#include <QCursor>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QVariantAnimation>

namespace {
const QColor kFillRest = AppTheme::raised();
const QColor kFillExpanded = AppTheme::edge();
const QColor kTextRest = AppTheme::dimText();
const QColor kTextHovered = AppTheme::text();
const QColor kBorderRest = AppTheme::edge();
const QColor kCircleHoverFill = AppTheme::edge();
const QColor kBorderHovered = AppTheme::dimText();
const QColor kRedDot = AppTheme::attention();
constexpr int kDuration = 300;

QFont menuItemFont()
{
    QFont font(QStringLiteral("Source Han Sans SC"));
    font.setPixelSize(14);
    font.setWeight(QFont::Weight(400));
    return font;
}

QFont titleFont()
{
    QFont font(QStringLiteral("Source Han Sans SC"));
    font.setPixelSize(14);
    font.setWeight(QFont::Weight(700));
    return font;
}

QColor blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), 1.0f);
}
}

PlaySettingsMenu::PlaySettingsMenu(const QList<QString> &items, QWidget *parent)
    : QWidget(parent)
    , m_items(items)
    , m_title(tr("玩法设置"))
{
    ensureWidgetKitResources();
    for (int i = 0; i < m_items.size(); ++i) {
        m_redDots.append(false);
        m_visibleItems.append(i);
        m_itemHoverProgress.append(0.0);
        m_itemHoverAnimations.append(nullptr);
    }
    applyFixedSize();
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_planeIcon = new QSvgRenderer(QStringLiteral(":/playsettingsmenu/icon_plane.svg"), this);
    m_leftArrowIcon = new QSvgRenderer(QStringLiteral(":/playsettingsmenu/icon_leftArrow.svg"), this);

    auto makeGroup = [this](std::initializer_list<std::pair<const char *, double>> targets) {
        auto *group = new QParallelAnimationGroup(this);
        for (const auto &[property, end] : targets) {
            auto *animation = new QPropertyAnimation(this, property, group);
            animation->setDuration(kDuration);
            animation->setEasingCurve(QEasingCurve::OutCurve);
            animation->setEndValue(end);
            group->addAnimation(animation);
        }
        return group;
    };
    m_circleToCapsuleGroup = makeGroup({{"buttonShapeProgress", 1.0}, {"textOpacity", 1.0}, {"textSlideOffset", 0.0}});
    m_capsuleToCircleGroup = makeGroup({{"buttonShapeProgress", 0.0}, {"textOpacity", 0.0}, {"textSlideOffset", 20.0}});
    m_expandGroup = makeGroup({{"menuOpacity", 1.0}, {"menuSlideOffset", 0.0}, {"buttonBgProgress", 1.0}});
    m_collapseGroup = makeGroup({{"menuOpacity", 0.0}, {"menuSlideOffset", 20.0}, {"buttonBgProgress", 0.0}});
    connect(m_circleToCapsuleGroup, &QParallelAnimationGroup::finished, this,
            &PlaySettingsMenu::onCircleToCapsuleFinished);
}

void PlaySettingsMenu::applyFixedSize()
{
    setFixedSize(240, 34 * int(m_visibleItems.size()) + 52);
}

QRectF PlaySettingsMenu::buttonRect() const
{
    return QRectF(0, buttonTop(), 36 + 102 * m_buttonShapeProgress, 36);
}

QRectF PlaySettingsMenu::circleRect() const
{
    return QRectF(0, buttonTop(), 36, 36);
}

QRectF PlaySettingsMenu::redDotRect() const
{
    return QRectF(26, buttonTop() + 2, 8, 8);
}

QRectF PlaySettingsMenu::arrowRect() const
{
    return QRectF(110, buttonTop() + 10, 16, 16);
}

QRectF PlaySettingsMenu::gapRect() const
{
    return QRectF(0, buttonTop() - 8, 240, 8);
}

QRectF PlaySettingsMenu::menuItemRectAtRow(int row) const
{
    return QRectF(0, 8 + 34 * row + m_menuSlideOffset, 240, 34);
}

QRectF PlaySettingsMenu::menuItemTextRectAtRow(int row) const
{
    if (row < 0 || row >= m_visibleItems.size())
        return QRectF();
    const QFontMetricsF metrics(menuItemFont());
    const QString &text = m_items.at(m_visibleItems.at(row));
    return QRectF(12, 8 + 34 * row + m_menuSlideOffset, metrics.horizontalAdvance(text), 34);
}

QRectF PlaySettingsMenu::menuItemRedDotRect(int id) const
{
    const QRectF text = menuItemTextRectAtRow(rowOfItem(id));
    const QFontMetricsF metrics(menuItemFont());
    const double t = text.y() + 17 - (metrics.ascent() + metrics.descent()) / 2;
    return QRectF(text.right() + 1, t - 6, 8, 8);
}

int PlaySettingsMenu::rowOfItem(int id) const
{
    return int(m_visibleItems.indexOf(id));
}

QRectF PlaySettingsMenu::menuItemRect(int id) const
{
    return menuItemRectAtRow(rowOfItem(id));
}

void PlaySettingsMenu::setItemRedDot(int id, bool on)
{
    if (id < 0 || id >= m_items.size())
        return;
    m_redDots[id] = on;
    update();
}

bool PlaySettingsMenu::hasAnyRedDot() const
{
    return m_redDots.contains(true);
}

void PlaySettingsMenu::setItemVisible(int id, bool visible)
{
    if (id < 0 || id >= m_items.size())
        return;
    m_visibleItems.clear();
    for (int i = 0; i < m_items.size(); ++i) {
        if (visible || i != id)
            m_visibleItems.append(i);
    }
    applyFixedSize();
    update();
}

int PlaySettingsMenu::hitTestMenuItem(const QPoint &pos) const
{
    if (m_menuOpacity < 0.1)
        return -1;
    for (int row = 0; row < m_visibleItems.size(); ++row) {
        if (menuItemRectAtRow(row).contains(pos))
            return m_visibleItems.at(row);
    }
    return -1;
}

int PlaySettingsMenu::hitTestMenuItemText(const QPoint &pos) const
{
    if (m_menuOpacity < 0.1)
        return -1;
    for (int row = 0; row < m_visibleItems.size(); ++row) {
        if (menuItemTextRectAtRow(row).adjusted(-2, 0, 2, 0).contains(pos))
            return m_visibleItems.at(row);
    }
    return -1;
}

bool PlaySettingsMenu::hitTestButton(const QPoint &pos) const
{
    return buttonRect().contains(pos);
}

bool PlaySettingsMenu::hitTestCircle(const QPoint &pos) const
{
    const int dx = pos.x() - 18;
    const int dy = pos.y() - (buttonTop() + 18);
    return dx * dx + dy * dy <= 324;
}

bool PlaySettingsMenu::hitTestArrow(const QPoint &pos) const
{
    return arrowRect().contains(pos);
}

void PlaySettingsMenu::updateCircleHover(bool hovered)
{
    if (hovered == m_circleHovered)
        return;
    m_circleHovered = hovered;
    if (m_circleHoverAnimation) {
        m_circleHoverAnimation->stop();
        m_circleHoverAnimation->deleteLater();
    }
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kDuration);
    animation->setEasingCurve(QEasingCurve::OutCurve);
    animation->setStartValue(m_circleHoverProgress);
    animation->setEndValue(hovered ? 1.0 : 0.0);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setCircleHoverProgress(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation] {
        if (m_circleHoverAnimation == animation)
            m_circleHoverAnimation = nullptr;
    });
    m_circleHoverAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PlaySettingsMenu::setItemHover(int id, bool hovered)
{
    if (id < 0 || id >= m_items.size())
        return;
    if (QVariantAnimation *running = m_itemHoverAnimations.at(id)) {
        m_itemHoverAnimations[id] = nullptr;
        running->stop();
    }
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(kDuration);
    animation->setEasingCurve(QEasingCurve::OutCurve);
    animation->setStartValue(m_itemHoverProgress.at(id));
    animation->setEndValue(hovered ? 1.0 : 0.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, id](const QVariant &value) {
        m_itemHoverProgress[id] = value.toDouble();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, id, animation] {
        if (m_itemHoverAnimations.at(id) == animation)
            m_itemHoverAnimations[id] = nullptr;
    });
    m_itemHoverAnimations[id] = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PlaySettingsMenu::stopAllAnimations()
{
    for (QParallelAnimationGroup *group :
         {m_circleToCapsuleGroup, m_capsuleToCircleGroup, m_expandGroup, m_collapseGroup})
        group->stop();
}

void PlaySettingsMenu::startGroup(QParallelAnimationGroup *group, State state)
{
    for (int i = 0; i < group->animationCount(); ++i) {
        auto *animation = static_cast<QPropertyAnimation *>(group->animationAt(i));
        animation->setStartValue(property(animation->propertyName().constData()));
    }
    m_state = state;
    group->start();
}

void PlaySettingsMenu::startCircleToCapsuleAnimation()
{
    stopAllAnimations();
    m_circleHovered = false;
    m_textSlideOffset = 20;
    m_circleHoverProgress = 0;
    if (m_circleHoverAnimation) {
        m_circleHoverAnimation->stop();
        m_circleHoverAnimation = nullptr;
    }
    startGroup(m_circleToCapsuleGroup, Capsule);
}

void PlaySettingsMenu::startCapsuleToCircleAnimation()
{
    stopAllAnimations();
    m_menuOpacity = 0;
    m_menuSlideOffset = 20;
    m_buttonBgProgress = 0;
    startGroup(m_capsuleToCircleGroup, Circle);
}

void PlaySettingsMenu::startExpandAnimation()
{
    stopAllAnimations();
    startGroup(m_expandGroup, Expanded);
}

void PlaySettingsMenu::startCollapseAnimation()
{
    stopAllAnimations();
    startGroup(m_collapseGroup, Capsule);
}

void PlaySettingsMenu::onCircleToCapsuleFinished()
{
    if (m_state != Capsule)
        return;
    if (buttonRect().contains(mapFromGlobal(QCursor::pos()))) {
        startExpandAnimation();
    } else {
        m_menuHovered = false;
        startCollapseAnimation();
    }
}

void PlaySettingsMenu::enterEvent(QEnterEvent *)
{
}

void PlaySettingsMenu::leaveEvent(QEvent *)
{
    if (m_hoveredItem >= 0)
        setItemHover(m_hoveredItem, false);
    m_hoveredItem = -1;
    m_menuHovered = false;
    if (m_state == Circle)
        updateCircleHover(false);
    else if (m_circleToCapsuleGroup->state() != QAbstractAnimation::Running)
        startCollapseAnimation();
}

void PlaySettingsMenu::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_state == Circle) {
        const bool inside = hitTestCircle(pos);
        if (inside != m_circleHovered)
            updateCircleHover(inside);
        return;
    }
    if (m_state == Capsule) {
        const bool inButton = hitTestButton(pos);
        if (inButton && !m_menuHovered) {
            m_menuHovered = true;
            if (m_circleToCapsuleGroup->state() != QAbstractAnimation::Running)
                startExpandAnimation();
        } else if (!inButton && m_menuHovered) {
            m_menuHovered = false;
        }
        return;
    }
    const int rowHit = hitTestMenuItem(pos);
    const int textHit = hitTestMenuItemText(pos);
    const bool inZone = rowHit >= 0 || hitTestButton(pos) || gapRect().contains(pos);
    if (inZone) {
        m_menuHovered = true;
    } else if (m_menuHovered) {
        m_menuHovered = false;
        if (m_hoveredItem >= 0)
            setItemHover(m_hoveredItem, false);
        m_hoveredItem = -1;
        startCollapseAnimation();
    }
    if (textHit != m_hoveredItem) {
        if (m_hoveredItem >= 0)
            setItemHover(m_hoveredItem, false);
        m_hoveredItem = textHit;
        if (textHit >= 0)
            setItemHover(textHit, true);
    }
}

void PlaySettingsMenu::emitItem(int id)
{
    switch (id) {
    case 0: emit tutorialClicked(); break;
    case 1: emit micInputClicked(); break;
    case 2: emit firmwareClicked(); break;
    case 3: emit sleepTimeClicked(); break;
    case 4: emit denoiseClicked(); break;
    case 5: emit lightModeClicked(); break;
    default: break;
    }
}

void PlaySettingsMenu::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_state == Circle) {
        if (hitTestCircle(pos) || hitTestButton(pos))
            startCircleToCapsuleAnimation();
        return;
    }
    if (m_state == Expanded && m_menuOpacity >= 0.1) {
        for (int row = 0; row < m_visibleItems.size(); ++row) {
            if (menuItemTextRectAtRow(row).adjusted(-2, 0, 2, 0).contains(pos)) {
                emitItem(m_visibleItems.at(row));
                return;
            }
        }
    }
    if (hitTestArrow(pos))
        startCapsuleToCircleAnimation();
}

void PlaySettingsMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int top = buttonTop();
    QColor fill = blend(kFillRest, kFillExpanded, m_buttonBgProgress);
    QColor border = kBorderRest;
    if (m_state == Circle && m_circleHoverProgress > 0.001) {
        fill = blend(kFillRest, kCircleHoverFill, m_circleHoverProgress);
        border = blend(kBorderRest, kBorderHovered, m_circleHoverProgress);
    } else if (m_buttonBgProgress > 0.001) {
        border = blend(kBorderRest, kBorderHovered, m_buttonBgProgress);
    }
    painter.setPen(QPen(border, 1, Qt::SolidLine));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.5, top + 0.5, buttonRect().width() - 1, 35), 18, 18);
    if (m_planeIcon->isValid())
        m_planeIcon->render(&painter, QRectF(9, top + 10, 16, 16));
    if (m_textOpacity > 0.01) {
        painter.setOpacity(m_textOpacity);
        painter.setFont(titleFont());
        painter.setPen(Qt::white);
        painter.drawText(QRectF(38 + m_textSlideOffset, top, buttonRect().width() - 42, 36),
                         Qt::AlignLeft | Qt::AlignVCenter, m_title);
        painter.setOpacity(1);
    }
    if (hasAnyRedDot()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRedDot);
        painter.drawEllipse(redDotRect());
    }
    if (m_textOpacity > 0.01) {
        painter.setOpacity(m_textOpacity);
        if (m_leftArrowIcon->isValid())
            m_leftArrowIcon->render(&painter, arrowRect());
        painter.setOpacity(1);
    }
    if (m_menuOpacity >= 0.01) {
        painter.setOpacity(m_menuOpacity);
        painter.setFont(menuItemFont());
        for (int row = 0; row < m_visibleItems.size(); ++row) {
            const int id = m_visibleItems.at(row);
            const double t = m_itemHoverProgress.value(id, 0.0);
            painter.setPen(blend(kTextRest, kTextHovered, t));
            painter.drawText(menuItemTextRectAtRow(row), Qt::AlignLeft | Qt::AlignVCenter, m_items.at(id));
            if (m_redDots.value(id)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(kRedDot);
                painter.drawEllipse(menuItemRedDotRect(id));
            }
        }
    }
}
