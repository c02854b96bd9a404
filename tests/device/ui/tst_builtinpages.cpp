#include "process_file.h"
#include "protocol.h"
#include "ui_resources.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_BuiltinPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { deckUiInitResources(); }

    void standalonePageSets_data();
    void standalonePageSets();
    void secondHostPage();
};

void tst_BuiltinPages::standalonePageSets_data()
{
    QTest::addColumn<QString>("manifest");
    QTest::addColumn<QString>("firstPath");
    QTest::addColumn<QString>("layoutIcon");
    QTest::newRow("windows programs") << "manifest.json" << "calc" << "Images/win.png";
    QTest::newRow("windows shortcuts") << "manifest1.json" << "ctrls" << "Images/win.png";
    QTest::newRow("mac shortcuts") << "manifest2.json" << "macsave" << "Images/mac.png";
    QTest::newRow("mac applications") << "manifest3.json" << "app store.app" << "Images/mac.png";
}

void tst_BuiltinPages::standalonePageSets()
{
    QFETCH(QString, manifest);
    QFETCH(QString, firstPath);
    QFETCH(QString, layoutIcon);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/standalone/");
    QVERIFY(ProcessFile::decompressionZipFileS(QStringLiteral(":/resource/standalone/default.zip"), folder));

    const auto keys = Protocol::parseManifest(folder + manifest, folder);
    QVERIFY(keys);
    QCOMPARE(keys->size(), 13);
    for (const KeyAction &key : *keys) {
        QVERIFY(key.id >= 0 && key.id <= 12);
        QCOMPARE(key.state, 0);
        QCOMPARE(key.viewParams.size(), 1);
        QVERIFY2(QFileInfo::exists(key.viewParams.first().icon), qPrintable(key.viewParams.first().icon));
        // The first two rows act, the bottom row only switches layouts and pages.
        QCOMPARE(key.path.isEmpty(), key.id >= 10);
        if (key.id == 0)
            QCOMPARE(key.path, firstPath);
        if (key.id == 11)
            QCOMPARE(key.viewParams.first().icon, folder + layoutIcon);
    }
}

void tst_BuiltinPages::secondHostPage()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/k880/");
    QVERIFY(ProcessFile::decompressionZipFileS(QStringLiteral(":/resource/k880/default.zip"), folder));
    const auto keys = Protocol::parseManifest(folder + QStringLiteral("manifest.json"), folder);
    QVERIFY(keys);
    QCOMPARE(keys->size(), 13);
    QStringList texts;
    for (const KeyAction &key : *keys) {
        QVERIFY(key.id <= 12);
        QCOMPARE(key.state, 0);
        QCOMPARE(key.viewParams.size(), 1);
        const KeyAction::ViewParam &view = key.viewParams.first();
        QVERIFY(QFileInfo::exists(view.icon));
        QVERIFY(view.font);
        QCOMPARE(view.font->fontName, QStringLiteral("Roboto"));
        QCOMPARE(view.font->align, QStringLiteral("center"));
        QCOMPARE(view.font->size, key.id == 4 || key.id == 5 ? 24 : 48);
        if (!view.text.isEmpty())
            texts << QString::number(key.id) + QLatin1Char('=') + view.text;
    }
    texts.sort();
    QCOMPARE(texts, (QStringList{"0=1", "1=2", "2=3", "3=4", "4=推流", "5=录制"}));
}

QTEST_MAIN(tst_BuiltinPages)
#include "tst_builtinpages.moc"
