// The profile management panel's export and import, with a junk file and a hostile archive.
#include "profilewidgetfixture.h"

// The hooks hand over to the fixture as in the other panel tests. Export and import finish after
// the call that starts them has returned, so results are awaited with a timeout and not checked at
// once.
class tst_ProfileWidgetArchives : public ProfileWidgetFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareCase(); }
    void init() { prepareFunction(); }
    void cleanup() { endFunction(); }

    void exportOneAndPack();
    void importArchives_data();
    void importArchives();
    void importAddsProfileWithModel();
};

void tst_ProfileWidgetArchives::exportOneAndPack()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    auto panel = makePanel(device);
    QTemporaryDir out;
    selectOnly(*panel, {QStringLiteral("A")});
    // The fixture returns m_savePath as the user's choice of file and records in m_saveProposals
    // what was proposed, as the name and the filter joined by "|".
    m_savePath = out.filePath(QStringLiteral("one.taveloDeckProfile"));
    QMetaObject::invokeMethod(panel.get(), "onExportAction");
    QCOMPARE(m_saveProposals.last(), QStringLiteral("A.taveloDeckProfile|tdProfile (*.taveloDeckProfile)"));
    // Each retry builds a new QFileInfo, so the size is read from disk again and is not a cached
    // value.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);

    panel->form()->listWidget->selectAll();
    m_savePath = out.filePath(QStringLiteral("both.taveloDeckProfilePack"));
    QMetaObject::invokeMethod(panel.get(), "onExportAction");
    // Several selected profiles go into one pack named after the device. Only the start and the
    // end of the proposal are compared; what stands between them is left open.
    QVERIFY(m_saveProposals.last().startsWith(panel->form()->comboBox_device->currentText() + QLatin1Char('_')));
    QVERIFY(m_saveProposals.last().endsWith(
        QStringLiteral(".taveloDeckProfilePack|tdProfilePack (*.taveloDeckProfilePack)")));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);

    // Cancelling writes nothing.
    m_savePath.clear();
    QMetaObject::invokeMethod(panel.get(), "onExportAction");
    // The two files from the exports above are still the only ones.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
}

void tst_ProfileWidgetArchives::importArchives_data()
{
    // importArchives() runs once per row, each time with a new device and panel.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("junk.zip") << QByteArray("this is not an archive");
    // Both entries must be refused before anything is written.
    QTest::newRow("parent entry") << buildZip({ZipEntry{"p.taveloProfile/manifest.json", "{}"},
                                               ZipEntry{"../escaped.txt", "outside"}});
    // The mode 0120777 marks the entry as a symbolic link with full permissions, and its content
    // is then the link's target.
    QTest::newRow("symlink entry") << buildZip({ZipEntry{"p.taveloProfile/manifest.json", "{}"},
                                                ZipEntry{"p.taveloProfile/link", "/etc/passwd", false, 0120777}});
}

void tst_ProfileWidgetArchives::importArchives()
{
    QFETCH(QByteArray, content);
    const QString device = makeDevice({QStringLiteral("A")});
    auto panel = makePanel(device);
    QTemporaryDir in;
    // The archive lies one level down, so "../escaped.txt" unpacked beside it would land in the
    // temporary folder itself, where the check below looks for it.
    const QString folder = in.filePath(QStringLiteral("nested"));
    QDir().mkpath(folder);
    m_openPath = folder + QStringLiteral("/junk.zip");
    QFile file(m_openPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the content to disk before the import opens the file.
    file.close();

    // The spy must exist before the click, or a quick failure could be missed.
    QSignalSpy finished(ProfileManager::instance(), &ProfileManager::installFinished);
    panel->form()->pushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    // The first argument is a number below -1 for each of these failures, and the second says
    // whether the import succeeded.
    QVERIFY(finished.first().at(0).toLongLong() < -1);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(visibleToast() != nullptr, 20000);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), QStringList{QStringLiteral("A")});
    QVERIFY(!QFileInfo::exists(in.filePath(QStringLiteral("escaped.txt"))));
    QVERIFY(!QFileInfo::exists(ProfileManager::instance()->getBakDir() + QStringLiteral("../escaped.txt")));
    // The archive's folder is remembered for the next import.
    QCOMPARE(ProfileDialogs::profileDefaultDir().isEmpty(), false);
}

void tst_ProfileWidgetArchives::importAddsProfileWithModel()
{
    // The source profile comes from a real export of another device.
    const QString source = makeDevice({QStringLiteral("Shared")});
    QTemporaryDir out;
    const QString archive = out.filePath(QStringLiteral("Shared.taveloDeckProfile"));
    ProfileManager::instance()->exportProfile(source, QStringLiteral("Shared"), archive);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(archive).size() > 0, 20000);

    // A device whose type differs from its model: the manifest receives the model.
    const QString device = makeDevice({QStringLiteral("A")}, QStringLiteral("DeckType"));
    auto panel = makePanel(device);
    // The owner relays the store's notices, as the main window does.
    connect(ProfileManager::instance(), &ProfileManager::newAddProfile, panel.get(),
            [&panel](const ProfileInfo& info) { panel->addProfile(info); });
    connect(ProfileManager::instance(), &ProfileManager::newAddProfiles, panel.get(), &ProfileWidget::addProfiles);
    QSignalSpy finished(ProfileManager::instance(), &ProfileManager::installFinished);
    m_openPath = archive;
    panel->form()->pushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    QCOMPARE(finished.first().at(1).toBool(), true);
    // The list is awaited as well, since the notice that adds the row need not come before
    // installFinished.
    QTRY_COMPARE_WITH_TIMEOUT(names(*panel), (QStringList{"A", "Shared"}), 20000);
    const ProfileConfig imported = ProfileManager::instance()->profileConfig(device, QStringLiteral("Shared"));
    // The manifest carries the device's model and not "DeckType", and the UUID of the receiving
    // device and not that of the exporting one.
    QCOMPARE(imported.Device.Model, QStringLiteral("Q310"));
    QCOMPARE(imported.Device.UUID, device);
    // A successful import shows no toast, unlike the refused archives above.
    QVERIFY(visibleToast() == nullptr);
}

QTEST_MAIN(tst_ProfileWidgetArchives)
#include "tst_profilewidgetarchives.moc"
