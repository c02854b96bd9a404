#pragma once

#include "baseeditor.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

#include <utility>

// Editors of the open, close, website, sound, navigation, status-key and inspector actions.
#include "jseditor.h"
#include "navigotoeditor.h"
#include "naviswitcheditor.h"
#include "soundplayeditor.h"
#include "systemcloseeditor.h"
#include "systemopeneditor.h"
#include "systemsmallwindowseditor.h"
#include "systemwebsiteeditor.h"

// The editor classes of the action kinds, each built by the main window with the window as its
// parent. They share the base editor's header, signals and set-up calls.

class ObsStudioEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemTextEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemHotkeyEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemKnobHotkeyEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemMultiMediaEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemKnobMediaEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemHotkeySwitchEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class ActionDelayEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class DialSystemHotkeyEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};

class SystemDialComboEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;
};


// The editor of folders and containers of child actions; it asks to open the container.
class MultiAndChildActionEditor : public BaseEditor
{
    Q_OBJECT
public:
    using BaseEditor::BaseEditor;

signals:
    void ReqEnter();
};

