/*
 * Drives the screen saver dialog through picking, zooming, saving and cancelling without a user. A
 * replaced modal runner answers nested dialogs at once and notes the notices, and a replaced file
 * picker supplies the path. Pictures and saved crops live in two temporary folders shared by all
 * tests, so files left by one test are seen by the next, and Qt Test runs them in declaration
 * order.
 */
#include "confirmdialogimpl.h"
#include "imagelabel.h"
#include "modaldialogrunner.h"
#include "screensaverdlg.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

ScreenSaverParam deckScreen()
{
    return ScreenSaverParam{1, 1220, 708, 0, 0, 0, 0, 60, 60, 196, 196, 3, 5};
}

} // namespace

class TestScreenSaverDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_data.isValid() && m_pictures.isValid());
        // Set before any dialog exists, so that saved files land in the temporary folder and not
        // in the user's data.
        qputenv("XDG_DATA_HOME", (m_data.path() + QStringLiteral("/share")).toLocal8Bit());
        // Exactly twice the 1220 by 708 given in deckScreen(), so the picture has the same
        // proportions.
        QImage picture(2440, 1416, QImage::Format_RGB32);
        picture.fill(QColor(0x20, 0x90, 0xd0));
        QVERIFY(picture.save(picturePath()));
        // Has a picture's extension but not its content, so choosing it gets as far as decoding
        // and fails there.
        QFile junk(m_pictures.filePath(QStringLiteral("x.png")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
    }

    void init()
    {
        m_notices.clear();
        // Without this, a notice would wait for a click and block the test. Every dialog is
        // answered with Accepted, but only confirmation dialogs are recorded.
        ModalDialogRunner::setRunner([this](QDialog* dialog) {
            if (auto* notice = qobject_cast<ConfirmDialogImpl*>(dialog))
                m_notices << notice->objectName();
            return int(QDialog::Accepted);
        });
    }
    void cleanup() { ModalDialogRunner::setRunner({}); }

    void choosingPicturesEnablesTheTools()
    {
        ScreenSaverDlg dlg(nullptr);
        dlg.setScreenSaverParam(deckScreen());
        dlg.resize(800, 680);
        dlg.show();
        auto* setImage = dlg.findChild<QPushButton*>(QStringLiteral("setImageButton"));
        auto* toolBar = dlg.findChild<QWidget*>(QStringLiteral("toolBar"));
        auto* slider = dlg.findChild<QSlider*>(QStringLiteral("zoomSlider"));
        QVERIFY(setImage && toolBar && slider);
        QVERIFY(!setImage->isEnabled() && !toolBar->isEnabled());

        QString answer;
        // answer is captured by reference, so each later assignment decides what the next
        // slotSelectImage() receives.
        dlg.setFilePicker([&answer](QWidget*, const QString&, const QString&, const QString&) { return answer; });

        // Cancelled chooser, then an unreadable file: nothing changes, the second is reported.
        dlg.slotSelectImage();
        QVERIFY(!setImage->isEnabled());
        answer = m_pictures.filePath(QStringLiteral("x.png"));
        dlg.slotSelectImage();
        QVERIFY(!setImage->isEnabled() && !toolBar->isEnabled());
        QCOMPARE(m_notices.size(), 1);

        answer = picturePath();
        dlg.slotSelectImage();
        QVERIFY(setImage->isEnabled() && toolBar->isEnabled());
        QCOMPARE(slider->value(), 100);

        // The slider counts in percent and the label in factors: 5 becomes 0.05 and 300 becomes
        // 3.0.
        slider->setValue(5);
        QCOMPARE(dlg.imageLabel()->zoom(), 0.05);
        slider->setValue(300);
        QCOMPARE(dlg.imageLabel()->zoom(), 3.0);
        dlg.findChild<QPushButton*>(QStringLiteral("resetImage"))->click();
        QCOMPARE(slider->value(), 100);

        // Hiding the grid before the next picture keeps it hidden; a cancelled chooser and an
        // unreadable file keep the loaded picture usable.
        dlg.findChild<QPushButton*>(QStringLiteral("hideKey"))->click();
        dlg.slotSelectImage();
        QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("dispKey"))->isVisible());
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("hideKey"))->isVisible());
        answer.clear();
        dlg.slotSelectImage();
        answer = m_pictures.filePath(QStringLiteral("x.png"));
        dlg.slotSelectImage();
        QVERIFY(setImage->isEnabled());
    }

    void setImageSavesOneFileAndAccepts()
    {
        ScreenSaverDlg dlg(nullptr);
        dlg.setScreenSaverParam(deckScreen());
        dlg.resize(800, 680);
        dlg.show();
        dlg.setFilePicker([this](QWidget*, const QString&, const QString&, const QString&) { return picturePath(); });
        dlg.slotSelectImage();
        dlg.findChild<QPushButton*>(QStringLiteral("setImageButton"))->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const QString saved = dlg.getScreenSaverPath();
        QVERIFY(QFileInfo::exists(saved));
        // The count relies on order: no earlier test presses the set button, so the one file must
        // come from this save.
        QCOMPARE(QDir(QFileInfo(saved).absolutePath()).entryList(QDir::Files).size(), 1);
        QVERIFY(m_notices.isEmpty());
    }

    void failedSaveKeepsTheDialogOpen()
    {
        // A file where the crops' folder belongs makes saving fail.
        const QString root = m_data.path() + QStringLiteral("/share/Tavelo/TaveloDeck");
        // The preceding test left a real ScreenFiles folder here; it has to go before a plain file
        // can take its name.
        QDir(root).removeRecursively();
        QVERIFY(QDir().mkpath(root));
        QFile blocker(root + QStringLiteral("/ScreenFiles"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        ScreenSaverDlg dlg(nullptr);
        dlg.setScreenSaverParam(deckScreen());
        dlg.resize(800, 680);
        dlg.show();
        dlg.setFilePicker([this](QWidget*, const QString&, const QString&, const QString&) { return picturePath(); });
        dlg.slotSelectImage();
        dlg.findChild<QPushButton*>(QStringLiteral("setImageButton"))->click();
        // A failed save must not close the dialog or report a path, and it raises exactly one
        // notice.
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.getScreenSaverPath().isEmpty());
        QCOMPARE(m_notices.size(), 1);
        // Frees the name again, so that a later save could create the folder.
        QVERIFY(QFile::remove(blocker.fileName()));
    }

    void cancelRejects()
    {
        ScreenSaverDlg dlg(nullptr);
        dlg.show();
        dlg.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(dlg.getScreenSaverPath().isEmpty());
    }

private:
    QString picturePath() const { return m_pictures.filePath(QStringLiteral("wide.png")); }

    // Holds the saved crops, apart from the source pictures, so counting files is not disturbed by
    // them.
    QTemporaryDir m_data;
    QTemporaryDir m_pictures;
    // Object names of the notices raised in the current test; init() empties it.
    QStringList m_notices;
};

QTEST_MAIN(TestScreenSaverDlg)
#include "tst_screensaverdlg.moc"
