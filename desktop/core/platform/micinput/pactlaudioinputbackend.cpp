#include "micinputlog.h"
#include "pactloutput.h"
#include "systemaudioinputservice.h"

#include <QMediaDevices>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {
constexpr int kPactlTimeoutMs = 3000;

class PactlAudioInputBackend : public AudioInputBackend
{
public:
    PactlAudioInputBackend()
    {
        // The media layer tells when inputs come or go or the default input changes.
        connect(&m_mediaDevices, &QMediaDevices::audioInputsChanged, this,
                &AudioInputBackend::devicesChanged);
    }

    QList<SystemAudioInputDevice> inputDevices() const override
    {
        QList<SystemAudioInputDevice> devices;
        QByteArray output;
        if (!run({QStringLiteral("list"), QStringLiteral("sources")}, &output))
            return devices;
        // Monitors of outputs are not microphones and are not offered as inputs.
        for (const PactlOutput::Source &source : PactlOutput::parseSources(output)) {
            if (!source.isMonitor)
                devices.append({source.description.isEmpty() ? source.name : source.description,
                                source.name.toUtf8()});
        }
        return devices;
    }

    QByteArray defaultInputId() const override
    {
        QByteArray output;
        if (run({QStringLiteral("get-default-source")}, &output))
            return PactlOutput::parseDefaultSource(output).toUtf8();
        if (run({QStringLiteral("info")}, &output))
            return PactlOutput::parseDefaultSource(output).toUtf8();
        return QByteArray();
    }

    bool setDefaultInput(const QByteArray &id) override
    {
        if (id.isEmpty() || id.startsWith('-'))
            return false;
        return run({QStringLiteral("set-default-source"), QString::fromUtf8(id)}, nullptr);
    }

private:
    // Runs pactl with an argument list (no shell); false when it is missing or fails.
    bool run(const QStringList &arguments, QByteArray *output) const
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        if (program.isEmpty()) {
            if (!m_missingLogged)
                qCWarning(lcMicInput) << "pactl not found: no audio inputs";
            m_missingLogged = true;
            return false;
        }
        QProcess process;
        // The labels parsed here ("Source #", "Name:", "Default Source:") are translated in
        // other languages; the tool answers in its untranslated form under the C locale.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        if (!process.waitForFinished(kPactlTimeoutMs)) {
            process.kill();
            process.waitForFinished(500);
            qCWarning(lcMicInput) << "pactl did not answer" << arguments;
            return false;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            qCDebug(lcMicInput) << "pactl failed" << arguments << process.readAllStandardError();
            return false;
        }
        if (output)
            *output = process.readAllStandardOutput();
        return true;
    }

    QMediaDevices m_mediaDevices;
    mutable bool m_missingLogged = false;
};
} // namespace

std::unique_ptr<AudioInputBackend> createPactlAudioInputBackend()
{
    return std::make_unique<PactlAudioInputBackend>();
}
