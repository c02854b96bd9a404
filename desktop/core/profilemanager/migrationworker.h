#pragma once

#include <QObject>
#include <QString>

class ProfileManager;

// Runs the first-generation migration for one deck on the thread it is moved to, reports a
// progress the dialog can show, and marks the store as second-generation only when the
// migration succeeded; a failed run leaves the marker absent so the migration is offered again.
class MigrationWorker : public QObject
{
    Q_OBJECT
public:
    MigrationWorker(ProfileManager* store, const QString& serial, const QString& model, QObject* parent = nullptr);

public slots:
    void startMigration();

signals:
    void progressChanged(int percent);
    void finished(bool success);

private:
    ProfileManager* m_store;
    QString m_serial;
    QString m_model;
};
