// Identifier rewriting of profile folders that enter the store from an archive (import mode) or
// leave it in one (export mode), and the archive generation tests.
#include "profilemanager.h"

#include "devicemanager.h"
#include "filefunc.h"
#include "itembeancommonutils.h"
#include <iconmanager.h>
#include "pathcontainment.h"
#include "profilemanagerlog.h"
#include "profilestorepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

using namespace ProfileStorePaths;

namespace {
const QString kPageSwitch = QStringLiteral("com.tavelo.tavelodeck.page.switch");

// Members that hold what a user typed or reads, never a file to carry along.
bool isTextMember(const QString& member)
{
    static const QStringList names = {QStringLiteral("Text"), QStringLiteral("Title"), QStringLiteral("Hotkey"),
                                      QStringLiteral("Name"), QStringLiteral("Url"), QStringLiteral("URL")};
    return names.contains(member);
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(64 * 1024) != fb.read(64 * 1024))
            return false;
    }
    return true;
}

// "<folder>/<base>.<suffix>", or the first "<base>_<n>.<suffix>" that is free when the plain name
// is taken by something else than wanted (an icon of the same name from another folder).
QString freeName(const QString& pageFolder, const QString& folder, const QString& base, const QString& suffix,
                 const std::function<bool(const QString&)>& isWanted)
{
    const QString dot = suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix;
    QString name = folder + base + dot;
    for (int n = 1; QFileInfo::exists(pageFolder + name) && !isWanted(pageFolder + name); ++n)
        name = QStringLiteral("%1%2_%3%4").arg(folder, base).arg(n).arg(dot);
    return name;
}

// A file that export mode may carry into the archive: an absolute path of a plain file.
bool isCarriableFile(const QString& path, bool allowExecutableGif)
{
    if (path.isEmpty() || path.startsWith(QLatin1String(":/")) || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return false;
    if (info.isExecutable() && !(allowExecutableGif && info.suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0))
        return false;
    return true;
}

// Copies source into the page under folder ("Images/" or "Files/"), unless an identical file
// already lies there; the reference relative to the page folder.
QString carryFile(const QString& pageFolder, const QString& folder, const QString& source)
{
    const QFileInfo info(source);
    const QString name = freeName(pageFolder, folder, info.completeBaseName(), info.suffix(),
                                  [&](const QString& existing) { return sameBytes(existing, source); });
    if (!QFileInfo::exists(pageFolder + name))
        QFile::copy(source, pageFolder + name);
    return name;
}

// The ".ico" icon converted into a PNG in "Images/", or empty when it cannot be converted.
QString carryIco(const QString& pageFolder, const QString& source)
{
    const QImage image = IconManager::GetInstance()->convertIcoToPng(source, 196, 196);
    if (image.isNull())
        return QString();
    const QImage wanted = image.convertToFormat(QImage::Format_ARGB32);
    const QString name = freeName(pageFolder, QStringLiteral("Images/"), QFileInfo(source).completeBaseName(),
                                  QStringLiteral("png"), [&](const QString& existing) {
                                      return QImage(existing).convertToFormat(QImage::Format_ARGB32) == wanted;
                                  });
    if (QFileInfo::exists(pageFolder + name))
        return name;
    return image.save(pageFolder + name) ? name : QString();
}

void writeManifest(const QString& path, const QJsonObject& object)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    file.commit();
}
} // namespace

struct ProfileManager::RewriteWalk
{
    bool exportMode = false;
    bool crossProfileRefs = false;
    UuidPairHash map;
    QSet<QString> visitedPages; // export mode: page folders already rewritten on this walk
};

int ProfileManager::modifyBak(const QString& folderIn, bool exportMode, const QString& name, const QString& modelIn,
                              const QString& deviceIn, bool crossProfileRefs, const UuidPairHash& map)
{
    const QString folder = withSlash(folderIn);
    QJsonObject manifest;
    if (!readManifestObject(folder + kManifest, manifest)) {
        qCDebug(lcProfileManager) << "sigImportProfileErrorMsg(8)";
        return 1;
    }
    const QString pagesRoot = folder + QStringLiteral("Profiles/");
    if (exportMode && manifest.contains(QStringLiteral("App"))) {
        manifest.remove(QStringLiteral("App"));
        writeManifest(folder + kManifest, manifest);
    }
    QJsonObject pages = manifest.value(QStringLiteral("Pages")).toObject();
    QJsonArray list = pages.value(QStringLiteral("Pages")).toArray();
    if (!exportMode) {
        if (!name.isEmpty())
            manifest.insert(QStringLiteral("Name"), name);
        QString model = modelIn;
        QString device = deviceIn;
        // Without a device the profile goes to the current one, with that device's model; a
        // named device keeps its name even when no model is known for it.
        if (device.isEmpty()) {
            device = DeviceManager::instance().currentDevice();
            model = DeviceManager::instance().deviceInfo(device).model;
        } else if (model.isEmpty()) {
            model = DeviceManager::instance().deviceInfo(device).model;
        }
        QJsonObject deviceObject = manifest.value(QStringLiteral("Device")).toObject();
        deviceObject.insert(QStringLiteral("UUID"), device);
        deviceObject.insert(QStringLiteral("Model"), model);
        manifest.insert(QStringLiteral("Device"), deviceObject);
        const QString current = pages.value(QStringLiteral("Current")).toString();
        QJsonArray renamed;
        for (const QJsonValue& value : list) {
            const QString oldId = value.toString();
            // An id from an archive names a folder: anything but a plain page id could lead
            // out of the pages folder.
            if (!isSafePageId(oldId)) {
                qCWarning(lcProfileManager) << "imported profile lists an invalid page id, left out:" << oldId;
                continue;
            }
            const QString newId = createUuid();
            if (oldId == current)
                pages.insert(QStringLiteral("Current"), newId);
            QDir().rename(pagesRoot + oldId, pagesRoot + newId);
            renamed.append(newId);
        }
        list = renamed;
        pages.insert(QStringLiteral("Pages"), list);
        manifest.insert(QStringLiteral("Pages"), pages);
        writeManifest(folder + kManifest, manifest);
    }
    RewriteWalk walk;
    walk.exportMode = exportMode;
    walk.crossProfileRefs = crossProfileRefs;
    walk.map = map;
    for (const QJsonValue& value : list) {
        const QString pageId = value.toString();
        if (isSafePageId(pageId))
            rewritePage(pagesRoot + pageId + QLatin1Char('/'), walk);
    }
    return 0;
}

QList<QString> ProfileManager::modifyBak(const ModifyData& data, bool crossProfileRefs, const UuidPairHash& map)
{
    QList<QString> done;
    // A single profile has nobody to refer to: its references are left alone whatever was asked.
    const bool single = data.profiles.size() == 1;
    for (const ImportProfileInfo& profile : data.profiles) {
        if (modifyBak(profile.path + QLatin1Char('/'), data.exportMode, profile.name, data.model, data.device,
                      single ? false : crossProfileRefs, single ? UuidPairHash() : map)
            == 0)
            done.append(profile.path);
    }
    return done;
}

void ProfileManager::modifyPageJson(const QString& pageFolder, bool exportMode, bool crossProfileRefs,
                                    const UuidPairHash& map)
{
    RewriteWalk walk;
    walk.exportMode = exportMode;
    walk.crossProfileRefs = crossProfileRefs;
    walk.map = map;
    rewritePage(withSlash(pageFolder), walk);
}

void ProfileManager::updateActionJson(const QString& pageFolder, QJsonObject& record, bool exportMode,
                                      bool crossProfileRefs, const UuidPairHash& map)
{
    RewriteWalk walk;
    walk.exportMode = exportMode;
    walk.crossProfileRefs = crossProfileRefs;
    walk.map = map;
    rewriteRecord(withSlash(pageFolder), record, walk);
}

void ProfileManager::rewritePage(const QString& pageFolder, RewriteWalk& walk)
{
    // A folder page that leads back to a page of this walk would be rewritten for ever.
    if (walk.visitedPages.contains(pageFolder))
        return;
    walk.visitedPages.insert(pageFolder);
    QJsonObject manifest;
    if (!readManifestObject(pageFolder + kManifest, manifest))
        return;
    if (walk.exportMode)
        removeDir(pageFolder + QStringLiteral("Files/"));
    if (!creatDir(pageFolder, QStringLiteral("Images")) || !creatDir(pageFolder, QStringLiteral("Files")))
        return;
    QJsonArray controllers = manifest.value(QStringLiteral("Controllers")).toArray();
    for (int i = 0; i < controllers.size(); ++i) {
        if (!controllers.at(i).isObject()) {
            controllers.replace(i, QJsonObject());
            continue;
        }
        QJsonObject controller = controllers.at(i).toObject();
        QJsonObject actions = controller.value(QStringLiteral("Actions")).toObject();
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            QJsonObject record = it.value().toObject();
            rewriteRecord(pageFolder, record, walk);
            it.value() = record;
        }
        controller.insert(QStringLiteral("Actions"), actions);
        controllers.replace(i, controller);
    }
    manifest.insert(QStringLiteral("Controllers"), controllers);
    FileFunc::writeFile(pageFolder + kManifest, manifest);
}

void ProfileManager::rewriteRecord(const QString& pageFolder, QJsonObject& record, RewriteWalk& walk)
{
    const QString action = record.value(QStringLiteral("Action")).toString();
    if (action.isEmpty())
        return;
    if (!walk.exportMode)
        record.insert(QStringLiteral("ActionID"), createUuid());
    record.remove(QStringLiteral("DrawJs"));

    // Where the page will lie once its profile folder has moved from its work folder into the
    // store: the profile folder sits directly in a work folder below "bak/".
    QString rest = pageFolder.startsWith(m_bakPath) ? pageFolder.mid(m_bakPath.size())
                                                    : pageFolder.split(QStringLiteral("/bak/")).last();
    rest = rest.mid(rest.indexOf(QLatin1Char('/')) + 1);
    const QString finalPage = m_profilesV2Path + rest;
    // Import mode: a relative reference to a file of the unpacked page becomes the file's final
    // absolute path; one that leads out of the page is outside input and stays as it is.
    auto imported = [&](const QString& p, QString& out) {
        if (p.isEmpty() || p.startsWith(QLatin1String(":/")) || QDir::isAbsolutePath(p)
            || !QFileInfo::exists(pageFolder + p))
            return false;
        const std::optional<QString> inside = PathContainment::relativePathInside(pageFolder + p, pageFolder);
        if (!inside || inside->isEmpty()) {
            qCWarning(lcProfileManager) << "imported reference leads out of its page, left as it is:" << p;
            return false;
        }
        out = finalPage + *inside;
        return true;
    };

    QJsonArray states = record.value(QStringLiteral("ViewParam")).toArray();
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        for (const QString& key : {QStringLiteral("Icon"), QStringLiteral("IconDef")}) {
            if (!state.contains(key))
                continue;
            const QString p = state.value(key).toString();
            if (walk.exportMode) {
                if (!isCarriableFile(p, true))
                    continue;
                QString target;
                if (p.endsWith(QLatin1String(".ico")))
                    target = carryIco(pageFolder, p);
                if (target.isEmpty())
                    target = carryFile(pageFolder, QStringLiteral("Images/"), p);
                state.insert(key, target);
            } else {
                QString out;
                if (imported(p, out))
                    state.insert(key, out);
            }
        }
        states.replace(i, state);
    }
    record.insert(QStringLiteral("ViewParam"), states);

    QJsonObject param = record.value(QStringLiteral("ActionParam")).toObject();
    if (action == kPageSwitch) {
        const QString target = param.value(QStringLiteral("ProfileUUID")).toString();
        if (walk.crossProfileRefs && !target.isEmpty() && walk.map.contains(target))
            param.insert(QStringLiteral("ProfileUUID"), walk.map.value(target));
    } else if (action == QLatin1String(kFolderAction)) {
        const QString child = param.value(QStringLiteral("ProfileUUID")).toString();
        const QString pagesRoot = QFileInfo(QString(pageFolder).chopped(1)).absolutePath();
        // The child page's id names a folder beside this page: only a plain page id may.
        if (!isSafePageId(child)) {
            if (!child.isEmpty())
                qCWarning(lcProfileManager) << "folder action names an invalid child page, left as it is:" << child;
        } else if (walk.exportMode) {
            RewriteWalk childWalk;
            childWalk.exportMode = true;
            childWalk.visitedPages = walk.visitedPages;
            rewritePage(pagesRoot + QLatin1Char('/') + child + QLatin1Char('/'), childWalk);
            walk.visitedPages.unite(childWalk.visitedPages);
        } else {
            const QString newId = createUuid();
            const QString oldFolder = pagesRoot + QLatin1Char('/') + child + QLatin1Char('/');
            if (QDir().rename(pagesRoot + QLatin1Char('/') + child, pagesRoot + QLatin1Char('/') + newId)) {
                param.insert(QStringLiteral("ProfileUUID"), newId);
                record.insert(QStringLiteral("ActionParam"), param);
                rewritePage(pagesRoot + QLatin1Char('/') + newId + QLatin1Char('/'), walk);
            } else {
                qCDebug(lcProfileManager).noquote() << "[ProfileManager::updateActionJson] failed to rename" << oldFolder;
            }
        }
    } else if (action == QLatin1String(kPagedMultiAction)) {
        QJsonArray outer = param.value(QStringLiteral("Actions")).toArray();
        for (int p = 0; p < outer.size(); ++p) {
            QJsonArray inner = outer.at(p).toArray();
            for (int i = 0; i < inner.size(); ++i) {
                QJsonObject child = inner.at(i).toObject();
                rewriteRecord(pageFolder, child, walk);
                inner.replace(i, child);
            }
            outer.replace(p, inner);
        }
        param.insert(QStringLiteral("Actions"), outer);
    } else if (ItemBeanCommonUtils::isMultiActionForSingle(action) || ItemBeanCommonUtils::isKeyLogicAction(action)) {
        QJsonArray children = param.value(QStringLiteral("Actions")).toArray();
        for (int i = 0; i < children.size(); ++i) {
            QJsonObject child = children.at(i).toObject();
            rewriteRecord(pageFolder, child, walk);
            children.replace(i, child);
        }
        param.insert(QStringLiteral("Actions"), children);
    } else {
        for (auto it = param.begin(); it != param.end(); ++it) {
            if (!it.value().isString())
                continue;
            const QString s = it.value().toString();
            if (walk.exportMode) {
                // Only a parameter that names a file by absolute path is carried; a text that
                // happens to match a file name relative to the working folder is not a path.
                if (!isTextMember(it.key()) && isCarriableFile(s, false))
                    it.value() = carryFile(pageFolder, QStringLiteral("Files/"), s);
            } else {
                QString out;
                if (imported(s, out))
                    it.value() = out;
            }
        }
    }
    record.insert(QStringLiteral("ActionParam"), param);
}

bool ProfileManager::isProfileV2(const QString& file) const
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = in.readLine(256);
    if (!line.contains("#Version: "))
        return false;
    bool ok = false;
    const double version = QString::fromLatin1(line.mid(10)).trimmed().toDouble(&ok);
    return ok && version > 1;
}

bool ProfileManager::isFirstGenerationProfile(const QString& folderIn, bool versionLineSaysV2)
{
    const QString folder = withSlash(folderIn);
    QJsonObject manifest;
    if (readManifestObject(folder + kManifest, manifest)) {
        const QJsonArray pages = manifest.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Pages")).toArray();
        for (const QJsonValue& value : pages) {
            const QString pageId = value.toString();
            QJsonObject page;
            if (!isSafePageId(pageId)
                || !readJsonObject(folder + QStringLiteral("Profiles/") + pageId + QLatin1Char('/') + kManifest, page))
                continue;
            // The first generation keeps one controller object per page, the second an array.
            const QJsonValue controllers = page.value(QStringLiteral("Controllers"));
            if (controllers.isObject())
                return true;
            if (controllers.isArray())
                return false;
        }
    }
    return !versionLineSaysV2;
}
