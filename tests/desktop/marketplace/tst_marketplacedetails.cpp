// The marketplace's details page: the record that fills it, its banners over verified TLS, what it
// drops once no longer shown, its link and its title button standing for the card.
#include "marketplacefixture.h"

class tst_MarketplaceDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void detailsPage();
    void detailsDropsWhatIsNoLongerShown();
    void detailsLink();
    void detailsTitleButtonStandsForCard();
};

void tst_MarketplaceDetails::initTestCase()
{
    prepareMarketplaceCase();
}

// The detail record fills the page; banners land in their own slots over verified TLS, a
// skipped one leaves its slot empty, and no downloaded picture stays on disk.
void tst_MarketplaceDetails::detailsPage()
{
    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    LoopbackHttpServer server;
    QVERIFY(server.listen(tls.serverConfiguration()));
    server.set("/b0.png", {200, "image/png", png(Qt::red), {}, false});
    server.set("/b2.png", {200, "image/png", png(Qt::blue), {}, false});
    const QJsonObject data{{"productName", "Relay <b>1</b>"},
                           {"overview", "Intro"},
                           {"detailDesc", "Does\nthings"},
                           {"updateTime", "2025-01-02"},
                           {"version", "1.2.0"},
                           {"banner", QJsonArray{server.url("/b0.png").toString(), "", server.url("/b2.png").toString(),
                                                 "http://127.0.0.1:1/plain.png"}},
                           {"additionalLink", QJsonArray{17, "https://example.com/second"}}};
    server.set("/product/item?id=5&lang=de-DE", {200, "application/json", detailsBody(data), {}, false});
    server.set("/product/item?id=6&lang=de-DE", {200, "application/json", detailsBody({{"version", "2.0"}}), {}, false});
    server.set("/product/item?id=7&lang=de-DE", {200, "application/json", R"({"code":404,"data":{"productName":"x"}})", {}, false});

    ProductInformationWidget page("de-DE");
    page.setServiceBase(server.url(QString()));
    QCOMPARE(page.link(), server.url(QString()).toString());
    page.getDetails(5);
    QTRY_COMPARE(labelText(page, "labelTitle"), QString("Relay <b>1</b>"));
    QCOMPARE(page.findChild<QLabel*>("labelTitle")->textFormat(), Qt::PlainText);
    QCOMPARE(labelText(page, "labelIntroduction"), QString("Intro"));
    QCOMPARE(labelText(page, "labelDescription"), QString("Does\nthings"));
    QCOMPARE(labelText(page, "labelUpdateDate"), QString("2025-01-02"));
    QCOMPARE(labelText(page, "labelVersion"), QString("1.2.0"));
    // A first link that is not text gives the home link.
    QCOMPARE(page.link(), page.homeLink());

    const QList<QLabel*>& imageSlots = page.slider()->imageSlots();
    QCOMPARE(imageSlots.size(), 4);
    QTRY_VERIFY(!imageSlots.at(0)->isHidden() && !imageSlots.at(2)->isHidden());
    QCOMPARE(page.bannerTaskCount(), 0);
    QVERIFY(imageSlots.at(1)->isHidden());
    // Plain http is no address for a picture of the service.
    QVERIFY(imageSlots.at(3)->isHidden());
    const QImage first = imageSlots.at(0)->pixmap().toImage();
    const QImage third = imageSlots.at(2)->pixmap().toImage();
    QCOMPARE(first.pixelColor(first.width() / 2, first.height() / 2), QColor(Qt::red));
    QCOMPARE(third.pixelColor(third.width() / 2, third.height() / 2), QColor(Qt::blue));
    QCOMPARE(tempFiles(), QStringList());

    // A record without banners or texts keeps what the page shows; a refused one changes nothing.
    page.getDetails(6);
    QTRY_COMPARE(labelText(page, "labelVersion"), QString("2.0"));
    QCOMPARE(labelText(page, "labelTitle"), QString("Relay <b>1</b>"));
    QCOMPARE(page.slider()->imageSlots().size(), 4);
    page.getDetails(7);
    QTRY_COMPARE(server.hits("/product/item?id=7&lang=de-DE"), 1);
    QTest::qWait(200);
    QCOMPARE(labelText(page, "labelTitle"), QString("Relay <b>1</b>"));

    // Leaving empties the page and shows the home link again.
    QSignalSpy back(&page, &ProductInformationWidget::sigBackMain);
    page.backHome();
    QCOMPARE(back.size(), 1);
    QCOMPARE(page.slider()->imageSlots().size(), 0);
    for (const char* name : {"labelTitle", "labelIntroduction", "labelDescription", "labelUpdateDate", "labelVersion"})
        QCOMPARE(labelText(page, name), QString());
    QCOMPARE(page.link(), page.homeLink());
}

// An answer for a product no longer shown is dropped, and leaving stops the banner downloads
// before any of their pictures is shown or kept.
void tst_MarketplaceDetails::detailsDropsWhatIsNoLongerShown()
{
    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    LoopbackHttpServer server;
    QVERIFY(server.listen(tls.serverConfiguration()));
    LoopbackHttpServer::Answer slow{200, "application/json", detailsBody({{"productName", "Six"}}), {}, false};
    slow.trickleMs = 2;
    server.set("/product/item?id=6&lang=en-US", slow);
    server.set("/product/item?id=7&lang=en-US", {200, "application/json", detailsBody({{"productName", "Seven"}}), {}, false});
    LoopbackHttpServer::Answer stalled{200, "image/png", png(Qt::green), {}, false};
    stalled.trickleMs = 50;
    stalled.trickleAfter = 60;
    server.set("/stalled.png", stalled);
    server.set("/product/item?id=8&lang=en-US",
               {200, "application/json", detailsBody({{"banner", QJsonArray{server.url("/stalled.png").toString()}}}), {}, false});

    ProductInformationWidget page("en-US");
    page.setServiceBase(server.url(QString()));
    page.getDetails(6);
    // The slow answer is on its way when another product is asked for.
    QTRY_COMPARE(server.hits("/product/item?id=6&lang=en-US"), 1);
    page.getDetails(7);
    QTRY_COMPARE(labelText(page, "labelTitle"), QString("Seven"));
    // Long enough for the slow answer to have come in full.
    QTest::qWait(1000);
    QCOMPARE(labelText(page, "labelTitle"), QString("Seven"));

    page.getDetails(8);
    QTRY_COMPARE(server.hits("/stalled.png"), 1);
    QCOMPARE(page.bannerTaskCount(), 1);
    page.backHome();
    QCOMPARE(page.bannerTaskCount(), 0);
    QCOMPARE(page.slider()->imageSlots().size(), 0);
    QTRY_COMPARE(tempFiles(), QStringList());
}

// The link is quoted and escaped, and opens only through the gate for web and mail addresses.
void tst_MarketplaceDetails::detailsLink()
{
    ProductInformationWidget page("en-US");
    auto* label = page.findChild<QLabel*>("labelLink");
    QVERIFY(label);
    page.setLink("https://example.com/a\" onclick=\"x\"><b>bold</b>");
    QVERIFY2(label->text().contains("href=\"https://example.com/a&quot; onclick=&quot;x&quot;&gt;&lt;b&gt;bold&lt;/b&gt;\""),
             qPrintable(label->text()));
    QVERIFY(!label->openExternalLinks());
    LinkRecorder links;
    QDesktopServices::setUrlHandler("https", &links, "record");
    QDesktopServices::setUrlHandler("file", &links, "record");
    emit label->linkActivated("file:///etc/passwd");
    emit label->linkActivated("https://example.com/ok");
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(links.opened, QList<QUrl>{QUrl("https://example.com/ok")});
}

// Linked to a card, the title button shows the card's button and a click on it is a press on
// the card; once the page is left, neither reaches the other.
void tst_MarketplaceDetails::detailsTitleButtonStandsForCard()
{
    int presses = 0;
    auto services = std::make_shared<MarketplaceServices>();
    services->loginGate = [&presses] { ++presses; return false; };
    auto data = std::make_shared<PlaceData>();
    data->id = 3;
    data->uuid = "com.example.card";
    PlaceWidget card(1, data, "en_US", services);
    auto* cardButton = qobject_cast<ProgressButton*>(card.progressButton());
    QVERIFY(cardButton);
    ProductInformationWidget page("en-US");
    page.setLinkProgressButton(cardButton);
    ProgressButton* title = page.titleButton();
    QCOMPARE(title->text(), cardButton->text());
    // The title button's pill as painted before any download.
    const QImage painted = title->grab().toImage();
    QCOMPARE(title->size(), QSize(112, 32));
    QCOMPARE(painted.pixelColor(20, 16), QColor("#00FFE6"));
    card.onProgress(50, 100, 0.5);
    QCOMPARE(title->text(), QString("50%"));
    QCOMPARE(title->progress(), 50.0);
    QCOMPARE(title->state(), Downloading);
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(presses, 1);

    page.backHome();
    card.onProgress(70, 100, 0.7);
    QCOMPARE(title->text(), QString("50%"));
    QCOMPARE(title->progress(), 50.0);
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(presses, 1);
}

QTEST_MAIN(tst_MarketplaceDetails)
#include "tst_marketplacedetails.moc"
