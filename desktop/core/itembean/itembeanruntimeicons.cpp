// Run-time default icons that plug-ins give the keys of their actions.
#include "itembeanprofile.h"

#include "itembeancommonutils.h"
#include "itembeanimages.h"
#include "neighbours/pluginactionparameter.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMovie>

namespace {
// Keeps a default icon per key state for plug-ins and puts it on the key unless the user has
// chosen a custom icon there. JSON goes through parseRuntimeIconSpec into a spec, resolveIcon
// turns the spec into a loaded entry with a signature, and the entry lands in m_icons, the table
// that the manager and the item's own methods share. Comparing signatures tells whether an icon
// really changed. setCurrentRuntimeIconFromJson takes the same parse and resolve steps but draws
// the result at once and leaves the table alone.
const QString kPathEmpty = QStringLiteral("runtime icon path is empty");
const QString kBase64Empty = QStringLiteral("runtime icon base64 data is empty");
const QString kPayloadEmpty = QStringLiteral("runtime default icon payload is empty");
const QString kUnresolved = QStringLiteral("runtime icon cannot be resolved");

void setError(QString* error, const QString& text)
{
    // A caller that wants no message may pass a null error.
    if (error)
        *error = text;
}
}

// Table operations.

bool ItemBeanProfile::RuntimeDefaultIconManager::setIcon(const RuntimeDefaultIconSpec& spec)
{
    // The icon is resolved into a local entry first, so a failed attempt leaves the icon already
    // stored for that state in place.
    RuntimeDefaultIconEntry entry;
    if (!resolveIcon(spec, entry))
        return false;
    // Insertion and lookup both run the state through normalizeRuntimeState. Skipping it on one
    // side would store an icon under a key the other side does not find.
    m_icons.insert(m_owner->normalizeRuntimeState(spec.state), entry);
    return true;
}

bool ItemBeanProfile::RuntimeDefaultIconManager::hasIcon(int state) const
{
    return m_icons.contains(m_owner->normalizeRuntimeState(state));
}

void ItemBeanProfile::RuntimeDefaultIconManager::clearIcon(int state)
{
    m_icons.remove(m_owner->normalizeRuntimeState(state));
}

void ItemBeanProfile::RuntimeDefaultIconManager::clearAll()
{
    m_icons.clear();
}

ItemBeanProfile::RuntimeDefaultIconEntry ItemBeanProfile::RuntimeDefaultIconManager::entry(int state) const
{
    return m_icons.value(m_owner->normalizeRuntimeState(state));
}

// The result is not null: a state without an icon gives a freshly made record with nothing filled
// in, so callers test the content and not the pointer. The movie is shared with the table entry,
// so starting or stopping it affects its other holders too.
std::shared_ptr<ImageStruct> ItemBeanProfile::RuntimeDefaultIconManager::image(int state) const
{
    auto record = std::make_shared<ImageStruct>();
    const auto it = m_icons.constFind(m_owner->normalizeRuntimeState(state));
    if (it == m_icons.constEnd())
        return record;
    record->type = it->type;
    record->path = it->path;
    record->pixmap = it->pixmap;
    record->movie = it->movie;
    return record;
}

QString ItemBeanProfile::RuntimeDefaultIconManager::path(int state) const
{
    return m_icons.value(m_owner->normalizeRuntimeState(state)).path;
}

QByteArray ItemBeanProfile::RuntimeDefaultIconManager::signature(int state) const
{
    return m_icons.value(m_owner->normalizeRuntimeState(state)).signature;
}

// The type is part of the signature because one file can serve in two ways: a GIF shown as a still
// gives "0:path:..." and the same GIF animated gives "1:path:...". The path is made absolute and
// lower-cased, so two spellings of it compare equal.
QByteArray ItemBeanProfile::RuntimeDefaultIconManager::fileSignature(int type, const QString& path)
{
    return QByteArray::number(type) + ":path:" + QFileInfo(path).absoluteFilePath().toLower().toUtf8();
}

// Resolution.

bool ItemBeanProfile::RuntimeDefaultIconManager::resolveIcon(const RuntimeDefaultIconSpec& spec,
                                                             RuntimeDefaultIconEntry& entry) const
{
    // Source 2 is inline base64 data; the other sources lead to a file. Source 3 means clear and
    // has no branch here, so setRuntimeDefaultIcon and setCurrentRuntimeIconFromJson handle it
    // before they call this method.
    if (spec.source == 2) {
        entry = entryFromBase64(spec.data, spec.type);
    } else {
        const QString p = resolvePath(spec);
        if (p.isEmpty())
            return false;
        entry = entryFromPath(p, spec.type);
    }
    // The entry builders report failure by returning a default entry, and an empty signature is
    // what marks it. A builder that forgot to set the signature would have its icon refused here.
    return !entry.signature.isEmpty();
}

QString ItemBeanProfile::RuntimeDefaultIconManager::resolvePath(const RuntimeDefaultIconSpec& spec) const
{
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    // Source 0 asks the catalogue for the icon of one of the action's states, and the key's
    // current hotkey goes into that query. Otherwise the path in the spec is used.
    QString p = spec.source == 0
        ? catalogue->getIconPath(m_owner->m_actionUuid, spec.sourceState,
                                 m_owner->m_actionParam.value(QStringLiteral("Hotkey")).toString())
        : spec.path;
    if (p.isEmpty())
        return {};
    // A relative path is taken to lie under the plug-in's folder. The two strings are joined as
    // they are, so the separator has to be part of one of them.
    if (QFileInfo(p).isRelative())
        p = catalogue->getPluginPath(m_owner->m_actionUuid) + p;
    return QFileInfo(p).absoluteFilePath();
}

// An explicit 0 or 1 wins over what the path or data suggest; another value means detect. A path
// ending in ".GIF" gives 1, as does data starting "data:image/gif;base64,". With neither sign the
// icon counts as a still.
int ItemBeanProfile::RuntimeDefaultIconManager::resolveType(int type, const QString& path, const QString& data)
{
    if (type == 0 || type == 1)
        return type;
    if (path.endsWith(QStringLiteral(".gif"), Qt::CaseInsensitive))
        return 1;
    const int comma = data.indexOf(QLatin1Char(','));
    // Just the part before the comma is searched, so the image data itself does not take part when
    // a header is present.
    const QString header = comma < 0 ? data : data.left(comma);
    return header.toLower().contains(QStringLiteral("image/gif")) ? 1 : 0;
}

QByteArray ItemBeanProfile::RuntimeDefaultIconManager::base64Bytes(const QString& data)
{
    const int comma = data.indexOf(QLatin1Char(','));
    // Accepts a full data URI as well as bare base64: with a comma, decoding starts right after
    // it; without one, the whole string is decoded.
    return QByteArray::fromBase64(comma < 0 ? data.toLatin1() : data.mid(comma + 1).toLatin1());
}

ItemBeanProfile::RuntimeDefaultIconEntry ItemBeanProfile::RuntimeDefaultIconManager::entryFromPath(const QString& path,
                                                                                                     int type)
{
    const int t = resolveType(type, path, QString());
    std::shared_ptr<ImageStruct> record = ItemBeanImages::load(path);
    if (!record->isUsable())
        return {};
    if (record->type == 1 && record->movie && !record->movie->isValid())
        return {};
    // A still was asked for but the file is animated, so one frame is taken. A movie that has not
    // run yet may have no current pixmap, hence the jump to frame 0. The frame is copied out
    // before the movie is released, and the type is set to 0 so that the signature below describes
    // a still.
    if (t == 0 && record->type == 1) {
        QPixmap frame = record->movie->currentPixmap();
        if (frame.isNull()) {
            record->movie->jumpToFrame(0);
            frame = record->movie->currentPixmap();
        }
        record->movie.reset();
        record->pixmap = frame;
        record->type = 0;
        if (frame.isNull())
            return {};
    } else if (t == 1 && record->type == 0) {
        // The reverse case cannot be converted: a still file has no animation to give, so the
        // request fails.
        return {};
    }
    RuntimeDefaultIconEntry entry;
    entry.type = record->type;
    entry.path = record->path;
    entry.pixmap = record->pixmap;
    entry.movie = record->movie;
    entry.signature = fileSignature(record->type, record->path);
    return entry;
}

ItemBeanProfile::RuntimeDefaultIconEntry ItemBeanProfile::RuntimeDefaultIconManager::entryFromBase64(const QString& data,
                                                                                                       int type)
{
    // The decoded bytes serve for the empty check and the hash; the decoders below get the full
    // string, header included.
    const QByteArray bytes = base64Bytes(data);
    if (bytes.isEmpty())
        return {};
    const int t = resolveType(type, QString(), data);
    RuntimeDefaultIconEntry entry;
    if (t != 0) {
        entry.movie = ItemBeanCommonUtils::stringToMovie(data);
        if (!entry.movie || !entry.movie->isValid())
            return {};
    } else {
        entry.pixmap = ItemBeanCommonUtils::stringToPixmap(data);
        if (entry.pixmap.isNull())
            return {};
    }
    entry.type = t;
    // The hash covers the decoded bytes and not the text, so the same image sent with a different
    // header but the same type keeps its signature and is not taken for a change.
    entry.signature = QByteArray::number(t) + ":base64:"
        + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return entry;
}

ItemBeanProfile::RuntimeDefaultIconEntry ItemBeanProfile::RuntimeDefaultIconManager::entryFromImageStruct(
    const std::shared_ptr<ImageStruct>& record, const QByteArray& signature)
{
    // An empty signature is refused because resolveIcon and its callers read it as "no icon".
    if (!record || !record->isUsable() || signature.isEmpty())
        return {};
    RuntimeDefaultIconEntry entry;
    entry.type = record->type;
    entry.path = record->path;
    entry.pixmap = record->pixmap;
    entry.movie = record->movie;
    entry.signature = signature;
    return entry;
}

// Entry points on the item.

bool ItemBeanProfile::parseRuntimeIconSpec(const QJsonObject& icon, int defaultState, RuntimeDefaultIconSpec& spec,
                                           QString* error)
{
    // Callers reuse one spec for several icons, so it is reset here; otherwise a type or path from
    // the previous icon could leak into this one.
    spec = RuntimeDefaultIconSpec();
    const QJsonValue state = icon.value(QStringLiteral("state"));
    spec.state = state.isDouble() ? state.toInt() : defaultState;

    const QJsonValue typeValue =
        icon.contains(QStringLiteral("iconType")) ? icon.value(QStringLiteral("iconType")) : icon.value(QStringLiteral("type"));
    if (!typeValue.isUndefined()) {
        // A JSON number is turned into text so that numbers and names share one comparison: 1
        // becomes "1" and matches the animation case, just as "GIF" does after lower-casing. An
        // unknown name falls back to detection.
        const QString type = (typeValue.isDouble() ? QString::number(typeValue.toDouble()) : typeValue.toString()).toLower();
        static const QStringList still = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                          QStringLiteral("svg"), QStringLiteral("svg+xml"),
                                          QStringLiteral("image/svg+xml"), QStringLiteral("0")};
        if (still.contains(type))
            spec.type = RuntimeIconStill;
        else if (type == QLatin1String("gif") || type == QLatin1String("1"))
            spec.type = RuntimeIconAnimation;
        else
            spec.type = RuntimeIconAuto;
    }

    // A missing source, or one that is not a string, counts as "path", and so does an unknown word
    // through the last branch below.
    const QString source = icon.value(QStringLiteral("source")).toString(QStringLiteral("path")).toLower();
    if (source == QLatin1String("state") || source == QLatin1String("stateindex"))
        spec.source = 0;
    else if (source == QLatin1String("base64") || source == QLatin1String("data"))
        spec.source = 2;
    else if (source == QLatin1String("clear"))
        spec.source = 3;
    else
        spec.source = 1;

    spec.sourceState = (icon.contains(QStringLiteral("index")) ? icon.value(QStringLiteral("index"))
                                                               : icon.value(QStringLiteral("sourceState")))
                           .toInt(0);
    spec.path = icon.value(QStringLiteral("path")).toString();
    spec.data = (icon.contains(QStringLiteral("data")) ? icon.value(QStringLiteral("data"))
                                                       : icon.value(QStringLiteral("base64")))
                    .toString();
    // Just the field that the chosen source needs is checked. A "state" or "clear" source passes
    // without path or data.
    if (spec.source == 2 && spec.data.isEmpty()) {
        setError(error, kBase64Empty);
        return false;
    }
    if (spec.source == 1 && spec.path.isEmpty()) {
        setError(error, kPathEmpty);
        return false;
    }
    return true;
}

// Accepts three shapes, tried in this order: an "icons" array, a single "icon" object, or the
// payload itself as the icon. A true "clear" comes before them, and the rest of the payload is
// then ignored.
bool ItemBeanProfile::setRuntimeDefaultIconsFromJson(const QJsonObject& payload, bool notify, QString* error)
{
    if (payload.value(QStringLiteral("clear")).toBool(false)) {
        clearRuntimeDefaultIcons(notify);
        return true;
    }
    QList<RuntimeDefaultIconSpec> specs;
    RuntimeDefaultIconSpec spec;
    if (payload.value(QStringLiteral("icons")).isArray()) {
        const QJsonArray icons = payload.value(QStringLiteral("icons")).toArray();
        // At most two entries are read, and the position is the default state. In [null, {"path":
        // "b.png"}] the first entry is skipped and the second still gets state 1.
        for (int i = 0; i < qMin(2, int(icons.size())); ++i) {
            if (!icons.at(i).isObject())
                continue;
            if (parseRuntimeIconSpec(icons.at(i).toObject(), i, spec, error))
                specs.append(spec);
        }
    } else if (payload.value(QStringLiteral("icon")).isObject()) {
        if (parseRuntimeIconSpec(payload.value(QStringLiteral("icon")).toObject(), 0, spec, error))
            specs.append(spec);
    } else if (parseRuntimeIconSpec(payload, 0, spec, error)) {
        specs.append(spec);
    }
    if (specs.isEmpty()) {
        // A text left by parseRuntimeIconSpec is more exact than the general one, so it is kept.
        if (error && error->isEmpty())
            *error = kPayloadEmpty;
        return false;
    }
    bool any = false;
    for (const RuntimeDefaultIconSpec& s : specs)
        any = setRuntimeDefaultIcon(s, notify) || any;
    return any;
}

bool ItemBeanProfile::setRuntimeDefaultIcon(const RuntimeDefaultIconSpec& input, bool notify)
{
    RuntimeDefaultIconSpec spec = input;
    const int s = normalizeRuntimeState(spec.state);
    spec.state = s;
    // Both values are read before the table changes, since they describe the icon being replaced
    // or cleared.
    const bool had = m_runtimeDefaultIcons.hasIcon(s);
    const QByteArray oldSignature = m_runtimeDefaultIcons.signature(s);
    if (spec.source == 3) {
        clearRuntimeDefaultIcon(s, notify);
        return had;
    }
    RuntimeDefaultIconEntry entry;
    if (!m_runtimeDefaultIcons.resolveIcon(spec, entry))
        return false;
    m_runtimeDefaultIcons.m_icons.insert(s, entry);
    const bool changed = entry.signature != oldSignature;
    // The icon is stored even when it may not be shown. With a custom icon on this state the table
    // is updated and the key is left as it is.
    if (isExecutableMultiFlowProfile() || isUserCustomIcon(s))
        return changed;
    const bool redrawNotify = notify && !isExecutableMultiFlowProfile();
    // The same signature does not prove that the key shows this icon. If the shown image comes
    // from the same file there is nothing to do; otherwise the state is applied again. A base64
    // signature cannot equal a file signature, so such an icon takes the second way.
    if (!changed) {
        const std::shared_ptr<ImageStruct> img = getImage(s);
        if (img && img->isUsable() && !entry.signature.isEmpty() && !img->path.isEmpty()
            && RuntimeDefaultIconManager::fileSignature(img->type, img->path) == entry.signature)
            return false;
    }
    setStateForIcon(s, false, redrawNotify);
    return true;
}

// Counts the specs for which setRuntimeDefaultIcon returned true; a failure does not stop the
// rest. Two new icons and one that cannot be resolved give 2.
int ItemBeanProfile::setRuntimeDefaultIcons(const QList<RuntimeDefaultIconSpec>& specs, bool notify)
{
    int count = 0;
    for (const RuntimeDefaultIconSpec& spec : specs)
        count += setRuntimeDefaultIcon(spec, notify) ? 1 : 0;
    return count;
}

void ItemBeanProfile::clearRuntimeDefaultIcon(int state, bool notify)
{
    const int s = normalizeRuntimeState(state);
    // With nothing stored for the state, the key is not redrawn.
    if (!m_runtimeDefaultIcons.m_icons.contains(s))
        return;
    m_runtimeDefaultIcons.m_icons.remove(s);
    if (!isExecutableMultiFlowProfile() && !isUserCustomIcon(s))
        setStateForIcon(s, false, notify && !isExecutableMultiFlowProfile());
}

void ItemBeanProfile::clearRuntimeDefaultIcons(bool notify)
{
    // Read before the table is emptied, because afterwards it would be false. Just the current
    // state is applied again, as that is the one on show.
    const bool had = m_runtimeDefaultIcons.hasIcon(m_state);
    m_runtimeDefaultIcons.clearAll();
    if (had && !isExecutableMultiFlowProfile() && !isUserCustomIcon(m_state))
        setStateForIcon(m_state, false, notify && !isExecutableMultiFlowProfile());
}

// Empties the table without applying the state again, unlike clearRuntimeDefaultIcons.
void ItemBeanProfile::discardRuntimeDefaultIcons()
{
    m_runtimeDefaultIcons.clearAll();
}

bool ItemBeanProfile::hasRuntimeDefaultIcon(int state) const
{
    return m_runtimeDefaultIcons.hasIcon(state);
}

std::shared_ptr<ImageStruct> ItemBeanProfile::getRuntimeDefaultIconImage(int state) const
{
    return m_runtimeDefaultIcons.image(state);
}

// Says whether the state is free of a custom icon, the same test that setRuntimeDefaultIcon makes
// before it redraws.
bool ItemBeanProfile::shouldAcceptRuntimeIconUpdate(int state) const
{
    return !isUserCustomIcon(normalizeRuntimeState(state));
}

bool ItemBeanProfile::setCurrentRuntimeIconFromJson(const QJsonObject& icon, bool notify, QString* error)
{
    const int a = normalizeRuntimeState(m_state);
    RuntimeDefaultIconSpec spec;
    if (!parseRuntimeIconSpec(icon, a, spec, error))
        return false;
    // A "state" given in the JSON is overridden, because this method draws on the state now
    // showing.
    spec.state = a;
    const bool n = notify && !isExecutableMultiFlowProfile();
    // Clearing applies the state again, and stored default icons stay in the table. It comes
    // before the custom icon test, so it works on such a state too.
    if (spec.source == 3) {
        setStateForIcon(a, false, n);
        return true;
    }
    if (isUserCustomIcon(a))
        return false;
    RuntimeDefaultIconEntry entry;
    if (!m_runtimeDefaultIcons.resolveIcon(spec, entry)) {
        setError(error, kUnresolved);
        return false;
    }
    if (entry.type == 1)
        updateIconForMovie(entry.movie, 1, a, n);
    else
        updateIconForPixmap(entry.pixmap, 1, a, n);
    return true;
}
