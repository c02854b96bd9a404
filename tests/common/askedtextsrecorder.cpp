// Linked into the window tests' programs: when the variable AskedTexts::recordVariable() names a
// file, every text the program asks its translators for while it runs is recorded there, with the
// context it was asked under, so that a check can hold each against the shipped languages.
#include "askedtexts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QTranslator>

namespace {

// Asked before every other translator, it records the text and translates nothing, so the
// program goes on to the translators it installed itself.
class AskedTextsRecorder : public QTranslator
{
public:
    explicit AskedTextsRecorder(const QString& path) : m_path(path) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        if (sourceText) {
            const QMutexLocker lock(&m_mutex);
            m_texts.insert(AskedTexts::Text{QString::fromUtf8(context), QString::fromUtf8(sourceText),
                                            QString::fromUtf8(disambiguation), n >= 0});
        }
        return QString();
    }

    // An empty translator goes in without a language change: the window and the test see the
    // translators as they installed them.
    bool isEmpty() const override { return true; }

    // The translator installed last is asked first: each translator the program or the test
    // installs (it announces itself with a language change to the application) puts this one
    // back on top, before the program's windows ask their texts again. It is in the list as
    // often as it was put back; asked twice, it records a text once.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            QCoreApplication::installTranslator(this);
        return false;
    }

    // The program and the programs it runs of itself (which inherit the variable) add theirs to
    // one record; the first of them starts it afresh.
    void save() const
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        QLockFile lock(m_path + QStringLiteral(".lock"));
        if (!lock.lock()) {
            qWarning().noquote() << "asked texts: cannot lock" << m_path;
            return;
        }
        QSet<AskedTexts::Text> texts = AskedTexts::read(m_path);
        {
            const QMutexLocker guard(&m_mutex);
            texts.unite(m_texts);
        }
        if (!AskedTexts::write(m_path, texts))
            qWarning().noquote() << "asked texts: cannot write" << m_path;
    }

private:
    const QString m_path;
    mutable QMutex m_mutex;
    mutable QSet<AskedTexts::Text> m_texts;
};

AskedTextsRecorder* g_recorder = nullptr;

// As the application ends. The recorder stays installed: what is asked after this is asked of
// it too, and only goes unrecorded.
void saveRecord()
{
    if (g_recorder)
        g_recorder->save();
}

void startRecording()
{
    const QString path = qEnvironmentVariable(AskedTexts::recordVariable());
    if (path.isEmpty() || g_recorder)
        return;
    // The test's own process starts the record; the programs it runs of itself add to it.
    static const char owner[] = "TAVELO_ASKED_TEXTS_STARTED";
    if (!qEnvironmentVariableIsSet(owner)) {
        QFile::remove(path);
        qputenv(owner, QByteArray::number(QCoreApplication::applicationPid()));
    }
    g_recorder = new AskedTextsRecorder(path);
    QCoreApplication::installTranslator(g_recorder);
    QCoreApplication::instance()->installEventFilter(g_recorder);
    qAddPostRoutine(saveRecord);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startRecording)
