#pragma once

#include <QString>

#include <functional>

// The steps of swapping a prepared city data package in while searches are held off. Each may be
// replaced; the update controller fills them with the searchers' hand-shake and the manager's
// activation operations.
struct CityDataUpdateOperations
{
    std::function<bool()> closeAllForUpdate;
    std::function<bool(QString*)> activatePrepared;
    std::function<bool()> reopenAllAfterUpdate;
    std::function<bool(QString*)> commitActivated;
    std::function<bool()> closeAllWhileUpdateLocked;
    std::function<bool(QString*)> rollbackActivated;
    std::function<bool(QString*)> discardPrepared;
    std::function<bool()> finishAllAfterUpdate;
};

// True when the new data is active, reopened and committed and the write lock was released;
// otherwise error receives the list of what failed, joined by "; ".
bool runCityDataUpdate(const CityDataUpdateOperations& operations, QString* error);

// Whether a remote package is worth downloading: always without usable local data, otherwise
// only when both versions are valid and the remote one is strictly newer.
bool shouldDownloadCityDataPackage(const QString& remoteVersion, const QString& currentVersion);
