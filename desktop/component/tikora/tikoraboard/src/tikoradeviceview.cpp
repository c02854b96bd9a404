/*
 * Shows the clock's preview: a QML page in a QQuickWidget that holds a cover picture and the
 * TikoraCanvas. The constructor loads the page and, once it is ready, hands the canvas a start
 * scene. setAppData() then chooses between a cover, a picture, an address and the running clock,
 * while the setters pass single changes on to the canvas. Calls that find no page or canvas show
 * nothing and are not repeated later. Window and screen changes lead through scheduleDpiRefresh()
 * to a queued refreshDpi(), which makes the page render at a new pixel ratio.
 */
#include "tikoradeviceview.h"

#include "tikoracanvas.h"

#include <QEvent>
#include <QHash>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <screenfit.h>

Q_DECLARE_LOGGING_CATEGORY(lcTikoraBoard)

// The page and pictures live in this static library's resources; Q_INIT_RESOURCE must not sit
// in a namespace.
static void initTikoraBoardResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(tikoraboard);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

const QString kDevicePicture = QStringLiteral("qrc:/images/tikoradevice.png");

} // namespace

// An app missing from the table gets the device picture, while a listed one with an empty path
// keeps it empty: AppDiyImage, AppWorldClock and AppLocalIp, whose content setAppData() puts on
// the canvas.
QString TikoraDeviceView::coverForAppType(int type)
{
    static const QHash<int, QString> covers = {
        {AppXiaohongshu, QStringLiteral("qrc:/images/social_redbook.png")},
        {AppBilibili, QStringLiteral("qrc:/images/socail_bili.png")},
        {AppWeibo, QStringLiteral("qrc:/images/social_weibo.png")},
        {AppDouyin, QStringLiteral("qrc:/images/social_douyin.png")},
        {AppYoutube, QStringLiteral("qrc:/images/socail_youtube.png")},
        {AppInstagram, QStringLiteral("qrc:/images/social_ins.png")},
        {AppFacebook, QStringLiteral("qrc:/images/social_facebook.png")},
        {AppTiktok, QStringLiteral("qrc:/images/social_douyin.png")},
        {AppX, QStringLiteral("qrc:/images/socail_x.png")},
        {AppFeishu, QStringLiteral("qrc:/images/cal_feishu.png")},
        {AppDingTalk, QStringLiteral("qrc:/images/cal_dingding.png")},
        {AppWeCom, QStringLiteral("qrc:/images/cal_wechat.png")},
        {AppGoogleCalendar, QStringLiteral("qrc:/images/cal_google.png")},
        {AppICloudCalendar, QStringLiteral("qrc:/images/cal_icloud.png")},
        {AppOutlook, QStringLiteral("qrc:/images/cal_ms.png")},
        {AppDiyImage, QString()},
        {AppDiyMqtt, QStringLiteral("qrc:/images/diy_default.png")},
        {AppWorldClock, QString()},
        {AppWeather, QStringLiteral("qrc:/images/tool_weather.png")},
        {AppScoreboard, QStringLiteral("qrc:/images/tool_socre.png")},
        {AppStopwatch, QStringLiteral("qrc:/images/tool_timer.png")},
        {AppTomatoClock, QStringLiteral("qrc:/images/tool_tomatotimer.png")},
        {AppBusyClock, QStringLiteral("qrc:/images/tool_BUSY.png")},
        {AppSoundLight, QStringLiteral("qrc:/images/tool_voicemeeter.png")},
        {AppBattery, QStringLiteral("qrc:/images/tool_battery.png")},
        {AppLocalIp, QString()},
        {AppAlarm, QStringLiteral("qrc:/images/tool_alarm.png")},
    };
    const auto it = covers.constFind(type);
    return it == covers.constEnd() ? kDevicePicture : *it;
}

// An unlisted category gives an empty path, on which setDefaultAppCover() leaves the cover as it
// is.
QString TikoraDeviceView::defaultCoverForCategory(int category)
{
    switch (category) {
    case CategorySocial:
        return QStringLiteral("qrc:/images/social_default.png");
    case CategorySchedule:
        return QStringLiteral("qrc:/images/calenda_default.png");
    case CategoryDiy:
        return QStringLiteral("qrc:/images/diy_default.png");
    case CategoryTools:
        return QStringLiteral("qrc:/images/tool_default.png");
    default:
        return QString();
    }
}

TikoraDeviceView::TikoraDeviceView(QWidget* parent)
    : QWidget(parent)
{
    initTikoraBoardResources();
    // The QML engine has to know the type before setSource() loads the page that contains the
    // canvas.
    qmlRegisterType<TikoraCanvas>("Tikora", 1, 0, "TikoraCanvas");

    // The text box covers columns 1 to 50 and rows 3 to 12, so one column at each side and three
    // rows above and below stay free. Height 10 is not below 9, so the Auto font is the large one.
    // autoMarquee scrolls a text only if it is wider than 50 columns.
    m_defaultLayer.text = QStringLiteral("CONNECT");
    m_defaultLayer.x = 1;
    m_defaultLayer.y = 3;
    m_defaultLayer.width = 50;
    m_defaultLayer.height = 10;
    m_defaultLayer.color = QStringLiteral("#FFFFFF");
    m_defaultLayer.marqueeMode = 1;
    m_defaultLayer.gravity = 1;
    m_defaultLayer.autoMarquee = true;
    m_scene.backgroundColor = QStringLiteral("#101010");
    m_scene.layers = {m_defaultLayer};

    m_quickWidget = new QQuickWidget(this);
    // Connected before setSource(), because a page from the resources can become ready inside that
    // call; m_scene has to be filled by then for the same reason.
    connect(m_quickWidget, &QQuickWidget::statusChanged, this, [this](QQuickWidget::Status status) {
        if (status != QQuickWidget::Ready)
            return;
        if (TikoraCanvas* canvas = getCanvas())
            canvas->updateScene(m_scene);
    });
    m_quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    m_quickWidget->setAttribute(Qt::WA_TranslucentBackground);
    // The main window moves within its screen's free area as panels come and go.
    ScreenFit::tellWindowMoves(m_quickWidget);
    m_quickWidget->setSource(QUrl(QStringLiteral("qrc:/qml/TikoraDeviceView.qml")));
    // After an error there is no root object, so getCanvas() and showCover() find nothing to work
    // on.
    if (m_quickWidget->status() == QQuickWidget::Error)
        qCWarning(lcTikoraBoard) << "TikoraDeviceView: page not loaded" << m_quickWidget->errors();
    m_lastDevicePixelRatio = m_quickWidget->devicePixelRatioF();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_quickWidget);
    setMinimumSize(524, 208);
}

TikoraDeviceView::~TikoraDeviceView()
{
    // The page and its canvas go before anything they might still reach.
    m_canvas = nullptr;
    delete m_quickWidget;
    m_quickWidget = nullptr;
}

// Looks the canvas up by object name on first need and keeps it. A miss is not remembered, so a
// call made before the page is loaded does not spoil later ones. The name must match the one in
// the page.
TikoraCanvas* TikoraDeviceView::getCanvas()
{
    if (m_canvas)
        return m_canvas;
    if (!m_quickWidget)
        return nullptr;
    QQuickItem* root = m_quickWidget->rootObject();
    if (!root)
        return nullptr;
    m_canvas = root->findChild<TikoraCanvas*>(QStringLiteral("tikoraCanvas"));
    return m_canvas;
}

void TikoraDeviceView::showCover(int type, const QString& path)
{
    QQuickItem* root = m_quickWidget ? m_quickWidget->rootObject() : nullptr;
    if (!root)
        return;
    // Calls the page's own function by name; untyped QML parameters are taken as QVariant, so both
    // arguments must be wrapped.
    QMetaObject::invokeMethod(root, "setAppType", Q_ARG(QVariant, QVariant(type)), Q_ARG(QVariant, QVariant(path)));
}

void TikoraDeviceView::setAppType(int type)
{
    showCover(type, coverForAppType(type));
}

void TikoraDeviceView::setDefaultAppCover(TikoraAppCategory category)
{
    const QString cover = defaultCoverForCategory(category);
    if (cover.isEmpty())
        return;
    showCover(0, cover);
}

void TikoraDeviceView::setAppData(TikoraAppCategory category, std::shared_ptr<TikoraAppData> app)
{
    if (!app) {
        setDefaultAppCover(category);
        return;
    }
    const int type = app->type;
    setAppType(type);
    m_appType = type;
    // The previous app's clock has to stop first, or its tick would overwrite the text written to
    // layer 0 below. The world clock switches it on again.
    showCurrentTime(false);

    if (type == AppDiyImage) {
        const auto diy = std::dynamic_pointer_cast<DiyImageData>(app);
        if (!diy)
            return;
        // With three pictures, indices 0 to 2 are shown; -1 or 3 brings the category's default
        // cover.
        if (diy->selectedIndex >= 0 && diy->selectedIndex < diy->imageList.size())
            onImageDataUpdate(diy->imageList.at(diy->selectedIndex));
        else
            setDefaultAppCover(category);
        return;
    }

    // Ends the image mode left by a picture app, during which the canvas would store the texts
    // below without drawing them.
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setImage(QString());
    if (type == AppLocalIp) {
        setLayerText(0, m_ipAddress.isEmpty() ? QStringLiteral("CONNECT") : m_ipAddress);
    } else if (type == AppWorldClock) {
        const auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(app);
        // The format goes first so that the first clock text already has it. Data of another class
        // falls back to "HH:mm:ss".
        setCurrentTimeFormat(clock ? clock->format : QStringLiteral("HH:mm:ss"));
        showCurrentTime(true);
    }
}

void TikoraDeviceView::onImageDataUpdate(const ImageItemData& item)
{
    qCDebug(lcTikoraBoard) << "onImageDataUpdate" << item.index;
    if (item.base64.isEmpty())
        return;
    QString source = item.base64;
    if (!source.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        // Bare base64 is given a data URL header, from which the canvas tells a GIF from a still
        // picture: the format " GIF " leads to "data:image/gif;base64,". An item without a format
        // counts as PNG.
        QString format = item.format.trimmed().toLower();
        if (format.isEmpty())
            format = QStringLiteral("png");
        source = QStringLiteral("data:image/%1;base64,%2").arg(format, item.base64);
    }
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setImage(source);
}

void TikoraDeviceView::onIpUpdate(const AboutData& about)
{
    // The address is kept even while another app shows, so setAppData() has it ready on a later
    // switch to AppLocalIp.
    m_ipAddress = about.ip;
    if (m_appType == AppLocalIp)
        setLayerText(0, m_ipAddress.isEmpty() ? QStringLiteral("CONNECT") : m_ipAddress);
}

void TikoraDeviceView::setOffline(bool offline)
{
    if (QQuickItem* root = m_quickWidget ? m_quickWidget->rootObject() : nullptr)
        root->setProperty("offline", offline);
}

void TikoraDeviceView::setScene(const TikoraScene& scene)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->updateScene(scene);
}

// The index is passed on unchecked, here and in the text, colour and marquee setters below; the
// canvas ignores one outside its layers.
void TikoraDeviceView::updateLayer(int index, const TikoraLayer& layer)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->updateLayer(index, layer);
}

void TikoraDeviceView::setSceneBackgroundColor(const QString& color)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setSceneBackgroundColor(color);
}

void TikoraDeviceView::setLayerText(int index, const QString& text)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerText(index, text);
}

void TikoraDeviceView::setLayerColor(int index, const QString& color)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerColor(index, color);
}

void TikoraDeviceView::setLayerBackgroundColor(int index, const QString& color)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerBackgroundColor(index, color);
}

void TikoraDeviceView::setLayerMarquee(int index, bool enable)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerMarquee(index, enable);
}

void TikoraDeviceView::setLayerMarqueeMode(int index, int mode)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerMarqueeMode(index, mode);
}

void TikoraDeviceView::setLayerGravity(int index, int gravity)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerGravity(index, gravity);
}

void TikoraDeviceView::setLayerFontType(int index, int fontType)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerFontType(index, fontType);
}

void TikoraDeviceView::setLayerIcon(int index, const QString& path)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setLayerIcon(index, path);
}

void TikoraDeviceView::setIconVisible(bool checked)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setIconVisible(checked);
}

void TikoraDeviceView::showCurrentTime(bool checked)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->showCurrentTime(checked);
}

void TikoraDeviceView::setCurrentTimeFormat(const QString& format)
{
    if (TikoraCanvas* canvas = getCanvas())
        canvas->setCurrentTimeFormat(format);
}

bool TikoraDeviceView::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::WinIdChange:
        // The top-level window's handle can be new or replaced at these two events, so the
        // connection to it is checked again.
        updateObservedWindow();
        scheduleDpiRefresh();
        break;
    case QEvent::Resize:
    case QEvent::ScreenChangeInternal:
        scheduleDpiRefresh();
        break;
    default:
        break;
    }
    return result;
}

void TikoraDeviceView::scheduleDpiRefresh()
{
    // Showing, resizing and a change of screen can arrive close together; the flag folds them into
    // one refresh, and the queued call runs it after the current event has been handled.
    if (m_dpiRefreshPending)
        return;
    m_dpiRefreshPending = true;
    QMetaObject::invokeMethod(this, &TikoraDeviceView::refreshDpi, Qt::QueuedConnection);
}

void TikoraDeviceView::updateObservedWindow()
{
    // There is no handle until the native window exists, so null is a normal result and leaves
    // nothing to observe. The comparison below avoids connecting twice to the same window.
    QWindow* handle = window() ? window()->windowHandle() : nullptr;
    if (handle == m_observedWindow)
        return;
    disconnect(m_windowConnection);
    m_observedWindow = handle;
    if (handle)
        m_windowConnection = connect(handle, &QWindow::screenChanged, this, &TikoraDeviceView::scheduleDpiRefresh);
}

void TikoraDeviceView::updateObservedScreen()
{
    QScreen* screen = m_observedWindow ? m_observedWindow->screen() : nullptr;
    if (screen == m_observedScreen)
        return;
    disconnect(m_screenConnection);
    m_observedScreen = screen;
    if (screen)
        m_screenConnection = connect(screen, &QScreen::geometryChanged, this, &TikoraDeviceView::scheduleDpiRefresh);
}

void TikoraDeviceView::refreshDpi()
{
    // Cleared first, so a change that arrives during the refresh can queue another one.
    m_dpiRefreshPending = false;
    updateObservedWindow();
    updateObservedScreen();
    if (!m_quickWidget)
        return;
    const double ratio = m_quickWidget->devicePixelRatioF();
    if (qFuzzyCompare(ratio, m_lastDevicePixelRatio))
        return;
    const QSize size = m_quickWidget->size();
    // With an empty size the new ratio is not recorded, so the next event that schedules a refresh
    // tries again.
    if (size.width() >= 1 && size.height() >= 1) {
        // A size change makes the quick widget render again at the new ratio.
        if (size.width() >= 2)
            m_quickWidget->resize(size.width() - 1, size.height());
        else if (size.height() >= 2)
            m_quickWidget->resize(size.width(), size.height() - 1);
        // A 524 x 208 page goes to 523 x 208 and back, ending at the size the layout gave it.
        m_quickWidget->resize(size);
        m_lastDevicePixelRatio = ratio;
        m_quickWidget->update();
    }
}
