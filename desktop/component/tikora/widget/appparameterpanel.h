#pragma once

#include <tikoraappdata.h>

#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include "appitemeditor.h"

class ItemTextLabel;
class TikoraDeviceView;
class QFrame;
class QHBoxLayout;
class QScrollArea;
class QTimer;
class QVBoxLayout;

// The drag format of the app cards: the decimal text of the dragged card's app type.
inline constexpr char kAppItemMimeType[] = "application/x-tavelo-app-item";

// The title line of the app list: the group text, "/" and the entry text.
class AppParameterTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit AppParameterTitleBar(QWidget* parent = nullptr);
    QString appText() const;
    QString categoryText() const;

public slots:
    void setTitle(const QString& app, const QString& catogary);

private:
    ItemTextLabel* m_appLabel = nullptr;
    ItemTextLabel* m_categoryLabel = nullptr;
};

// The live preview of the clock's display, centred in its area.
class AppPreviewPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AppPreviewPanel(QWidget* parent = nullptr);

    void setPreview(QWidget* widget);
    void setAppData(TikoraAppCategory category, std::shared_ptr<TikoraAppData> data);
    void setIp(const AboutData& about);
    void setOffline(bool offline);

    // What the preview shows now: the app, or null for the category's empty cover.
    std::shared_ptr<TikoraAppData> shownApp() const { return m_shownApp; }
    QString shownIp() const { return m_shownIp; }
    bool offline() const { return m_offline; }
    TikoraDeviceView* deviceView() const { return m_deviceView; }

private:
    TikoraDeviceView* m_deviceView = nullptr;
    QWidget* m_content = nullptr;
    QHBoxLayout* m_contentLayout = nullptr;
    QPointer<QWidget> m_preview;
    std::shared_ptr<TikoraAppData> m_shownApp;
    QString m_shownIp;
    bool m_offline = false;
};

// The cards of one app category under a title line. Cards follow the records' stored order and
// can be dragged into a new one, which goes to the store and to the clock.
class AppParameterPanel : public QWidget
{
    Q_OBJECT
public:
    explicit AppParameterPanel(QWidget* parent = nullptr);

    void setTitleBar(const QString& app, const QString& category);
    void setDevice(const QString& sn);
    void createItemList(TikoraAppCategory category);
    void setOffline(bool offline);
    void setDragEnabled(bool enabled);
    void setSupportV114(bool support);
    using QWidget::isVisible;
    bool isVisible(TikoraAppType type) const;

    QList<TikoraAppType> order() const { return m_order; }
    AppItemEditor* card(TikoraAppType type) const { return m_editors.value(type); }
    QWidget* scrollContent() const { return m_scrollContent; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    AppParameterTitleBar* titleBar() const { return m_titleBar; }
    bool dragEnabled() const { return m_dragEnabled; }
    int dropRow() const { return m_dropRow; }
    bool autoScrolling() const;
    AppItemEditor* openEditor() const { return m_openEditor; }

signals:
    void openAppDataChanged(const QString& deviceSn, std::shared_ptr<TikoraAppData> data);
    void dataChanged(std::shared_ptr<TikoraAppData> data);

public slots:
    void refreshData(const QString& devSn, const QList<std::shared_ptr<TikoraAppData>>& appDataList);
    void autoScroll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void clearItemList();
    void createItem(int type);
    void updateListOrder(const QList<std::shared_ptr<TikoraAppData>>& records);
    void updateSort();
    int calcDropRow(const QPoint& point) const;
    void showDropIndicator(int row);
    void hideDropIndicator();
    void performDrop(int from, int to);
    void initDropIndicator();
    void updateAutoScroll();
    void stopAutoScroll();
    bool handleDragEvent(QEvent* event);

    AppParameterTitleBar* m_titleBar = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_scrollContent = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QMap<TikoraAppType, AppItemEditor*> m_editors;
    QList<TikoraAppType> m_order;
    QString m_sn;
    TikoraAppCategory m_category = CategorySocial;
    bool m_offline = false;
    bool m_supportV114 = true;
    bool m_dragEnabled = false;
    QFrame* m_dropIndicator = nullptr;
    int m_dropRow = -1;
    QPoint m_dragPos;
    QTimer* m_autoScrollTimer = nullptr;
    QPointer<AppItemEditor> m_openEditor;
};
