/*
 * Paints a bar along the bottom edge and one card per item above it, both depending on
 * m_popupProgress, which runs from 0 folded to 1 open. Pointer events over the bar call
 * setExpanded(), which animates that value and, through updateInputMask(), settles whether the
 * area above the bar takes input. Row hover runs beside this: each row has its own progress and
 * one tracked animation at most, and paintEvent() blends the card colours from it. The per-row
 * lists are filled in step with m_items, so one row number indexes them all.
 */
#include "playsettingsmenuv2.h"

#include "widgetkitlog.h"

#include <apptheme.h>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRegion>
#include <QSvgRenderer>
#include <QVariantAnimation>

namespace {
// These are copies taken once, during static initialisation, so a colour that AppTheme returns
// later does not reach them.
const QColor kCardBg = AppTheme::raised();
const QColor kCardHoverBg = AppTheme::raisedHover();
const QColor kRowHoverBorder = AppTheme::dimText();
const QColor kRedDotColor = AppTheme::attention();
const QColor kTextColor = AppTheme::text();
// Not quite the cards' colour: the bar's border fades in over the card behind it.
const QColor kBarBorder(0x31, 0x33, 0x33);
}

PlaySettingsMenuV2::PlaySettingsMenuV2(const QList<PlaySettingsItem> &items, QWidget *parent)
    : QWidget(parent)
    , m_items(items)
{
    ensureWidgetKitResources();
    m_barIcon = new QSvgRenderer(QStringLiteral(":/playsettingsmenu2/icon_devset.svg"), this);
    for (const PlaySettingsItem &item : m_items) {
        QSvgRenderer *renderer = nullptr;
        if (!item.iconPath.isEmpty()) {
            renderer = new QSvgRenderer(item.iconPath, this);
            if (!renderer->isValid()) {
                qCWarning(lcWidgetKit) << "PlaySettingsMenuV2: failed to load SVG" << item.iconPath;
                renderer->deleteLater();
                // The null is still appended below: skipping it would shift the icons of all later
                // rows by one.
                renderer = nullptr;
            }
        }
        m_rowIcons.append(renderer);
    }
    // Each row takes 52 pixels, a 44 pixel card and an 8 pixel gap, and the last 52 hold the top
    // margin of 8 and the bar of 44. Five items give 312: the last card ends at 260 and the bar
    // starts at 268.
    setFixedSize(240, 52 * int(m_items.size()) + 52);
    for (int i = 0; i < m_items.size(); ++i) {
        m_redDots.append(false);
        m_rowHoverProgress.append(0.0);
        m_rowHoverAnimations.append(nullptr);
    }
    m_title = tr("玩法设置");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MouseTracking);
    // Without tracking, move events would come only while a button is held, and hovering would do
    // nothing.
    setMouseTracking(true);
    // Drives the value through the popupProgress property, so each step goes through
    // setPopupProgress() and repaints.
    m_popupAnimation = new QPropertyAnimation(this, "popupProgress", this);
    m_popupAnimation->setDuration(300);
    m_popupAnimation->setEasingCurve(QEasingCurve::OutCurve);
    // The mask can go back on only when the fold has run to its end, since it would cut off cards
    // that are still fading.
    connect(m_popupAnimation, &QPropertyAnimation::finished, this, &PlaySettingsMenuV2::updateInputMask);
    updateInputMask();
}

void PlaySettingsMenuV2::setPopupProgress(double value)
{
    m_popupProgress = value;
    update();
}

QRect PlaySettingsMenuV2::barRect() const
{
    return QRect(0, height() - 44, width(), 44);
}

QRect PlaySettingsMenuV2::rowRect(int row) const
{
    // The resting place of a card, without the slide that paintEvent() adds: row 1 covers y 60 to
    // 103.
    return QRect(0, 8 + 52 * row, width(), 44);
}

bool PlaySettingsMenuV2::inBar(const QPoint &pos) const
{
    return barRect().contains(pos);
}

int PlaySettingsMenuV2::rowAt(const QPoint &pos) const
{
    // Cards that are still almost transparent can't be hovered or pressed.
    if (m_popupProgress < 0.1)
        return -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (rowRect(i).contains(pos))
            return i;
    }
    // Reached in the 8 pixel gaps as well: y 55 lies between row 0, which ends at 51, and row 1,
    // which starts at 60.
    return -1;
}

bool PlaySettingsMenuV2::isAnimating() const
{
    return m_popupAnimation->state() == QAbstractAnimation::Running;
}

void PlaySettingsMenuV2::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_popupAnimation->stop();
    // Starting from the present value lets a reversal halfway carry on from what is on screen
    // instead of jumping. The way back still takes the full 300 ms.
    m_popupAnimation->setStartValue(m_popupProgress);
    m_popupAnimation->setEndValue(expanded ? 1.0 : 0.0);
    m_popupAnimation->start();
    // Must follow the change of m_expanded, which it reads. Opening lifts the mask at once;
    // folding leaves it off while the progress is above 0, and the finished signal then puts it
    // on.
    updateInputMask();
    if (!expanded && m_hoveredRow != -1) {
        const int old = m_hoveredRow;
        m_hoveredRow = -1;
        animateRowHover(old, false);
    }
}

void PlaySettingsMenuV2::updateInputMask()
{
    // A widget mask limits painting as well as mouse input. Folded, it leaves just the bar, so
    // clicks above it go to whatever lies behind.
    if (m_expanded || m_popupProgress > 0)
        clearMask();
    else
        setMask(QRegion(barRect()));
}

void PlaySettingsMenuV2::setHoveredRow(int row)
{
    if (row == m_hoveredRow)
        return;
    const int old = m_hoveredRow;
    // Updated before the animations start; -1 means that no row is hovered, and then only the old
    // row fades out.
    m_hoveredRow = row;
    if (old >= 0)
        animateRowHover(old, false);
    if (row >= 0)
        animateRowHover(row, true);
}

void PlaySettingsMenuV2::setItemRedDot(int row, bool on)
{
    if (row < 0 || row >= m_items.size() || m_redDots.at(row) == on)
        return;
    m_redDots[row] = on;
    update();
}

void PlaySettingsMenuV2::animateRowHover(int row, bool hovered)
{
    // Callers such as setHoveredRow() pass the row on unchecked, so the range is enforced here.
    if (row < 0 || row >= m_items.size())
        return;
    if (QVariantAnimation *running = m_rowHoverAnimations.at(row)) {
        // Cleared before stop(), because stopping lets the animation delete itself and the list
        // must not keep a pointer to it.
        m_rowHoverAnimations[row] = nullptr;
        running->stop();
    }
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCurve);
    // Picks up from the present blend, so a pointer that leaves at 0.4 fades from 0.4 to 0.
    animation->setStartValue(m_rowHoverProgress.at(row));
    animation->setEndValue(hovered ? 1.0 : 0.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, row](const QVariant &value) {
        m_rowHoverProgress[row] = value.toDouble();
        update();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, row, animation] {
        // The slot may already belong to a newer animation for the same row; only the one still
        // recorded there may clear it.
        if (m_rowHoverAnimations.at(row) == animation)
            m_rowHoverAnimations[row] = nullptr;
    });
    m_rowHoverAnimations[row] = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PlaySettingsMenuV2::dropRowHover()
{
    if (m_hoveredRow == -1)
        return;
    const int old = m_hoveredRow;
    m_hoveredRow = -1;
    animateRowHover(old, false);
}

void PlaySettingsMenuV2::showEvent(QShowEvent *event)
{
    updateInputMask();
    QWidget::showEvent(event);
}

void PlaySettingsMenuV2::enterEvent(QEnterEvent *event)
{
    // During a fold the mask is off and the pointer can enter over a fading card. Only the bar
    // opens the menu.
    if (inBar(event->position().toPoint()))
        setExpanded(true);
    QWidget::enterEvent(event);
}

void PlaySettingsMenuV2::leaveEvent(QEvent *event)
{
    setExpanded(false);
    // Not covered by setExpanded(false), which returns early when the menu is already folding, as
    // after a press, while a fading row can still pick up hover.
    dropRowHover();
    QWidget::leaveEvent(event);
}

void PlaySettingsMenuV2::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (inBar(pos)) {
        setExpanded(true);
        dropRowHover();
    } else {
        // Over a gap this passes -1, which ends the row hover but leaves the menu open.
        setHoveredRow(rowAt(pos));
    }
    QWidget::mouseMoveEvent(event);
}

void PlaySettingsMenuV2::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Left presses are swallowed while the cards move in either direction, so a second click
    // during the fold can't fire another item.
    if (isAnimating()) {
        event->accept();
        return;
    }
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) {
        // The signal depends on the position alone, so the items given to the constructor must
        // come in this order. A row from 5 on emits nothing but still folds the menu.
        switch (row) {
        case 0: emit tutorialClicked(); break;
        case 1: emit lightModeClicked(); break;
        case 2: emit sleepTimeClicked(); break;
        case 3: emit firmwareClicked(); break;
        case 4: emit autopresetClicked(); break;
        default: break;
        }
        setExpanded(false);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PlaySettingsMenuV2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    QFont rowFont;
    rowFont.setFamilies({QStringLiteral("Source Han Sans SC")});
    rowFont.setPixelSize(14);
    QFont titleFont = rowFont;
    titleFont.setWeight(QFont::Weight(700));

    if (m_popupProgress > 0) {
        // Keeps cards that slide up from below out of the bar: with a height of 312 the clip
        // covers y 8 to 267, and the bar starts at 268.
        painter.setClipRect(QRect(0, 8, w, h - 52));
        painter.setOpacity(m_popupProgress);
        // Cards start 20 pixels low and rise to their place: 10 at a progress of 0.5, 0 at 1.
        const int s = qRound((1 - m_popupProgress) * 20);
        for (int i = 0; i < m_items.size(); ++i) {
            const double t = m_rowHoverProgress.value(i, 0.0);
            painter.setPen(Qt::NoPen);
            QColor fill = kCardBg;
            if (t > 0.001) {
                fill = QColor(qRound(kCardBg.red() + (kCardHoverBg.red() - kCardBg.red()) * t),
                              qRound(kCardBg.green() + (kCardHoverBg.green() - kCardBg.green()) * t),
                              qRound(kCardBg.blue() + (kCardHoverBg.blue() - kCardBg.blue()) * t));
            }
            painter.setBrush(fill);
            painter.drawRoundedRect(QRect(0, 8 + 52 * i + s, w, 44), 6, 6);
            if (t > 0.001) {
                QColor borderColor = kRowHoverBorder;
                borderColor.setAlphaF(float(t));
                painter.setPen(QPen(borderColor, 1));
                painter.setBrush(Qt::NoBrush);
                // The half-pixel inset centres the 1 pixel pen on the pixel grid and keeps the
                // border inside the 44 pixel card.
                painter.drawRoundedRect(QRectF(0.5, 8 + 52 * i + s + 0.5, w - 1, 43), 6, 6);
            }
            if (QSvgRenderer *icon = m_rowIcons.value(i))
                icon->render(&painter, QRectF(16, 20 + 52 * i + s, 20, 20));
            if (m_redDots.at(i)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(kRedDotColor);
                // Sits on the icon's top right corner: the icon spans x 16 to 36, the dot 28 to
                // 36.
                painter.drawEllipse(QRect(28, 20 + 52 * i + s, 8, 8));
            }
            painter.setPen(kTextColor);
            painter.setFont(rowFont);
            painter.drawText(QRect(44, 8 + 52 * i + s, w - 60, 44), Qt::AlignLeft | Qt::AlignVCenter,
                             m_items.at(i).text);
        }
        // The bar comes next and stays fully opaque at every progress, so the cards' opacity and
        // clip must not carry over.
        painter.setOpacity(1);
        painter.setClipping(false);
    }
    if (m_popupProgress > 0) {
        QColor border = kBarBorder;
        border.setAlphaF(float(qBound(0.0, m_popupProgress, 1.0)));
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(0.5, h - 43.5, w - 1, 43), 6, 6);
    }
    if (m_barIcon->isValid())
        m_barIcon->render(&painter, QRectF(16, h - 32, 20, 20));
    // One dot on the bar stands for all rows, so a mark is noticed even when the menu is folded.
    if (m_redDots.contains(true)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kRedDotColor);
        painter.drawEllipse(QRect(28, h - 32, 8, 8));
    }
    painter.setFont(titleFont);
    painter.setPen(kTextColor);
    painter.drawText(QRect(44, h - 44, w - 60, 44), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}
