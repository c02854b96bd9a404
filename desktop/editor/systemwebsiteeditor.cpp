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

    connect(m_filePath, &QLineEdit::textChanged, this, &SystemWebSiteEditor::urlChanged);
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

void SystemWebSiteEditor::urlChanged(const QString& text)
{
    const QString address =
        text.startsWith(QStringLiteral("http")) ? text : QStringLiteral("https://") + text;
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item)
        return;
    item->updateActionParam(QStringLiteral("Url"), text, true);
    if (item->isUserCustomIcon(0))
        return;

    // Only the icon of the latest address of an action is ever applied: the earlier lookup is
    // cut off and let go.
    const QString actionId = item->m_actionId;
    if (const QSharedPointer<FaviconFetcher> previous = m_faciconFetchers.take(actionId))
        previous->disconnect();
    QSharedPointer<FaviconFetcher> fetcher(new FaviconFetcher, &QObject::deleteLater);
    m_faciconFetchers.insert(actionId, fetcher);
    connect(
        fetcher.data(), &FaviconFetcher::faviconFetched, this,
        [this, actionId](const QString& url, const QImage& image) {
            Q_UNUSED(url);
            onFaviconFetched(actionId, image);
        },
        Qt::QueuedConnection);
    connect(
        fetcher.data(), &FaviconFetcher::faviconError, this,
        [actionId](const QString& url, const QString& message) {
            qCDebug(lcEditor) << url << "Get Icon error:" << message;
            m_faciconFetchers.remove(actionId);
        },
        Qt::QueuedConnection);
    fetcher->fetchFavicon(address);
}

void SystemWebSiteEditor::onFaviconFetched(const QString& actionId, const QImage& image)
{
    const QSharedPointer<ItemBeanProfile> item = getProfile();
    if (!item || item->m_actionId != actionId)
        return;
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
