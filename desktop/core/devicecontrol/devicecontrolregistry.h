#pragma once

#include "decktypes.h"

#include <QList>
#include <QMap>
#include <QString>

// The number a device reports for one of its control entries: 0-13 the keys of the Q310 family,
// 15-19 the extra controls of Q310X, 1001-1012 the dial, 3000-6005 the accessories.
enum DeckID : qint32 {
    DECK_ID_NONE = -1,
    DECK_ID_DIAL_KNOB_PRESS = 1007,
    DECK_ID_DIAL_KNOB_ROTATE_LEFT = 1009,
    DECK_ID_DIAL_KNOB_ROTATE_RIGHT = 1010,
    DECK_ID_DIAL_KNOB_HOLD_LEFT = 1011,
    DECK_ID_DIAL_KNOB_HOLD_RIGHT = 1012,
};

// One control entry of one model.
struct DeviceControlDescriptor
{
    QString deviceType;
    int position = -1;  // index the device reports for this entry
    DeckID deckId = DECK_ID_NONE;
    DeckControl control = static_cast<DeckControl>(0);
    DeckKeyType keyType = KEY_TYPE_NONE;
    QString beanType;   // "Keypad" or "Encoder"
    QString subAction;  // knob sub-action; empty for keys and buttons
    int row = -1;
    int column = -1;
    int layoutPos = -1;  // place among the encoder screens of feedback layouts
    bool comboCapable = false;
    bool primary = true;  // the control's own slot; knob rotations and holds are not
    QString normalIcon;
    QString selectedIcon;
    QString unconfiguredIcon;

    // Position string "%1_%2" (column, row), the same that action items use.
    QString getKey() const;
};

// Raw input of one device event.
struct DeviceInput
{
    int position = -1;
    int kind = -1;  // 1 key report, 2 knob report, negative when the caller has none
    int value = 0;
};

class DeviceControlRegistry;
using DeckKeyEventResolver = DeckKeyEvent (*)(const DeviceControlRegistry& registry,
                                              const QString& type, const DeviceInput& input);

struct DeviceTypeDescriptor
{
    QString type;
    QList<DeviceControlDescriptor> controls;
    DeckKeyEventResolver resolver = nullptr;
};

// Process-wide, read-only table of the physical controls of every supported model. Filled once on
// first use and never changed, so lookups need no lock and may run on any thread.
class DeviceControlRegistry
{
public:
    static const QString SubActionPress;
    static const QString SubActionRotateLeft;
    static const QString SubActionRotateRight;
    static const QString SubActionHoldLeft;
    static const QString SubActionHoldRight;

    static const DeviceControlRegistry& instance();

    // Maps any text naming a model (case-insensitive, anywhere in the text) to its type key;
    // a text naming none comes back unchanged.
    static QString normalizeDeviceType(const QString& type);

    // Entries of the type; of every type in ascending key order when the type is empty.
    QList<DeviceControlDescriptor> controls(const QString& type) const;
    QList<DeviceControlDescriptor> allControls() const;
    QList<DeviceControlDescriptor> controlsByBeanType(const QString& type,
                                                      const QString& beanType) const;
    DeviceTypeDescriptor typeDescriptor(const QString& type) const;

    bool findByPosition(const QString& type, int position, DeviceControlDescriptor* out = nullptr) const;
    bool findByGridPosition(const QString& type, int row, int column,
                            DeviceControlDescriptor* out = nullptr) const;
    bool findByDeckId(DeckID deckId, DeviceControlDescriptor* out = nullptr) const;
    // The press entry of a knob, the only entry of a key; every type when the type is empty.
    bool findByControl(const QString& type, DeckControl control,
                       DeviceControlDescriptor* out = nullptr) const;
    bool findBySubAction(const QString& type, DeckControl control, const QString& subAction,
                         DeviceControlDescriptor* out = nullptr) const;
    bool isKnobControl(const QString& type, DeckControl control) const;
    bool isDeviceControl(const QString& type, DeckControl control) const;

    // Turns a raw event into a DeckKeyEvent with the model's resolver; the no-event result
    // (type -1, status -1) when the model has none.
    DeckKeyEvent keyEventFromInput(const QString& type, int position, int kind, int value) const;

    int deckIdFromPosition(const QString& type, int position) const;
    int controlFromPosition(const QString& type, int position) const;
    int keyTypeFromPosition(const QString& type, int position) const;
    int controlFromDeckId(DeckID deckId) const;
    int keyTypeFromDeckId(DeckID deckId) const;
    int deckIdFromControl(const QString& type, DeckControl control) const;
    int deckIdFromControl(DeckControl control) const;
    int positionFromControl(const QString& type, DeckControl control) const;
    int positionFromControl(DeckControl control) const;
    int positionFromDeckId(const QString& type, DeckID deckId) const;
    int dialPositionFromControl(DeckControl control) const;
    int layoutPosFromControl(const QString& type, DeckControl control) const;

    DeviceControlRegistry(const DeviceControlRegistry&) = delete;
    DeviceControlRegistry& operator=(const DeviceControlRegistry&) = delete;

private:
    DeviceControlRegistry();

    void registerBuiltIns();
    void registerDial();
    void registerQ310();
    void registerQ310X();
    void registerKevraKey();
    void registerKevraTalk();
    void registerKevraRing();
    void registerTurnlet();

    void add(const DeviceControlDescriptor& descriptor);
    void registerDeviceType(const QString& type, DeckKeyEventResolver resolver);

    QMap<QString, DeviceTypeDescriptor> m_types;
};

// Resolvers kept per model (see keyEventFromInput).
DeckKeyEvent resolvePositionCodedKeyEvent(const DeviceControlRegistry& registry,
                                          const QString& type, const DeviceInput& input);
DeckKeyEvent resolveQ310XKeyEvent(const DeviceControlRegistry& registry, const QString& type,
                                  const DeviceInput& input);

// Lookups of the dial and accessory event path, on the process-wide registry.
namespace Deck {
DeckControl GetControlFromID(DeckID deckId);
DeckControl GetControlFromDevice(const QString& type, int position);
DeckKeyType getDeckKeyType(const QString& type, int position);
int GetDeviceIDFromControl(const QString& type, DeckControl control);
DeckControl GetControlFromQ310Pos(int position);
}
