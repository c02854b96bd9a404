// The city search: its levels as a table, the database access lock against real threads and the
// update hand-shake; the search model and the picker window offscreen; the update controller
// over the loopback cloud.

#include "citydatamanager.h"
#include "citydataupdatecontroller.h"
#include "citysearcher.h"
#include "cityfixture.h"
#include "cloudserver.h"
#include "filedownloader.h"
#include "searchbox.h"
#include "searchresultlist.h"
#include "searchwindow.h"
#include "widgetcitysearchmodel.h"
#include "windowreadability.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardItemModel>
#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <future>

using namespace CityFixture;

class tst_CitySearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void levels_data();
    void levels();
    void cancellation();
    void lockHoldsSearchesAndUpdates();
    void handshake();
    void displayNames();
    void modelDebounceAndStale();
    void modelBackOff();
    void picker();
    void storedQmlScene();
    void controller_data();
    void controller();
    void controllerBoundsTheBody_data();
    void controllerBoundsTheBody();
    void controllerSweepsKilledDownloads();

private:
    QStringList names(const QList<CityData>& cities) const;

    QTemporaryDir m_dir;
    QString m_search;    // the levels' databases
    QString m_root;      // an installed package for the model, the picker and the controller
    std::unique_ptr<CityDataManager> m_manager;
};

void tst_CitySearch::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_search = m_dir.filePath(QStringLiteral("search"));
    QVERIFY(run(QStringLiteral("python3"), {QStringLiteral(TAVELO_TEST_DATA_DIR "/cityfixtures.py"), QStringLiteral("search"), m_search}));
    m_root = m_dir.filePath(QStringLiteral("Tavelo/Tikora/citydata"));
    QVERIFY(makePackage(m_dir.filePath(QStringLiteral("Resources/citydata")), QStringLiteral("1.0.0")));
    m_manager = std::make_unique<CityDataManager>(m_root, m_dir.filePath(QStringLiteral("Resources/citydata")));
    CityDataManager::setInstance(m_manager.get());
}

void tst_CitySearch::cleanupTestCase()
{
    CityDataManager::setInstance(nullptr);
}

QStringList tst_CitySearch::names(const QList<CityData>& cities) const
{
    QStringList out;
    for (const CityData& c : cities)
        out << QStringLiteral("%1|%2|%3").arg(c.city, c.province, c.country);
    return out;
}

void tst_CitySearch::levels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // city|province|country, in order; one "*N" is a count
    QTest::newRow("city by name") << "Shen" << QStringList{"深圳|广东省|中国"};
    QTest::newRow("case of ASCII letters ignored") << "sHEN" << QStringList{"深圳|广东省|中国"};
    QTest::newRow("native name") << "深" << QStringList{"深圳|广东省|中国"};
    QTest::newRow("non-ASCII folded only in ASCII") << "münch" << QStringList{"München|Bayern|Germany"};
    QTest::newRow("non-ASCII upper case finds nothing") << "MÜNCH" << QStringList();
    QTest::newRow("empty native shows the name") << "Berlin" << QStringList{"Berlin|Berlin|Germany"};
    QTest::newRow("state level") << "Bayern" << QStringList{"München|Bayern|Germany", "Nürnberg|Bayern|Germany"};
    QTest::newRow("two states, state by state")
        << "Atlantis" << QStringList{"Aqua0|Atlantis North|Atlantis", "Aqua2|Atlantis North|Atlantis",
                                     "Aqua1|Atlantis South|Atlantis", "Aqua3|Atlantis South|Atlantis"};
    QTest::newRow("country level") << "Zedland" << QStringList{"*25"};
    QTest::newRow("orphan state") << "Ghost" << QStringList{"Ghost Town||"};
    QTest::newRow("state of an unknown country") << "Lost" << QStringList{"Lonely|Lost State|"};
    QTest::newRow("underscore matches one character") << "Guangzh_u" << QStringList{"广州|广东省|中国"};
    QTest::newRow("percent matches anything") << "%" << QStringList{"*47"};
    QTest::newRow("empty text matches every city") << "" << QStringList{"*47"};
    QTest::newRow("nothing") << "qqq" << QStringList();
}

void tst_CitySearch::levels()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const QList<CityData> found = CitySearcher::searchDatabaseDirectory(m_search, text, {});
    if (expected.size() == 1 && expected.first().startsWith(u'*'))
        QCOMPARE(found.size(), expected.first().mid(1).toInt());
    else
        QCOMPARE(names(found), expected);
    for (const CityData& c : found)
        QVERIFY(c.id.isEmpty() && c.population.isEmpty() && !c.latitude.isEmpty());
    // The same with a cancel check that never fires.
    QCOMPARE(CitySearcher::searchDatabaseDirectory(m_search, text, [] { return false; }).size(), found.size());
}

void tst_CitySearch::cancellation()
{
    QVERIFY(CitySearcher::searchDatabaseDirectory(QString(), QStringLiteral("Shen"), {}).isEmpty());
    QVERIFY(CitySearcher::searchDatabaseDirectory(m_dir.filePath(QStringLiteral("nowhere")), QStringLiteral("Shen"), {}).isEmpty());
    QVERIFY(CitySearcher::searchDatabaseDirectory(m_search, QStringLiteral("Shen"), [] { return true; }).isEmpty());

    // Cancelled inside the city level ("Qx" matches 10 cities): no further level runs, although
    // the state level would find "Qx State" without reaching a cancellation point of its own.
    int asked = 0;
    // The check answers no before the lock and after opening, yes from row 10 on.
    QVERIFY(CitySearcher::searchDatabaseDirectory(m_search, QStringLiteral("Qx"), [&asked] { return ++asked >= 3; }).isEmpty());
    QCOMPARE(CitySearcher::searchDatabaseDirectory(m_search, QStringLiteral("Qx"), {}).size(), 10);

    // The levels themselves: a cancel check that fires inside the city level empties it; the
    // state level checks only at its own points, so fewer than 5 states and cities come back.
    CitySearcher searcher(false);
    QVERIFY(searcher.initializeDatabasesAtPath(m_search));
    int calls = 0;
    QVERIFY(searcher.searchCityWithCancelCheck(QStringLiteral("Zed"), [&calls] { return ++calls >= 1; }).isEmpty());
    QCOMPARE(calls, 1); // first asked before row 10: rows 1 to 9 are dropped
    QCOMPARE(searcher.searchCity(QStringLiteral("Zed")).size(), 25);
    QVERIFY(searcher.searchStateWithCancelCheck(QStringLiteral("Zed"), [] { return true; }).isEmpty());
    QCOMPARE(searcher.searchStateWithCancelCheck(QStringLiteral("Bayern"), [] { return true; }).size(), 2);
    QVERIFY(searcher.searchCountryWithCancelCheck(QStringLiteral("Zedland"), [] { return true; }).isEmpty());
    QVERIFY(!searcher.initializeDatabasesAtPath(m_dir.path()));
}

void tst_CitySearch::lockHoldsSearchesAndUpdates()
{
    // An update holding the write lock holds searches off; a cancelled one returns while the lock
    // is still held, one without a cancel check waits until the update has finished.
    QVERIFY(CitySearcher::closeAllForUpdate());
    std::atomic_bool cancel{false};
    QFuture<QList<CityData>> cancellable = QtConcurrent::run(
        [this, &cancel] { return CitySearcher::searchDatabaseDirectory(m_search, QStringLiteral("Shen"), [&cancel] { return cancel.load(); }); });
    QFuture<QList<CityData>> waiting =
        QtConcurrent::run([this] { return CitySearcher::searchDatabaseDirectory(m_search, QStringLiteral("Shen"), {}); });
    QTest::qWait(100);
    QVERIFY(!cancellable.isFinished() && !waiting.isFinished());
    cancel = true;
    QTRY_VERIFY(cancellable.isFinished());
    QVERIFY(cancellable.result().isEmpty());
    QVERIFY(!waiting.isFinished());
    QVERIFY(CitySearcher::finishAllAfterUpdate());
    QCOMPARE(waiting.result().size(), 1);

    // A running search holds the update off until it has released its read lock.
    QSemaphore inSearch;
    QSemaphore release;
    std::atomic_int checks{0};
    QFuture<QList<CityData>> running = QtConcurrent::run([&] {
        return CitySearcher::searchDatabaseDirectory(m_search, QStringLiteral("Shen"), [&] {
            if (++checks == 2) { // after the lock was taken and the databases opened
                inSearch.release();
                release.acquire();
            }
            return false;
        });
    });
    inSearch.acquire();
    std::atomic_bool closed{false};
    std::future<void> update = std::async(std::launch::async, [&closed] {
        closed = CitySearcher::closeAllForUpdate();
        CitySearcher::finishAllAfterUpdate();
    });
    QTest::qWait(100);
    QVERIFY(!closed);
    release.release();
    QCOMPARE(running.result().size(), 1);
    update.get();
    QVERIFY(closed);
}

void tst_CitySearch::handshake()
{
    // Nothing to finish, reopen or close without an update.
    QVERIFY(!CitySearcher::finishAllAfterUpdate());
    QVERIFY(!CitySearcher::reopenAllAfterUpdate());
    QVERIFY(!CitySearcher::closeAllWhileUpdateLocked());
    QVERIFY(CitySearcher::canRunUpdateInBackground());

    // Nested on the owner: the first finish keeps the lock, the second releases it.
    QVERIFY(CitySearcher::closeAllForUpdate());
    QVERIFY(CitySearcher::closeAllForUpdate());
    QVERIFY(!CitySearcher::canRunUpdateInBackground());
    // On a thread of its own: a pool task waited for may run on the waiting thread itself.
    QVERIFY(!std::async(std::launch::async, [] { return CitySearcher::closeAllForUpdate(); }).get());
    QVERIFY(!std::async(std::launch::async, [] { return CitySearcher::finishAllAfterUpdate(); }).get());
    QVERIFY(CitySearcher::finishAllAfterUpdate());
    QVERIFY(!CitySearcher::databaseAccessLock().tryLockForRead());
    QVERIFY(CitySearcher::finishAllAfterUpdate());
    QVERIFY(CitySearcher::databaseAccessLock().tryLockForRead());
    CitySearcher::databaseAccessLock().unlock();

    // Registered searchers: reopened on the installed data, and a searcher living on another
    // thread keeps the update from starting at all.
    {
        CitySearcher registered;
        QVERIFY(!CitySearcher::canRunUpdateInBackground());
        QVERIFY(registered.initializeDatabases());
        QCOMPARE(registered.searchByName(QStringLiteral("Shenzhen")).size(), 1);
        QVERIFY(CitySearcher::closeAllForUpdate());
        QVERIFY(CitySearcher::reopenAllAfterUpdate());
        QVERIFY(CitySearcher::closeAllWhileUpdateLocked());
        QVERIFY(CitySearcher::finishAllAfterUpdate());

        QThread other;
        CitySearcher elsewhere;
        elsewhere.moveToThread(&other);
        QVERIFY(!CitySearcher::closeAllForUpdate());
        QVERIFY(CitySearcher::databaseAccessLock().tryLockForWrite());
        CitySearcher::databaseAccessLock().unlock();
    }
    QVERIFY(CitySearcher::canRunUpdateInBackground());
    QCOMPARE(CitySearcher::cityDataPath(), m_root + QLatin1Char('/'));
    QCOMPARE(CitySearcher::currentVersion(), QStringLiteral("1.0.0"));
}

void tst_CitySearch::displayNames()
{
    CitySearcher searcher(false);
    const QString translations = QStringLiteral(R"({"de": "Muenchen", "en": "Munich", "fr": ""})");
    QCOMPARE(searcher.getDisplayName(QStringLiteral("Munich"), QStringLiteral("München"), translations, QStringLiteral("en")),
             QStringLiteral("Munich"));
    QCOMPARE(searcher.getDisplayName(QStringLiteral("Munich"), QStringLiteral("München"), translations, QStringLiteral("fr")),
             QStringLiteral("München"));
    QCOMPARE(searcher.getDisplayName(QStringLiteral("Munich"), QString(), translations, QString()), QStringLiteral("Munich"));
    QString language = QStringLiteral("none");
    QVERIFY(searcher.checkTranslationMatch(translations, QStringLiteral("CH"), &language));
    QCOMPARE(language, QStringLiteral("de"));
    QVERIFY(!searcher.checkTranslationMatch(QStringLiteral("[]"), QStringLiteral("a"), &language));
    QCOMPARE(language, QStringLiteral("de"));
}

void tst_CitySearch::modelDebounceAndStale()
{
    WidgetCitySearchModel model;
    QSignalSpy completed(&model, &WidgetCitySearchModel::searchCompleted);
    QSignalSpy counts(&model, &WidgetCitySearchModel::countChanged);
    QSignalSpy texts(&model, &WidgetCitySearchModel::searchTextChanged);
    model.setSearchText(QStringLiteral("S"));
    model.setSearchText(QStringLiteral("Sh"));
    model.setSearchText(QStringLiteral("Shenzhen"));
    model.setSearchText(QStringLiteral("Shenzhen"));
    QCOMPARE(texts.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(model.isReady() && completed.size() >= 1, 20000);
    // Readiness runs the newest text at once; the debounce then searches it again: never "S".
    QTRY_COMPARE(model.count(), 1);
    QTest::qWait(WidgetCitySearchModel::kDebounceMs + 200);
    QVERIFY(completed.size() <= 2);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("深圳 - 广东省, 中国"));
    QCOMPARE(model.data(model.index(0), WidgetCitySearchModel::CityRole).toString(), QStringLiteral("深圳"));
    QCOMPARE(model.getCityData(0).latitude, QStringLiteral("22.54554"));
    QVERIFY(model.getCityData(-1).city.isEmpty() && model.getCityData(1).city.isEmpty());
    QCOMPARE(model.rowCount(model.index(0)), 0);
    QVERIFY(!model.roleNames().contains(Qt::DisplayRole));
    QCOMPARE(model.roleNames().value(WidgetCitySearchModel::PopulationRole), QByteArray("population"));

    // A search overtaken by a newer text ends unseen: only the newest rows are shown.
    completed.clear();
    QVERIFY(CitySearcher::closeAllForUpdate()); // holds both searches at the lock
    model.setSearchText(QStringLiteral("Munich"));
    QTest::qWait(WidgetCitySearchModel::kDebounceMs + 100);
    model.setSearchText(QStringLiteral("Berlin"));
    QTest::qWait(WidgetCitySearchModel::kDebounceMs + 100);
    QVERIFY(CitySearcher::finishAllAfterUpdate());
    QTRY_COMPARE(completed.size(), 1);
    QCOMPARE(model.getCityData(0).city, QStringLiteral("Berlin"));

    // Emptying the text clears at once, without searchCompleted.
    counts.clear();
    completed.clear();
    model.setSearchText(QString());
    QCOMPARE(model.count(), 0);
    QCOMPARE(counts.size(), 1);
    QTest::qWait(WidgetCitySearchModel::kDebounceMs + 100);
    QCOMPARE(completed.size(), 0);
}

void tst_CitySearch::modelBackOff()
{
    // A store that cannot get ready is asked again after 0.5 s, then after twice as long.
    QTemporaryDir dir;
    CityDataManager failing(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("no-bundle")));
    CityDataManager::setInstance(&failing);
    {
        WidgetCitySearchModel model;
        QList<qint64> answers;
        QElapsedTimer clock;
        clock.start();
        connect(&model, &WidgetCitySearchModel::readyChanged, &model, [&] { answers << clock.elapsed(); });
        model.setSearchText(QStringLiteral("Shen"));
        QTRY_VERIFY_WITH_TIMEOUT(answers.size() >= 3, 10000);
        QVERIFY(!model.isReady());
        QVERIFY2(answers.at(1) - answers.at(0) >= 450, qPrintable(QString::number(answers.at(1) - answers.at(0))));
        QVERIFY2(answers.at(2) - answers.at(1) >= 950, qPrintable(QString::number(answers.at(2) - answers.at(1))));
        // Emptying the text ends the cycle.
        model.setSearchText(QString());
        const int seen = answers.size();
        QTest::qWait(2500);
        QVERIFY(answers.size() <= seen + 1);
    }
    CityDataManager::setInstance(m_manager.get());
}

void tst_CitySearch::picker()
{
    SearchWindow window;
    QSignalSpy picked(&window, &SearchWindow::selectedCity);
    // Text typed before the first showing reaches the model made then.
    window.searchBox()->setText(QStringLiteral("Guangzhou"));
    QVERIFY(!window.resultList()->model());
    window.show();
    QTRY_VERIFY(window.resultList()->model());
    QTRY_COMPARE_WITH_TIMEOUT(window.resultList()->model()->count(), 1, 20000);
    QListView* view = window.resultList()->listView();
    QVERIFY(view->isVisible());
    QVERIFY(!window.resultList()->emptyPanel()->isVisible());
    const QStringList problems = Readability::problems(&window);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    // One pick per row until the selection is cleared; the window stays open.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.first().first().value<CityData>().city, QStringLiteral("广州"));
    window.clearSelection();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(picked.size(), 2);
    QVERIFY(window.isVisible());
    // Keyboard movement picks nothing.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(picked.size(), 2);

    // No match: the empty-state panel; cleared text: neither list nor panel.
    window.searchBox()->setText(QStringLiteral("qqq"));
    QTRY_VERIFY(window.resultList()->emptyPanel()->isVisible());
    QVERIFY(!view->isVisible());
    const QStringList emptyProblems = Readability::problems(&window);
    QVERIFY2(emptyProblems.isEmpty(), qPrintable(emptyProblems.join(u'\n')));
    QSignalSpy modified(window.searchBox(), &SearchBox::searchTextModified);
    QPushButton* clear = window.searchBox()->findChild<QPushButton*>();
    QVERIFY(clear && clear->isVisible());
    clear->click();
    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.first().first().toString(), QString());
    QVERIFY(!view->isVisible() && !window.resultList()->emptyPanel()->isVisible());

    // Closing hides; showing again keeps the text.
    window.searchBox()->setText(QStringLiteral("Berlin"));
    window.closeButton()->click();
    QVERIFY(!window.isVisible());
    window.show();
    QCOMPARE(window.searchBox()->text(), QStringLiteral("Berlin"));
}

namespace {

// What the stored scene expects under "citySearchModel": searchText, selectedIndex and the roles.
class StubCityModel : public QStandardItemModel
{
    Q_OBJECT
    Q_PROPERTY(QString searchText MEMBER m_searchText)
    Q_PROPERTY(int selectedIndex MEMBER m_selectedIndex)
public:
    QHash<int, QByteArray> roleNames() const override
    {
        return {{Qt::UserRole + 1, "city"},     {Qt::UserRole + 2, "province"},  {Qt::UserRole + 3, "country"},
                {Qt::UserRole + 4, "id"},       {Qt::UserRole + 5, "latitude"}, {Qt::UserRole + 6, "longitude"},
                {Qt::UserRole + 7, "population"}};
    }
    QString m_searchText;
    int m_selectedIndex = -1;
};

} // namespace

void tst_CitySearch::storedQmlScene()
{
    SearchBox box; // the picker's library holds the scene's resources
    StubCityModel model;
    for (const char* city : {"Shenzhen", "Guangzhou"}) {
        auto* item = new QStandardItem;
        const QStringList values{QString::fromUtf8(city), "Guangdong", "China", "", "22.5", "114.0", ""};
        for (int role = 0; role < values.size(); ++role)
            item->setData(values.at(role), Qt::UserRole + 1 + role);
        model.appendRow(item);
    }
    QQmlApplicationEngine engine;
    QStringList warnings;
    connect(&engine, &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError>& list) {
        for (const QQmlError& e : list)
            warnings << e.toString();
    });
    engine.rootContext()->setContextProperty(QStringLiteral("citySearchModel"), &model);
    engine.load(QUrl(QStringLiteral("qrc:/qml/citysearcher.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("城市搜索"));

    // Typing reaches the model's searchText; a click on a row sets its selectedIndex.
    QList<QQuickItem*> items;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        items << item;
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(window->contentItem());
    QQuickItem* input = nullptr;
    for (QQuickItem* item : std::as_const(items)) {
        if (QByteArray(item->metaObject()->className()).startsWith("QQuickTextInput"))
            input = item;
    }
    QVERIFY(input);
    input->setProperty("text", QStringLiteral("Guang"));
    QCOMPARE(model.m_searchText, QStringLiteral("Guang"));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem* second = nullptr;
    auto findSecond = [&] {
        items.clear();
        collect(window->contentItem());
        for (QQuickItem* item : std::as_const(items)) {
            if (item->property("rowIndex").toInt() == 1 && item->property("cityName").isValid())
                second = item;
        }
        return second != nullptr;
    };
    QTRY_VERIFY(findSecond());
    QCOMPARE(second->property("cityName").toString(), QStringLiteral("Guangzhou"));
    const QPointF centre = second->mapToScene(QPointF(second->width() / 2, second->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    QTRY_COMPARE(model.m_selectedIndex, 1);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void tst_CitySearch::controller_data()
{
    QTest::addColumn<QString>("offer");   // version offered
    QTest::addColumn<QString>("serve");   // "package", "404", "hang"; "https": an https offer, fetched by a stand-in
    QTest::addColumn<QString>("digest");  // "good", "wrong", "none"
    QTest::addColumn<bool>("updated");
    QTest::newRow("newer package") << "2.0.0" << "package" << "good" << true;
    QTest::newRow("http without digest") << "2.0.0" << "package" << "none" << false;
    QTest::newRow("https without digest, compatibility mode") << "2.0.0" << "https" << "none" << true;
    QTest::newRow("wrong digest") << "2.0.0" << "package" << "wrong" << false;
    QTest::newRow("not found") << "2.0.0" << "404" << "good" << false;
    QTest::newRow("not newer") << "1.0.0" << "package" << "good" << false;
    QTest::newRow("stalled") << "2.0.0" << "hang" << "good" << false;
}

void tst_CitySearch::controller()
{
    QFETCH(QString, offer);
    QFETCH(QString, serve);
    QFETCH(QString, digest);
    QFETCH(bool, updated);
    QTemporaryDir dir;
    CityDataManager manager(dir.filePath(QStringLiteral("Tavelo/Tikora/citydata")), dir.filePath(QStringLiteral("bundle")));
    QVERIFY(makePackage(dir.filePath(QStringLiteral("bundle")), QStringLiteral("1.0.0")));
    QVERIFY(manager.ensureReady());
    CityDataManager::setInstance(&manager);

    const QString remote = dir.filePath(QStringLiteral("remote"));
    QVERIFY(run(QStringLiteral("python3"), {scriptPath(), remote, QStringLiteral("--version"), QStringLiteral("2.0.0"),
                                            QStringLiteral("--synthetic"), QStringLiteral("2"), QStringLiteral("3"),
                                            QStringLiteral("40")}));
    const QByteArray zip = readAll(remote + QStringLiteral("/citydata.zip"));
    CloudServer server;
    QVERIFY(server.start());
    if (serve == QLatin1String("package"))
        server.script("GET", QStringLiteral("/cdn/city.zip"), zip, 200, QStringLiteral("application/zip"));
    else if (serve == QLatin1String("404"))
        server.script("GET", QStringLiteral("/cdn/city.zip"), "gone", 404, QStringLiteral("text/plain"));
    else if (serve == QLatin1String("hang"))
        server.script("GET", QStringLiteral("/cdn/city.zip"), QByteArray(), 200, QStringLiteral("application/zip"),
                      QJsonObject{{QStringLiteral("hang"), 30}});
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/../Tavelo/Tikora/download");

    CityDatabasePackageInfo info;
    info.version = offer;
    info.fileUrl = QUrl(serve == QLatin1String("https") ? QStringLiteral("https://cdn.example/city.zip")
                                                         : server.base() + QStringLiteral("/cdn/city.zip"));
    if (digest == QLatin1String("good"))
        info.sha256 = sha256ForFile(remote + QStringLiteral("/citydata.zip"), nullptr);
    else if (digest == QLatin1String("wrong"))
        info.sha256 = QByteArray(64, 'd');

    CityDataUpdateController::Dependencies deps;
    std::function<void()> expire;
    if (serve == QLatin1String("hang"))
        deps.scheduleTimeout = [&expire](std::function<void()> callback) { expire = std::move(callback); };
    // The loopback serves no TLS: the https transfer is a copy into the download folder.
    if (serve == QLatin1String("https"))
        deps.startDownload = [&](const QUrl& url, std::function<void(const DownloaderData&)> done) {
            const QString path = downloads + QStringLiteral("/qt_dl_city.zip");
            const bool copied = QDir().mkpath(downloads) && QFile::copy(remote + QStringLiteral("/citydata.zip"), path);
            QTimer::singleShot(0, [=] { done(DownloaderData(url, path, QByteArray(), false, copied, QString())); });
        };
    CityDataUpdateController controller(&manager, std::move(deps));
    QSignalSpy finished(&controller, &CityDataUpdateController::finished);
    QObject receiver;
    const bool refusedAtOnce = offer == QLatin1String("1.0.0") || (serve == QLatin1String("package") && digest == QLatin1String("none"));
    if (digest == QLatin1String("none") && serve == QLatin1String("package")) {
        for (int offers = 0; offers < 2; ++offers) // this one and the second below
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("over http without sha256 refused")));
    }
    controller.start(info, &receiver);
    if (refusedAtOnce) {
        QCOMPARE(finished.size(), 1); // decided before start returned, no download
        QVERIFY(server.lastEntry(QStringLiteral("/cdn/city.zip")).isEmpty());
    }
    // A second offer while one runs is refused at once.
    controller.start(info, &receiver);
    if (serve == QLatin1String("hang")) {
        QTRY_VERIFY(!server.lastEntry(QStringLiteral("/cdn/city.zip")).isEmpty());
        QVERIFY(expire);
        expire();
    }
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() >= 2, 60000);
    QTest::qWait(50);
    QCOMPARE(finished.size(), 2);
    const bool result = refusedAtOnce ? finished.at(1).first().toBool() : finished.at(0).first().toBool()
                                                                           || finished.at(1).first().toBool();
    QCOMPARE(result, updated);
    QCOMPARE(manager.currentVersion(), updated ? QStringLiteral("2.0.0") : QStringLiteral("1.0.0"));
    // A search finds the new data (40 cities) or still the old (10).
    QCOMPARE(CitySearcher::searchDatabaseDirectory(CitySearcher::cityDataPath(), QStringLiteral("%"), {}).size(),
             updated ? 40 : 10);
    // The downloaded archive is gone either way.
    QTRY_COMPARE(QDir(downloads).entryList(QDir::Files).size(), 0);
    CityDataManager::setInstance(m_manager.get());
}

namespace {

// The most this process has held at once (Linux), in bytes; -1 where unknown.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

void tst_CitySearch::controllerBoundsTheBody_data()
{
    QTest::addColumn<qint64>("announced"); // -1: no length
    QTest::addColumn<qint64>("mostSent");
    const qint64 cap = CityDataUpdateController::kMaxPackageBytes;
    // What the peer may still push into socket buffers and the bounded read buffer after the cap.
    const qint64 slack = qint64(64) << 20;
    QTest::newRow("endless body") << qint64(-1) << cap + slack;
    QTest::newRow("lies about its size") << (qint64(1) << 40) << slack;
}

void tst_CitySearch::controllerBoundsTheBody()
{
    QFETCH(qint64, announced);
    QFETCH(qint64, mostSent);
    QTemporaryDir dir;
    CityDataManager manager(dir.filePath(QStringLiteral("Tavelo/Tikora/citydata")), dir.filePath(QStringLiteral("bundle")));
    QVERIFY(makePackage(dir.filePath(QStringLiteral("bundle")), QStringLiteral("1.0.0")));
    QVERIFY(manager.ensureReady());
    CloudServer server;
    QVERIFY(server.start());
    QJsonObject endless{{QStringLiteral("endless"), true}};
    if (announced >= 0)
        endless.insert(QStringLiteral("length"), announced);
    server.script("GET", QStringLiteral("/cdn/endless.zip"), QByteArray(), 200, QStringLiteral("application/zip"), endless);
    const QString downloads = FileDownloader::defaultDownloadDir();

    CityDatabasePackageInfo info;
    info.version = QStringLiteral("2.0.0");
    info.fileUrl = QUrl(server.base() + QStringLiteral("/cdn/endless.zip"));
    info.sha256 = QByteArray(64, 'a');
    // Made as the module root makes it: every default step.
    CityDataUpdateController controller(&manager, {});
    QSignalSpy finished(&controller, &CityDataUpdateController::finished);
    const qint64 peakBefore = peakResidentBytes();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed: \"?size mismatch")));
    QTest::ignoreMessage(QtWarningMsg, "[Tikora] City DB download failed for \"127.0.0.1\"");
    controller.start(info, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 120000);
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(manager.currentVersion(), QStringLiteral("1.0.0"));
    // Nothing of the body is left on disk, the peer was stopped near the cap, and the body never
    // gathered in memory.
    QCOMPARE(QDir(downloads).entryList(QDir::Files | QDir::Hidden), QStringList());
    QTest::qWait(200);
    const qint64 sent = server.lastEntry(QStringLiteral("/cdn/endless.zip")).value(QStringLiteral("sent")).toInteger();
    QVERIFY2(sent <= mostSent, qPrintable(QString::number(sent)));
    if (peakBefore > 0) {
        const qint64 growth = peakResidentBytes() - peakBefore;
        QVERIFY2(growth < (qint64(128) << 20), qPrintable(QString::number(growth)));
    }
}

void tst_CitySearch::controllerSweepsKilledDownloads()
{
    const QString downloads = FileDownloader::defaultDownloadDir();
    QVERIFY(QDir().mkpath(downloads));
    QTemporaryDir outside;
    const QString theirs = outside.filePath(QStringLiteral("theirs.zip"));
    const auto plant = [](const QString& path, int daysOld = 0) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'z')) != 4096 || !file.flush())
            return false;
        return daysOld == 0 || file.setFileTime(QDateTime::currentDateTime().addDays(-daysOld), QFileDevice::FileModificationTime);
    };
    const QString package = downloads + QStringLiteral("/citydata-package.zip");
    const QString staging = package + QStringLiteral(".aB3xYz");
    const QString oldTemp = downloads + QStringLiteral("/qt_dl_20250101_101010_123_004711.zip");
    const QString runningImport = downloads + QStringLiteral("/qt_dl_20260101_101010_123_004712.zip");
    const QString link = package + QStringLiteral(".Lnk001");
    const QString other = downloads + QStringLiteral("/notes.txt");
    QVERIFY(plant(package) && plant(staging) && plant(oldTemp, 3) && plant(runningImport) && plant(other) && plant(theirs));
    QVERIFY(QFile::link(theirs, link));

    // The next start: the controller made as the module root makes it.
    CityDataManager manager(outside.filePath(QStringLiteral("citydata")), outside.filePath(QStringLiteral("bundle")));
    {
        CityDataUpdateController controller(&manager, {});
    }
    QVERIFY(!QFileInfo::exists(package));
    QVERIFY(!QFileInfo::exists(staging));
    QVERIFY(!QFileInfo::exists(oldTemp));
    // What is not ours, or not ours yet, stays: another download's fresh file, another file,
    // and whatever a link inside the folder points at.
    QVERIFY(QFileInfo::exists(runningImport));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(QFileInfo::exists(theirs));
    QVERIFY(QFileInfo(link).isSymLink());
    for (const QString& path : {runningImport, other, link})
        QFile::remove(path);
}

QTEST_MAIN(tst_CitySearch)
#include "tst_citysearch.moc"
