#pragma once

#include <replyfailure.h>

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkReply;
class TaveloDeck;
class updatedlg;

// The update checks of the window: deck firmware offered by the update service is downloaded,
// verified against the announced size and MD5, and queued for the deck only when it is newer than
// what the deck runs; the application check runs one at a time and offers a newer version in the
// update dialog. What the user must read and what was found go out as the window's signals.
class UpdateChecks : public QObject
{
public:
    explicit UpdateChecks(TaveloDeck *window);
    // Shows the outcome of the deck firmware check to the user: its notices and the preferences'
    // firmware button. The preferences dialog downloads the package and hands it to the deck.
    void init();

    void checkBinForUpdates_Bin(const QString &version);
    // The settings' deck firmware check, for the version the dialog shows.
    void OnSetUpdateBin();
    // One application check at a time: asked for while one runs, no other starts, and a silent
    // one becomes the user's, its outcome told.
    void checkForUpdates(const QString &version, bool silent);
    void handleBinUpdateCheckResponse_Bin(QNetworkReply *reply);
    void handleUpdateCheckResponse(QNetworkReply *reply, bool silent);
    // The application update dialog on screen, if any; while it is open, further replies of the
    // update check only raise it.
    void setUpdateDialog(QWidget *dialog) { m_updateDialog = dialog; }
    QWidget *updateDialog() const { return m_updateDialog; }
    // Configures every update dialog the checks create before it is shown (the platform's
    // launcher and quit handler).
    void setUpdateDialogSetup(std::function<void(updatedlg *)> setup) { m_updateDialogSetup = std::move(setup); }

    enum UpdateFailure { UpdateServiceUnreachable, UpdateServiceRefused, UpdateServiceUnreadable, UpdateDownloadFailed };
    // The plain text the window shows for a failed update check or download; a check whose reply
    // failed is told by how it failed (cause).
    static QString updateFailureText(UpdateFailure failure, const ReplyFailure &cause = ReplyFailure());

private:
    // Logs why a check's reply failed; gives the text the user is told.
    static QString updateCheckFailure(const QNetworkReply *reply);
    // The settings and the preferences dialog show a check the user asked for as under way.
    void showUpdateCheckUnderWay(bool underWay);
    void offerApplicationUpdate(const QJsonObject &data, bool silent);
    // The preferences' deck firmware button, usable or not, with its label when one is given.
    void setFirmwareButton(bool enabled, const QString &label = QString());
    // A notice about the deck firmware check, once the firmware button is usable again.
    void showFirmwareMessage(const QString &text);

    TaveloDeck *m_window = nullptr;
    QPointer<QWidget> m_updateDialog;
    QString m_firmwareCheckVersion;
    QString m_firmwareCheckSerial;
    // The application check on its way, and whether its outcome is told to the user.
    QPointer<QNetworkReply> m_appUpdateCheck;
    bool m_appUpdateCheckSilent = true;
    std::function<void(updatedlg *)> m_updateDialogSetup;
};
