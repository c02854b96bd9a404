// The README against the sources: every service address the program reads from its settings is
// named where the README lists them. Reads sources only.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class tst_ReadmeSettings : public QObject
{
    Q_OBJECT

private slots:
    void everyServiceSettingIsNamed();
};

// Each address setting goes through ServiceOrigin::fromSetting, its key the first argument.
void tst_ReadmeSettings::everyServiceSettingIsNamed()
{
    const QRegularExpression call(QStringLiteral(R"re(ServiceOrigin::fromSetting\(\s*QStringLiteral\("([^"]+)"\))re"));
    QSet<QString> keys;
    QDirIterator it(QStringLiteral(TAVELO_SOURCE_DIR "/desktop"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(text); match.hasNext();)
            keys << match.next().captured(1);
    }
    // The search itself still finds the calls.
    QVERIFY2(keys.contains(QStringLiteral("Marketplace/serviceBase")), "no setting found: the search is stale");

    QFile readme(QStringLiteral(TAVELO_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    QStringList missing;
    for (const QString& key : std::as_const(keys))
        if (!text.contains(QLatin1Char('`') + key + QLatin1Char('`')))
            missing << key;
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not named in the README: ") + missing.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_ReadmeSettings)
#include "tst_readmesettings.moc"
