#include "itembeanprofile.h"

#include "itembeancommonutils.h"
#include "itembeanlog.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "neighbours/profilemanager.h"

#include <pendingwrites.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QSet>

#include <mutex>

namespace {

// The items whose debounced save has not run yet. The program's end writes them first of what it
// keeps to write, however the process ends: an item may be held to the end by a static store
// whose destructor an end at once never runs.
class PendingSaves
{
public:
    static PendingSaves& instance()
    {
        // Never destroyed: the end may flush it from an exit handler, after the statics went.
        static PendingSaves* saves = new PendingSaves;
        return *saves;
    }

    // Held while an item's pending save is taken or written: an item that goes on one thread waits
    // for its write on another. Recursive: the write takes the item out.
    std::recursive_mutex mutex;
    QSet<ItemBeanProfile*> items;

private:
    PendingSaves() : m_atEnd(PendingWrites::Stage::Edits, [this] { flush(); }) {}

    void flush()
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        // A page's items are built to write it, and need the application: the program's orderly
        // end writes them before the application goes.
        if (!items.isEmpty() && !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            qCWarning(lcItemBean) << "Edits of keys left after the application went are not written:" << items.size();
            return;
        }
        const QList<ItemBeanProfile*> due = items.values();
        for (ItemBeanProfile* item : due) {
            if (items.contains(item))
                item->flushPendingSave();
        }
    }

    PendingWrites::Registration m_atEnd;
};

} // namespace

static void initItemBeanResources()
{
    // The question-mark image lives in this static library's resources, which are only
    // linked in and registered when something calls for them.
    static const bool done = [] {
        Q_INIT_RESOURCE(itembean);
        return true;
    }();
    Q_UNUSED(done);
}

QString itemBeanRoutine2ChildKey(const QString& parentKey, int page, int index)
{
    return QStringLiteral("%1_p%2_%3").arg(parentKey).arg(page).arg(index);
}

ItemBeanProfile::ItemBeanProfile(QObject* parent)
    : BaseInfo(parent)
{
    initTimer();
}

ItemBeanProfile::ItemBeanProfile()
    : BaseInfo()
{
    initTimer();
}

ItemBeanProfile::ItemBeanProfile(const BaseInfo& base)
    : BaseInfo(base)
{
    initTimer();
}

ItemBeanProfile::ItemBeanProfile(const ItemBeanProfile& other)
    : BaseInfo(other)
{
    m_runtimeDefaultIcons.m_icons = other.m_runtimeDefaultIcons.m_icons;
    initTimer();
}

ItemBeanProfile& ItemBeanProfile::operator=(const ItemBeanProfile& other)
{
    if (this == &other)
        return *this;
    BaseInfo::operator=(other);
    m_runtimeDefaultIcons.m_icons = other.m_runtimeDefaultIcons.m_icons;
    return *this;
}

ItemBeanProfile::~ItemBeanProfile()
{
    // A parameter update still waiting for its debounced write must not be lost with the item.
    if (takePendingSave())
        ItemBeanProfile::updateProfileToLocalFile();
}

void ItemBeanProfile::flushPendingSave()
{
    if (takePendingSave())
        updateProfileToLocalFile();
}

void ItemBeanProfile::schedulePendingSave()
{
    PendingSaves& saves = PendingSaves::instance();
    {
        std::lock_guard<std::recursive_mutex> lock(saves.mutex);
        if (!m_savePending.exchange(true))
            saves.items.insert(this);
    }
    m_saveTimer.start();
}

bool ItemBeanProfile::takePendingSave()
{
    // An item that never had a save pending takes no lock as it goes.
    if (!m_savePending.load())
        return false;
    {
        PendingSaves& saves = PendingSaves::instance();
        std::lock_guard<std::recursive_mutex> lock(saves.mutex);
        if (!m_savePending.exchange(false))
            return false;
        saves.items.remove(this);
    }
    m_saveTimer.stop();
    return true;
}

void ItemBeanProfile::initTimer()
{
    initItemBeanResources();
    // Items are also built on worker threads (profile imports, a deck's first set-up) and then kept
    // by the profile store, which the application's thread uses and destroys. Left with the
    // worker's affinity, an item could not start its save timer from there, so a debounced write
    // was lost, and destroying it after the worker ended touched that thread's freed state.
    if (QCoreApplication *app = QCoreApplication::instance(); app && !parent() && thread() != app->thread()) {
        moveToThread(app->thread());
        m_saveTimer.moveToThread(app->thread());
    }
    m_saveTimer.setInterval(200);
    m_saveTimer.setSingleShot(false);
    disconnect(&m_saveTimer, &QTimer::timeout, this, &ItemBeanProfile::onSaveTimeout);
    connect(&m_saveTimer, &QTimer::timeout, this, &ItemBeanProfile::onSaveTimeout);
}

void ItemBeanProfile::onSaveTimeout()
{
    takePendingSave();
    m_saveTimer.stop();
    updateProfileToLocalFile();
}

void ItemBeanProfile::clearProfile()
{
    m_fileManager.clearProfile();
}

void ItemBeanProfile::updateProfileToLocalFile()
{
    qCDebug(lcItemBean) << "ItemBeanProfile::updateProfileToLocalFile";
    // An action without an instance id would be written as an empty record and vanish from
    // its page; it gets an id instead.
    if (!m_actionUuid.isEmpty() && m_actionId.isEmpty())
        m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
    ProfileManager::instance()->updateAction(m_deviceSn, m_profile, m_pageUuid, getKey(), m_beanType, toActionJson());
}

namespace {
// Decimal digits of value at out; returns the end.
char16_t* appendDecimal(char16_t* out, int value)
{
    char16_t digits[12];
    int count = 0;
    unsigned int rest = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[count++] = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *out++ = u'-';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}
}  // namespace

QString ItemBeanProfile::getKey() const
{
    // Asked several times on every key press: one buffer and one allocation.
    char16_t buffer[24];
    char16_t* end = appendDecimal(buffer, m_column);
    *end++ = u'_';
    end = appendDecimal(end, m_row);
    return QString(reinterpret_cast<const QChar*>(buffer), end - buffer);
}

void ItemBeanProfile::resetDefaultFont()
{
    if (isExecutableMultiFlowProfile())
        m_stateManager.resetDefaultFont(0);
    else
        m_stateManager.resetDefaultFont(normalizeConfigState(m_state));
}

void ItemBeanProfile::setViewParam(const QJsonArray& states)
{
    m_viewParam = removeMultiActionImageFromViewParam(states);
}

QJsonArray ItemBeanProfile::removeMultiActionImageFromViewParam(QJsonArray states)
{
    for (int i = 0; i < states.size(); ++i) {
        if (!states.at(i).isObject())
            continue;
        QJsonObject state = states.at(i).toObject();
        if (!state.contains(QStringLiteral("MultiActionImage")))
            continue;
        state.remove(QStringLiteral("MultiActionImage"));
        states.replace(i, state);
    }
    return states;
}

void ItemBeanProfile::clearOwnedResources()
{
    m_fileManager.clearProfile();
    m_runtimeDefaultIcons.clearAll();
}

void ItemBeanProfile::setQuestionMarkIcon(int state)
{
    const bool had = m_questionMark;
    m_stateManager.setQuestionMarkIcon(state);
    if (!had)
        emit sigSupportStateChanged(false, normalizeRuntimeState(state));
}

void ItemBeanProfile::resetIcon(int state)
{
    const bool had = m_questionMark;
    m_stateManager.resetIcon(state);
    if (had)
        emit sigSupportStateChanged(true, normalizeRuntimeState(state));
}

// Override states of multi-action children.

QList<QString> ItemBeanProfile::verrideStateNames() const
{
    if (!isExecutableMultiFlowProfile())
        return {};
    auto namesOf = [](const QJsonArray& list) {
        QList<QString> names;
        for (const QJsonValue& value : list) {
            if (!value.isObject() || !value.toObject().contains(QStringLiteral("Name")))
                return QList<QString>();
            names.append(value.toObject().value(QStringLiteral("Name")).toString());
        }
        return names;
    };
    const QJsonArray catalogue = PluginActionParameter::instance()->getActionTranslatedStates(m_actionUuid);
    const QList<QString> fromCatalogue = namesOf(catalogue);
    if (catalogue.size() == m_viewParam.size() && !fromCatalogue.isEmpty())
        return fromCatalogue;
    return namesOf(m_viewParam);
}

int ItemBeanProfile::normalizeVerrideState(int s) const
{
    const int count = verrideStateCount();
    if (count == 0)
        return qMax(s, 0);
    return qBound(0, s, count - 1);
}

int ItemBeanProfile::boundedVerrideState() const
{
    const int count = verrideStateCount();
    if (count == 0)
        return 0;
    return qMin(count - 1, qMax(m_overrideState, 0));
}

bool ItemBeanProfile::hasSelectableVerrideStates() const
{
    return verrideStateCount() > 1;
}

void ItemBeanProfile::afterVerrideStateChange(int oldState, bool save)
{
    emit sigIconUpdateRequested(oldState);
    updateFlowProfile();
    if (save)
        updateProfileToLocalFile();
}

void ItemBeanProfile::updateVerrideState(int state, bool save)
{
    const int old = m_overrideState;
    m_overrideState = normalizeVerrideState(state);
    if (m_overrideState != old)
        afterVerrideStateChange(old, save);
}

void ItemBeanProfile::ensureDefaultVerrideState(bool save)
{
    if (m_overrideState >= 0 || verrideStateCount() < 2)
        return;
    const int old = m_overrideState;
    m_overrideState = normalizeVerrideState(boundedVerrideState());
    afterVerrideStateChange(old, save);
}

// Display and editor rules.

int ItemBeanProfile::keyStateCount() const
{
    return m_viewParam.size() < 2 ? 1 : 2;
}

int ItemBeanProfile::editorSelectableStateCount() const
{
    return keyStateCount();
}

bool ItemBeanProfile::shouldShowEditorStateGroup() const
{
    return !isExecutableMultiFlowProfile() && m_viewParam.size() > 1;
}

int ItemBeanProfile::editorTitleState(int s) const
{
    return isExecutableMultiFlowProfile() ? 0 : normalizeConfigState(s);
}

int ItemBeanProfile::editorIconState(int s) const
{
    return isExecutableMultiFlowProfile() ? boundedVerrideState() : normalizeConfigState(s);
}

int ItemBeanProfile::multiActionDisplayState() const
{
    return isExecutableMultiFlowProfile() ? boundedVerrideState() : normalizeRuntimeState(m_state);
}

int ItemBeanProfile::editorDisplayState() const
{
    return isExecutableMultiFlowProfile() ? 0 : normalizeConfigState(m_state);
}

QString ItemBeanProfile::displayText(int s) const
{
    if (isExecutableMultiFlowProfile())
        return getText(0, true);
    return getText(normalizeRuntimeState(s), false);
}

QString ItemBeanProfile::editorDisplayText(int s) const
{
    return getText(isExecutableMultiFlowProfile() ? 0 : normalizeConfigState(s), true);
}

std::shared_ptr<ImageStruct> ItemBeanProfile::getMultiActionDisplayImage() const
{
    return getMultiActionListImage(isExecutableMultiFlowProfile() ? boundedVerrideState()
                                                                  : normalizeRuntimeState(m_state));
}
