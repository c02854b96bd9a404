#pragma once

#include "tikoraappdata.h"

#include <QAbstractListModel>
#include <QAtomicInteger>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QThreadPool>
#include <QTimer>

#include <memory>

// The rows of the city picker: the search text is debounced, the store's readiness awaited, each
// search run on a worker thread of the model's own, and only the newest search's rows shown.
class WidgetCitySearchModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
public:
    enum Roles {
        CityRole = Qt::UserRole + 1,
        ProvinceRole,
        CountryRole,
        IdRole,
        LatitudeRole,
        LongitudeRole,
        PopulationRole,
    };

    static constexpr int kDebounceMs = 300;
    // A store that fails is asked again after this, doubling up to kMaxRetryMs.
    static constexpr int kFirstRetryMs = 500;
    static constexpr int kMaxRetryMs = 30000;

    explicit WidgetCitySearchModel(QObject* parent = nullptr);
    ~WidgetCitySearchModel() override;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    int count() const { return m_rows.size(); }
    bool isReady() const { return m_ready; }
    void startInitializationIfNeeded();
    CityData getCityData(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void searchTextChanged();
    void countChanged();
    void searchCompleted();
    void readyChanged();

private slots:
    void filterCities();
    void onSearchFinished();
    void retryInitialization();

private:
    using CancelFlag = std::shared_ptr<QAtomicInteger<int>>;
    void initializeDatabasesAsync();
    void performAsyncSearch(const QString& text);
    void cancelRunningSearches();

    QString m_searchText;
    QList<CityData> m_rows;
    QTimer m_searchTimer;
    QTimer m_retryTimer;
    QFutureWatcher<QList<CityData>>* m_currentWatcher = nullptr;
    QHash<QFutureWatcher<QList<CityData>>*, CancelFlag> m_runningSearches;
    quint64 m_generation = 0;
    bool m_ready = false;
    bool m_initializing = false;
    int m_retryDelayMs = kFirstRetryMs;
    QThreadPool m_pool;
};
