#pragma once

#include "appbaseitemwidget.h"

#include <tikoraappdata.h>

#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class ArrowLabel;
class ItemTextLabel;
class OfflineMaskWidget;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class SwitchButton;

// The header line of an app card: the app's name, an optional hint, the on/off switch and the
// expand arrow.
class AppItemHeaderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AppItemHeaderWidget(QWidget* parent = nullptr);
    ~AppItemHeaderWidget() override;

    void setTitle(const QString& title);
    void setSwitch(bool on);
    void setOffline(bool offline);
    void setArrowIconVisible(bool visible);
    void setHintVisible(bool visible);
    void setHintText(const QString& text);
    void showHintPopup();

    SwitchButton* switchButton() const { return m_switch; }
    ArrowLabel* arrow() const { return m_arrow; }
    QLabel* hintIcon() const { return m_hintIcon; }
    QLabel* hintLabel() const { return m_hintLabel; }
    QWidget* switchMask() const;
    bool isExpanded() const { return m_expanded; }

signals:
    void toggled(bool checked);
    void expanded(bool expanded);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ItemTextLabel* m_titleLabel = nullptr;
    QLabel* m_hintIcon = nullptr;
    QWidget* m_hintPopup = nullptr;
    QLabel* m_hintLabel = nullptr;
    SwitchButton* m_switch = nullptr;
    OfflineMaskWidget* m_switchMask = nullptr;
    ArrowLabel* m_arrow = nullptr;
    bool m_expanded = false;
};

// One app of a category in the app list: its header and, while expanded, its editor. The card
// switches the app on and off in the store and on the clock, veils itself while the clock is
// offline and starts the drag by which the list is reordered.
class AppItemEditor : public QWidget
{
    Q_OBJECT
public:
    AppItemEditor(TikoraAppType type, QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data);
    void setDragEnabled(bool enabled);
    void setOffline(bool offline);

    std::shared_ptr<TikoraAppData> data() const { return m_data; }
    TikoraAppType type() const { return m_type; }
    QString sn() const { return m_sn; }
    AppItemHeaderWidget* header() const { return m_header; }
    AppBaseItemWidget* itemWidget() const { return m_itemWidget; }
    OfflineMaskWidget* mask() const { return m_mask; }
    bool dragEnabled() const { return m_dragEnabled; }

signals:
    void enableChanged(std::shared_ptr<TikoraAppData> data);
    void expaned(bool isExpaned);
    void dataChanged(std::shared_ptr<TikoraAppData> data);
    void sizeChanged();
    void clicked();

public slots:
    void onToggled(bool checked);
    void onExpanded(bool expanded);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi(TikoraAppType type);
    AppBaseItemWidget* createItemWidget(TikoraAppType type);
    void updateMask();
    bool dragDistanceReached(const QPoint& pos) const;
    void startDrag(const QPoint& hotSpot);

    TikoraAppType m_type;
    AppItemHeaderWidget* m_header = nullptr;
    AppBaseItemWidget* m_itemWidget = nullptr;
    OfflineMaskWidget* m_mask = nullptr;
    QSpacerItem* m_spacer = nullptr;
    QVBoxLayout* m_layout = nullptr;
    std::shared_ptr<TikoraAppData> m_data;
    QString m_sn;
    bool m_dragEnabled = false;
    bool m_offline = false;
    bool m_dragging = false;
    QPoint m_dragStartPos;
};
