#pragma once

#include <checkeddownload.h>

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>

class DownloadFileHttp;
class Ui_updatedlg;

// Offers a newer version of the application: release notes, skip, remind later, or download,
// check and open the installation package, after which the application quits. In forced mode
// only installing remains and closing ends the application after a confirmation.
class updatedlg : public QDialog
{
    Q_OBJECT

public:
    // Starts a program detached; false when it could not be started.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;
    // Accepts or refuses the code signature of a downloaded package.
    using SignatureVerifier = std::function<bool(const QString &path)>;

    explicit updatedlg(QWidget *parent = nullptr);
    ~updatedlg() override;

    void setContext(const QString &newVersion, const QString &currentVersion);
    // The release notes page the update answer names. It is a page of the update service, held
    // to the rule of service addresses (https, or plain http to this machine): a refused address
    // is logged and never loaded. The page loads only when the user opens it.
    void setUrl(const QString &url);
    // The release notes page the user can open; empty when there is none.
    QUrl notesUrl() const { return m_notesUrl; }
    void setDownloadPath(const QString &url);
    void setSavePath(const QString &folder);
    // The size in bytes and MD5 digest the update check announced for the package (size 0 or
    // less and an empty MD5: not announced). A package without an MD5 is fetched only over https.
    void setExpectedPackage(qint64 size, const QString &md5);
    void setForceUpdate(bool force);
    void show();

    // Seams of the platform: how the package is opened, how its signature is checked, and how
    // the application is asked to quit.
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

    // The settings store key of the versions the user chose to skip.
    static QString skipVersionsKey();

signals:
    void closeDialog();

private slots:
    void on_pbtn_notes_clicked();
    void on_pbtn_download_clicked();
    void on_pbtn_close_clicked();
    void on_pbtn_close2_clicked();
    void onProgress(qint64 received, qint64 total, double ratio);
    void onDownloadFinished(const QString &path, bool ok);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The texts' and the progress bar's right end, for the dialog's width.
    void fitTextsToWidth();

    void setupStyle();
    // The failure in the title: why, when the download said, else that it failed.
    void showFailed(const QString &why = QString());
    // Why a package was not downloaded at all, in the window's words; empty for a refusal that
    // has no words of its own here.
    static QString refusalText(CheckedDownload::Refusal refusal);
    void releaseDownload();
    void requestQuit();

    Ui_updatedlg *m_ui = nullptr;
    QUrl m_notesUrl;
    // The notes page has loaded: its ground is the web's white.
    bool m_notesLoaded = false;
    QString m_downloadUrl;
    QString m_savePath;
    QString m_newVersion;
    qint64 m_expectedSize = -1;
    QString m_expectedMd5;
    bool m_forceUpdate = false;
    int m_installState = 0;
    QPointer<DownloadFileHttp> m_download;
    Launcher m_launcher;
    SignatureVerifier m_verifier;
    std::function<void()> m_quit;
};
