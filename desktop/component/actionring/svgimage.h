#pragma once

#include <QQuickPaintedItem>
#include <QSvgRenderer>

// A QML item that draws an SVG file ("SvgImage" 1.0). A "qrc" in the source is dropped, so both
// "qrc:/x.svg" and ":/x.svg" name the resource.
class SvgImage : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE writeSource NOTIFY sourceChanged)
    Q_CLASSINFO("QML.Element", "auto")

public:
    explicit SvgImage(QQuickItem* parent = nullptr);

    // Registers the type; runs before a scene that uses it is loaded.
    static void declareQML();

    QString source() const { return m_source; }
    void writeSource(const QString& source);
    void paint(QPainter* painter) override;

signals:
    void sourceChanged();

private:
    QString m_source;
    QSvgRenderer* m_renderer;
};
