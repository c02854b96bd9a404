#include "mainwindowservicesfixture.h"

// The main window's services: the log upload, the guide record, device queries, the spotlight tour,
// the small dial's first-connection sequence, the settings' firmware and device requests, and the
// tutorial pages.
class tst_MainWindowServices : public MainWindowServicesCase
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareHome(); }
    // Qt Test calls init() before each test function and again before each data row, so rows that
    // register the same serial do not build on one another.
    void init() { resetDevices(); }
    // The tour is built once per run: this has a run of its own.
    void tourIsQueuedOnceAndRecorded();
    void softwareInformation();
    void dialogPicturesAreBundled();
    void logUploadPostsOneMultipartForm();
    void logUploadWithoutTodaysLogFails();
    void actionFailureReasonIsAToast();
    void guideRecord_data();
    void guideRecord();
    void accessoriesAreOnlineByTheirRecord_data();
    void accessoriesAreOnlineByTheirRecord();
    void deviceVariantAndModels();
    void turnletSequenceWaitsThenShowsThePopGuideOnce();
    void turnletSequenceOffersTheUpgradeFirst();
    void settingsFirmwareRequests_data();
    void settingsFirmwareRequests();
    void settingsDeleteDeviceAsksFirst_data();
    void settingsDeleteDeviceAsksFirst();
    void playSettingsMenusAreBuiltOnce();
    void firmwareDots_data();
    void firmwareDots();
    void tutorialPages_data();
    void tutorialPages();
    void pageTheSystemCannotOpenShowsAToast();
};



void tst_MainWindowServices::tourIsQueuedOnceAndRecorded()
{
    // Where isOwnRun() is false the test only hands itself to passesInOwnRun() and returns;
    // everything below executes in the separate run.
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(90000));
        return;
    }
    const QString serial = QStringLiteral("01aaaqz31000000aa");
    registerDevice(QStringLiteral("Q310"), serial);
    TaveloDeck window;
    window.resize(1200, 800);
    window.show();
    window.deviceList().AddDevice(DeviceInfo{QStringLiteral("Deck"), QStringLiteral("Q310"), serial,
                                             QStringLiteral("Q310"), QString()});
    // Nothing here calls initTourGuide(): adding and selecting the device is enough to have the
    // tour scheduled.
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);

    // The record is written when the tour is scheduled; the tour shows from the window queue.
    QVERIFY(QFile::exists(m_dataRoot + QStringLiteral("ui.txt")));
    TourGuideEx *tour = window.guides().tourGuide();
    QVERIFY(tour);
    QCOMPARE(tour->stepCount(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(tour->isVisible(), 10000);
    QCOMPARE(tour->toast()->stepLabel()->text(), QStringLiteral("(1/4)"));

    // Step 4's spotlight ends 10 px above the add button's bottom while starting 10 px above its top.
    QSignalSpy clicked(tour, &TourGuideEx::sigClicked);
    QSignalSpy closed(tour, &TourGuideEx::sigClose);
    // Three clicks lead from target 0 to target 3, the last of the four steps, and nothing closes
    // yet. The fourth click emits sigClose and still counts as a click, hence 4 sigClicked against
    // 1 sigClose.
    for (int i = 0; i < 3; ++i)
        tour->toast()->nextButton()->click();
    QCOMPARE(tour->currentTarget(), 3);
    QCOMPARE(closed.size(), 0);
    tour->toast()->nextButton()->click();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(clicked.size(), 4);
    QVERIFY(!tour->isVisible());

    // A later switch in the same run never builds it again, even without the record.
    QFile::remove(m_dataRoot + QStringLiteral("ui.txt"));
    // With ui.txt removed, the record cannot be what holds the tour back. The tour already built
    // is kept, and since none is scheduled the record is not written again.
    window.guides().initTourGuide();
    QCOMPARE(window.guides().tourGuide(), tour);
    QVERIFY(!QFile::exists(m_dataRoot + QStringLiteral("ui.txt")));
}

void tst_MainWindowServices::softwareInformation()
{
    TaveloDeck window;
    const QJsonObject info = window.logUpload().getSwInfo();
    QCOMPARE(info.value(QStringLiteral("manual")).toBool(), true);
    const QJsonObject deck = info.value(QStringLiteral("deck")).toObject();
    // No device is selected in this window, so the serial and firmware version are empty strings,
    // while pid still reads Q310.
    QCOMPARE(deck.value(QStringLiteral("sn")).toString(), QString());
    QCOMPARE(deck.value(QStringLiteral("firmwareVersion")).toString(), QString());
    QCOMPARE(deck.value(QStringLiteral("pid")).toString(), QStringLiteral("Q310"));
    QCOMPARE(deck.value(QStringLiteral("softwareVersion")).toString(), QString::fromLatin1(AppContext::kAppVersion));
    const QJsonObject system = info.value(QStringLiteral("system")).toObject();
    // The text must end in three dotted numbers, whatever stands before them. A minus sign is
    // allowed because Qt gives -1 for a part of the system version it does not know, as in
    // "24.4.-1".
    QVERIFY(system.value(QStringLiteral("os")).toString().contains(QRegularExpression(QStringLiteral("-?\\d+\\.-?\\d+\\.-?\\d+$"))));
    QCOMPARE(system.value(QStringLiteral("cpu")).toString(), QSysInfo::currentCpuArchitecture());
    QCOMPARE(info.value(QStringLiteral("user")).toObject(),
             (QJsonObject{{QStringLiteral("phone"), QString()}, {QStringLiteral("email"), QString()}}));
}

void tst_MainWindowServices::dialogPicturesAreBundled()
{
    TaveloDeck window;  // registers the window's resources
    // Resource paths are plain strings, so a renamed or dropped picture would still compile and
    // show up only as a gap in a dialog. The path is passed as the failure message to tell which
    // one is missing.
    for (const char *path : {":/TaveloDeck/resource/agent_sync_check.svg", ":/TaveloDeck/resource/icon_pop_pluginpop.svg",
                             ":/TaveloDeck/resource/icon_pop_presetpop.svg", ":/TaveloDeck/widgets/images/mic_input.svg",
                             ":/TaveloDeck/widgets/images/mic_input_selected.svg",
                             ":/TaveloDeck/widgets/images/mic_dialog_close.svg",
                             ":/TaveloDeck/resource/lottie/action_ring_guide_1.html",
                             ":/TaveloDeck/resource/lottie/action_ring_guide_2.html"})
        QVERIFY2(QFile::exists(QString::fromLatin1(path)), path);
}

void tst_MainWindowServices::logUploadPostsOneMultipartForm()
{
    const QString logs = m_dataRoot + QStringLiteral("logs/");
    QVERIFY(QDir().mkpath(logs));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The date in the name is what picks a log for the upload: one file carries today's, the other
    // a day in 2000, and both lie in the same folder.
    QFile log(logs + QStringLiteral("TaveloDeck_") + today + QStringLiteral(".xlog"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("today's log");
    // QFile buffers its writes; closing flushes them, so the text is on disk before the upload
    // reads the file.
    log.close();
    QFile older(logs + QStringLiteral("TaveloDeck_20000101.xlog"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("an older log");
    older.close();

    RecordingHttpServer http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/uploadLogs"), "{}");
    TaveloDeck window;
    window.updateService().setOrigin(http.origin());
    QVERIFY(window.logUpload().logUploaderThread());
    // The spy is attached before the upload starts; a signal emitted earlier than that would be
    // missed and the wait would run out.
    QSignalSpy finished(window.logUpload().logUploaderThread(), &LogUploaderThread::uploadFinished);
    window.logUpload().onLogUploader();
    window.logUpload().onLogUploader();  // pressed twice: one upload
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    // The count is taken after the first upload has finished, so a request from the second press
    // would have to be ignored, not merely be late, for this to hold at that moment.
    QCOMPARE(http.requests.size(), 1);

    const RecordingHttpServer::Request &request = http.requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QStringLiteral("/deck/uploadLogs?ver=%1").arg(QString::fromLatin1(AppContext::kAppVersion)));
    // The request head is needed beside the body because a multipart form names its part boundary
    // in the Content-Type header.
    const auto parts = multipartParts(request.head, request.body);
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts.at(0).disposition.contains("name=\"file\""));
    QVERIFY(parts.at(0).disposition.contains(("filename=\"TaveloDeck_" + today + ".zip\"").toLatin1()));
    QVERIFY(parts.at(1).disposition.contains("name=\"req\""));
    // The bytes can be compared directly: QJsonObject keeps its keys sorted, so two calls of
    // getSwInfo() with the same values give the same compact text.
    QCOMPARE(parts.at(1).content, QJsonDocument(window.logUpload().getSwInfo()).toJson(QJsonDocument::Compact));
    // Only today's log is in the archive.
    QVERIFY(parts.at(0).content.contains(QByteArray("TaveloDeck_") + today.toLatin1() + ".xlog"));
    // A zip stores file names uncompressed in its headers, so both names can be searched for in
    // the raw part without unpacking it.
    QVERIFY(!parts.at(0).content.contains("TaveloDeck_20000101"));
}

void tst_MainWindowServices::actionFailureReasonIsAToast()
{
    // An action that could not run and says why (a sound key without audio output) is told in
    // the window; a plain run mark is not.
    TaveloDeck window;
    QStringList toasts;
    // The factory gets the text in place of a real toast being shown; its widget and number are
    // ignored, since only the wording matters here.
    window.plugins().setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    // This first StateData carries no reason. It is emitted before the one that does, so a toast
    // for it would stand first in the list, and comparing the whole list would fail.
    emit ActionManager::GetInstance()->actionExecState(std::make_shared<StateData>("a", "id-1", 1, 100));
    emit ActionManager::GetInstance()->actionExecState(
        std::make_shared<StateData>("a", "id-2", 1, 100, QStringLiteral("no audio output")));
    QTRY_COMPARE(toasts, QStringList{QStringLiteral("no audio output")});
}

void tst_MainWindowServices::logUploadWithoutTodaysLogFails()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The upload test runs earlier with the same data root and writes a log for today, which may
    // still be there. Without this removal the upload could find it and succeed.
    QFile::remove(m_dataRoot + QStringLiteral("logs/TaveloDeck_") + today + QStringLiteral(".xlog"));
    RecordingHttpServer http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/uploadLogs"), "{}");
    TaveloDeck window;
    window.updateService().setOrigin(http.origin());
    QStringList toasts;
    window.plugins().setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    QSignalSpy finished(window.logUpload().logUploaderThread(), &LogUploaderThread::uploadFinished);
    // Must come before the upload, as it announces a message still to come. Qt Test also fails the
    // test if that exact text is not logged, so this line checks the log entry as well as hiding
    // it.
    QTest::ignoreMessage(QtInfoMsg, "Failed to upload log.");
    window.logUpload().onLogUploader();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), false);
    // The server is up and would answer, so the empty request list shows that the upload gives up
    // before sending anything.
    QCOMPARE(http.requests.size(), 0);
    // The user who asked for the upload is told it failed.
    QTRY_COMPARE(toasts.size(), 1);
    // In the window's language: the test window may have loaded a catalogue.
    QCOMPARE(toasts.first(), QCoreApplication::translate("TaveloDeck", "日志上传失败，请检查网络连接后重试。"));
}

void tst_MainWindowServices::guideRecord_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("seen");
    // A null array stands for "write no file", while the "empty file" row writes a file of zero
    // bytes. Both must read as not seen.
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("exact line") << QByteArray("actionRingGuide\nQ150N\n") << true;
    // Together the rows fix how a line matches: blanks around it are dropped, then the whole line
    // must be equal in exact case. So "q150n" and "Q150N2" do not count, and a missing final
    // newline does no harm.
    QTest::newRow("blanks around") << QByteArray("  Q150N \t\n") << true;
    QTest::newRow("last line without newline") << QByteArray("x\nQ150N") << true;
    QTest::newRow("lower case") << QByteArray("q150n\n") << false;
    QTest::newRow("inside a longer line") << QByteArray("Q150N2\n") << false;
    QTest::newRow("empty file") << QByteArray("") << false;
}

void tst_MainWindowServices::guideRecord()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, seen);
    TaveloDeck window;
    const QString path = m_dataRoot + QStringLiteral("ui.txt");
    QCOMPARE(window.guides().guideRecordPath(), path);
    if (!content.isNull() || QTest::currentDataTag() == QLatin1String("empty file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile goes out of scope with this block, which closes and flushes it before the
        // window reads the path. The window exists already, so the record has to be read when
        // asked for, not only at construction.
        file.write(content);
    }
    QCOMPARE(window.guides().uiSeenLineExists(QStringLiteral("Q150N")), seen);
    // Appending keeps what was there and adds one line.
    window.guides().uiAppendSeenLine(QStringLiteral("Q150N"));
    QVERIFY(window.guides().uiSeenLineExists(QStringLiteral("Q150N")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An unfinished last line is completed before the new one is added: "x\nQ150N" becomes
    // "x\nQ150N\nQ150N\n". The example also shows that uiAppendSeenLine() does not look for
    // duplicates; a caller that wants a single entry asks uiSeenLineExists() first.
    const QByteArray kept = content.isEmpty() || content.endsWith('\n') ? content : content + '\n';
    QCOMPARE(file.readAll(), kept + QByteArray("Q150N\n"));
}

void tst_MainWindowServices::accessoriesAreOnlineByTheirRecord_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("wireless key") << QStringLiteral("NQ705");
    QTest::newRow("talk") << QStringLiteral("NQ704");
    QTest::newRow("ring") << QStringLiteral("NQ703");
    QTest::newRow("small dial") << QStringLiteral("Q150N");
}

void tst_MainWindowServices::accessoriesAreOnlineByTheirRecord()
{
    QFETCH(QString, model);
    const QString active = QStringLiteral("flash-on");
    const QString inactive = QStringLiteral("flash-off");
    registerDevice(model, active);
    registerDevice(model, inactive);
    TaveloDeck window;
    // Without the bridge every accessory is offline.
    QVERIFY(!window.deviceList().isDeviceOnline(active));

    FakeDialPort port;
    window.accessoryLink().setPort(&port);
    // The port is set first, then init() is called, and the connection signals follow. A signal
    // emitted before its receiver is connected is lost.
    QVERIFY(window.accessoryLink().init());
    port.devices = {accessory(active, true), accessory(inactive, false)};
    emit port.signalDeviceConnected(active, port.devices.at(0));
    emit port.signalDeviceConnected(inactive, port.devices.at(1));
    QVERIFY(window.deviceList().isDeviceOnline(active));
    // This accessory was announced as connected too, yet it stays offline: its record was made
    // with false, and the record outweighs the signal. A serial without a record, as in the next
    // line, is offline as well.
    QVERIFY(!window.deviceList().isDeviceOnline(inactive));
    QVERIFY(!window.deviceList().isDeviceOnline(QStringLiteral("unknown")));
}

void tst_MainWindowServices::deviceVariantAndModels()
{
    TaveloDeck window;
    // The name is matched without regard to case and may stand inside a longer text, but the final
    // X is required: plain Q310 is not a match.
    QVERIFY(TaveloDeck::isQ310X(QStringLiteral("tavelo q310x deck")));
    QVERIFY(!TaveloDeck::isQ310X(QStringLiteral("Q310")));
    QCOMPARE(window.deviceVariant(QStringLiteral("WM415"), QStringLiteral("02x")), 0);
    // Only a value other than 0 is demanded, not a certain one, so the numbering of the variants
    // may change without breaking this.
    QVERIFY(window.deviceVariant(QStringLiteral("q310x"), QStringLiteral("01x")) != 0);
    QCOMPARE(window.setConnectStatusForTikora(false), QCoreApplication::translate("TaveloDeck", "未连接"));
    QCOMPARE(window.setConnectStatusForTikora(true), QCoreApplication::translate("TaveloDeck", "已连接"));
}

void tst_MainWindowServices::turnletSequenceWaitsThenShowsThePopGuideOnce()
{
    const QString dial = QStringLiteral("turnlet-flash-1");
    registerDevice(QStringLiteral("Q150N"), dial);
    // The window's tour was seen in an earlier run, the POP guide never: the sequence comes to
    // the guide without the tour before it.
    QFile record(m_dataRoot + QStringLiteral("ui.txt"));
    // Opening for writing and closing leaves an empty ui.txt. The existing file marks the tour as
    // seen, and the absence of a Q150N line leaves the POP guide due.
    QVERIFY(record.open(QIODevice::WriteOnly));
    record.close();
    TaveloDeck window;
    FakeDialPort port;
    window.accessoryLink().setPort(&port);
    QVERIFY(window.accessoryLink().init());
    FakeUpgradePort upgrades;
    // Set before the dial is selected, because selecting it can start the sequence without a call
    // of runTurnletGuideSeq(), as the upgrade test below shows.
    upgrades.checkPending = true;
    window.settingsHost().setUpgradePort(&upgrades);
    port.devices = {accessory(dial, true)};
    emit port.signalDeviceConnected(dial, port.devices.first());
    window.deviceList().AddDevice(DeviceManager::instance().deviceInfo(dial));
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(dial));
    QCOMPARE(window.currentDeviceSerial(), dial);

    // The check is in flight: nothing shows.
    window.guides().runTurnletGuideSeq();
    QVERIFY(!window.guides().turnletGuideDialog());

    // The check settles without an update: the POP guide is queued and, once shown, recorded.
    upgrades.checkPending = false;
    // The finished check and the record with its firmware version are both in place before
    // turnletOtaSettled() is emitted, since the sequence goes on from that signal.
    port.devices = {accessory(dial, true, QStringLiteral("1.0.3"))};
    emit upgrades.turnletOtaSettled();
    QTRY_VERIFY_WITH_TIMEOUT(window.guides().turnletGuideDialog() && window.guides().turnletGuideDialog()->isVisible(), 10000);
    TurnletGuideDialog *guide = window.guides().turnletGuideDialog();
    QVERIFY(window.guides().uiSeenLineExists(QStringLiteral("Q150N")));

    // Every step has its picture: the first three animate, the last is a still.
    for (int step = 0; step < guide->steps().size(); ++step) {
        QImageReader reader(guide->steps().at(step).picturePath);
        QVERIFY2(reader.canRead(), qPrintable(reader.fileName() + QLatin1Char(' ') + reader.errorString()));
        QCOMPARE(reader.size(), QSize(960, 540));
        // supportsAnimation() speaks for the file format alone, so a single frame in an animated
        // format is caught by imageCount(). Steps 0 to 2 must give true and step 3 false.
        QCOMPARE(reader.supportsAnimation() && reader.imageCount() > 1, step < 3);
    }
    // The steps that show the small dial show it as its panel does (its knob and one round key),
    // wherever in the picture it stands: its panel's drawing at the size the guide draws it is
    // found in the step's first frame.
    const QImage panel = QImage(QStringLiteral(":/turnlet/images/turnlet_device@2x.png"))
                             .scaled(264, 264, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!panel.isNull());
    for (int step : {0, 1}) {
        // QImage loads just the first frame of an animated file, so the search does not depend on
        // timing.
        const QImage frame = QImage(guide->steps().at(step).picturePath).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!frame.isNull());
        int best = 0;
        int samples = 0;
        // Every second pixel is tried as the top left corner: for a 264 px panel in a 960 x 540
        // frame that is 349 columns by 139 rows. A drawing at an odd offset is still met one pixel
        // away, which the colour tolerance and the nine-tenths limit have to absorb.
        for (int top = 0; top + panel.height() <= frame.height(); top += 2) {
            for (int left = 0; left + panel.width() <= frame.width(); left += 2) {
                int alike = 0;
                int counted = 0;
                // Comparing every pixel at each position would be slow, so a grid of 8 px is
                // sampled: 4, 12 and so on to 260, or 33 x 33 = 1089 points at most.
                for (int y = 4; y < panel.height(); y += 8) {
                    for (int x = 4; x < panel.width(); x += 8) {
                        const QRgb a = panel.pixel(x, y);
                        // Where the panel is not fully opaque, the picture's own background shows
                        // through, so those points say nothing about a match and are left out of
                        // the count.
                        if (qAlpha(a) < 255)
                            continue;
                        const QRgb b = frame.pixel(left + x, top + y);
                        ++counted;
                        // Adds 1 when the red, green and blue differences sum to 48 or less.
                        // Differences of 16, 16 and 16 pass, 17, 16 and 16 do not; this leaves
                        // room for scaling and a reduced palette.
                        alike += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) <= 48;
                    }
                }
                // The best position wins, and its number of compared points is kept with it for
                // the ratio below. That number depends on the panel's opaque points alone, so it
                // is the same at each position.
                if (alike > best) {
                    best = alike;
                    samples = counted;
                }
            }
        }
        // Nine tenths of the points must agree, written as products to avoid the rounding of
        // integer division: of 1000 points 900 are enough (9000 >= 9000), 899 are not (8990).
        QVERIFY2(best * 10 >= samples * 9,
                 qPrintable(QStringLiteral("step %1: at best %2 of %3 points show the panel's drawing").arg(step + 1).arg(best).arg(samples)));
    }

    QVERIFY(guide->isAnimated());
    // The picture is taken as an image of its own, so the wait below can tell when the label has
    // moved on to a different frame. That proves the animation plays, not merely that it was
    // loaded.
    const QImage firstFrame = guide->pictureLabel()->stillPixmap().toImage();
    QCOMPARE(firstFrame.size(), QSize(960, 540));
    QTRY_VERIFY_WITH_TIMEOUT(guide->pictureLabel()->stillPixmap().toImage() != firstFrame, 10000);

    // Escape does not close it; back and next walk the steps; skip closes it at step 1 again.
    QTest::keyClick(guide, Qt::Key_Escape);
    QVERIFY(guide->isVisible());
    guide->nextButton()->click();
    QCOMPARE(guide->currentStep(), 1);
    QVERIFY(guide->backButton()->isVisibleTo(guide));
    guide->backButton()->click();
    QCOMPARE(guide->currentStep(), 0);
    guide->nextButton()->click();
    guide->skipButton()->click();
    QVERIFY(!guide->isVisible());
    QCOMPARE(guide->currentStep(), 0);

    // A further pass never queues it again in this run.
    QTest::qWait(50);
    window.guides().runTurnletGuideSeq();
    QVERIFY(!guide->isVisible());
    // No upgrade was marked as due in this test, so the whole sequence must have gone by without a
    // call to the upgrade port.
    QVERIFY(upgrades.calls.isEmpty());
}

void tst_MainWindowServices::turnletSequenceOffersTheUpgradeFirst()
{
    const QString dial = QStringLiteral("turnlet-flash-2");
    registerDevice(QStringLiteral("Q150N"), dial);
    TaveloDeck window;
    FakeDialPort port;
    window.accessoryLink().setPort(&port);
    QVERIFY(window.accessoryLink().init());
    FakeUpgradePort upgrades;
    // Set before the port is installed and the dial selected, as that selection already runs the
    // sequence.
    upgrades.due = true;
    window.settingsHost().setUpgradePort(&upgrades);
    port.devices = {accessory(dial, true, QStringLiteral("1.0.0"))};
    emit port.signalDeviceConnected(dial, port.devices.first());
    window.deviceList().AddDevice(DeviceManager::instance().deviceInfo(dial));
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(dial));
    // There is no call of runTurnletGuideSeq() here: selecting the dial asked for the upgrade,
    // exactly once. While the upgrade has its turn, the guide dialog is not even created.
    QCOMPARE(upgrades.calls, QStringList{QStringLiteral("performTurnletOta")});
    QVERIFY(!window.guides().turnletGuideDialog());
}

void tst_MainWindowServices::settingsFirmwareRequests_data()
{
    QTest::addColumn<int>("target");
    // Lists what is expected after the "target:" entry, which the test puts in front for each row.
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("settingsStayOpen");
    QTest::newRow("transmitter") << 1 << QStringList{QStringLiteral("mic")} << false;
    QTest::newRow("receiver") << 2 << QStringList{QStringLiteral("dongle")} << false;
    QTest::newRow("small dial") << 0 << QStringList{QStringLiteral("turnlet")} << true;
    // 9 matches none of the targets above. It must start no update and leave the settings open.
    QTest::newRow("unknown target") << 9 << QStringList() << true;
}

void tst_MainWindowServices::settingsFirmwareRequests()
{
    QFETCH(int, target);
    QFETCH(QStringList, calls);
    QFETCH(bool, settingsStayOpen);
    TaveloDeck window;
    FakeUpgradePort upgrades;
    window.settingsHost().setUpgradePort(&upgrades);
    window.settingsHost().ensureWindow();
    SettingsController *controller = window.settingsHost().controller();
    QVERIFY(controller);
    QVERIFY(window.settingsHost().existingWindow());
    // Shown by hand after ensureWindow(), because the request's effect on an open window is what
    // the last column checks.
    window.settingsHost().existingWindow()->show();
    emit controller->firmwareUpdateRequested(FirmwareTarget(target));
    // The port is told the current serial before the update starts. For target 1 the calls are the
    // "target:" entry and then "mic"; for the unknown target the first entry stands alone.
    QCOMPARE(upgrades.calls, QStringList{QStringLiteral("target:") + window.currentDeviceSerial()} + calls);
    // Fetched again because the request may have closed the settings and done away with the
    // window; a null pointer counts as not open.
    SettingsWindow *settings = window.settingsHost().existingWindow();
    QCOMPARE(settings && settings->isVisible(), settingsStayOpen);

    // Without the upgrade manager nothing happens.
    window.settingsHost().setUpgradePort(nullptr);
    emit controller->firmwareUpdateRequested(FirmwareTarget(1));
    // The 1 is the "target:" entry of the first request, so the total is unchanged and the second
    // request has reached nobody.
    QCOMPARE(upgrades.calls.size(), calls.size() + 1);
}

void tst_MainWindowServices::settingsDeleteDeviceAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("paired");  // an active accessory record under the device's serial
    QTest::addColumn<QString>("asked"); // the dialog run
    QTest::addColumn<bool>("deleted");
    QTest::newRow("accepted") << int(QDialog::Accepted) << false << "deleteDeviceConfirm" << true;
    QTest::newRow("cancelled") << int(QDialog::Rejected) << false << "deleteDeviceConfirm" << false;
    // The answer is Accepted here as well, and still nothing may be deleted: for a connected
    // device the dialog is a notice, so its button is no consent.
    QTest::newRow("connected: disconnect first")
        << int(QDialog::Accepted) << true << "deleteDeviceConnectedNotice" << false;
}

void tst_MainWindowServices::settingsDeleteDeviceAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, paired);
    QFETCH(QString, asked);
    QFETCH(bool, deleted);
    const QString serial = QStringLiteral("01bbbqz31000000bb");
    registerDevice(QStringLiteral("Q310"), serial);
    QVERIFY(DeviceManager::instance().AddDeviceToProfile(serial, QStringLiteral("Q310")));
    TaveloDeck window;
    FakeDialPort port;
    if (paired) {
        DialDeviceInfo record;
        record.deviceId = QStringLiteral("7");
        // The record belongs to the device through flashId, which holds the device's serial;
        // deviceId is a different number.
        record.flashId = serial;
        record.isActive = true;
        port.devices = {record};
        window.accessoryLink().setPort(&port);
        QVERIFY(window.accessoryLink().init());
        emit port.signalDeviceConnected(serial, record);
    }
    window.deviceList().AddDevice(DeviceInfo{QStringLiteral("Deck"), QStringLiteral("Q310"), serial, QStringLiteral("Q310"), QString()});
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(serial));
    window.settingsHost().open(1);
    SettingsWindow *settings = window.settingsHost().existingWindow();
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    bool tickedAtStart = false;
    QStringList run;
    QStringList texts;
    // The runner takes the place of showing the dialog and waiting for a user, and its return
    // value is the user's answer. Whatever the test wants to know has to be read in here, while
    // the dialog is sure to exist.
    ModalDialogRunner::setRunner([&](QDialog *dialog) {
        run << dialog->objectName();
        for (QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        // Without a check box the flag stays false, so the later check of tickedAtStart proves
        // both that the box is there and that it starts ticked.
        if (QCheckBox *box = dialog->findChild<QCheckBox *>())
            tickedAtStart = box->isChecked();
        return answer;
    });
    emit window.settingsHost().controller()->deleteDeviceRequested(serial);
    // The runner outlives this function unless it is cleared, and it holds references to local
    // variables that end with the test.
    ModalDialogRunner::setRunner({});
    QCOMPARE(run, QStringList{asked});
    if (paired)
        QVERIFY2(texts.join('|').contains(QCoreApplication::translate("UiStrings", "请先断开再删除")), qPrintable(texts.join('|')));
    else
        QVERIFY(tickedAtStart);
    // Deletion has to reach both places: the window's list no longer has an action for the serial,
    // and the device manager answers with an empty uuid.
    QCOMPARE(window.deviceList().deviceAction(serial) == nullptr, deleted);
    QCOMPARE(DeviceManager::instance().deviceInfo(serial).uuid.isEmpty(), deleted);
    // The settings do not stay on the page of a device that is gone.
    QCOMPARE(settings->isVisible(), !deleted);
    settings->close();
}

void tst_MainWindowServices::playSettingsMenusAreBuiltOnce()
{
    TaveloDeck window;
    QVERIFY(window.playMenus().playSettingsMenu());
    QVERIFY(window.playMenus().playSettingsMenuV2());
    PlaySettingsMenu *first = window.playMenus().playSettingsMenu();
    // The window has built both menus by itself, as the checks above show. These further calls
    // must change nothing: same object, one child of each type in the frame.
    window.playMenus().initPlaySettingsMenu();
    window.playMenus().initPlaySettingsMenuV2();
    QCOMPARE(window.playMenus().playSettingsMenu(), first);
    QCOMPARE(window.form().frame_11->findChildren<PlaySettingsMenu *>().size(), 1);
    QCOMPARE(window.form().frame_11->findChildren<PlaySettingsMenuV2 *>().size(), 1);
    // One set of connections: an entry opens its page once.
    QList<QUrl> opened;
    window.setUrlOpener([&opened](const QUrl &url) { opened << url; });
    emit first->tutorialClicked();
    emit window.playMenus().playSettingsMenuV2()->tutorialClicked();
    // One page for each of the two signals. Had the repeated init calls connected the entries
    // again, the list would be longer.
    QCOMPARE(opened.size(), 2);
    // Without a wireless key or small dial shown, both stay hidden.
    QVERIFY(first->isHidden());
    QVERIFY(window.playMenus().playSettingsMenuV2()->isHidden());
}

void tst_MainWindowServices::firmwareDots_data()
{
    // At most one flag is set in a row, so a dot that follows the wrong device cannot go
    // unnoticed.
    QTest::addColumn<bool>("key");
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<bool>("dial");
    QTest::newRow("receiver only") << false << true << false;
    QTest::newRow("small dial only") << false << false << true;
    QTest::newRow("key only") << true << false << false;
    QTest::newRow("none") << false << false << false;
}

void tst_MainWindowServices::firmwareDots()
{
    QFETCH(bool, key);
    QFETCH(bool, receiver);
    QFETCH(bool, dial);
    TaveloDeck window;
    const auto dotOf = [](QWidget *widget) {
        // The dots share one object name, so the search stops at direct children; otherwise a
        // widget could return the dot of a button nested inside it. The result is null if the
        // widget has no dot of its own.
        return widget->findChild<QLabel *>(QStringLiteral("firmwareUpdateDot"), Qt::FindDirectChildrenOnly);
    };
    // The window builds its preferences dialog itself, and the dots follow the dialog's update
    // buttons from the start.
    auto *preferences = qobject_cast<SettingDialog *>(window.wiringPeer(QStringLiteral("SettingDialog")));
    QVERIFY(preferences);
    preferences->setKevraMicUpdateBtn(key, QString());
    preferences->setKevraDongleUpdateBtn(receiver, QString());
    preferences->setTurnletUpdateBtn(dial, QString());
    // The play menu answers for the key and the receiver only, while the settings button answers
    // for the dial too. In the "small dial only" row the menu has no dot and the settings button
    // has one.
    QCOMPARE(window.playMenus().playSettingsMenu()->hasAnyRedDot(), key || receiver);
    QLabel *settingsDot = dotOf(window.form().toolButton_4);
    QVERIFY(settingsDot);
    QCOMPARE(!settingsDot->isHidden(), key || receiver || dial);
    // The dot sits 8 px in from the button's right edge at the top: on a button 40 px wide its x
    // is 32. The dial's update button below uses 12 px and a top margin of 4.
    QCOMPARE(settingsDot->pos(), QPoint(window.form().toolButton_4->width() - 8, 0));
    QCOMPARE(!dotOf(preferences->form().btnUpdateBin)->isHidden(), key);
    QCOMPARE(!dotOf(preferences->form().btnUpdateBin_2)->isHidden(), receiver);
    QLabel *dialDot = dotOf(preferences->form().btnTurnletUpdateBin);
    QCOMPARE(!dialDot->isHidden(), dial);
    QCOMPARE(dialDot->pos(), QPoint(preferences->form().btnTurnletUpdateBin->width() - 12, 4));
}

void tst_MainWindowServices::tutorialPages_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("page");
    // A page ending in "lang=" is a prefix to which the window adds a language; the other rows
    // give the complete address.
    QTest::newRow("small dial") << QStringLiteral("Q150N") << QStringLiteral("https://docs.example/turnlet/?lang=");
    QTest::newRow("wireless key") << QStringLiteral("NQ705") << QStringLiteral("https://docs.example/kevrakey/");
    QTest::newRow("ring") << QStringLiteral("NQ703") << QStringLiteral("https://docs.example/kevrakey/");
}

void tst_MainWindowServices::tutorialPages()
{
    QFETCH(QString, model);
    QFETCH(QString, page);
    const QString serial = QStringLiteral("accessory-") + model;
    registerDevice(model, serial);
    TaveloDeck window;
    window.playMenus().setDocsOrigin(QUrl(QStringLiteral("https://docs.example")));
    window.deviceList().AddDevice(DeviceManager::instance().deviceInfo(serial));
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);
    QList<QUrl> opened;
    // The opener receives the address in place of the system, so no browser starts and the page
    // can be compared.
    window.setUrlOpener([&opened](const QUrl &url) { opened << url; });
    window.playMenus().onPlaySettingsTutorialClicked();
    QCOMPARE(opened.size(), 1);
    const QString url = opened.first().toString();
    QVERIFY2(url.startsWith(page), qPrintable(url));
    if (page.endsWith(QLatin1String("lang=")))
        QVERIFY(LOCALE_FORMAT_MAP.values().contains(url.mid(page.size())));
    else
        QCOMPARE(url, page);
}

// Without xdg-open the system opens nothing: the window's own path (no opener of a test) ends in a
// toast that names the page, not in silence.

void tst_MainWindowServices::pageTheSystemCannotOpenShowsAToast()
{
    // An empty folder becomes the whole PATH, so a search for xdg-open or a browser finds no
    // program. BROWSER is cleared as well, because it can name one directly.
    QTemporaryDir emptyPath;
    QVERIFY(emptyPath.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    qunsetenv("BROWSER");
    // A failing QVERIFY or QCOMPARE returns from the function at once; the guard puts PATH back on
    // that way out too. It is declared after path, which it refers to, and is therefore destroyed
    // first.
    auto restore = qScopeGuard([&path] { qputenv("PATH", path); });
    const QString serial = QStringLiteral("accessory-NQ705");
    registerDevice(QStringLiteral("NQ705"), serial);
    TaveloDeck window;
    QStringList toasts;
    window.plugins().setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    window.playMenus().setDocsOrigin(QUrl(QStringLiteral("https://docs.example")));
    window.deviceList().AddDevice(DeviceManager::instance().deviceInfo(serial));
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(serial));
    window.playMenus().onPlaySettingsTutorialClicked();
    // Compared without waiting, so the toast has to be raised before
    // onPlaySettingsTutorialClicked() returns.
    QCOMPARE(toasts.size(), 1);
    QVERIFY2(toasts.first().contains(QStringLiteral("https://docs.example/kevrakey/")), qPrintable(toasts.first()));
}

// Supplies main() with the application object that widgets need. The .moc file has to be included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_MainWindowServices)
#include "tst_mainwindowservices.moc"
