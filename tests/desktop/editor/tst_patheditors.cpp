/*
 * Drives the open and close editors with real files in a temporary folder and checks what reaches
 * the action. Paths come in by typing and leaving the field, by the drop signal or through a
 * replaced file chooser, and the tests read back the stored path, title and image requests. The
 * files are made once, and the current directory is moved to their folder so that a relative path
 * has a fixed meaning.
 */
#include "customlineedit.h"
#include "editortestitems.h"
#include "systemcloseeditor.h"
#include "systemopeneditor.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kClose = QStringLiteral("com.tavelo.tavelodeck.system.close");

// Leaves the field the way a user does: the editor sees the focus go.
void leaveField(QLineEdit* field, const QString& text)
{
    // setText alone does not count as finished editing. The focus event is sent straight to the
    // field, so no window has to be shown or active.
    field->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}
} // namespace

// The open and close editors: what loading, a typed, dropped or chosen path, and the force-quit
// box write into the action.
class tst_PathEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void openApply_data();
    void openApply();
    void openLoadsWithoutWriting();
    void letterCaseIsAPath_data();
    void letterCaseIsAPath();
    void chooserAppliesFirstOrNothing();
    void largeGifRefusedByOpenOnly();
    void closeImageRules();
    void closeForceQuit();

private:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void tst_PathEditors::initTestCase()
{
    // Sends the standard locations for settings and data to test folders, away from the user's
    // own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QImage picture(300, 200, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file("Picture.png")));
    QFile tool(file("Tool.bin"));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n");
    tool.close();
    // The executable bit makes the file a program; its content and suffix do not.
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QDir(m_dir.path()).mkpath("Folder.app/sub"));
    QFile shortcut(file("Link.URL"));
    QVERIFY(shortcut.open(QIODevice::WriteOnly));
    // The shortcut names the picture as its icon, which is why the shortcut row expects a new key
    // image.
    shortcut.write(QStringLiteral("[InternetShortcut]\nURL=https://example.org/\nIconFile=%1\n")
                       .arg(file("Picture.png"))
                       .toUtf8());
    shortcut.close();
    // A link whose name differs from its target's, so a stored path shows whether the link was
    // kept or resolved.
    QVERIFY(QFile::link(file("Folder.app"), file("Editor.app")));
    // Larger than any key animation may be.
    QFile gif(file("Big.GIF"));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    // Six bytes of signature and 400 * 1024 zeros make 409606 bytes. The file is refused for its
    // size, as it holds no picture data.
    gif.write(QByteArray("GIF89a") + QByteArray(400 * 1024, '\0'));
    gif.close();
    // The "relative folder" row is resolved against this directory.
    QDir::setCurrent(m_dir.path());
}

void tst_PathEditors::openApply_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("path");   // stored "Path"; empty: nothing written
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("image");      // the key image changes: 1 yes, 0 no, -1 as the desktop gives it

    // The blanks outside and the quotes are both stripped before the path is stored.
    QTest::newRow("quoted, with blanks") << QString(" \"%1\" ").arg(file("Picture.png")) << file("Picture.png")
                                         << "Picture" << 1;
    QTest::newRow("relative folder") << "Folder.app/sub" << file("Folder.app/sub") << "sub" << -1;
    QTest::newRow("shortcut, any letter case") << file("Link.URL") << file("Link.URL") << "Link" << 1;
    QTest::newRow("executable") << file("Tool.bin") << file("Tool.bin") << "Tool" << -1;
    // A path that does not exist is stored all the same. The title ends at the first dot, so
    // "Some.Thing.app" gives "Some", and no image is requested.
    QTest::newRow("path to nothing") << "/nowhere/Some.Thing.app" << "/nowhere/Some.Thing.app" << "Some" << 0;
    // Emptying the field is no new target: the stored path stays while the field itself remains
    // empty.
    QTest::newRow("emptied field") << "" << "" << "" << 0;
}

void tst_PathEditors::openApply()
{
    QFETCH(QString, typed);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(int, image);

    const QString stored = QStringLiteral("/Applications/Old.app");
    const auto item = editorItem(kOpen, {{"Path", stored}});
    SystemOpenEditor editor;
    editor.setProfile(item);
    // Both recorders start after binding, so they hold just what leaving the field causes.
    ParamWrites writes(item);
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    auto* field = editor.findChild<CustomLineEdit*>("file_path");
    QVERIFY(field);
    leaveField(field, typed);

    if (path.isEmpty()) {
        QCOMPARE(writes.count(), 0);
        QCOMPARE(item->m_actionParam.value("Path").toString(), stored);
        QCOMPARE(field->text(), QString());
        return;
    }
    QCOMPARE(item->m_actionParam.value("Path").toString(), path);
    QCOMPARE(field->text(), path);
    QCOMPARE(item->m_viewParam.first().toObject().value("Text").toString(), title);
    QCOMPARE(editor.getTitle(), title);
    // Rows with -1 skip this check, since the image then depends on the icons of the desktop in
    // use.
    if (image >= 0)
        QCOMPARE(!icons.isEmpty(), image == 1);
    // A second focus loss without a change applies nothing again.
    const int before = writes.count();
    leaveField(field, field->text());
    QCOMPARE(writes.count(), before);
}

void tst_PathEditors::openLoadsWithoutWriting()
{
    // Here the recorder is attached before binding, because binding itself must not write.
    const auto item = editorItem(kOpen, {{"Path", "/usr/bin/env"}});
    ParamWrites writes(item);
    SystemOpenEditor editor;
    editor.setProfile(item);
    QCOMPARE(editor.findChild<CustomLineEdit*>("file_path")->text(), QString("/usr/bin/env"));
    QCOMPARE(editor.findChild<QToolButton*>("open_exe")->toolTip(), QString("选择文件…"));
    QCOMPARE(writes.count(), 0);

    // Without an action only the editor's own widgets change.
    SystemOpenEditor unbound;
    QString path = file("Picture.png");
    unbound.update(path);
    QCOMPARE(unbound.findChild<CustomLineEdit*>("file_path")->text(), path);
}

void tst_PathEditors::letterCaseIsAPath_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("open") << kOpen;
    QTest::newRow("close") << kClose;
}

void tst_PathEditors::letterCaseIsAPath()
{
    // File names are case-sensitive here: a path typed in other letter case is another file.
    QFETCH(QString, action);
    // The stored and the typed path differ in letter case alone. A comparison that ignores case
    // would see no change and keep the old one.
    const auto item = editorItem(action, {{"Path", "/opt/Apps/Player"}});
    std::unique_ptr<BaseEditor> editor;
    if (action == kOpen)
        editor = std::make_unique<SystemOpenEditor>();
    else
        editor = std::make_unique<SystemCloseEditor>();
    editor->setProfile(item);
    leaveField(editor->findChild<CustomLineEdit*>("file_path"), "/opt/apps/player");
    QCOMPARE(item->m_actionParam.value("Path").toString(), QString("/opt/apps/player"));
}

void tst_PathEditors::chooserAppliesFirstOrNothing()
{
    // The folder of a chosen program is where the next chooser starts: forgotten again after, so
    // that a run finds nothing chosen before it.
    const auto forget = qScopeGuard([] {
        QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove(QStringLiteral("FileChooser/LastFolder/program"));
    });
    const auto item = editorItem(kOpen);
    SystemOpenEditor editor;
    editor.setProfile(item);
    QString folder;
    QStringList answer;
    // Replaces the file dialog. It notes the start folder and hands the answer out just when
    // DontResolveSymlinks is set, so an editor that drops this option gets nothing and the later
    // path check fails.
    editor.setFileChooser([&](QWidget*, const QString& title, const QString& start, const QString&,
                              QFileDialog::Options options) {
        folder = start;
        Q_UNUSED(title);
        if (!options.testFlag(QFileDialog::DontResolveSymlinks))
            return QStringList();
        return answer;
    });
    ParamWrites writes(item);
    // The answer is still empty, as after a cancelled dialog: the start folder is recorded and
    // nothing is written.
    editor.findChild<QToolButton*>("open_exe")->click();
    QCOMPARE(folder, QString("/usr/share/applications"));
    QCOMPARE(writes.count(), 0);

    // Two files are returned, and the check below expects the first one to be applied.
    answer = {file("Editor.app"), file("Picture.png")};
    editor.findChild<QToolButton*>("open_exe")->click();
    // A link is applied as it is, not resolved.
    QCOMPARE(item->m_actionParam.value("Path").toString(), file("Editor.app"));

    // An editor closed while its dialog was open applies nothing.
    auto* closing = new SystemOpenEditor;
    const auto other = editorItem(kOpen);
    closing->setProfile(other);
    // Deletes the editor from inside its own chooser and still returns a path. OpenFile therefore
    // has to notice that its editor is gone before it touches a member or the action.
    closing->setFileChooser([closing](QWidget*, const QString&, const QString&, const QString&, QFileDialog::Options) {
        delete closing;
        return QStringList{QStringLiteral("/usr/bin/env")};
    });
    closing->OpenFile();
    // The action is held by the test and outlives the editor, so it can still be read here.
    QVERIFY(!other->m_actionParam.contains("Path"));
}

void tst_PathEditors::largeGifRefusedByOpenOnly()
{
    // The open editor refuses it (with the frame's notice) and changes nothing.
    const auto item = editorItem(kOpen, {{"Path", "/old/Keep.app"}});
    SystemOpenEditor open;
    open.setProfile(item);
    ParamWrites writes(item);
    // Emitting the field's drop signal replaces a real drag, with the path as second argument.
    emit open.findChild<CustomLineEdit*>("file_path")->dragSignals(QString(), file("Big.GIF"));
    QCOMPARE(writes.count(), 0);
    QCOMPARE(item->m_actionParam.value("Path").toString(), QString("/old/Keep.app"));
    // The field keeps the old path too, so it does not show a file that was refused.
    QCOMPARE(open.findChild<CustomLineEdit*>("file_path")->text(), QString("/old/Keep.app"));

    // The close editor takes it.
    const auto closing = editorItem(kClose);
    SystemCloseEditor close;
    close.setProfile(closing);
    emit close.findChild<CustomLineEdit*>("file_path")->dragSignals(QString(), file("Big.GIF"));
    QCOMPARE(closing->m_actionParam.value("Path").toString(), file("Big.GIF"));
}

void tst_PathEditors::closeImageRules()
{
    const auto item = editorItem(kClose, {{"Path", "/old"}});
    SystemCloseEditor editor;
    editor.setProfile(item);
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    auto* field = editor.findChild<CustomLineEdit*>("file_path");

    // A link stores its target, keeps the name the user gave as title, and no image.
    emit field->dragSignals(QString(), file("Editor.app"));
    // "Editor.app" links to "Folder.app": the path is the target's, while the title comes from the
    // link's name. The open editor in the chooser test stores the link itself.
    QCOMPARE(item->m_actionParam.value("Path").toString(), file("Folder.app"));
    QCOMPARE(item->m_viewParam.first().toObject().value("Text").toString(), QString("Editor"));
    QCOMPARE(field->text(), file("Folder.app"));
    QVERIFY(icons.isEmpty());

    // Any other file is its own image source: a picture becomes the key image.
    emit field->dragSignals(QString(), file("Picture.png"));
    QCOMPARE(item->m_actionParam.value("Path").toString(), file("Picture.png"));
    // The spy has run since before the link was dropped, so a count of 1 belongs to the picture
    // alone.
    QCOMPARE(icons.count(), 1);
}

void tst_PathEditors::closeForceQuit()
{
    const auto fresh = editorItem(kClose);
    SystemCloseEditor editor;
    // Attached before binding, to show that displaying the default does not store it.
    ParamWrites writes(fresh);
    editor.setProfile(fresh);
    auto* box = editor.findChild<QCheckBox*>("force_kill");
    // With no "Kill" stored the box is checked, and the key stays absent until the user clicks.
    QVERIFY(box->isChecked());
    QCOMPARE(writes.count(), 0);
    QVERIFY(!fresh->m_actionParam.contains("Kill"));
    box->click();
    QCOMPARE(fresh->m_actionParam.value("Kill"), QJsonValue(false));

    // A stored false has to win over the checked default when an editor is opened later.
    const auto stored = editorItem(kClose, {{"Kill", false}});
    SystemCloseEditor second;
    second.setProfile(stored);
    QVERIFY(!second.findChild<QCheckBox*>("force_kill")->isChecked());
}

QTEST_MAIN(tst_PathEditors)
#include "tst_patheditors.moc"
