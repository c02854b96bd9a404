#pragma once

#include "tikoraappdata.h"
#include "tikoradef.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QQuickWidget;
class QScreen;
class QWindow;
class TikoraCanvas;

// What the desk clock's display shows for the selected app: a picture of the clock with a cover
// picture, a DIY picture, the time or the clock's address on its display, and a veil while the
// clock is offline.
class TikoraDeviceView : public QWidget
{
    Q_OBJECT
public:
    explicit TikoraDeviceView(QWidget* parent = nullptr);
    ~TikoraDeviceView() override;

    Q_INVOKABLE void setAppType(int type);
    void setDefaultAppCover(TikoraAppCategory category);
    void setAppData(TikoraAppCategory category, std::shared_ptr<TikoraAppData> app);
    void onImageDataUpdate(const ImageItemData& item);
    void onIpUpdate(const AboutData& about);
    void setOffline(bool offline);

    // The canvas of the loaded page; null while the page is not loaded.
    TikoraCanvas* getCanvas();
    QQuickWidget* quickWidget() const { return m_quickWidget; }

    // The cover shown in place of the display for an app type; empty where the display itself
    // shows the app.
    static QString coverForAppType(int type);
    static QString defaultCoverForCategory(int category);

    void setScene(const TikoraScene& scene);
    void updateLayer(int index, const TikoraLayer& layer);
    void setSceneBackgroundColor(const QString& color);
    void setLayerText(int index, const QString& text);
    void setLayerColor(int index, const QString& color);
    void setLayerBackgroundColor(int index, const QString& color);
    void setLayerMarquee(int index, bool enable);
    void setLayerMarqueeMode(int index, int mode);
    void setLayerGravity(int index, int gravity);
    void setLayerFontType(int index, int fontType);
    void setLayerIcon(int index, const QString& path);
    void setIconVisible(bool checked);
    void showCurrentTime(bool checked);
    void setCurrentTimeFormat(const QString& format);

protected:
    bool event(QEvent* e) override;

private:
    void showCover(int type, const QString& path);
    void updateObservedWindow();
    void updateObservedScreen();
    void scheduleDpiRefresh();
    void refreshDpi();

    QQuickWidget* m_quickWidget = nullptr;
    TikoraCanvas* m_canvas = nullptr;
    QPointer<QWindow> m_observedWindow;
    QMetaObject::Connection m_windowConnection;
    QPointer<QScreen> m_observedScreen;
    QMetaObject::Connection m_screenConnection;
    bool m_dpiRefreshPending = false;
    double m_lastDevicePixelRatio = 1.0;
    TikoraScene m_scene;
    TikoraLayer m_defaultLayer;
    int m_appType = 0;
    QString m_ipAddress;
};
