/*
 * Paints a guided tour over a host widget, one page at a time. onAddWidget fills four lists that
 * share one index, and m_currentIndex picks the page from them. paintEvent shades the surroundings
 * of the target, then hands the rectangle returned by drawArrows to drawTipText, which places the
 * text against it. A mouse press advances the index or, after the last page, ends the tour.
 */
#include "tourguide.h"

#include <QFontMetrics>
#include "settingslog.h"
#include <QMouseEvent>
#include <QPainter>


TourGuide::TourGuide(QWidget* host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
}

void TourGuide::onAddWidget(QWidget* target, QString title, QList<QString> tipLines, int position)
{
    // The four lists must grow together, since painting uses one index for all. Targets are kept
    // as plain pointers and not owned, so they must outlive the tour's painting.
    m_targets.append(target);
    m_titles.append(title);
    m_tipLines.append(tipLines);
    m_positions.append(static_cast<WSAD_POS>(position));
}

void TourGuide::paintEvent(QPaintEvent*)
{
    const int i = m_currentIndex;
    // With no pages or a null target nothing is painted, not even the shade.
    if (i < 0 || i >= m_targets.size() || !m_targets.at(i))
        return;
    QWidget* target = m_targets.at(i);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // mapTo needs the target to be a descendant of the host. The result is used as the overlay's
    // own coordinates, so the overlay has to share the host's top left corner.
    const QPoint topLeft = m_host ? target->mapTo(m_host, QPoint(0, 0)) : target->mapTo(target->window(), QPoint(0, 0));
    const QRect t(topLeft, target->size());
    const int w = width();
    const int h = height();

    painter.setPen(Qt::NoPen);
    const QColor shade(0, 0, 0, 200);
    // Four strips leave the target clear. QRect::bottom() is top + height - 1, hence the ones: a
    // target at y 200, 40 high, ends at 239, and the lower strip starts at 240.
    painter.fillRect(QRect(0, 0, w, t.top()), shade);
    painter.fillRect(QRect(0, t.bottom() + 1, w, h - t.bottom() - 1), shade);
    painter.fillRect(QRect(0, t.top(), t.left(), t.height()), shade);
    painter.fillRect(QRect(t.right() + 1, t.top(), w - t.right() - 1, t.height()), shade);

    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::transparent);
    painter.drawRect(t);

    const WSAD_POS pos = m_positions.at(i);
    const QRect arrow = drawArrows(painter, topLeft, t, pos);

    QFont titleFont = font();
    titleFont.setPointSize(18);
    titleFont.setWeight(QFont::Bold);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    const QString title = m_titles.at(i);
    const int titleHeight = QFontMetrics(titleFont).boundingRect(title).height();
    // The y value is the text's baseline, not its top.
    painter.drawText(QPointF(290, (h - titleHeight) * 0.5), title);

    QFont tipFont = font();
    tipFont.setPointSize(12);
    tipFont.setWeight(QFont::Normal);
    painter.setFont(tipFont);
    drawTipText(painter, arrow, pos);

    // The counter's total is part of the text; it does not follow the number of pages.
    painter.drawText(QPoint(w - 290, h - 60), tr("新手引导 %1 / 3").arg(i + 1));
}

QRect TourGuide::drawArrows(QPainter& painter, QPoint topLeft, QRect targetRect, WSAD_POS pos)
{
    const int px = topLeft.x();
    const int py = topLeft.y();
    const int cx = px + targetRect.width() / 2;
    const int cy = py + targetRect.height() / 2;
    const int rx = px + targetRect.width() - 1;
    const int by = py + targetRect.height() - 1;

    QPoint tip;
    QPoint ends[3];
    // This empty rectangle is what a position outside the four sides returns; drawTipText draws no
    // text for such a position.
    QRect area(QPoint(0, 0), QPoint(-1, -1));
    switch (pos) {
    // For a target at (100, 200) of 50 x 40, the tip is at (125, 195), the head's ends at (119,
    // 188) and (131, 188), and the shaft ends at (125, 180). The returned area runs from (119,
    // 180) to (130, 194).
    case WSAD_W:
        tip = {cx, py - 5};
        ends[0] = {cx - 6, py - 12}; ends[1] = {cx + 6, py - 12}; ends[2] = {cx, py - 20};
        area = QRect(QPoint(cx - 6, py - 20), QPoint(cx + 5, py - 6));
        break;
    case WSAD_S:
        tip = {cx, by + 6};
        ends[0] = {cx - 6, by + 13}; ends[1] = {cx + 6, by + 13}; ends[2] = {cx, by + 21};
        area = QRect(QPoint(cx - 6, by + 6), QPoint(cx + 5, by + 20));
        break;
    case WSAD_A:
        tip = {px - 5, cy};
        ends[0] = {px - 12, cy - 5}; ends[1] = {px - 12, cy + 6}; ends[2] = {px - 20, cy};
        area = QRect(QPoint(px - 20, cy - 5), QPoint(px - 6, cy + 5));
        break;
    case WSAD_D:
        tip = {rx + 6, cy};
        ends[0] = {rx + 13, cy - 5}; ends[1] = {rx + 13, cy + 6}; ends[2] = {rx + 21, cy};
        area = QRect(QPoint(rx + 6, cy - 5), QPoint(rx + 20, cy + 5));
        break;
    }
    painter.save();
    painter.setPen(QPen(Qt::green, 2));
    for (const QPoint& end : ends)
        painter.drawLine(tip, end);
    painter.restore();
    return area;
}

void TourGuide::drawTipText(QPainter& painter, const QRect& arrowRect, WSAD_POS pos)
{
    const QList<QString> lines = m_currentIndex >= 0 && m_currentIndex < m_tipLines.size()
        ? m_tipLines.at(m_currentIndex) : QList<QString>();
    if (lines.isEmpty() || pos < WSAD_W || pos > WSAD_D)
        return;

    // The caller must set the tip font on the painter first, because all measuring uses it.
    const QFontMetrics metrics(painter.font());
    const int lineHeight = metrics.boundingRect(lines.first()).height();
    const int n = lines.size();
    const int block = n * lineHeight + 10 * (n - 1);
    const int mx = arrowRect.left() + (arrowRect.right() - arrowRect.left() + 1) / 2;
    const int my = arrowRect.top() + (arrowRect.bottom() - arrowRect.top() + 1) / 2;

    int baseline = 0;
    switch (pos) {
    // With the arrow's top at 180 and that block of 80, the baselines fall at 110, 140 and 170, so
    // the last line ends just above the arrow.
    case WSAD_W: baseline = arrowRect.top() - block + 10; break;
    case WSAD_S: baseline = arrowRect.bottom() + 21; break;
    case WSAD_A:
    case WSAD_D: baseline = my - block / 2 + 10; break;
    }
    for (const QString& line : lines) {
        const QRect bounds = metrics.boundingRect(line);
        int x = 0;
        switch (pos) {
        case WSAD_W:
        case WSAD_S: x = static_cast<int>(mx - bounds.width() * 0.5); break;
        case WSAD_A: x = arrowRect.left() - 5 - bounds.width(); break;
        case WSAD_D: x = arrowRect.right() + 6; break;
        }
        painter.drawText(QPoint(x, baseline), line);
        baseline += 10 + (pos == WSAD_D ? lineHeight : bounds.height());
    }
}

void TourGuide::mousePressEvent(QMouseEvent* event)
{
    // Qt's default double-click handler calls this method too; the check keeps a double click from
    // skipping a page.
    if (event->type() != QEvent::MouseButtonPress)
        return;
    // update() only schedules the repaint, which runs after this handler and so sees the new
    // index.
    update();
    qCDebug(lcSettings) << "tour page" << m_currentIndex;
    // The size is signed, so an empty tour compares 0 with -1 and ends at the first press.
    if (m_currentIndex < m_targets.size() - 1) {
        ++m_currentIndex;
        return;
    }
    emit signalsSetSizeWindows();
    close();
}
