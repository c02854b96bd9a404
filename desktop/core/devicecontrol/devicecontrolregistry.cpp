#include "devicecontrolregistry.h"

#include <algorithm>
#include <iterator>

namespace {
const QString kBeanKeypad = QStringLiteral("Keypad");
const QString kBeanEncoder = QStringLiteral("Encoder");

const QString kDeviceQ310 = QStringLiteral("Q310");
const QString kDeviceQ310H = QStringLiteral("Q310H");
const QString kDeviceQ310X = QStringLiteral("Q310X");
const QString kDeviceDial = QStringLiteral("Dial");
const QString kDeviceTurnlet = QStringLiteral("Q150N");
const QString kDeviceKevraKey = QStringLiteral("NQ705");
const QString kDeviceKevraTalk = QStringLiteral("NQ704");
const QString kDeviceKevraRing = QStringLiteral("NQ703");

const QString kDialUnconfigured = QStringLiteral(":/resource/dial_icon_unconfigure.svg");
const QString kQ310XBtnNormal = QStringLiteral(":/TaveloDeck/resource/Q310X/Q310X_Btn_normal.png");
const QString kQ310XBtnSelected = QStringLiteral(":/TaveloDeck/resource/Q310X/Q310X_Btn_selected.png");
const QString kQ310XKnobNormal = QStringLiteral(":/TaveloDeck/resource/Q310X/Q310X_Knob_normal.png");
const QString kQ310XKnobSelected = QStringLiteral(":/TaveloDeck/resource/Q310X/Q310X_Knob_selected.png");

DeckControl toControl(int value) { return static_cast<DeckControl>(value); }

DeviceControlDescriptor entry(const QString& type, int position, int deckId, int control,
                              int keyType, const QString& beanType, const QString& subAction,
                              int row, int column)
{
    DeviceControlDescriptor d;
    d.deviceType = type;
    d.position = position;
    d.deckId = static_cast<DeckID>(deckId);
    d.control = toControl(control);
    d.keyType = static_cast<DeckKeyType>(keyType);
    d.beanType = beanType;
    d.subAction = subAction;
    d.row = row;
    d.column = column;
    return d;
}

DeckKeyEvent makeEvent(int type, int status, bool isFlowItem)
{
    DeckKeyEvent event;
    event.type = static_cast<DeckKeyType>(type);
    event.status = static_cast<DeckKeyStatus>(status);
    event.isFlowItem = isFlowItem;
    return event;
}

DeckKeyEvent noEvent() { return makeEvent(KEY_TYPE_NONE, KEY_STATUS_INVALID, false); }

int statusFromValue(int value) { return value < 0 ? -1 : (value == 0 ? 0 : 1); }
}  // namespace

const QString DeviceControlRegistry::SubActionPress = QStringLiteral("knob_press");
const QString DeviceControlRegistry::SubActionRotateLeft = QStringLiteral("knob_rotate_left");
const QString DeviceControlRegistry::SubActionRotateRight = QStringLiteral("knob_rotate_right");
const QString DeviceControlRegistry::SubActionHoldLeft = QStringLiteral("knob_hold_left");
const QString DeviceControlRegistry::SubActionHoldRight = QStringLiteral("knob_hold_right");

QString DeviceControlDescriptor::getKey() const
{
    return QStringLiteral("%1_%2").arg(column).arg(row);
}

const DeviceControlRegistry& DeviceControlRegistry::instance()
{
    static const DeviceControlRegistry registry;
    return registry;
}

DeviceControlRegistry::DeviceControlRegistry()
{
    registerBuiltIns();
}

void DeviceControlRegistry::registerBuiltIns()
{
    // Q310X copies the Q310 entries, so Q310 must be registered before it.
    registerDial();
    registerQ310();
    registerQ310X();
    registerKevraKey();
    registerKevraTalk();
    registerKevraRing();
    registerTurnlet();
}

void DeviceControlRegistry::registerDial()
{
    registerDeviceType(kDeviceDial, &resolvePositionCodedKeyEvent);
    struct Row { int pos; int control; int keyType; int row; int column; const char* normal; const char* selected; };
    const Row rows[] = {
        {1, 101, 0, 0, 0, ":/resource/dial_top_left_button.png", ":/resource/dial_top_left_button_selected.png"},
        {2, 102, 0, 0, 1, ":/resource/dial_top_middle_button.png", ":/resource/dial_top_middle_button_selected.png"},
        {3, 103, 0, 0, 2, ":/resource/dial_top_right_button.png", ":/resource/dial_top_right_button_selected.png"},
        {4, 104, 0, 1, 0, ":/resource/dial_left_side_button_top.png", ":/resource/dial_left_side_button_top_selected.png"},
        {5, 106, 0, 1, 1, ":/resource/dial_right_side_top.png", ":/resource/dial_right_side_button_top_selected.png"},
        {6, 105, 0, 1, 2, ":/resource/dial_left_side_button_bottom.png", ":/resource/dial_left_side_button_bottom_selected.png"},
        {7, 108, 1, 2, 0, ":/resource/dial_knob.png", ":/resource/dial_knob_selected.png"},
        {8, 107, 0, 2, 1, ":/resource/dial_right_side_bottom.png", ":/resource/dial_right_side_button_bottom_selected.png"},
    };
    for (const Row& r : rows) {
        const bool knob = r.keyType == KEY_TYPE_KNOB_PRESS;
        DeviceControlDescriptor d = entry(kDeviceDial, r.pos, 1000 + r.pos, r.control, r.keyType,
                                          knob ? kBeanEncoder : kBeanKeypad,
                                          knob ? SubActionPress : QString(), r.row, r.column);
        d.comboCapable = !knob;
        d.normalIcon = QString::fromLatin1(r.normal);
        d.selectedIcon = QString::fromLatin1(r.selected);
        d.unconfiguredIcon = kDialUnconfigured;
        add(d);
    }
    const QString knobSubActions[] = {SubActionRotateLeft, SubActionRotateRight, SubActionHoldLeft,
                                      SubActionHoldRight};
    for (int i = 0; i < 4; ++i) {
        DeviceControlDescriptor d = entry(kDeviceDial, 9 + i, 1009 + i, DECK_DIAL_KNOB, 2 + i,
                                          kBeanEncoder, knobSubActions[i], 2, 0);
        d.primary = false;
        add(d);
    }
}

void DeviceControlRegistry::registerQ310()
{
    registerDeviceType(kDeviceQ310, &resolvePositionCodedKeyEvent);
    registerDeviceType(kDeviceQ310H, &resolvePositionCodedKeyEvent);
    for (int pos = 0; pos <= 13; ++pos) {
        const int control = pos == 13 ? 13 : 2;
        add(entry(kDeviceQ310, pos, pos, control, KEY_TYPE_KEY, kBeanKeypad, QString(), pos / 5, pos % 5));
        add(entry(kDeviceQ310H, pos, pos, control, KEY_TYPE_KEY, kBeanKeypad, QString(), pos / 5, pos % 5));
    }
}

void DeviceControlRegistry::registerQ310X()
{
    registerDeviceType(kDeviceQ310X, &resolveQ310XKeyEvent);
    const QList<DeviceControlDescriptor> base = controls(kDeviceQ310);
    for (DeviceControlDescriptor d : base) {
        d.deviceType = kDeviceQ310X;
        add(d);
    }
    for (int i = 0; i < 2; ++i) {
        DeviceControlDescriptor d = entry(kDeviceQ310X, 15 + i, 15 + i, DECK_Q310X_BTN1 + i,
                                          KEY_TYPE_KEY, kBeanKeypad, QString(), 3, i);
        d.normalIcon = kQ310XBtnNormal;
        d.selectedIcon = kQ310XBtnSelected;
        add(d);
    }
    for (int i = 0; i < 3; ++i) {
        DeviceControlDescriptor d = entry(kDeviceQ310X, 17 + i, 17 + i, DECK_Q310X_KNOB1 + i,
                                          KEY_TYPE_KNOB_PRESS, kBeanEncoder, SubActionPress, 3, 2 + i);
        d.layoutPos = i;
        d.normalIcon = kQ310XKnobNormal;
        d.selectedIcon = kQ310XKnobSelected;
        add(d);
    }
}

void DeviceControlRegistry::registerKevraKey()
{
    registerDeviceType(kDeviceKevraKey, &resolvePositionCodedKeyEvent);
    add(entry(kDeviceKevraKey, 3, 3000, 10001, KEY_TYPE_KNOB_PRESS, kBeanEncoder, SubActionPress, 3, 0));
    DeviceControlDescriptor right = entry(kDeviceKevraKey, 4, 3001, 10001, KEY_TYPE_KNOB_RIGHT,
                                          kBeanEncoder, SubActionRotateRight, 3, 0);
    right.primary = false;
    add(right);
    DeviceControlDescriptor left = entry(kDeviceKevraKey, 5, 3002, 10001, KEY_TYPE_KNOB_LEFT,
                                         kBeanEncoder, SubActionRotateLeft, 3, 0);
    left.primary = false;
    add(left);
    for (int i = 0; i < 3; ++i)
        add(entry(kDeviceKevraKey, i, 3005 + i, 10002 + i, KEY_TYPE_KEY, kBeanKeypad, QString(), i, 0));
}

void DeviceControlRegistry::registerKevraTalk()
{
    registerDeviceType(kDeviceKevraTalk, &resolvePositionCodedKeyEvent);
    add(entry(kDeviceKevraTalk, 2, 4000, 11001, KEY_TYPE_KEY, kBeanKeypad, QString(), 0, 0));
    add(entry(kDeviceKevraTalk, 1, 4001, 11002, KEY_TYPE_KEY, kBeanKeypad, QString(), 1, 0));
}

void DeviceControlRegistry::registerKevraRing()
{
    registerDeviceType(kDeviceKevraRing, &resolvePositionCodedKeyEvent);
    for (int i = 0; i < 4; ++i)
        add(entry(kDeviceKevraRing, i, 5000 + i, 12001 + i, KEY_TYPE_KEY, kBeanKeypad, QString(), 0, i));
}

void DeviceControlRegistry::registerTurnlet()
{
    registerDeviceType(kDeviceTurnlet, &resolvePositionCodedKeyEvent);
    add(entry(kDeviceTurnlet, 0, 6005, 13002, KEY_TYPE_KEY, kBeanKeypad, QString(), 0, 0));
    add(entry(kDeviceTurnlet, 7, 6000, 13001, KEY_TYPE_KNOB_PRESS, kBeanEncoder, SubActionPress, 1, 0));
    const QString subActions[] = {SubActionRotateLeft, SubActionRotateRight, SubActionHoldLeft,
                                  SubActionHoldRight};
    for (int i = 0; i < 4; ++i) {
        DeviceControlDescriptor d = entry(kDeviceTurnlet, 9 + i, 6001 + i, 13001, 2 + i,
                                          kBeanEncoder, subActions[i], 1, 0);
        d.primary = false;
        add(d);
    }
}

void DeviceControlRegistry::add(const DeviceControlDescriptor& descriptor)
{
    const QString key = normalizeDeviceType(descriptor.deviceType);
    DeviceTypeDescriptor& type = m_types[key];
    type.type = key;
    type.controls.append(descriptor);
}

void DeviceControlRegistry::registerDeviceType(const QString& type, DeckKeyEventResolver resolver)
{
    const QString key = normalizeDeviceType(type);
    DeviceTypeDescriptor& descriptor = m_types[key];
    descriptor.type = key;
    descriptor.resolver = resolver;
}

QString DeviceControlRegistry::normalizeDeviceType(const QString& type)
{
    // Longer keys before their prefixes: "Q310X"/"Q310H" must win over "Q310".
    static const QString order[] = {kDeviceTurnlet, kDeviceDial, kDeviceKevraKey, kDeviceKevraTalk,
                                    kDeviceKevraRing, kDeviceQ310X, kDeviceQ310H, kDeviceQ310};
    for (const QString& key : order) {
        if (type.contains(key, Qt::CaseInsensitive))
            return key;
    }
    return type;
}

QList<DeviceControlDescriptor> DeviceControlRegistry::controls(const QString& type) const
{
    if (type.isEmpty()) {
        QList<DeviceControlDescriptor> all;
        for (auto it = m_types.cbegin(); it != m_types.cend(); ++it)
            all.append(it->controls);
        return all;
    }
    return m_types.value(normalizeDeviceType(type)).controls;
}

QList<DeviceControlDescriptor> DeviceControlRegistry::allControls() const
{
    return controls(QString());
}

QList<DeviceControlDescriptor> DeviceControlRegistry::controlsByBeanType(const QString& type,
                                                                         const QString& beanType) const
{
    QList<DeviceControlDescriptor> result;
    for (const DeviceControlDescriptor& d : controls(type)) {
        if (d.beanType == beanType)
            result.append(d);
    }
    return result;
}

DeviceTypeDescriptor DeviceControlRegistry::typeDescriptor(const QString& type) const
{
    return m_types.value(normalizeDeviceType(type));
}

bool DeviceControlRegistry::findByPosition(const QString& type, int position,
                                           DeviceControlDescriptor* out) const
{
    for (const DeviceControlDescriptor& d : controls(type)) {
        if (d.position == position) {
            if (out)
                *out = d;
            return true;
        }
    }
    return false;
}

bool DeviceControlRegistry::findByGridPosition(const QString& type, int row, int column,
                                               DeviceControlDescriptor* out) const
{
    for (const DeviceControlDescriptor& d : controls(type)) {
        if (d.primary && d.row == row && d.column == column) {
            if (out)
                *out = d;
            return true;
        }
    }
    return false;
}

bool DeviceControlRegistry::findByDeckId(DeckID deckId, DeviceControlDescriptor* out) const
{
    for (const DeviceControlDescriptor& d : allControls()) {
        if (d.deckId == deckId) {
            if (out)
                *out = d;
            return true;
        }
    }
    return false;
}

bool DeviceControlRegistry::findByControl(const QString& type, DeckControl control,
                                          DeviceControlDescriptor* out) const
{
    // Walks the registered lists in place: every key press asks this for all types at once, and
    // joining the lists first cost more than the rest of the key's dispatch.
    const auto scan = [&](bool pressOnly) {
        const auto visit = [&](const QList<DeviceControlDescriptor>& list) {
            for (const DeviceControlDescriptor& d : list) {
                if (d.control == control
                    && (!pressOnly || d.subAction.isEmpty() || d.subAction == SubActionPress)) {
                    if (out)
                        *out = d;
                    return true;
                }
            }
            return false;
        };
        if (!type.isEmpty())
            return visit(m_types.value(normalizeDeviceType(type)).controls);
        for (auto it = m_types.cbegin(); it != m_types.cend(); ++it)
            if (visit(it->controls))
                return true;
        return false;
    };
    return scan(true) || scan(false);
}

bool DeviceControlRegistry::findBySubAction(const QString& type, DeckControl control,
                                            const QString& subAction,
                                            DeviceControlDescriptor* out) const
{
    const QString key = normalizeDeviceType(type);
    for (const DeviceControlDescriptor& d : controls(key)) {
        if (d.control == control && d.subAction == subAction) {
            if (out)
                *out = d;
            return true;
        }
    }
    // The knobs of Q310X report every event at their press position, so their rotations and
    // holds are the press entry under another sub-action name.
    static const QString knobNames[] = {SubActionPress, SubActionRotateLeft, SubActionRotateRight,
                                        SubActionHoldLeft, SubActionHoldRight};
    if (key != kDeviceQ310X || std::find(std::begin(knobNames), std::end(knobNames), subAction)
                                   == std::end(knobNames))
        return false;
    DeviceControlDescriptor press;
    if (!findByControl(key, control, &press) || !isKnobControl(key, control))
        return false;
    press.subAction = subAction;
    if (out)
        *out = press;
    return true;
}

bool DeviceControlRegistry::isKnobControl(const QString& type, DeckControl control) const
{
    DeviceControlDescriptor d;
    if (!findByControl(type, control, &d))
        return false;
    return d.beanType == kBeanEncoder || (d.keyType >= 1 && d.keyType <= 5);
}

bool DeviceControlRegistry::isDeviceControl(const QString& type, DeckControl control) const
{
    return findByControl(type, control);
}

DeckKeyEvent DeviceControlRegistry::keyEventFromInput(const QString& type, int position, int kind,
                                                      int value) const
{
    const QString key = normalizeDeviceType(type);
    const DeviceTypeDescriptor descriptor = m_types.value(key);
    if (!descriptor.resolver)
        return noEvent();
    DeviceInput input;
    input.position = position;
    input.kind = kind;
    input.value = value;
    return descriptor.resolver(*this, key, input);
}

int DeviceControlRegistry::deckIdFromPosition(const QString& type, int position) const
{
    DeviceControlDescriptor d;
    return findByPosition(type, position, &d) ? d.deckId : -1;
}

int DeviceControlRegistry::controlFromPosition(const QString& type, int position) const
{
    DeviceControlDescriptor d;
    return findByPosition(type, position, &d) ? d.control : 0;
}

int DeviceControlRegistry::keyTypeFromPosition(const QString& type, int position) const
{
    DeviceControlDescriptor d;
    return findByPosition(type, position, &d) ? d.keyType : -1;
}

int DeviceControlRegistry::controlFromDeckId(DeckID deckId) const
{
    DeviceControlDescriptor d;
    return findByDeckId(deckId, &d) ? d.control : 0;
}

int DeviceControlRegistry::keyTypeFromDeckId(DeckID deckId) const
{
    DeviceControlDescriptor d;
    return findByDeckId(deckId, &d) ? d.keyType : -1;
}

int DeviceControlRegistry::deckIdFromControl(const QString& type, DeckControl control) const
{
    DeviceControlDescriptor d;
    return findByControl(type, control, &d) ? d.deckId : -1;
}

int DeviceControlRegistry::deckIdFromControl(DeckControl control) const
{
    DeviceControlDescriptor d;
    return findByControl(QString(), control, &d) ? d.deckId : -1;
}

int DeviceControlRegistry::positionFromControl(const QString& type, DeckControl control) const
{
    DeviceControlDescriptor d;
    return findByControl(type, control, &d) ? d.position : -1;
}

int DeviceControlRegistry::positionFromControl(DeckControl control) const
{
    DeviceControlDescriptor d;
    return findByControl(QString(), control, &d) ? d.position : -1;
}

int DeviceControlRegistry::positionFromDeckId(const QString& type, DeckID deckId) const
{
    for (const DeviceControlDescriptor& d : controls(type)) {
        if (d.deckId == deckId)
            return d.position;
    }
    DeviceControlDescriptor d;
    return findByDeckId(deckId, &d) ? d.position : -1;
}

int DeviceControlRegistry::dialPositionFromControl(DeckControl control) const
{
    DeviceControlDescriptor d;
    if (!findByControl(kDeviceDial, control, &d) || d.position < 1)
        return -1;
    return d.position - 1;
}

int DeviceControlRegistry::layoutPosFromControl(const QString& type, DeckControl control) const
{
    DeviceControlDescriptor d;
    return findByControl(type, control, &d) ? d.layoutPos : -1;
}

DeckKeyEvent resolvePositionCodedKeyEvent(const DeviceControlRegistry& registry, const QString& type,
                                          const DeviceInput& input)
{
    DeviceControlDescriptor d;
    if (!registry.findByPosition(type, input.position, &d))
        return noEvent();
    if (d.keyType >= KEY_TYPE_KNOB_LEFT && d.keyType <= KEY_TYPE_KNOB_HOLD_RIGHT)
        return makeEvent(d.keyType, KEY_STATUS_PRESSED, true);
    return makeEvent(d.keyType, statusFromValue(input.value), false);
}

DeckKeyEvent resolveQ310XKeyEvent(const DeviceControlRegistry& registry, const QString& type,
                                  const DeviceInput& input)
{
    DeviceControlDescriptor d;
    if (!registry.findByPosition(type, input.position, &d))
        return noEvent();
    if (input.kind == 1)
        return makeEvent(KEY_TYPE_KEY, statusFromValue(input.value), false);
    if (input.kind < 0)
        return resolvePositionCodedKeyEvent(registry, type, input);
    if (input.kind == 2 && registry.isKnobControl(type, d.control)) {
        switch (input.value) {
        case 0: return makeEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_RELEASED, false);
        case 1: return makeEvent(KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED, false);
        case 2:
        case 3:
        case 4:
        case 5: return makeEvent(input.value, KEY_STATUS_PRESSED, true);
        default: return noEvent();
        }
    }
    return noEvent();
}

namespace Deck {
DeckControl GetControlFromID(DeckID deckId)
{
    return toControl(DeviceControlRegistry::instance().controlFromDeckId(deckId));
}

DeckControl GetControlFromDevice(const QString& type, int position)
{
    return toControl(DeviceControlRegistry::instance().controlFromPosition(type, position));
}

DeckKeyType getDeckKeyType(const QString& type, int position)
{
    return static_cast<DeckKeyType>(DeviceControlRegistry::instance().keyTypeFromPosition(type, position));
}

int GetDeviceIDFromControl(const QString& type, DeckControl control)
{
    DeviceControlDescriptor d;
    return DeviceControlRegistry::instance().findByControl(type, control, &d) ? d.position : -1;
}

DeckControl GetControlFromQ310Pos(int position)
{
    return toControl(DeviceControlRegistry::instance().controlFromPosition(kDeviceDial, position + 1));
}
}  // namespace Deck
