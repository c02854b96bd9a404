/*
 * Runs one product card from the press on its button to the installer's answer. A press passes the
 * login gate and asks for the download address; onFinished starts the checked download;
 * onDownloadFinished records the install and hands the package to the installer for the product
 * type; onInstallFinished reports the result. setPushButtonState shows the stage on the button,
 * and restingState finds the state between jobs. Dialogs and the login run while the card may be
 * replaced, so retire only hides it, and the deletion waits until no nested call, address request
 * or download is left.
 */
#include "placewidget.h"

#include "marketplacekitlog.h"
#include "marketplaceinstalls.h"
#include "placebase.h"
#include "progressbutton.h"

#include <analytics.h>
#include <busevents.h>
#include <confirmdialogimpl.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <downloadfilehttp.h>
#include <eventbus.h>
#include <iconlibmanager.h>
#include <networkaccessmanager.h>
#include <plugininstall.h>
#include <pluginmanager.h>
#include <pluginupdateutils.h>
#include <profiledialogs.h>
#include <profilemanager.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>

Q_LOGGING_CATEGORY(lcMarketCard, "tavelo.marketplace.card")

namespace {

// Request ids of the installers: unique for the whole run, so a result can never reach a card
// that happens to live where a finished one lived.
qint64 nextRequestId()
{
    // Counts up from 1, so 0 is not handed out. Atomic, so ids stay distinct even across threads.
    static std::atomic<qint64> counter{0};
    return ++counter;
}

// The code of an installer failure that needs a newer application.
constexpr int kNeedsNewerVersion = 10100;

// Reads a byte count given as number or text, with -1 for unknown: 2048 and " 2048 " both give
// 2048, while a missing value, "12 MB" or a negative number gives -1.
qint64 sizeOf(const QJsonValue& value)
{
    if (value.isDouble())
        return value.toDouble() >= 0 ? qint64(value.toDouble()) : -1;
    bool ok = false;
    const qint64 size = value.toString().trimmed().toLongLong(&ok);
    return ok && size >= 0 ? size : -1;
}

} // namespace

// Keeps the card alive around a call that runs its own event loop, such as a dialog. While one
// exists isBusy is true, so a retire during the call cannot delete the card under the code still
// running in it.
class PlaceWidget::NestedCall
{
public:
    explicit NestedCall(PlaceWidget* card) : m_card(card) { ++m_card->m_nesting; }
    ~NestedCall()
    {
        // Lowered first, or releaseIfIdle would still see the card as busy and the deletion would
        // be lost.
        --m_card->m_nesting;
        m_card->releaseIfIdle();
    }
    NestedCall(const NestedCall&) = delete;
    NestedCall& operator=(const NestedCall&) = delete;

private:
    PlaceWidget* m_card;
};

// The services are replaced by an empty set when null, so m_services can be used without a check;
// its members can still be null. The request id is drawn once and serves the installs this card
// starts.
PlaceWidget::PlaceWidget(int type, std::shared_ptr<PlaceData> context, const QString& language,
                         std::shared_ptr<MarketplaceServices> services, QWidget* parent)
    : QWidget(parent),
      m_type(type),
      m_context(std::move(context)),
      m_language(language),
      m_services(services ? std::move(services) : std::make_shared<MarketplaceServices>()),
      m_requestId(nextRequestId()),
      m_network(new NetworkAccessManager(this)),
      m_download(new DownloadFileHttp(this)),
      m_iconDownload(new DownloadFileHttp(this))
{
    setAttribute(Qt::WA_Hover);
    if (!m_services->serviceBase.isEmpty())
        m_network->setBaseUrl(m_services->serviceBase);
    // Has to come before the code below, which uses the button, the progress bar and the layout
    // named place.
    buildForm();

    // The installers answer whoever holds the installs, which outlives this card.
    if (!m_services->installs)
        m_ownInstalls = new MarketplaceInstalls(m_services, this);
    if (m_type == 4 || m_type == 2) {
        // A banner body of 233 px plus the 44 px button bar.
        setFixedHeight(277);
    } else if (m_type == 1) {
        setFixedHeight(166);
        if (m_services->host)
            connect(m_services->host, &PluginJsManager::unloadSignal, this, &PlaceWidget::onUnload);
    }

    m_progressBar->hide();
    // Null for an unknown type; the uses of m_body test for that.
    m_body = createPlaceBase(m_type);
    if (m_body)
        findChild<QVBoxLayout*>(QStringLiteral("place"))->addWidget(m_body);

    connect(m_button, &QPushButton::clicked, this, &PlaceWidget::onPushButtonClicked);
    m_button->setRadius(16);
    m_button->setBackgroundColor(QColor(QStringLiteral("#00FFE6")));
    m_button->setProgressColor(QColor(QStringLiteral("#00FFE6")));
    // The first two digits are the alpha: 1A is 26 of 255, about a tenth.
    m_button->setProgressHintColor(QColor(QStringLiteral("#1A00FFE6")));

    // The flag drops before onFinished, which may start the download and so make the card busy
    // again. Only after that is it known whether a retired card can go, so releaseIfIdle comes
    // last.
    connect(m_network, &NetworkAccessManager::responseReceived, this,
            [this](const QJsonObject& json, int) {
                m_awaitingAddress = false;
                onFinished(json);
                releaseIfIdle();
            });
    connect(m_download, &DownloadFileHttp::currentProgress, this, &PlaceWidget::onProgress);
    connect(m_download, &DownloadFileHttp::downloadFinished, this, [this](const QString& path, bool ok) {
        onDownloadFinished(path, ok);
        releaseIfIdle();
    });
    connect(m_iconDownload, &DownloadFileHttp::downloadFinished, this,
            [this](const QString& path, bool) { onDownloadIconFinished(path); });

    // Comes last: it needs the body and the button, and may start the icon download, whose signal
    // is connected above.
    setContext(m_context);
}

void PlaceWidget::buildForm()
{
    ensureMarketplaceResources();
    setObjectName(QStringLiteral("PlaceWidget"));
    setMinimumSize(232, 166);
    setMaximumWidth(232);
    setStyleSheet(QStringLiteral("QWidget#PlaceWidget{background: rgba(64, 66, 73, 1);}"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_3"));
    top->setFixedWidth(232);
    top->setStyleSheet(QStringLiteral("QWidget#widget_3{background: transparent; border-top-left-radius: 10px;"
                                      " border-top-right-radius: 10px;}"));
    auto* place = new QVBoxLayout(top);
    // The constructor finds this layout by its name to insert the body; both have to be changed
    // together.
    place->setObjectName(QStringLiteral("place"));
    place->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    bar->setFixedSize(232, 44);
    bar->setStyleSheet(QStringLiteral("QWidget#widget{background: transparent; border-bottom-left-radius: 10px;"
                                      " border-bottom-right-radius: 10px;}"));
    auto* row = new QHBoxLayout(bar);
    row->setSpacing(12);
    row->setContentsMargins(12, 0, 12, 12);

    auto* buttonBox = new QWidget(bar);
    buttonBox->setObjectName(QStringLiteral("widget_2"));
    buttonBox->setFixedSize(112, 32);
    auto* buttonLayout = new QHBoxLayout(buttonBox);
    buttonLayout->setSpacing(0);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_button = new ProgressButton(buttonBox);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setFixedSize(112, 32);
    QFont font(QStringLiteral("Source Han Sans SC"));
    font.setPixelSize(14);
    m_button->setFont(font);
    m_button->setFontColor(QColor(QStringLiteral("#000000")));
    m_button->setText(tr("安装"));
    m_progressBar = new QProgressBar(buttonBox);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    buttonLayout->addWidget(m_button);
    buttonLayout->addWidget(m_progressBar);

    const auto platformLabel = [bar](const QString& name, const QString& image) {
        auto* label = new QLabel(bar);
        label->setObjectName(name);
        label->setFixedSize(18, 18);
        label->setScaledContents(true);
        label->setPixmap(QPixmap(image));
        label->hide();
        return label;
    };
    m_labelWin = platformLabel(QStringLiteral("labelWin"), QStringLiteral(":/TaveloDeck/marketplace/images/win.png"));
    m_labelMac = platformLabel(QStringLiteral("labelMac"), QStringLiteral(":/TaveloDeck/marketplace/images/mac.png"));

    m_sizeButton = new QToolButton(bar);
    m_sizeButton->setObjectName(QStringLiteral("toolButton"));
    m_sizeButton->setEnabled(false);
    m_sizeButton->setAutoRaise(true);
    m_sizeButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_sizeButton->setIcon(QIcon(QStringLiteral(":/TaveloDeck/marketplace/images/memory.png")));
    m_sizeButton->setStyleSheet(QStringLiteral("QToolButton{font-family: RobotoRoman; font-size: 11px;"
                                               " color: rgba(255, 255, 255, 0.65);}"));
    m_sizeButton->setText(QStringLiteral("0m"));
    m_sizeButton->hide();

    row->addWidget(buttonBox);
    row->addWidget(m_labelWin);
    row->addWidget(m_labelMac);
    row->addStretch(1);
    row->addWidget(m_sizeButton);

    layout->addWidget(top);
    layout->addWidget(bar);
}

void PlaceWidget::setContext(std::shared_ptr<PlaceData> context)
{
    if (!m_body || !context)
        return;
    m_body->setContext(*context);
    // A picture kept from an earlier card of the product is shown at once; the download is needed
    // only without one.
    if (context->pixmap.isNull() && !context->iconUrl.isEmpty())
        m_iconDownload->startDownload(context->iconUrl, QString());
    m_sizeButton->setText(context->size);
    restingState();
}

PlaceWidget::~PlaceWidget() = default;

void PlaceWidget::setPushButtonState(InstallState state, int progress)
{
    m_state = state;
    struct Look
    {
        const char* text;
        bool enabled;
        const char* color;
        const char* background;
        const char* border;
    };
    // Indexed by InstallState, so the rows must stay in the enum's order. The row without text is
    // Downloading, which shows the progress instead: 42 becomes 42%. The texts are only marked
    // here and translated at use.
    static const Look looks[] = {
        {QT_TR_NOOP("安装"), true, "#000000", "#00FFE6", nullptr},
        {QT_TR_NOOP("下载"), true, "#000000", "#00FFE6", nullptr},
        {QT_TR_NOOP("已安装"), true, "#00FFE6", "#404249", "#00FFE6"},
        {QT_TR_NOOP("更新"), true, "#000000", "#00FFE6", nullptr},
        {nullptr, false, "#000000", "#00FFE6", nullptr},
        {QT_TR_NOOP("安裝中..."), false, "#000000", "#00FFE6", nullptr},
    };
    m_button->setState(state);
    if (m_body)
        m_body->setState(state);
    if (state < Install || state > Installing)
        return;
    const Look& look = looks[state];
    m_button->setEnabled(look.enabled);
    m_button->setText(look.text ? tr(look.text) : QStringLiteral("%1%").arg(progress));
    m_button->setFontColor(QColor(QLatin1String(look.color)));
    m_button->setBackgroundColor(QColor(QLatin1String(look.background)));
    if (look.border)
        m_button->setBorderColor(QColor(QLatin1String(look.border)));
    m_button->setBorderWidth(look.border ? 1 : 0);
}

// Compares the catalogue's version with the one the plug-in host holds. Without a host, a uuid or
// an entry for it, the plug-in counts as not installed.
void PlaceWidget::updatePushButtonState()
{
    InstallState state = Install;
    if (m_context && m_services->host) {
        const QMap<QString, PluginData> plugins = m_services->host->pluginData();
        const auto it = plugins.constFind(m_context->uuid);
        if (it != plugins.cend() && !m_context->uuid.isEmpty()) {
            qCDebug(lcMarketCard) << "updatePushButtonState nowver" << it->version << " curver:" << m_context->version;
            state = PluginUpdateUtils::isUpdateAvailable(it->version, m_context->version) ? Update : Installed;
        }
    }
    setPushButtonState(state, 0);
}

// Profiles and icon packs go back to Download even after an install, since only plug-ins are
// looked up as installed here.
void PlaceWidget::restingState()
{
    // A card made while its product's install runs shows that install.
    if (m_context && installs()->isInstalling(m_type, m_context->id))
        setPushButtonState(Installing, 0);
    else if (m_type == 1)
        updatePushButtonState();
    else
        setPushButtonState(Download, 0);
}

void PlaceWidget::showNotice(const QString& productName, const QString& message)
{
    // Has no parent, so it does not depend on the card; it is deleted below once closed.
    auto* dialog = new ConfirmDialogImpl(DialogNoticeMarket, nullptr);
    const QString content = productName + QLatin1Char(' ') + message;
    dialog->setContent(content);
    // The product name comes from the service: shown as it is, never as markup.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == content)
            label->setTextFormat(Qt::PlainText);
    }
    ProfileDialogs::exec(dialog);
    delete dialog;
}

// The error code counts only when the install did not finish; 10100 gets the hint to update the
// application, other codes the general failure text.
QString PlaceWidget::installMessage(int type, bool finished, int error)
{
    if (finished) {
        if (type == 1)
            return QObject::tr(" 已安装完成,请返回主页功能操作区查看");
        if (type == 2)
            return QObject::tr(" 已安装完成,请返回主页查看配置文件");
        return QObject::tr(" 已安装完成,请返回主页修改自定义按键图标");
    }
    if (error == kNeedsNewerVersion)
        return QObject::tr(" 需要更高版本的软件支持，请更新至最新版本后再试。");
    return QObject::tr(" 安装失败,请重新安装");
}

MarketplaceInstalls* PlaceWidget::installs() const
{
    return m_ownInstalls ? m_ownInstalls : m_services->installs.data();
}

bool PlaceWidget::isBusy() const
{
    // A running icon download does not count and does not delay the deletion.
    return m_nesting > 0 || m_awaitingAddress || m_download->isDownloading();
}

void PlaceWidget::retire()
{
    if (m_retired)
        return;
    m_retired = true;
    hide();
    releaseIfIdle();
}

void PlaceWidget::releaseIfIdle()
{
    // Posted, never immediate: the caller may still be inside one of this card's functions.
    if (m_retired && !isBusy())
        deleteLater();
}

void PlaceWidget::notice(const QString& message)
{
    // Holds the card while the dialog is open, as retire may be called meanwhile.
    const NestedCall call(this);
    showNotice(m_context ? m_context->productName : QString(), message);
}

void PlaceWidget::removeDownloadedFile()
{
    if (!m_downloadedFile.isEmpty())
        QFile::remove(m_downloadedFile);
    m_downloadedFile.clear();
}

void PlaceWidget::onPushButtonClicked()
{
    qCDebug(lcMarketCard) << "PlaceWidget::onPushButtonClicked enter";
    if (m_download->isDownloading()) {
        qCDebug(lcMarketCard) << (m_context ? m_context->productName : QString()) << "当前下载任务正在进行中，无需重新下载 1。";
        return;
    }
    // Cleared before a press goes on, so an update asked for earlier cannot carry over into this
    // one.
    m_updateRequested = false;
    if (m_type == 1) {
        qCDebug(lcMarketCard) << "PlaceWidget::onPushButtonClicked state:" << int(m_state);
        if (m_state == Installed) {
            notice(QObject::tr(" 该插件已存在,不用安装"));
            return;
        }
        // The running plug-in is stopped once the new package arrived: a cancelled login or a
        // failed download keeps it.
        m_updateRequested = m_state == Update;
    }
    if (m_services->loginGate) {
        bool signedIn = false;
        {
            // The guard ends with this block. If the card was retired meanwhile, its deletion is
            // then only posted, so the members can still be used for the checks and the signal
            // below.
            const NestedCall call(this);
            signedIn = m_services->loginGate();
        }
        if (!signedIn) {
            qCDebug(lcMarketCard) << "PlaceWidget: not signed in, nothing requested";
            return;
        }
        // The catalogue was rebuilt meanwhile: this card is no longer shown, the one now showing
        // the product goes on with the press.
        if (m_retired) {
            qCInfo(lcMarketCard) << "PlaceWidget: catalogue rebuilt during the login; the press goes to the new card";
            emit pressHandedOver(m_type, getId());
            return;
        }
    }
    // Set before the request goes out, so the card counts as busy until the answer arrives.
    m_awaitingAddress = true;
    m_network->queryProductUrl(getId(), LOCALE_FORMAT_MAP.value(m_language, QStringLiteral("en-US")));
    qCDebug(lcMarketCard) << "PlaceWidget::onPushButtonClicked exit";
}

void PlaceWidget::onFinished(const QJsonObject& json)
{
    if (m_download->isDownloading()) {
        qCDebug(lcMarketCard) << (m_context ? m_context->productName : QString()) << "当前下载任务正在进行中，无需重新下载 2。";
        return;
    }
    const QJsonObject data = json.value(QStringLiteral("data")).toObject();
    // All three must hold: code 200, succ true and data not empty. A reply without these fields
    // reads as 0, false and empty, and so ends here too.
    if (json.value(QStringLiteral("code")).toInt() != 200 || !json.value(QStringLiteral("succ")).toBool() || data.isEmpty()) {
        // Without an address the press would end in nothing: the user hears why.
        qCWarning(lcMarketCard) << "No download address for product" << getId() << "code"
                                << json.value(QStringLiteral("code")).toInt() << json.value(QStringLiteral("error")).toString();
        notice(tr("无法安装：应用市场没有返回下载地址。请检查网络连接后重试。"));
        return;
    }
    const QString url = data.value(QStringLiteral("downloadUrl")).toString();
    // A package reaches an installer only over https and only once its length and, when the
    // service names one, its MD5 matched.
    CheckedDownload::Expected expected;
    expected.size = sizeOf(data.value(QStringLiteral("size")));
    expected.md5 = data.value(QStringLiteral("md5")).toString().trimmed();
    expected.httpsWithoutMd5 = true;
    m_download->setExpectedFile(expected);
    m_button->show();
    // The scheme is tested first, so for another scheme startDownload is not called at all.
    if (QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || !m_download->startDownload(url, QString())) {
        qCDebug(lcMarketCard) << "PlaceWidget: refused download address" << url;
        notice(QObject::tr(" 下载失败,请重试"));
    }
}

// Takes the progress as a fraction: 0.425 shows 42% as text and 42.5 on the bar. Negative,
// infinite or undefined values count as 0, values above 1 as 100.
void PlaceWidget::onProgress(qint64 bytesRead, qint64 totalBytes, double progress)
{
    Q_UNUSED(bytesRead)
    Q_UNUSED(totalBytes)
    const double percent = (!std::isfinite(progress) || progress < 0) ? 0.0 : qMin(progress, 1.0) * 100.0;
    setPushButtonState(Downloading, int(percent));
    m_button->setProgress(percent);
}

// True means the update can go on, also when the host does not hold the plug-in and nothing has to
// be stopped. False means its folder is missing; onDownloadFinished then drops the package.
bool PlaceWidget::stopPluginForUpdate()
{
    PluginJsManager* host = m_services->host;
    const QString uuid = getPluginUuid();
    if (!host || !host->contain(uuid)) {
        qCDebug(lcMarketCard) << "PluginManager is not contains plugin" << uuid;
        return true;
    }
    // Read before the unload, because the signal below still needs it.
    const QString path = host->pluginPath(uuid);
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        qCDebug(lcMarketCard) << uuid << "JS Plugin or dir is not exist";
        return false;
    }
    host->unloadPlugin(uuid, false);
    emit updatePlugin(path);
    return true;
}

void PlaceWidget::onDownloadFinished(const QString& path, bool isFinished)
{
    // Remembered at once, so the early exits below can delete the file.
    m_downloadedFile = path;
    m_button->show();
    if (!isFinished || path.isEmpty()) {
        m_updateRequested = false;
        // The bar of the failed transfer must not stay under the resting text.
        m_button->setProgress(0);
        // The button is put right before the notice, which blocks until the user closes it.
        restingState();
        notice(QObject::tr(" 下载失败,请重试"));
        removeDownloadedFile();
        return;
    }
    if (m_updateRequested) {
        m_updateRequested = false;
        if (!stopPluginForUpdate()) {
            m_button->setProgress(0);
            restingState();
            removeDownloadedFile();
            return;
        }
    }
    m_button->setProgress(0);
    // Follows the stop of the old plug-in, whose unload signal may have made onUnload set a
    // resting state.
    setPushButtonState(Installing, 0);
    const QString device = DeviceManager::instance().currentDevice();
    static const QHash<int, cly::MarketplaceDownloadType> downloadTypes{
        {1, cly::Plugin}, {2, cly::Profile}, {4, cly::Icon}};
    if (downloadTypes.contains(m_type))
        cly::Analytics::getInstance().recordMarketplaceDownload(getId(), device.toStdString(), downloadTypes.value(m_type));
    // Recorded before the installer runs: it may answer at once, and after this card is gone.
    installs()->begin(m_requestId, m_type, getId(), m_context ? m_context->productName : QString(), path, this);
    // The install's record has the path now; forgetting it here keeps the card from deleting a
    // package the installer may still read.
    m_downloadedFile.clear();
    bool started = false;
    if (m_type == 4 && m_services->icons) {
        m_services->icons->addIconlib(path, m_requestId);
        started = true;
    } else if (m_type == 2 && m_services->profiles) {
        m_services->profiles->importProfile(path, m_requestId, device);
        started = true;
    } else if (m_type == 1 && m_services->plugins) {
        // 0 means accepted. For the other two types the call itself counts as started; with the
        // needed service missing, started stays false.
        started = m_services->plugins->install(path, m_requestId) == 0;
    }
    if (!started) {
        // Refused at once: no answer follows, so the install's record goes with the package.
        installs()->cancel(m_requestId);
        // Taken back after the cancel, so the removal below finds the file.
        m_downloadedFile = path;
        restingState();
        notice(QObject::tr(" 下载失败,请重试"));
        removeDownloadedFile();
    }
}

void PlaceWidget::onInstallFinished(qint64 id, bool finished, int error)
{
    if (id != m_requestId)
        return;
    // The install's record must be gone by now, or restingState would show Installing again.
    restingState();
    removeDownloadedFile();
    notice(installMessage(m_type, finished, error));
}

// Reacts to this card's product only, as the signal carries the uuid of whichever plug-in was
// unloaded.
void PlaceWidget::onUnload(const QString& uuid)
{
    if (m_type == 1 && uuid == getPluginUuid())
        updatePushButtonState();
}

void PlaceWidget::onDownloadIconFinished(const QString& path)
{
    QPixmap image(path);
    if (m_body) {
        // Replaces image by the rounded form, which is what the product data then keeps. A failed
        // download leaves a null image, so a later card tries again.
        m_body->setIcon(PlaceBase::PlaceType(m_type), image);
        // Later cards of the same product need no download.
        if (m_context)
            m_context->pixmap = image;
    }
    if (!path.isEmpty())
        QFile::remove(path);
}

void PlaceWidget::mousePressEvent(QMouseEvent* event)
{
    // Presses on the button do not open the details. A disabled button lets them through to the
    // card, and the test covers that case too.
    if (event->button() == Qt::LeftButton && !m_button->underMouse())
        emit sigProductDetails(getId());
    QWidget::mousePressEvent(event);
}

void PlaceWidget::showEvent(QShowEvent* event)
{
    // The installed plug-ins may have changed while the card was hidden, so the state is looked up
    // anew; a running download or install keeps its display.
    if (!m_download->isDownloading() && m_state != Installing)
        restingState();
    QWidget::showEvent(event);
}

// Paints the card's rounded background, lighter while m_hovered is set; the enter and leave events
// change the flag and ask for the repaint.
void PlaceWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect(), 10, 10);
    painter.fillPath(path, QColor(m_hovered ? "#606269" : "#404249"));
}

void PlaceWidget::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void PlaceWidget::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}
