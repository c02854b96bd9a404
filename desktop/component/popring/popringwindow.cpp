/*
 * Draws a ring of slots around the cursor and turns a click or knob press on a slot into a press
 * signal and a matching release. A show request stores the slot data, fills icons and labels and
 * calls popup(). One timer then drives both the staggered opening and the closing fade, with
 * m_closing telling them apart, and input is ignored while m_animating is set. Geometry is kept
 * relative to the ring centre, so painting and hit testing work from the same sector outline.
 * dismiss() starts the fade, and hideEvent() does the final reset and emits dismissed().
 */
#include "popringwindow.h"

#include "globalmousemonitor.h"
#include "popkeyruntimeiconplayer.h"

#include <QCursor>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {
const QColor kLabelFillIdle(204, 204, 204, 128);
const QColor kLabelFillActive(0, 255, 230, 128);
const QColor kLabelBorderIdle(238, 238, 238, 102);
const QColor kLabelBorderActive(0, 255, 230, 255);
const QColor kLabelTextIdle(255, 255, 255, 255);
const QColor kLabelTextActive(255, 255, 255, 255);

// Sector i starts to fade in i * kSectorDelayMs after the ring opens and takes kSectorFadeMs to
// reach full strength.
constexpr int kSectorDelayMs = 30;
constexpr int kSectorFadeMs = 120;
constexpr int kCloseMs = 300;
constexpr int kHoverMs = 300;
constexpr int kReleaseMs = 300;
// Limits the text alone, not the whole label: padding and the dots of a shortened title come on
// top, so a label can grow to about 176 + 16 + 10.5 = 202.5.
constexpr double kLabelWidth = 176;
constexpr double kLabelHeight = 24;

// Angle in the sense QPainterPath::arcTo expects, counter-clockwise with 0 to the right. Widget y
// grows downwards, hence the negation: a point straight above c gives 90.
double angleOf(const QPointF& c, const QPointF& p)
{
    return qRadiansToDegrees(std::atan2(-(p.y() - c.y()), p.x() - c.x()));
}

// Joins the path to the start of the arc with a straight line, then takes the shorter way round to
// the end. The sweep is brought into (-180, 180], so going from 170 to -170 degrees sweeps 20 and
// not -340. With a radius of zero only the line is added, which turns a rounded corner into a
// sharp one.
void appendArc(QPainterPath& path, const QPointF& c, double r, const QPointF& from, const QPointF& to)
{
    path.lineTo(from);
    if (r <= 0)
        return;
    const double start = angleOf(c, from);
    double sweep = angleOf(c, to) - start;
    while (sweep > 180)
        sweep -= 360;
    while (sweep <= -180)
        sweep += 360;
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), start, sweep);
}

// Moves p along its ray from the origin to the given distance. The origin itself has no direction
// and is returned unchanged, which also avoids a division by zero.
QPointF scaledTo(const QPointF& p, double radius)
{
    const double length = std::hypot(p.x(), p.y());
    return length > 0 ? p * (radius / length) : QPointF();
}

QPointF flipped(const QPointF& p)
{
    return QPointF(p.x(), -p.y());
}

bool isBoundary(const QString& text, int position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

// The sector's centre angle in screen degrees (clockwise, 0 to the right).
double sectorAngle(int index, int count, double startAngle)
{
    return index * 360.0 / count + startAngle;
}
}

// The count is forced to at least 1 because the sector angles divide by it and the hover wraps
// modulo it.
PopRingWindow::PopRingWindow(int sectorCount, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_count(std::max(1, sectorCount))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The ring is shown without activation, so the application in use keeps the keyboard focus
    // while a slot is chosen.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(false);

    for (int i = 0; i < m_count; ++i) {
        auto* player = new PopKeyRuntimeIconPlayer(this);
        // Each animated icon repaints just its own square, so a playing GIF does not redraw the
        // whole ring at every frame.
        connect(player, &PopKeyRuntimeIconPlayer::sigFrameChanged, this, [this, i] {
            updateIconPixmap(i);
            update(iconRectForSector(i));
        });
        m_players.append(player);
    }
    // Both lists are indexed by sector without further checks when painting, so they need one
    // entry per sector before the first paint.
    m_icons.resize(m_count);
    m_labelCache.resize(m_count);

    // The ticks only trigger updates. Progress is read from elapsed clocks, so a late tick skips
    // ahead instead of making an animation longer.
    const auto makeTimer = [this](int interval, bool singleShot) {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(interval);
        timer->setSingleShot(singleShot);
        return timer;
    };
    m_animationTimer = makeTimer(16, false);
    m_hoverTimer = makeTimer(15, false);
    m_releaseTimer = makeTimer(kReleaseMs, true);
    m_hoverPollTimer = makeTimer(30, false);
    connect(m_animationTimer, &QTimer::timeout, this, &PopRingWindow::onAnimationStep);
    connect(m_hoverTimer, &QTimer::timeout, this, &PopRingWindow::onHoverTransitionStep);
    // Ends a press whose release has not arrived within kReleaseMs: the release is sent from here
    // and the ring closes, so holding the button longer does not hold the action longer.
    connect(m_releaseTimer, &QTimer::timeout, this, [this] {
        releasePendingSectorPress();
        dismiss();
    });
    connect(m_hoverPollTimer, &QTimer::timeout, this, &PopRingWindow::pollGlobalMouseHover);

    m_mouseMonitor = new GlobalMouseMonitor(this);
    connect(m_mouseMonitor, &GlobalMouseMonitor::mousePressed, this, &PopRingWindow::onGlobalMousePressed);

    rebuildPolygon();
    applyWindowSize();
}

PopRingWindow::~PopRingWindow()
{
    uninstallGlobalMouseHook();
}

// Properties

void PopRingWindow::setInnerRadius(double radius)
{
    if (std::abs(radius - m_inner) <= 1e-6)
        return;
    m_inner = std::max(0.0, radius);
    rebuildPolygon();
    update();
}

void PopRingWindow::setOuterRadius(double radius)
{
    if (std::abs(radius - m_outer) <= 1e-6)
        return;
    m_outer = std::max(0.0, radius);
    rebuildPolygon();
    rebuildLabelCache();
    update();
}

// The base outline is centred on angle 0 and does not depend on the start angle. Only the rotated
// copies and the label positions have to follow.
void PopRingWindow::setStartAngle(double angle)
{
    if (std::abs(angle - m_startAngle) <= 1e-6)
        return;
    m_startAngle = angle;
    rebuildRotatedSectors();
    rebuildLabelCache();
    update();
}

// Colours are read at paint time, so a repaint is enough and no path or cache has to be rebuilt.
#define POPRING_COLOR_SETTER(name, member)                                                                              \
    void PopRingWindow::name(const QColor& color)                                                                      \
    {                                                                                                                  \
        if (member == color)                                                                                           \
            return;                                                                                                    \
        member = color;                                                                                                \
        update();                                                                                                      \
    }
POPRING_COLOR_SETTER(setSectorInnerColor, m_sectorInner)
POPRING_COLOR_SETTER(setSectorOuterColor, m_sectorOuter)
POPRING_COLOR_SETTER(setHoverInnerColor, m_hoverInner)
POPRING_COLOR_SETTER(setHoverOuterColor, m_hoverOuter)
#undef POPRING_COLOR_SETTER

void PopRingWindow::setSectorColors(const QColor& inner, const QColor& outer)
{
    if (inner == m_sectorInner && outer == m_sectorOuter)
        return;
    m_sectorInner = inner;
    m_sectorOuter = outer;
    update();
}

void PopRingWindow::setHoverColors(const QColor& inner, const QColor& outer)
{
    if (inner == m_hoverInner && outer == m_hoverOuter)
        return;
    m_hoverInner = inner;
    m_hoverOuter = outer;
    update();
}

// The flag is what the handlers test, while the attribute keeps Qt from delivering mouse events
// for as long as the ring fades in or out.
void PopRingWindow::setAnimating(bool animating)
{
    m_animating = animating;
    setAttribute(Qt::WA_TransparentForMouseEvents, animating);
}

// Geometry

void PopRingWindow::rebuildPolygon()
{
    const double half = 180.0 / m_count;
    const double halfRad = qDegreesToRadians(half);
    const double innerRoom = (m_inner + 2) * (m_inner + 2) - 36;
    const double outerRoom = (m_outer - 2) * (m_outer - 2) - 36;
    double g = 0;
    // Corners get a radius of 2 only where there is room for them. Their centres lie 6 from the
    // boundary ray, which is where 36 comes from. For an inner radius of 40 the inner centre is
    // atan(6 / 41.6), about 8.2 degrees, off the ray, so 8 sectors with a half angle of 22.5 are
    // rounded, while 24 sectors with 7.5 keep sharp corners.
    if (innerRoom > 0 && outerRoom > 0 && half > qRadiansToDegrees(std::atan2(6.0, std::sqrt(innerRoom))))
        g = 2;
    const double k = 4 + g;
    // d runs along the boundary ray and m is perpendicular to it, pointing into the sector. Every
    // corner point below is a distance along d plus an offset along m.
    const QPointF d(std::cos(halfRad), std::sin(halfRad));
    const QPointF m(std::sin(halfRad), -std::cos(halfRad));

    // Pythagoras gives the distance along the ray at which the corner circle, k away from it,
    // touches the outer arc from inside. The clamp keeps the root real when the radius is smaller
    // than the offset. `to` is the touching point on the arc and `so` the one on the straight
    // side.
    double a = std::sqrt(std::max(0.0, (m_outer - g) * (m_outer - g) - k * k));
    const QPointF po = a * d + k * m;
    const QPointF to = scaledTo(po, m_outer);
    const QPointF so = po - g * m;
    // At the inner end the corner circle lies outside the inner arc, so its centre is at m_inner +
    // g rather than at the radius minus g.
    a = std::sqrt(std::max(0.0, (m_inner + g) * (m_inner + g) - k * k));
    const QPointF pi = a * d + k * m;
    const QPointF ti = scaledTo(pi, m_inner);
    const QPointF si = pi - g * m;

    const QPointF origin;
    QPainterPath path;
    // The order matters, since each arc starts where the last one ended: outer arc, corner, side
    // inwards, corner, inner arc backwards, and then the mirrored corner, side and corner back to
    // the start.
    path.moveTo(flipped(to));
    appendArc(path, origin, m_outer, flipped(to), to);
    appendArc(path, po, g, to, so);
    path.lineTo(si);
    appendArc(path, pi, g, si, ti);
    appendArc(path, origin, m_inner, ti, flipped(ti));
    appendArc(path, flipped(pi), g, flipped(ti), flipped(si));
    path.lineTo(flipped(so));
    appendArc(path, flipped(po), g, flipped(so), flipped(to));
    path.closeSubpath();
    m_basePath = path;
    rebuildRotatedSectors();
}

void PopRingWindow::rebuildRotatedSectors()
{
    m_sectors.clear();
    for (int i = 0; i < m_count; ++i) {
        QTransform rotation;
        rotation.rotate(sectorAngle(i, m_count, m_startAngle));
        m_sectors.append(rotation.map(m_basePath));
    }
}

QPointF PopRingWindow::ringCenter() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

// Makes the window a square around the ring centre that also holds the visible labels. Taking the
// largest absolute coordinate keeps the ring in the middle even if only one side has a long label.
// An outer radius of 120 gives a side of 264; a label reaching out to x = 192 makes it 423. The
// label rectangles must be up to date before this runs.
void PopRingWindow::applyWindowSize()
{
    double r = m_outer;
    if (m_labelsVisible) {
        for (int i = 0; i < m_count; ++i) {
            if (!shouldDrawLabel(i) || m_labelCache.at(i).rect.isNull())
                continue;
            const QRectF rect = m_labelCache.at(i).rect;
            r = std::max({r, std::abs(rect.x()), std::abs(rect.y()), std::abs(rect.x() + rect.width()),
                          std::abs(rect.y() + rect.height())});
        }
    }
    const int side = int(std::ceil(2.2 * r));
    resize(side, side);
}

// Gives -1 for the hole in the middle, the gaps between sectors and anything outside the ring.
// Callers treat that as no sector.
int PopRingWindow::sectorAtPoint(const QPoint& windowPoint) const
{
    const QPointF relative = QPointF(windowPoint) - ringCenter();
    for (int i = 0; i < m_sectors.size(); ++i)
        if (m_sectors.at(i).contains(relative))
            return i;
    return -1;
}

int PopRingWindow::hitTestSector(const QPoint& globalPoint) const
{
    return sectorAtPoint(mapFromGlobal(globalPoint));
}

QRect PopRingWindow::iconRectForSector(int index) const
{
    if (index < 0 || index >= m_count)
        return QRect();
    const double theta = qDegreesToRadians(sectorAngle(index, m_count, m_startAngle));
    const double radius = (m_inner + m_outer) / 2;
    const QPointF c = ringCenter() + QPointF(radius * std::cos(theta), radius * std::sin(theta));
    const int x = qRound(c.x());
    const int y = qRound(c.y());
    // A QRect built from two points includes both, so this is 36 by 36, two pixels wider on each
    // side than the largest icon. The margin covers rounding of the centre.
    return QRect(QPoint(x - 18, y - 18), QPoint(x + 17, y + 17));
}

// Labels

QFont PopRingWindow::labelFont() const
{
    QFont f = font();
    f.setFamily(QStringLiteral("Source Han Sans SC"));
    f.setPixelSize(11);
    return f;
}

void PopRingWindow::setLabels(const QStringList& labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    rebuildLabelCache();
    update();
}

void PopRingWindow::setLabelsVisible(bool visible)
{
    if (visible == m_labelsVisible)
        return;
    // While labels are hidden rebuildLabelCache() returns at once, so titles set in the meantime
    // are laid out here. This has to happen before the resize, which reads the label rectangles.
    m_labelsVisible = visible;
    if (visible)
        rebuildLabelCache();
    if (isVisible()) {
        const QPoint centre = geometry().center();
        applyWindowSize();
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
    update();
}

// A label needs both a title and a slot with an action, so a titled slot without an action shows
// none and does not widen the window either.
bool PopRingWindow::shouldDrawLabel(int index) const
{
    return index >= 0 && index < m_count && m_labelsVisible && index < m_labels.size()
        && !m_labels.at(index).isEmpty() && index < m_data.slotList.size()
        && !m_data.slotList.at(index).actionId.isEmpty();
}

QRectF PopRingWindow::labelRectFromCenter(int index) const
{
    return index >= 0 && index < m_labelCache.size() ? m_labelCache.at(index).rect : QRectF();
}

bool PopRingWindow::labelIsCut(int index) const
{
    return index >= 0 && index < m_labelCache.size() && m_labelCache.at(index).cut;
}

// Lays out each title, places its label outside the ring and renders the text with its shadow into
// a pixmap, so that hovering and fading only have to draw a picture. Positions are relative to the
// ring centre. It depends on titles, outer radius, start angle and pixel ratio, and a change in
// one of these needs a new run.
void PopRingWindow::rebuildLabelCache()
{
    if (!m_labelsVisible)
        return;
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const qreal dpr = devicePixelRatioF();
    for (int i = 0; i < m_count; ++i) {
        LabelCache cache;
        const QString text = i < m_labels.size() ? m_labels.at(i) : QString();
        QString shown;
        if (!text.isEmpty()) {
            QTextLayout layout(text, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(kLabelWidth);
            layout.endLayout();
            int fit = line.isValid() ? line.textLength() : 0;
            // Even if nothing fits, one whole grapheme is kept, so a title never ends up as dots
            // alone.
            if (fit <= 0) {
                QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
                const int next = finder.toNextBoundary();
                fit = next > 0 ? next : int(text.size());
            } else if (fit < text.size() && !isBoundary(text, fit)) {
                QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
                finder.setPosition(fit);
                const int previous = finder.toPreviousBoundary();
                if (previous > 0)
                    fit = previous;
            }
            cache.cut = fit < text.size();
            shown = text.left(fit);
        }
        cache.advance = metrics.horizontalAdvance(shown);
        // Eight units of padding on each side, plus room for three dots if the title was
        // shortened. The dots are painted 2.6 after the text and 3.4 apart with a radius of 1.1,
        // so they end at 2.6 + 6.8 + 1.1 = 10.5.
        const double w = std::ceil(cache.advance) + 16 + (cache.cut ? 10.5 : 0);
        const double theta = qDegreesToRadians(sectorAngle(i, m_count, m_startAngle));
        const double r = m_outer + 12;
        const double ax = r * std::cos(theta);
        const double ay = r * std::sin(theta);
        double x = 0;
        double y = 0;
        // Labels near the top and bottom are centred over their sector, the others grow sideways
        // away from the ring. The margin of 0.05 settles the diagonals: at 45 degrees sine and
        // cosine are equal, and rounding must not decide, so they count as sideways.
        if (std::abs(std::sin(theta)) > std::abs(std::cos(theta)) + 0.05) {
            x = ax - w / 2;
            y = std::sin(theta) < 0 ? ay - kLabelHeight : ay;
        } else {
            y = ay - kLabelHeight / 2;
            x = std::cos(theta) > 0 ? ax : ax - w;
        }
        cache.rect = QRectF(x, y, w, kLabelHeight);
        // Centres the text's ascent and descent in the label. With an ascent of 10 and a descent
        // of 4 the baseline is 15 below the top, and the text takes up 5 to 19 of the 24.
        cache.baseline = y + (metrics.ascent() + kLabelHeight - metrics.descent()) / 2;
        if (!shown.isEmpty()) {
            QPainterPath path;
            // Glyph outlines may overlap, and the default odd-even rule would punch holes where
            // they do.
            path.setFillRule(Qt::WindingFill);
            path.addText(QPointF(x + 8, cache.baseline), font, shown);
            // The widest shadow stroke reaches 4 beyond the outline, so a margin of 10 keeps it
            // from being clipped.
            const QRectF area = path.boundingRect().adjusted(-10, -10, 10, 10);
            QPixmap pixmap(QSize(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr))));
            pixmap.setDevicePixelRatio(dpr);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(-area.topLeft());
            const struct { double width; int alpha; } halo[] = {{2, 14}, {4, 8}, {6, 6}, {8, 4}};
            for (const auto& pass : halo)
                painter.strokePath(path, QPen(QColor(0, 0, 0, pass.alpha), pass.width, Qt::SolidLine, Qt::RoundCap,
                                              Qt::RoundJoin));
            // The text is baked in the idle colour, so kLabelTextActive only reaches the dots
            // painted in paintEvent(). Both are the same white; different colours would need a
            // second pixmap here.
            painter.fillPath(path, kLabelTextIdle);
            painter.end();
            cache.text = pixmap;
            cache.textPos = area.topLeft();
        }
        m_labelCache[i] = cache;
    }
    m_labelDpr = dpr;
}

// Icons

void PopRingWindow::updateIconPixmap(int index)
{
    if (index < 0 || index >= m_count)
        return;
    const QImage image = m_players.at(index)->currentImage();
    if (image.isNull()) {
        m_icons[index] = QPixmap();
        return;
    }
    // The size is first worked out in logical units within a 32 by 32 box and only then turned
    // into device pixels. A 64 by 32 image becomes 32 by 16, which at a pixel ratio of 2 is 64 by
    // 32 pixels. Smaller images are enlarged to the box as well.
    const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
    const QSizeF fitted = logical.scaled(QSizeF(32, 32), Qt::KeepAspectRatio);
    const QSize pixels(qRound(fitted.width() * m_iconDpr), qRound(fitted.height() * m_iconDpr));
    QPixmap pixmap = QPixmap::fromImage(image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(m_iconDpr);
    m_icons[index] = pixmap;
}

void PopRingWindow::refreshIconPixmaps()
{
    // The ratio is remembered because GIF frames arriving later are scaled with it, and
    // paintEvent() compares it to notice a move to another screen.
    m_iconDpr = devicePixelRatioF();
    for (int i = 0; i < m_count; ++i)
        updateIconPixmap(i);
}

void PopRingWindow::applySlotsToPlayers()
{
    for (int i = 0; i < m_count && i < m_data.slotList.size(); ++i)
        m_players.at(i)->apply(m_data.slotList.at(i).icon);
}

// Showing and hiding

void PopRingWindow::recvShowRequested(const PopKeyRuntimeData& data)
{
    if (m_animating)
        return;
    qDebug() << "[PopRing] recvShowRequested popActionId:" << data.popActionId << "items:" << data.slotList.size();
    if (isVisible()) {
        // A second press of the pop key closes its ring.
        releasePendingSectorPress();
        dismiss();
        return;
    }
    m_data = data;
    applySlotsToPlayers();
    refreshIconPixmaps();
    QStringList labels;
    for (int i = 0; i < m_count; ++i)
        labels << (i < m_data.slotList.size() ? m_data.slotList.at(i).title : QString());
    // Titles go in before visibility, and popup() comes last because it sizes the window from the
    // finished label cache.
    setLabels(labels);
    setLabelsVisible(m_data.showWakeHint);
    popup(QCursor::pos());
}

// Takes over edited content without reopening the ring. A press still waiting for its release is
// not affected, as it carries its own copy of the ids. During the closing fade the labels stay as
// they are.
void PopRingWindow::recvContentChanged(const PopKeyRuntimeData& data)
{
    qDebug() << "[PopRing] recvContentChanged popActionId:" << data.popActionId;
    m_data = data;
    applySlotsToPlayers();
    refreshIconPixmaps();
    if (isVisible() && !m_closing) {
        QStringList labels;
        for (int i = 0; i < m_count; ++i)
            labels << (i < m_data.slotList.size() ? m_data.slotList.at(i).title : QString());
        if (labels != m_labels) {
            setLabels(labels);
            updateBlurWindowMask();
        }
    }
    update();
}

// The size must be set before the move, which centres the window by it. Any leftover hover fade or
// pending press is dropped. m_hovered is not reset, so the ring opens with the sector highlighted
// that was hovered last.
void PopRingWindow::popup(const QPoint& globalPoint)
{
    applyWindowSize();
    move(globalPoint.x() - width() / 2, globalPoint.y() - height() / 2);
    m_closing = false;
    m_openElapsed = 0;
    m_opacity = 1;
    m_hoverTimer->stop();
    m_hoverProgress = 1;
    m_hoverStart = 1;
    m_previousHover = -1;
    m_releaseTimer->stop();
    m_pressPending = false;
    m_pendingPopActionId.clear();
    m_pendingActionId.clear();
    m_pendingPosition = -1;
    setAnimating(true);
    installGlobalMouseHook();
    updateBlurWindowMask();
    m_openClock.start();
    show();
    m_animationTimer->start();
    m_hoverPollTimer->start();
}

// The last sector starts latest, so its end is the end of the opening: with 8 sectors 7 * 30 + 120
// = 330 ms.
double PopRingWindow::openingTotalMs() const
{
    return (m_count - 1) * kSectorDelayMs + kSectorFadeMs;
}

void PopRingWindow::onAnimationStep()
{
    if (m_closing) {
        const double elapsed = double(m_closeClock.elapsed());
        m_opacity = std::max(0.0, 1 - elapsed / kCloseMs);
        update();
        if (elapsed >= kCloseMs) {
            m_opacity = 0;
            m_animationTimer->stop();
            // hide() runs hideEvent() before it returns, so whoever listens to dismissed() already
            // finds the ring out of its animating state.
            setAnimating(false);
            uninstallGlobalMouseHook();
            hide();
            m_closing = false;
            m_openElapsed = 0;
            m_opacity = 1;
        }
        return;
    }
    const double total = openingTotalMs();
    m_openElapsed = std::min(double(m_openClock.elapsed()), total);
    update();
    updateBlurWindowMask();
    if (m_openElapsed >= total) {
        m_animationTimer->stop();
        setAnimating(false);
    }
}

// The pending release is sent even when the ring is already fading and the rest is skipped, so a
// pressed action does not stay down. During the opening a call does not close the ring.
void PopRingWindow::dismiss()
{
    releasePendingSectorPress();
    if (m_closing || m_animating)
        return;
    m_closing = true;
    m_animationTimer->stop();
    setAnimating(true);
    m_opacity = 1;
    m_closeClock.start();
    m_animationTimer->start();
}

// Sector 3 starts at 90 ms and is complete at 210 ms, so at 150 ms it is half visible. Since
// m_openElapsed stays at its final value once the opening is over, all sectors then give 1.
double PopRingWindow::sectorShowAlpha(int index) const
{
    return std::clamp((m_openElapsed - kSectorDelayMs * index) / kSectorFadeMs, 0.0, 1.0);
}

void PopRingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Native window elevation above other applications has no counterpart here: the window
    // flags already keep the ring on top without taking the focus.
}

// Repeats the resets of the closing fade because the window can also be hidden directly, without
// dismiss(). A press still pending is released before dismissed() goes out.
void PopRingWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    qDebug() << "[PopRing] dismissed";
    m_animationTimer->stop();
    m_hoverTimer->stop();
    m_hoverProgress = 1;
    m_previousHover = -1;
    m_openElapsed = 0;
    m_closing = false;
    releasePendingSectorPress();
    m_hoverPollTimer->stop();
    setAnimating(false);
    uninstallGlobalMouseHook();
    emit dismissed();
}

void PopRingWindow::updateBlurWindowMask()
{
    // The blurred panel behind the ring is a native panel of the macOS window server; this
    // platform has none, and the ring is painted without it.
}

// The ring takes no focus, so it would not notice a click in another window by itself. The monitor
// reports those clicks and onGlobalMousePressed() closes the ring.
void PopRingWindow::installGlobalMouseHook()
{
    m_mouseMonitor->start();
}

void PopRingWindow::uninstallGlobalMouseHook()
{
    if (m_mouseMonitor)
        m_mouseMonitor->stop();
}

// Hover

void PopRingWindow::transitionToHover(int index)
{
    if (index < -1 || index >= m_count || index == m_hovered)
        return;
    // A change of hover in mid-fade carries on from the colours on screen. Going from A to B and
    // back at 40 percent, A had faded to 0.6 and starts again from there, while B goes down from
    // 0.4. The clock still holds the old fade here, so this line must come before its restart.
    m_hoverStart = m_hoverTimer->isActive() ? 1 - hoverProgressNow() : 0;
    m_previousHover = m_hovered;
    m_hovered = index;
    m_hoverProgress = m_hoverStart;
    m_hoverClock.start();
    m_hoverTimer->start();
}

// Reads the clock instead of the value of the last tick. For a fade that began at 0.6, half the
// time gives 0.6 + 0.4 * 0.5 = 0.8.
double PopRingWindow::hoverProgressNow() const
{
    if (!m_hoverTimer->isActive())
        return 1;
    const double f = std::clamp(double(m_hoverClock.elapsed()) / kHoverMs, 0.0, 1.0);
    return m_hoverStart + (1 - m_hoverStart) * f;
}

void PopRingWindow::onHoverTransitionStep()
{
    const double elapsed = double(m_hoverClock.elapsed());
    m_hoverProgress = m_hoverStart + (1 - m_hoverStart) * std::clamp(elapsed / kHoverMs, 0.0, 1.0);
    if (elapsed >= kHoverMs) {
        m_hoverProgress = 1;
        m_previousHover = -1;
        m_hoverTimer->stop();
    }
    update();
}

void PopRingWindow::moveHover(int step)
{
    if (m_animating)
        return;
    const int from = m_hovered < 0 ? 0 : m_hovered;
    // The remainder of a negative number is negative in C++, so the count is added once more: from
    // sector 0 of 8, a step of -1 gives 7.
    transitionToHover(((from + step) % m_count + m_count) % m_count);
}

// Follows the cursor even when no move events arrive. Over the hole or a gap the hover is left
// alone, so a choice made with the knob survives while the cursor rests in the middle, where the
// ring opens around it.
void PopRingWindow::pollGlobalMouseHover()
{
    if (!isVisible() || m_animating || m_closing)
        return;
    const QPoint global = QCursor::pos();
    if (!frameGeometry().contains(global))
        return;
    const int index = hitTestSector(global);
    if (index >= 0)
        transitionToHover(index);
}

// Choosing

void PopRingWindow::emitPress(int index, const DeckKeyEvent& event)
{
    const QString actionId = m_data.slotList.at(index).actionId;
    qDebug() << "[PopRing]   actionId:" << actionId;
    m_pressPending = true;
    m_pendingPopActionId = m_data.popActionId;
    m_pendingPosition = index;
    m_pendingActionId = actionId;
    m_releaseTimer->start();
    emit sectorActionTriggered(m_pendingPopActionId, index, actionId, event);
}

void PopRingWindow::pressHoveredSector(const DeckKeyEvent& event)
{
    if (m_animating || m_pressPending)
        return;
    qDebug() << "[PopRing] pressHoveredSector index:" << m_hovered;
    if (m_hovered >= 0 && m_hovered < m_data.slotList.size() && !m_data.slotList.at(m_hovered).actionId.isEmpty()) {
        // The knob press is passed on as a key press, since what gets executed is the slot's
        // action and not the knob's.
        DeckKeyEvent press;
        press.type = KEY_TYPE_KEY;
        press.status = event.status;
        press.isFlowItem = event.isFlowItem;
        emitPress(m_hovered, press);
        return;
    }
    releasePendingSectorPress();
    dismiss();
}

void PopRingWindow::releasePendingSectorPress()
{
    if (!m_pressPending)
        return;
    // The state is copied and cleared before the signal is emitted. A receiver that closes the
    // ring comes back here, finds nothing pending and returns, so one press gets one release.
    m_releaseTimer->stop();
    const QString popActionId = m_pendingPopActionId;
    const int position = m_pendingPosition;
    const QString actionId = m_pendingActionId;
    m_pressPending = false;
    m_pendingPopActionId.clear();
    m_pendingActionId.clear();
    m_pendingPosition = -1;
    DeckKeyEvent release;
    release.type = KEY_TYPE_KEY;
    release.status = KEY_STATUS_RELEASED;
    emit sectorActionTriggered(popActionId, position, actionId, release);
}

// A click on an empty slot, a gap or the hole closes the ring. A filled slot only sends its press
// here, and the ring closes with the release or when the release timer runs out.
void PopRingWindow::mousePressEvent(QMouseEvent* event)
{
    if (m_animating || m_pressPending)
        return;
    const int index = sectorAtPoint(event->position().toPoint());
    if (index >= 0) {
        qDebug() << "[PopRing] mousePress sector:" << index;
        if (index < m_data.slotList.size() && !m_data.slotList.at(index).actionId.isEmpty()) {
            DeckKeyEvent press;
            press.type = KEY_TYPE_KEY;
            press.status = KEY_STATUS_PRESSED;
            emitPress(index, press);
            return;
        }
    }
    releasePendingSectorPress();
    dismiss();
}

void PopRingWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_animating)
        return;
    const int index = sectorAtPoint(event->position().toPoint());
    if (index >= 0)
        transitionToHover(index);
}

void PopRingWindow::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_pressPending)
        return;
    releasePendingSectorPress();
    dismiss();
}

// Clicks on a sector are skipped, as they would otherwise close the ring before its slot could be
// chosen.
void PopRingWindow::onGlobalMousePressed(Qt::MouseButton, const QPoint& pos)
{
    if (!isVisible() || m_animating)
        return;
    if (frameGeometry().contains(pos) && hitTestSector(pos) >= 0)
        return;  // the window's own mouse handling takes it
    releasePendingSectorPress();
    dismiss();
}

void PopRingWindow::onTurnletKnobEvent(const DeckKeyEvent& event)
{
    if (m_animating)
        return;
    qDebug() << "[PopRing] onTurnletKnobEvent type:" << event.type << "status:" << event.status;
    // A step of zero means the event is no rotation and falls through to the press handling.
    if (const int step = turnletKnobRotationStep(event)) {
        moveHover(step);
        return;
    }
    if (event.type == KEY_TYPE_KNOB_PRESS && event.status == KEY_STATUS_PRESSED) {
        pressHoveredSector(event);
    } else if (event.type == KEY_TYPE_KNOB_PRESS && event.status == KEY_STATUS_RELEASED && m_pressPending) {
        releasePendingSectorPress();
        dismiss();
    }
}

// Painting

QColor PopRingWindow::lerpColor(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                  mix(a.alpha(), b.alpha()));
}

void PopRingWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(ringCenter());
    const double p = m_hoverTimer->isActive() ? m_hoverProgress : 1;

    // Nearly transparent, so that the whole ring catches the mouse.
    QPainterPath all;
    // The outlines are joined before filling, so the barely visible layer has the same strength
    // throughout.
    for (const QPainterPath& sector : std::as_const(m_sectors))
        all = all.united(sector);
    painter.fillPath(all, QColor(0, 0, 0, 1));

    for (int i = 0; i < m_count; ++i) {
        const double alpha = sectorShowAlpha(i);
        if (alpha <= 0)
            continue;
        painter.save();
        painter.setOpacity(alpha * m_opacity);
        // The painter is turned instead of the shape, so one base outline and one gradient along
        // the x axis serve all sectors. Icons and labels are drawn later without the rotation and
        // stay upright.
        painter.rotate(sectorAngle(i, m_count, m_startAngle));
        QColor inner = m_sectorInner;
        QColor outer = m_sectorOuter;
        if (i == m_hovered) {
            inner = lerpColor(m_sectorInner, m_hoverInner, p);
            outer = lerpColor(m_sectorOuter, m_hoverOuter, p);
        } else if (i == m_previousHover) {
            inner = lerpColor(m_hoverInner, m_sectorInner, p);
            outer = lerpColor(m_hoverOuter, m_sectorOuter, p);
        }
        QLinearGradient gradient(QPointF(m_inner, 0), QPointF(m_outer, 0));
        gradient.setColorAt(0, inner);
        gradient.setColorAt(1, outer);
        painter.fillPath(m_basePath, gradient);
        // The clip hides the outer half of each stroke, so widths of 2, 5 and 8 reach 1, 2.5 and 4
        // inwards. Their overlap makes a glow that is brightest at the edge.
        painter.setClipPath(m_basePath);
        const struct { double width; int alpha; } glow[] = {{2, 64}, {5, 30}, {8, 15}};
        for (const auto& pass : glow)
            painter.strokePath(m_basePath, QPen(QColor(255, 255, 255, pass.alpha), pass.width, Qt::SolidLine,
                                                Qt::FlatCap, Qt::RoundJoin));
        painter.restore();
    }

    if (!qFuzzyCompare(devicePixelRatioF(), m_iconDpr))
        refreshIconPixmaps();
    const double iconRadius = (m_inner + m_outer) / 2;
    for (int i = 0; i < m_count; ++i) {
        const double alpha = sectorShowAlpha(i);
        const QPixmap& icon = m_icons.at(i);
        if (alpha <= 0 || icon.isNull())
            continue;
        const double theta = qDegreesToRadians(sectorAngle(i, m_count, m_startAngle));
        const QPointF c(iconRadius * std::cos(theta), iconRadius * std::sin(theta));
        const QSizeF size = icon.deviceIndependentSize();
        painter.setOpacity(alpha * m_opacity);
        painter.drawPixmap(QPointF(c.x() - size.width() / 2, c.y() - size.height() / 2), icon);
    }

    if (m_labelsVisible) {
        if (!qFuzzyCompare(devicePixelRatioF(), m_labelDpr))
            rebuildLabelCache();
        for (int i = 0; i < m_count; ++i) {
            const double alpha = sectorShowAlpha(i);
            if (!shouldDrawLabel(i) || alpha <= 0)
                continue;
            const LabelCache& cache = m_labelCache.at(i);
            // Highlight strength: rising for the hovered sector, falling for the one just left,
            // and zero for the rest.
            const double h = i == m_hovered ? p : i == m_previousHover ? 1 - p : 0;
            painter.setOpacity(alpha * m_opacity);
            painter.setBrush(lerpColor(kLabelFillIdle, kLabelFillActive, h));
            painter.setPen(QPen(lerpColor(kLabelBorderIdle, kLabelBorderActive, h), 1, Qt::SolidLine, Qt::SquareCap,
                                Qt::BevelJoin));
            painter.drawRoundedRect(cache.rect, 12, 12);
            if (!cache.text.isNull())
                painter.drawPixmap(cache.textPos, cache.text);
            if (cache.cut) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(lerpColor(kLabelTextIdle, kLabelTextActive, h));
                // Raised by their own radius, the dots stand on the baseline of the text.
                const double y = cache.baseline - 1.1;
                double x = cache.rect.x() + 8 + cache.advance + 2.6;
                for (int dot = 0; dot < 3; ++dot, x += 3.4)
                    painter.drawEllipse(QPointF(x, y), 1.1, 1.1);
            }
        }
    }
}
