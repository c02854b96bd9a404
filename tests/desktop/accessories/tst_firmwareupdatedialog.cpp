#include "firmwareupdatedialog.h"

#include <otaactivitygate.h>
#include <otaprogresswidget.h>

#include <QCoreApplication>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_FirmwareUpdateDialog : public QObject
{
    Q_OBJECT
private slots:
    void updateByBattery_data();
    void updateByBattery();
    void lowBatteryThenCharged();
    void gateHeldUntilDestroyed();
    void closingDuringProgressIsRefused();
    void cancelOnlyBeforeConfirmation();
    void progressClampsAndReturnsFromResult();
    void progressPageShowsTheRing();
    void resultPages();
};

static void clickNamed(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY(button);
    button->click();
}

void tst_FirmwareUpdateDialog::updateByBattery_data()
{
    QTest::addColumn<int>("battery");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("stage");
    QTest::newRow("never set") << -1000 << true << int(FirmwareUpdateDialog::Confirm);
    QTest::newRow("30 passes") << 30 << true << int(FirmwareUpdateDialog::Confirm);
    QTest::newRow("29 is warned") << 29 << false << int(FirmwareUpdateDialog::Warning);
    QTest::newRow("0 is warned") << 0 << false << int(FirmwareUpdateDialog::Warning);
    QTest::newRow("unchecked 150 passes") << 150 << true << int(FirmwareUpdateDialog::Confirm);
}

void tst_FirmwareUpdateDialog::updateByBattery()
{
    QFETCH(int, battery);
    QFETCH(bool, confirmed);
    QFETCH(int, stage);
    FirmwareUpdateDialog dialog;
    if (battery != -1000)
        dialog.setBatteryLevel(battery);
    QSignalSpy confirmedSpy(&dialog, &FirmwareUpdateDialog::updateConfirmed);
    clickNamed(&dialog, "updateButton");
    QCOMPARE(confirmedSpy.count(), confirmed ? 1 : 0);
    QCOMPARE(int(dialog.stage()), stage);
    QVERIFY(dialog.isConfirmed());
    if (!confirmed) {
        QCOMPARE(dialog.warningTitle(), QStringLiteral("升级提示"));
        QCOMPARE(dialog.warningMessage(), QStringLiteral("设备电量低于30%。请先充电后再尝试升级。"));
    }
}

void tst_FirmwareUpdateDialog::lowBatteryThenCharged()
{
    FirmwareUpdateDialog dialog;
    dialog.setBatteryLevel(29);
    QSignalSpy confirmedSpy(&dialog, &FirmwareUpdateDialog::updateConfirmed);
    clickNamed(&dialog, "updateButton");
    QCOMPARE(dialog.stage(), FirmwareUpdateDialog::Warning);
    clickNamed(&dialog, "warningConfirmButton");
    QCOMPARE(dialog.stage(), FirmwareUpdateDialog::Confirm);
    QVERIFY(!OtaActivityGate::instance()->isActive());
    dialog.setBatteryLevel(30);
    clickNamed(&dialog, "updateButton");
    QCOMPARE(confirmedSpy.count(), 1);
    QVERIFY(OtaActivityGate::instance()->isActive());
}

void tst_FirmwareUpdateDialog::gateHeldUntilDestroyed()
{
    QTRY_VERIFY(!OtaActivityGate::instance()->isActive());
    auto *dialog = new FirmwareUpdateDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<FirmwareUpdateDialog> guard(dialog);
    dialog->show();
    clickNamed(dialog, "updateButton");
    QVERIFY(OtaActivityGate::instance()->isActive());
    dialog->setFailure(QString());
    dialog->hide();
    // Hidden is not gone: the gate stays held.
    QVERIFY(OtaActivityGate::instance()->isActive());
    dialog->show();
    clickNamed(dialog, "resultButton");
    QTRY_VERIFY(guard.isNull());
    QVERIFY(!OtaActivityGate::instance()->isActive());
}

void tst_FirmwareUpdateDialog::closingDuringProgressIsRefused()
{
    FirmwareUpdateDialog dialog;
    dialog.show();
    QSignalSpy cancelled(&dialog, &FirmwareUpdateDialog::updateCancelled);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.setProgress(10);
    dialog.close();
    dialog.reject();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.stage(), FirmwareUpdateDialog::Progress);
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(finished.count(), 0);
}

void tst_FirmwareUpdateDialog::cancelOnlyBeforeConfirmation()
{
    {
        FirmwareUpdateDialog dialog;
        dialog.show();
        QSignalSpy cancelled(&dialog, &FirmwareUpdateDialog::updateCancelled);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(cancelled.count(), 0);
        dialog.close();
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!dialog.isVisible());
    }
    {
        FirmwareUpdateDialog dialog;
        dialog.setBatteryLevel(5);
        dialog.show();
        QSignalSpy cancelled(&dialog, &FirmwareUpdateDialog::updateCancelled);
        clickNamed(&dialog, "updateButton");
        dialog.close();
        QCOMPARE(cancelled.count(), 0);
    }
}

void tst_FirmwareUpdateDialog::progressClampsAndReturnsFromResult()
{
    FirmwareUpdateDialog dialog;
    dialog.setProgress(-5);
    QCOMPARE(dialog.progress(), 0);
    dialog.setProgress(150);
    QCOMPARE(dialog.progress(), 100);
    dialog.setSuccess();
    QCOMPARE(dialog.stage(), FirmwareUpdateDialog::Success);
    dialog.setProgress(40);
    QCOMPARE(dialog.stage(), FirmwareUpdateDialog::Progress);
    QCOMPARE(dialog.progress(), 40);
}

// The running upgrade is the 152 x 152 ring over its background, centred above the texts.
void tst_FirmwareUpdateDialog::progressPageShowsTheRing()
{
    FirmwareUpdateDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.setProgressTitle(QStringLiteral("Upgrading"));
    dialog.setProgress(42);
    auto *ring = dialog.findChild<OtaProgressWidget *>();
    QVERIFY(ring);
    QVERIFY(ring->isVisible());
    QVERIFY(ring->hasBackground());
    QCOMPARE(ring->value(), 42);
    QCOMPARE(ring->size(), QSize(152, 152));
    QVERIFY(qAbs(ring->mapTo(&dialog, ring->rect().center()).x() - dialog.width() / 2) <= 1);
    dialog.setProgress(150);
    QCOMPARE(ring->value(), 100);
    dialog.setProgress(42);
    const QImage shot = dialog.grab().toImage();
    QVERIFY(shot.save(QCoreApplication::applicationDirPath() + QStringLiteral("/firmwareupdatedialog-progress.png")));
}

void tst_FirmwareUpdateDialog::resultPages()
{
    FirmwareUpdateDialog dialog;
    dialog.setDeviceName(QStringLiteral("Turnlet"));
    dialog.setNewVersion(QStringLiteral("2.0"));
    QCOMPARE(dialog.headline(), QStringLiteral("Turnlet 有新版本固件可更新"));
    QCOMPARE(dialog.versionText(), QStringLiteral("Version: 2.0"));
    dialog.show();
    dialog.setSuccess();
    QCOMPARE(dialog.resultTitle(), QStringLiteral("升级成功"));
    QVERIFY(dialog.resultMessage().isEmpty());
    dialog.setFailure(QString());
    QCOMPARE(dialog.stage(), FirmwareUpdateDialog::Failure);
    QCOMPARE(dialog.resultTitle(), QStringLiteral("升级失败"));
    QCOMPARE(dialog.resultMessage(), QStringLiteral("当前固件无法完成升级,请重新尝试；"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    clickNamed(&dialog, "resultButton");
    QCOMPARE(accepted.count(), 1);
}

QTEST_MAIN(tst_FirmwareUpdateDialog)
#include "tst_firmwareupdatedialog.moc"
