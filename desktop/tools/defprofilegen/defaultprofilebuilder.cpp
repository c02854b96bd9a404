/*
 * Turns a JSON description of a device type's default profiles into archives and proves each one
 * by importing it again. buildSet checks the description, has Writer lay out each profile as an
 * unpacked folder tree with fresh ids, exports that tree through one ProfileManager and imports
 * the archive through a second, then compares name, page count and key count with the description.
 * Finished archives gather in a staging folder that replaces the target at the end.
 * readPluginActions supplies the action table buildSet needs; removeUnlistedSets works from the
 * types that were built, so it comes last.
 */
#include "defaultprofilebuilder.h"

#include "defaulticons.h"
#include "devicecontrolregistry.h"
#include "filefunc.h"
#include "profilemanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kSmallWindow = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");
const QString kFolder = QStringLiteral("com.tavelo.tavelodeck.page.folder");
// The serial the scratch store imports under; never a real device's.
const QString kCheckSerial = QStringLiteral("defprofilegen-check");

// Lets a bool function report and leave in one statement: the result is false whether or not the
// caller passed an error string.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool readObject(const QString& path, QJsonObject& out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read %1").arg(path));
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    // A top-level array parses without an error but is refused as well, since the callers read
    // named members.
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return fail(error, QStringLiteral("%1: not a JSON object (%2)").arg(path, parse.errorString()));
    out = document.object();
    return true;
}

// The places of one device type's controls by controller kind ("Keypad", "Encoder"), as the
// board and the page loader find them: only these keys reach a control of the device.
QHash<QString, QSet<QString>> controlPlaces(const QString& type)
{
    QHash<QString, QSet<QString>> places;
    // Only primary controls count, so a key placed on another control is refused in writePage. A
    // kind gets an entry with its first primary control, which is why an empty result tells
    // buildSet that the type has none.
    for (const DeviceControlDescriptor& control : DeviceControlRegistry::instance().controls(type)) {
        if (control.primary)
            places[control.beanType].insert(control.getKey());
    }
    return places;
}

// A QSet has no fixed order; sorting gives the same message on each run.
QString placeList(const QSet<QString>& places)
{
    QStringList sorted(places.cbegin(), places.cend());
    sorted.sort();
    return sorted.isEmpty() ? QStringLiteral("none") : sorted.join(QStringLiteral(", "));
}

// Writes the unpacked pages of one set. writePage and writeRecord call each other: a page asks for
// a record per key, and the record of a folder key first writes the page it opens. The action
// table and the error string are borrowed, so a Writer must not outlive the buildSet call that
// made it.
struct Writer
{
    const QHash<QString, QString>& actions;
    // Must end in a slash, because icon() appends the file name directly.
    QString iconFolder;
    QString context;  // the description file, for messages
    QString* error;
    QHash<QString, QSet<QString>> places;  // of the set's device type

    // Draws a picture once per name and afterwards returns the file already in iconFolder, so the
    // keys of a set share it. An empty result means that nothing could be drawn under that name or
    // that the file could not be saved.
    QString icon(const QString& name)
    {
        const QString path = iconFolder + name + QStringLiteral(".png");
        if (QFileInfo::exists(path))
            return path;
        const QImage image = DefaultIcons::draw(name);
        if (image.isNull() || !image.save(path))
            return QString();
        return path;
    }

    // One page folder below pagesFolder, with the pages its folder keys open; false on the first
    // fault in its description.
    bool writePage(const QString& pagesFolder, const QString& pageId, const QJsonObject& description,
                   const QString& where)
    {
        static const QRegularExpression keyForm(QStringLiteral("^\\d+_\\d+$"));
        const QString pageFolder = pagesFolder + pageId + QLatin1Char('/');
        if (!QDir().mkpath(pageFolder + QStringLiteral("Images")) || !QDir().mkpath(pageFolder + QStringLiteral("Files")))
            return fail(error, QStringLiteral("cannot create %1").arg(pageFolder));
        // Unknown members are refused rather than skipped: the code below looks up the two known
        // names only, so a misspelt "Keypads" would otherwise give a page without its keys and no
        // message.
        for (auto it = description.begin(); it != description.end(); ++it) {
            if (it.key() != QLatin1String("Keypad") && it.key() != QLatin1String("Encoder"))
                return fail(error, QStringLiteral("%1 %2: unknown member \"%3\"").arg(context, where, it.key()));
        }
        QJsonArray controllers;
        // Both controller entries are written even when the description names one kind or neither;
        // a missing member reads as an empty object and gives an empty "Actions".
        for (const QString& type : {QStringLiteral("Keypad"), QStringLiteral("Encoder")}) {
            const QJsonObject keys = description.value(type).toObject();
            QJsonObject records;
            for (auto it = keys.begin(); it != keys.end(); ++it) {
                const QString at = QStringLiteral("%1 %2 %3").arg(where, type, it.key());
                // The form is tested before the place so that the message fits the mistake: "a1"
                // is told how a key looks, while "9_9" on a smaller device gets the list of
                // controls that exist.
                if (!keyForm.match(it.key()).hasMatch())
                    return fail(error, QStringLiteral("%1 %2: a key is \"column_row\"").arg(context, at));
                if (!places.value(type).contains(it.key()))
                    return fail(error, QStringLiteral("%1 %2: the device has no %3 control there (its %3 controls: %4)")
                                           .arg(context, at, type, placeList(places.value(type))));
                QJsonObject record;
                // The callee has already put its message in error, so false is passed on without
                // touching it.
                if (!writeRecord(pagesFolder, it.value().toObject(), at, record))
                    return false;
                records.insert(it.key(), record);
            }
            controllers.append(QJsonObject{{QStringLiteral("Actions"), records}, {QStringLiteral("Type"), type}});
        }
        // Written after the records, so by then the pages behind this page's folder keys are on
        // disk and their ids are in the records.
        const QJsonObject manifest{{QStringLiteral("Controllers"), controllers},
                                   {QStringLiteral("Icon"), QString()},
                                   {QStringLiteral("Name"), QString()}};
        if (!FileFunc::writeFile(pageFolder + QStringLiteral("manifest.json"), manifest))
            return fail(error, QStringLiteral("cannot write the page %1").arg(pageFolder));
        return true;
    }

    // Checks one key's description and fills record in the form the page manifest holds. record is
    // assigned only at the end, so a failure leaves it as it was, though a folder page may already
    // have been written.
    bool writeRecord(const QString& pagesFolder, const QJsonObject& description, const QString& at, QJsonObject& record)
    {
        const QString action = description.value(QStringLiteral("Action")).toString();
        const bool smallWindow = action == kSmallWindow;
        // The small window is let through by its fixed id and needs no entry in the plug-in table.
        // Another id must come from a manifest read by readPluginActions.
        if (!smallWindow && !actions.contains(action))
            return fail(error, QStringLiteral("%1 %2: \"%3\" is no action of the built-in plug-ins").arg(context, at, action));
        QJsonObject state;
        const QString iconName = description.value(QStringLiteral("Icon")).toString();
        QString iconPath;
        // A key without an icon name is allowed and keeps an empty path; a name that gives no
        // picture is an error.
        if (!iconName.isEmpty()) {
            iconPath = icon(iconName);
            if (iconPath.isEmpty())
                return fail(error, QStringLiteral("%1 %2: no picture \"%3\" (known: %4)")
                                       .arg(context, at, iconName, DefaultIcons::names().join(QStringLiteral(", "))));
        }
        // The path is absolute and points into the set's shared icon folder, not into the page's
        // own "Images".
        state.insert(QStringLiteral("Icon"), iconPath);
        const QString title = description.value(QStringLiteral("Title")).toString();
        if (!title.isEmpty())
            state.insert(QStringLiteral("Text"), title);
        QJsonObject param = description.value(QStringLiteral("ActionParam")).toObject();
        // The value 1 is only a default; a description that sets "SmallViewMode" itself keeps its
        // own.
        if (smallWindow && !param.contains(QStringLiteral("SmallViewMode")))
            param.insert(QStringLiteral("SmallViewMode"), 1);
        if (action == kFolder) {
            if (!description.value(QStringLiteral("Folder")).isObject())
                return fail(error, QStringLiteral("%1 %2: a folder needs its \"Folder\" page").arg(context, at));
            // The child page lies beside its parent in the same pagesFolder, however deep the
            // nesting, and only "ProfileUUID" links the two. The place text grows with each level:
            // key 0_0 on page 1 of "Main" hands down: profile "Main" page 1 Keypad 0_0 folder.
            const QString child = ProfileManager::createUuid();
            if (!writePage(pagesFolder, child, description.value(QStringLiteral("Folder")).toObject(),
                           at + QStringLiteral(" folder")))
                return false;
            // Replaces a "ProfileUUID" given in the description, as the id is made anew on each
            // build.
            param.insert(QStringLiteral("ProfileUUID"), child);
        } else if (description.contains(QStringLiteral("Folder"))) {
            // keyCount descends into "Folder" whatever the action is, so a page that is described
            // but not written would upset the comparison after the import.
            return fail(error, QStringLiteral("%1 %2: only a folder opens a page").arg(context, at));
        }
        // The small window's name is fixed here because its id may have no entry in actions to
        // take one from.
        record = QJsonObject{{QStringLiteral("Action"), action},
                             {QStringLiteral("ActionID"), ProfileManager::createUuid()},
                             {QStringLiteral("Name"), smallWindow ? QStringLiteral("Status") : actions.value(action)},
                             {QStringLiteral("LinkedTitle"), false},
                             {QStringLiteral("State"), 0},
                             {QStringLiteral("ActionParam"), param},
                             {QStringLiteral("ViewParam"), QJsonArray{state}}};
        return true;
    }
};

// Counts the keys of a page description and of the folder pages below it.
int keyCount(const QJsonObject& page)
{
    int count = 0;
    for (const QString& type : {QStringLiteral("Keypad"), QStringLiteral("Encoder")}) {
        const QJsonObject keys = page.value(type).toObject();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            // A folder key counts itself as well as the keys behind it: a page of three keys, one
            // of which opens a page of two, gives 3 + 2 = 5.
            ++count;
            const QJsonObject folder = it.value().toObject().value(QStringLiteral("Folder")).toObject();
            if (!folder.isEmpty())
                count += keyCount(folder);
        }
    }
    return count;
}

} // namespace

// An empty result is the sign of failure. Plug-in folders are read in name order, and if two
// manifests list the same id, the later name replaces the earlier.
QHash<QString, QString> DefaultProfileBuilder::readPluginActions(const QString& pluginsFolder, QString* error)
{
    QHash<QString, QString> actions;
    const QFileInfoList plugins = QDir(pluginsFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& plugin : plugins) {
        QJsonObject manifest;
        // One plug-in folder without a readable manifest ends the whole read, so a partial table
        // is not returned.
        if (!readObject(plugin.absoluteFilePath() + QStringLiteral("/manifest.json"), manifest, error))
            return {};
        for (const QJsonValue& value : manifest.value(QStringLiteral("Actions")).toArray()) {
            const QJsonObject action = value.toObject();
            actions.insert(action.value(QStringLiteral("UUID")).toString(), action.value(QStringLiteral("Name")).toString());
        }
    }
    if (actions.isEmpty() && error)
        *error = QStringLiteral("no plug-in actions below %1").arg(pluginsFolder);
    return actions;
}

// Until the swap at the end, a failure leaves the set already in place untouched. Profiles are
// handled one after another, and the first fault ends the build.
bool DefaultProfileBuilder::buildSet(const QString& descriptionFile, const QHash<QString, QString>& actions,
                                     const QString& outRoot, const QString& workFolder, QString* type, QString* error)
{
    QJsonObject description;
    if (!readObject(descriptionFile, description, error))
        return false;
    const QString code = description.value(QStringLiteral("Type")).toString();
    // The code becomes a folder name below outRoot, so a separator or a dot is refused: "a/b" and
    // ".." both fail.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plainName.match(code).hasMatch())
        return fail(error, QStringLiteral("%1: \"Type\" must be a plain type code").arg(descriptionFile));
    // Filled in as soon as the code has the right form, so the caller may find it set even when
    // the build fails later.
    if (type)
        *type = code;
    const QHash<QString, QSet<QString>> places = controlPlaces(code);
    if (places.isEmpty())
        return fail(error, QStringLiteral("%1: \"%2\" is no device type with controls").arg(descriptionFile, code));
    const QJsonArray profiles = description.value(QStringLiteral("Profiles")).toArray();
    if (profiles.isEmpty())
        return fail(error, QStringLiteral("%1: no profiles").arg(descriptionFile));

    // Absolute and ending in a slash, because the paths below are made by joining strings and the
    // icon paths go into the records.
    const QString work = QDir(workFolder).absolutePath() + QLatin1Char('/');
    // Aggregate initialisation: the values must stay in the order of Writer's fields.
    Writer writer{actions, work + QStringLiteral("icons/"), descriptionFile, error, places};
    QDir().mkpath(writer.iconFolder);
    // Export and check get separate folders, so the import does not work in the one the export
    // used.
    ProfileManager exporter(work + QStringLiteral("export"));
    ProfileManager checker(work + QStringLiteral("check"));

    // The set is written beside its final place and takes it only when whole.
    const QString target = QDir(outRoot).absoluteFilePath(code + QStringLiteral("/Default_Profile"));
    const QString staging = target + QStringLiteral(".new");
    // Clears what an interrupted run may have left; old archives would otherwise move into place
    // with the new set.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return fail(error, QStringLiteral("cannot create %1").arg(staging));
    // A set that fails leaves nothing of itself beside the set already in place.
    struct StagingCleanup
    {
        QString path;
        // After the final rename nothing is left at this path, so the destructor removes something
        // only when the build failed.
        ~StagingCleanup() { QDir(path).removeRecursively(); }
    } cleanup{staging};

    QJsonArray files;
    for (int i = 0; i < profiles.size(); ++i) {
        const QJsonObject profile = profiles.at(i).toObject();
        const QString file = profile.value(QStringLiteral("File")).toString();
        const QString name = profile.value(QStringLiteral("Name")).toString();
        const QJsonArray pages = profile.value(QStringLiteral("Pages")).toArray();
        // "File" is joined to the staging folder as it stands, hence no separator and no leading
        // dot. The pages must not be empty because pageIds.first() is used below. The profile
        // number in the message counts from 0, the page number given to writePage from 1.
        if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.startsWith(QLatin1Char('.')) || name.isEmpty()
            || pages.isEmpty())
            return fail(error, QStringLiteral("%1: profile %2 needs a plain \"File\", a \"Name\" and \"Pages\"")
                                   .arg(descriptionFile)
                                   .arg(i));
        const QString folder = work + QStringLiteral("source/") + ProfileManager::createUuid()
            + QStringLiteral(".taveloProfile/");
        QJsonArray pageIds;
        int keys = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QString pageId = ProfileManager::createUuid();
            const QJsonObject page = pages.at(p).toObject();
            if (!writer.writePage(folder + QStringLiteral("Profiles/"), pageId, page,
                                  QStringLiteral("profile \"%1\" page %2").arg(name).arg(p + 1)))
                return false;
            // Counted from the description and not from the written records, so the later
            // comparison covers the writing, the export and the import together.
            keys += keyCount(page);
            pageIds.append(pageId);
        }
        // Without an "Icon" the picture named "profile" is drawn. It is saved in the profile's own
        // folder, where the manifest names it by file name alone.
        const QImage icon = DefaultIcons::draw(profile.value(QStringLiteral("Icon")).toString(QStringLiteral("profile")));
        if (icon.isNull() || !icon.save(folder + QStringLiteral("icon.png")))
            return fail(error, QStringLiteral("%1: profile \"%2\" has no usable \"Icon\"").arg(descriptionFile, name));
        // The page ids stand in the order of the description, and the first of them is the current
        // page.
        const QJsonObject manifest{
            {QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), code}, {QStringLiteral("UUID"), QString()}}},
            {QStringLiteral("Name"), name},
            {QStringLiteral("Icon"), QStringLiteral("icon.png")},
            {QStringLiteral("Version"), QStringLiteral("2.0")},
            {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), pageIds.first()}, {QStringLiteral("Pages"), pageIds}}}};
        if (!FileFunc::writeFile(folder + QStringLiteral("manifest.json"), manifest))
            return fail(error, QStringLiteral("cannot write %1manifest.json").arg(folder));

        const QString archive = staging + QLatin1Char('/') + file;
        if (!exporter.writeProfileArchive({folder}, archive))
            return fail(error, QStringLiteral("%1: profile \"%2\" was not exported").arg(descriptionFile, name));

        // The archive must come back through the application's own import, whole.
        const QString imported = checker.importProfileEx(archive, code, kCheckSerial, false);
        // This comparison comes first because the checks below look the profile up in the scratch
        // store by this name.
        if (imported != name)
            return fail(error, QStringLiteral("%1: the archive of \"%2\" imports as \"%3\"").arg(descriptionFile, name, imported));
        // Compares the described top-level pages only; a loss behind a folder key shows in the key
        // count below.
        if (checker.profilePageSize(kCheckSerial, name) != pages.size())
            return fail(error, QStringLiteral("%1: \"%2\" imports with %3 pages instead of %4")
                                   .arg(descriptionFile, name)
                                   .arg(checker.profilePageSize(kCheckSerial, name))
                                   .arg(pages.size()));
        int importedKeys = 0;
        {
            const QString profileDir = checker.profileDir(kCheckSerial, name);
            // Shared by all start pages, so a page reached twice is counted once; counting it
            // again would spoil the comparison with keyCount.
            QSet<QString> seen;
            for (int p = 0; p < pages.size(); ++p) {
                const QString pageFolder = profileDir + QStringLiteral("Profiles/")
                    + checker.getPageUuid(kCheckSerial, name, p) + QLatin1Char('/');
                for (const QString& walked : ProfileManager::getChildPage(pageFolder)) {
                    if (seen.contains(walked))
                        continue;
                    seen.insert(walked);
                    importedKeys += checker.getChildPageActionCount(walked);
                }
            }
        }
        if (importedKeys != keys)
            return fail(error, QStringLiteral("%1: \"%2\" imports with %3 keys instead of %4")
                                   .arg(descriptionFile, name)
                                   .arg(importedKeys)
                                   .arg(keys));
        // Reached only after the checks have passed, so the set's manifest lists proven archives,
        // in the order of the description.
        files.append(file);
    }
    if (!FileFunc::writeFile(staging + QStringLiteral("/manifest.json"), QJsonObject{{QStringLiteral("Profiles"), files}}))
        return fail(error, QStringLiteral("cannot write %1/manifest.json").arg(staging));
    // QDir::rename does not replace a folder that exists, so the old set has to go first. Staging
    // lies next to the target, which keeps the move within one folder.
    QDir(target).removeRecursively();
    if (!QDir().rename(staging, target))
        return fail(error, QStringLiteral("cannot move %1 to %2").arg(staging, target));
    return true;
}

bool DefaultProfileBuilder::removeUnlistedSets(const QString& outRoot, const QStringList& kept, QString* error)
{
    const QDir root(outRoot);
    // Hidden is included so that a type folder starting with a dot is looked at too.
    for (const QString& type : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QDir set(root.absoluteFilePath(type + QStringLiteral("/Default_Profile")));
        // A folder without "Default_Profile" is passed over even when its type is not kept.
        if (kept.contains(type) || !set.exists())
            continue;
        // Stops at the first set that cannot be removed; those handled before it stay removed.
        if (!set.removeRecursively())
            return fail(error, QStringLiteral("cannot remove %1").arg(set.absolutePath()));
        root.rmdir(type);  // only when empty: what else a type's folder holds is not the set's
    }
    return true;
}
