#include "profilecontenttranslation.h"

#include "common.h"
#include "shellcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>

namespace {
Q_LOGGING_CATEGORY(lcTranslation, "tavelo.profilemanager.translation")

const QString kManifest = QStringLiteral("manifest.json");
const QString kActions = QStringLiteral("Actions");
const QString kHotkey = QStringLiteral("Hotkey");
}

ProfileContentTranslation::ProfileContentTranslation(QObject* parent)
    : QObject(parent)
{
}

void ProfileContentTranslation::initLanguage()
{
    if (!m_language.isEmpty())
        return;
    if (ShellContext* context = Common::getShellContext())
        m_language = context->getLanguageCode();
    qCDebug(lcTranslation) << "====================111111111-1" << m_language;
    if (m_language.isEmpty())
        m_language = QStringLiteral("en_US");
    qCDebug(lcTranslation) << "====================111111111-2" << m_language;
}

void ProfileContentTranslation::translate(const QString& path)
{
    initLanguage();
    if (!path.endsWith(QLatin1String(".taveloProfile")))
        return;
    const QDir folder(path);
    QJsonObject hotkeyTable;
    QJsonObject textTable;
    readTranslateFile(folder.filePath(QStringLiteral("translator.json")), hotkeyTable, textTable);

    const QString manifestPath = folder.filePath(kManifest);
    if (QFileInfo::exists(manifestPath)) {
        QJsonObject manifest = readManifestFile(manifestPath);
        if (!manifest.isEmpty() && updateKeyValue(textTable, QStringLiteral("Name"), manifest))
            saveJson(manifestPath, manifest);
    }

    const QDir pages(folder.filePath(QStringLiteral("Profiles")));
    if (!pages.exists())
        return;
    const QStringList pageFolders = pages.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& page : pageFolders) {
        const QString pageManifest = pages.filePath(page + QLatin1Char('/') + kManifest);
        if (!QFileInfo::exists(pageManifest))
            continue;
        QJsonObject object = readManifestFile(pageManifest);
        // A manifest that cannot be read stays as it is; writing the empty object would erase it.
        if (object.isEmpty())
            continue;
        updateTextAndHotKey(textTable, hotkeyTable, object);
        saveJson(pageManifest, object);
    }
}

void ProfileContentTranslation::readTranslateFile(const QString& path, QJsonObject& hotkeyTable,
                                                  QJsonObject& textTable)
{
    const QJsonObject table = readManifestFile(path);
    if (table.value(QStringLiteral("hotkey")).isObject())
        hotkeyTable = table.value(QStringLiteral("hotkey")).toObject();
    if (table.value(QStringLiteral("tr")).isObject())
        textTable = table.value(QStringLiteral("tr")).toObject();
    // The table is used once: the texts it translated now stand in the manifests.
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

QJsonObject ProfileContentTranslation::readManifestFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcTranslation).noquote() << "无法打开文件:" << path;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcTranslation).noquote() << "JSON解析错误:" << error.errorString();
        return {};
    }
    if (!document.isObject()) {
        qCDebug(lcTranslation).noquote() << "JSON内容不是有效的对象";
        return {};
    }
    return document.object();
}

void ProfileContentTranslation::saveJson(const QString& path, const QJsonObject& object)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    file.commit();
}

bool ProfileContentTranslation::updateKeyValue(const QJsonObject& table, const QString& key, QJsonObject& object) const
{
    const QJsonValue source = object.value(key);
    if (!source.isString() || source.toString().isEmpty())
        return false;
    const QJsonObject entry = table.value(source.toString()).toObject();
    if (entry.isEmpty() || !entry.value(m_language).isString())
        return false;
    object.insert(key, entry.value(m_language).toString());
    return true;
}

bool ProfileContentTranslation::updateTextAndHotKey(const QJsonObject& textTable, const QJsonObject& hotkeyTable,
                                                    QJsonObject& page) const
{
    if (page.isEmpty() || !page.value(QStringLiteral("Controllers")).isArray())
        return false;
    QJsonArray controllers = page.value(QStringLiteral("Controllers")).toArray();
    bool changed = false;
    for (int i = 0; i < controllers.size(); ++i) {
        QJsonObject controller = controllers.at(i).toObject();
        if (controller.isEmpty() || !controller.value(kActions).isObject())
            continue;
        QJsonObject actions = controller.value(kActions).toObject();
        if (!updateTextAndHotKeyFromObjects(textTable, hotkeyTable, actions))
            continue;
        controller.insert(kActions, actions);
        controllers.replace(i, controller);
        changed = true;
    }
    if (changed)
        page.insert(QStringLiteral("Controllers"), controllers);
    return changed;
}

bool ProfileContentTranslation::updateTextAndHotKeyFromObjects(const QJsonObject& textTable,
                                                               const QJsonObject& hotkeyTable,
                                                               QJsonObject& actions) const
{
    bool changed = false;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        QJsonObject record = it.value().toObject();
        if (record.isEmpty() || !updateTextAndHotKeyFromObject(textTable, hotkeyTable, record))
            continue;
        it.value() = record;
        changed = true;
    }
    return changed;
}

bool ProfileContentTranslation::updateTextAndHotKeyFromObject(const QJsonObject& textTable,
                                                              const QJsonObject& hotkeyTable,
                                                              QJsonObject& record) const
{
    bool changed = false;
    if (record.value(QStringLiteral("ViewParam")).isArray()) {
        QJsonArray states = record.value(QStringLiteral("ViewParam")).toArray();
        if (updateTextAndHotKeyFromViewParam(textTable, states)) {
            record.insert(QStringLiteral("ViewParam"), states);
            changed = true;
        }
    }
    if (record.value(QStringLiteral("ActionParam")).isObject() && record.value(QStringLiteral("Action")).isString()) {
        QJsonObject param = record.value(QStringLiteral("ActionParam")).toObject();
        if (updateTextAndHotKeyFromActionParam(textTable, hotkeyTable, record.value(QStringLiteral("Action")).toString(),
                                               param)) {
            record.insert(QStringLiteral("ActionParam"), param);
            changed = true;
        }
    }
    return changed;
}

bool ProfileContentTranslation::updateTextAndHotKeyFromArray(const QJsonObject& textTable,
                                                             const QJsonObject& hotkeyTable, QJsonArray& records) const
{
    bool changed = false;
    for (int i = 0; i < records.size(); ++i) {
        QJsonObject record = records.at(i).toObject();
        if (record.isEmpty() || !updateTextAndHotKeyFromObject(textTable, hotkeyTable, record))
            continue;
        records.replace(i, record);
        changed = true;
    }
    return changed;
}

bool ProfileContentTranslation::updateTextAndHotKeyFromViewParam(const QJsonObject& textTable,
                                                                 QJsonArray& states) const
{
    bool changed = false;
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        if (state.isEmpty() || !updateKeyValue(textTable, QStringLiteral("Text"), state))
            continue;
        states.replace(i, state);
        changed = true;
    }
    return changed;
}

bool ProfileContentTranslation::updateTextAndHotKeyFromActionParam(const QJsonObject& textTable,
                                                                   const QJsonObject& hotkeyTable,
                                                                   const QString& action, QJsonObject& param) const
{
    static const QStringList singleLists = {
        QStringLiteral("com.tavelo.tavelodeck.multiactions.routine"), QStringLiteral("com.tavelo.tavelodeck.multiactions.random"),
        QStringLiteral("com.tavelo.tavelodeck.keylogic.combo"), QStringLiteral("com.tavelo.tavelodeck.keylogic.trigger"),
        QStringLiteral("com.tavelo.deck.popkey.pop")};
    if (singleLists.contains(action)) {
        QJsonArray children = param.value(kActions).toArray();
        if (!updateTextAndHotKeyFromArray(textTable, hotkeyTable, children))
            return false;
        param.insert(kActions, children);
        return true;
    }
    if (action == QLatin1String("com.tavelo.tavelodeck.multiactions.routine2")) {
        QJsonArray pages = param.value(kActions).toArray();
        bool changed = false;
        for (int p = 0; p < pages.size(); ++p) {
            QJsonArray children = pages.at(p).toArray();
            if (!updateTextAndHotKeyFromArray(textTable, hotkeyTable, children))
                continue;
            pages.replace(p, children);
            changed = true;
        }
        if (changed)
            param.insert(kActions, pages);
        return changed;
    }
    if (action == QLatin1String("com.tavelo.tavelodeck.system.hotkey")) {
        const bool top = updateKeyValue(hotkeyTable, kHotkey, param);
        const bool knobs = updateHotKeyFromObject(hotkeyTable, param,
                                                  {QStringLiteral("knob_press"), QStringLiteral("knob_rotate_left"),
                                                   QStringLiteral("knob_rotate_right"), QStringLiteral("knob_hold_left"),
                                                   QStringLiteral("knob_hold_right")});
        return top || knobs;
    }
    if (action == QLatin1String("com.tavelo.tavelodeck.system.switchhotkey")) {
        QJsonArray hotkeys = param.value(kHotkey).toArray();
        bool changed = false;
        for (int i = 0; i < hotkeys.size(); ++i) {
            QJsonObject holder{{kHotkey, hotkeys.at(i)}};
            if (!hotkeys.at(i).isString() || !updateKeyValue(hotkeyTable, kHotkey, holder))
                continue;
            hotkeys.replace(i, holder.value(kHotkey));
            changed = true;
        }
        if (changed)
            param.insert(kHotkey, hotkeys);
        return changed;
    }
    if (action == QLatin1String("com.tavelo.dial.system.combo"))
        return updateHotKeyFromObject(hotkeyTable, param,
                                      {QStringLiteral("knob_rotate_left"), QStringLiteral("knob_rotate_right")});
    if (action == QLatin1String("com.tavelo.tavelodeck.system.text"))
        return updateKeyValue(textTable, QStringLiteral("Text"), param);
    return false;
}

bool ProfileContentTranslation::updateHotKeyFromObject(const QJsonObject& hotkeyTable, QJsonObject& param,
                                                       const QString& member) const
{
    if (!param.value(member).isObject())
        return false;
    QJsonObject inner = param.value(member).toObject();
    if (!updateKeyValue(hotkeyTable, kHotkey, inner))
        return false;
    param.insert(member, inner);
    return true;
}

bool ProfileContentTranslation::updateHotKeyFromObject(const QJsonObject& hotkeyTable, QJsonObject& param,
                                                       const QStringList& members) const
{
    bool changed = false;
    for (const QString& member : members)
        changed = updateHotKeyFromObject(hotkeyTable, param, member) || changed;
    return changed;
}
