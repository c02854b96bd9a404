// The settings window's screen-saver dialog: a picture cropped to one 1220 x 708 file, an
// unreadable picture never enabling Save, and a failed save keeping the dialog open.
#include "settingsscreensaverdialog.h"

#include "imagelabel.h"
#include "settingsslider.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class TstSettingsScreenSaverDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cropToOneScreenImage();
    void unreadablePictureKeepsSaveDisabled();
    void failedSaveKeepsDialogOpen();
    void cancelledChooserChangesNothing();

private:
    QTemporaryDir m_dir;
    QString m_fixture;
};

void TstSettingsScreenSaverDialog::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Twice the screen in both directions: red on the left half, blue on the right.
    QImage picture(2440, 1416, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    m_fixture = m_dir.filePath("fixture.png");
    QVERIFY(picture.save(m_fixture));
}

void TstSettingsScreenSaverDialog::cropToOneScreenImage()
{
    SettingsScreenSaverDialog dialog;
    dialog.setDeviceSerial("DECK0000000000001");
    dialog.setFilePicker([this](QWidget *, const QString &, const QString &, const QString &) { return m_fixture; });
    auto *save = dialog.findChild<QPushButton *>("ssSave");
    auto *slider = dialog.findChild<SettingsSlider *>();
    QVERIFY(!save->isEnabled());
    QCOMPARE(slider->value(), 5);
    dialog.chooseImage();
    QVERIFY(save->isEnabled());
    QCOMPARE(slider->value(), 100);  // loading reports zoom 1

    // At half zoom the picture covers the middle of the screen; the rest is the fill.
    emit slider->valueChanged(50);
    const QString folder = dialog.findChild<ImageLabel *>()->screenFilesFolder();
    QFile::remove(folder + "/stale.png");
    save->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString saved = dialog.savedImagePath();
    QVERIFY(!saved.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(saved).fileName()});
    const QImage image(saved);
    QCOMPARE(image.size(), QSize(1220, 708));
    const QRgb fill = qRgb(0x30, 0x30, 0x30);
    QCOMPARE(image.pixel(5, 5), fill);
    QCOMPARE(image.pixel(1214, 702), fill);
    QCOMPARE(image.pixel(610 - 200, 354), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(610 + 200, 354), qRgb(0, 0, 255));

    // At full zoom the picture fills the screen exactly.
    SettingsScreenSaverDialog full;
    full.setFilePicker([this](QWidget *, const QString &, const QString &, const QString &) { return m_fixture; });
    full.chooseImage();
    full.findChild<QPushButton *>("ssSave")->click();
    const QImage whole(full.savedImagePath());
    QCOMPARE(whole.size(), QSize(1220, 708));
    // The crop frame is a little taller than the screen's proportion, so the width decides.
    for (const QPoint p : {QPoint(4, 354), QPoint(600, 354)})
        QCOMPARE(whole.pixel(p), qRgb(255, 0, 0));
    for (const QPoint p : {QPoint(1215, 354), QPoint(620, 354)})
        QCOMPARE(whole.pixel(p), qRgb(0, 0, 255));
}

void TstSettingsScreenSaverDialog::unreadablePictureKeepsSaveDisabled()
{
    const QString bad = m_dir.filePath("x.png");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    SettingsScreenSaverDialog dialog;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read"));
    QVERIFY(!dialog.loadImage(bad));
    QVERIFY(!dialog.findChild<QPushButton *>("ssSave")->isEnabled());
    QVERIFY(!dialog.findChild<SettingsSlider *>()->isEnabled());
    const auto toastShown = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "screenSaverToast" && w->isVisible())
                return true;
        return false;
    };
    QTRY_VERIFY(toastShown());
    dialog.saveImage();
    QVERIFY(dialog.savedImagePath().isEmpty());
    QCOMPARE(dialog.result(), 0);

    // A readable picture loaded before stays after a bad one.
    QVERIFY(dialog.loadImage(m_fixture));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read"));
    QVERIFY(!dialog.loadImage(bad));
    QVERIFY(dialog.findChild<QPushButton *>("ssSave")->isEnabled());
}

void TstSettingsScreenSaverDialog::failedSaveKeepsDialogOpen()
{
    SettingsScreenSaverDialog dialog;
    dialog.setDeviceSerial("BLOCKED");
    const QString folder = dialog.findChild<ImageLabel *>()->screenFilesFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).path());
    QFile blocker(folder);  // a file where the folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(dialog.loadImage(m_fixture));
    dialog.show();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to create screen saver path"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be saved"));
    dialog.findChild<QPushButton *>("ssSave")->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.savedImagePath().isEmpty());
    QCOMPARE(dialog.result(), 0);
    QFile::remove(folder);
}

void TstSettingsScreenSaverDialog::cancelledChooserChangesNothing()
{
    SettingsScreenSaverDialog dialog;
    QString answer = m_fixture;
    dialog.setFilePicker([&answer](QWidget *, const QString &, const QString &, const QString &) { return answer; });
    dialog.findChild<QPushButton *>("ssPill", Qt::FindDirectChildrenOnly);
    dialog.chooseImage();
    auto *keys = dialog.findChild<QToolButton *>("ssTool");
    keys->toggle();  // hide the key grid
    answer.clear();
    dialog.chooseImage();
    QVERIFY(dialog.findChild<QPushButton *>("ssSave")->isEnabled());
    QVERIFY(!keys->isChecked());
    // Back rejects.
    for (QPushButton *pill : dialog.findChildren<QPushButton *>("ssPill")) {
        if (pill != dialog.findChildren<QPushButton *>("ssPill").last()) {
            pill->click();
            break;
        }
    }
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.savedImagePath().isEmpty());
}

QTEST_MAIN(TstSettingsScreenSaverDialog)
#include "tst_settingsscreensaverdialog.moc"
