#pragma once

#include "placedata.h"
#include "progressbutton.h"

#include <QJsonObject>
#include <QWidget>
#include <memory>

class DownloadFileHttp;
class MarketplaceInstalls;
class NetworkAccessManager;
class PlaceBase;
class QLabel;
class QProgressBar;
class QToolButton;

// One product card: a body of the product's type (image, type, name, author, description) above an
// action button that brings the product onto the machine (login, download address, checked
// download, the installer of its type, a notice).
class PlaceWidget : public QWidget
{
    Q_OBJECT

public:
    PlaceWidget(int type, std::shared_ptr<PlaceData> context, const QString& language,
                std::shared_ptr<MarketplaceServices> services, QWidget* parent = nullptr);
    ~PlaceWidget() override;

    int type() const { return m_type; }
    PlaceBase* placeBase() const { return m_body; }
    ProgressButton* progressButton() const { return m_button; }
    QString getPluginUuid() const { return m_context ? m_context->uuid : QString(); }
    int getId() const { return m_context ? m_context->id : -1; }
    InstallState state() const { return m_state; }
    qint64 requestId() const { return m_requestId; }

    // Fills the body and sets the first button state; the context kept since construction stays.
    void setContext(std::shared_ptr<PlaceData> context);
    void setPushButtonState(InstallState state, int progress);
    void updatePushButtonState();

    // Shows a notice of the product; server texts in it stay plain text.
    static void showNotice(const QString& productName, const QString& message);
    // What the user is told of an install's outcome.
    static QString installMessage(int type, bool finished, int error);

    // Takes the card out of the catalogue: hidden at once, destroyed once none of its own calls
    // (a login, a notice, an address request, a download) is still running.
    void retire();
    bool isRetired() const { return m_retired; }
    // Something of the card's own runs that a destroyed card could not finish.
    bool isBusy() const;
    // The button as the product's state gives it (installed, update, install).
    void refreshState() { restingState(); }

signals:
    void updatePlugin(const QString& dir);
    void sigProductDetails(int id);
    // A press whose login ended after the catalogue was rebuilt: the card now showing the product
    // takes it over.
    void pressHandedOver(int type, int productId);

public slots:
    void onPushButtonClicked();
    void onFinished(const QJsonObject& json);
    void onProgress(qint64 bytesRead, qint64 totalBytes, double progress);
    void onDownloadFinished(const QString& path, bool isFinished);
    void onInstallFinished(qint64 id, bool finished, int error = 0);
    void onUnload(const QString& uuid);
    void onDownloadIconFinished(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildForm();
    void restingState();
    void notice(const QString& message);
    void removeDownloadedFile();
    bool stopPluginForUpdate();
    MarketplaceInstalls* installs() const;
    // Destroys a retired card once it is idle.
    void releaseIfIdle();
    // Marks a call that may run a nested event loop (a dialog), during which a catalogue reply may
    // retire the card.
    class NestedCall;

    const int m_type;
    std::shared_ptr<PlaceData> m_context;
    const QString m_language;
    std::shared_ptr<MarketplaceServices> m_services;
    const qint64 m_requestId;
    NetworkAccessManager* m_network = nullptr;
    DownloadFileHttp* m_download = nullptr;
    DownloadFileHttp* m_iconDownload = nullptr;
    PlaceBase* m_body = nullptr;
    ProgressButton* m_button = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_labelWin = nullptr;
    QLabel* m_labelMac = nullptr;
    QToolButton* m_sizeButton = nullptr;
    QString m_downloadedFile;
    InstallState m_state = Download;
    // An update stops the running plug-in only once its new package is on disk.
    bool m_updateRequested = false;
    bool m_hovered = false;
    bool m_retired = false;
    bool m_awaitingAddress = false;
    int m_nesting = 0;
    MarketplaceInstalls* m_ownInstalls = nullptr;
};
