#include "devicesettingslayouts.h"
#include "devicesettingspage.h"
#include "pagedescription.h"

#include <QApplication>
#include <QTest>


namespace {

QString tabCodes(const QList<SettingsTab> &tabs)
{
    QString codes;
    for (SettingsTab tab : tabs)
        codes += QLatin1Char("GDPLS"[int(tab)]);
    return codes;
}

QStringList flagNames(const DeviceParams &p)
{
    QStringList names;
    const std::pair<bool, const char *> flags[] = {
        {p.hasMicrophoneInput, "mic"},     {p.hasAgentSync, "agent"},       {p.hasLight, "light"},
        {p.hasDenoise, "denoise"},         {p.hasAutoPowerOff, "poweroff"}, {p.hasMotorFeedback, "motor"},
        {p.hasScreenBrightness, "screen"}, {p.hasDeckStandby, "deckstandby"}, {p.hasVisionPop, "visionpop"},
        {p.hasKnobPreview, "knob"},
    };
    for (const auto &[on, name] : flags) {
        if (on)
            names << QLatin1String(name);
    }
    return names;
}

} // namespace

class tst_SettingsLayouts : public QObject
{
    Q_OBJECT

private slots:
    void specForDevice_data();
    void specForDevice();
    void paramsPerModel_data();
    void paramsPerModel();
    void deskClockUsesItsOwnGeneralCards();
};

void tst_SettingsLayouts::specForDevice_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<DeviceVariant>("variant");
    QTest::addColumn<QString>("layoutId");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QStringList>("cards");

    const QString accessoryInfo = QStringLiteral("device-info: name model serial fw delete");
    const QString defaultBehavior = QStringLiteral("device-behavior: standby lightmode lightbright");
    const QString wirelessInfo = QStringLiteral(": name model txserial txfw rxserial rxfw delete");
    QTest::newRow("Q310 zk") << "Q310" << DeviceVariant::DeckZk << "q310-zk" << "GDPLS"
                             << QStringList{"q310-device-info: name model serial fw hw delete",
                                            "q310-behavior: brightness standby+saver visionpop"};
    QTest::newRow("q310 lower case rk") << "q310" << DeviceVariant::DeckRk << "q310-rk" << "GDPLS"
                                        << QStringList{"q310-device-info: name model serial fw delete",
                                                       "q310-behavior: brightness standby+saver"};
    QTest::newRow("Q310 not a deck variant") << "Q310" << DeviceVariant::NotDeck << "q310-rk" << "GDPLS"
                                             << QStringList{"q310-device-info: name model serial fw delete",
                                                            "q310-behavior: brightness standby+saver"};
    QTest::newRow("Q310 trailing blank") << "Q310 " << DeviceVariant::DeckZk << "default-device" << "GDPLS"
                                         << QStringList{accessoryInfo, defaultBehavior};
    QTest::newRow("q310x zk") << "q310x" << DeviceVariant::DeckZk << "q310x-zk" << "GDPLS"
                              << QStringList{"q310-device-info: name model serial fw hw delete",
                                             "q310-behavior: brightness standby+saver visionpop knob"};
    QTest::newRow("Q310X rk") << "Q310X" << DeviceVariant::DeckRk << "q310x-rk" << "GDPLS"
                              << QStringList{"q310-device-info: name model serial fw delete",
                                             "q310-behavior: brightness standby+saver knob"};
    QTest::newRow("Q310H rk") << "Q310H" << DeviceVariant::DeckRk << "q310h-rk" << "GDPLS"
                              << QStringList{"q310-device-info: name model serial fw delete",
                                             "q310-behavior: brightness standby+saver"};
    QTest::newRow("Turnlet") << "Q150N" << DeviceVariant::NotDeck << "turn-let" << "GDPL"
                             << QStringList{accessoryInfo, defaultBehavior};
    for (const char *type : {"NQ705", "NQ705-X", "NQ705-B"}) {
        QTest::newRow(type) << type << DeviceVariant::NotDeck << "kevrakey-nq705" << "GDPL"
                            << QStringList{"nq705-device-info" + wirelessInfo,
                                           "nq705-behavior: standby poweroff lightmode lightbright denoise"};
    }
    QTest::newRow("nq705 lower case") << "nq705" << DeviceVariant::NotDeck << "default-device" << "GDPLS"
                                      << QStringList{accessoryInfo, defaultBehavior};
    QTest::newRow("KevraTalk") << "NQ704" << DeviceVariant::NotDeck << "kevratalk-nq704" << "GDPL"
                               << QStringList{"nq704-device-info" + wirelessInfo, "nq704-behavior: standby poweroff"};
    QTest::newRow("KevraRing") << "NQ703" << DeviceVariant::DeckZk << "kevraring-nq703" << "GDPL"
                               << QStringList{"nq703-device-info: name model tx1serial tx2serial txfw rxserial rxfw delete",
                                              "nq703-behavior: standby poweroff denoisemode"};
    QTest::newRow("dial") << "Dial" << DeviceVariant::NotDeck << "dial-q150h" << "GDPL"
                          << QStringList{accessoryInfo, "dial-behavior: motor standby"};
    QTest::newRow("desk clock") << "WM415" << DeviceVariant::NotDeck << "tikora" << "G" << QStringList{};
    QTest::newRow("empty type") << "" << DeviceVariant::NotDeck << "default-device" << "GDPLS"
                                << QStringList{accessoryInfo, defaultBehavior};
}

void tst_SettingsLayouts::specForDevice()
{
    QFETCH(QString, type);
    QFETCH(DeviceVariant, variant);
    QFETCH(QString, layoutId);
    QFETCH(QString, tabs);
    QFETCH(QStringList, cards);

    const DeviceSettingsSpec spec = settingsSpecForDevice(type, variant);
    QCOMPARE(spec.profile.layout.id, layoutId);
    QCOMPARE(tabCodes(spec.tabs), tabs);
    DeviceSettingsPage page;
    page.applyDeviceProfile(spec.profile.layout, spec.profile.params);
    QCOMPARE(describeCards(page.cards()), cards);
}

void tst_SettingsLayouts::paramsPerModel_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<DeviceVariant>("variant");
    QTest::addColumn<int>("lightMax");
    QTest::addColumn<QList<int>>("standby");
    QTest::addColumn<int>("preferred");
    QTest::addColumn<QStringList>("flags");
    const QList<int> hours{3600, 7200, 10800, 14400, 0};
    QTest::newRow("deck zk") << "Q310" << DeviceVariant::DeckZk << 100 << hours << 3600
                             << QStringList{"mic", "screen", "deckstandby", "visionpop"};
    QTest::newRow("deck x rk") << "Q310X" << DeviceVariant::DeckRk << 100 << hours << 3600
                               << QStringList{"mic", "screen", "deckstandby", "knob"};
    QTest::newRow("Turnlet") << "Q150N" << DeviceVariant::NotDeck << 100 << hours << 3600
                             << QStringList{"mic", "agent", "light"};
    QTest::newRow("Kevra Key") << "NQ705-X" << DeviceVariant::NotDeck << 20 << QList<int>{300, 900, 1800, 0} << 300
                               << QStringList{"mic", "agent", "light", "denoise", "poweroff"};
    QTest::newRow("KevraTalk") << "NQ704" << DeviceVariant::NotDeck << 20 << QList<int>{300, 900, 1800, 0} << 300
                               << QStringList{"mic", "agent", "poweroff"};
    QTest::newRow("KevraRing") << "NQ703" << DeviceVariant::NotDeck << 20 << QList<int>{600, 1800, 3600, 0} << 600
                               << QStringList{"mic", "agent", "denoise", "poweroff"};
    QTest::newRow("dial") << "Dial" << DeviceVariant::NotDeck << 100 << hours << 3600 << QStringList{"mic", "motor"};
    QTest::newRow("desk clock") << "WM415" << DeviceVariant::NotDeck << 100 << hours << 3600 << QStringList{"mic"};
    QTest::newRow("default") << "X1" << DeviceVariant::NotDeck << 100 << hours << 3600 << QStringList{};
}

void tst_SettingsLayouts::paramsPerModel()
{
    QFETCH(QString, type);
    QFETCH(DeviceVariant, variant);
    QFETCH(int, lightMax);
    QFETCH(QList<int>, standby);
    QFETCH(int, preferred);
    QFETCH(QStringList, flags);
    const DeviceParams params = settingsSpecForDevice(type, variant).profile.params;
    QCOMPARE(params.lightBrightnessMin, 0);
    QCOMPARE(params.lightBrightnessMax, lightMax);
    QCOMPARE(params.standbyOptions, standby);
    QCOMPARE(params.preferredStandbySeconds, preferred);
    QCOMPARE(params.deckStandbyOptions, QList<int>({5, 15, 30, 60, 120, 0}));
    QCOMPARE(flagNames(params), flags);
}

void tst_SettingsLayouts::deskClockUsesItsOwnGeneralCards()
{
    const DeviceSettingsSpec clock = settingsSpecForDevice(QStringLiteral("WM415"), DeviceVariant::NotDeck);
    QCOMPARE(clock.generalCards.size(), 2);
    QCOMPARE(clock.generalCards.at(0).id, QStringLiteral("general-system"));
    QCOMPARE(clock.generalCards.at(1).id, QStringLiteral("general-microphone"));
    QVERIFY(clock.profile.layout.cards.isEmpty());
    QVERIFY(settingsSpecForDevice(QStringLiteral("Q310"), DeviceVariant::DeckZk).generalCards.isEmpty());
}

QTEST_MAIN(tst_SettingsLayouts)
#include "tst_settingslayouts.moc"
