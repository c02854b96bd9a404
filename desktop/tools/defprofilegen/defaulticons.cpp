#include "defaulticons.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>
#include <map>

namespace {

using Glyph = std::function<void(QPainter&)>;

// Glyphs are drawn on a 100 x 100 canvas; the caller scales it to the key size.
void triangle(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    p.drawPolygon(QPolygonF{a, b, c});
}

void speaker(QPainter& p)
{
    QPainterPath body;
    body.moveTo(18, 40);
    body.lineTo(32, 40);
    body.lineTo(50, 24);
    body.lineTo(50, 76);
    body.lineTo(32, 60);
    body.lineTo(18, 60);
    body.closeSubpath();
    p.drawPath(body);
}

QPen strokePen(const QColor& color, qreal width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void chevron(QPainter& p, bool right, qreal x)
{
    const qreal dir = right ? 1 : -1;
    QPainterPath path;
    path.moveTo(x - 10 * dir, 28);
    path.lineTo(x + 12 * dir, 50);
    path.lineTo(x - 10 * dir, 72);
    p.drawPath(path);
}

struct Entry
{
    QColor face;
    Glyph glyph;
};

const std::map<QString, Entry>& glyphs()
{
    static const QColor white(0xF2, 0xF4, 0xF7);
    static const std::map<QString, Entry> table = {
        {QStringLiteral("play_pause"), {QColor(0x1F, 0x8A, 0x5B), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             triangle(p, {22, 28}, {22, 72}, {54, 50});
             p.drawRoundedRect(QRectF(60, 28, 8, 44), 2, 2);
             p.drawRoundedRect(QRectF(74, 28, 8, 44), 2, 2);
         }}},
        {QStringLiteral("prev_track"), {QColor(0x2B, 0x5C, 0x9E), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             p.drawRoundedRect(QRectF(22, 30, 8, 40), 2, 2);
             triangle(p, {54, 30}, {54, 70}, {30, 50});
             triangle(p, {78, 30}, {78, 70}, {54, 50});
         }}},
        {QStringLiteral("next_track"), {QColor(0x2B, 0x5C, 0x9E), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             triangle(p, {22, 30}, {22, 70}, {46, 50});
             triangle(p, {46, 30}, {46, 70}, {70, 50});
             p.drawRoundedRect(QRectF(70, 30, 8, 40), 2, 2);
         }}},
        {QStringLiteral("volume_up"), {QColor(0x6A, 0x3F, 0xA0), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             speaker(p);
             p.setPen(strokePen(white, 7));
             p.drawLine(QPointF(60, 50), QPointF(84, 50));
             p.drawLine(QPointF(72, 38), QPointF(72, 62));
         }}},
        {QStringLiteral("volume_down"), {QColor(0x6A, 0x3F, 0xA0), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             speaker(p);
             p.setPen(strokePen(white, 7));
             p.drawLine(QPointF(60, 50), QPointF(84, 50));
         }}},
        {QStringLiteral("mute"), {QColor(0xA8, 0x3A, 0x3A), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             speaker(p);
             p.setPen(strokePen(white, 6));
             p.drawLine(QPointF(62, 38), QPointF(84, 62));
             p.drawLine(QPointF(84, 38), QPointF(62, 62));
         }}},
        {QStringLiteral("volume_knob"), {QColor(0x6A, 0x3F, 0xA0), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             speaker(p);
             p.setBrush(Qt::NoBrush);
             p.setPen(strokePen(white, 6));
             p.drawArc(QRectF(40, 30, 40, 40), -50 * 16, 100 * 16);
             p.drawArc(QRectF(32, 18, 64, 64), -50 * 16, 100 * 16);
         }}},
        {QStringLiteral("page_next"), {QColor(0x3A, 0x3D, 0x44), [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.setPen(strokePen(white, 9));
             chevron(p, true, 40);
             chevron(p, true, 64);
         }}},
        {QStringLiteral("page_prev"), {QColor(0x3A, 0x3D, 0x44), [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.setPen(strokePen(white, 9));
             chevron(p, false, 60);
             chevron(p, false, 36);
         }}},
        {QStringLiteral("back"), {QColor(0x3A, 0x3D, 0x44), [](QPainter& p) {
             p.setBrush(Qt::NoBrush);
             p.setPen(strokePen(white, 8));
             QPainterPath path;
             path.moveTo(36, 26);
             path.lineTo(20, 42);
             path.lineTo(36, 58);
             p.drawPath(path);
             QPainterPath tail;
             tail.moveTo(22, 42);
             tail.lineTo(60, 42);
             tail.cubicTo(86, 42, 86, 76, 60, 76);
             tail.lineTo(44, 76);
             p.drawPath(tail);
         }}},
        {QStringLiteral("folder"), {QColor(0xC2, 0x8A, 0x1E), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             QPainterPath tab;
             tab.addRoundedRect(QRectF(18, 26, 30, 16), 4, 4);
             p.drawPath(tab);
             p.drawRoundedRect(QRectF(18, 34, 64, 42), 6, 6);
             p.setBrush(QColor(0xC2, 0x8A, 0x1E));
             p.drawRect(QRectF(18, 40, 64, 3));
         }}},
        {QStringLiteral("profile"), {QColor(0x1E, 0x7F, 0x8C), [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(white);
             for (int row = 0; row < 3; ++row) {
                 for (int column = 0; column < 3; ++column)
                     p.drawRoundedRect(QRectF(22 + column * 20, 22 + row * 20, 15, 15), 3, 3);
             }
         }}},
    };
    return table;
}

} // namespace

QStringList DefaultIcons::names()
{
    QStringList list;
    for (const auto& entry : glyphs())
        list.append(entry.first);
    return list;
}

QImage DefaultIcons::draw(const QString& name, int size)
{
    const auto it = glyphs().find(name);
    if (it == glyphs().end() || size <= 0)
        return QImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 100.0, size / 100.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(it->second.face);
    painter.drawRoundedRect(QRectF(0, 0, 100, 100), 16, 16);
    it->second.glyph(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
