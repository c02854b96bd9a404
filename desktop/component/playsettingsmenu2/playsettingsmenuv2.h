#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

class QPropertyAnimation;
class QSvgRenderer;
class QVariantAnimation;

struct PlaySettingsItem
{
    QString text;
    QString iconPath;
};

// The second form of the play-settings menu: a bar with an icon and the title, above which a
// stack of row cards slides in while the pointer is over it. Folded, only the bar takes input.
class PlaySettingsMenuV2 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double popupProgress READ popupProgress WRITE setPopupProgress)
public:
    PlaySettingsMenuV2(const QList<PlaySettingsItem> &items, QWidget *parent);

    double popupProgress() const { return m_popupProgress; }
    void setPopupProgress(double value);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    void setHoveredRow(int row);
    void setItemRedDot(int row, bool on);
    void updateInputMask();
    QRect barRect() const;
    QRect rowRect(int row) const;
    bool inBar(const QPoint &pos) const;
    int rowAt(const QPoint &pos) const;
    bool isAnimating() const;

signals:
    void tutorialClicked();
    void lightModeClicked();
    void sleepTimeClicked();
    void firmwareClicked();
    void autopresetClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void animateRowHover(int row, bool hovered);
    void dropRowHover();

    QList<PlaySettingsItem> m_items;
    QList<QSvgRenderer *> m_rowIcons;
    QSvgRenderer *m_barIcon = nullptr;
    QString m_title;
    QList<bool> m_redDots;
    QList<double> m_rowHoverProgress;
    QList<QVariantAnimation *> m_rowHoverAnimations;
    bool m_expanded = false;
    int m_hoveredRow = -1;
    double m_popupProgress = 0.0;
    QPropertyAnimation *m_popupAnimation = nullptr;
};
