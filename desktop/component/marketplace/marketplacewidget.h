#pragma once

#include "placedata.h"

#include <httpdoor.h>

#include <QJsonObject>
#include <QMap>
#include <QTimer>
#include <QWidget>
#include <memory>

class MarketplaceInstalls;
class NetworkAccessManager;
class PlaceWidget;
class ProductInformationWidget;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class Ui_MarketplaceWidget;

// How the window asks for its catalogue: how long one request may go without a byte and take in
// all, and the pause between a try that failed and the next of its three.
// The details page asks with the same times.
struct CatalogueTiming
{
    HttpDoor::Times times = HttpDoor::kServiceTimes;
    int retryDelayMs = 5000;
};

// The marketplace window: the catalogue of plug-ins, profiles and icon packs of the marketplace
// service as product cards, with search, type and category filters, sort orders and a details page.
class MarketplaceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MarketplaceWidget(const QString& language, QWidget* parent = nullptr,
                               const CatalogueTiming& timing = CatalogueTiming());
    ~MarketplaceWidget() override;

    // The installers, plug-in host, service origin and login gate the cards use; cards made
    // later get them.
    void setServices(const MarketplaceServices& services);
    // What the cards are given; null before setServices.
    const MarketplaceServices* services() const { return m_services.get(); }
    NetworkAccessManager* networkManager() const { return m_network; }
    // The installs the cards started; it outlives every card.
    MarketplaceInstalls* installs() const { return m_installs; }

    void init();
    void placeShow(int mode);
    void search(const QString& text);
    void showQueryMsg(bool ok);
    void clearDetails();
    void scrollTop();

    // For the window's owner and its tests.
    QMap<int, QList<std::shared_ptr<PlaceData>>> catalogue() const { return m_catalogue; }
    QList<PlaceWidget*> cards(int type) const;
    QList<PlaceWidget*> searchCards() const;
    int typeMask() const { return m_typeMask; }
    bool needsReload() const { return m_needsReload; }
    int retryCount() const { return m_retryCount; }
    QString queryMessage() const;
    // A catalogue request on its way, and the next try of the cycle waiting to be asked.
    bool catalogueRequestInFlight() const { return m_requestInFlight; }
    bool retryScheduled() const { return m_retryTimer.isActive(); }
    // The sign in the list that the catalogue is being fetched; empty while it is not shown.
    QString loadingMessage() const;
    bool detailsShown() const;
    ProductInformationWidget* productInformation() const { return m_productInfo; }
    QString feedbackUrl() const { return m_feedbackUrl; }
    QMenu* sortMenu() const { return m_sortMenu; }
    QMap<int, QString> categories() const { return m_categories; }

signals:
    void updatePlugin(const QString& dir);

public slots:
    void jumpToPluginDetails(const QString& uuid);
    void jumpToIcon();
    void onBttonClicked(int id);
    void receiveData(const QJsonObject& json, int type);
    void onSearch(const QString& text);
    void onSort(int index);
    void onClearSearch();
    void onClickRefresh();
    void onShowProductDetails(int id);
    void onClassify(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PlaceWidget* makeCard(int type, const std::shared_ptr<PlaceData>& data);
    // Takes every card out of grid; a card still running something of its own lives on hidden
    // until that ends.
    static void clearGrid(QGridLayout* grid);
    void onInstallFinished(int type, int productId, const QString& productName, bool ok, int error, bool heard);
    void updateClassfyMenu();
    void openDetails(PlaceWidget* card, int id);
    void showDetails();
    // Marks a jump of this kind as pending and brings the window forward; true when the catalogue
    // is loaded and the jump can run now (else it runs once the catalogue has loaded).
    bool startJump(int kind);
    void onIcon();
    void checkTypeButtons();
    void onSwitchDevice(const QString& deviceType);
    void sendCatalogueRequest();
    void onCatalogueAnswer(const QJsonObject& json, int type);
    // Shows the loading sign while the first answer of a request is awaited over an empty list.
    void updateLoadingSign();
    // Centres a message label in the list area.
    void placeInList(QLabel* label);

    Ui_MarketplaceWidget* ui = nullptr;
    std::shared_ptr<MarketplaceServices> m_services;
    NetworkAccessManager* m_network = nullptr;
    MarketplaceInstalls* m_installs = nullptr;
    QString m_language;
    int m_typeMask = 0;
    QMap<int, QList<std::shared_ptr<PlaceData>>> m_catalogue;
    QMap<int, QGridLayout*> m_gridByType;
    QMap<int, QGroupBox*> m_groupBoxByType;
    QMap<int, QString> m_categories;
    bool m_needsReload = true;
    // The last catalogue request got no valid answer (no connection, an error, no JSON).
    bool m_serviceUnreachable = false;
    // Then: whether the service answered (with an error status or an unusable answer), and what
    // failed in the window's words.
    bool m_serviceAnswered = false;
    QString m_failureText;
    // The next try of the cycle, started once the one before it has ended.
    QTimer m_retryTimer;
    int m_retryCount = 0;
    // One catalogue request at a time: a refresh asked for meanwhile drops its answer and asks anew.
    bool m_requestInFlight = false;
    bool m_askAgain = false;
    int m_sortIndex = 0;
    int m_currentClassify = -1;
    QStringList m_sortNames;
    QString m_lastDeviceType;
    int m_pendingJump = 0;
    QString m_pendingUuid;

    QButtonGroup* m_typeButtons = nullptr;
    QMenu* m_sortMenu = nullptr;
    QMenu* m_classifyMenu = nullptr;
    QLabel* m_notFoundLabel = nullptr;
    QLabel* m_queryMessageLabel = nullptr;
    QLabel* m_loadingLabel = nullptr;
    QAction* m_clearSearchAction = nullptr;
    QString m_feedbackUrl;
    ProductInformationWidget* m_productInfo = nullptr;
};
