/*
 * Turns a device type and variant into the tabs, cards and parameters the settings window works
 * from. Card functions list item factories, model functions join those cards with parameter flags
 * through spec(), and settingsSpecForDevice() picks the model. DeviceSettingsPage keeps its rows
 * while the layout id stays the same, so specs with different cards need different ids.
 */
#include "devicesettingslayouts.h"

#include "devicebehavioritems.h"
#include "deviceinfoitems.h"
#include "settingsgeneralpage.h"

namespace {

const QList<SettingsTab> fullTabs{SettingsTab::General, SettingsTab::Device, SettingsTab::Preset,
                                  SettingsTab::Plugin, SettingsTab::Style};
// Used by the accessory models and the dial; tikoraSpec() passes a list with General alone.
const QList<SettingsTab> noStyleTabs{SettingsTab::General, SettingsTab::Device, SettingsTab::Preset,
                                     SettingsTab::Plugin};

// Firmware rows go in one per target, in list order, between the serial number and the deletion
// row. {FirmwareTarget::Device} gives name, model, serial number, firmware, deletion.
CardSpec deviceInfoCard(const QList<FirmwareTarget> &targets)
{
    CardSpec card{QStringLiteral("device-info"), {deviceNameItem(), deviceModelItem(), serialNumberItem()}};
    for (FirmwareTarget target : targets)
        card.items.append(firmwareItem(target));
    card.items.append(deleteDeviceItem());
    return card;
}

// Shared by q150nSpec() and defaultSpec(), so a change here shows in both layouts.
CardSpec deviceBehaviorCard()
{
    return {QStringLiteral("device-behavior"), {standbyItem(), lightModeItem(), lightBrightnessItem()}};
}

CardSpec dialBehaviorCard()
{
    return {QStringLiteral("dial-behavior"), {motorFeedbackItem(), standbyItem()}};
}

CardSpec nq705DeviceInfoCard()
{
    return {QStringLiteral("nq705-device-info"),
            {deviceNameItem(), deviceModelItem(), txSerialNumberItem(), txFirmwareItem(), rxSerialNumberItem(),
             rxFirmwareItem(), deleteDeviceItem()}};
}

// The light rows and denoiseItem() go with the hasLight and hasDenoise flags that nq705Spec()
// sets; keep the two in step.
CardSpec nq705BehaviorCard()
{
    return {QStringLiteral("nq705-behavior"),
            {standbyItem(), autoPowerOffItem(), lightModeItem(), lightBrightnessItem(), denoiseItem()}};
}

// Holds the same items in the same order as nq705DeviceInfoCard(); only the card id differs.
CardSpec nq704DeviceInfoCard()
{
    return {QStringLiteral("nq704-device-info"),
            {deviceNameItem(), deviceModelItem(), txSerialNumberItem(), txFirmwareItem(), rxSerialNumberItem(),
             rxFirmwareItem(), deleteDeviceItem()}};
}

CardSpec nq704BehaviorCard()
{
    return {QStringLiteral("nq704-behavior"), {standbyItem(), autoPowerOffItem()}};
}

// The two TX serial number rows share a single TX firmware row.
CardSpec nq703DeviceInfoCard()
{
    return {QStringLiteral("nq703-device-info"),
            {deviceNameItem(), deviceModelItem(), tx1SerialNumberItem(), tx2SerialNumberItem(), txFirmwareItem(),
             rxSerialNumberItem(), rxFirmwareItem(), deleteDeviceItem()}};
}

// Uses denoiseModeItem() where the NQ705 card has denoiseItem(), although both specs raise the
// same hasDenoise flag.
CardSpec nq703BehaviorCard()
{
    return {QStringLiteral("nq703-behavior"), {standbyItem(), autoPowerOffItem(), denoiseModeItem()}};
}

// The optional hardware version is appended before the deletion row, so deletion stays last either
// way.
CardSpec q310DeviceInfoCard(bool withHardwareVersion)
{
    CardSpec card{QStringLiteral("q310-device-info"),
                  {deviceNameItem(), deviceModelItem(), serialNumberItem(), firmwareVersionDisplayItem()}};
    if (withHardwareVersion)
        card.items.append(hardwareVersionItem());
    card.items.append(deleteDeviceItem());
    return card;
}

// Both flags false leave two items; both true give four, with vision pop ahead of knob preview.
CardSpec q310BehaviorCard(bool withVisionPop, bool withKnobPreview)
{
    CardSpec card{QStringLiteral("q310-behavior"), {screenBrightnessItem(), autoStandbyScreensaverRow()}};
    if (withVisionPop)
        card.items.append(visionPopItem());
    if (withKnobPreview)
        card.items.append(knobPreviewItem());
    return card;
}

// Takes the cards by value so that they can be moved into the result. generalCards is not filled
// in here; a model with its own general cards sets them afterwards, as tikoraSpec() does.
DeviceSettingsSpec spec(const QString &layoutId, const QList<SettingsTab> &tabs, QList<CardSpec> cards,
                        const DeviceParams &params)
{
    DeviceSettingsSpec result;
    result.tabs = tabs;
    result.profile.layout.id = layoutId;
    result.profile.layout.cards = std::move(cards);
    result.profile.params = params;
    return result;
}

// Sets what the three NQ models have in common. Light and denoise are left to the callers, because
// NQ704 has neither. The preferred standby is in seconds, and each caller passes one of its own
// options: 300 (five minutes) out of 300, 900, 1800 and 0.
DeviceParams wirelessParams(int standbyPreferred, QList<int> standbyOptions)
{
    DeviceParams params;
    params.lightBrightnessMax = 20;
    params.standbyOptions = std::move(standbyOptions);
    params.preferredStandbySeconds = standbyPreferred;
    params.hasMicrophoneInput = true;
    params.hasAgentSync = true;
    params.hasAutoPowerOff = true;
    return params;
}

// Standby options and the brightness maximum are not set here, so they keep the defaults of
// DeviceParams.
DeviceSettingsSpec q150nSpec()
{
    DeviceParams params;
    params.hasMicrophoneInput = true;
    params.hasAgentSync = true;
    params.hasLight = true;
    return spec(QStringLiteral("turn-let"), noStyleTabs,
                {deviceInfoCard({FirmwareTarget::Device}), deviceBehaviorCard()}, params);
}

DeviceSettingsSpec nq705Spec()
{
    DeviceParams params = wirelessParams(300, {300, 900, 1800, 0});
    params.hasLight = true;
    params.hasDenoise = true;
    return spec(QStringLiteral("kevrakey-nq705"), noStyleTabs, {nq705DeviceInfoCard(), nq705BehaviorCard()}, params);
}

DeviceSettingsSpec nq704Spec()
{
    const DeviceParams params = wirelessParams(300, {300, 900, 1800, 0});
    return spec(QStringLiteral("kevratalk-nq704"), noStyleTabs, {nq704DeviceInfoCard(), nq704BehaviorCard()},
                params);
}

DeviceSettingsSpec nq703Spec()
{
    DeviceParams params = wirelessParams(600, {600, 1800, 3600, 0});
    params.hasDenoise = true;
    return spec(QStringLiteral("kevraring-nq703"), noStyleTabs, {nq703DeviceInfoCard(), nq703BehaviorCard()},
                params);
}

DeviceSettingsSpec dialSpec()
{
    DeviceParams params;
    params.hasMicrophoneInput = true;
    params.hasMotorFeedback = true;
    return spec(QStringLiteral("dial-q150h"), noStyleTabs,
                {deviceInfoCard({FirmwareTarget::Device}), dialBehaviorCard()}, params);
}

// The layout has no device cards and General is the only tab, so all content comes from the two
// general cards.
DeviceSettingsSpec tikoraSpec()
{
    DeviceParams params;
    params.hasMicrophoneInput = true;
    DeviceSettingsSpec result = spec(QStringLiteral("tikora"), {SettingsTab::General}, {}, params);
    result.generalCards = {generalSystemCard(), generalMicrophoneCard()};
    return result;
}

DeviceSettingsSpec defaultSpec()
{
    return spec(QStringLiteral("default-device"), fullTabs,
                {deviceInfoCard({FirmwareTarget::Device}), deviceBehaviorCard()}, DeviceParams());
}

// Holds a function and not a finished spec, so only the matched model's cards and items are built.
struct ModelSpec
{
    const char *type;
    DeviceSettingsSpec (*build)();
};

// Lookup compares the whole string, so each suffixed type needs its own entry. The three NQ705
// types share a builder and thus a layout id, which lets the page keep its rows when switching
// between them.
const ModelSpec kDeviceSpecs[] = {
    {"Q150N", q150nSpec}, {"NQ705", nq705Spec}, {"NQ705-X", nq705Spec}, {"NQ705-B", nq705Spec},
    {"NQ704", nq704Spec}, {"NQ703", nq703Spec}, {"Dial", dialSpec},     {"WM415", tikoraSpec},
};

bool sameIgnoringCase(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// The deck types are tested first because they alone depend on the variant. Table types are
// case-sensitive: "NQ705" finds its entry, while "nq705" falls through to the default, as an empty
// string does.
DeviceSettingsSpec settingsSpecForDevice(const QString &deviceType, DeviceVariant variant)
{
    if (sameIgnoringCase(deviceType, "Q310") || sameIgnoringCase(deviceType, "Q310H")
        || sameIgnoringCase(deviceType, "Q310X")) {
        const bool zk = variant == DeviceVariant::DeckZk;
        const bool x = sameIgnoringCase(deviceType, "Q310X");
        // The id carries both type and variant because the cards depend on both. "Q310X" with
        // DeckZk gives "q310x-zk"; any variant other than DeckZk ends in "rk".
        QString id = x ? QStringLiteral("q310x-")
                       : (sameIgnoringCase(deviceType, "Q310H") ? QStringLiteral("q310h-") : QStringLiteral("q310-"));
        id += zk ? QStringLiteral("zk") : QStringLiteral("rk");
        DeviceParams params;
        params.hasMicrophoneInput = true;
        params.hasScreenBrightness = true;
        params.hasDeckStandby = true;
        // The same two booleans drive these flags and the optional items of the cards below, so
        // parameters and rows agree.
        params.hasVisionPop = zk;
        params.hasKnobPreview = x;
        return spec(id, fullTabs, {q310DeviceInfoCard(zk), q310BehaviorCard(zk, x)}, params);
    }
    for (const ModelSpec &model : kDeviceSpecs) {
        if (deviceType == QLatin1String(model.type))
            return model.build();
    }
    return defaultSpec();
}
