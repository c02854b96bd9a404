#include "../iconmanager/loopbackhttpserver.h"
#include "customcombobox.h"
#include "desktopentries.h"
#include "editortestitems.h"
#include "faviconfetcher.h"
#include "systemwebsiteeditor.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kWebsite = QStringLiteral("com.tavelo.tavelodeck.system.website");

QByteArray pngBytes()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Types the address into the editor's field and leaves it with Enter, which starts the lookup at once.
void typeAndLeave(SystemWebSiteEditor& editor, const QString& address)
{
    editor.show();
    auto* field = editor.findChild<QLineEdit*>("file_path");
    field->setFocus();
    field->setText(address);
    QTest::keyClick(field, Qt::Key_Return);
}
} // namespace

// The website editor: the address as typed, the favicon of the latest address, and the browser
// list with a browser that is no longer installed.
class tst_WebSiteEditor : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();

    void loadingWritesNothing();
    void addressStoredAsTyped();
    void typedAddressIsLookedUpOnce();
    void faviconBecomesTheImage();
    void olderAddressIconIsDropped();
    void refusalAfterItsEditorClosedIsDropped();
    void refusalOnItsWayLeavesTheLaterLookup();
    void userImageIsKept();
    void browserList();

private:
    void writeBrowser(const QString& file, const QString& name, const QString& exec);
    // An action id no other function, nor an earlier run of this one, has used: the lookup
    // table outlives the editors and keeps an action's last lookup.
    QString freshId(const QString& name) { return QStringLiteral("%1-%2").arg(name).arg(++m_ids); }

    QTemporaryDir m_dir;
    LoopbackHttpServer m_server;
    int m_ids = 0;
};

void tst_WebSiteEditor::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", m_dir.filePath("home").toUtf8());
    qputenv("XDG_DATA_DIRS", m_dir.filePath("system").toUtf8());
    QVERIFY(QDir().mkpath(m_dir.filePath("home/applications")));
    QVERIFY(QDir().mkpath(m_dir.filePath("system/applications")));
    QVERIFY(m_server.listen());
    m_server.set("/site", {200, "text/html",
                           "<html><head><link rel=\"icon\" href=\"/icon.png\"></head><body>site</body></html>", {},
                           false});
    m_server.set("/icon.png", {200, "image/png", pngBytes(), {}, false});
    m_server.set("/favicon.ico", {200, "image/png", pngBytes(), {}, false});
}

void tst_WebSiteEditor::writeBrowser(const QString& file, const QString& name, const QString& exec)
{
    // Only entries whose program can run are browsers.
    QVERIFY(QDir().mkpath(QFileInfo(exec).path()));
    QFile program(exec);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile entry(m_dir.filePath("system/applications/" + file));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %u\n"
                               "MimeType=text/html;x-scheme-handler/http;\n")
                    .arg(name, exec)
                    .toUtf8());
}

void tst_WebSiteEditor::loadingWritesNothing()
{
    const auto item = editorItem(kWebsite, {{"Url", "example.org"},
                                            {"Browser", QJsonObject{{"Path", "/Apps/firefox.app/Contents/MacOS/firefox"}}}});
    ParamWrites writes(item);
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    QCOMPARE(editor.findChild<QLineEdit*>("file_path")->text(), QString("example.org"));
    auto* list = editor.findChild<CustomComboBox*>("comboBox");
    QCOMPARE(list->itemText(0), QString("系统默认浏览器"));
    // A stored browser without a name shows its executable's base name, selected.
    QCOMPARE(list->currentText(), QString("firefox"));
    QCOMPARE(writes.count(), 0);
    QVERIFY(!SystemWebSiteEditor::faviconFetcher("action-1"));
}

void tst_WebSiteEditor::addressStoredAsTyped()
{
    const QString id = freshId("typed-action");
    const auto item = editorItem(kWebsite, {}, id);
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    auto* field = editor.findChild<QLineEdit*>("file_path");
    field->setText(" example.invalid ");
    QCOMPARE(item->m_actionParam.value("Url").toString(), QString(" example.invalid "));
    // The lookup waits for the typing to pause.
    QVERIFY(!SystemWebSiteEditor::faviconFetcher(id));
    QTRY_VERIFY(SystemWebSiteEditor::faviconFetcher(id));
    QSharedPointer<FaviconFetcher> first = SystemWebSiteEditor::faviconFetcher(id);
    QCOMPARE(first->urlString(), QString("https:// example.invalid "));

    // A later address replaces the lookup; the earlier one is let go.
    field->setText("HTTP://example.invalid");
    QCOMPARE(item->m_actionParam.value("Url").toString(), QString("HTTP://example.invalid"));
    QTRY_VERIFY(SystemWebSiteEditor::faviconFetcher(id) != first);
    QCOMPARE(SystemWebSiteEditor::faviconFetcher(id)->urlString(), QString("https://HTTP://example.invalid"));

    // Leaving the field ends the typing: the lookup starts then.
    editor.show();
    field->setFocus();
    field->setText("example.org");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(SystemWebSiteEditor::faviconFetcher(id)->urlString(), QString("https://example.org"));
}

// An address typed key by key, as a user types it into the field: the site is asked once, for
// the address the typing ended on, and its icon becomes the key's image.
void tst_WebSiteEditor::typedAddressIsLookedUpOnce()
{
    const auto item = editorItem(kWebsite, {}, "keys-action");
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    auto* field = editor.findChild<QLineEdit*>("file_path");
    field->setFocus();
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    const int before = m_server.pageHits();
    const int siteBefore = m_server.hits("/site");
    const QString address = m_server.url("/site").toString();
    // Each key a little after the one before, as a user's; every address the typing passes
    // through on the way ("…:port", "…/", "…/s", …) names a page of the site.
    QTest::keyClicks(field, address, Qt::NoModifier, 30);
    QCOMPARE(item->m_actionParam.value("Url").toString(), address);
    QTRY_COMPARE_WITH_TIMEOUT(m_server.pageHits(), before + 1, 20000);
    QCOMPARE(m_server.hits("/site"), siteBefore + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!icons.isEmpty(), 30000);
    QCOMPARE(m_server.pageHits(), before + 1);
}

void tst_WebSiteEditor::faviconBecomesTheImage()
{
    const QString id = freshId("icon-action");
    const QString otherId = freshId("other-action");
    const auto item = editorItem(kWebsite, {}, id);
    const auto other = editorItem(kWebsite, {}, otherId);
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    editor.findChild<QLineEdit*>("file_path")->setText(m_server.url("/site").toString());
    QTRY_VERIFY(SystemWebSiteEditor::faviconFetcher(id));
    const QSharedPointer<FaviconFetcher> first = SystemWebSiteEditor::faviconFetcher(id);

    // A second website action keeps a lookup of its own. Leaving its field starts the lookup at
    // once, and its refusal can only be delivered by the event loop, so the lookup is seen while
    // it runs however fast the refusal comes; its end is then waited for by its own signal.
    SystemWebSiteEditor second;
    second.setProfile(other);
    typeAndLeave(second, "http://127.0.0.1:9/other");
    const QSharedPointer<FaviconFetcher> refused = SystemWebSiteEditor::faviconFetcher(otherId);
    QVERIFY(refused);
    QCOMPARE(refused->urlString(), QString("http://127.0.0.1:9/other"));
    QSignalSpy refusal(refused.data(), &FaviconFetcher::faviconError);
    QCOMPARE(SystemWebSiteEditor::faviconFetcher(id), first);
    QVERIFY(refused != first);
    QTRY_VERIFY_WITH_TIMEOUT(!refusal.isEmpty(), 30000);
    QTRY_VERIFY(!SystemWebSiteEditor::faviconFetcher(otherId));

    // The refusal of the other action's address leaves this action's lookup, which ends with its icon.
    QTRY_VERIFY_WITH_TIMEOUT(!icons.isEmpty(), 30000);
    QCOMPARE(SystemWebSiteEditor::faviconFetcher(id), first);
    QCOMPARE(icons.first().at(0).toInt(), 0);
}

// The older address's icon comes in just as the user types a newer address, before the newer
// one is looked up: it is not applied; the newer address's icon is, once its lookup ends.
void tst_WebSiteEditor::olderAddressIconIsDropped()
{
    m_server.set("/newer", {200, "text/html",
                            "<html><head><link rel=\"icon\" href=\"/icon.png\"></head><body>newer</body></html>", {},
                            false});
    const QString id = freshId("older-action");
    const auto item = editorItem(kWebsite, {}, id);
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    QSignalSpy icons(item.data(), &ItemBeanProfile::sigIconUpdateRequested);
    auto* field = editor.findChild<QLineEdit*>("file_path");
    field->setText(m_server.url("/site").toString());
    QTRY_VERIFY(SystemWebSiteEditor::faviconFetcher(id));
    const QSharedPointer<FaviconFetcher> older = SystemWebSiteEditor::faviconFetcher(id);
    QSignalSpy olderFetched(older.data(), &FaviconFetcher::faviconFetched);
    // The newer address is typed the moment the older icon is fetched, its answer already on its
    // way to the editor.
    const QString newer = m_server.url("/newer").toString();
    connect(older.data(), &FaviconFetcher::faviconFetched, field, [field, newer] { field->setText(newer); },
            Qt::DirectConnection);
    QTRY_VERIFY_WITH_TIMEOUT(!olderFetched.isEmpty(), 30000);
    QCOMPARE(item->m_actionParam.value("Url").toString(), newer);
    // Once the typing pauses the newer address is looked up: by then the older answer has been
    // handled, and dropped.
    QTRY_VERIFY(SystemWebSiteEditor::faviconFetcher(id) != older);
    QCOMPARE(SystemWebSiteEditor::faviconFetcher(id)->urlString(), newer);
    QCOMPARE(icons.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!icons.isEmpty(), 30000);
    QCOMPARE(icons.size(), 1);
}

// A lookup still running when its editor closes is let go as any other once it is refused: the
// table keeps nothing for a lookup no editor waits for.
void tst_WebSiteEditor::refusalAfterItsEditorClosedIsDropped()
{
    const QString id = freshId("closed-action");
    const auto item = editorItem(kWebsite, {}, id);
    QSharedPointer<FaviconFetcher> lookup;
    {
        SystemWebSiteEditor editor;
        editor.setProfile(item);
        typeAndLeave(editor, "http://127.0.0.1:9/closed");
        lookup = SystemWebSiteEditor::faviconFetcher(id);
        QVERIFY(lookup);
    }
    // The refusal can only be delivered by the event loop, which has not run since the lookup began.
    QSignalSpy refusal(lookup.data(), &FaviconFetcher::faviconError);
    QTRY_VERIFY_WITH_TIMEOUT(!refusal.isEmpty(), 30000);
    QTRY_VERIFY(!SystemWebSiteEditor::faviconFetcher(id));
}

// A refusal already on its way to the editor when a later address replaced its lookup takes
// nothing out of the table: the later lookup stays, and its icon can still come.
void tst_WebSiteEditor::refusalOnItsWayLeavesTheLaterLookup()
{
    const QString id = freshId("queued-action");
    const auto item = editorItem(kWebsite, {}, id);
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    typeAndLeave(editor, "http://127.0.0.1:9/refused");
    const QSharedPointer<FaviconFetcher> refused = SystemWebSiteEditor::faviconFetcher(id);
    QVERIFY(refused);
    // The moment the lookup is refused, before the event loop brings the refusal to the editor,
    // the user leaves the field with a later address; what is posted then comes after the refusal.
    QSharedPointer<FaviconFetcher> later;
    bool refusalHandled = false;
    connect(refused.data(), &FaviconFetcher::faviconError, this, [&] {
        typeAndLeave(editor, m_server.url("/site").toString());
        later = SystemWebSiteEditor::faviconFetcher(id);
        QMetaObject::invokeMethod(this, [&] { refusalHandled = true; }, Qt::QueuedConnection);
    });
    QTRY_VERIFY_WITH_TIMEOUT(refusalHandled, 30000);
    QVERIFY(later && later != refused);
    QCOMPARE(later->urlString(), m_server.url("/site").toString());
    QCOMPARE(SystemWebSiteEditor::faviconFetcher(id), later);
}

void tst_WebSiteEditor::userImageIsKept()
{
    QFile picture(m_dir.filePath("user_mine.png"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(pngBytes());
    picture.close();
    const auto item = editorItem(kWebsite, {}, "custom-action");
    item->m_viewParam = QJsonArray{QJsonObject{{"Icon", picture.fileName()}}};
    QVERIFY(item->isUserCustomIcon(0));
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    editor.show();
    auto* field = editor.findChild<QLineEdit*>("file_path");
    field->setFocus();
    field->setText(m_server.url("/site").toString());
    QCOMPARE(item->m_actionParam.value("Url").toString(), m_server.url("/site").toString());
    // Leaving the field would start a lookup still waiting: none waits.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!SystemWebSiteEditor::faviconFetcher("custom-action"));
}

void tst_WebSiteEditor::browserList()
{
    const QString alpha = m_dir.filePath("bin/alpha");
    const QString beta = m_dir.filePath("bin/beta");
    writeBrowser("alpha.desktop", "Alpha", alpha);
    writeBrowser("beta.desktop", "Beta", beta);
    const auto item = editorItem(kWebsite, {{"Browser", QJsonObject{{"Name", "Beta"}, {"Path", beta}}}});
    SystemWebSiteEditor editor;
    editor.setProfile(item);
    auto* list = editor.findChild<CustomComboBox*>("comboBox");
    ParamWrites writes(item);

    // Opening the list rebuilds it from the installed browsers, as the desktop's entries were last
    // read (the program reads them ahead, beside the window), and keeps the choice.
    DesktopEntries::all();
    emit list->showPopupSig();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->currentText(), QString("Beta"));
    QCOMPARE(writes.count(), 0);

    list->setCurrentIndex(1);
    QCOMPARE(item->m_actionParam.value("Browser").toObject(),
             (QJsonObject{{"Name", "Alpha"}, {"Path", alpha}}));

    // The chosen browser removed from the system: it stays chosen, shown unavailable at 1.
    QVERIFY(QFile::remove(m_dir.filePath("system/applications/alpha.desktop")));
    DesktopEntries::all();
    emit list->showPopupSig();
    QCOMPARE(list->currentIndex(), 1);
    QCOMPARE(list->currentText(), QString("Alpha"));
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    QVERIFY(!model->item(1)->isEnabled());
    QCOMPARE(model->item(1)->foreground().color(), QColor(Qt::red));
    QCOMPARE(item->m_actionParam.value("Browser").toObject().value("Path").toString(), alpha);

    // The default entry stores an empty path under its own text.
    list->setCurrentIndex(0);
    QCOMPARE(item->m_actionParam.value("Browser").toObject(),
             (QJsonObject{{"Name", "系统默认浏览器"}, {"Path", ""}}));
}

QTEST_MAIN(tst_WebSiteEditor)
#include "tst_websiteeditor.moc"
