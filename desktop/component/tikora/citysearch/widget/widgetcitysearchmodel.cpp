/*
 * Turns the typed text into rows for the picker's list. A text change restarts the debounce timer;
 * when it fires, filterCities starts a search on the one-thread pool, provided the city store is
 * ready. Otherwise the finished handler of the store's initialization starts that search, or arms
 * a retry. Each search takes a new generation number, and only a result whose number is still
 * current replaces the rows. The model's own state is touched in its own thread; a worker gets
 * copies and a shared cancel flag.
 */
#include "widgetcitysearchmodel.h"

#include "citydatamanager.h"
#include "citysearcher.h"

#include <QtConcurrent/QtConcurrentRun>

WidgetCitySearchModel::WidgetCitySearchModel(QObject* parent)
    : QAbstractListModel(parent)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kDebounceMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &WidgetCitySearchModel::filterCities);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kFirstRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &WidgetCitySearchModel::retryInitialization);
    m_pool.setMaxThreadCount(1);
}

// No worker may outlive the model, because the pool is a member. Cancelling a future does not
// interrupt a function that is already running, so the flags are raised first to let the searches
// end early, and then each is waited for.
WidgetCitySearchModel::~WidgetCitySearchModel()
{
    m_searchTimer.stop();
    m_retryTimer.stop();
    cancelRunningSearches();
    const auto watchers = m_runningSearches.keys();
    for (QFutureWatcher<QList<CityData>>* watcher : watchers) {
        // Cuts off the finished handler, which would otherwise touch the model's members during
        // destruction.
        watcher->disconnect(this);
        QFuture<QList<CityData>> future = watcher->future();
        future.cancel();
        future.waitForFinished();
    }
    m_pool.waitForDone();
}

void WidgetCitySearchModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    if (!text.isEmpty()) {
        startInitializationIfNeeded();
        // Starting a running timer restarts it, so the search waits for a pause of kDebounceMs
        // after the last change.
        m_searchTimer.start();
    } else {
        m_retryTimer.stop();
        m_retryDelayMs = kFirstRetryMs;
        filterCities();
    }
}

// After a failed attempt both flags are false, so the next non-empty text asks the store at once
// instead of waiting for the retry timer.
void WidgetCitySearchModel::startInitializationIfNeeded()
{
    if (m_initializing || m_ready)
        return;
    m_retryTimer.stop();
    m_initializing = true;
    initializeDatabasesAsync();
}

void WidgetCitySearchModel::initializeDatabasesAsync()
{
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        m_ready = watcher->result();
        watcher->deleteLater();
        if (m_ready) {
            m_retryTimer.stop();
            m_retryDelayMs = kFirstRetryMs;
            emit readyChanged();
            // Text typed while the store was not ready was passed over by filterCities; it is
            // searched for now.
            if (!m_searchText.isEmpty())
                filterCities();
            return;
        }
        m_initializing = false;
        // Retries go on only while there is text to search for. The waits run 500, 1000, 2000 ms
        // and so on; after 16000 the doubled 32000 is capped at 30000.
        if (!m_searchText.isEmpty()) {
            m_retryTimer.start(m_retryDelayMs);
            m_retryDelayMs = qMin(m_retryDelayMs * 2, kMaxRetryMs);
        }
        emit readyChanged();
    });
    watcher->setFuture(CityDataManager::instance()->ensureReadyAsync());
}

void WidgetCitySearchModel::retryInitialization()
{
    if (m_searchText.isEmpty() || m_ready || m_initializing)
        return;
    m_retryTimer.stop();
    m_initializing = true;
    initializeDatabasesAsync();
}

void WidgetCitySearchModel::cancelRunningSearches()
{
    for (const CancelFlag& flag : std::as_const(m_runningSearches))
        flag->storeRelaxed(1);
}

void WidgetCitySearchModel::filterCities()
{
    if (m_searchText.isEmpty()) {
        // The new number makes a search that is still running out of date, so its late result
        // cannot refill the emptied list.
        ++m_generation;
        cancelRunningSearches();
        beginResetModel();
        m_rows.clear();
        endResetModel();
        emit countChanged();
        return;
    }
    if (m_ready)
        performAsyncSearch(m_searchText);
}

void WidgetCitySearchModel::performAsyncSearch(const QString& text)
{
    // The pool has one thread, so an older search would hold up the new one until it ends; raising
    // its flag shortens that wait.
    cancelRunningSearches();
    const QString path = CitySearcher::cityDataPath();
    CancelFlag flag = std::make_shared<QAtomicInteger<int>>(0);
    const quint64 generation = ++m_generation;
    auto* watcher = new QFutureWatcher<QList<CityData>>(this);
    m_runningSearches.insert(watcher, flag);
    connect(watcher, &QFutureWatcher<QList<CityData>>::finished, this, [this, watcher, generation] {
        if (generation == m_generation) {
            m_currentWatcher = watcher;
            onSearchFinished();
        }
        m_runningSearches.remove(watcher);
        // An outdated search leaves the pointer alone, since it then belongs to a newer one.
        if (m_currentWatcher == watcher)
            m_currentWatcher = nullptr;
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [path, text, flag] {
        return CitySearcher::searchDatabaseDirectory(path, text, [flag] { return flag->loadRelaxed() != 0; });
    }));
    m_currentWatcher = watcher;
}

void WidgetCitySearchModel::onSearchFinished()
{
    if (!m_currentWatcher)
        return;
    const QList<CityData> rows = m_currentWatcher->future().result();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    emit countChanged();
    emit searchCompleted();
}

CityData WidgetCitySearchModel::getCityData(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : CityData();
}

int WidgetCitySearchModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant WidgetCitySearchModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const CityData& city = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("%1 - %2, %3").arg(city.city, city.province, city.country);
    case CityRole:
        return city.city;
    case ProvinceRole:
        return city.province;
    case CountryRole:
        return city.country;
    case IdRole:
        return city.id;
    case LatitudeRole:
        return city.latitude;
    case LongitudeRole:
        return city.longitude;
    case PopulationRole:
        return city.population;
    default:
        return {};
    }
}

QHash<int, QByteArray> WidgetCitySearchModel::roleNames() const
{
    return {{CityRole, "city"},         {ProvinceRole, "province"},   {CountryRole, "country"}, {IdRole, "id"},
            {LatitudeRole, "latitude"}, {LongitudeRole, "longitude"}, {PopulationRole, "population"}};
}
