// The window with the desk clock current, as the set-up in tst_deskclocksetup.cpp leaves it: its
// panel and side bar online and offline, beside a deck that keeps its own settings, at a start and
// after a switch from the deck.
#include "deskclocksetup.h"

QString tst_DeskClockSetup::deviceNameOf(const QString& serial) const
{
    const QJsonArray devices = QJsonDocument::fromJson(decktap::readText(m_fixture.deviceFile()).toUtf8())
                                   .object()
                                   .value(QStringLiteral("Devices"))
                                   .toArray();
    for (const QJsonValue& device : devices) {
        if (device.toObject().value(QStringLiteral("UUID")).toString() == serial)
            return device.toObject().value(QStringLiteral("Name")).toString();
    }
    return QString();
}

void tst_DeskClockSetup::verifyClockShown(const QString& grab, bool online)
{
    const QStringList entries{QStringLiteral("Social Media"), QStringLiteral("Schedule"), QStringLiteral("DIY"),
                              QStringLiteral("Tools"), QStringLiteral("General"), QStringLiteral("About Device")};
    const QStringList groups{QStringLiteral("App Management"), QStringLiteral("Device Settings")};
    const QString clockName = deviceNameOf(kClock);
    QVERIFY(!clockName.isEmpty());
    QRect window;
    QRect sideBar;
    QStringList wrong;
    const auto laidOut = [&] {
        const QList<AccessibleNode> tree = nodes();
        m_lastTree = describe(tree);
        wrong.clear();
        const auto shown = [&tree](const std::function<bool(const AccessibleNode&)>& match) {
            return e2e::findNodes(tree, [&match](const AccessibleNode& n) { return n.showing && match(n); });
        };
        const QList<AccessibleNode> frames = shown([](const AccessibleNode& n) {
            return n.depth == 0 && n.name == QLatin1String("Tavelo Studio");
        });
        if (frames.isEmpty()) {
            wrong << QStringLiteral("no main window");
            return false;
        }
        window = frames.first().rect;
        // The title bar: the clock's name at its left, the device button with the clock's state,
        // the offline notice exactly while the clock is offline.
        const QList<AccessibleNode> titles = shown([&](const AccessibleNode& n) {
            return n.role == QLatin1String("label") && n.name == clockName && n.rect.top() < window.top() + 60;
        });
        if (titles.isEmpty())
            wrong << QStringLiteral("no title \"%1\"").arg(clockName);
        else if (titles.first().rect.left() > window.left() + 100)
            wrong << QStringLiteral("the title starts %1 px into the window").arg(titles.first().rect.left() - window.left());
        const QList<AccessibleNode> button = shown([](const AccessibleNode& n) { return n.role == QLatin1String("button menu"); });
        const bool stateRight = !button.isEmpty()
            && (online ? named(button.first(), QStringLiteral("Connected"), QStringLiteral("已连接"))
                       : named(button.first(), QStringLiteral("Disconnected"), QStringLiteral("未连接")));
        if (!stateRight)
            wrong << QStringLiteral("device button: %1").arg(button.isEmpty() ? QStringLiteral("none") : button.first().name);
        const bool notice = !shown([](const AccessibleNode& n) {
                                return n.description.compare(QLatin1String("Device offline"), Qt::CaseInsensitive) == 0
                                    || n.description == QStringLiteral("设备离线");
                            }).isEmpty();
        if (notice == online)
            wrong << QStringLiteral("offline notice %1").arg(notice ? QStringLiteral("shown") : QStringLiteral("missing"));
        // The clock's side bar in the right-hand column, every entry of it, and no other tree
        // item: the deck's catalogue is not there.
        const QList<AccessibleNode> trees = shown([&](const AccessibleNode& n) {
            return n.role == QLatin1String("tree") && n.rect.left() > window.center().x();
        });
        sideBar = trees.isEmpty() ? QRect() : trees.first().rect;
        for (const QString& entry : entries) {
            if (shown([&](const AccessibleNode& n) {
                    return n.role == QLatin1String("tree item") && n.name == entry && sideBar.contains(n.rect.center());
                }).isEmpty())
                wrong << QStringLiteral("side bar entry \"%1\" missing").arg(entry);
        }
        // None of the deck editor: its catalogue, key grid, page tabs, editor hint, store button.
        const QList<AccessibleNode> deckParts = shown([&](const AccessibleNode& n) {
            return (n.role == QLatin1String("tree item") && !entries.contains(n.name) && !groups.contains(n.name))
                || n.role == QLatin1String("page tab") || n.name.startsWith(QStringLiteral("Drag a plugin"))
                || n.name.startsWith(QStringLiteral("拖动插件")) || n.name == QLatin1String("Select the button to drop action.")
                || n.description == QLatin1String("App Store") || n.description == QStringLiteral("应用商店");
        });
        for (const AccessibleNode& part : deckParts)
            wrong << QStringLiteral("deck editor part shown: %1 \"%2\" (%3)").arg(part.role, part.name, part.description);
        return wrong.isEmpty();
    };
    const bool laid = DeckAppFixture::waitFor(laidOut, 30000);
    const QImage shot = e2e::grabScreen(outputFolder(), grab);
    QVERIFY2(laid, qPrintable(grab + QStringLiteral(": ") + wrong.join(QStringLiteral("; ")) + QLatin1Char('\n') + m_lastTree));

    // The grab: the clock's name drawn at the left of the title bar and nothing in its middle,
    // where the no-device view centres it.
    const QColor white(0xFF, 0xFF, 0xFF);
    const int panelRight = sideBar.left();
    const QRect titleLeft(window.left(), window.top(), 140, 58);
    const QRect titleMiddle(window.left() + panelRight / 3, window.top(), panelRight / 3, 58);
    QVERIFY2(e2e::findColour(shot, titleLeft, white, 40).count > 150, qPrintable(grab));
    QVERIFY2(e2e::findColour(shot, titleMiddle, white, 80).count < 10, qPrintable(grab));
    // The clock's panel: the display preview's lit cells, bright while the clock is online and
    // dimmed while it is not.
    const QRect preview(window.left(), window.top() + 60, panelRight - window.left(), 320);
    const int bright = e2e::findColour(shot, preview, kAccent, 24).count;
    const int dimmed = e2e::findColour(shot, preview, kDimmedAccent, 24).count;
    QVERIFY2(online ? bright > 5000 && dimmed < bright / 10 : dimmed > 5000 && bright < dimmed / 10,
             qPrintable(QStringLiteral("%1: %2 bright and %3 dimmed lit pixels").arg(grab).arg(bright).arg(dimmed)));
    // The side bar's own ground fills much of its column; the deck's catalogue is drawn in its
    // cards' lighter grey from top to bottom.
    const QRect column(sideBar.left(), sideBar.top(), sideBar.width(), window.bottom() - sideBar.top());
    const int ground = e2e::findColour(shot, column, kSideBar, 2).count;
    QVERIFY2(ground > column.width() * column.height() / 3,
             qPrintable(QStringLiteral("%1: %2 of %3 pixels in the side bar's ground").arg(grab).arg(ground)
                            .arg(column.width() * column.height())));
}

void tst_DeskClockSetup::registerDeckIfMissing()
{
    // The user has seen the window's tour, which the deck's first view would bring.
    const QString tour = m_fixture.dataRoot() + QStringLiteral("ui.txt");
    if (!QFileInfo::exists(tour))
        QVERIFY(DeckAppFixture::writeFile(tour, QByteArray()));
    if (m_fixture.deck().state() == QProcess::NotRunning) {
        e2e::DeckOptions deckOptions;
        deckOptions.platform = QStringLiteral("xcb");
        deckOptions.quiet = true;
        QVERIFY2(m_fixture.startDeck(deckOptions), qPrintable(m_fixture.errorString()));
        // The deck program's window goes under the application's, whose buttons it would cover.
        Window deck = 0;
        QTRY_VERIFY_WITH_TIMEOUT((deck = x11deck::deckWindow(m_display)) != 0, 30000);
        XLowerWindow(m_display, deck);
        XFlush(m_display);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!settingEntry(e2e::kDeckSerial).isEmpty(), 60000);
}

void tst_DeskClockSetup::waitForTitle(const QString& name)
{
    QVERIFY2(waitForNode([&name](const AccessibleNode& n) {
                 return n.showing && n.role == QLatin1String("label") && n.name == name && n.rect.top() < 60;
             }).rect.isValid(),
             qPrintable(QStringLiteral("no title \"%1\"; see the windows above").arg(name)));
}

void tst_DeskClockSetup::pickOtherDevice(const QString& grab)
{
    // The other row is the one of the two white names whose row starts furthest right: the
    // current device's has the check mark before its name.
    e2e::X11Input input(m_display);
    const auto [menu, shot, buttons] = openDeviceMenu();
    QCOMPARE(buttons.size(), 2);
    if (!grab.isEmpty())
        QVERIFY(shot.save(outputFolder() + QLatin1Char('/') + grab + QStringLiteral(".png")));
    QList<QRect> names;  // rows holding white, each from its first light pixel
    for (int y = menu.top(); y < buttons.first().top() - 4; ++y) {
        int first = -1;
        bool white = false;
        for (int x = menu.left() + 2; x < menu.right() - 2; ++x) {
            const QColor c = shot.pixelColor(x, y);
            white = white || (c.red() > 230 && c.green() > 230 && c.blue() > 230);
            if (first < 0 && qGray(c.rgb()) > 150)
                first = x;
        }
        if (!white)
            continue;
        if (!names.isEmpty() && names.last().bottom() >= y - 3)
            names.last() = names.last().united(QRect(first, y, 1, 1));
        else
            names.append(QRect(first, y, 1, 1));
    }
    QCOMPARE(names.size(), 2);
    const QRect other = names.at(0).left() > names.at(1).left() ? names.at(0) : names.at(1);
    QVERIFY2(qAbs(names.at(0).left() - names.at(1).left()) >= 10, "one row has the check mark before its name");
    input.click(QPoint(other.left() + 20, other.center().y()));
    QTRY_VERIFY_WITH_TIMEOUT(!e2e::findPopup(m_display), 5000);
}

void tst_DeskClockSetup::deckKeepsItsOwnSettingsBesideTheCurrentClock()
{
    // The application started with the clock alone, as its set-up leaves it.
    placeTheClock();
    if (QTest::currentTestFailed())
        return;
    setAnnouncing(true);
    startAppAndFindWindow();
    if (QTest::currentTestFailed())
        return;
    // A deck is plugged in while the clock is shown: the application registers it; the clock
    // stays the current device.
    e2e::DeckOptions deckOptions;
    deckOptions.platform = QStringLiteral("xcb");
    deckOptions.quiet = true;
    QVERIFY2(m_fixture.startDeck(deckOptions), qPrintable(m_fixture.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(!settingEntry(e2e::kDeckSerial).isEmpty(), 60000);
    const auto currentDevice = [this] {
        return QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object().value("CurrentDeviceType").toString();
    };
    QCOMPARE(currentDevice(), kClock);
    // Both have the title font every device is registered with.
    const QJsonObject clockFont = settingEntry(kClock).value(QStringLiteral("Font")).toObject();
    QCOMPARE(clockFont.value(QStringLiteral("FontName")).toString(), QStringLiteral("Source Han Sans SC"));
    QCOMPARE(settingEntry(e2e::kDeckSerial).value(QStringLiteral("Font")).toObject(), clockFont);

    // The user quits. The deck has a profile of its keys by now, and its settings gave it a title
    // font and a brightness of its own, stored in its entry as the settings store them.
    QVERIFY(m_fixture.stopApp());
    const QString open = QStringLiteral("com.tavelo.tavelodeck.system.open");
    const QStringList keyTitles{QStringLiteral("My work"), QStringLiteral("Ctrl+T"), QStringLiteral("Mail")};
    QJsonObject keys;
    for (qsizetype i = 0; i < keyTitles.size(); ++i)
        keys.insert(QStringLiteral("%1_0").arg(i), DeckAppFixture::keyAction(open, keyTitles.at(i), {{"Path", "/bin/true"}}));
    m_fixture.writeProfile({DeckAppFixture::keypadPage(keys)}, settingEntry(e2e::kDeckSerial).value("CurrentProfile").toString());
    // The deck's first view brings the window's tour, which the user had seen then.
    QVERIFY(DeckAppFixture::writeFile(m_fixture.dataRoot() + QStringLiteral("ui.txt"), QByteArray()));
    QJsonObject settings = QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object();
    QJsonArray entries = settings.value(QStringLiteral("Devices")).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QJsonObject entry = entries.at(i).toObject();
        if (entry.value(QStringLiteral("CurrentDevice")).toString() == e2e::kDeckSerial) {
            entry.insert(QStringLiteral("Font"), kDeckFont);
            entry.insert(QStringLiteral("Brightness"), 40);
            entries.replace(i, entry);
        }
    }
    settings.insert(QStringLiteral("Devices"), entries);
    QVERIFY(DeckAppFixture::writeFile(settingFile(), QJsonDocument(settings).toJson(QJsonDocument::Compact)));

    // The application starts again with the clock current; the deck's page comes in its own font.
    const int packagesBefore = m_fixture.tap().toDeck(1).size();
    startAppAndFindWindow();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.tap().toDeck(1).size() > packagesBefore, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.deckPage().contains(keyTitles.first()), 30000);
    const auto firstKeyFont = [this] {
        const QJsonObject page = QJsonDocument::fromJson(m_fixture.deckPage().toUtf8()).object();
        return page.value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ViewParam")).toArray().at(0)
            .toObject().value(QStringLiteral("Font")).toObject();
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstKeyFont(), kDeckFont, 30000);
    // Its backlight takes its own brightness, 40 % of 255, not the clock's.
    QTRY_COMPARE_WITH_TIMEOUT(
        decktap::readText(m_fixture.boardPath() + QStringLiteral("/sys/class/backlight/backlight/brightness")).trimmed(),
        QStringLiteral("102"), 20000);

    // The deck's screen draws its titles in that font under the keys' pictures. Its window is
    // raised over the application's for the grab, and lowered again.
    int deckX = 0;
    int deckY = 0;
    const Window deck = x11deck::deckWindow(m_display, &deckX, &deckY);
    QVERIFY2(deck, "the deck program's window is not on the screen");
    XRaiseWindow(m_display, deck);
    XFlush(m_display);
    const auto deckShot = [&] { return e2e::grabScreen(outputFolder(), QString()).copy(deckX, deckY, 1280, 720); };
    QTRY_VERIFY_WITH_TIMEOUT(e2e::findColour(deckShot(), QRect(0, 0, 1280, 720), kDeckTitle, 40).count > 150, 30000);
    QVERIFY(deckShot().save(outputFolder() + QStringLiteral("/deskclocksetup-deck-restarted.png")));
    XLowerWindow(m_display, deck);
    XFlush(m_display);

    // The window shows the clock, its title bar naming it as the device list does.
    const QString clockName = deviceNameOf(kClock);
    QVERIFY(!clockName.isEmpty());
    waitForTitle(clockName);
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-restarted"), true);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(currentDevice(), kClock);
    // The start stored nothing over either entry: the clock keeps its font record.
    QCOMPARE(settingEntry(kClock).value(QStringLiteral("Font")).toObject(), clockFont);
    QCOMPARE(settingEntry(e2e::kDeckSerial).value(QStringLiteral("Font")).toObject(), kDeckFont);

    // The deck picked in the device menu.
    pickOtherDevice(QStringLiteral("deskclocksetup-devicelist-restarted"));
    if (QTest::currentTestFailed())
        return;

    // The deck's key grid in the window draws the titles whole, in the deck's font.
    QList<AccessibleNode> titles;
    QTRY_VERIFY_WITH_TIMEOUT((titles = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
                                  return n.showing && keyTitles.contains(n.name);
                              })).size() >= keyTitles.size(),
                             30000);
    waitForTitle(deviceNameOf(e2e::kDeckSerial));
    if (QTest::currentTestFailed())
        return;
    QImage shot;
    QFont font(kDeckFont.value(QStringLiteral("FontName")).toString());
    font.setPixelSize(kDeckFont.value(QStringLiteral("Size")).toInt());
    font.setBold(true);
    // The horizontal extent and the number of the pixels in the deck's title colour inside a title.
    struct Ink
    {
        int left;
        int right;
        int count;
    };
    const auto inkOf = [](const QImage& image, const QRect& rect) {
        Ink ink{rect.right(), rect.left(), 0};
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (qAbs(c.red() - kDeckTitle.red()) <= 40 && qAbs(c.green() - kDeckTitle.green()) <= 40
                    && qAbs(c.blue() - kDeckTitle.blue()) <= 40) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ++ink.count;
                }
            }
        }
        return ink;
    };
    // The grid draws after the accessibility bus has its titles: wait until every title shows ink.
    const auto allInked = [&] {
        const QImage image = e2e::grabScreen(outputFolder(), QString());
        return std::all_of(titles.cbegin(), titles.cend(),
                           [&](const AccessibleNode& title) { return inkOf(image, title.rect).count > 20; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allInked(), 15000);
    shot = e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-deck-window-restarted"));
    for (const AccessibleNode& title : std::as_const(titles)) {
        const Ink ink = inkOf(shot, title.rect);
        QVERIFY2(ink.count > 20,
                 qPrintable(QStringLiteral("%1: %2 pixels in the deck's title colour").arg(title.name).arg(ink.count)));
        // The whole title at the deck's size: neither shortened nor in another size.
        const int expected = QFontMetrics(font).boundingRect(title.name).width();
        QVERIFY2(qAbs(ink.right - ink.left + 1 - expected) <= std::max(4, expected / 5),
                 qPrintable(QStringLiteral("%1: drawn %2 px wide in a %3 px key, %4 px in the deck's font")
                                .arg(title.name).arg(ink.right - ink.left + 1).arg(title.rect.width()).arg(expected)));
    }
    m_left = Left::DeckBesideClock;
}

void tst_DeskClockSetup::clockIsShownAfterASwitchFromTheDeck()
{
    // The deck shown beside the clock, as the function before leaves the window; where it did
    // not run, the clock placed and the deck plugged in beside it.
    if (m_before != Left::DeckBesideClock) {
        placeTheClock();
        if (QTest::currentTestFailed())
            return;
        setAnnouncing(true);
        startAppAndFindWindow();
        if (QTest::currentTestFailed())
            return;
    }
    registerDeckIfMissing();
    if (QTest::currentTestFailed())
        return;
    const QString deckName = deviceNameOf(e2e::kDeckSerial);
    if (QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object().value("CurrentDeviceType").toString()
        != e2e::kDeckSerial) {
        pickOtherDevice();
        if (QTest::currentTestFailed())
            return;
    }
    waitForTitle(deckName);
    if (QTest::currentTestFailed())
        return;

    // A search in the deck's catalogue, which filters the catalogue down to its hotkeys.
    e2e::X11Input input(m_display);
    const auto catalogueShows = [this](const QString& item) {
        return !e2e::findNodes(nodes(), [&item](const AccessibleNode& n) {
                    return n.showing && n.role == QLatin1String("tree item") && n.name == item;
                }).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(catalogueShows(QStringLiteral("Key Logic")), 30000);
    // The field tells its placeholder as its description.
    const AccessibleNode search = waitForNode([](const AccessibleNode& n) {
        return n.showing && n.role == QLatin1String("text")
            && (n.description == QLatin1String("Search") || n.description == QStringLiteral("搜索"));
    });
    QVERIFY2(search.rect.isValid(), "see the windows above");
    input.click(search.rect.center());
    input.type(QStringLiteral("Hotkey"));
    QTRY_VERIFY_WITH_TIMEOUT(!catalogueShows(QStringLiteral("Key Logic")), 10000);
    QVERIFY(catalogueShows(QStringLiteral("Hotkey")));
    e2e::grabScreen(outputFolder(), QStringLiteral("deskclocksetup-deck-search"));

    // The clock picked: its page starts with its side bar whole.
    pickOtherDevice();
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched"), true);
    if (QTest::currentTestFailed())
        return;
    // Unplugged while shown: the same layout with the clock's offline state.
    setAnnouncing(false);
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched-offline"), false);
    if (QTest::currentTestFailed())
        return;
    // Back on the deck, its catalogue whole again; then to the clock while it is offline.
    pickOtherDevice();
    if (QTest::currentTestFailed())
        return;
    waitForTitle(deckName);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(catalogueShows(QStringLiteral("Key Logic")), 30000);
    pickOtherDevice();
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched-while-offline"), false);
    if (QTest::currentTestFailed())
        return;
    // Plugged in again.
    setAnnouncing(true);
    verifyClockShown(QStringLiteral("deskclocksetup-clock-switched-online-again"), true);
}

void tst_DeskClockSetup::clockIsShownFromTheStart()
{
    // The user quit with the clock shown and unplugged it; the application starts again.
    placeTheClock();
    if (QTest::currentTestFailed())
        return;
    setAnnouncing(false);
    QJsonObject settings = QJsonDocument::fromJson(decktap::readText(settingFile()).toUtf8()).object();
    settings.insert(QStringLiteral("CurrentDeviceType"), kClock);
    QVERIFY(DeckAppFixture::writeFile(settingFile(), QJsonDocument(settings).toJson(QJsonDocument::Compact)));
    startAppAndFindWindow();
    if (QTest::currentTestFailed())
        return;
    verifyClockShown(QStringLiteral("deskclocksetup-clock-start-offline"), false);
    if (QTest::currentTestFailed())
        return;
    // Plugged in, the clock comes online in the window that started without it.
    setAnnouncing(true);
    verifyClockShown(QStringLiteral("deskclocksetup-clock-start-online"), true);
}
