#pragma once

#include "popkeyruntime.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QVector>
#include <QWidget>

class GlobalMouseMonitor;
class PopKeyRuntimeIconPlayer;
class QTimer;

// The ring that pops up at the mouse cursor when a pop key is pressed: a frameless, stay-on-top
// tool window that never takes the focus and paints one sector per slot, with its icon and,
// when the pop key asks for it, its title on a label outside the ring. A sector chosen with the
// mouse or the small dial's knob goes back as a press and, at most 300 ms later, a release; the
// ring then fades out.
class PopRingWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double innerRadius READ innerRadius WRITE setInnerRadius)
    Q_PROPERTY(double outerRadius READ outerRadius WRITE setOuterRadius)
    Q_PROPERTY(double startAngle READ startAngle WRITE setStartAngle)
    Q_PROPERTY(bool labelsVisible READ labelsVisible WRITE setLabelsVisible)
    Q_PROPERTY(QColor sectorInnerColor READ sectorInnerColor WRITE setSectorInnerColor)
    Q_PROPERTY(QColor sectorOuterColor READ sectorOuterColor WRITE setSectorOuterColor)
    Q_PROPERTY(QColor hoverInnerColor READ hoverInnerColor WRITE setHoverInnerColor)
    Q_PROPERTY(QColor hoverOuterColor READ hoverOuterColor WRITE setHoverOuterColor)

public:
    explicit PopRingWindow(int sectorCount = 8, QWidget* parent = nullptr);
    ~PopRingWindow() override;

    void recvShowRequested(const PopKeyRuntimeData& data);
    void recvContentChanged(const PopKeyRuntimeData& data);
    void onTurnletKnobEvent(const DeckKeyEvent& event);
    void popup(const QPoint& globalPoint);
    void dismiss();
    bool isShowing() const { return isVisible() && !m_animating; }
    bool isAnimating() const { return m_animating; }
    void setAnimating(bool animating);

    int sectorCount() const { return m_count; }
    double innerRadius() const { return m_inner; }
    double outerRadius() const { return m_outer; }
    double startAngle() const { return m_startAngle; }
    bool labelsVisible() const { return m_labelsVisible; }
    QColor sectorInnerColor() const { return m_sectorInner; }
    QColor sectorOuterColor() const { return m_sectorOuter; }
    QColor hoverInnerColor() const { return m_hoverInner; }
    QColor hoverOuterColor() const { return m_hoverOuter; }
    void setInnerRadius(double radius);
    void setOuterRadius(double radius);
    void setStartAngle(double angle);
    void setSectorInnerColor(const QColor& color);
    void setSectorOuterColor(const QColor& color);
    void setHoverInnerColor(const QColor& color);
    void setHoverOuterColor(const QColor& color);
    void setSectorColors(const QColor& inner, const QColor& outer);
    void setHoverColors(const QColor& inner, const QColor& outer);

    void setLabels(const QStringList& labels);
    void setLabelsVisible(bool visible);
    void applyWindowSize();

    int hoveredSector() const { return m_hovered; }
    void moveHover(int step);
    double hoverProgressNow() const;
    double sectorShowAlpha(int index) const;
    int sectorAtPoint(const QPoint& windowPoint) const;
    int hitTestSector(const QPoint& globalPoint) const;
    QRect iconRectForSector(int index) const;
    QRectF labelRectFromCenter(int index) const;
    bool labelIsCut(int index) const;
    bool shouldDrawLabel(int index) const;
    QFont labelFont() const;
    const PopKeyRuntimeData& data() const { return m_data; }

    void updateIconPixmap(int index);
    void refreshIconPixmaps();
    void rebuildPolygon();
    void rebuildRotatedSectors();
    void rebuildLabelCache();
    void updateBlurWindowMask();
    void installGlobalMouseHook();
    void uninstallGlobalMouseHook();
    void releasePendingSectorPress();
    void pressHoveredSector(const DeckKeyEvent& event);
    void transitionToHover(int index);

    static QColor lerpColor(const QColor& a, const QColor& b, double t);

signals:
    void sectorActionTriggered(const QString& popActionId, int position, const QString& actionId, DeckKeyEvent event);
    void dismissed();

public slots:
    void onAnimationStep();
    void onHoverTransitionStep();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct LabelCache
    {
        QRectF rect;
        bool cut = false;
        double advance = 0;
        double baseline = 0;
        QPixmap text;
        QPointF textPos;
    };

    QPointF ringCenter() const;
    double openingTotalMs() const;
    void emitPress(int index, const DeckKeyEvent& event);
    void onGlobalMousePressed(Qt::MouseButton button, const QPoint& pos);
    void pollGlobalMouseHover();
    void applySlotsToPlayers();

    const int m_count;
    double m_inner = 62;
    double m_outer = 120;
    double m_startAngle = -90;
    bool m_labelsVisible = false;
    QColor m_sectorInner{204, 204, 204, 128};
    QColor m_sectorOuter{204, 204, 204, 128};
    QColor m_hoverInner{6, 207, 187, 153};
    QColor m_hoverOuter{6, 207, 187, 255};

    PopKeyRuntimeData m_data;
    QStringList m_labels;
    QVector<PopKeyRuntimeIconPlayer*> m_players;
    QVector<QPixmap> m_icons;
    qreal m_iconDpr = 1;

    QPainterPath m_basePath;
    QVector<QPainterPath> m_sectors;
    QVector<LabelCache> m_labelCache;
    qreal m_labelDpr = 0;

    QElapsedTimer m_openClock;
    double m_openElapsed = 0;
    QElapsedTimer m_closeClock;
    bool m_closing = false;
    double m_opacity = 1;
    bool m_animating = false;

    int m_hovered = 0;
    int m_previousHover = -1;
    double m_hoverProgress = 1;
    double m_hoverStart = 1;
    QElapsedTimer m_hoverClock;

    bool m_pressPending = false;
    QString m_pendingPopActionId;
    int m_pendingPosition = -1;
    QString m_pendingActionId;

    QTimer* m_animationTimer = nullptr;
    QTimer* m_hoverTimer = nullptr;
    QTimer* m_releaseTimer = nullptr;
    QTimer* m_hoverPollTimer = nullptr;
    GlobalMouseMonitor* m_mouseMonitor = nullptr;
};
