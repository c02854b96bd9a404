#pragma once

// Shared vocabulary for device input and device identity. QtCore only, so protocol code and
// every subsystem can include it.

#include <QDebug>
#include <QMap>
#include <QMetaType>
#include <QString>

// What happened at a control.
enum DeckKeyType : qint32 {
    KEY_TYPE_NONE = -1,            // no event: the input has no conversion
    KEY_TYPE_KEY = 0,              // press or release of a plain key or button
    KEY_TYPE_KNOB_PRESS = 1,       // knob press or release
    KEY_TYPE_KNOB_LEFT = 2,        // knob rotated left
    KEY_TYPE_KNOB_RIGHT = 3,       // knob rotated right
    KEY_TYPE_KNOB_HOLD_LEFT = 4,   // knob rotated left while held down
    KEY_TYPE_KNOB_HOLD_RIGHT = 5,  // knob rotated right while held down
};

enum DeckKeyStatus : qint32 {
    KEY_STATUS_INVALID = -1,  // produced by the control registry for a negative raw value
    KEY_STATUS_RELEASED = 0,
    KEY_STATUS_PRESSED = 1,
};

// Number of one physical control. Only the values below have names here; the others (2 for
// ordinary keys, 13 for the wide status key, the accessory ranges) belong to the control registry.
enum DeckControl : qint32 {
    DECK_Q310X_BTN1 = 16,
    DECK_Q310X_BTN2 = 17,
    DECK_Q310X_KNOB1 = 18,
    DECK_Q310X_KNOB2 = 19,
    DECK_Q310X_KNOB3 = 20,
    DECK_DIAL_TL = 101,
    DECK_DIAL_TM = 102,
    DECK_DIAL_TR = 103,
    DECK_DIAL_LS1 = 104,
    DECK_DIAL_LS2 = 105,
    DECK_DIAL_RS1 = 106,
    DECK_DIAL_RS2 = 107,
    DECK_DIAL_KNOB = 108,
};

// Kind of on-screen element that represents a control in the device board view.
enum DeckElement : qint32 {
    ELEMENT_DIAL_BUTTON = 3,
    ELEMENT_DIAL_INDICATOR = 4,
    ELEMENT_DIAL_LABEL = 5,
    ELEMENT_Q310X_CONTROL = 6,
    ELEMENT_Q310X_LABEL = 8,
};

enum KnobDirection : qint32 {
    KNOB_DIRECTION_NONE = 0,
    KNOB_DIRECTION_LEFT = 1,
    KNOB_DIRECTION_RIGHT = 2,
};

// The event handed from device input through dispatch to actions and plug-ins; copied by value.
struct DeckKeyEvent
{
    DeckKeyType type = KEY_TYPE_KEY;
    DeckKeyStatus status = KEY_STATUS_PRESSED;
    bool isFlowItem = false;  // every knob rotation, and events handed to children of multi-actions

    QString toString() const;

    friend bool operator==(const DeckKeyEvent &a, const DeckKeyEvent &b)
    {
        return a.type == b.type && a.status == b.status && a.isFlowItem == b.isFlowItem;
    }
    friend bool operator!=(const DeckKeyEvent &a, const DeckKeyEvent &b) { return !(a == b); }
};

QDebug operator<<(QDebug debug, const DeckKeyEvent &event);

Q_DECLARE_METATYPE(DeckControl)
Q_DECLARE_METATYPE(DeckElement)
Q_DECLARE_METATYPE(DeckKeyType)
Q_DECLARE_METATYPE(DeckKeyStatus)
Q_DECLARE_METATYPE(KnobDirection)
Q_DECLARE_METATYPE(DeckKeyEvent)

// Interface language -> the hyphenated form web pages and services take as language parameter.
// Only its keys are interface languages.
inline const QMap<QString, QString> LOCALE_FORMAT_MAP = {
    {QStringLiteral("zh_HK"), QStringLiteral("zh-HK")},
    {QStringLiteral("zh_CN"), QStringLiteral("zh-CN")},
    {QStringLiteral("de_DE"), QStringLiteral("de-DE")},
    {QStringLiteral("ja_JP"), QStringLiteral("ja-JP")},
    {QStringLiteral("en_US"), QStringLiteral("en-US")},
    {QStringLiteral("pt_PT"), QStringLiteral("pt-PT")},
    {QStringLiteral("es_ES"), QStringLiteral("es-ES")},
    {QStringLiteral("ko_KR"), QStringLiteral("ko-KR")},
};

// Model code -> display name in device lists and menus.
inline const QMap<QString, QString> DeviceName_FORMAT_MAP = {
    {QStringLiteral("Q310"), QStringLiteral("Deck")},
    {QStringLiteral("Q310H"), QStringLiteral("Deck Berth")},
    {QStringLiteral("Q310X"), QStringLiteral("Corvane Deck")},
    {QStringLiteral("Dial"), QStringLiteral("Tavelo Dial")},
    {QStringLiteral("WM415"), QStringLiteral("WM415")},
    {QStringLiteral("NQ705"), QStringLiteral("Kevra Key")},
    {QStringLiteral("NQ704"), QStringLiteral("KevraTalk")},
    {QStringLiteral("NQ703"), QStringLiteral("KevraRing")},
    {QStringLiteral("Q150N"), QStringLiteral("Turnlet")},
    {QStringLiteral("NQ705-X"), QStringLiteral("Kevra Key")},
    {QStringLiteral("NQ705-B"), QStringLiteral("Kevra Key")},
};

// Product code -> model code. Readers take the product code as the four characters from index 5
// of a serial, so the keys are four characters long.
inline const QMap<QString, QString> DeviceType_FORMAT_MAP = {
    {QStringLiteral("QZ31"), QStringLiteral("Q310")},
    {QStringLiteral("QZ32"), QStringLiteral("Q310H")},
    {QStringLiteral("QZ33"), QStringLiteral("Q310X")},
    {QStringLiteral("QZ34"), QStringLiteral("Dial")},
    {QStringLiteral("QZ35"), QStringLiteral("WM415")},
    {QStringLiteral("QZ36"), QStringLiteral("NQ705")},
    {QStringLiteral("QZ37"), QStringLiteral("NQ704")},
    {QStringLiteral("QZ38"), QStringLiteral("NQ703")},
    {QStringLiteral("QZ39"), QStringLiteral("Q150N")},
    {QStringLiteral("QZ40"), QStringLiteral("NQ705-X")},
    {QStringLiteral("QZ41"), QStringLiteral("Dial")},
    {QStringLiteral("QZ42"), QStringLiteral("NQ705-B")},
};

namespace DeckTypes {
// Registers the types above under their own names; idempotent. Runs during static
// initialisation of every file that includes this header, so it is done before main.
int registerMetaTypes();
inline const int s_metaTypesRegistered = registerMetaTypes();
}
