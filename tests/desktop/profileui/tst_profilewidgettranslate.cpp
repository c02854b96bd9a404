// The profile management panel's translation export against a loopback web service: its offer,
// its request and the service it asks, its answer through the door, and what it tells in the
// window's language.
#include <windowlanguage.h>
#include "profilewidgetfixture.h"

class tst_ProfileWidgetTranslate : public ProfileWidgetFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareCase(); }
    void init() { prepareFunction(); }
    void cleanup() { endFunction(); }

    void translateEntryOffer();
    void translateUrlEncodesOnce();
    void translateExport_data();
    void translateExport();
    void translateServiceFromSetting_data();
    void translateServiceFromSetting();
    void translateAnswerThroughTheDoor_data();
    void translateAnswerThroughTheDoor();
    void translateLanguagesInTheWindowsLanguage_data();
    void translateLanguagesInTheWindowsLanguage();
    void translateFailureIsToldInWords_data();
    void translateFailureIsToldInWords();
    void unstoredTableIsTold_data();
    void unstoredTableIsTold();
    void translateTexts();
};

void tst_ProfileWidgetTranslate::translateEntryOffer()
{
    // Without the start-up option there is no entry (and no network manager).
    ProfileWidget::setTranslateExportOffered([] { return false; });
    {
        ProfileWidget panel(nullptr);
        QVERIFY(!panel.translateExportAction());
        QCOMPARE(panel.menu()->actions().size(), 3);
        QVERIFY(!panel.findChild<QNetworkAccessManager*>());
    }
    ProfileWidget::setTranslateExportOffered([] { return true; });
    // The panel's device decides: a dial's profiles are not exported this way.
    for (const QString& type : {QStringLiteral("Dial"), QStringLiteral("Deck")}) {
        auto panel = makePanel(makeDevice({QStringLiteral("A")}, type));
        QCOMPARE(panel->menu()->actions().last(), panel->translateExportAction());
        selectOnly(*panel, {QStringLiteral("A")});
        QMetaObject::invokeMethod(panel.get(), "onShowMenu", Q_ARG(QPoint, QPoint()));
        QCOMPARE(panel->translateExportAction()->isEnabled(), type != QLatin1String("Dial"));
        panel->menu()->hide();
    }
}

void tst_ProfileWidgetTranslate::translateUrlEncodesOnce()
{
    ProfileWidget panel(nullptr);
    panel.setTranslateServiceUrl(QUrl(QStringLiteral("http://127.0.0.1:1/base/")));
    const QStringList texts{QStringLiteral("Name"), QStringLiteral("a+b & c#d 100%"), QStringLiteral("中文")};
    const QStringList hotkeys{QStringLiteral("Ctrl+C"), QStringLiteral("Alt+%")};
    const QUrl url = panel.translateRequestUrl(texts, hotkeys, QStringLiteral("de_DE"));
    QCOMPARE(url.path(), QStringLiteral("/base/product/translate"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 4);
    QCOMPARE(query.queryItemValue(QStringLiteral("stringList"), QUrl::FullyDecoded), texts.join(QLatin1Char(',')));
    QCOMPARE(query.queryItemValue(QStringLiteral("hotkeyList"), QUrl::FullyDecoded), hotkeys.join(QLatin1Char(',')));
    QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("de_DE"));
    QCOMPARE(query.queryItemValue(QStringLiteral("software")), QLatin1String(kTaveloAppVersion));
    QVERIFY(url.toEncoded().contains("Ctrl%2BC"));
    QVERIFY(!url.toEncoded().contains("%252B"));
}

void tst_ProfileWidgetTranslate::translateExport_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stored");
    QTest::newRow("200 with a table") << 200 << QByteArray(R"({"data":{"tr":{"A":{"en_US":"A-en"}}}})") << true;
    // The table is stored as it came; its log line masks what looks like a secret.
    QTest::newRow("200 with a table and a token")
        << 200 << QByteArray(R"({"data":{"tr":{"A":{"en_US":"A-en"}},"token":"s3cr3t-55"}})") << true;
    QTest::newRow("500") << 500 << QByteArray(R"({"data":{"tr":{}}})") << false;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << false;
    QTest::newRow("data not an object") << 200 << QByteArray(R"({"data":"none"})") << false;
}

void tst_ProfileWidgetTranslate::translateExport()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stored);
    const LogCapture log;
    LoopbackService service;
    QVERIFY(service.server.isListening());
    service.status = status;
    service.body = body;

    // The application's current device is another one: the panel's device is the one used.
    // A hostile name: it is the first text sent, and must arrive as typed.
    const QString name = QStringLiteral("a+b&c=d#e%20f,g");
    const QString device = makeDevice({name});
    auto panel = makePanel(device);
    panel->setTranslateServiceUrl(service.url());
    const QString folder = ProfileManager::instance()->profileConfig(device, name).folder;
    QVERIFY(!folder.isEmpty());
    const QByteArray previous = R"({"tr":{"kept":{}}})";
    {
        QFile file(folder + QStringLiteral("translator.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    QTemporaryDir out;
    m_savePath = out.filePath(QStringLiteral("A.taveloDeckProfile"));
    selectOnly(*panel, {name});
    QVERIFY(panel->translateExportAction());
    panel->translateExportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!service.targets.isEmpty(), 20000);
    const QUrl received(QStringLiteral("http://host") + service.targets.first());
    QCOMPARE(received.path(), QStringLiteral("/product/translate"));
    const QUrlQuery query(received);
    QCOMPARE(query.queryItemValue(QStringLiteral("stringList"), QUrl::FullyDecoded), name);
    QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("fr_FR"));
    QCOMPARE(query.queryItemValue(QStringLiteral("software")), QLatin1String(kTaveloAppVersion));

    QFile file(folder + QStringLiteral("translator.json"));
    if (stored) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(),
                 QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toObject());
        QVERIFY(m_modalRuns.isEmpty());
        QCOMPARE(m_saveProposals.first(), name + QStringLiteral(".taveloDeckProfile|tdProfile (*.taveloDeckProfile)"));
        const QStringList lines = log.lines();
        QVERIFY2(!lines.filter(QStringLiteral("ProfileWidget::onTranslateExportAction reply: {")).isEmpty(),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QStringLiteral("s3cr3t")), qPrintable(line));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")}, 20000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        QVERIFY(m_saveProposals.isEmpty());
    }
}

void tst_ProfileWidgetTranslate::translateServiceFromSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("used");
    const QString builtIn = QStringLiteral("https://api.tavelo.com");
    QTest::newRow("none") << QString() << builtIn;
    QTest::newRow("a loopback stand-in") << "http://127.0.0.1:8123/base" << "http://127.0.0.1:8123/base";
    QTest::newRow("a staging service") << "https://staging.tavelo.test" << "https://staging.tavelo.test";
    QTest::newRow("plain http far away") << "http://translate.example.com" << builtIn;
    QTest::newRow("not an address") << "ftp://translate.example.com" << builtIn;
}

// The service's address is a setting of the installation, held to the one rule of service
// addresses.
void tst_ProfileWidgetTranslate::translateServiceFromSetting()
{
    QFETCH(QString, value);
    QFETCH(QString, used);
    {
        const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
        if (value.isEmpty())
            store->remove(QStringLiteral("Translation/serviceBase"));
        else
            store->setValue(QStringLiteral("Translation/serviceBase"), value);
        store->sync();
    }
    if (!value.isEmpty() && used != value)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Translation/serviceBase")));
    ProfileWidget panel(nullptr);
    QCOMPARE(panel.translateServiceUrl(), QUrl(used));
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    store->remove(QStringLiteral("Translation/serviceBase"));
}

void tst_ProfileWidgetTranslate::translateAnswerThroughTheDoor_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("failure");  // the notice's detail; empty when the table is stored
    // The panel's bound ends it: a cancelled transfer, not an answer read whole and found to be
    // no table.
    QTest::newRow("endless answer") << "/endless" << QStringLiteral("应答过大");
    // Zeros compress a thousandfold: the stream ends under the bound and is taken as it came,
    // never inflated into the 256 MiB it stands for.
    QTest::newRow("endless gzip answer") << "/endless-gzip" << QStringLiteral("应答无法读取");
    // Three redirects the service's rule allows lead to the table.
    QTest::newRow("three hops") << "/hops/3" << QString();
}

// The request goes through the one door: an answer without end stops at the bound of a table,
// and a chain of redirects on the service's own origin reaches it.
void tst_ProfileWidgetTranslate::translateAnswerThroughTheDoor()
{
    QFETCH(QString, base);
    QFETCH(QString, failure);
    ChainService service;
    const QByteArray table = R"({"tr":{"A":{"de_DE":"A-de"}}})";
    service.setAnswer(QStringLiteral("/product/translate"), ChainService::ok(R"({"data":)" + table + "}"));
    const QString name = QStringLiteral("Bounded");
    const QString device = makeDevice({name});
    auto panel = makePanel(device);
    panel->setTranslateServiceUrl(service.url(base));
    const QString folder = ProfileManager::instance()->profileConfig(device, name).folder;
    const QByteArray previous = R"({"tr":{"kept":{}}})";
    {
        QFile file(folder + QStringLiteral("translator.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    QTemporaryDir out;
    m_savePath = out.filePath(QStringLiteral("B.taveloDeckProfile"));
    selectOnly(*panel, {name});

    PeakMemory memory;
    panel->translateExportAction()->trigger();
    QFile file(folder + QStringLiteral("translator.json"));
    if (failure.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(), QJsonDocument::fromJson(table).object());
        QCOMPARE(service.requests(QStringLiteral("/hops/0/product/translate")), 1);
        QVERIFY(m_modalRuns.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")}, 30000);
        const QString told = QStringLiteral("从服务器读取翻译表失败:%1").arg(failure);
        QVERIFY2(std::any_of(m_noticeTexts.cbegin(), m_noticeTexts.cend(),
                             [&told](const QString& text) { return text.contains(told); }),
                 qPrintable(m_noticeTexts.join(QLatin1Char('|'))));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        QVERIFY(m_saveProposals.isEmpty());
        QVERIFY2(memory.growth() < (qint64(32) << 20),
                 qPrintable(QStringLiteral("%1 bytes taken by one translation answer").arg(memory.growth())));
    }
}

void tst_ProfileWidgetTranslate::translateLanguagesInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");  // as the chooser lists them
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("japanese");  // the entry the user picks
    QTest::newRow("English") << "en_US"
                             << QStringList{"Chinese (Simplified)", "Chinese (Traditional)", "English", "German",
                                            "Japanese", "Korean", "Portuguese", "Spanish"}
                             << "English" << "Japanese";
    QTest::newRow("German") << "de_DE"
                            << QStringList{"Chinesisch (traditionell)", "Chinesisch (vereinfacht)", "Deutsch", "Englisch",
                                           "Japanisch", "Koreanisch", "Portugiesisch", "Spanisch"}
                            << "Deutsch" << "Japanisch";
}

// The export's language chooser, as the panel opens it from its menu entry, names the languages
// in the window's language, with the window's own preselected; the code sent is the one chosen.
void tst_ProfileWidgetTranslate::translateLanguagesInTheWindowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    QFETCH(QString, japanese);
    const WindowLanguage windowLanguage(language.left(2));
    QVERIFY(windowLanguage.isLoaded());
    const QString before = m_context.language;
    m_context.language = language;
    // In the program's own look, as the window shows it.
    const QPalette palette = qApp->palette();
    const QString styleSheet = qApp->styleSheet();
    AppTheme::apply(*qApp);
    auto restore = qScopeGuard([&] {
        m_context.language = before;
        qApp->setStyleSheet(styleSheet);
        qApp->setPalette(palette);
    });
    LoopbackService service;
    service.body = R"({"data":{"tr":{}}})";
    const QString name = QStringLiteral("Chosen");
    auto panel = makePanel(makeDevice({name}));
    panel->setTranslateServiceUrl(service.url());
    panel->show();
    QStringList listed;
    QString preselected;
    QImage shot;
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        auto* chooser = qobject_cast<QInputDialog*>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->show();
        auto* box = chooser->findChild<QComboBox*>();
        for (int i = 0; box && i < box->count(); ++i)
            listed << box->itemText(i);
        preselected = chooser->textValue();
        shot = chooser->grab().toImage();
        if (box) {
            box->showPopup();
            QTest::qWait(50);
            box->view()->window()->grab().toImage().save(QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("profilewidget-translate-list-%1.png").arg(language)));
            box->hidePopup();
        }
        // The user picks Japanese by the name the list shows for it.
        chooser->setTextValue(japanese);
        return int(QDialog::Accepted);
    });
    selectOnly(*panel, {name});
    panel->translateExportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!service.targets.isEmpty(), 20000);
    QCOMPARE(listed, names);
    QCOMPARE(preselected, current);
    QCOMPARE(QUrlQuery(QUrl(QStringLiteral("http://host") + service.targets.first())).queryItemValue(QStringLiteral("lang")),
             QStringLiteral("ja_JP"));
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("profilewidget-translate-languages-%1.png").arg(language))));
}

void tst_ProfileWidgetTranslate::translateFailureIsToldInWords_data()
{
    QTest::addColumn<QByteArray>("answer");  // what the service writes once asked; "refused": no service
    QTest::addColumn<QString>("language");   // of the window; empty: the source texts
    QTest::addColumn<QString>("told");
    QTest::newRow("refused") << QByteArray("refused") << QString() << QStringLiteral("连接被拒绝(127.0.0.1:");
    QTest::newRow("silent") << QByteArray() << QString() << QStringLiteral("没有及时应答");
    QTest::newRow("HTTP 500") << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}")
                              << QString() << QStringLiteral("服务器应答出错(HTTP 500)");
    // Bytes without a status line are no answer one can read.
    QTest::newRow("not HTTP") << QByteArray("\x01\x02 no status line here\r\n\r\n") << QString()
                              << QStringLiteral("应答无法读取");
    QTest::newRow("not JSON") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\n<html>")
                              << QString() << QStringLiteral("应答无法读取");
    // The door ends these itself, with texts of its own in English for its log: the window
    // tells them in its language.
    const QByteArray loop = "HTTP/1.1 302 Found\r\nLocation: {path}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    QTest::newRow("redirect loop") << loop << QString() << QStringLiteral("重定向过多");
    QTest::newRow("redirect loop, German") << loop << QStringLiteral("de") << QStringLiteral("Zu viele Weiterleitungen");
    QTest::newRow("headers late, German") << QByteArray() << QStringLiteral("de")
                                          << QStringLiteral("Keine rechtzeitige Antwort");
    QTest::newRow("HTTP 500, English")
        << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}")
        << QStringLiteral("en") << QStringLiteral("The server answered with an error (HTTP 500)");
}

// A failing service is told in words, in the window's language: what failed, never a bare code,
// and never the door's own English.
void tst_ProfileWidgetTranslate::translateFailureIsToldInWords()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, language);
    QFETCH(QString, told);
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    QList<QTcpSocket*> held;
    if (answer == "refused") {
        server.close();
    } else {
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                held << socket;
                connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                    const QByteArray head = socket->readAll();
                    if (!head.contains("\r\n\r\n") || answer.isEmpty())
                        return;
                    // The target of the request line, for an answer that leads back to it.
                    QByteArray written = answer;
                    written.replace("{path}", head.split(' ').value(1));
                    socket->write(written);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    const QString name = QStringLiteral("Failing");
    auto panel = makePanel(makeDevice({name}));
    panel->setTranslateServiceUrl(url);
    selectOnly(*panel, {name});
    panel->translateExportAction()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")}, 90000);
    const QString notice = m_noticeTexts.join(QLatin1Char('|'));
    const QString failed = QCoreApplication::translate("ProfileWidget", "从服务器读取翻译表失败:%1").arg(told);
    QVERIFY2(notice.contains(failed), qPrintable(notice));
    QVERIFY2(!QRegularExpression(QStringLiteral(":\\s*\\d+\\s*(\\||$)")).match(notice).hasMatch(), qPrintable(notice));
    for (const char* english : {"Redirect loop", "headers not whole", "stalled", "Operation canceled"})
        QVERIFY2(!notice.contains(QLatin1String(english)), qPrintable(notice));
}

void tst_ProfileWidgetTranslate::unstoredTableIsTold_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("German") << "de";
}

// The service's table came but the profile's folder cannot take it (its file is a folder here,
// which no writer replaces): the user is told which file, the export stops, nothing stored goes.
void tst_ProfileWidgetTranslate::unstoredTableIsTold()
{
    QFETCH(QString, language);
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    LoopbackService service;
    service.body = R"({"data":{"tr":{"A":{"de_DE":"A-de"}}}})";
    const QString name = QStringLiteral("Unstored ") + language;
    const QString device = makeDevice({name});
    auto panel = makePanel(device);
    panel->setTranslateServiceUrl(service.url());
    const QString folder = ProfileManager::instance()->profileConfig(device, name).folder;
    QVERIFY(!folder.isEmpty());
    const QString table = folder + QStringLiteral("translator.json");
    QVERIFY(QDir().mkpath(table));
    QFile kept(table + QStringLiteral("/kept.txt"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    QTemporaryDir out;
    m_savePath = out.filePath(QStringLiteral("U.taveloDeckProfile"));
    QImage shot;
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        m_modalRuns << dialog->metaObject()->className();
        // The path as read, without the places it may break at.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                m_noticeTexts << QString(label->text()).remove(QChar(0x200B)).remove(QStringLiteral("&#8203;"));
        }
        dialog->show();
        shot = dialog->grab().toImage();
        return int(QDialog::Accepted);
    });
    selectOnly(*panel, {name});
    panel->translateExportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_modalRuns.isEmpty(), 20000);
    QCOMPARE(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl")});
    const QString told =
        QCoreApplication::translate("ProfileWidget", "无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。")
            .arg(QDir::toNativeSeparators(table));
    QVERIFY2(std::any_of(m_noticeTexts.cbegin(), m_noticeTexts.cend(),
                         [&told](const QString& text) { return text.contains(told); }),
             qPrintable(m_noticeTexts.join(QLatin1Char('|'))));
    QVERIFY(!told.contains(QStringLiteral("翻译表")));
    QVERIFY(m_saveProposals.isEmpty());
    QVERIFY(!QFile::exists(m_savePath));
    QVERIFY(QFileInfo(table).isDir());
    QVERIFY(QFile::exists(table + QStringLiteral("/kept.txt")));
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("profilewidget-table-not-stored-%1.png").arg(language))));
}

void tst_ProfileWidgetTranslate::translateTexts()
{
    // A profile written by hand: two pages, repeated and hostile titles, a hotkey with "+".
    using namespace StoreFixture;
    const QString device = makeDevice({});
    auto titled = [](const QString& id, const QStringList& titles, const QString& hotkey) {
        QJsonObject record = action(QStringLiteral("com.tavelo.tavelodeck.hotkey"), id,
                                    QJsonObject{{QStringLiteral("Hotkey"), hotkey}});
        QJsonArray states;
        for (const QString& title : titles)
            states.append(QJsonObject{{QStringLiteral("Text"), title}});
        record.insert(QStringLiteral("ViewParam"), states);
        return record;
    };
    const QString page1 = newId();
    const QString page2 = newId();
    const QString folder = writeProfile(
        ProfileManager::instance()->profilesV2Path(), device, QStringLiteral("Texts"),
        {{page1, pageManifest(QJsonObject{{QStringLiteral("0_0"), titled(newId(), {"a+b", "x&y"}, "Ctrl+C")},
                                          {QStringLiteral("1_0"), titled(newId(), {"#1", "a+b"}, "Ctrl+C")}})},
         {page2, pageManifest(QJsonObject{{QStringLiteral("0_0"), titled(newId(), {"100%", "Texts"}, "Shift+Alt+K")}})}});
    QVERIFY(ProfileManager::instance()->loadProfile(folder, false));
    const ProfileConfig profile = ProfileManager::instance()->profileConfig(device, QStringLiteral("Texts"));
    QCOMPARE(profile.pageConfigs.size(), 2);
    QStringList texts;
    QStringList hotkeys;
    ProfileWidget::collectTranslateTexts(profile, texts, hotkeys);
    QCOMPARE(texts.first(), QStringLiteral("Texts"));
    QCOMPARE(texts.size(), 5);
    for (const char* expected : {"a+b", "x&y", "#1", "100%"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    QCOMPARE(QSet<QString>(hotkeys.begin(), hotkeys.end()), (QSet<QString>{"Ctrl+C", "Shift+Alt+K"}));
}

QTEST_MAIN(tst_ProfileWidgetTranslate)
#include "tst_profilewidgettranslate.moc"
