/*
 * Switches the main window between interface languages and checks which translators end up
 * installed, which texts appear and which code is stored. One AppContext, published as an
 * application property, lives for the whole run, while init() and cleanup() give each function and
 * each data row its own window. Tests follow two routes: they call switchToLanguage() on a living
 * window, or they store a code in the context and build a second window that reads it at its
 * start. Installed translators belong to the application and not to one window, so a test that
 * changes them affects the lookups made after it.
 */
#include "tavelodeck.h"

#include <appcontext.h>
#include <appconfigpanel.h>
#include <appitemeditor.h>
#include <appparameterpanel.h>
#include <confirmdialogimpl.h>
#include <customqss.h>
#include <customtreeview.h>
#include <devicegeneralsettingswidget.h>
#include <decktypes.h>
#include <otaactivitygate.h>
#include <outlinelabel.h>
#include <settingsstylepage.h>
#include <tikora.h>
#include <time_widget.h>
#include <tvcombobox.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

namespace {
// The filter that was active before ours, kept so that the normal logging rules still apply to the
// other categories.
QLoggingCategory::CategoryFilter g_defaultFilter = nullptr;

// The switch's debug lines are part of what is checked, whatever the logging rules say.
void showWindowDebugLines(QLoggingCategory *category)
{
    // installFilter() runs the new filter over the categories already registered before it returns
    // the old one, so during that first pass the pointer is still null.
    if (g_defaultFilter)
        g_defaultFilter(category);
    // This comes after the default filter, which could otherwise switch the category off again. A
    // disabled debug line would never arrive, and QTest::ignoreMessage() fails a test whose
    // expected message stays away.
    if (qstrcmp(category->categoryName(), "tavelo.mainwindow") == 0)
        category->setEnabled(QtDebugMsg, true);
}
}  // namespace

// The interface language of the main window with the translation files built into the program.
class tst_MainWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The environment is redirected before m_context.init() and before the first window, so
        // that paths worked out from it afterwards lie in the temporary directory and not in the
        // user's home.
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        g_defaultFilter = QLoggingCategory::installFilter(showWindowDebugLines);
        m_context.init();
        // The property holds a bare pointer; the context stays owned by this test object.
        qApp->setProperty("AppContext", QVariant::fromValue(&m_context));
    }

    void cleanupTestCase()
    {
        // The test object, and the context in it, is destroyed before the application object, so
        // the property must not keep pointing at it.
        qApp->setProperty("AppContext", QVariant());
    }

    // A window of each function's own, started in the source language: the context follows the
    // window built last, so a window that another function built would no longer hear it.
    void init()
    {
        // The code is stored before the window is built because the window takes its language from
        // the context at construction.
        m_context.setLanguageCode(QStringLiteral("zh_CN"));
        m_window = new TaveloDeck;
    }

    // QTest calls this after every function and data row, also after a failed check, so a test may
    // return early without leaking the window.
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // Which files each code installs: the application file, Qt's file and English beneath.
    void installsTheFilesOfTheCode_data()
    {
        // An empty qtFile stands for a code without a Qt translation: no Qt translator may be
        // installed and a debug line must say so. The english column tells whether a separate
        // English translator lies under the language.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("appFile");
        QTest::addColumn<QString>("qtFile");
        QTest::addColumn<bool>("english");
        QTest::newRow("zh_CN") << "zh_CN" << "lang_zh.qm" << "qtbase_zh_CN.qm" << false;
        QTest::newRow("zh_HK") << "zh_HK" << "lang_zh_HK.qm" << "qtbase_zh_TW.qm" << false;
        // Shares the application file with zh_HK but has no Qt file, although the zh_HK row does
        // load one named zh_TW.
        QTest::newRow("zh_TW") << "zh_TW" << "lang_zh_HK.qm" << "" << false;
        // English needs no second English translator beneath it, since its application file is
        // already lang_en.qm.
        QTest::newRow("en_US") << "en_US" << "lang_en.qm" << "qtbase_en.qm" << false;
        QTest::newRow("de_DE") << "de_DE" << "lang_de.qm" << "qtbase_de.qm" << true;
        QTest::newRow("pt_PT") << "pt_PT" << "lang_pt.qm" << "qtbase_pt_BR.qm" << true;
        // A code without files of its own: no application or Qt translator is expected, only the
        // English one.
        QTest::newRow("unknown") << "fr_FR" << "lang_fr.qm" << "" << true;
    }

    void installsTheFilesOfTheCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, appFile);
        QFETCH(QString, qtFile);
        QFETCH(bool, english);
        // The expectation has to be registered before the switch that logs the line.
        if (qtFile.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Def translation file for %1").arg(code)));

        m_window->language().switchToLanguage(code);

        // A file of the table that is not built in (a language still without translations) is
        // only logged; every other one must load.
        const QString appPath = QStringLiteral(":/TaveloDeck/translator/mac/") + appFile;
        if (QFile::exists(appPath)) {
            QVERIFY(m_window->language().translators().appTranslator());
            QCOMPARE(m_window->language().translators().appTranslator()->filePath(), appPath);
        } else {
            QVERIFY(!m_window->language().translators().appTranslator());
            // Only these two codes may lack their application file. If another one drops out of
            // the resources, the check fails and prints the path that was looked for.
            QVERIFY2(code == QLatin1String("fr_FR") || code == QLatin1String("pt_PT"), qPrintable(appPath));
        }
        if (qtFile.isEmpty()) {
            QVERIFY(!m_window->language().translators().qtTranslator());
        } else {
            QVERIFY(m_window->language().translators().qtTranslator());
            QCOMPARE(m_window->language().translators().qtTranslator()->filePath(), QStringLiteral(":/TaveloDeck/translator/mac/") + qtFile);
        }
        QCOMPARE(m_window->language().translators().englishTranslator() != nullptr, english);
        if (english)
            QCOMPARE(m_window->language().translators().englishTranslator()->filePath(), QStringLiteral(":/TaveloDeck/translator/mac/lang_en.qm"));

        // The code is stored even when a file is missing (and read back as one of the interface
        // languages), and the status-screen clocks follow it.
        QCOMPARE(m_context.getLanguageCode(), LOCALE_FORMAT_MAP.contains(code) ? code
                                              : code.startsWith(QLatin1String("zh")) ? QStringLiteral("zh_HK")
                                                                                     : QStringLiteral("en_US"));
        // The window and the clocks keep the code as it was asked for, even where the context
        // falls back. With fr_FR outside the map, the context reads en_US while both of these
        // still say fr_FR.
        QCOMPARE(m_window->language().code(), code);
        QCOMPARE(TimeWidget::language(), code);
    }

    // Each switch replaces the translators: nothing of the language before stays installed.
    void switchingReplacesTheTranslators()
    {
        m_window->language().switchToLanguage(QStringLiteral("de_DE"));
        // A QPointer turns null when its object is deleted, which lets the test tell a deleted
        // translator from one that was merely uninstalled.
        QPointer<QTranslator> oldApp = m_window->language().translators().appTranslator();
        QPointer<QTranslator> oldQt = m_window->language().translators().qtTranslator();
        QPointer<QTranslator> oldEnglish = m_window->language().translators().englishTranslator();
        QCOMPARE(QCoreApplication::translate("TaveloDeck", "删除"), QStringLiteral("Löschen"));

        // The same code again: the switch takes no shortcut for an unchanged language, and the
        // three old translators must be gone by the time it returns.
        m_window->language().switchToLanguage(QStringLiteral("de_DE"));
        QVERIFY(!oldApp && !oldQt && !oldEnglish);
        QCOMPARE(QCoreApplication::translate("TaveloDeck", "删除"), QStringLiteral("Löschen"));

        m_window->language().switchToLanguage(QStringLiteral("zh_CN"));
        QCOMPARE(QCoreApplication::translate("TaveloDeck", "删除"), QStringLiteral("删除"));
        // This text is in a context of Qt's own, so it shows that the Qt file was exchanged along
        // with the application file.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        m_window->language().switchToLanguage(QStringLiteral("en_US"));
        QCOMPARE(QCoreApplication::translate("TaveloDeck", "删除"), QStringLiteral("Delete"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // German is asked first; what it does not translate comes from English, never the Chinese source.
    void englishLiesBeneathGerman()
    {
        m_window->language().switchToLanguage(QStringLiteral("de_DE"));
        QCOMPARE(QCoreApplication::translate("TaveloDeck", "设备离线"), QStringLiteral("Gerät offline"));
        // Qt asks the translator installed last first, so taking away the German one uncovers the
        // English one below. removeTranslator() only uninstalls; the object itself remains.
        QCoreApplication::removeTranslator(m_window->language().translators().appTranslator());
        QCOMPARE(QCoreApplication::translate("TaveloDeck", "设备离线"), QStringLiteral("Device Offline"));
        // A full switch puts the translator set in order again after the removal by hand.
        m_window->language().switchToLanguage(QStringLiteral("zh_CN"));
    }

    // Switching alone leaves the open form as it is; retranslating brings the new texts.
    void retranslatesTheOpenForm()
    {
        m_window->language().switchToLanguage(QStringLiteral("zh_CN"));
        {
            // A local window in its own block, built while the source language is active, so its
            // form starts with the source texts.
            TaveloDeck window;
            QCOMPARE(window.form().toolButton_tikora->toolTip(), QStringLiteral("设备离线"));
            window.language().switchToLanguage(QStringLiteral("de_DE"));
            // Still the old text: installing translators and rewriting the form are separate
            // steps, and a caller who wants both must call updateUiForTranslator() after the
            // switch.
            QCOMPARE(window.form().toolButton_tikora->toolTip(), QStringLiteral("设备离线"));
            window.language().updateUiForTranslator();
            QCOMPARE(window.form().toolButton_tikora->toolTip(), QStringLiteral("Gerät offline"));
            QCOMPARE(window.form().lineEdit->placeholderText(), QStringLiteral("Suchen"));
        }
    }

    // The form built after the translators shows the language's texts.
    void windowShowsTheStoredLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("offline");
        QTest::newRow("en_US") << "en_US" << "Device Offline";
        QTest::newRow("de_DE") << "de_DE" << "Gerät offline";
        QTest::newRow("zh_HK") << "zh_HK" << "設備離線";
    }

    void windowShowsTheStoredLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, offline);
        // Only the stored code changes here and switchToLanguage() is not called, so the texts
        // below must come from the window's own construction.
        m_context.setLanguageCode(code);
        TaveloDeck window;
        QCOMPARE(window.form().toolButton_tikora->toolTip(), offline);
        const auto menus = window.findChildren<QMenu *>();
        // Without this flag the loops would pass silently if no menu held the action.
        bool seen = false;
        for (QMenu *menu : menus) {
            for (QAction *action : menu->actions()) {
                if (action->objectName() == QLatin1String("act_del_page")) {
                    seen = true;
                    QCOMPARE(action->text(), QCoreApplication::translate("TaveloDeck", "删除"));
                    // translate() returns the source text when a translation is missing, and the
                    // comparison above would then still agree. The traditional form used for zh_HK
                    // is a different character, so this check holds for that row too.
                    QVERIFY(!action->text().contains(QStringLiteral("删")));
                }
            }
        }
        QVERIFY(seen);
    }

    // The desk clock module, the plug-in tip and the dialogs that close in German, through the
    // window's own translators and the language code it hands to the module: the side bar names
    // come from the module's bundles, the rest from the translation files, as whole sentences.
    void deskClockModuleAndDialogsInGerman()
    {
        m_context.setLanguageCode(QStringLiteral("de_DE"));
        {
            TaveloDeck window;
            // The module is created by this call, so the lookup by object name has to come after
            // it.
            window.deskClockLink().initTikoraModule();
            auto *tikora = window.findChild<Tikora *>(QStringLiteral("Tikora"));
            QVERIFY(tikora);
            // The folder is set before loadPlugin(), which fills the side bar from the bundles
            // found there.
            tikora->setPluginFolder(QStringLiteral(TIKORA_BUNDLE_DIR));
            tikora->loadPlugin();
            QStringList names;
            QStandardItemModel *model = tikora->getCustomTreeView()->model();
            // Collects each group's name followed by its entries, which gives the flat order that
            // the list below expects.
            for (int g = 0; g < model->rowCount(); ++g) {
                names << model->item(g)->text();
                for (int a = 0; a < model->item(g)->rowCount(); ++a)
                    names << model->item(g)->child(a)->text();
            }
            const QStringList german = {"App-Verwaltung", "Soziale Medien", "Termine", "DIY", "Werkzeuge",
                                        "Geräteeinstellungen", "Allgemein", "Über das Gerät"};
            // Only the last eight names are compared, in order; entries listed before them do not
            // matter here.
            QCOMPARE(names.mid(names.size() - german.size()), german);

            DeviceGeneralSettingsWidget settings;
            auto *volume = settings.findChild<TvComboBox *>(QStringLiteral("volumeCombo"));
            auto *scroll = settings.findChild<TvComboBox *>(QStringLiteral("scrollSpeedCombo"));
            QVERIFY(volume && scroll);
            // Index 6 must read as level 6. An extra or missing entry ahead of it would shift the
            // number shown.
            volume->setCurrentIndex(6);
            scroll->setCurrentIndex(6);
            QCOMPARE(volume->getCurrentText(), QStringLiteral("Stufe 6"));
            QCOMPARE(scroll->getCurrentText(), QStringLiteral("Stufe 6"));

            PluginWidgetTip tip(QStringLiteral("OBS Studio"), nullptr);
            QCOMPARE(tip.hintLabel()->text(), QStringLiteral("Bitte starten Sie OBS Studio"));
            ConfirmDialogImpl leave(DialogQuitWithoutSaving);
            QCOMPARE(leave.getConfirmButton()->text(), QStringLiteral("Schließen"));
            // The title style's sample key, and the name a new default profile is numbered from.
            StylePreviewTile sample;
            QCOMPARE(sample.label()->text(), QStringLiteral("Vorschau"));
            QCOMPARE(QCoreApplication::translate("ProfileListWidget", "预设文件"), QStringLiteral("Profil"));
        }
        // The local window is gone by now, but its effect on the stored code and the application's
        // translators is not, so both are put back.
        m_context.setLanguageCode(QStringLiteral("zh_CN"));
        m_window->language().switchToLanguage(QStringLiteral("zh_CN"));
    }

    // The desk clock's Tools page in the English window, chosen in the module's side bar: every
    // card's name from the translation file, none left in the source language.
    void deskClockToolsInEnglish()
    {
        m_context.setLanguageCode(QStringLiteral("en_US"));
        // A failed check returns from the function at once, and the guard restores the language
        // even then. It is declared before the window, so it runs after the window has been
        // destroyed.
        auto restore = qScopeGuard([this] {
            m_context.setLanguageCode(QStringLiteral("zh_CN"));
            m_window->language().switchToLanguage(QStringLiteral("zh_CN"));
        });
        TaveloDeck window;
        window.deskClockLink().initTikoraModule();
        auto *tikora = window.findChild<Tikora *>(QStringLiteral("Tikora"));
        QVERIFY(tikora);
        tikora->setPluginFolder(QStringLiteral(TIKORA_BUNDLE_DIR));
        tikora->loadPlugin();
        CustomTreeView *tree = tikora->getCustomTreeView();
        QModelIndex tools;
        // The entry is found by the end of its identifier and not by its text, so that the name
        // can be checked on its own afterwards.
        for (int g = 0; g < tree->model()->rowCount(); ++g) {
            const QModelIndex group = tree->model()->index(g, 0);
            for (int a = 0; a < tree->model()->rowCount(group); ++a) {
                const QModelIndex entry = tree->model()->index(a, 0, group);
                if (entry.data(CustomTreeView::UuidRole).toString().endsWith(QLatin1String(".tool")))
                    tools = entry;
            }
        }
        QVERIFY(tools.isValid());
        QCOMPARE(tools.data().toString(), QStringLiteral("Tools"));
        // Selecting the entry brings up its page, which is then looked up inside the configuration
        // panel.
        tree->selectNode(tools);

        auto *page = tikora->getConfigPanel()->findChild<AppParameterPanel *>();
        QVERIFY(page);
        QStringList names;
        for (TikoraAppType type : page->order()) {
            // The first label in a card's header is taken as the card's name.
            const auto labels = page->card(type)->header()->findChildren<QLabel *>();
            QVERIFY(!labels.isEmpty());
            names << labels.first()->text();
        }
        const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
        // The count is checked first, because an empty list would also contain no Chinese name.
        QCOMPARE(names.size(), 10);
        QVERIFY2(names.filter(chinese).isEmpty(), qPrintable(names.join(QStringLiteral(", "))));
        QVERIFY2(names.contains(QStringLiteral("Local IP")), qPrintable(names.join(QStringLiteral(", "))));
        QCOMPARE(QCoreApplication::translate("TikoraStrTranslations", "MQTT 地址"), QStringLiteral("MQTT Address"));
        // The whole list of cards, on the page's background, past where the page scrolls.
        const QPixmap list = page->scrollContent()->grab();
        QPixmap shot(list.size());
        shot.fill(QColor(0x1E, 0x1F, 0x22));
        // The painter is a temporary that ends with this statement, so the pixmap is no longer
        // being painted on when it is saved.
        QPainter(&shot).drawPixmap(0, 0, list);
        // The picture is written next to the test program and replaced on each run. It is there to
        // be looked at; the test checks only that saving worked.
        QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(
            QStringLiteral("tst_mainwindowlanguage-tools-en.png"))));
    }

    // With nothing stored the first start follows the system language.
    void firstStartFollowsTheSystem()
    {
        m_context.setLanguageCode(QString());
        // The region differs from the one offered on purpose: de-AT has to lead to de_DE.
        m_context.setSystemLanguageProvider([] { return QStringLiteral("de-AT"); });
        {
            TaveloDeck window;
            QCOMPARE(window.language().code(), QStringLiteral("de_DE"));
            QCOMPARE(window.form().toolButton_tikora->toolTip(), QStringLiteral("Gerät offline"));
        }
        // The language found is also written to the context, so the next start reads it as a
        // stored choice.
        QCOMPARE(m_context.getLanguageCode(), QStringLiteral("de_DE"));
        // The context outlives this function, so the Austrian answer must not stay behind for
        // later ones.
        m_context.setSystemLanguageProvider([] { return QStringLiteral("en-US"); });
    }

    // Web pages are asked in the stored language, in its web form.
    void webPagesGetTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("web");
        QTest::newRow("ja_JP") << "ja_JP" << "ja-JP";
        QTest::newRow("zh_HK") << "zh_HK" << "zh-HK";
    }

    void webPagesGetTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, web);
        QStringList announced;
        // The sink is shared by all windows and holds a reference to the local list, so it has to
        // be cleared before the function ends.
        InterfaceTranslators::setWebLanguageSink([&announced](const QString &language) { announced << language; });
        m_context.setLanguageCode(code);
        {
            // Building the window is what announces the language; nothing else is done with it.
            TaveloDeck window;
        }
        InterfaceTranslators::setWebLanguageSink({});
        // Exactly one announcement is expected, so neither storing the code nor the window from
        // init() may add another.
        QCOMPARE(announced, QStringList{web});
        m_context.setLanguageCode(QStringLiteral("en_US"));
    }

    // Cancelling the confirmation keeps the translators and the stored language.
    void cancelChangesNothing()
    {
        m_window->language().switchToLanguage(QStringLiteral("en_US"));
        QPointer<QTranslator> app = m_window->language().translators().appTranslator();
        QPointer<QTranslator> qt = m_window->language().translators().qtTranslator();
        bool asked = false;
        QTimer poll;
        // onSwitchLang() does not return until the question is answered, so the answer has to come
        // from a timer that runs in the event loop behind the dialog.
        connect(&poll, &QTimer::timeout, this, [this, &asked] {
            if (auto *question = m_window->findChild<ConfirmDialogImpl *>(QStringLiteral("switchLanguageQuestion"))) {
                // The dialog object can be found before it is on screen, so the poll waits until
                // it is visible and only then cancels it.
                if (question->isVisible()) {
                    asked = true;
                    question->reject();
                }
            }
        });
        poll.start(20);
        m_window->language().onSwitchLang(QStringLiteral("de_DE"));
        QVERIFY(asked);
        // The pointer must be non-null and unchanged: the translator was neither deleted nor
        // replaced.
        QVERIFY(app && app == m_window->language().translators().appTranslator());
        QVERIFY(qt && qt == m_window->language().translators().qtTranslator());
        QCOMPARE(m_context.getLanguageCode(), QStringLiteral("en_US"));
    }

    // While a firmware upgrade holds the gate no restart is offered.
    void refusedDuringFirmwareUpgrade()
    {
        m_window->language().switchToLanguage(QStringLiteral("en_US"));
        QPointer<QTranslator> app = m_window->language().translators().appTranslator();
        // The gate is one object for the whole program, and the token names this hold when it is
        // given back.
        const int token = OtaActivityGate::instance()->acquire();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Language switch .* refused")));
        m_window->language().onSwitchLang(QStringLiteral("de_DE"));
        // Released before the checks, since a failed one returns at once and would leave the gate
        // held for whatever runs next.
        OtaActivityGate::instance()->release(token);
        QVERIFY(m_window->findChild<ConfirmDialogImpl *>(QStringLiteral("switchLanguageRefused")));
        // The refusal replaces the question altogether, so no confirmation may have been created.
        QVERIFY(!m_window->findChild<ConfirmDialogImpl *>(QStringLiteral("switchLanguageQuestion")));
        QVERIFY(app && app == m_window->language().translators().appTranslator());
        QCOMPARE(m_context.getLanguageCode(), QStringLiteral("en_US"));
    }

private:
    // Declared first and therefore destroyed last, so the directory outlasts the context that
    // works in it.
    QTemporaryDir m_home;
    AppContext m_context;
    // Owned by the test: made in init(), deleted and set to null in cleanup().
    TaveloDeck *m_window = nullptr;
};

// The macro creates the QApplication before the test object, so the context member and the windows
// find an application already running.
QTEST_MAIN(tst_MainWindowLanguage)
#include "tst_mainwindowlanguage.moc"
