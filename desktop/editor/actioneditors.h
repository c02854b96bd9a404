#pragma once

#include "baseeditor.h"
#include "actiondelayeditor.h"
#include "multiandchildactioneditor.h"
#include "obsstudioeditor.h"
#include "openaccessibilitywidget.h"
#include "dialsystemhotkeyeditor.h"
#include "systemdialcomboeditor.h"
#include "systemhotkeyeditor.h"
#include "systemhotkeyswitcheditor.h"
#include "systemknobhotkeyeditor.h"
#include "systemknobmediaeditor.h"
#include "systemmultimediaeditor.h"
#include "systemtexteditor.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <utility>

// The editor classes of the action kinds, each built by the main window with the window as its
// parent. They share the base editor's header, signals and set-up calls.

class SystemOpenEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemCloseEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemWebSiteEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SoundPlayEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};


// The background editor of the status key.
class SystemSmallWindowsEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;

    // Hides the choices the model ("Q310", "Q310H") and the firmware variant ("01") do not
    // support.
    void updateUI(const QString& model, const QString& solutionCode);
    QString model() const { return m_model; }
    QString solutionCode() const { return m_solutionCode; }
    int shownChoice() const { return m_shownChoice; }
    QString backgroundJson() const { return m_backgroundJson; }

public slots:
    void OnSetShowSmallWindows(int type) { m_shownChoice = type; }
    void UpdateJsonForSmallWindow(const QString& json) { m_backgroundJson = json; }

signals:
    void SignShowSmallWindows(int type);

private:
    QString m_model;
    QString m_solutionCode;
    int m_shownChoice = -1;
    QString m_backgroundJson;
};

// Arguments of the property-inspector editor of an external plug-in's action.
struct JsEditorData
{
    QString uiPath;    // the action's property-inspector page from the catalogue
    QString language;  // web form of the interface language, such as "zh-CN"
};

// The property inspector of an external plug-in's action, a page of the plug-in.
class JsEditor : public BaseEditor
{
    Q_OBJECT
public:
    JsEditor(const JsEditorData& data, QScrollArea* scrollArea, QWidget* parent = nullptr)
        : BaseEditor(parent), m_data(data), m_scrollArea(scrollArea)
    {
    }
    JsEditorData data() const { return m_data; }
    QScrollArea* scrollArea() const { return m_scrollArea; }

private:
    JsEditorData m_data;
    QPointer<QScrollArea> m_scrollArea;
};

// Page of the profile that a page-goto action opens.
class NaviGotoEditor : public BaseEditor
{
    Q_OBJECT
public:
    explicit NaviGotoEditor(int pageCount, QWidget* parent = nullptr) : BaseEditor(parent), m_pageCount(pageCount) {}
    int pageCount() const { return m_pageCount; }

private:
    int m_pageCount = 0;
};

// Profile that a switch-profile action selects, from (profile name, folder id) pairs.
class NaviSwitchEditor : public BaseEditor
{
    Q_OBJECT
public:
    using Profiles = QList<std::pair<QString, QString>>;
    explicit NaviSwitchEditor(const Profiles& profiles, QWidget* parent = nullptr);

    // Refills the choice from the pairs and keeps the current choice while it is still present.
    void updateProfiles(const Profiles& profiles);
    Profiles profiles() const { return m_profiles; }
    QString currentProfileId() const { return m_currentId; }
    void setCurrentProfileId(const QString& id) { m_currentId = id; }

private:
    Profiles m_profiles;
    QString m_currentId;
};
