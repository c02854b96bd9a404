#include "itembeanstartingparam.h"

#include "dinfohelper.h"
#include "itembeancommonutils.h"
#include "knobactionparam.h"
#include "neighbours/profilemanager.h"

namespace ItemBeanStartingParam {
namespace {

const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kMultimedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
const QString kDialHotkey = QStringLiteral("com.tavelo.dial.system.hotkey");
const QString kDelay = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");

// A key's press does what the press of the knob's defaults does (play/pause).
QJsonObject withPressOf(const KnobActionParam2& knob, QJsonObject param, bool withFunction)
{
    const BaseKnobSubAction press = knob.subActions.value(KnobActionParam2::KNOB_PRESS);
    if (!param.contains(QStringLiteral("Hotkey")))
        param.insert(QStringLiteral("Hotkey"), press.Hotkey);
    if (withFunction && !param.contains(QStringLiteral("KnobFunc")))
        param.insert(QStringLiteral("KnobFunc"), press.KnobFunc);
    return param;
}

}  // namespace

QJsonObject forPlacement(const QString& actionId, DeckControl control, const QString& deviceSn,
                         const QJsonObject& given)
{
    // A knob's hotkey, media and dial function actions, and a key's dial combo, are knob records
    // whatever was dragged: the catalogue's parameters are a key's.
    if (DInfoHelper::isKnobType(control)) {
        if (actionId == kHotkey)
            return KnobActionParam2::defaultHotkeyParam().toJson();
        if (actionId == kMultimedia)
            return KnobActionParam2::defaultMediaParam().toJson();
        if (actionId == kDialHotkey)
            return KnobActionParam2::defaultSystemParam().toJson();
        return given;
    }
    if (actionId == ItemBeanActionIds::DialCombo)
        return KnobActionParam2::defaultComboParam().toJson();
    if (actionId == kMultimedia)
        return withPressOf(KnobActionParam2::defaultMediaParam(), given, false);
    if (actionId == kDialHotkey)
        return withPressOf(KnobActionParam2::defaultSystemParam(), given, true);
    if (actionId == kDelay && !given.contains(QStringLiteral("Value"))) {
        QJsonObject param = given;
        param.insert(QStringLiteral("Value"), 1000);
        return param;
    }
    if (actionId == ItemBeanActionIds::PageSwitch && !given.contains(QStringLiteral("ProfileUUID"))) {
        // The device's first profile, as the editor's list shows it first.
        const QList<std::pair<QString, QString>> profiles = ProfileManager::instance()->profileList(deviceSn);
        if (profiles.isEmpty())
            return given;
        QJsonObject param = given;
        param.insert(QStringLiteral("Profile"), profiles.first().first);
        param.insert(QStringLiteral("ProfileUUID"), profiles.first().second);
        return param;
    }
    return given;
}

}  // namespace ItemBeanStartingParam
