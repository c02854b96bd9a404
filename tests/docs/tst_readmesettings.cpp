// The service addresses the program reads from its settings, against the README, which names
// each where it lists them, and against the tests' home folders, which point each at this
// machine. Reads sources only.
#include <QDebug>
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
    void everyServiceSettingPointsAtLoopbackInTests();
};

namespace {

// Each address setting goes through ServiceOrigin::fromSetting, its key the first argument.
QSet<QString> serviceSettings()
{
    const QRegularExpression call(QStringLiteral(R"re(ServiceOrigin::fromSetting\(\s*QStringLiteral\("([^"]+)"\))re"));
    QSet<QString> keys;
    QDirIterator it(QStringLiteral(TAVELO_SOURCE_DIR "/desktop"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            qWarning() << "Cannot read" << file.fileName();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = call.globalMatch(text); match.hasNext();)
            keys << match.next().captured(1);
    }
    return keys;
}

// The keys of `keys` that the file does not name as `prefix` + key + `suffix`.
QStringList notNamedIn(const QString& path, const QSet<QString>& keys, const QString& prefix, const QString& suffix)
{
    QFile file(path);
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    QStringList missing;
    for (const QString& key : keys)
        if (!text.contains(prefix + key + suffix))
            missing << key;
    missing.sort();
    return missing;
}

}  // namespace

void tst_ReadmeSettings::everyServiceSettingIsNamed()
{
    const QSet<QString> keys = serviceSettings();
    // The search itself still finds the calls.
    QVERIFY2(keys.contains(QStringLiteral("Marketplace/serviceBase")), "no setting found: the search is stale");
    const QStringList missing = notNamedIn(QStringLiteral(TAVELO_SOURCE_DIR "/README.md"), keys, QStringLiteral("`"),
                                           QStringLiteral("`"));
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not named in the README: ") + missing.join(QStringLiteral(", "))));
}

// A program a test starts with its home folder reaches none of the product's hosts.
void tst_ReadmeSettings::everyServiceSettingPointsAtLoopbackInTests()
{
    const QSet<QString> keys = serviceSettings();
    QVERIFY2(!keys.isEmpty(), "no setting found: the search is stale");
    const QStringList missing = notNamedIn(QStringLiteral(TAVELO_SOURCE_DIR "/tests/common/loopbackservices.h"), keys,
                                           QStringLiteral("{QStringLiteral(\""), QStringLiteral("\"), "));
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not pointed at loopback in tests: ") + missing.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_ReadmeSettings)
#include "tst_readmesettings.moc"
