/*
 * Holds the record behind a board element and answers questions about it: what its current state
 * shows, which hotkeys it uses, and which kind of control or action it is. The control questions
 * depend on m_control and the action questions on m_actionUuid, so no separate type field has to
 * be kept in step. Copying and assignment share one field-by-field routine, because QObject itself
 * cannot be copied. toConfigJson() turns the action part into its stored form, while
 * clearActionData() empties that part and keeps the record's place on the board.
 */
#include "baseinfo.h"

#include "controlservices.h"
#include "dinfohelper.h"
#include "knobactionparam.h"
#include "pageconfig.h"

namespace {
// These ids are compared exactly with m_actionUuid, which is also written out as "Action".
// Changing one here would stop stored actions from being recognised.
const QString kDialCombo = QStringLiteral("com.tavelo.dial.system.combo");

const QString kRoutine = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine");
const QString kRandom = QStringLiteral("com.tavelo.tavelodeck.multiactions.random");
const QString kRoutine2 = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");
const QString kKeyLogicCombo = QStringLiteral("com.tavelo.tavelodeck.keylogic.combo");
const QString kKeyLogicTrigger = QStringLiteral("com.tavelo.tavelodeck.keylogic.trigger");
const QString kPopPreset = QStringLiteral("com.tavelo.deck.popkey.preset");
const QString kPopPop = QStringLiteral("com.tavelo.deck.popkey.pop");

// Both ends belong to the range: with 10000 to 10004, control 10004 matches and 10005 does not.
bool controlIn(DeckControl control, int from, int to)
{
    return control >= from && control <= to;
}
}  // namespace

BaseInfo::BaseInfo()
    : QObject(nullptr)
{
}

BaseInfo::BaseInfo(QObject*)
    : QObject(nullptr)
{
}

// The QObject part starts new, so signal connections and the object name are not taken over.
// assignFrom() copies the board flags as well, which is why they are reset after it and not
// before.
BaseInfo::BaseInfo(const BaseInfo& other)
    : QObject(nullptr)
{
    assignFrom(other);
    // A copy is a new board element: it is not shown selected, hidden or disabled.
    m_visible = true;
    m_selected = false;
    m_enabled = true;
}

// Unlike the copy constructor, assignment keeps the source's board flags: assigning a selected
// record makes the target selected too. The target's own QObject connections stay as they are.
BaseInfo& BaseInfo::operator=(const BaseInfo& other)
{
    if (this != &other)
        assignFrom(other);
    return *this;
}

BaseInfo::~BaseInfo() = default;

// Copy constructor and assignment both rely on this list. A new data field must be added here, or
// copies silently lose it.
void BaseInfo::assignFrom(const BaseInfo& other)
{
    m_control = other.m_control;
    m_visible = other.m_visible;
    m_selected = other.m_selected;
    m_enabled = other.m_enabled;
    m_actionParam = other.m_actionParam;
    m_viewParam = other.m_viewParam;
    m_actionUuid = other.m_actionUuid;
    m_actionId = other.m_actionId;
    m_name = other.m_name;
    m_column = other.m_column;
    m_row = other.m_row;
    m_state = other.m_state;
    m_overrideState = other.m_overrideState;
    m_linkedTitle = other.m_linkedTitle;
    m_beanType = other.m_beanType;
    m_deviceSn = other.m_deviceSn;
    m_profile = other.m_profile;
    m_profileDir = other.m_profileDir;
    m_pageUuid = other.m_pageUuid;
    m_parentPageUuid = other.m_parentPageUuid;
    m_pageIndex = other.m_pageIndex;
    m_title = other.m_title;
    m_titleKind = other.m_titleKind;
    m_iconPath = other.m_iconPath;
    m_iconKind = other.m_iconKind;
    m_iconSource = other.m_iconSource;
    m_pixmap = other.m_pixmap;
    // Only the pointer is copied, so both records share one QMovie; stopping it or changing its
    // frame through one shows in the other.
    m_movie = other.m_movie;
    m_questionMark = other.m_questionMark;
    m_plugin = other.m_plugin;
}

void BaseInfo::clearProfile()
{
}

// Puts the fields back to the defaults given in the class, so the two places must be changed
// together. m_control, m_column, m_row, m_beanType and the device, profile and page fields are
// left alone, so the slot can take a new action in the same place.
void BaseInfo::clearActionData()
{
    m_visible = true;
    m_selected = false;
    m_enabled = true;
    m_actionParam = QJsonObject();
    m_viewParam = QJsonArray();
    m_actionUuid.clear();
    m_actionId.clear();
    m_name.clear();
    m_state = 0;
    // -1 stands for no override, because 0 is a usable state index.
    m_overrideState = -1;
    m_linkedTitle = true;
    m_title.clear();
    m_titleKind = 0;
    m_iconPath.clear();
    m_iconKind = 0;
    m_iconSource = 0;
    m_pixmap = QPixmap();
    // Gives up this record's reference only; the movie lives on while a copy still holds it.
    m_movie.reset();
    m_questionMark = false;
    m_plugin = QJsonObject();
}

void BaseInfo::removeAction()
{
    // Comes first, while the action fields are still filled, so that an override of this virtual
    // method can still read them.
    clearProfile();
    clearActionData();
}

QString BaseInfo::getSvgIconPath() const
{
    return ControlServices::catalogSvgIcon(m_actionUuid);
}

QString BaseInfo::stateViewString(const QString& key) const
{
    // Guards the array access: with two state objects the valid states are 0 and 1, and state 2
    // gives an empty string.
    if (m_state < 0 || m_state >= m_viewParam.size())
        return QString();
    // An entry that is not an object converts to an empty one, so it ends in the empty string as
    // well.
    const QJsonObject view = m_viewParam.at(m_state).toObject();
    return view.contains(key) ? view.value(key).toString() : QString();
}

QString BaseInfo::getConfigText() const
{
    return stateViewString(QStringLiteral("Text"));
}

QString BaseInfo::getConfigIconPath() const
{
    return stateViewString(QStringLiteral("Icon"));
}

QStringList BaseInfo::titlesInViewParam() const
{
    QStringList titles;
    // A position in the result is not a state index: states with "A", no "Text" and "B" give two
    // titles, and "B" is at 1 although its state is 2.
    for (const QJsonValue& state : m_viewParam) {
        const QJsonObject object = state.toObject();
        if (object.contains(QStringLiteral("Text")))
            titles.append(object.value(QStringLiteral("Text")).toString());
    }
    return titles;
}

QStringList BaseInfo::hotkeyInActionParam() const
{
    QStringList hotkeys;
    // An ordinary key has at most one hotkey. The dial combo is tested by its action id, because
    // it keeps its hotkeys in knob sub-actions even when the control is not a knob.
    if (!isKnobType() && m_actionUuid != kDialCombo) {
        const QString hotkey = m_actionParam.value(QStringLiteral("Hotkey")).toString();
        if (!hotkey.isEmpty())
            hotkeys.append(hotkey);
        return hotkeys;
    }
    const KnobActionParam2 knob = KnobActionParam2::fromJson(m_actionParam);
    for (auto it = knob.subActions.cbegin(); it != knob.subActions.cend(); ++it) {
        // Empty and repeated hotkeys are skipped: "Ctrl+C", "" and "Ctrl+C" give a single entry,
        // at the place where it was first met.
        if (!it->Hotkey.isEmpty() && !hotkeys.contains(it->Hotkey))
            hotkeys.append(it->Hotkey);
    }
    return hotkeys;
}

QJsonObject BaseInfo::toConfigJson() const
{
    // The action id decides whether a slot is filled; other fields left in the record are not
    // written without it.
    if (m_actionUuid.isEmpty())
        return QJsonObject();
    QJsonObject json;
    json.insert(QStringLiteral("Action"), m_actionUuid);
    json.insert(QStringLiteral("ActionID"), m_actionId);
    json.insert(QStringLiteral("LinkedTitle"), m_linkedTitle);
    json.insert(QStringLiteral("Name"), m_name);
    json.insert(QStringLiteral("State"), m_state);
    json.insert(QStringLiteral("ActionParam"), m_actionParam);
    json.insert(QStringLiteral("ViewParam"), m_viewParam);
    json.insert(QStringLiteral("Plugin"), m_plugin);
    // The key is left out when there is no override, while an override to state 0 is written.
    if (m_overrideState >= 0)
        json.insert(QStringLiteral("OverrideState"), m_overrideState);
    // Callers get the result of this last step, not the object assembled above.
    return actionConfigWithoutRuntimeState(json);
}

// The control questions from here on test number ranges, so a new control number needs its range
// widened before it is recognised.
bool BaseInfo::isKevraKeyType() const { return controlIn(m_control, 10000, 10004); }
bool BaseInfo::isKevraTalkType() const { return controlIn(m_control, 11000, 11002); }
bool BaseInfo::isKevraRingType() const { return controlIn(m_control, 12000, 12004); }
bool BaseInfo::isKevraDeviceType() const
{
    return isKevraKeyType() || isKevraTalkType() || isKevraRingType();
}
bool BaseInfo::isQ310XType() const { return controlIn(m_control, 15, 20); }
bool BaseInfo::isDialType() const { return controlIn(m_control, 100, 108); }
bool BaseInfo::isTurnletType() const { return controlIn(m_control, 13000, 13002); }
// Knobs are the exception: the answer comes from DInfoHelper and not from a range kept here.
bool BaseInfo::isKnobType() const { return DInfoHelper::isKnobType(m_control); }

// The tests are nested. Routine and random count as single and as multi-action, while routine2
// counts as multi-action only.
bool BaseInfo::isMultiAction() const { return isMultiActionForSingle() || isMultiActionForROUTIN2(); }
bool BaseInfo::isMultiActionForSingle() const { return isMultiActionForROUTIN() || isMultiActionForRANDOM(); }
bool BaseInfo::isMultiActionForROUTIN() const { return m_actionUuid == kRoutine; }
bool BaseInfo::isMultiActionForROUTIN2() const { return m_actionUuid == kRoutine2; }
bool BaseInfo::isMultiActionForRANDOM() const { return m_actionUuid == kRandom; }
bool BaseInfo::isFolderAction() const { return m_actionUuid == QLatin1String("com.tavelo.tavelodeck.page.folder"); }
bool BaseInfo::isSmallWindowAction() const { return m_actionUuid == QLatin1String("com.tavelo.tavelodeck.smallwindow.window"); }
bool BaseInfo::isPageIndicatorAction() const { return m_actionUuid == QLatin1String("com.tavelo.tavelodeck.page.indicator"); }
// Covers both key logic ids; the two tests below tell them apart.
bool BaseInfo::isKeyLogicAction() const { return isKeyLogicActionForCombo() || isKeyLogicActionForTrigger(); }
bool BaseInfo::isKeyLogicActionForCombo() const { return m_actionUuid == kKeyLogicCombo; }
bool BaseInfo::isKeyLogicActionForTrigger() const { return m_actionUuid == kKeyLogicTrigger; }
bool BaseInfo::isPopKeyAction() const { return m_actionUuid == kPopPreset || m_actionUuid == kPopPop; }
// Joins the multi-action, key logic and pop key tests, seven action ids in all. Folders are not
// among them, and a new action of this sort must be added to one of the three tests.
bool BaseInfo::isContainFlowItem() const { return isMultiAction() || isKeyLogicAction() || isPopKeyAction(); }
bool BaseInfo::isSwitchHotkey() const { return m_actionUuid == QLatin1String("com.tavelo.tavelodeck.system.switchhotkey"); }
// The same id sends hotkeyInActionParam() down its knob branch.
bool BaseInfo::isComboAction() const { return m_actionUuid == kDialCombo; }
