/*
 * Holds the state of a self-painted widget in plain doubles, each exposed as a Qt property so that
 * an animation can drive it by name. Every property setter stores its value and asks for a
 * repaint, so a running animation needs no further call to show. Items are addressed in two ways,
 * by id and by visible row, and rowOfItem() leads from the first to the second.
 */
#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

// Only pointers to these classes appear below, so forward declarations are enough and includers
// are spared the Qt animation and SVG headers.
class QParallelAnimationGroup;
class QSvgRenderer;
class QVariantAnimation;

// The main window's floating play-settings button: a circle that stretches into a capsule and,
// while the pointer is over it, fades in a list of items above it. Everything is painted.
class PlaySettingsMenu : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double menuOpacity READ menuOpacity WRITE setMenuOpacity)
    Q_PROPERTY(double menuSlideOffset READ menuSlideOffset WRITE setMenuSlideOffset)
    Q_PROPERTY(double buttonBgProgress READ buttonBgProgress WRITE setButtonBgProgress)
    Q_PROPERTY(double buttonShapeProgress READ buttonShapeProgress WRITE setButtonShapeProgress)
    Q_PROPERTY(double textOpacity READ textOpacity WRITE setTextOpacity)
    Q_PROPERTY(double textSlideOffset READ textSlideOffset WRITE setTextSlideOffset)
    Q_PROPERTY(double circleHoverProgress READ circleHoverProgress WRITE setCircleHoverProgress)
public:
    // state() hands these out as plain int, so the numeric values are what a caller compares with.
    enum State { Circle = 0, Capsule = 1, Expanded = 2 };

    PlaySettingsMenu(const QList<QString> &items, QWidget *parent);

    double menuOpacity() const { return m_menuOpacity; }
    // Takes the value as given, with no clamping. update() only posts a paint request, so several
    // setters called in one pass of the event loop lead to a single repaint. The other property
    // setters work the same way.
    void setMenuOpacity(double v) { m_menuOpacity = v; update(); }
    double menuSlideOffset() const { return m_menuSlideOffset; }
    void setMenuSlideOffset(double v) { m_menuSlideOffset = v; update(); }
    double buttonBgProgress() const { return m_buttonBgProgress; }
    void setButtonBgProgress(double v) { m_buttonBgProgress = v; update(); }
    double buttonShapeProgress() const { return m_buttonShapeProgress; }
    void setButtonShapeProgress(double v) { m_buttonShapeProgress = v; update(); }
    double textOpacity() const { return m_textOpacity; }
    void setTextOpacity(double v) { m_textOpacity = v; update(); }
    double textSlideOffset() const { return m_textSlideOffset; }
    void setTextSlideOffset(double v) { m_textSlideOffset = v; update(); }
    double circleHoverProgress() const { return m_circleHoverProgress; }
    void setCircleHoverProgress(double v) { m_circleHoverProgress = v; update(); }

    void setItemRedDot(int id, bool on);
    bool hasAnyRedDot() const;
    void setItemVisible(int id, bool visible);
    int rowOfItem(int id) const;
    QRectF menuItemRect(int id) const;
    int hitTestMenuItem(const QPoint &pos) const;
    int hitTestMenuItemText(const QPoint &pos) const;
    bool hitTestButton(const QPoint &pos) const;
    bool hitTestCircle(const QPoint &pos) const;
    bool hitTestArrow(const QPoint &pos) const;
    void updateCircleHover(bool hovered);
    void setItemHover(int id, bool hovered);
    void startCircleToCapsuleAnimation();
    void startCapsuleToCircleAnimation();
    void startExpandAnimation();
    void startCollapseAnimation();
    void stopAllAnimations();

    int state() const { return m_state; }
    // Returned by value: changing the returned list leaves the widget's own list as it was.
    QList<int> visibleItems() const { return m_visibleItems; }
    QRectF buttonRect() const;
    QRectF arrowRect() const;
    QRectF menuItemTextRectAtRow(int row) const;

signals:
    void tutorialClicked();
    void micInputClicked();
    void firmwareClicked();
    void sleepTimeClicked();
    void lightModeClicked();
    void denoiseClicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Top of a strip 36 pixels high along the bottom edge: a widget 300 high gives 264. It is
    // computed from the current height, so it moves with the bottom edge on a resize.
    int buttonTop() const { return height() - 36; }
    QRectF circleRect() const;
    QRectF redDotRect() const;
    QRectF menuItemRectAtRow(int row) const;
    QRectF menuItemRedDotRect(int id) const;
    QRectF gapRect() const;
    void applyFixedSize();
    void startGroup(QParallelAnimationGroup *group, State state);
    void emitItem(int id);
    void onCircleToCapsuleFinished();

    // Before any setter runs the menu is fully transparent and 20 away from a zero offset, which
    // is its hidden look.
    double m_menuOpacity = 0.0;
    double m_menuSlideOffset = 20.0;
    double m_buttonBgProgress = 0.0;
    double m_buttonShapeProgress = 0.0;
    double m_textOpacity = 0.0;
    double m_textSlideOffset = 0.0;
    double m_circleHoverProgress = 0.0;

    QList<QString> m_items;
    QString m_title;
    QList<bool> m_redDots;
    QList<int> m_visibleItems;
    // Stored as int, so turning it back into a State takes a cast.
    int m_state = Circle;
    // -1 can't be a list index, so it stands for no hovered item.
    int m_hoveredItem = -1;
    QList<double> m_itemHoverProgress;
    QList<QVariantAnimation *> m_itemHoverAnimations;
    // Raw pointers, and the class declares no destructor to delete them, so their lifetime has to
    // come from elsewhere, such as a QObject parent.
    QParallelAnimationGroup *m_circleToCapsuleGroup = nullptr;
    QParallelAnimationGroup *m_capsuleToCircleGroup = nullptr;
    QParallelAnimationGroup *m_expandGroup = nullptr;
    QParallelAnimationGroup *m_collapseGroup = nullptr;
    QSvgRenderer *m_planeIcon = nullptr;
    QSvgRenderer *m_leftArrowIcon = nullptr;
    bool m_menuHovered = false;
    bool m_circleHovered = false;
    QVariantAnimation *m_circleHoverAnimation = nullptr;
};
