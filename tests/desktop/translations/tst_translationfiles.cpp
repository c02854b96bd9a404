#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message
{
    QString translation;
    bool finished = false;
};

// Messages of a .ts file by context and source text.
QHash<QPair<QString, QString>, Message> readTs(const QString &path)
{
    QHash<QPair<QString, QString>, Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            Message message;
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A text with a count has one form per plural of the language, each a child element.
            QStringList forms;
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
                if (xml.atEnd())
                    break;
                if (xml.isCharacters() && forms.isEmpty())
                    message.translation += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    forms << xml.readElementText();
            }
            if (!forms.isEmpty())
                message.translation = forms.join(QLatin1Char('\n'));
            message.finished = type.isEmpty() && !message.translation.trimmed().isEmpty()
                               && !forms.contains(QString());
            messages.insert({context, source}, message);
        }
    }
    return messages;
}

QStringList placeholders(const QString &text)
{
    QStringList found;
    for (const QRegularExpressionMatch &match : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << match.captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

}  // namespace

// Every text the desktop application translates has a finished translation, with the same
// placeholders, in the languages that must be complete.
class tst_TranslationFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString scan = m_dir.filePath(QStringLiteral("scan.ts"));
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(TAVELO_SOURCE_DIR));
        lupdate.start(QStringLiteral(TAVELO_LUPDATE),
                      {QStringLiteral("-recursive"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("-source-language"), QStringLiteral("zh_CN"), QStringLiteral("desktop"),
                       QStringLiteral("-ts"), scan});
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);
        m_texts = readTs(scan);
        QVERIFY(m_texts.size() > 100);
    }

    void complete_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"lang_en.ts", "lang_de.ts", "lang_zh_HK.ts", "lang_ja.ts", "lang_pt.ts", "lang_es.ts", "lang_ko.ts"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void complete()
    {
        QFETCH(QString, file);
        const auto messages = readTs(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/translations/") + file);
        QStringList missing;
        QStringList broken;
        // Chinese and Japanese write the full-width colon; the other languages the ASCII one.
        const bool asciiColon = !file.contains(QLatin1String("_zh")) && file != QLatin1String("lang_ja.ts");
        QStringList fullWidth;
        QStringList doubledBlank;
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
            const auto found = messages.constFind(it.key());
            const QString where = it.key().first + QLatin1Char('/') + it.key().second;
            if (found == messages.cend() || !found->finished)
                missing << where;
            else if (placeholders(found->translation) != placeholders(it.key().second))
                broken << where;
            else if (asciiColon && found->translation.contains(QChar(0xFF1A)))
                fullWidth << where + QStringLiteral(" -> ") + found->translation;
            else if (found->translation.contains(QLatin1String("  ")) && !it.key().second.contains(QLatin1String("  ")))
                doubledBlank << where + QStringLiteral(" -> ") + found->translation;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated (run the tavelo_lupdate target and translate):\n")
                                               + missing.join(QLatin1Char('\n'))));
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("placeholders differ:\n") + broken.join(QLatin1Char('\n'))));
        QVERIFY2(fullWidth.isEmpty(), qPrintable(QStringLiteral("full-width colon:\n") + fullWidth.join(QLatin1Char('\n'))));
        QVERIFY2(doubledBlank.isEmpty(), qPrintable(QStringLiteral("two blanks in a row:\n") + doubledBlank.join(QLatin1Char('\n'))));
    }

    // lrelease takes one text and one translation from a message: a second pair in the same
    // message is not read as a message of its own, so that text is shown untranslated.
    void oneTextPerMessage_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"lang_en.ts", "lang_de.ts", "lang_zh.ts", "lang_zh_HK.ts", "lang_ja.ts", "lang_pt.ts",
                                 "lang_es.ts", "lang_ko.ts"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void oneTextPerMessage()
    {
        QFETCH(QString, file);
        QFile ts(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/translations/") + file);
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        QStringList faults;
        int messages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("message"))
                continue;
            ++messages;
            const qint64 line = xml.lineNumber();
            QStringList sources;
            int translations = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    sources << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    continue;
                }
                if (xml.name() == QLatin1String("translation"))
                    ++translations;
                xml.skipCurrentElement();
            }
            if (sources.size() != 1 || translations != 1)
                faults << QStringLiteral("line %1: %2 sources (%3), %4 translations")
                              .arg(line).arg(sources.size()).arg(sources.join(QStringLiteral(", "))).arg(translations);
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(messages > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("messages with other than one source and one translation:\n")
                                              + faults.join(QLatin1Char('\n'))));
    }

    // Key names reach stored hotkeys, which are read back by name: each translation of a key name
    // must be one the key tables know ("Home" and "Pos1" are, "Home1" is only the source text).
    void keyNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en home") << "lang_en.ts" << "Home1" << "Home";
        QTest::newRow("zh home") << "lang_zh.ts" << "Home1" << "Home";
        QTest::newRow("zh_HK home") << "lang_zh_HK.ts" << "Home1" << "Home";
        QTest::newRow("de home") << "lang_de.ts" << "Home1" << "Pos1";
    }

    void keyNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        const auto messages = readTs(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/translations/") + file);
        QCOMPARE(messages.value({QStringLiteral("QObject"), source}).translation, expected);
    }

    // The desk clock module's texts go through tikoraText(), which lupdate does not read: each text
    // the code hands it is kept by hand under that context, finished in every language.
    void deskClockTexts_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"lang_en.ts", "lang_de.ts", "lang_zh_HK.ts", "lang_ja.ts", "lang_pt.ts", "lang_es.ts", "lang_ko.ts"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void deskClockTexts()
    {
        QFETCH(QString, file);
        QSet<QString> texts;
        // tikoraText("...") with a literal: what lies between its quotes, escapes and all.
        const QRegularExpression call(QStringLiteral("\\btikoraText\\(\\s*\"((?:[^\"\\\\]|\\\\.)*)\"\\s*\\)"));
        QDirIterator it(QStringLiteral(TAVELO_SOURCE_DIR "/desktop"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile source(it.next());
            if (!source.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(source.readAll());
            for (const QRegularExpressionMatch &match : call.globalMatch(code)) {
                QString text = match.captured(1);
                text.replace(QLatin1String("\\n"), QLatin1String("\n")).replace(QLatin1String("\\\""), QLatin1String("\""));
                texts.insert(text);
            }
        }
        QVERIFY(texts.size() > 50);
        const auto messages = readTs(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/translations/") + file);
        QStringList missing;
        for (const QString &text : std::as_const(texts)) {
            const auto found = messages.constFind({QStringLiteral("TikoraStrTranslations"), text});
            if (found == messages.cend() || !found->finished)
                missing << text;
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated (scripts/ts-texts.py apply):\n") + missing.join(QLatin1Char('\n'))));
    }

    // The Traditional Chinese file writes its texts in that script: a text copied from the
    // simplified source is marked finished but shows the mainland's characters. These characters
    // are simplified forms only (each has a traditional form of its own).
    void traditionalScript()
    {
        const QString simplified = QStringLiteral("设预键钮这们时钟东为门车长说页显图觉无处开关击连线网络择据码称删复动态电话"
                                                  "认证调节声轻转换传输写读选项务级载请错误确实现应该还没进让给发过经对样将从"
                                                  "问题体验优决联响区装败试场标类询结产数点馈软员热义灯录");
        const auto messages = readTs(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/translations/lang_zh_HK.ts"));
        QStringList found;
        for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
            if (!it->finished)
                continue;
            if (std::any_of(it->translation.cbegin(), it->translation.cend(), [&](QChar c) { return simplified.contains(c); }))
                found << it.key().first + QLatin1Char('/') + it->translation;
        }
        found.sort();
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("simplified characters:\n") + found.join(QLatin1Char('\n'))));
    }

    // The editor area's hint for an empty knob names the control as the catalogue's knob tab
    // does, in every language: a knob takes no key's action.
    void knobHint_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"lang_zh.ts", "lang_zh_HK.ts", "lang_en.ts", "lang_de.ts", "lang_ja.ts", "lang_pt.ts",
                                 "lang_es.ts", "lang_ko.ts"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void knobHint()
    {
        QFETCH(QString, file);
        const auto messages = readTs(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/translations/") + file);
        const QString knob = messages.value({QStringLiteral("PluginListTab"), QStringLiteral("旋钮")}).translation;
        const QString hint =
            messages.value({QStringLiteral("TaveloDeck"), QStringLiteral("从右侧拖入一个操作，\n将其放在上方的空旋钮上。")}).translation;
        QVERIFY(!knob.isEmpty());
        QVERIFY2(hint.contains(knob, Qt::CaseInsensitive), qPrintable(QStringLiteral("\"%1\" names no \"%2\"").arg(hint, knob)));
    }

    // Words a language had wrong, as they read now.
    void wording_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        // "gira" reads as "spins"; the devices are managed ("gere").
        QTest::newRow("pt tour: devices") << "lang_pt.ts" << "TaveloDeck" << "在这里快速切换并管理不同设备"
                                          << "Aqui muda e gere rapidamente os seus dispositivos";
    }

    void wording()
    {
        QFETCH(QString, file);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        const auto messages = readTs(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/translations/") + file);
        QCOMPARE(messages.value({context, source}).translation, expected);
    }

    // The catalogue names the built-in plug-ins' manifests give, in each interface language: every
    // plug-in and action name and tooltip has a text in the plug-in's "<language>.json", matched to
    // the manifest by index, and a translated catalogue is not the English one.
    void builtInPluginNames_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"zh_CN", "zh_HK", "en_US", "de_DE", "ja_JP", "pt_PT", "es_ES", "ko_KR"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    void builtInPluginNames()
    {
        QFETCH(QString, language);
        const QDir plugins(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/application/bundle/Tavelo/TaveloDeck/System/Plugins"));
        QStringList folders = plugins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QVERIFY(folders.size() >= 7);
        // The desk clock module's side bar is built from bundles of the same form.
        const QDir clockBundles(QStringLiteral(TAVELO_SOURCE_DIR "/desktop/application/bundle/Plugins/Tikora"));
        for (const QString &folder : clockBundles.entryList({QStringLiteral("*.taveloPlugin")}, QDir::Dirs, QDir::Name))
            folders << clockBundles.absoluteFilePath(folder);
        const auto read = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        };
        int names = 0;
        int unchanged = 0;
        const auto check = [&](const QString &where, const QJsonObject &source, const QJsonObject &local,
                               const QString &key) {
            const QString text = local.value(key).toString().trimmed();
            if (text.isEmpty())
                return where + QLatin1Char(' ') + key + QStringLiteral(" has no text");
            if (key == QLatin1String("Name")) {
                ++names;
                if (text == source.value(key).toString())
                    ++unchanged;
            }
            return QString();
        };
        QStringList missing;
        for (const QString &folder : folders) {
            const QJsonObject manifest = read(plugins.filePath(folder + QStringLiteral("/manifest.json")));
            const QJsonObject local = read(plugins.filePath(folder + QLatin1Char('/') + language + QStringLiteral(".json")));
            if (local.isEmpty()) {
                missing << folder + QStringLiteral(": no ") + language + QStringLiteral(".json");
                continue;
            }
            missing << check(folder, manifest, local, QStringLiteral("Name"));
            const QJsonArray actions = manifest.value(QStringLiteral("Actions")).toArray();
            const QJsonArray localActions = local.value(QStringLiteral("Actions")).toArray();
            if (localActions.size() != actions.size()) {
                missing << folder + QStringLiteral(": %1 actions, %2 translated").arg(actions.size()).arg(localActions.size());
                continue;
            }
            for (qsizetype i = 0; i < actions.size(); ++i) {
                const QString where = folder + QLatin1Char('/') + actions.at(i)[QStringLiteral("UUID")].toString();
                for (const QString& key : {QStringLiteral("Name"), QStringLiteral("Tooltip")})
                    missing << check(where, actions.at(i).toObject(), localActions.at(i).toObject(), key);
            }
        }
        missing.removeAll(QString());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        // Product names stay as they are; a translated catalogue changes nearly everything else.
        if (language != QLatin1String("en_US"))
            QVERIFY2(unchanged * 5 < names, qPrintable(QStringLiteral("%1 of %2 names are the English ones").arg(unchanged).arg(names)));
    }

private:
    QTemporaryDir m_dir;
    QHash<QPair<QString, QString>, Message> m_texts;
};

QTEST_GUILESS_MAIN(tst_TranslationFiles)
#include "tst_translationfiles.moc"
