#pragma once

#include "layoutposter.h"
#include "plugindef.h"

#include <QHash>
#include <QMap>
#include <QMovie>
#include <QPixmap>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class QPainter;

// One knob screen of the encoder-screen preview: paints the enabled layers of the last feedback
// layout pushed for its position (texts, bars, pictures), scaled from device pixels.
class EncoderItemWidget : public QWidget, public ILayoutRender
{
    Q_OBJECT

public:
    static constexpr int CellWidth = 36;
    static constexpr int CellHeight = 40;

    explicit EncoderItemWidget(int position, QWidget* parent = nullptr);

    void onLayoutUpdate(int position, const PluginLayout& layout) override;
    // Replaces the layers whole; the pictures of layers that remain stay cached.
    void setLayoutItems(const PluginLayout& layout);

    int position() const { return m_position; }
    QString layoutId() const { return m_id; }
    QString layoutPath() const { return m_path; }
    QMap<QString, PluginLayoutItem> layers() const { return m_layers; }
    // Number of cached pictures and movies: at most one each per layer.
    int cachedPictureCount() const { return int(m_pictures.size()); }
    int movieCount() const { return int(m_movies.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A layer's picture together with the reference it was loaded from; a new reference
    // replaces it.
    struct CachedPicture
    {
        QString reference;
        QPixmap pixmap;
    };
    struct CachedMovie
    {
        QString reference;  // the GIF file path, or empty for a run-time movie
        QSharedPointer<QMovie> movie;
    };

    void drawTextLayer(const PluginLayoutItem& layer, const QRect& rect, QPainter& painter) const;
    void drawBarLayer(const PluginLayoutItem& layer, const QRect& rect, QPainter& painter) const;
    void drawPixmapLayer(const PluginLayoutItem& layer, QPainter& painter);
    void drawMovieFrame(const QSharedPointer<QMovie>& movie, const QRect& rect, QPainter& painter, bool start);
    void holdMovie(const QString& key, const QString& reference, const QSharedPointer<QMovie>& movie);
    void dropMovie(const QString& key);
    QString filePathOf(const QString& reference) const;
    static QPixmap loadDataUrl(const QString& reference);
    static void drawScaled(const QPixmap& pixmap, const QRect& rect, QPainter& painter);

    const int m_position;
    QString m_path;
    QMap<QString, PluginLayoutItem> m_layers;
    QHash<QString, CachedPicture> m_pictures;  // by layer key
    QMap<QString, CachedMovie> m_movies;       // by layer key
    QString m_id;
};

// The encoder-screen preview: three knob screens in a row, positions 0, 1 and 2 left to right.
class EncoderLayoutWidget : public QWidget, public ILayoutRender
{
    Q_OBJECT

public:
    explicit EncoderLayoutWidget(QWidget* parent = nullptr, QSize size = QSize(127, 56));

    void onLayoutUpdate(int position, const PluginLayout& layout) override;
    // True while no screen holds a layout with an id.
    bool isEmpty() const;
    EncoderItemWidget* item(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<EncoderItemWidget*> m_items;
};
