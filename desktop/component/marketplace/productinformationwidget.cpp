/*
 * Builds and fills a product page: a back button, a title with a progress button, a picture
 * slider, texts and a link. getDetails() sends the request, onDetailsReply() checks the answer,
 * and updateData() fills the labels and starts a download for each usable banner, whose file
 * onDownloadFinished() passes to the slider. m_shownId decides which reply may still fill the
 * page, while m_bannerTasks ties each download to its slider slot. onBackHome() drops both kinds
 * of work and empties the page.
 */
#include "productinformationwidget.h"

#include <downloadfilehttp.h>
#include <externallinks.h>
#include <httpdoor.h>
#include <imageslider.h>
#include <networkaccessmanager.h>
#include <profileuilog.h>
#include <progressbutton.h>

#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcProductDetails, "tavelo.marketplace.details")

namespace {

const char kTextStyle[] = "color:#FFFFFF;font-weight:400;";

} // namespace

ProductInformationWidget::ProductInformationWidget(const QString& language, QWidget* parent)
    : QWidget(parent),
      m_network(new QNetworkAccessManager(this)),
      m_language(language),
      m_serviceBase(NetworkAccessManager::defaultServiceBase())
{
    setObjectName(QStringLiteral("ProductInformationWidget"));
    ensureProfileUiResources();
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 20, 0, 20);
    m_mainLayout->setSpacing(9);

    auto* backBar = new QHBoxLayout;
    backBar->setContentsMargins(20, 0, 0, 0);
    backBar->setSpacing(0);
    m_backButton = new QToolButton(this);
    m_backButton->setObjectName(QStringLiteral("toolButtonBack"));
    m_backButton->setIcon(QIcon(QStringLiteral(":/profileui/images/previous.png")));
    m_backButton->setIconSize(QSize(24, 24));
    m_backButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_backButton->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:none;}"));
    m_backButton->setToolTip(tr("返回"));
    m_backButton->setAccessibleName(tr("返回"));
    backBar->addWidget(m_backButton);
    backBar->addStretch();
    m_mainLayout->addLayout(backBar);

    auto* titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(49, 12, 49, 12);
    titleBar->setSpacing(20);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("labelTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setMinimumHeight(24);
    m_titleLabel->setStyleSheet(QStringLiteral("font-size:16px;") + QLatin1String(kTextStyle));
    m_titleButton = new ProgressButton(this);
    m_titleButton->setObjectName(QStringLiteral("titleButton"));
    m_titleButton->setFixedSize(112, 32);
    m_titleButton->setRadius(16);
    m_titleButton->setBackgroundColor(QColor(QStringLiteral("#00FFE6")));
    m_titleButton->setProgressColor(QColor(QStringLiteral("#00FFE6")));
    m_titleButton->setProgressHintColor(QColor(QStringLiteral("#1A00FFE6")));
    titleBar->addWidget(m_titleLabel);
    titleBar->addStretch();
    titleBar->addWidget(m_titleButton);
    m_mainLayout->addLayout(titleBar);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollAreaDetails"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setWidgetResizable(true);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("detailsContents"));
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(49, 0, 29, 0);
    m_contentLayout->setSpacing(20);
    m_slider = new ImageSlider(m_content);
    m_contentLayout->addWidget(m_slider);
    // Each call appends its section to the layout of m_content, which therefore has to exist
    // already; the order of the calls is the order on the page.
    m_introduction = createVerticalWidgetContansTwoLabel(tr("简介："), QString(), m_content);
    m_description = createVerticalWidgetContansTwoLabel(tr("功能描述："), QString(), m_content);
    m_updateDate = createVerticalWidgetContansTwoLabel(tr("更新日期："), QString(), m_content);
    m_version = createVerticalWidgetContansTwoLabel(tr("版本："), QString(), m_content);
    m_link = createVerticalWidgetContansTwoLabel(tr("附加链接"), QString(), m_content);
    m_introduction->setObjectName(QStringLiteral("labelIntroduction"));
    m_description->setObjectName(QStringLiteral("labelDescription"));
    m_updateDate->setObjectName(QStringLiteral("labelUpdateDate"));
    m_version->setObjectName(QStringLiteral("labelVersion"));
    m_link->setObjectName(QStringLiteral("labelLink"));
    m_contentLayout->addStretch();
    m_scrollArea->setWidget(m_content);
    m_mainLayout->addWidget(m_scrollArea, 1);

    // Links leave only through the one gate that allows web and mail addresses.
    m_link->setTextFormat(Qt::RichText);
    // Set to true, the label would open addresses by itself and linkActivated would not be
    // emitted, bypassing the handler below.
    m_link->setOpenExternalLinks(false);
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                    | Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_link, &QLabel::linkActivated, this, [](const QString& link) { ExternalLinks::openExternally(QUrl(link)); });
    setLink(homeLink());

    connect(m_backButton, &QToolButton::clicked, this, &ProductInformationWidget::onBackHome);
}

// Frees the banner downloads, which are created without a parent and belong to m_bannerTasks. Each
// is disconnected before stop(), so that a signal sent while stopping cannot reach the page during
// its destruction.
ProductInformationWidget::~ProductInformationWidget()
{
    for (auto it = m_bannerTasks.cbegin(); it != m_bannerTasks.cend(); ++it) {
        it.key()->disconnect(this);
        it.key()->stop();
        delete it.key();
    }
    m_bannerTasks.clear();
    if (m_pending)
        m_pending->abort();
}

void ProductInformationWidget::setServiceBase(const QUrl& base)
{
    // Compared before the base changes: if homeLink() follows the base, the shown link would no
    // longer match it afterwards. A link that came with a product is left alone.
    const bool showsHome = m_linkText == homeLink();
    m_serviceBase = base;
    if (showsHome)
        setLink(homeLink());
}

// Returns the text label rather than the section, since that is the part refilled later. The
// section joins the parent's layout if there is one; otherwise the caller has to place it.
QLabel* ProductInformationWidget::createVerticalWidgetContansTwoLabel(const QString& title, const QString& text,
                                                                      QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    auto* titleLabel = new QLabel(title, section);
    titleLabel->setFixedHeight(22);
    titleLabel->setStyleSheet(QStringLiteral("font-size:16px;") + QLatin1String(kTextStyle));
    auto* textLabel = new QLabel(section);
    // The service's texts are shown as they are, never as markup.
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setText(text);
    textLabel->setWordWrap(true);
    textLabel->setStyleSheet(QStringLiteral("font-size:12px;") + QLatin1String(kTextStyle));
    layout->addWidget(titleLabel);
    layout->addWidget(textLabel);
    if (parent && parent->layout())
        parent->layout()->addWidget(section);
    return textLabel;
}

void ProductInformationWidget::getDetails(int id)
{
    // A new product replaces the one asked for before: its answer and its pictures no longer
    // belong to the page.
    m_shownId = id;
    // m_pending is cleared before abort() because abort() can emit finished at once, which runs
    // onDetailsReply() for the old reply inside this call. m_shownId already holds the new id by
    // then, so the answer for a different product is dropped.
    if (m_pending) {
        QNetworkReply* old = m_pending;
        m_pending = nullptr;
        old->abort();
    }
    clearDownloadIconTask();
    QUrl url = m_serviceBase;
    url.setPath(url.path() + QStringLiteral("/product/item"));
    url.setQuery(QStringLiteral("id=%1&lang=%2").arg(id).arg(m_language));
    QNetworkReply* reply =
        HttpDoor::get(m_network, QNetworkRequest(url), HttpDoor::serviceAnswer(m_times));
    m_pending = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, id] { onDetailsReply(reply, id); });
}

void ProductInformationWidget::onDetailsReply(QNetworkReply* reply, int id)
{
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    if (m_pending == reply)
        m_pending = nullptr;
    // If product 5 was asked for and then product 8, a late reply for 5 meets m_shownId 8 and
    // changes nothing.
    if (id != m_shownId) {
        qCDebug(lcProductDetails) << "Product Details of" << id << "dropped, the page shows" << m_shownId;
        return;
    }
    // A body that is not a JSON object, such as the empty one of a failed request, becomes an
    // empty object here and ends at the failure message below. The code has to be the number 200;
    // a string does not match.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    if (object.contains(QStringLiteral("code")) && object.value(QStringLiteral("code")) == QJsonValue(200)) {
        const QJsonValue data = object.value(QStringLiteral("data"));
        if (data.isObject() && !data.toObject().isEmpty())
            updateData(data.toObject());
        else
            qCDebug(lcProductDetails) << "Product Details is empty 1";
        return;
    }
    qCDebug(lcProductDetails) << "Failed to get Product Details";
}

// Applies what the answer contains: a missing key leaves its label as it was, while a key holding
// something other than a string empties the label, as toString() then returns an empty text.
void ProductInformationWidget::updateData(const QJsonObject& data)
{
    if (data.contains(QStringLiteral("banner"))) {
        const QJsonArray banners = data.value(QStringLiteral("banner")).toArray();
        if (!banners.isEmpty())
            startDownloadIconTask(banners);
    }
    const QList<QPair<const char*, QLabel*>> texts{{"productName", m_titleLabel},
                                                   {"overview", m_introduction},
                                                   {"detailDesc", m_description},
                                                   {"updateTime", m_updateDate},
                                                   {"version", m_version}};
    for (const auto& [key, label] : texts) {
        const QString name = QLatin1String(key);
        if (data.contains(name))
            label->setText(data.value(name).toString());
    }
    // Just the first entry is used. If it is not a string the home link is shown, and an empty
    // list keeps the current link.
    if (data.contains(QStringLiteral("additionalLink"))) {
        const QJsonArray links = data.value(QStringLiteral("additionalLink")).toArray();
        if (!links.isEmpty())
            setLink(links.first().isString() ? links.first().toString() : homeLink());
    }
}

// Ties a product's button to the title button, one at a time. The former button is detached first,
// while m_linkedButton still points to it; passing null only detaches.
void ProductInformationWidget::setLinkProgressButton(ProgressButton* button)
{
    disconnectButtonLink();
    m_linkedButton = button;
    if (button) {
        button->setInstance1(m_titleButton);
        m_titleButton->updateContent(button);
    }
}

void ProductInformationWidget::disconnectButtonLink()
{
    if (m_linkedButton)
        m_linkedButton->setInstance1(nullptr);
}

void ProductInformationWidget::setLink(const QString& link)
{
    // Quoted and escaped: a link from the service cannot end the attribute or add markup.
    m_linkText = link;
    const QString escaped = link.toHtmlEscaped();
    m_link->setText(QStringLiteral("<a style=\"color: #FFFFFF; text-decoration: underline;\" href=\"%1\">%1</a>").arg(escaped));
}

void ProductInformationWidget::backHome()
{
    onBackHome();
}

// Running work is cancelled before sigBackMain goes out and the page is emptied after it, so a
// directly connected slot still finds the old texts. With m_shownId at -1 before abort(), the
// reply finished by the abort is refused in onDetailsReply().
void ProductInformationWidget::onBackHome()
{
    clearDownloadIconTask();
    disconnectButtonLink();
    m_linkedButton = nullptr;
    m_shownId = -1;
    if (m_pending) {
        QNetworkReply* old = m_pending;
        m_pending = nullptr;
        old->abort();
    }
    emit sigBackMain();
    m_slider->setImages(0);
    for (QLabel* label : {m_titleLabel, m_introduction, m_description, m_updateDate, m_version})
        label->setText(QString());
    setLink(homeLink());
}

void ProductInformationWidget::startDownloadIconTask(const QJsonArray& banners)
{
    // Slots are made anew: downloads still running for the earlier set would fill the wrong ones.
    clearDownloadIconTask();
    m_slider->setImages(int(banners.size()));
    // Slot numbers follow the service's list, skipped entries included: if the second of three
    // banners is unusable, the downloads fill slots 0 and 2 and slot 1 gets no picture.
    for (int i = 0; i < banners.size(); ++i) {
        const QString text = banners.at(i).toString();
        if (text.isEmpty())
            continue;
        // Text without a scheme typically becomes an http address here and so fails the https
        // check below.
        const QUrl url = QUrl::fromUserInput(text);
        if (!url.isValid())
            continue;
        // Pictures of the service come over verified TLS only.
        if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
            qCDebug(lcProductDetails) << "Banner skipped, not https:" << url.toDisplayString();
            continue;
        }
        auto* task = new DownloadFileHttp;
        // Registered before the start, so a download that ends at once already finds its slot.
        m_bannerTasks.insert(task, i);
        connect(task, &DownloadFileHttp::downloadFinished, this, &ProductInformationWidget::onDownloadFinished);
        if (!task->startDownload(url.toString(), QString()))
            qCDebug(lcProductDetails) << "Banner download not started:" << url.toDisplayString();
    }
}

// Disconnecting before stop() keeps a late result from filling a slot of the next set;
// deleteLater() lets a task that is still on the call stack return first.
void ProductInformationWidget::clearDownloadIconTask()
{
    for (auto it = m_bannerTasks.cbegin(); it != m_bannerTasks.cend(); ++it) {
        it.key()->disconnect(this);
        it.key()->stop();
        it.key()->deleteLater();
    }
    m_bannerTasks.clear();
}

void ProductInformationWidget::onDownloadFinished(const QString& path, bool result)
{
    // A failed task stays in m_bannerTasks until clearDownloadIconTask() or the destructor frees
    // it.
    if (!result)
        return;
    auto* task = qobject_cast<DownloadFileHttp*>(sender());
    if (task && m_bannerTasks.contains(task)) {
        // Taking the task out of the map ends the map's ownership, hence the deleteLater(); a
        // direct delete would destroy the sender in the middle of its own signal.
        const int index = m_bannerTasks.take(task);
        task->deleteLater();
        m_slider->setImage(index, path);
    }
    // The file goes once the slider has been given its path, so setImage() must come first.
    if (!path.isEmpty())
        QFile::remove(path);
}
