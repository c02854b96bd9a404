#pragma once

#include "placedata.h"

#include <QJsonObject>
#include <QWidget>
#include <memory>

class DownloadFileHttp;
class NetworkAccessManager;
class QLabel;
class QPushButton;

// One product card: name, author and overview above an action button that brings the product onto
// the machine (login, download address, checked download, the installer of its type, a notice).
class PlaceWidget : public QWidget
{
    Q_OBJECT

public:
    PlaceWidget(int type, std::shared_ptr<PlaceData> context, const QString& language,
                std::shared_ptr<MarketplaceServices> services, QWidget* parent = nullptr);
    ~PlaceWidget() override;

    int type() const { return m_type; }
    QPushButton* progressButton() const { return m_button; }
    QString getPluginUuid() const { return m_context ? m_context->uuid : QString(); }
    int getId() const { return m_context ? m_context->id : -1; }
    InstallState state() const { return m_state; }
    qint64 requestId() const { return m_requestId; }

    void setPushButtonState(InstallState state, int progress);
    void updatePushButtonState();

    // Shows a notice of the product; server texts in it stay plain text.
    static void showNotice(const QString& productName, const QString& message);

signals:
    void updatePlugin(const QString& dir);
    void sigProductDetails(int id);

public slots:
    void onPushButtonClicked();
    void onFinished(const QJsonObject& json);
    void onProgress(qint64 bytesRead, qint64 totalBytes, double progress);
    void onDownloadFinished(const QString& path, bool isFinished);
    void onInstallFinished(qint64 id, bool finished, int error = 0);
    void onIconInstallFinished(qint64 id, bool finished = true, const QString& folder = QString());
    void onUnload(const QString& uuid);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restingState();
    void notice(const QString& message);
    void removeDownloadedFile();
    bool stopPluginForUpdate();

    const int m_type;
    std::shared_ptr<PlaceData> m_context;
    const QString m_language;
    std::shared_ptr<MarketplaceServices> m_services;
    const qint64 m_requestId;
    NetworkAccessManager* m_network = nullptr;
    DownloadFileHttp* m_download = nullptr;
    DownloadFileHttp* m_iconDownload = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_author = nullptr;
    QLabel* m_overview = nullptr;
    QPushButton* m_button = nullptr;
    QString m_downloadedFile;
    InstallState m_state = Download;
    // An update stops the running plug-in only once its new package is on disk.
    bool m_updateRequested = false;
    bool m_hovered = false;
};
