#pragma once

#include "baseeditor.h"

#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QWebEngineView>

class PluginJsManager;

// Arguments of the property-inspector editor of an external plug-in's action.
struct JsEditorData
{
    QString uiPath;    // the action's property-inspector page from the catalogue
    QString language;  // web form of the interface language, such as "zh-CN"
};

// The web view of a property inspector. A wheel turned over it scrolls the page while the page
// can scroll that way, and then the editor panel around it.
class ChildWebEngineView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit ChildWebEngineView(QScrollArea* scrollArea, QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<QScrollArea> m_scrollArea;
};

// The property inspector of an external script plug-in's action: the plug-in's own settings
// page in a web view. The page connects to the plug-in server under the action uuid by itself;
// the editor announces the action, hands over its settings, and merges the settings the plug-in
// sends back for this action.
class JsEditor : public BaseEditor
{
    Q_OBJECT
public:
    JsEditor(const JsEditorData& data, QScrollArea* scrollArea, QWidget* parent = nullptr);
    ~JsEditor() override;

    JsEditorData data() const { return m_data; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    // The runtime the editor talks to; the application's when none is set. Set before binding.
    void setRuntime(PluginJsManager* runtime) { m_runtime = runtime; }
    QWebEngineView* webView() const { return m_webView; }
    // The inspector page's address with its query; empty before a page was loaded.
    QUrl pageUrl() const { return m_url; }

    int AlignTitleWidth(int width) override;
    void UpdateInfos() override;

public slots:
    void actionChanged(QString actionName, QString actionID, QString key, QJsonObject json);

private:
    PluginJsManager* runtime() const;
    void synchronise(bool sendParameters);

    JsEditorData m_data;
    QPointer<QScrollArea> m_scrollArea;
    PluginJsManager* m_runtime = nullptr;
    QPointer<ChildWebEngineView> m_webView;
    QUrl m_url;
};
