#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

// Equality of JSON values, strict or loose (arrays order-free), numbers within 1e-9.
class JsonCompare
{
public:
    static bool isStrictEqual(const QJsonValue &a, const QJsonValue &b);
    static bool isLooseEqual(const QJsonValue &a, const QJsonValue &b);
    static bool compareObject(const QJsonObject &a, const QJsonObject &b, bool strict);
    static bool compareArrayStrict(const QJsonArray &a, const QJsonArray &b);
    static bool compareArrayLoose(const QJsonArray &a, const QJsonArray &b);
    static bool isDoubleEqual(double a, double b, double epsilon);
    static bool isStrictEqual(const QJsonDocument &a, const QJsonDocument &b);
    static bool isLooseEqual(const QJsonDocument &a, const QJsonDocument &b);
    static bool isStrictEqual(const QString &a, const QString &b);
    static bool isLooseEqual(const QString &a, const QString &b);

private:
    static bool valueEqual(const QJsonValue &a, const QJsonValue &b, bool strict);
    static QJsonValue documentValue(const QJsonDocument &document);
};

// The placed OBS actions and what each key last showed, so that keys get only changes.
class ObsActionStateStore
{
public:
    struct ActionParam
    {
        QJsonObject param;
        QString uuid;
        QString actionid;
        QString key;
        bool active = false;
    };

    void upsertAction(const QString &uuid, const QString &actionid, const QString &key, const QJsonObject &param,
                      bool active);
    bool removeAction(const QString &uuid, const QString &actionid);
    bool containsAction(const QString &uuid, const QString &actionid) const;
    bool setActive(const QString &uuid, const QString &actionid, bool active);
    QList<QString> activeUuids() const;
    QList<ActionParam> activeActions(const QString &uuid) const;

    bool updateStateIfChanged(const QString &actionid, int state);
    bool updateTitleIfChanged(const QString &actionid, const QString &title);
    bool updateTemporaryIconIfChanged(const QString &actionid, const QJsonObject &icon);
    void invalidateVisualCache(const QString &actionid);

private:
    QMap<QString, QMap<QString, ActionParam>> m_actions;
    QHash<QString, int> m_states;
    QHash<QString, QString> m_titles;
    QHash<QString, QJsonObject> m_temporaryIcons;
};
