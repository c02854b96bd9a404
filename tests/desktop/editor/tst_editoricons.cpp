/*
 * Drives BaseEditor through the routes by which a key picture reaches it (library, file dialog,
 * recent list, dialog save, reset) and checks the profile item, the files, the settings and the
 * context's call log afterwards. A factory swaps the icon dialog for a recorder whose log the
 * tests compare; the last test leaves the factory out. The fixture is set up once for the whole
 * class, so pictures, copies and the remembered folder outlive the test that made them. Only the
 * call log and the dialog pointer are cleared between tests.
 */
#include "editortestfixture.h"
#include "giffixtures.h"

#include "baseeditor.h"
#include "customiconwidget.h"
#include "datapaths.h"
#include "loadingdialog.h"
#include "toastdialogimpl.h"

#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

namespace {
const QString kKey = QStringLiteral("com.test.plug.key");

// The custom-icon dialog as the frame drives it; save() plays the user's confirmation.
class RecordingIconDialog : public CustomIconDialog
{
    Q_OBJECT

public:
    explicit RecordingIconDialog(QWidget* parent) : CustomIconDialog(parent), window(new QDialog(parent)) {}
    // The window has the same parent as the recorder, so Qt may delete it first. The QPointer is
    // null by then and the delete does nothing.
    ~RecordingIconDialog() override { delete window.data(); }
    QDialog* dialog() const override { return window; }
    // Reads the real window, so it follows what the editor does to it. A QDialog starts out
    // hidden: true can also mean that it was never shown.
    bool isHidden() const { return window->isHidden(); }
    void setType(int type) override { calls << QStringLiteral("type %1").arg(type); }
    void setImage(const QString& path) override
    {
        // The full path is kept for exact comparison, while the log gets the bare file name, so
        // expected lists do not depend on the fixture's home folder.
        image = path;
        calls << QStringLiteral("image ") + QFileInfo(path).fileName();
    }
    // The bool is formatted as a number: true is logged as "busy 1", false as "busy 0".
    void setGifProcessing(bool busy) override { calls << QStringLiteral("busy %1").arg(busy); }
    // Announces the picture last handed to setImage(); before any such call that is an empty path.
    void save() { emit sigSaveImage(image); }

    QPointer<QDialog> window;
    QString image;
    // Calls in the order they arrived. The recorder never clears the list, so tests compare the
    // dialog's whole life, not just the last step.
    QStringList calls;
};

// An editor with other limits, or without key-sized copies.
class LimitedEditor : public BaseEditor
{
public:
    // In kilobytes: 300 is the 307200 bytes (300 x 1024) that gifPrepared() checks against.
    // gifBeyondLimits() lowers it to 1 so that preparation must fail.
    int sizeKb = 300;
    bool scaled = true;
    int gifSize() const override { return sizeKb; }
    // An empty result means "no scaled copy", and the editor then falls back to the file it was
    // given.
    QString scaledImg(const QString& path) const override { return scaled ? BaseEditor::scaledImg(path) : QString(); }
};

// Creates missing folders and returns the path, so a call can stand directly as an argument. The
// format is named explicitly, so the suffix in the path does not matter.
QString writePng(const QString& path, const QSize& size = QSize(40, 40), QColor colour = Qt::red)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

// Writes the bytes as they are, whatever the suffix claims, which lets tests put plain text behind
// a picture's name. The file is closed when the function returns, so the caller can read it at
// once.
QString writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return path;
}

// Reads the stored start folder through a QSettings of its own, independent of any editor. A
// missing entry gives an empty string.
QString openKeyIconPath()
{
    return QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).value("OpenKeyIconPath").toString();
}
}  // namespace

// Where a key image comes from and where it ends up: the custom-icon dialog, GIF preparation,
// the "user_" copy and the remembered folders.
class tst_EditorIcons : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, then the test functions in declaration order, with init()
    // before each function and again before each data row.
    void initTestCase();
    void init();

    void userFileIsCopiedIntoData();
    void libraryImageThroughKeySizedCopy();
    void gifFromLibraryStoredUnchanged();
    void folderMemory();
    void recentImageLeavesFolders();
    void droppedAndFileDialogChoices();
    void notAnImage();
    void gifPrepared_data();
    void gifPrepared();
    void gifBeyondLimits();
    void gifBombRefusedWhereChosen();
    void gifLimits_data();
    void gifLimits();
    void resetForgetsRecentImage();
    void applicationDialogRoundTrip();

private:
    // An editor bound to a fresh action, with a recording dialog.
    template <typename Editor = BaseEditor>
    std::unique_ptr<Editor> editorFor(const QSharedPointer<ItemBeanProfile>& item)
    {
        auto editor = std::make_unique<Editor>();
        // The factory runs only when the editor asks for its dialog, so an m_dialog that is still
        // null after an operation shows that no dialog was wanted.
        editor->setCustomIconDialogFactory([this](QWidget* parent) {
            m_dialog = new RecordingIconDialog(parent);
            return m_dialog.data();
        });
        editor->setProfile(item);
        return editor;
    }

    EditorFixture m_fixture;
    QString m_user;  // the user's own pictures, outside the application's data
    // Only observes the dialog: it turns null by itself when the dialog is destroyed, and setting
    // it to null deletes nothing.
    QPointer<RecordingIconDialog> m_dialog;
};

void tst_EditorIcons::initTestCase()
{
    m_fixture.setUp();
    m_fixture.tree.actions.insert(kKey, {});
    m_user = m_fixture.home.path() + QStringLiteral("/Pictures");
    // The tests tell stored copies from the user's files by their folder, which works only while
    // the data root lies outside m_user.
    QVERIFY(!DataPaths::dataRoot().startsWith(m_user));
}

// The add and remove calls of the previous test would otherwise count in the next one's
// comparisons. Files and settings are left as they are.
void tst_EditorIcons::init()
{
    m_fixture.context.calls.clear();
    m_dialog = nullptr;
}

void tst_EditorIcons::userFileIsCopiedIntoData()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    auto editor = editorFor<LimitedEditor>(item);
    editor->scaled = false;  // no key-sized copy: the user's file itself is the source
    const QString picture = writePng(m_user + QStringLiteral("/cat.png"));

    editor->updateIconFromCustom(picture);
    // dataRoot() is joined without a separator, so it has to end in a slash. The copy takes the
    // source's name with the prefix: cat.png becomes Images/user_cat.png.
    const QString copy = DataPaths::dataRoot() + QStringLiteral("Images/user_cat.png");
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(picture));
    QVERIFY(!QFileInfo::exists(m_user + QStringLiteral("/user_cat.png")));
    QVERIFY(!item->isDefaultIcon(0));
    // Comparing the whole list proves exactly one "add" and no "remove". The path is asked from
    // the item, so the check does not depend on how the stored file is named.
    QCOMPARE(m_fixture.context.calls, QStringList{QStringLiteral("add ") + item->getDefaultIconPath(0)});
}

void tst_EditorIcons::libraryImageThroughKeySizedCopy()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    auto editor = editorFor(item);
    QSignalSpy deck(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    // A picture of each run's own: the copies earlier functions, and earlier runs of this one,
    // made stay in the folder, and a picture copied before is not copied again.
    static int runs = 0;
    const QString library = writePng(m_fixture.home.path() + QStringLiteral("/library/pack/star-%1.png").arg(++runs), QSize(63 + runs, 64));
    // Lists the key-sized copies in the data folder by their name pattern. Taken before and after
    // the pick, the difference is what the pick added.
    const auto keySized = [] {
        return QDir(DataPaths::dataRoot() + QStringLiteral("Images")).entryList({QStringLiteral("user_*_196x196.png")}, QDir::Files);
    };
    const QStringList before = keySized();

    editor->OnImageFileSelect(library);
    QVERIFY(!m_dialog);  // library icons skip the dialog
    QVERIFY(QFileInfo::exists(library));
    QStringList copies = keySized();
    for (const QString& old : before)
        copies.removeOne(old);
    QCOMPARE(copies.size(), 1);
    // The source is far smaller than 196 pixels a side, so this size shows that the copy was
    // rescaled and not just duplicated.
    QCOMPARE(QImage(DataPaths::dataRoot() + QStringLiteral("Images/") + copies.first()).size(), QSize(196, 196));
    QCOMPARE(deck.size(), 1);
    QCOMPARE(m_fixture.context.calls.size(), 1);
    // The selection still names the library file, not the copy made from it.
    QCOMPARE(editor->selectedImagePath(), library);
    QCOMPARE(editor->recentlyImagesPath(), QFileInfo(library).absolutePath());
    QCOMPARE(openKeyIconPath(), QFileInfo(library).absolutePath());
}

void tst_EditorIcons::gifFromLibraryStoredUnchanged()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    auto editor = editorFor(item);
    // At 600 x 600 this GIF is over the 299-pixel limit that a GIF from the user's folders is
    // brought down to; from the library it must be taken without that step.
    const QString gif = writeFile(m_fixture.home.path() + QStringLiteral("/library/anim.gif"),
                                  GifFixture::write(600, 600, {GifFixture::solid(600, 600, GifFixture::Green)}));
    editor->OnImageFileSelect(gif);
    QVERIFY(!m_dialog);
    QVERIFY(!item->isDefaultIcon(0));
    // A prepared GIF from another test may lie at this path, so its existence alone says nothing;
    // a different file size shows that it was not made from this one.
    QVERIFY(!QFileInfo::exists(BaseEditor::preparedGifPath()) || QFileInfo(BaseEditor::preparedGifPath()).size() != QFileInfo(gif).size());
    QVERIFY(QDir(m_fixture.home.path() + QStringLiteral("/library")).entryList({"user_*"}).isEmpty());
}

void tst_EditorIcons::folderMemory()
{
    auto editor = editorFor(m_fixture.place(kKey));
    // The two folder names differ only in letter case, so a case-insensitive file system treats
    // them as one folder.
    const QString upper = writePng(m_user + QStringLiteral("/Shots/a.png"));
    const QString lower = writePng(m_user + QStringLiteral("/shots/b.png"));
    editor->onUpdateIcon(upper, false);
    QCOMPARE(editor->recentlyImagesPath(), QFileInfo(upper).absolutePath());
    QCOMPARE(openKeyIconPath(), QFileInfo(upper).absolutePath());
    QCOMPARE(m_dialog->image, upper);
    // The same folder in other letter cases: remembered once, but the start folder follows exactly.
    editor->onUpdateIcon(lower, false);
    QCOMPARE(editor->recentlyImagesPath(), QFileInfo(upper).absolutePath());
    QCOMPARE(openKeyIconPath(), QFileInfo(lower).absolutePath());
    QCOMPARE(m_dialog->image, lower);
    // Both picks stand in one log, so the second reused the first one's dialog: a new recorder
    // would have replaced m_dialog and started with an empty list.
    QCOMPARE(m_dialog->calls, (QStringList{"type 2", "image a.png", "type 2", "image b.png"}));

    // Saving in the dialog stores the picture as the icon.
    QSharedPointer<ItemBeanProfile> item = editor->getProfile();
    m_dialog->save();
    QVERIFY(!item->isDefaultIcon(0));
    QVERIFY(QFileInfo::exists(lower));
}

void tst_EditorIcons::recentImageLeavesFolders()
{
    auto editor = editorFor(m_fixture.place(kKey));
    // Read from the current state and not assumed to be empty, as earlier tests leave a remembered
    // folder behind.
    const QString before = editor->recentlyImagesPath();
    const QString start = openKeyIconPath();
    const QString recent = writePng(m_fixture.home.path() + QStringLiteral("/recent/r.png"));
    editor->onApplyRecentIcon(recent);
    QCOMPARE(m_dialog->image, recent);
    QCOMPARE(editor->recentlyImagesPath(), before);
    QCOMPARE(openKeyIconPath(), start);

    // Without an action, or without a path, nothing opens.
    BaseEditor unbound;
    // This editor is built without editorFor(), so its factory reports through a flag of its own
    // and leaves m_dialog alone.
    bool made = false;
    unbound.setCustomIconDialogFactory([&made](QWidget* parent) {
        made = true;
        return new RecordingIconDialog(parent);
    });
    unbound.onApplyRecentIcon(recent);
    // The first half of the test left a dialog here. Without clearing the pointer, the null check
    // at the end could not speak for the second editor.
    m_dialog = nullptr;
    auto bound = editorFor(m_fixture.place(kKey));
    bound->onApplyRecentIcon(QString());
    QVERIFY(!made);
    QVERIFY(!m_dialog);
}

void tst_EditorIcons::droppedAndFileDialogChoices()
{
    auto editor = editorFor(m_fixture.place(kKey));
    QSignalSpy library(editor.get(), &BaseEditor::sigIconLibraryWindowClicked);
    // The argument picks the source: true asks for the icon library by signal, false opens a file
    // dialog.
    editor->OnItemDoubleClickedPreview(true);
    QCOMPARE(library.size(), 1);

    // With no folder kept from an earlier picture, the dialog starts in the installed icon packs.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove("OpenKeyIconPath");
    QString packsFolder;
    // The answer is arranged before the double click, because the lines right after the click
    // already read what the callback saw.
    answerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        packsFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    editor->OnItemDoubleClickedPreview(false);
    // QDir::absolutePath() drops the trailing slash of "Icons/", which makes both sides
    // comparable.
    QCOMPARE(packsFolder, QDir(DataPaths::dataRoot() + QStringLiteral("Icons/")).absolutePath());

    // A cancelled file dialog changes nothing.
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue("OpenKeyIconPath", m_user);
    const QString start = openKeyIconPath();
    answerNextDialog<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    editor->OnItemDoubleClickedPreview(false);
    QVERIFY(!m_dialog);
    QCOMPARE(openKeyIconPath(), start);

    // A chosen file opens the dialog with it, from the remembered start folder.
    const QString picture = writePng(m_user + QStringLiteral("/chosen/c.png"));
    QString shownFolder;
    answerNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        // Typed, as the file list fills in the background.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(picture);
        // QFileDialog declares done() protected, so it is called through QDialog, where it is
        // public. Being virtual, it still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
    });
    editor->OnItemDoubleClickedPreview(false);
    QCOMPARE(shownFolder, QDir(start).absolutePath());
    QVERIFY(m_dialog);
    QCOMPARE(m_dialog->image, picture);
    // The start folder moves with the choice, from m_user to m_user/chosen.
    QCOMPARE(openKeyIconPath(), QFileInfo(picture).absolutePath());

    // A drop with the reset flag stores the file straight away.
    QSharedPointer<ItemBeanProfile> item = editor->getProfile();
    // With false, as in folderMemory(), the same call opens the dialog and waits for a save; with
    // true the item changes without one.
    editor->onUpdateIcon(picture, true);
    QVERIFY(!item->isDefaultIcon(0));
}

void tst_EditorIcons::notAnImage()
{
    auto editor = editorFor(m_fixture.place(kKey));
    const QString fake = writeFile(m_user + QStringLiteral("/fake.png"), "not a picture");
    // The suffix says PNG but the content is text, so the refusal has to come from looking into
    // the file. A real picture passed this way opens the dialog.
    editor->setSelectedIcon(fake, true);
    QVERIFY(!m_dialog);
    editor->updateIconFromCustom(m_user + QStringLiteral("/gone.png"));
    QVERIFY(editor->getProfile()->isDefaultIcon(0));
}

// asGif decides both which kind of file is written and which route is expected. The suffix is
// matched without regard to case, and only the last one counts: cat.gif.png is a PNG.
void tst_EditorIcons::gifPrepared_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asGif");

    QTest::newRow("gif") << "big.gif" << true;
    QTest::newRow("capital suffix") << "big.GIF" << true;
    QTest::newRow("png named like a gif") << "cat.gif.png" << false;
}

void tst_EditorIcons::gifPrepared()
{
    QFETCH(QString, name);
    QFETCH(bool, asGif);

    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    auto editor = editorFor(item);
    const QString path = m_user + QLatin1Char('/') + name;
    if (asGif)
        writeFile(path, GifFixture::write(600, 600, {GifFixture::solid(600, 600, GifFixture::Red),
                                                     GifFixture::solid(600, 600, GifFixture::Blue)}));
    else
        writePng(path);

    editor->setSelectedIcon(path, true);
    QVERIFY(m_dialog);
    // Other pictures go to the dialog directly: two log entries, and no loading dialog is ever
    // created.
    if (!asGif) {
        QCOMPARE(m_dialog->calls, (QStringList{"type 2", "image cat.gif.png"}));
        QVERIFY(!editor->loadingDialog());
        return;
    }
    // Busy while preparing, then the prepared copy from "temp/".
    QTRY_COMPARE_WITH_TIMEOUT(m_dialog->calls.size(), 4, 30000);
    QCOMPARE(m_dialog->calls, (QStringList{"type 2", "busy 1", "image " + QFileInfo(BaseEditor::preparedGifPath()).fileName(), "busy 0"}));
    QCOMPARE(m_dialog->image, BaseEditor::preparedGifPath());
    QVERIFY(!editor->loadingDialog()->isVisible());
    QImageReader reader(m_dialog->image);
    // The 600 x 600 source is scaled down to the largest allowed side, and both its frames, red
    // and blue, survive.
    QCOMPARE(reader.size(), QSize(299, 299));
    QCOMPARE(reader.imageCount(), 2);
    QVERIFY(QFileInfo(m_dialog->image).size() <= 307200);

    // Saving uses the prepared GIF as it is.
    QSignalSpy deck(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigUpdateProfileToDeckRequested);
    m_dialog->save();
    QVERIFY(!item->isDefaultIcon(0));
    QCOMPARE(deck.size(), 1);

    // A second preparation overwrites the same file.
    const QString small = writeFile(m_user + QStringLiteral("/small.gif"),
                                    GifFixture::write(50, 50, {GifFixture::solid(50, 50, GifFixture::Green)}));
    QCOMPARE(editor->prepareGifForUse(small), BaseEditor::preparedGifPath());
    // The frame count tells the new file from the old one at the same path: two frames before, one
    // now.
    QCOMPARE(QImageReader(BaseEditor::preparedGifPath()).imageCount(), 1);
}

void tst_EditorIcons::gifBeyondLimits()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    auto editor = editorFor<LimitedEditor>(item);
    editor->sizeKb = 1;
    // Noise hardly compresses, so this picture cannot be brought under the 1 KB set above.
    const QString noisy = writeFile(m_user + QStringLiteral("/noisy.gif"),
                                    GifFixture::write(200, 200, {GifFixture::noise(200, 200, 3)}));
    editor->setSelectedIcon(noisy, true);
    QVERIFY(m_dialog);
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->isHidden(), 30000);
    // The dialog opens and turns busy before the outcome is known. On failure it is hidden without
    // an image and without "busy 0".
    QCOMPARE(m_dialog->calls, (QStringList{"type 2", "busy 1"}));
    QVERIFY(item->isDefaultIcon(0));

    ToastDialogImpl* toast = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((toast = [] {
                                 for (QWidget* w : QApplication::topLevelWidgets())
                                     if (auto* t = qobject_cast<ToastDialogImpl*>(w); t && t->isVisible())
                                         return t;
                                 // The cast is needed because all return statements of the lambda
                                 // must have one type; a bare nullptr would not match the pointer
                                 // returned in the loop.
                                 return static_cast<ToastDialogImpl*>(nullptr);
                             }()),
                             10000);
    // The pixel limit is the usual 299, while the kilobyte figure follows the editor's gifSize(),
    // here 1.
    QVERIFY2(toast->getTitleLabel()->text().contains(QString("图片不符规格，请使用：≤299x299像素，≤1KB")),
             qPrintable(toast->getTitleLabel()->text()));
    QCOMPARE(toast->autoCloseTimer()->interval(), 4000);
    // Nothing else owns the toast: closing it releases it.
    const QPointer<ToastDialogImpl> shown(toast);
    toast->close();
    QTRY_VERIFY_WITH_TIMEOUT(!shown, 10000);
}

void tst_EditorIcons::gifBombRefusedWhereChosen()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    auto editor = editorFor(item);
    // A frame claiming more than any screen, behind a clock-sized header: refused before any
    // decoding, with a notice instead of the icon dialog.
    const QString bomb = writeFile(m_user + QStringLiteral("/bomb.gif"),
                                   GifFixture::write(52, 16, {GifFixture::Frame{0, 0, 4097, 2, {}}}));
    // Must be registered before the call that logs, and the test fails if the message never comes.
    // The text names the frame's 4097 x 2, not the header's 52 x 16, which on its own would be
    // within the limits.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GIF refused in BaseEditor: frame 1 of 4097 x 2"));
    editor->setSelectedIcon(bomb, true);
    QVERIFY(!m_dialog);
    QVERIFY(!editor->loadingDialog() || !editor->loadingDialog()->isVisible());
    ToastDialogImpl* toast = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<ToastDialogImpl*>(w); t && t->isVisible() && t->objectName() == "editor_toast")
            toast = t;
    QVERIFY(toast);
    QVERIFY2(toast->getTitleLabel()->text().contains(QString("此 GIF 过大，无法打开")),
             qPrintable(toast->getTitleLabel()->text()));
    toast->close();
    QVERIFY(item->isDefaultIcon(0));

    // A GIF of the icon library is kept as it is: it is asked the same before it becomes the icon.
    const QString library = writeFile(m_fixture.home.path() + QStringLiteral("/library/bomb.gif"),
                                      GifFixture::write(52, 16, {GifFixture::Frame{0, 0, 4097, 2, {}}}));
    // One ignoreMessage() covers one message, so the second refusal needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^GIF refused in BaseEditor: frame 1 of 4097 x 2"));
    editor->OnImageFileSelect(library);
    QVERIFY(item->isDefaultIcon(0));
    // Its notice goes with the function, as a user closes it: the next function looks for its own.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<ToastDialogImpl*>(w); t && t->isVisible())
            t->close();
}

void tst_EditorIcons::gifLimits_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("noisy");
    QTest::addColumn<bool>("tooBig");
    QTest::addColumn<bool>("tooWide");

    QTest::newRow("small and plain") << 100 << false << false << false;
    QTest::newRow("299 square") << 299 << false << false << false;
    QTest::newRow("300 square") << 300 << false << false << true;
    // Noise weighs roughly in step with its pixels: 290 x 290 is 84100 and stays below 307200
    // bytes, 700 x 700 is 490000 and goes over.
    QTest::newRow("small but heavy") << 290 << true << false << false;
    QTest::newRow("large and heavy") << 700 << true << true << true;
}

void tst_EditorIcons::gifLimits()
{
    QFETCH(int, side);
    QFETCH(bool, noisy);
    QFETCH(bool, tooBig);
    QFETCH(bool, tooWide);

    const QByteArray data = GifFixture::write(side, side, {noisy ? GifFixture::noise(side, side, 9)
                                                                 : GifFixture::solid(side, side, GifFixture::White)});
    // The row's name in the file name gives each row a file of its own.
    const QString path = writeFile(m_user + QStringLiteral("/limits-%1.gif").arg(QTest::currentDataTag()), data);
    BaseEditor editor;
    QCOMPARE(editor.CheckGifSizeExceedsLimit(path), tooBig);
    QCOMPARE(editor.CheckGifRectSizeExceedsLimit(path), tooWide);
    QCOMPARE(editor.CheckGifExceedsLimit(path), tooBig || tooWide);
    // A file that is no GIF passes the picture-size test.
    QVERIFY(!editor.CheckGifRectSizeExceedsLimit(writeFile(m_user + "/nogif.gif", "plain text")));
}

void tst_EditorIcons::resetForgetsRecentImage()
{
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    auto editor = editorFor(item);
    editor->updateIcon(writePng(m_user + QStringLiteral("/reset.png")));
    // Asked before the reset, since afterwards the item no longer points to the stored picture.
    const QString stored = item->getDefaultIconPath(0);
    // Drops the "add" of the update, so that only the reset's "remove" is left to compare.
    m_fixture.context.calls.clear();
    editor->onResetToDefaultIcon();
    QVERIFY(item->isDefaultIcon(0));
    QCOMPARE(m_fixture.context.calls, QStringList{QStringLiteral("remove ") + stored});

    // Nothing bound: nothing changes.
    BaseEditor unbound;
    unbound.updateIcon(writePng(m_user + QStringLiteral("/other.png")));
    unbound.onResetToDefaultIcon();
    // The single call is still the reset's from above; the unbound editor added none.
    QCOMPARE(m_fixture.context.calls.size(), 1);
}

void tst_EditorIcons::applicationDialogRoundTrip()
{
    // Without a factory the profile panels' icon editor is used.
    QSharedPointer<ItemBeanProfile> item = m_fixture.place(kKey);
    BaseEditor editor;
    editor.setProfile(item);
    const QString picture = writePng(m_user + QStringLiteral("/round/trip.png"), QSize(300, 300), Qt::blue);
    editor.setSelectedIcon(picture, true);
    auto* widget = qobject_cast<CustomIconWidget*>(editor.customIconDialog()->dialog());
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &editor);
    QCOMPARE(widget->type(), CustomIconWidget::SquareIcon);
    QCOMPARE(widget->imagePath(), picture);
    QVERIFY(widget->isVisible());
    // What the dialog announces when the user saves: its crop under the data root's "temp/".
    emit widget->sigSaveImage(writePng(CustomIconWidget::saveFilePath(), QSize(196, 196), Qt::blue));
    QVERIFY(!item->isDefaultIcon(0));
    QVERIFY(QFileInfo(item->getDefaultIconPath(0)).exists());
    // The folder of the user's picture gets no copy, although the picture was opened from there.
    QVERIFY(QDir(m_user + QStringLiteral("/round")).entryList({"user_*"}).isEmpty());
}

// The Q_OBJECT classes are defined in this .cpp, so the moc output has to be included after them.
QTEST_MAIN(tst_EditorIcons)
#include "tst_editoricons.moc"
