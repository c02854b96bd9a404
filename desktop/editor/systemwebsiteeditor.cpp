#include "systemwebsiteeditor.h"

#include "browserutils.h"
#include "customcombobox.h"
#include "editorform.h"
#include "faviconfetcher.h"
#include "iconmanager.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

#include <QBrush>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleFactory>

#include <utility>

QHash<QString, QSharedPointer<FaviconFetcher>> SystemWebSiteEditor::m_faciconFetchers;

SystemWebSiteEditor::SystemWebSiteEditor(QWidget* parent) : BaseEditor(parent)
{
    QWidget* form = EditorForm::addForm(this, QStringLiteral("SystemWebSiteEditorClass"));
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(10);
    m_label = new QLabel(tr("URL："), form);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_filePath = new QLineEdit(form);
    m_filePath->setObjectName(QStringLiteral("file_path"));
    m_filePath->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_browserLabel = new QLabel(tr("浏览器："), form);
    m_browserLabel->setObjectName(QStringLiteral("label_2"));
    m_browserLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_comboBox = new CustomComboBox(form);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setFixedHeight(32);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        style->setParent(m_comboBox);
        m_comboBox->setStyle(style);
    }
    m_comboBox->addItem(tr("系统默认浏览器"));
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_filePath, 0, 1);
    grid->addWidget(m_browserLabel, 1, 0);
    grid->addWidget(m_comboBox, 1, 1);

    m_iconLookup.setSingleShot(true);
    m_iconLookup.setInterval(kIconLookupDelayMs);
    connect(&m_iconLookup, &QTimer::timeout, this, &SystemWebSiteEditor::startIconLookup);
    connect(m_filePath, &QLineEdit::textChanged, this, &SystemWebSiteEditor::urlChanged);
    // Leaving the field (or Enter) ends the typing: a lookup still waiting starts then.
    connect(m_filePath, &QLineEdit::editingFinished, this, [this] {
        if (m_iconLookup.isActive())
            startIconLookup();
    });
    connect(m_comboBox, &CustomComboBox::showPopupSig, this, &SystemWebSiteEditor::onShowPopupSig);
    connect(m_comboBox, &QComboBox::currentIndexChanged, this, &SystemWebSiteEditor::onCurrentIndexChanged);
}

void SystemWebSiteEditor::UpdateInfos()
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    const QJsonObject params = item ? item->m_actionParam : QJsonObject();
    {
        // Loading neither stores the address nor looks its icon up.
        const QSignalBlocker blocker(m_filePath);
        m_filePath->setText(params.value(QStringLiteral("Url")).toString());
    }
    const QJsonObject browser = params.value(QStringLiteral("Browser")).toObject();
    QString name = browser.value(QStringLiteral("Name")).toString();
    const QString path = browser.value(QStringLiteral("Path")).toString();
    if (path.isEmpty())
        return;
    if (name.isEmpty())
        name = EditorForm::baseTitle(path);
    m_browserPath = path;
    m_browserName = name;
    addBrowserItem(name, path);
    // The selected path already equals the entry's, so this selection writes nothing.
    m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
}

int SystemWebSiteEditor::AlignTitleWidth(int width)
{
    return EditorForm::alignColumn(m_label, width);
}

QString SystemWebSiteEditor::iconAddress(const QString& text)
{
    return text.startsWith(QStringLiteral("http")) ? text : QStringLiteral("https://") + text;
}

void SystemWebSiteEditor::urlChanged(const QString& text)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    item->updateActionParam(QStringLiteral("Url"), text, true);
    if (item->isUserCustomIcon(0)) {
        m_iconLookup.stop();
        return;
    }
    // Every keystroke stores the address; the icon waits for the typing to pause.
    m_lookupItem = item;
    m_iconLookup.start();
}

void SystemWebSiteEditor::startIconLookup()
{
    m_iconLookup.stop();
    // The editor may show another item by now, whose icon is not looked up for this address.
    const QSharedPointer<ItemBeanProfile> item = std::exchange(m_lookupItem, {}).toStrongRef();
    if (!item || item != getProfile() || item->isUserCustomIcon(0))
        return;
    const QString address = iconAddress(item->m_actionParam.value(QStringLiteral("Url")).toString());

    // Only the icon of the latest address of an action is ever applied: the earlier lookup is
    // cut off and let go.
    const QString actionId = item->m_actionId;
    if (const QSharedPointer<FaviconFetcher> previous = m_faciconFetchers.take(actionId))
        previous->disconnect();
    QSharedPointer<FaviconFetcher> fetcher(new FaviconFetcher, &QObject::deleteLater);
    m_faciconFetchers.insert(actionId, fetcher);
    connect(
        fetcher.data(), &FaviconFetcher::faviconFetched, this,
        [this, actionId](const QString& url, const QImage& image) { onFaviconFetched(actionId, url, image); },
        Qt::QueuedConnection);
    // A refused lookup leaves the table even when no editor waits for it any more; a refusal
    // queued before a later lookup replaced it leaves that one in.
    connect(
        fetcher.data(), &FaviconFetcher::faviconError, fetcher.data(),
        [actionId, lookup = fetcher.data()](const QString& url, const QString& message) {
            qCDebug(lcEditor) << url << "Get Icon error:" << message;
            if (m_faciconFetchers.value(actionId).data() == lookup)
                m_faciconFetchers.remove(actionId);
        },
        Qt::QueuedConnection);
    fetcher->fetchFavicon(address);
}

void SystemWebSiteEditor::onFaviconFetched(const QString& actionId, const QString& address, const QImage& image)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item || item->m_actionId != actionId)
        return;
    // An answer already on its way when the address changed belongs to the older address.
    if (address != iconAddress(item->m_actionParam.value(QStringLiteral("Url")).toString())) {
        qCDebug(lcEditor) << "Icon of an earlier address dropped:" << address;
        return;
    }
    const QImage fitted = IconManager::scaleAndFitToSize(image, QSize(196, 196));
    item->updateIconForPixmap(QPixmap::fromImage(fitted), 2, 0, true);
    ItemBeanProfileManager::instance()->updateProfileToDeck(item, DeckSyncPolicy::Allow);
}

void SystemWebSiteEditor::onShowPopupSig()
{
    const int current = m_comboBox->currentIndex();
    const QString currentText = m_comboBox->currentText();
    const QString currentPath = current > 0 ? m_comboBox->itemData(current).toString() : QString();

    const QSignalBlocker blocker(m_comboBox);
    while (m_comboBox->count() > 1)
        m_comboBox->removeItem(m_comboBox->count() - 1);
    int select = -1;
    const QList<BrowserInfo> browsers = BrowserUtils::getInstalledBrowsers();
    for (const BrowserInfo& browser : browsers) {
        addBrowserItem(browser.name, browser.path);
        if (select < 0 && !currentPath.isEmpty() && browser.path == currentPath)
            select = m_comboBox->count() - 1;
    }
    if (select < 0 && !currentPath.isEmpty()) {
        // The chosen browser is gone from the system: it stays the choice, shown as unavailable.
        insertInvalidBrowserItem(1, currentText, currentPath);
        select = 1;
    }
    m_comboBox->setCurrentIndex(select < 0 ? 0 : select);
}

void SystemWebSiteEditor::onCurrentIndexChanged(int index)
{
    if (index < 0)
        return;
    const QString name = m_comboBox->itemText(index);
    const QString path = index == 0 ? QString() : m_comboBox->itemData(index).toString();
    if (path == m_browserPath)
        return;
    m_browserPath = path;
    m_browserName = name;
    if (const QSharedPointer<ItemBeanProfile> item = getProfile()) {
        item->updateActionParam(QStringLiteral("Browser"),
                                QJsonObject{{QStringLiteral("Name"), name}, {QStringLiteral("Path"), path}}, true);
    }
}

void SystemWebSiteEditor::addBrowserItem(const QString& name, const QString& path)
{
    m_comboBox->addItem(IconManager::GetInstance()->GetExeIcon(getAppPathFromExePath(path)), name, path);
}

void SystemWebSiteEditor::insertInvalidBrowserItem(int index, const QString& name, const QString& path)
{
    m_comboBox->insertItem(index, IconManager::GetInstance()->GetExeIcon(getAppPathFromExePath(path)), name, path);
    if (auto* model = qobject_cast<QStandardItemModel*>(m_comboBox->model())) {
        if (QStandardItem* entry = model->item(index)) {
            entry->setEnabled(false);
            entry->setBackground(QBrush(Qt::gray));
            entry->setForeground(QBrush(Qt::red));
        }
    }
}

QString SystemWebSiteEditor::getAppPathFromExePath(const QString& path)
{
    static const QString marker = QStringLiteral(".app/Contents/MacOS/");
    if (!path.contains(marker))
        return path;
    const int app = path.lastIndexOf(QStringLiteral(".app"));
    return path.left(app + 4);
}
