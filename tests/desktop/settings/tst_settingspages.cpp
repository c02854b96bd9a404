#include "devicepreviewpage.h"
#include "devicesettingslayouts.h"
#include "devicesettingspage.h"
#include "pagedescription.h"
#include "settingsgeneralpage.h"
#include "settingsslider.h"
#include "settingsstrings.h"
#include "settingsswitch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Records every signal of an object except contentChanged, by name.
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject *watched)
    {
        const QMetaObject *meta = watched->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal || method.name() == "contentChanged")
                continue;
            auto *spy = new QSignalSpy(watched, QByteArray("2" + method.methodSignature()).constData());
            m_spies.emplace_back(method.name(), spy);
        }
    }
    ~SignalRecorder() override
    {
        for (auto &entry : m_spies)
            delete entry.second;
    }
    QStringList names() const
    {
        QStringList out;
        for (const auto &entry : m_spies) {
            for (int i = 0; i < entry.second->count(); ++i)
                out << QString::fromLatin1(entry.first);
        }
        return out;
    }
    QList<QVariant> last(const char *name) const
    {
        for (const auto &entry : m_spies) {
            if (entry.first == name && !entry.second->isEmpty())
                return entry.second->last();
        }
        return {};
    }
    void clear()
    {
        for (auto &entry : m_spies)
            entry.second->clear();
    }

private:
    std::vector<std::pair<QByteArray, QSignalSpy *>> m_spies;
};

SettingsRow *rowOf(SettingsCard *card, const QString &code)
{
    for (SettingsRow *row : card->findChildren<SettingsRow *>()) {
        if (rowCode(row) == code)
            return row;
    }
    return nullptr;
}

SettingsRow *rowOf(QWidget *page, const QString &code)
{
    for (SettingsCard *card : page->findChildren<SettingsCard *>()) {
        if (SettingsRow *row = rowOf(card, code))
            return row;
    }
    return nullptr;
}

QList<SettingsCard *> cardsOf(QWidget *page)
{
    QList<SettingsCard *> cards;
    for (int i = 0; i < page->layout()->count(); ++i) {
        if (auto *card = qobject_cast<SettingsCard *>(page->layout()->itemAt(i)->widget()))
            cards << card;
    }
    return cards;
}

// Every control of every visible row enabled.
QStringList disabledControls(QWidget *page)
{
    QStringList disabled;
    for (SettingsRow *row : page->findChildren<SettingsRow *>()) {
        if (!row->isVisibleTo(page))
            continue;
        for (QWidget *w : row->findChildren<QWidget *>()) {
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<SettingsSlider *>(w)
                || qobject_cast<SettingsDropdown *>(w) || qobject_cast<QLineEdit *>(w)) {
                if (w->isVisibleTo(page) && !w->isEnabled())
                    disabled << rowCode(row) + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
            }
        }
    }
    return disabled;
}

DeviceUiState wirelessOnline()
{
    DeviceUiState state;
    state.serial = state.deviceSerial = QStringLiteral("NQ705A0000000001");
    state.known = state.online = true;
    state.nameEditable = state.deletable = true;
    state.name = QStringLiteral("Key");
    state.standbySeconds = 900;
    state.standbyKnown = state.autoPowerOffKnown = state.denoiseKnown = state.lightKnown = true;
    state.lightBrightness = 12;
    return state;
}

} // namespace

class tst_SettingsPages : public QObject
{
    Q_OBJECT

private slots:
    void generalPageCards();
    void generalPageEditsAndRefreshes();
    void generalPageSetCards();
    void devicePageReusesItsLayout();
    void devicePageReplacesAnotherLayout();
    void devicePageSaysWhenNoDeviceIsShown();
    void devicePageNeverEchoesARefresh();
    void devicePageRowsShownAndEnabled_data();
    void devicePageRowsShownAndEnabled();
    void updateBrackets();
    void previewPage();
};

void tst_SettingsPages::generalPageCards()
{
    std::unique_ptr<SettingsGeneralPage> page(buildGeneralPage());
    QCOMPARE(describeCards(cardsOf(page.get())),
             QStringList({"general-system: version language startup logs",
                          "general-behavior: presetprompt agentsync hidetray microphone",
                          "general-legal: agreement privacy"}));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(!rowOf(page.get(), "agentsync")->isVisible());
    QVERIFY(!rowOf(page.get(), "microphone")->isVisible());
    QVERIFY(rowOf(page.get(), "startup")->isVisible());
    QVERIFY(rowOf(page.get(), "version")->findChild<SettingsTextBlock *>()->subtitle().isEmpty());
    QCOMPARE(rowOf(page.get(), "logs")->findChildren<QPushButton *>().at(1)->text(), SettingsStrings::uploadLogsButton());
}

void tst_SettingsPages::generalPageEditsAndRefreshes()
{
    std::unique_ptr<SettingsGeneralPage> page(buildGeneralPage());
    page->show();
    SignalRecorder recorder(page.get());

    DeviceUiState state;
    state.languageCode = QStringLiteral("en_US");
    state.appVersionText = QStringLiteral("v3.4.16");
    state.launchAtStartup = true;
    state.hideTrayMenu = true;
    state.logUploadInProgress = true;
    state.agentSyncSupported = true;
    state.agentSyncEnabled = true;
    state.microphoneInputSupported = true;
    state.microphoneInputLabel = QStringLiteral("USB Mic");
    page->applyState(state);
    QVERIFY(recorder.names().isEmpty());

    auto *startup = rowOf(page.get(), "startup")->findChild<SettingsSwitch *>();
    QVERIFY(startup->isChecked());
    auto *upload = rowOf(page.get(), "logs")->findChildren<QPushButton *>().at(1);
    QVERIFY(!upload->isEnabled());
    QCOMPARE(upload->text(), SettingsStrings::uploadingLogsButton());
    SettingsRow *agent = rowOf(page.get(), "agentsync");
    QVERIFY(agent->isVisible());
    QVERIFY(!agent->findChild<SettingsSwitch *>()->isEnabled());
    QCOMPARE(agent->findChild<SettingsTextBlock *>()->subtitle(), QStringLiteral("--"));
    QCOMPARE(rowOf(page.get(), "microphone")->findChild<SettingsTextBlock *>()->subtitle(), QStringLiteral("USB Mic"));
    QCOMPARE(rowOf(page.get(), "version")->findChild<SettingsTextBlock *>()->subtitle(), QStringLiteral("v3.4.16"));

    state.agentSyncKnown = true;
    state.logUploadInProgress = false;
    page->applyState(state);
    QVERIFY(agent->findChild<SettingsSwitch *>()->isEnabled());
    QVERIFY(agent->findChild<SettingsSwitch *>()->isChecked());
    QCOMPARE(agent->findChild<SettingsTextBlock *>()->subtitle(), SettingsStrings::agentStatusSyncSubtitle());
    QVERIFY(upload->isEnabled());
    QCOMPARE(upload->text(), SettingsStrings::uploadLogsButton());
    state.agentSyncBusy = true;
    page->applyState(state);
    QVERIFY(!agent->findChild<SettingsSwitch *>()->isEnabled());
    QVERIFY(agent->findChild<SettingsSwitch *>()->isChecked());
    QVERIFY(recorder.names().isEmpty());

    startup->click();
    QCOMPARE(recorder.names(), QStringList({"startupEdited"}));
    QCOMPARE(recorder.last("startupEdited").at(0).toBool(), false);
    recorder.clear();
    for (QPushButton *button : rowOf(page.get(), "logs")->findChildren<QPushButton *>())
        button->click();
    rowOf(page.get(), "agreement")->findChild<QPushButton *>()->click();
    rowOf(page.get(), "privacy")->findChild<QPushButton *>()->click();
    rowOf(page.get(), "version")->findChild<QPushButton *>()->click();
    QCOMPARE(recorder.names(), QStringList({"updateCheckRequested", "viewLogsRequested", "uploadLogsRequested",
                                            "userAgreementRequested", "privacyPolicyRequested"}));

    recorder.clear();
    auto *language = rowOf(page.get(), "language")->findChild<SettingsDropdown *>();
    QCOMPARE(language->currentText(), QStringLiteral("English"));
    language->setCurrentIndex(language->items().indexOf(QStringLiteral("Deutsch")));
    QCOMPARE(recorder.names(), QStringList({"languageEdited"}));
    QCOMPARE(recorder.last("languageEdited").at(0).toString(), QStringLiteral("de_DE"));

    state.languageCode.clear();
    page->applyState(state);
    QCOMPARE(language->items(), QList<QString>({QStringLiteral("--")}));
    QVERIFY(!language->isEnabled());
    state.languageCode = QStringLiteral("ko_KR");
    page->applyState(state);
    QCOMPARE(language->currentText(), QStringLiteral("한국어"));
    QVERIFY(language->isEnabled());
}

void tst_SettingsPages::generalPageSetCards()
{
    std::unique_ptr<SettingsGeneralPage> page(buildGeneralPage());
    QPointer<SettingsSwitch> oldSwitch = rowOf(page.get(), "startup")->findChild<SettingsSwitch *>();
    const DeviceSettingsSpec clock = settingsSpecForDevice(QStringLiteral("WM415"), DeviceVariant::NotDeck);
    page->setCards(clock.generalCards);
    QCOMPARE(describeCards(cardsOf(page.get())),
             QStringList({"general-system: version language startup logs", "general-microphone: hidetray microphone"}));
    // The old rows are no longer refreshed, even before they are deleted.
    DeviceUiState state;
    state.launchAtStartup = true;
    page->applyState(state);
    QVERIFY(!oldSwitch || !oldSwitch->isChecked());
    QTRY_VERIFY(!oldSwitch);

    page->addCards({generalSystemCard()});
    QCOMPARE(page->cardCount(), 3);
    SignalRecorder recorder(page.get());
    const QList<SettingsCard *> cards = cardsOf(page.get());
    rowOf(cards.at(0), "startup")->findChild<SettingsSwitch *>()->click();
    rowOf(cards.at(2), "startup")->findChild<SettingsSwitch *>()->click();
    QCOMPARE(recorder.names(), QStringList({"startupEdited", "startupEdited"}));

    page->setCards({});
    QCOMPARE(page->cardCount(), 0);
    QSignalSpy changed(page.get(), &SettingsPage::contentChanged);
    page->applyState(state);
    QCOMPARE(changed.count(), 1);
}

void tst_SettingsPages::devicePageReusesItsLayout()
{
    DeviceSettingsPage page;
    DeviceSettingsSpec spec = settingsSpecForDevice(QStringLiteral("NQ705"), DeviceVariant::NotDeck);
    page.applyDeviceProfile(spec.profile.layout, spec.profile.params, wirelessOnline());
    const QList<SettingsCard *> cards = page.cards();
    const QList<QWidget *> widgets = page.findChildren<QWidget *>();
    auto *slider = rowOf(&page, "lightbright")->findChild<SettingsSlider *>();
    QCOMPARE(slider->maximum(), 20);

    // Another type of the same layout id keeps every widget; the parameters reach the rows again.
    DeviceSettingsSpec same = settingsSpecForDevice(QStringLiteral("NQ705-B"), DeviceVariant::NotDeck);
    same.profile.params.lightBrightnessMax = 50;
    page.applyDeviceProfile(same.profile.layout, same.profile.params, wirelessOnline());
    QCOMPARE(page.cards(), cards);
    QCOMPARE(page.findChildren<QWidget *>().size(), widgets.size());
    QCOMPARE(slider->maximum(), 50);

    // An empty layout id with no cards built yet still builds.
    DeviceSettingsPage fresh;
    DevicePageLayout unnamed = spec.profile.layout;
    unnamed.id.clear();
    fresh.applyDeviceProfile(unnamed, spec.profile.params);
    QCOMPARE(fresh.cards().size(), 2);
}

void tst_SettingsPages::devicePageReplacesAnotherLayout()
{
    DeviceSettingsPage page;
    page.show();
    const DeviceSettingsSpec key = settingsSpecForDevice(QStringLiteral("NQ705"), DeviceVariant::NotDeck);
    page.applyDeviceProfile(key.profile.layout, key.profile.params, wirelessOnline());
    QPointer<SettingsCard> oldCard = page.cards().first();
    SignalRecorder recorder(&page);
    QSignalSpy changed(&page, &SettingsPage::contentChanged);

    const DeviceSettingsSpec deck = settingsSpecForDevice(QStringLiteral("Q310"), DeviceVariant::DeckZk);
    page.applyDeviceProfile(deck.profile.layout, deck.profile.params, DeviceUiState());
    QCOMPARE(page.layoutId(), QStringLiteral("q310-zk"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(oldCard && oldCard->isHidden());
    // The old card's changes no longer reach the page.
    changed.clear();
    emit oldCard->contentChanged();
    QCOMPARE(changed.count(), 0);
    QTRY_VERIFY(!oldCard);
    QCOMPARE(describeCards(page.cards()).size(), 2);
    QVERIFY(recorder.names().isEmpty());

    // An empty layout leaves the page empty.
    page.applyDeviceProfile(DevicePageLayout{QStringLiteral("empty"), {}}, DeviceParams());
    QVERIFY(page.cards().isEmpty());
    QCOMPARE(page.cardCount(), 0);
}

// Before any device is bound, and for a layout without cards, the page says no device is found
// instead of standing empty; the notice is not one of its cards.
void tst_SettingsPages::devicePageSaysWhenNoDeviceIsShown()
{
    DeviceSettingsPage page;
    page.resize(700, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QLabel* notice = page.emptyNotice();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->text(), SettingsStrings::notDetected());
    QVERIFY(page.sizeHint().height() >= notice->sizeHint().height());
    QCOMPARE(page.cardCount(), 0);

    const DeviceSettingsSpec deck = settingsSpecForDevice(QStringLiteral("Q310"), DeviceVariant::DeckZk);
    page.applyDeviceProfile(deck.profile.layout, deck.profile.params, DeviceUiState());
    QVERIFY(!notice->isVisible());

    page.applyDeviceProfile(DevicePageLayout{QStringLiteral("empty"), {}}, DeviceParams());
    QVERIFY(notice->isVisible());
    QCOMPARE(page.cardCount(), 0);
}

void tst_SettingsPages::devicePageNeverEchoesARefresh()
{
    DeviceSettingsPage page;
    page.resize(700, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    SignalRecorder recorder(&page);
    const DeviceSettingsSpec deck = settingsSpecForDevice(QStringLiteral("Q310X"), DeviceVariant::DeckZk);
    DeviceUiState state;
    state.serial = state.deviceSerial = QStringLiteral("0212345678901234");
    state.known = state.online = state.nameEditable = state.deletable = true;
    state.screenBrightness = 70;
    state.screenBrightnessKnown = true;
    state.deckSleepTime = 30;
    state.deckSleepTimeKnown = state.deckStandbySupported = true;
    state.visionPop = false;
    state.visionPopKnown = state.knobPreviewKnown = true;
    page.applyDeviceProfile(deck.profile.layout, deck.profile.params, state);
    state.screenBrightness = 20;
    state.deckSleepTime = 120;
    state.visionPop = true;
    state.name = QStringLiteral("Studio deck");
    page.applyState(state);
    QVERIFY(recorder.names().isEmpty());

    auto *brightness = rowOf(&page, "brightness")->findChild<SettingsSlider *>();
    QCOMPARE(brightness->value(), 20);
    QTest::mousePress(brightness, Qt::LeftButton, {}, QPoint(brightness->trackRect().width() - 7, 16));
    QCOMPARE(recorder.names(), QStringList({"screenBrightnessEdited"}));
    QCOMPARE(recorder.last("screenBrightnessEdited").at(0).toInt(), 100);

    recorder.clear();
    rowOf(&page, "visionpop")->findChild<SettingsSwitch *>()->click();
    rowOf(&page, "standby+saver")->findChild<SettingsDropdown *>()->setCurrentIndex(0);
    rowOf(&page, "standby+saver")->findChild<QPushButton *>()->click();
    rowOf(&page, "delete")->findChild<QPushButton *>()->click();
    QCOMPARE(recorder.names(), QStringList({"deckStandbyEdited", "visionPopEdited", "screenSaverRequested",
                                            "deleteDeviceRequested"}));
    QCOMPARE(recorder.last("visionPopEdited").at(0).toBool(), false);
    QCOMPARE(recorder.last("deckStandbyEdited").at(0).toInt(), 5);

    // A refresh inside an apply that changes a value the user just edited still emits nothing.
    recorder.clear();
    page.applyState(state);
    QVERIFY(recorder.names().isEmpty());
}

void tst_SettingsPages::devicePageRowsShownAndEnabled_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<DeviceVariant>("variant");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("disabled");

    QTest::newRow("Kevra Key online") << "NQ705" << DeviceVariant::NotDeck << true
                                      << QStringList{"name", "model", "txserial", "txfw", "rxserial", "rxfw", "delete",
                                                     "standby", "poweroff", "lightmode", "lightbright", "denoise"}
                                      << QStringList{};
    QTest::newRow("Kevra Key offline")
        << "NQ705" << DeviceVariant::NotDeck << false
        << QStringList{"name", "model", "txserial", "txfw", "rxserial", "rxfw", "delete", "standby", "poweroff",
                       "lightmode", "denoise"}
        << QStringList{"standby/SettingsDropdown", "poweroff/SettingsSwitch", "lightmode/SettingsDropdown",
                       "denoise/SettingsSwitch"};
    QTest::newRow("deck rk online") << "Q310" << DeviceVariant::DeckRk << true
                                    << QStringList{"name", "model", "serial", "fw", "delete", "brightness",
                                                   "standby+saver"}
                                    << QStringList{};
    QTest::newRow("deck rk offline") << "Q310" << DeviceVariant::DeckRk << false
                                     << QStringList{"name", "model", "serial", "fw", "delete", "brightness",
                                                    "standby+saver"}
                                     << QStringList{"brightness/SettingsSlider", "standby+saver/SettingsDropdown",
                                                    "standby+saver/QPushButton"};
}

void tst_SettingsPages::devicePageRowsShownAndEnabled()
{
    QFETCH(QString, type);
    QFETCH(DeviceVariant, variant);
    QFETCH(bool, online);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, disabled);

    DeviceSettingsPage page;
    page.show();
    DeviceUiState state = wirelessOnline();
    state.online = online;
    state.screenBrightnessKnown = state.deckSleepTimeKnown = state.deckStandbySupported = true;
    state.deckSleepTime = 15;
    const DeviceSettingsSpec spec = settingsSpecForDevice(type, variant);
    page.applyDeviceProfile(spec.profile.layout, spec.profile.params, state);

    QStringList shown;
    for (SettingsCard *card : page.cards()) {
        for (SettingsRow *row : card->visibleRows())
            shown << rowCode(row);
    }
    QCOMPARE(shown, visible);
    QCOMPARE(disabledControls(&page), disabled);
}

void tst_SettingsPages::updateBrackets()
{
    DeviceSettingsPage page;
    QSignalSpy changed(&page, &SettingsPage::contentChanged);
    page.beginUpdate();
    page.beginUpdate();
    page.endUpdate();
    QCOMPARE(changed.count(), 0);
    page.endUpdate();
    QCOMPARE(changed.count(), 1);
    page.endUpdate();
    QCOMPARE(changed.count(), 1);
    page.beginUpdate();
    page.endUpdate();
    QCOMPARE(changed.count(), 2);

    // A card whose rows all end hidden hides itself, and shows again when one returns.
    const DeviceSettingsSpec ring = settingsSpecForDevice(QStringLiteral("NQ703"), DeviceVariant::NotDeck);
    DeviceUiState state = wirelessOnline();
    page.show();
    page.applyDeviceProfile(ring.profile.layout, ring.profile.params, state);
    QVERIFY(page.cards().at(1)->isVisible());
    const QList<SettingsRow *> rows = page.cards().at(1)->findChildren<SettingsRow *>();
    for (SettingsRow *row : rows)
        row->hide();
    page.applyState(state);
    QVERIFY(page.cards().at(1)->isHidden());
    QCOMPARE(changed.count(), 4);
    rows.first()->show();
    page.applyState(state);
    QVERIFY(page.cards().at(1)->isVisible());
}

void tst_SettingsPages::previewPage()
{
    std::unique_ptr<SettingsPage> first(buildDevPreviewPage());
    std::unique_ptr<SettingsPage> second(buildDevPreviewPage());
    QCOMPARE(first->cardCount(), 1);
    auto *card = first->findChild<SettingsCard *>();
    QCOMPARE(card->rowCount(), 11);
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first.get()));
    QCOMPARE(card->visibleRows().size(), 11);
    QVERIFY(card->isVisible());
    int twoLineRows = 0;
    for (SettingsRow *row : card->visibleRows()) {
        if (row->lineCount() == 2) {
            ++twoLineRows;
            QCOMPARE(row->findChildren<SettingsLine *>().at(1)->textBlock()->subtitle(), QStringLiteral("v 1.1.0"));
        }
    }
    QCOMPARE(twoLineRows, 1);
    auto *sw = first->findChild<SettingsSwitch *>();
    QVERIFY(sw->isChecked());
    QCOMPARE(first->findChild<SettingsSlider *>()->value(), 36);
    sw->click();
    QVERIFY(!sw->isChecked());
    QVERIFY(second->findChild<SettingsSwitch *>()->isChecked());
    QCOMPARE(first->findChild<QLineEdit *>()->text(), QStringLiteral("Turnlet"));
}

QTEST_MAIN(tst_SettingsPages)
#include "tst_settingspages.moc"
