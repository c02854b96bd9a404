#include <askedtexts.h>
#include <translatorresources.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace {

// A shipped interface language: the program's file and Qt's, as the window installs them.
struct Language
{
    const char* code;
    const char* programFile;
    const char* qtFile;
};

const Language kLanguages[] = {
    {"zh_CN", "lang_zh.qm", "qtbase_zh_CN.qm"}, {"zh_HK", "lang_zh_HK.qm", "qtbase_zh_TW.qm"},
    {"en_US", "lang_en.qm", "qtbase_en.qm"},    {"de_DE", "lang_de.qm", "qtbase_de.qm"},
    {"ja_JP", "lang_ja.qm", "qtbase_ja.qm"},    {"pt_PT", "lang_pt.qm", "qtbase_pt_BR.qm"},
    {"es_ES", "lang_es.qm", "qtbase_es.qm"},    {"ko_KR", "lang_ko.qm", "qtbase_ko.qm"},
};

// Texts a window asks for that no language translates, each with its reason. The context and
// the source are whole-text patterns.
struct Untranslated
{
    const char* context;
    const char* source;
    const char* reason;
};

const Untranslated kUntranslated[] = {
    {"QQmlImportDatabase", "is not a type", "the QML engine's words for a page that fails to load, logged, not shown"},
    {"QWebSocket", "Connection closed", "Qt WebSockets' own error text: no Qt file the program ships translates that "
                                        "module"},
    {"QObject", "Entry not found", "QtKeychain's error text: the desk clock's credential store reads the error's code, "
                                   "never shows its words"},
    {"QAbstractFileIconProvider", "Drive|Folder", "Qt's own names in its file dialog, which Qt's files of several "
                                                  "languages do not translate yet"},
    {"QFile", "Cannot create %1 for output: %2", "Qt's own error text, which Qt's files of several languages do not "
                                                 "translate yet"},
    {"QImageWriter", "Cannot open device for writing: %1", "Qt's own error text, which Qt's files of several languages "
                                                          "do not translate yet"},
};

bool isUntranslated(const AskedTexts::Text& text)
{
    for (const Untranslated& entry : kUntranslated) {
        const QRegularExpression context(QRegularExpression::anchoredPattern(QString::fromUtf8(entry.context)));
        const QRegularExpression source(QRegularExpression::anchoredPattern(QString::fromUtf8(entry.source)),
                                        QRegularExpression::DotMatchesEverythingOption);
        if (context.match(text.context).hasMatch() && source.match(text.source).hasMatch())
            return true;
    }
    return false;
}

bool hasLetters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

bool isChinese(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

QString translation(const QTranslator& translator, const AskedTexts::Text& text)
{
    const QByteArray context = text.context.toUtf8();
    const QByteArray source = text.source.toUtf8();
    const QByteArray disambiguation = text.disambiguation.toUtf8();
    return translator.translate(context.constData(), source.constData(), disambiguation.constData(),
                                text.counted ? 1 : -1);
}

}  // namespace

// Every text the window tests' programs asked their translators for while they ran (each records
// the context and the source text as asked) is translated under that context by each shipped
// language, as its compiled files hold it: a text asked under another context than the one it was
// translated under shows in the Chinese of the source.
class tst_WindowTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QDir records(QString::fromLocal8Bit(qgetenv("TAVELO_ASKED_TEXTS_DIR")));
        QVERIFY2(records.exists(), "TAVELO_ASKED_TEXTS_DIR names no folder");
        QFile list(records.filePath(QStringLiteral("window-tests.txt")));
        QVERIFY2(list.open(QIODevice::ReadOnly), qPrintable(list.fileName()));
        QStringList missing;
        for (const QString& test : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const QSet<AskedTexts::Text> texts = AskedTexts::read(records.filePath(test + QStringLiteral(".json")), &ok);
            if (!ok)
                missing << test;
            for (const AskedTexts::Text& text : texts)
                m_askedBy[text] << test;
        }
        // A window test whose run left no record did not run its program to the end, or runs
        // without the variable that names its record.
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no record of the texts asked by:\n  ")
                                               + missing.join(QStringLiteral("\n  "))));
        QVERIFY(m_askedBy.size() > 100);

        // Qt's own texts (standard buttons, the line edit's menu) are translated by Qt's files;
        // they are known by a translation in any of them.
        for (const Language& language : kLanguages) {
            auto* qt = new QTranslator(this);
            QVERIFY(qt->load(QStringLiteral(":%1/%2").arg(translatorResourceFolder(), QLatin1String(language.qtFile))));
            m_qtFiles << qt;
        }
    }

    void translated_data()
    {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QString>("qtFile");
        for (const Language& language : kLanguages)
            QTest::newRow(language.code) << QString::fromLatin1(language.programFile) << QString::fromLatin1(language.qtFile);
    }

    void translated()
    {
        QFETCH(QString, programFile);
        QFETCH(QString, qtFile);
        QTranslator program;
        QVERIFY(program.load(QStringLiteral(":%1/%2").arg(translatorResourceFolder(), programFile)));
        QTranslator qt;
        QVERIFY(qt.load(QStringLiteral(":%1/%2").arg(translatorResourceFolder(), qtFile)));
        const bool chinese = programFile == QLatin1String("lang_zh.qm");
        const bool english = programFile == QLatin1String("lang_en.qm");
        QStringList faults;
        for (auto it = m_askedBy.cbegin(); it != m_askedBy.cend(); ++it) {
            const AskedTexts::Text& text = it.key();
            if (!hasLetters(text.source) || isUntranslated(text))
                continue;
            if (!translation(program, text).isEmpty() || !translation(qt, text).isEmpty())
                continue;
            // The source is Chinese; Qt's own texts are English.
            if (chinese && isChinese(text.source))
                continue;
            if (english && isQtText(text))
                continue;
            QStringList tests = it.value().values();
            tests.sort();
            faults << QStringLiteral("%1 / \"%2\"%3 (asked by %4)")
                          .arg(text.context, QString(text.source).replace(QLatin1Char('\n'), QLatin1String("\\n")),
                               text.disambiguation.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(text.disambiguation),
                               tests.mid(0, 3).join(QStringLiteral(", ")) + (tests.size() > 3 ? QStringLiteral(", ...") : QString()));
        }
        faults.sort();
        // One line each: Qt Test cuts a long message short.
        for (const QString& fault : std::as_const(faults))
            qWarning().noquote() << "untranslated:" << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts the windows ask for are not translated under the "
                                                             "context they are asked in (the lines above)")
                                                  .arg(faults.size())));
    }

private:
    bool isQtText(const AskedTexts::Text& text) const
    {
        return std::any_of(m_qtFiles.cbegin(), m_qtFiles.cend(),
                           [&](const QTranslator* qt) { return !translation(*qt, text).isEmpty(); });
    }

    QHash<AskedTexts::Text, QSet<QString>> m_askedBy;
    QList<QTranslator*> m_qtFiles;
};

QTEST_GUILESS_MAIN(tst_WindowTexts)
#include "tst_windowtexts.moc"
