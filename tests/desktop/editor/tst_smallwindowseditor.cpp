#include "customicondialog.h"
#include "customlineedit.h"
#include "editortestfixture.h"
#include "editortestitems.h"
#include "itembeanprofilemanager.h"
#include "systemsmallwindowseditor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QImage>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kSmallWindow = QStringLiteral("com.tavelo.tavelodeck.smallwindow.window");

// The custom-icon dialog as the status-key editor drives it.
class FakeIconDialog : public CustomIconDialog
{
    Q_OBJECT
public:
    explicit FakeIconDialog(QWidget* parent) : CustomIconDialog(parent), window(new QDialog(parent)) {}
    ~FakeIconDialog() override { delete window.data(); }
    QDialog* dialog() const override { return window; }
    bool isHidden() const { return window->isHidden(); }
    void setType(int t) override { type = t; }
    void setImage(const QString& path) override { images.append(path); }
    void setGifProcessing(bool on) override { busy.append(on); }
    QPointer<QDialog> window;
    int type = -1;
    QStringList images;
    QList<bool> busy;
};

QStringList visibleModes(SystemSmallWindowsEditor& editor)
{
    QStringList names;
    for (QRadioButton* button : editor.findChildren<QRadioButton*>()) {
        if (button->objectName().startsWith("radio_") && !button->isHidden())
            names.append(button->objectName());
    }
    return names;
}
} // namespace

// The status-key editor: modes offered per model, what a click on a mode writes, the knob
// warning, and the background image.
class tst_SmallWindowsEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void modesPerModel_data();
    void modesPerModel();
    void bindingChecksWithoutWriting();
    void clickWritesModeAndRecordsOnce();
    void knobWarning();
    void background();

private:
    QTemporaryDir m_dir;
    EditorFixture m_fixture;
};

void tst_SmallWindowsEditor::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // The background case stores into a real page.
    m_fixture.setUp();
    QImage picture(600, 300, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(m_dir.filePath("wide.png")));
}

void tst_SmallWindowsEditor::cleanup()
{
    SystemSmallWindowsEditor::setIconDialogFactory({});
}

void tst_SmallWindowsEditor::modesPerModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("visible");
    const QStringList all = {"radio_time1", "radio_time2", "radio_time3", "radio_time4",
                             "radio_time5", "radio_cpu", "radio_img", "radio_knob"};
    QTest::newRow("Q310, 01") << "Q310" << "01" << QStringList{"radio_time1", "radio_cpu", "radio_img"};
    QTest::newRow("Q310H, other code") << "Q310H" << "02"
                                       << QStringList{"radio_time1", "radio_time2", "radio_time3", "radio_time4",
                                                      "radio_time5", "radio_cpu", "radio_img"};
    QTest::newRow("other model") << "Q310X" << "01" << all;
}

void tst_SmallWindowsEditor::modesPerModel()
{
    QFETCH(QString, model);
    QFETCH(QString, code);
    QFETCH(QStringList, visible);
    SystemSmallWindowsEditor editor;
    editor.updateUI(model, code);
    QCOMPARE(visibleModes(editor), visible);
    QCOMPARE(editor.shownChoice(), 1);
}

void tst_SmallWindowsEditor::bindingChecksWithoutWriting()
{
    // The knob mode is checked even where it is hidden; nothing is written.
    const auto item = editorItem(kSmallWindow, {{"SmallViewMode", 100}});
    ParamWrites writes(item);
    SystemSmallWindowsEditor editor;
    editor.updateUI("Q310", "01");
    editor.setProfile(item);
    QCOMPARE(editor.shownChoice(), 100);
    QCOMPARE(writes.count(), 0);

    // A change made elsewhere reaches the editor; so does the main window's own choice.
    item->updateActionParam(QStringLiteral("SmallViewMode"), 2, false);
    QCOMPARE(editor.shownChoice(), 2);
    QSignalSpy shown(&editor, &SystemSmallWindowsEditor::SignShowSmallWindows);
    editor.OnSetShowSmallWindows(203);
    QCOMPARE(editor.shownChoice(), 203);
    QVERIFY(shown.isEmpty());
    editor.OnSetShowSmallWindows(77);  // no such mode
    QCOMPARE(editor.shownChoice(), 203);

    // A text that is no number reads as the first mode.
    const auto odd = editorItem(kSmallWindow, {{"SmallViewMode", "x"}});
    SystemSmallWindowsEditor second;
    second.OnSetShowSmallWindows(0);
    second.setProfile(odd);
    QCOMPARE(second.shownChoice(), 1);
}

void tst_SmallWindowsEditor::clickWritesModeAndRecordsOnce()
{
    const auto item = editorItem(kSmallWindow);
    SystemSmallWindowsEditor editor;
    QList<int> recorded;
    editor.setModeRecorder([&](int mode) { recorded.append(mode); });
    editor.setProfile(item);
    QSignalSpy shown(&editor, &SystemSmallWindowsEditor::SignShowSmallWindows);
    ParamWrites writes(item);

    editor.findChild<QRadioButton*>("radio_cpu")->click();
    editor.findChild<QRadioButton*>("radio_cpu")->click();
    QCOMPARE(recorded, QList<int>{0});
    QCOMPARE(writes.count(), 2);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.last().at(0).toInt(), 0);
    QCOMPARE(item->m_actionParam.value("SmallViewMode").toInt(), 0);
    QCOMPARE(ItemBeanProfileManager::instance()->getSmallWindowPage("test-sn"), 0);
}

void tst_SmallWindowsEditor::knobWarning()
{
    const auto item = editorItem(kSmallWindow);
    SystemSmallWindowsEditor editor;
    editor.setModeRecorder({});
    editor.setProfile(item);
    QVERIFY(!editor.isKnobWarningShown());
    // No knob layout is configured for this key.
    editor.findChild<QRadioButton*>("radio_knob")->click();
    QVERIFY(editor.isKnobWarningShown());
    editor.findChild<QRadioButton*>("radio_img")->click();
    QVERIFY(!editor.isKnobWarningShown());
}

void tst_SmallWindowsEditor::background()
{
    QPointer<FakeIconDialog> dialog;
    SystemSmallWindowsEditor::setIconDialogFactory([&](QWidget* parent) -> CustomIconDialog* {
        dialog = new FakeIconDialog(parent);
        return dialog;
    });
    const auto item = m_fixture.place(kSmallWindow, {}, QJsonArray{QJsonObject{}});
    SystemSmallWindowsEditor editor;
    editor.setModeRecorder({});
    editor.setProfile(item);
    QVERIFY(editor.backgroundJson().isEmpty());
    editor.OnSetShowSmallWindows(202);
    QStringList answer{m_dir.filePath("missing.png")};
    editor.setFileChooser([&](QWidget*, const QString&, const QString&, const QString&, QFileDialog::Options) {
        return answer;
    });
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);

    // A file that is no image is ignored.
    editor.findChild<QToolButton*>("btn_Img")->click();
    QVERIFY(!dialog);

    // A picture goes through the icon dialog; its saved result is stored, and the mode shown
    // is stored with it while the action has none.
    answer = {m_dir.filePath("wide.png")};
    editor.findChild<QToolButton*>("btn_Img")->click();
    QVERIFY(dialog);
    QCOMPARE(dialog->type, 4);
    QCOMPARE(dialog->images, QStringList{m_dir.filePath("wide.png")});
    emit dialog->sigSaveImage(m_dir.filePath("wide.png"));
    QCOMPARE(icons.count(), 1);
    // The field shows the stored copy, which lives in the page.
    const QString stored = item->m_viewParam.first().toObject().value("Icon").toString();
    QVERIFY(QFileInfo::exists(stored));
    QVERIFY(stored != m_dir.filePath("wide.png"));
    QCOMPARE(editor.findChild<CustomLineEdit*>("file_path")->text(), stored);

    // A picture that cannot be stored is not left on show: the field keeps the stored one.
    editor.UpdateJsonForSmallWindow(m_dir.filePath("gone.png"));
    QCOMPARE(editor.backgroundJson(), stored);
    QCOMPARE(item->m_actionParam.value("SmallViewMode").toInt(), 202);

    // With a mode stored, a background leaves it alone.
    editor.OnSetShowSmallWindows(1);
    editor.UpdateJsonForSmallWindow(m_dir.filePath("wide.png"));
    QCOMPARE(item->m_actionParam.value("SmallViewMode").toInt(), 202);
    editor.UpdateJsonForSmallWindow(QString());
    QCOMPARE(icons.count(), 3);

    // A GIF, whatever the letter case of its suffix, is prepared first with the dialog busy; one
    // that cannot be prepared closes the dialog and stores nothing.
    answer = {m_dir.filePath("moving.GIF")};
    editor.findChild<QToolButton*>("btn_Img")->click();
    QCOMPARE(dialog->busy, QList<bool>{true});
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isHidden(), 10000);
    QCOMPARE(icons.count(), 3);

    // Nothing stored yet and a picture that cannot be stored: the field stays empty.
    const auto fresh = m_fixture.place(kSmallWindow, {}, QJsonArray{QJsonObject{}});
    SystemSmallWindowsEditor other;
    other.setModeRecorder({});
    other.setProfile(fresh);
    other.UpdateJsonForSmallWindow(m_dir.filePath("gone.png"));
    QVERIFY(fresh->m_viewParam.first().toObject().value("Icon").toString().isEmpty());
    QCOMPARE(other.backgroundJson(), QString());

    QCOMPARE(editor.gifRectSize(), QSize(460, 200));
    QCOMPARE(editor.gifSize(), 600);
    QCOMPARE(editor.AlignTitleWidth(500), -1);
}

QTEST_MAIN(tst_SmallWindowsEditor)
#include "tst_smallwindowseditor.moc"
