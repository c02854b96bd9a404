/*
 * Hosts a plug-in's settings page in a web view and keeps it in step with the bound action.
 * UpdateInfos() builds the view and passes the server address and action identity in the page's
 * query. synchronise() then announces the action and sends its parameters, once the load reaches
 * 100 and again whenever the server reports the action's uuid as connected. Changes travel back
 * through paramChanged into actionChanged(), which filters them by action. The view and the scroll
 * area are held by guarded pointers, since script answers and progress signals arrive later.
 */
#include "jseditor.h"

#include "appversion.h"
#include "devicemanager.h"
#include "editorform.h"
#include "itembeanprofile.h"
#include "pluginmanager.h"
#include "websocketserver.h"

#include <QFileInfo>
#include <QLayout>
#include <QNetworkProxyFactory>
#include <QScrollBar>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWheelEvent>

namespace {

// Must stay the same colour as in kBackgroundScript: one colours the web page object, the other
// the document's own elements.
const char kBackground[] = "#1E1F22";

// The returned object arrives in C++ as a QVariantMap with these three names as keys. atBottom
// allows under one pixel of difference, because scroll positions can be fractional: 599.5 + 400
// against a height of 1000 differs by 0.5 and counts as the bottom.
const char kScrollStateScript[] =
    "(function() {"
    "  var root = document.documentElement;"
    "  var scrollTop = window.pageYOffset || (root ? root.scrollTop : 0) || 0;"
    "  var scrollHeight = root ? root.scrollHeight : 0;"
    "  var clientHeight = root ? root.clientHeight : 0;"
    "  return { hasVerticalScrollbar: scrollHeight > clientHeight,"
    "           atTop: scrollTop === 0,"
    "           atBottom: Math.abs(scrollTop + window.innerHeight - scrollHeight) < 1 };"
    "})()";

const char kBackgroundScript[] =
    "(function setPageBackground(color) {"
    "  if (document.documentElement) document.documentElement.style.backgroundColor = color;"
    "  if (document.body) document.body.style.backgroundColor = color;"
    "})('#1E1F22');";

} // namespace

ChildWebEngineView::ChildWebEngineView(QScrollArea* scrollArea, QWidget* parent)
    : QWebEngineView(parent), m_scrollArea(scrollArea)
{
}

void ChildWebEngineView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollArea) {
        QWebEngineView::wheelEvent(event);
        return;
    }
    // Accepted at once, since the decision comes only in the callback, when the event no longer
    // exists; delta is copied for the same reason.
    event->accept();
    const int delta = event->angleDelta().y();
    qCDebug(lcEditor) << "Received wheel event with deltaY:" << delta;
    // The answer comes later; the view or the panel may be gone by then.
    const QPointer<ChildWebEngineView> self(this);
    page()->runJavaScript(QString::fromLatin1(kScrollStateScript), [self, delta](const QVariant& result) {
        if (!self || !self->m_scrollArea || delta == 0)
            return;
        const QVariantMap state = result.toMap();
        const bool scrollable = state.value(QStringLiteral("hasVerticalScrollbar")).toBool();
        const bool atTop = state.value(QStringLiteral("atTop")).toBool();
        const bool atBottom = state.value(QStringLiteral("atBottom")).toBool();
        // Turning down (delta -120) in mid-page gives true and leaves the panel alone; at the
        // bottom, or on a page without overflow, it gives false and the panel moves one single
        // step, whatever the size of delta.
        const bool pageScrolls = scrollable && !(delta > 0 && atTop) && !(delta < 0 && atBottom);
        if (pageScrolls)
            return;
        QScrollBar* bar = self->m_scrollArea->verticalScrollBar();
        bar->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    });
}

JsEditor::JsEditor(const JsEditorData& data, QScrollArea* scrollArea, QWidget* parent)
    : BaseEditor(parent), m_data(data), m_scrollArea(scrollArea)
{
}

JsEditor::~JsEditor()
{
    // Later messages for the action uuid go nowhere until a new page announces itself.
    if (const QSharedPointer<ItemBeanProfile> item = getProfile()) {
        if (PluginJsManager* js = runtime()) {
            if (WebSocketServer* server = js->server())
                server->removeClient(item->m_actionUuid);
        }
    }
    if (m_webView) {
        // The panel and its layout still exist here: child widgets are destroyed later, in the
        // QWidget destructor.
        QWidget* panel = EditorForm::contentPanel(this);
        if (QLayout* layout = panel ? panel->layout() : nullptr; layout && layout->count() > 0)
            layout->removeWidget(m_webView);
        m_webView->deleteLater();
        m_webView = nullptr;
    }
}

PluginJsManager* JsEditor::runtime() const
{
    return m_runtime ? m_runtime : PluginJsManager::instance();
}

int JsEditor::AlignTitleWidth(int width)
{
    if (!m_webView)
        return -1;
    if (m_webView->maximumWidth() >= width)
        return m_webView->maximumWidth();
    m_webView->setMaximumWidth(width);
    return -1;
}

void JsEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    // This switch is application-wide, not limited to this view.
    QNetworkProxyFactory::setUseSystemConfiguration(false);

    const QFileInfo page(m_data.uiPath);
    // Without an .html page ("INDEX.HTML" also passes) no view is made, but the plug-in runtime
    // still learns of the action.
    if (!page.isFile() || page.suffix().toLower() != QLatin1String("html")) {
        synchronise(false);
        return;
    }
    if (m_webView) {
        // A second load of the same editor replaces the page view.
        m_webView->deleteLater();
        m_webView = nullptr;
    }
    PluginJsManager* js = runtime();
    WebSocketServer* server = js ? js->server() : nullptr;

    m_webView = new ChildWebEngineView(m_scrollArea, this);
    m_webView->setObjectName(QStringLiteral("property_inspector"));
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    m_webView->setFocusPolicy(Qt::WheelFocus);
    QWebEnginePage* webPage = m_webView->page();
    webPage->setBackgroundColor(QColor(QString::fromLatin1(kBackground)));
    webPage->setAudioMuted(false);
    webPage->triggerAction(QWebEnginePage::ToggleMediaControls, true);
    webPage->triggerAction(QWebEnginePage::ToggleMediaPlayPause, true);
    webPage->triggerAction(QWebEnginePage::ToggleMediaMute, false);

    // Without a server the address and port are sent as empty strings, so the page still loads.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("address"), server ? server->address() : QString());
    query.addQueryItem(QStringLiteral("port"), server ? server->port() : QString());
    query.addQueryItem(QStringLiteral("uuid"), item->m_actionUuid);
    query.addQueryItem(QStringLiteral("actionid"), item->m_actionId);
    query.addQueryItem(QStringLiteral("key"), item->getKey());
    query.addQueryItem(QStringLiteral("language"), m_data.language);
    query.addQueryItem(QStringLiteral("controller"), item->m_beanType);
    query.addQueryItem(QStringLiteral("device"), DeviceManager::instance().deviceType(item->m_deviceSn));
    const bool inMulti = item->isExecutableMultiFlowProfile();
    // The display state is read only for an executable multi-flow profile; otherwise -1 is passed.
    PluginJsProtocol::addCommonQueryItems(query, QString::fromLatin1(kTaveloAppVersion), inMulti,
                                          inMulti ? item->multiActionDisplayState() : -1);
    m_url = QUrl::fromLocalFile(page.absoluteFilePath());
    m_url.setQuery(query);

    QWidget* panel = EditorForm::contentPanel(this);
    QLayout* layout = panel->layout();
    if (!layout) {
        layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(m_webView);

    if (js) {
        // UniqueConnection works for member functions but not for lambdas, so the announcement
        // connection below is tracked by its handle instead.
        connect(js, &PluginJsManager::paramChanged, this, &JsEditor::actionChanged, Qt::UniqueConnection);
        if (server) {
            const QString uuid = item->m_actionUuid;
            // A second load of the editor listens once, not twice.
            disconnect(m_announcement);
            m_announcement = connect(server, &WebSocketServer::connected, this, [this, uuid](const QString& id) {
                if (id == uuid)
                    synchronise(true);
            });
        }
    }
    // All handlers are connected before load() below, so no progress is missed.
    connect(m_webView.data(), &QWebEngineView::loadProgress, this, [this](int progress) {
        if (progress != 100 || !m_webView)
            return;
        m_webView->page()->runJavaScript(QString::fromLatin1(kBackgroundScript));
        synchronise(true);
    });
    m_webView->load(m_url);
}

// Announces the action before its parameters. With false the parameters are held back, as for an
// action that has no page.
void JsEditor::synchronise(bool sendParameters)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    PluginJsManager* js = runtime();
    if (!item || !js)
        return;
    js->addAction(item, false);
    if (sendParameters)
        js->updateParam(item->m_actionUuid, item->m_actionId, item->getKey(), item->m_actionParam);
}

void JsEditor::actionChanged(QString actionName, QString actionID, QString key, QJsonObject json)
{
    Q_UNUSED(key);
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    // Settings count only for this instance, and only from the plug-in the action belongs to.
    if (!item || actionID != item->m_actionId || actionName != item->m_actionUuid)
        return;
    // The qualified name is needed: this four-argument method hides the base class's one-argument
    // one.
    BaseEditor::actionChanged(json);
}
