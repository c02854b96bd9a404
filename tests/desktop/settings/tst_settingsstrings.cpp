#include "settingsstrings.h"
#include "settingstab.h"
#include "settingstheme.h"

#include <windowlanguage.h>

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>
#include <QTest>

namespace {

// The English entries the tests need, held in memory: (context, source) -> translation.
class MapTranslator : public QTranslator
{
public:
    explicit MapTranslator(QHash<QPair<QString, QString>, QString> texts)
        : m_texts(std::move(texts))
    {
    }
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return m_texts.value({QString::fromUtf8(context), QString::fromUtf8(source)});
    }

private:
    QHash<QPair<QString, QString>, QString> m_texts;
};

QHash<QPair<QString, QString>, QString> englishEntries()
{
    const QString ui = QStringLiteral("SettingsUI");
    return {
        {{ui, QStringLiteral("通用")}, QStringLiteral("General")},
        {{ui, QStringLiteral("开启：按下视窗唤醒预设弹窗。\n关闭：按下视窗切换视窗样式。")},
         QStringLiteral("Enable: Press the window to open the preset popup.\n"
                        "Disable: Press the window to switch window styles.")},
        {{ui, QStringLiteral("--")}, QStringLiteral("translated dashes")},
    };
}

} // namespace

class tst_SettingsStrings : public QObject
{
    Q_OBJECT

private slots:
    void standbyTexts_data();
    void standbyTexts();
    void untranslatedTextsShowTheirSource();
    void textsFollowTheLanguageOfTheCall();
    void tabsAndTheme();
};

void tst_SettingsStrings::standbyTexts_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("q310");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    // The program's own English, as the shipped translation gives it: one of a unit is said in
    // the singular.
    const struct {
        bool q310;
        int value;
        const char *chinese;
        const char *english;
    } rows[] = {
        {false, 0, "关闭", "Off"},
        {false, -30, "关闭", "Off"},
        {false, 1, "1 秒", "1 second"},
        {false, 30, "30 秒", "30 seconds"},
        {false, 90, "90 秒", "90 seconds"},
        {false, 60, "1 分钟", "1 minute"},
        {false, 5400, "90 分钟", "90 minutes"},
        {false, 3600, "1 小时", "1 hour"},
        {false, 7200, "2 小时", "2 hours"},
        {true, 0, "从不", "Never"},
        {true, -5, "从不", "Never"},
        {true, 1, "1 分钟", "1 minute"},
        {true, 5, "5 分钟", "5 minutes"},
        {true, 90, "90 分钟", "90 minutes"},
        {true, 60, "1 小时", "1 hour"},
        {true, 120, "2 小时", "2 hours"},
    };
    for (const auto &row : rows) {
        for (bool english : {false, true}) {
            const QByteArray name = QByteArray(row.q310 ? "q310 " : "standby ") + QByteArray::number(row.value)
                                    + (english ? " en" : " zh");
            QTest::newRow(name.constData()) << english << row.q310 << row.value
                                            << QString::fromUtf8(english ? row.english : row.chinese);
        }
    }
}

void tst_SettingsStrings::standbyTexts()
{
    QFETCH(bool, english);
    QFETCH(bool, q310);
    QFETCH(int, value);
    QFETCH(QString, expected);
    QString text;
    {
        const WindowLanguage language(english ? QStringLiteral("en") : QString());
        QVERIFY(language.isLoaded());
        text = q310 ? SettingsStrings::q310StandbyOption(value) : SettingsStrings::standbyOption(value);
    }
    QCOMPARE(text, expected);
}

void tst_SettingsStrings::untranslatedTextsShowTheirSource()
{
    MapTranslator translator(englishEntries());
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(SettingsStrings::denoiseOptionRaw(), QStringLiteral("原声"));
    QCOMPARE(SettingsStrings::denoiseOptionNormal(), QStringLiteral("普通降噪"));
    QCOMPARE(SettingsStrings::denoiseOptionAi(), QStringLiteral("AI降噪"));
    QCOMPARE(SettingsStrings::tx1SerialNumberTitle(), QStringLiteral("TX1 序列号"));
    QCOMPARE(SettingsStrings::languageKorean(), QStringLiteral("한국어"));
    // "--" is never looked up, whatever a catalogue holds for it.
    QCOMPARE(SettingsStrings::unknownValue(), QStringLiteral("--"));
    // The key of a text of two lines carries its line break.
    QCOMPARE(SettingsStrings::visionPopSubtitle().split(QLatin1Char('\n')).size(), 2);
    QVERIFY(SettingsStrings::visionPopSubtitle().startsWith(QStringLiteral("Enable:")));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(SettingsStrings::lightModeSubtitle(),
             QStringLiteral("设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。"));
}

void tst_SettingsStrings::textsFollowTheLanguageOfTheCall()
{
    const QString before = SettingsStrings::generalTabTitle();
    QCOMPARE(before, QStringLiteral("通用"));
    MapTranslator translator(englishEntries());
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QCOMPARE(SettingsStrings::generalTabTitle(), QStringLiteral("General"));
    QCOMPARE(before, QStringLiteral("通用"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_SettingsStrings::tabsAndTheme()
{
    QCOMPARE(SettingsTabs::title(SettingsTab::Style), QStringLiteral("样式"));
    QCOMPARE(SettingsTabs::title(SettingsTab::Preset), QStringLiteral("预设"));
    QVERIFY(SettingsTabs::title(static_cast<SettingsTab>(5)).isEmpty());
    QVERIFY(SettingsTabs::title(static_cast<SettingsTab>(-1)).isEmpty());
    QVERIFY(SettingsTabs::isValid(0) && SettingsTabs::isValid(4));
    QVERIFY(!SettingsTabs::isValid(5) && !SettingsTabs::isValid(-1));

    for (bool bold : {true, false}) {
        const QFont f = SettingsTheme::font(13, bold);
        QCOMPARE(f.family(), QStringLiteral("Source Han Sans SC"));
        QCOMPARE(f.pixelSize(), 13);
        QCOMPARE(f.weight(), bold ? QFont::Bold : QFont::Normal);
    }
    QCOMPARE(SettingsTheme::MaskColor.alpha(), 128);
    // Later rules win: the checked tab rule must come after the plain tab button rule.
    const QString sheet = SettingsTheme::styleSheet();
    QVERIFY(sheet.indexOf(QLatin1String("#settingsTabBar QPushButton:checked"))
            > sheet.indexOf(QLatin1String("#settingsTabBar QPushButton {")));
}

QTEST_GUILESS_MAIN(tst_SettingsStrings)
#include "tst_settingsstrings.moc"
