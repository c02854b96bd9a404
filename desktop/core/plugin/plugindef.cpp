/*
 * Turns the plug-in records and feedback layouts into JSON and reads layouts back from it. Each
 * record's toJson() starts from the action reference and adds its own fields. A layout is parsed
 * once into items by key, then changed in place through partial updates or the title and icon
 * setters, and finally written by toDeviceJson() as a list sorted from the lowest layer up.
 * Reading is tolerant throughout: a missing or mistyped field becomes a default value, with a log
 * line in some cases, and does not reject the layout.
 */
#include "plugindef.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

QString PluginActionRef::pluginUuid() const
{
    // Cuts at the last dot: "com.demo.clock.show" gives "com.demo.clock". With no dot (-1) or only
    // a leading one (0) the whole uuid is returned, so the result is empty only for an empty uuid.
    const qsizetype dot = uuid.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? uuid : uuid.left(dot);
}

QJsonObject PluginActionRef::toJson() const
{
    // pluginId is not written, so it does not show in any JSON built on this one.
    return QJsonObject{{QStringLiteral("uuid"), uuid}, {QStringLiteral("actionid"), actionid}, {QStringLiteral("key"), key}};
}

QJsonObject PluginActionPayload::toJson() const
{
    QJsonObject json = ref.toJson();
    json.insert(QStringLiteral("param"), param);
    if (!state.isEmpty())
        json.insert(QStringLiteral("state"), state);
    return json;
}

QJsonObject PluginKeyEventRequest::toJson() const
{
    QJsonObject json = ref.toJson();
    json.insert(QStringLiteral("param"), param);
    if (!state.isEmpty())
        json.insert(QStringLiteral("state"), state);
    // 0 is a real override and is written; a negative value means none was given, and the key is
    // left out.
    if (overrideState >= 0)
        json.insert(QStringLiteral("OverrideState"), overrideState);
    return json;
}

QJsonObject PluginParamUpdate::toJson() const
{
    QJsonObject json = ref.toJson();
    json.insert(QStringLiteral("param"), param);
    json.insert(QStringLiteral("source"), source);
    return json;
}

QJsonObject PluginStateUpdate::toJson() const
{
    QJsonObject json = ref.toJson();
    json.insert(QStringLiteral("state"), state);
    return json;
}

QJsonObject PluginTitleUpdate::toJson() const
{
    QJsonObject json = ref.toJson();
    json.insert(QStringLiteral("text"), text);
    return json;
}

QJsonObject PluginViewParamUpdate::toJson() const
{
    QJsonObject json = ref.toJson();
    json.insert(QStringLiteral("param"), param);
    return json;
}

QJsonObject PluginRuntimeIconUpdate::toJson() const
{
    QJsonObject json = ref.toJson();
    json.insert(QStringLiteral("isDefault"), isDefault);
    json.insert(QStringLiteral("icons"), icons);
    return json;
}

QJsonObject PluginUnavailableUpdate::toJson() const
{
    QJsonObject json = ref.toJson();
    // The type is the same for every unavailable update; only the progress varies.
    json.insert(QStringLiteral("type"), 1000);
    json.insert(QStringLiteral("progress"), progress);
    return json;
}

void registerPluginUpdateMetaTypes()
{
    // The names must match the types as spelled in the signal signatures, since Qt looks them up
    // by that text for string-based queued connections.
    qRegisterMetaType<PluginParamUpdate>("PluginParamUpdate");
    qRegisterMetaType<PluginStateUpdate>("PluginStateUpdate");
    qRegisterMetaType<PluginTitleUpdate>("PluginTitleUpdate");
    qRegisterMetaType<PluginViewParamUpdate>("PluginViewParamUpdate");
    qRegisterMetaType<PluginRuntimeIconUpdate>("PluginRuntimeIconUpdate");
    qRegisterMetaType<PluginUnavailableUpdate>("PluginUnavailableUpdate");
}

// ---- feedback layouts ----

Q_LOGGING_CATEGORY(lcPluginLayout, "tavelo.plugin.layout")

const float PluginLayoutItem::TRANS_PAINT_RATIO = 0.286f;
// At 1.0 the device conversion leaves ordinary layout coordinates as they are, while the paint
// ratio above shrinks them: 100 becomes 28.6, rounded to 29.
const float PluginLayoutItem::TRANS_DEVICE_RATIO = 1.0f;

namespace {

// A whole JSON number within the 32-bit range; anything else is 0.
int toInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Compared as double before the cast, because casting a number outside the int range is
    // undefined. 1.5 and 3000000000 both give 0, and so does the string "5" through the check
    // above.
    if (number != std::floor(number) || number < double(std::numeric_limits<int>::min())
        || number > double(std::numeric_limits<int>::max()))
        return 0;
    return int(number);
}

// Declared without a general body, so reading a type other than the three below fails at build
// time. Nothing is coerced: the number 5 read as text is empty, and the text "true" read as bool
// is false.
template <typename T> T convert(const QJsonValue& value);
template <> QString convert<QString>(const QJsonValue& value) { return value.toString(); }
template <> bool convert<bool>(const QJsonValue& value) { return value.isBool() && value.toBool(); }
template <> int convert<int>(const QJsonValue& value) { return toInt(value); }

// An invalid QVariant, which most callers pass, yields an empty string, false or 0.
template <typename T> T fallbackOf(const QVariant& fallback);
template <> QString fallbackOf<QString>(const QVariant& fallback) { return fallback.toString(); }
template <> bool fallbackOf<bool>(const QVariant& fallback) { return fallback.toBool(); }
template <> int fallbackOf<int>(const QVariant& fallback) { return fallback.toInt(); }

int scaled(int value, float ratio)
{
    // lround takes halves away from zero, so negative positions round as the mirror of positive
    // ones: -100 at the paint ratio gives -29.
    return int(std::lround(float(value) * ratio));
}

// [x, y, width, height] of exactly four elements.
bool readRect(const QJsonValue& value, QRect* rect)
{
    const QJsonArray array = value.toArray();
    // On failure the target keeps its value, so a layer without a usable rect stays at the default
    // and a bad update does not move it. Single bad elements do not fail: [10, "a", 5, 5] reads as
    // 10, 0, 5, 5.
    if (!value.isArray() || array.size() != 4) {
        qCWarning(lcPluginLayout) << "PluginLayoutItem parseJson: error arg rect";
        return false;
    }
    *rect = QRect(toInt(array.at(0)), toInt(array.at(1)), toInt(array.at(2)), toInt(array.at(3)));
    return true;
}

int typeOf(const QString& name)
{
    // Names are compared with case, so "Text" is already an unknown type.
    if (name == QLatin1String("text"))
        return PluginLayoutItem::Text;
    if (name == QLatin1String("pixmap"))
        return PluginLayoutItem::Pixmap;
    if (name == QLatin1String("bar"))
        return PluginLayoutItem::Bar;
    return PluginLayoutItem::Unknown;
}

QString typeName(int type)
{
    switch (type) {
    case PluginLayoutItem::Text:
        return QStringLiteral("text");
    case PluginLayoutItem::Pixmap:
        return QStringLiteral("pixmap");
    case PluginLayoutItem::Bar:
        return QStringLiteral("bar");
    default:
        // The name peers have always read for an unknown layer.
        return QStringLiteral("unknonw");
    }
}

} // namespace

template <typename T> T getJV(const QJsonObject& object, const QString& key, const QVariant& fallback)
{
    // The fallback stands in for an absent key only. A present value of the wrong kind goes
    // through convert(): with a fallback of -1, "border_w": "x" gives 0, while no "border_w" at
    // all gives -1 and a warning.
    if (object.contains(key))
        return convert<T>(object.value(key));
    qCWarning(lcPluginLayout) << "Key not found:" << key;
    return fallbackOf<T>(fallback);
}

int PluginLayoutItem::transInteger(int value)
{
    return scaled(value, TRANS_PAINT_RATIO);
}

int PluginLayoutItem::transDeviceInteger(int value)
{
    return scaled(value, TRANS_DEVICE_RATIO);
}

QRect PluginLayoutItem::transPaintRect(const QRect& rect)
{
    // Position and size are rounded separately, so the right edge can be a pixel off the scaled
    // edge: x 10 and width 100 become 3 and 29, ending at 32, while 110 scaled directly gives 31.
    return QRect(transInteger(rect.x()), transInteger(rect.y()), transInteger(rect.width()), transInteger(rect.height()));
}

QRect PluginLayoutItem::transDeviceRect(const QRect& rect)
{
    return QRect(transDeviceInteger(rect.x()), transDeviceInteger(rect.y()), transDeviceInteger(rect.width()),
                 transDeviceInteger(rect.height()));
}

PluginLayoutItem PluginLayoutItem::fromJson(const QJsonObject& object)
{
    PluginLayoutItem item;
    item.key = getJV<QString>(object, QStringLiteral("key"), QVariant());
    item.type = typeOf(getJV<QString>(object, QStringLiteral("type"), QVariant()));
    item.enabled = getJV<bool>(object, QStringLiteral("enabled"), QVariant());
    readRect(object.value(QStringLiteral("rect")), &item.rect);
    item.background = object.value(QStringLiteral("background")).toString();
    item.zOrder = getJV<int>(object, QStringLiteral("zOrder"), QVariant());
    item.color = getJV<QString>(object, QStringLiteral("color"), QVariant());
    item.text = getJV<QString>(object, QStringLiteral("text"), QVariant());
    item.alignment = getJV<QString>(object, QStringLiteral("alignment"), QVariant());
    // Without a "font" object this reads from an empty one, so the size becomes 0 and the warning
    // names "size", not "font".
    item.fontSize = getJV<int>(object.value(QStringLiteral("font")).toObject(), QStringLiteral("size"), QVariant());
    item.barBgColor = getJV<QString>(object, QStringLiteral("bar_bg_c"), QVariant());
    item.barBorderColor = getJV<QString>(object, QStringLiteral("bar_border_c"), QVariant());
    item.barFillColor = getJV<QString>(object, QStringLiteral("bar_fill_c"), QVariant());
    // -1 marks a border width that was not given, so toJson() can leave it out and still write a
    // real 0; subtype works the same way.
    item.borderWidth = getJV<int>(object, QStringLiteral("border_w"), -1);
    // Kept apart from the numbers, since min and max are filled with 0 and 100 even when no range
    // was given, and toJson() must not invent one.
    item.hasRange = object.contains(QStringLiteral("range"));
    const QJsonObject range = object.value(QStringLiteral("range")).toObject();
    item.min = getJV<int>(range, QStringLiteral("min"), 0);
    item.max = getJV<int>(range, QStringLiteral("max"), 100);
    item.subtype = getJV<int>(object, QStringLiteral("subtype"), -1);
    // "value" is text for a pixmap and a number for a bar, so the type has to be read before it;
    // for other types it is ignored.
    if (item.type == Pixmap)
        item.value = getJV<QString>(object, QStringLiteral("value"), QVariant());
    else if (item.type == Bar)
        item.barValue = getJV<int>(object, QStringLiteral("value"), 0);
    return item;
}

// The item's key is not written here; toDeviceJson() adds it. Empty strings and negative optional
// numbers are left out, so the reader can tell them from given values.
QJsonObject PluginLayoutItem::toJson(bool forDevice) const
{
    QJsonObject json;
    json.insert(QStringLiteral("type"), typeName(type));
    json.insert(QStringLiteral("enabled"), enabled);
    const QRect r = forDevice ? transDeviceRect(rect) : rect;
    json.insert(QStringLiteral("rect"), QJsonArray{r.x(), r.y(), r.width(), r.height()});
    if (!background.isEmpty())
        json.insert(QStringLiteral("background"), background);
    // The device form needs no zOrder, because toDeviceJson() expresses it through the order of
    // the array.
    if (!forDevice)
        json.insert(QStringLiteral("zOrder"), zOrder);
    if (!color.isEmpty())
        json.insert(QStringLiteral("color"), color);
    if (!text.isEmpty())
        json.insert(QStringLiteral("text"), text);
    if (!alignment.isEmpty())
        json.insert(QStringLiteral("alignment"), alignment);
    json.insert(QStringLiteral("font"), QJsonObject{{QStringLiteral("size"), fontSize}});
    if (!barBgColor.isEmpty())
        json.insert(QStringLiteral("bar_bg_c"), barBgColor);
    if (!barBorderColor.isEmpty())
        json.insert(QStringLiteral("bar_border_c"), barBorderColor);
    if (!barFillColor.isEmpty())
        json.insert(QStringLiteral("bar_fill_c"), barFillColor);
    if (borderWidth >= 0)
        json.insert(QStringLiteral("border_w"), borderWidth);
    if (hasRange)
        json.insert(QStringLiteral("range"), QJsonObject{{QStringLiteral("min"), min}, {QStringLiteral("max"), max}});
    if (subtype >= 0)
        json.insert(QStringLiteral("subtype"), subtype);
    if (type == Pixmap)
        json.insert(QStringLiteral("value"), value);
    else if (type == Bar)
        json.insert(QStringLiteral("value"), barValue);
    // Fixed: fromJson() reads no opacity, so a value in the source layout is not carried over.
    json.insert(QStringLiteral("opacity"), 1);
    return json;
}

// Changes only the fields the update names; key and type cannot be changed this way. A present
// value of the wrong kind still overwrites: {"zOrder": "x"} sets 0. The rect is the exception and
// keeps its old value when malformed.
void PluginLayoutItem::applyUpdate(const QJsonObject& update)
{
    const auto has = [&update](const char* key) { return update.contains(QLatin1String(key)); };
    const auto at = [&update](const char* key) { return update.value(QLatin1String(key)); };
    if (has("enable"))
        enabled = convert<bool>(at("enable"));
    if (has("rect")) {
        QRect changed;
        if (readRect(at("rect"), &changed))
            rect = changed;
    }
    if (has("background"))
        background = convert<QString>(at("background"));
    if (has("zOrder"))
        zOrder = convert<int>(at("zOrder"));
    if (has("color"))
        color = convert<QString>(at("color"));
    if (has("text"))
        text = convert<QString>(at("text"));
    if (has("alignment"))
        alignment = convert<QString>(at("alignment"));
    if (has("font"))
        fontSize = getJV<int>(at("font").toObject(), QStringLiteral("size"), 0);
    if (has("bar_bg_c"))
        barBgColor = convert<QString>(at("bar_bg_c"));
    if (has("bar_border_c"))
        barBorderColor = convert<QString>(at("bar_border_c"));
    if (has("bar_fill_c"))
        barFillColor = convert<QString>(at("bar_fill_c"));
    // A negative width removes the key from the JSON written afterwards.
    if (has("border_w"))
        borderWidth = convert<int>(at("border_w"));
    if (has("range")) {
        // A plug-in that moves one end of the range keeps the other.
        const QJsonObject range = at("range").toObject();
        // With a range of 0 to 100, {"range": {"max": 50}} gives 0 to 50.
        if (range.contains(QStringLiteral("min")))
            min = convert<int>(range.value(QStringLiteral("min")));
        if (range.contains(QStringLiteral("max")))
            max = convert<int>(range.value(QStringLiteral("max")));
    }
    if (has("subtype"))
        subtype = convert<int>(at("subtype"));
    if (has("value")) {
        // Interpreted by the type the layer got when it was parsed, so a value sent to a text
        // layer has no effect.
        if (type == Pixmap)
            value = convert<QString>(at("value"));
        else if (type == Bar)
            barValue = convert<int>(at("value"));
    }
}

PluginLayout PluginLayout::fromJson(const QJsonObject& object, const QString& path)
{
    PluginLayout layout;
    layout.id = object.value(QStringLiteral("id")).toString();
    layout.path = path;
    const QJsonArray items = object.value(QStringLiteral("items")).toArray();
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        // Entries without a key cannot be addressed by later updates and are skipped, as are
        // entries that are not objects, since those read as empty ones.
        if (!item.contains(QStringLiteral("key")))
            continue;
        // With two entries of the same key the later one replaces the earlier.
        layout.items.insert(item.value(QStringLiteral("key")).toString(), PluginLayoutItem::fromJson(item));
    }
    return layout;
}

QJsonObject PluginLayout::toDeviceJson() const
{
    QList<std::pair<int, QString>> order;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        order.append({it->zOrder, it.key()});
    // The stable sort keeps layers of equal zOrder in the order the container gave them, so the
    // output does not change between calls.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QJsonArray array;
    for (const auto& [zOrder, key] : std::as_const(order)) {
        Q_UNUSED(zOrder)
        const PluginLayoutItem& item = items[key];
        // A pixmap with nothing to show is left out entirely, whereas a disabled layer is still
        // sent, with "enabled" false.
        if (item.type == PluginLayoutItem::Pixmap && item.value.isEmpty())
            continue;
        QJsonObject json = item.toJson(true);
        json.insert(QStringLiteral("key"), key);
        array.append(json);
    }
    return QJsonObject{{QStringLiteral("items"), array}};
}

void PluginLayout::updateTitle(const QString& title)
{
    // The layer is found by the fixed key "title", whatever its type; a layout without one is left
    // unchanged and no layer is added.
    auto it = items.find(QStringLiteral("title"));
    if (it != items.end())
        it->text = title;
}

void PluginLayout::updateIcon(const QString& icon)
{
    auto it = items.find(QStringLiteral("icon"));
    // Sets the pixmap text, which toJson() writes only when the "icon" layer has the pixmap type.
    if (it != items.end())
        it->value = icon;
}

void PluginLayout::updateImage(std::shared_ptr<ImageStruct> image)
{
    auto it = items.find(QStringLiteral("icon"));
    // Held in memory beside the value; toJson() does not write it, so this call alone changes
    // nothing in the device JSON.
    if (it != items.end())
        it->image = std::move(image);
}

void PluginLayout::updateItem(const QString& key, const QJsonObject& update)
{
    auto it = items.find(key);
    // An update for a key the layout does not have is dropped without a message.
    if (it != items.end())
        it->applyUpdate(update);
}

void PluginLayout::modifyTitle(const std::function<void(PluginLayoutItem&)>& fn)
{
    auto it = items.find(QStringLiteral("title"));
    // An empty function is skipped, since calling it would throw. The callback gets the stored
    // item itself, so its edits stay in the layout, and it must not keep the reference after
    // returning.
    if (it != items.end() && fn)
        fn(*it);
}
