#pragma once

#include <httpdoor.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class DownloadFileHttp;
class ImageSlider;
class ProgressButton;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The details page of one marketplace product: its detail record from the marketplace service
// (title, banner pictures, introduction, function description, update date, version and link),
// and a title button that stands for the action button of the card whose details are shown.
class ProductInformationWidget : public QWidget
{
    Q_OBJECT

public:
    // `language` is the web form with a hyphen ("en-US").
    explicit ProductInformationWidget(const QString& language, QWidget* parent = nullptr);
    ~ProductInformationWidget() override;

    // The marketplace service's origin; requests go there and it is the home link shown when a
    // product gives no link of its own.
    void setServiceBase(const QUrl& base);
    QUrl serviceBase() const { return m_serviceBase; }
    // How long a request of the page may go without a byte, and by when it ends however its bytes
    // trickle in (the window's catalogue times); applies to requests sent afterwards.
    void setTimes(const HttpDoor::Times& times) { m_times = times; }
    HttpDoor::Times times() const { return m_times; }

    // Asks the service for product `id`; what is shown stays until the answer fills it. An answer
    // for an id that is no longer shown is dropped.
    void getDetails(int id);
    void updateData(const QJsonObject& data);
    // Links a card's action button to the title button; null only removes the earlier link.
    void setLinkProgressButton(ProgressButton* button);
    void disconnectButtonLink();
    void setLink(const QString& link);
    void backHome();

    void startDownloadIconTask(const QJsonArray& banners);
    void clearDownloadIconTask();

    // For the window and its tests.
    ProgressButton* titleButton() const { return m_titleButton; }
    ImageSlider* slider() const { return m_slider; }
    int bannerTaskCount() const { return int(m_bannerTasks.size()); }
    QString homeLink() const { return m_serviceBase.toString(); }
    QString link() const { return m_linkText; }

signals:
    void sigBackMain();

public slots:
    void onBackHome();
    void onDownloadFinished(const QString& path, bool result);

private:
    QLabel* createVerticalWidgetContansTwoLabel(const QString& title, const QString& text, QWidget* parent);
    void onDetailsReply(QNetworkReply* reply, int id);

    QVBoxLayout* m_mainLayout = nullptr;
    QToolButton* m_backButton = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    ImageSlider* m_slider = nullptr;
    ProgressButton* m_titleButton = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_introduction = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_updateDate = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_link = nullptr;
    QPointer<ProgressButton> m_linkedButton;
    QNetworkAccessManager* m_network = nullptr;
    QString m_language;
    QUrl m_serviceBase;
    HttpDoor::Times m_times = HttpDoor::kServiceTimes;
    QString m_linkText;
    QHash<DownloadFileHttp*, int> m_bannerTasks;
    // The product whose details the page stands for; -1 once it was left.
    int m_shownId = -1;
    QPointer<QNetworkReply> m_pending;
};
