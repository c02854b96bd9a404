#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

// Applies a ready-made profile's translation table ("translator.json" in its folder) once, on
// import: the profile name, key titles, texts of text actions and hotkeys of hotkey actions are
// replaced by their entries for the interface language, and the table is deleted.
class ProfileContentTranslation : public QObject
{
    Q_OBJECT
public:
    explicit ProfileContentTranslation(QObject* parent = nullptr);

    // Translates the profile folder in place; path must end in ".taveloProfile". The language is
    // fixed by the first call for the translator's life.
    Q_INVOKABLE void translate(const QString& path);

private:
    void initLanguage();
    static void readTranslateFile(const QString& path, QJsonObject& hotkeyTable, QJsonObject& textTable);
    static QJsonObject readManifestFile(const QString& path);
    static void saveJson(const QString& path, const QJsonObject& object);
    bool updateKeyValue(const QJsonObject& table, const QString& key, QJsonObject& object) const;
    bool updateTextAndHotKey(const QJsonObject& textTable, const QJsonObject& hotkeyTable, QJsonObject& page) const;
    bool updateTextAndHotKeyFromObjects(const QJsonObject& textTable, const QJsonObject& hotkeyTable,
                                        QJsonObject& actions) const;
    bool updateTextAndHotKeyFromObject(const QJsonObject& textTable, const QJsonObject& hotkeyTable,
                                       QJsonObject& record) const;
    bool updateTextAndHotKeyFromArray(const QJsonObject& textTable, const QJsonObject& hotkeyTable,
                                      QJsonArray& records) const;
    bool updateTextAndHotKeyFromViewParam(const QJsonObject& textTable, QJsonArray& states) const;
    bool updateTextAndHotKeyFromActionParam(const QJsonObject& textTable, const QJsonObject& hotkeyTable,
                                            const QString& action, QJsonObject& param) const;
    bool updateHotKeyFromObject(const QJsonObject& hotkeyTable, QJsonObject& param, const QString& member) const;
    bool updateHotKeyFromObject(const QJsonObject& hotkeyTable, QJsonObject& param,
                                const QStringList& members) const;

    QString m_language;
};
