#pragma once

#include <QObject>
#include <QString>

// The process-wide manager of the installed city database. For now it only exists: the store,
// its validation and the staged update grow into it.
class CityDataManager : public QObject
{
    Q_OBJECT
public:
    static CityDataManager* instance();
    // Replaces the process-wide instance (nullptr returns to the built-in one).
    static void setInstance(CityDataManager* manager);

    explicit CityDataManager(const QString& dataDirectory = QString(), QObject* parent = nullptr);
    QString dataDirectory() const { return m_dataDirectory; }

private:
    QString m_dataDirectory;
};
