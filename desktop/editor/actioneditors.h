#pragma once

// The editor classes of the action kinds, each built by the main window with the window as its
// parent. They share the base editor's header, signals and set-up calls.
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

#include "jseditor.h"
#include "navigotoeditor.h"
#include "naviswitcheditor.h"
#include "soundplayeditor.h"
#include "systemcloseeditor.h"
#include "systemopeneditor.h"
#include "systemsmallwindowseditor.h"
#include "systemwebsiteeditor.h"
