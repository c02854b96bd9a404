#include "svgimage.h"

#include <QPainter>
#include <QQmlEngine>

SvgImage::SvgImage(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_renderer(new QSvgRenderer(this))
{
}

void SvgImage::declareQML()
{
    qmlRegisterType<SvgImage>("SvgImage", 1, 0, "SvgImage");
}

void SvgImage::writeSource(const QString& source)
{
    m_source = source;
    m_source.remove(QStringLiteral("qrc"));
    m_renderer->load(m_source);
    emit sourceChanged();
    update();
}

void SvgImage::paint(QPainter* painter)
{
    if (m_renderer->isValid())
        m_renderer->render(painter, QRectF(x(), y(), width(), height()));
}
