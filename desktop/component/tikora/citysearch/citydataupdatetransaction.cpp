/*
 * Swaps prepared city data in through a fixed sequence of supplied operations: close, activate,
 * reopen, commit, release the lock. A failure after activation rolls back and reopens the previous
 * data, and the messages are gathered into one text. The version check that decides whether a
 * download is worthwhile is here too.
 */
#include "citydataupdatetransaction.h"

#include "citydatapackage.h"

namespace {

// Builds text such as "Failed to commit activated city data: disk full; Rollback failed", where
// the second entry had no detail.
void appendError(QString& errors, const QString& context, const QString& detail)
{
    const QString entry = detail.isEmpty() ? context : context + QStringLiteral(": ") + detail;
    if (errors.isEmpty())
        errors = entry;
    else
        errors += QStringLiteral("; ") + entry;
}

QString withDetail(const QString& message, const QString& detail)
{
    return detail.isEmpty() ? message : message + QStringLiteral("; ") + detail;
}

} // namespace

bool runCityDataUpdate(const CityDataUpdateOperations& ops, QString* error)
{
    auto report = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // Checked before the first call, because calling an empty std::function throws and would stop
    // the sequence with the databases closed.
    if (!ops.closeAllForUpdate || !ops.activatePrepared || !ops.reopenAllAfterUpdate || !ops.commitActivated
        || !ops.closeAllWhileUpdateLocked || !ops.rollbackActivated || !ops.discardPrepared
        || !ops.finishAllAfterUpdate) {
        QString detail;
        if (ops.discardPrepared)
            ops.discardPrepared(&detail);
        return report(withDetail(QStringLiteral("City data update operations are incomplete"), detail));
    }
    // Nothing was activated, so only the prepared data is discarded; neither reopen nor finish is
    // called on this path.
    if (!ops.closeAllForUpdate()) {
        QString detail;
        ops.discardPrepared(&detail);
        return report(withDetail(QStringLiteral("Failed to close city databases"), detail));
    }

    QString errors;
    QString detail;
    bool updated = false;
    if (!ops.activatePrepared(&detail)) {
        // A failed activation has already put the previous data back itself; a rollback here
        // could only end someone else's activation.
        appendError(errors, QStringLiteral("Failed to activate city data"), detail);
        detail.clear();
        if (!ops.discardPrepared(&detail) && !detail.isEmpty())
            appendError(errors, QStringLiteral("Prepared data cleanup failed"), detail);
        if (!ops.reopenAllAfterUpdate())
            appendError(errors, QStringLiteral("Failed to reopen previous city data"), QString());
    } else if (!ops.reopenAllAfterUpdate()) {
        appendError(errors, QStringLiteral("Failed to reopen activated city data"), QString());
        detail.clear();
        if (!ops.rollbackActivated(&detail))
            appendError(errors, QStringLiteral("Rollback failed"), detail);
        if (!ops.reopenAllAfterUpdate())
            appendError(errors, QStringLiteral("Failed to reopen previous city data"), QString());
    } else if (ops.commitActivated(&detail)) {
        updated = true;
    } else {
        appendError(errors, QStringLiteral("Failed to commit activated city data"), detail);
        // The reopen succeeded, so the databases are open on the new data and are closed before
        // the rollback. A failed close is recorded but does not stop the rollback.
        if (!ops.closeAllWhileUpdateLocked())
            appendError(errors, QStringLiteral("Failed to close activated city data"), QString());
        detail.clear();
        if (!ops.rollbackActivated(&detail))
            appendError(errors, QStringLiteral("Rollback failed"), detail);
        if (!ops.reopenAllAfterUpdate())
            appendError(errors, QStringLiteral("Failed to reopen previous city data"), QString());
    }
    // Reached on every path after a successful close. A failure here reports false even after a
    // commit, without a rollback, so false does not prove that the old data is active.
    if (!ops.finishAllAfterUpdate()) {
        appendError(errors, QStringLiteral("Failed to release city data update lock"), QString());
        updated = false;
    }
    if (updated) {
        if (error)
            error->clear();
        return true;
    }
    return report(errors);
}

bool shouldDownloadCityDataPackage(const QString& remoteVersion, const QString& currentVersion)
{
    // With no installed version any offer is accepted, and remoteVersion is not even parsed.
    if (currentVersion.isEmpty())
        return true;
    bool ok = false;
    const int order = compareCityDataVersions(remoteVersion, currentVersion, &ok);
    // "1.2.10" over "1.2.9" gives true; equal, older or invalid versions give false.
    return ok && order > 0;
}
