#pragma once

#include <QDialog>
#include <QPixmap>

class OtaProgressWidget;
class QLabel;
class QPushButton;
class QWidget;

// Walks the user through one accessory firmware upgrade: the offer, a low-battery warning, the
// running upgrade and the outcome, one page at a time. The upgrade managers fill it in, connect
// its signals and drive it; it never talks to a device. From the user's confirmation until it is
// destroyed it holds the OTA gate, so the application does not quit in the middle of an upgrade;
// while the upgrade runs it cannot be dismissed.
class FirmwareUpdateDialog : public QDialog
{
    Q_OBJECT
public:
    enum DeviceType : int { Generic = 0 };
    enum Stage : int { Confirm = 0, Warning = 1, Progress = 2, Success = 3, Failure = 4 };

    explicit FirmwareUpdateDialog(DeviceType type = Generic, QWidget *parent = nullptr);

    void setDeviceName(const QString &name);
    void setNewVersion(const QString &version);
    void setCurrentVersion(const QString &version);
    void setUpdateContent(const QString &text);
    void setTips(const QString &text);
    void setBatteryLevel(int percent);
    void setChainMode(bool on);

    // Shows the progress page (when another is shown) and the percentage, clamped to 0..100.
    void setProgress(int percent);
    void setProgressTitle(const QString &text);
    void setProgressMessage(const QString &text);
    void setWarning(const QString &title, const QString &message);
    void setSuccess();
    // An empty message shows the default failure text.
    void setFailure(const QString &message);
    void switchToStage(Stage stage);

    Stage stage() const { return m_stage; }
    bool isConfirmed() const { return m_confirmed; }
    int batteryLevel() const { return m_batteryLevel; }
    QString deviceName() const { return m_deviceName; }
    QString newVersion() const { return m_newVersion; }
    QString currentVersion() const { return m_currentVersion; }
    QString updateContent() const { return m_updateContent; }
    QString tips() const { return m_tips; }
    int progress() const;
    // The ring of the progress page.
    OtaProgressWidget *progressRing() const { return m_progress; }
    QString headline() const;
    QString versionText() const;
    QString progressTitle() const;
    QString progressMessage() const;
    QString warningTitle() const;
    QString warningMessage() const;
    QString resultTitle() const;
    QString resultMessage() const;

signals:
    void updateConfirmed();
    void updateCancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void reject() override;

private:
    void setupUi();
    QWidget *buildConfirmPage();
    QWidget *buildWarningPage();
    QWidget *buildProgressPage();
    QWidget *buildResultPage();
    void onUpdateClicked();
    void prepareResultButton();
    QPixmap loadSvgAsPixmap(const QString &path, int width, int height) const;

    DeviceType m_deviceType;
    Stage m_stage = Confirm;
    bool m_confirmed = false;
    QString m_deviceName;
    QString m_newVersion;
    QString m_currentVersion;
    QString m_updateContent;
    QString m_tips;
    int m_batteryLevel = 100;
    bool m_chainMode = false;

    QWidget *m_confirmPage = nullptr;
    QWidget *m_warningPage = nullptr;
    QWidget *m_progressPage = nullptr;
    QWidget *m_resultPage = nullptr;
    QLabel *m_headline = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_content = nullptr;
    QLabel *m_tipsLabel = nullptr;
    QPushButton *m_updateButton = nullptr;
    QLabel *m_warningTitle = nullptr;
    QLabel *m_warningMessage = nullptr;
    QPushButton *m_warningButton = nullptr;
    OtaProgressWidget *m_progress = nullptr;
    QLabel *m_progressTitle = nullptr;
    QLabel *m_progressMessage = nullptr;
    QLabel *m_resultIcon = nullptr;
    QLabel *m_resultTitle = nullptr;
    QLabel *m_resultMessage = nullptr;
    QPushButton *m_resultButton = nullptr;
};
