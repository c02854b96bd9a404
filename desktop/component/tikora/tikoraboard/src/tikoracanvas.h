#pragma once

#include "tikoradef.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickWindow>

class QMovie;
class QTimer;
class TikoraMatrix;

// The desk clock's 52 x 16 display drawn as separated squares: a scene of layers with clock text
// and scrolling, or in place of the layers a still picture or a looping GIF.
class TikoraCanvas : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit TikoraCanvas(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    Q_INVOKABLE void updateScene(const TikoraScene& scene);
    Q_INVOKABLE void updateLayer(int index, const TikoraLayer& layer);
    Q_INVOKABLE void setSceneBackgroundColor(const QString& color);
    Q_INVOKABLE void setLayerText(int index, const QString& text);
    Q_INVOKABLE void setLayerColor(int index, const QString& color);
    Q_INVOKABLE void setLayerBackgroundColor(int index, const QString& color);
    Q_INVOKABLE void setLayerMarquee(int index, bool enable);
    Q_INVOKABLE void setLayerGravity(int index, int gravity);
    Q_INVOKABLE void setLayerFontType(int index, int fontType);
    Q_INVOKABLE void setLayerMarqueeMode(int index, int mode);
    Q_INVOKABLE void setLayerIcon(int index, const QString& path);
    Q_INVOKABLE void setIconVisible(bool checked);
    Q_INVOKABLE void showCurrentTime(bool checked);
    Q_INVOKABLE void setCurrentTimeFormat(const QString& format);
    Q_INVOKABLE void setImage(const QString& imageSource);

    void updateMatrix();
    int calculateTextWidth(const TikoraLayer& layer) const;
    void renderImageToMatrix(const QImage& image);
    void drawPixel(QPainter* painter, int x, int y, const QColor& color);

    // Read access for the preview's owner and its tests.
    const TikoraScene& scene() const { return m_scene; }
    const TikoraMatrix* matrix() const { return m_matrix; }
    bool isImageMode() const { return m_imageMode; }
    QString timeFormat() const { return m_timeFormat; }

signals:
    void sceneChanged(const TikoraScene& scene);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private slots:
    void onTimerTimeout();
    void updateTime();

private:
    bool validIndex(int index) const { return index >= 0 && index < m_scene.layers.size(); }
    void redraw();
    void dropMovie();
    // Runs the tick while something on the display moves and its window is shown.
    void updateTimer();

    TikoraScene m_scene;
    TikoraMatrix* m_matrix = nullptr;
    QTimer* m_timer = nullptr;
    QPointer<QQuickWindow> m_window;
    bool m_showCurrentTime = false;
    QString m_savedText;
    QString m_timeFormat = QStringLiteral("HH:mm:ss");
    QMovie* m_movie = nullptr;
    bool m_imageMode = false;
};
