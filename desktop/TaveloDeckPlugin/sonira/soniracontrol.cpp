/*
 * Links audio actions to a local mixer service over a web socket and draws the matching key
 * images. An action arrives as JSON, is turned into a bounded SoniraActionParam, and run() sends
 * it as a command with cmd, subCmd and param. Replies and notices come back through
 * receiveMessage, which keeps the device table m_devices up to date and then signals the change.
 * The key images read that table for mute state and levels, so they show what the service last
 * reported and not what was last sent. The table is filled after each connect and emptied on
 * disconnect.
 */
#include "soniracontrol.h"

#include <datapaths.h>
#include <websocketclient.h>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

// Marks a level that isn't known. It lies far outside 0 to 100, so a real level of 0 still prints
// as a number while this one prints as "--".
constexpr int kMissingLevel = -10000;

// Gives the part of the image file name that stands for an input. The id only has to contain the
// listed text, so extra words around it don't matter; an id with "Sonira Voice Chat" in it gives
// "voiceChat", and one that matches nothing gives "input".
QString inputChannelName(const QString& id)
{
    static const char* const names[][2] = {{"Sonira Music", "music"}, {"Sonira Browser", "browser"},
                                           {"Sonira SFX", "sfx"},     {"Sonira Voice Chat", "voiceChat"},
                                           {"Sonira Game", "game"},   {"Sonira System", "system"},
                                           {"Sonira Aux", "aux"}};
    for (const auto& name : names) {
        if (id.contains(QLatin1String(name[0])))
            return QLatin1String(name[1]);
    }
    return QStringLiteral("input");
}

QString outputChannelName()
{
    return QStringLiteral("output");
}

// These words are parts of image file names, so they must match the files on disk. Another index
// gives an empty part.
QString outputName(int index)
{
    switch (index) {
    case 1: return QStringLiteral("monitor");
    case 2: return QStringLiteral("stream");
    case 3: return QStringLiteral("all");
    default: return QString();
    }
}

// Just the sign counts, so steps of 5 and 25 share one image.
QString stepName(int step)
{
    return step > 0 ? QStringLiteral("increase") : step < 0 ? QStringLiteral("decrease") : QString();
}

QString muteName(bool muted)
{
    return muted ? QStringLiteral("mute") : QString();
}

// The time is a position in a table and not a number of seconds. The bounds check matters for the
// JSON overload of volume(), which passes the time on without clamping it.
double fadeSeconds(int time)
{
    return time >= 0 && time < int(std::size(times)) ? times[time] : 0.0;
}

}  // namespace

// ---- parameters ----

SoniraActionParam SoniraActionParam::fromJson(const QJsonObject& param, const QString& actionId)
{
    // Missing fields get defaults that make a usable action: index 1, type 1, no fade, volume 50
    // and step 5. The source has no such default and stays 0 until the action id settles it.
    SoniraActionParam p;
    p.id = param.value(QStringLiteral("id")).toString();
    p.index = param.value(QStringLiteral("index")).toInt(1);
    p.type = param.value(QStringLiteral("type")).toInt(1);
    // The types are separate values and not flags to combine, so a 3 becomes 1 and isn't read as 1
    // and 2 together.
    if (p.type != 2 && p.type != 4 && p.type != 8)
        p.type = 1;
    p.time = param.value(QStringLiteral("time")).toInt(0);
    p.volume = param.value(QStringLiteral("volume")).toInt(50);
    p.step = param.value(QStringLiteral("step")).toInt(5);
    p.source = param.value(QStringLiteral("source")).toInt(0);
    if (p.source != Input && p.source != Output)
        p.source = 0;
    // Comes last because it compares the source read above with the one the action id calls for.
    p.normalizeForAction(actionId);
    return p;
}

void SoniraActionParam::normalizeForAction(const QString& actionId)
{
    // The action id outranks the stored source. An id that is neither of the two gives 0 here and
    // leaves the source as it was.
    const int expected = actionId == soniraInput ? Input : actionId == soniraOutput ? Output : 0;
    if (expected != 0 && source != expected) {
        // A source that was never set is filled in silently; the warning is for one that names the
        // opposite side.
        if (source != 0)
            qWarning() << "Sonira source corrected from uuid" << actionId << source << expected;
        source = expected;
    }
    index = std::max(index, 1);
    time = std::clamp(time, 0, 6);
    volume = std::clamp(volume, 0, 100);
    step = std::clamp(step, -25, 25);
    // Runs after the clamp. A step of 40 becomes 25, and 0 becomes 1, since a zero step would
    // change nothing and has no image name.
    if (step == 0)
        step = 1;
    if (type == 0)
        type = 1;
}

QJsonObject SoniraActionParam::toJson() const
{
    // Repeats the limits of normalizeForAction, so a field changed after parsing is still written
    // in range. Type and source are written as they stand.
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("index"), std::max(index, 1));
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("time"), std::clamp(time, 0, 6));
    json.insert(QStringLiteral("volume"), std::clamp(volume, 0, 100));
    const int clampedStep = std::clamp(step, -25, 25);
    json.insert(QStringLiteral("step"), clampedStep == 0 ? 1 : clampedStep);
    json.insert(QStringLiteral("source"), source);
    return json;
}

// ---- link ----

SoniraControl::SoniraControl(QObject* parent)
    : QObject(parent)
    , m_client(std::make_unique<WebSocketClient>(QStringLiteral("com.tavelo.sonira.pluginserver")))
{
    // Queued signal connections can carry an ActionType only once it is registered under the name
    // used in the signal.
    qRegisterMetaType<ActionType>("ActionType");
    m_pluginFolder = DataPaths::dataRoot() + QStringLiteral("System/Plugins/com.tavelo.sonira.taveloPlugin/");
    // Direct, so the message is handled in the thread that emits it, before the emit returns. The
    // two connections below are queued and run later from this object's event loop.
    connect(m_client.get(), &WebSocketClient::receiveMessage, this, &SoniraControl::receiveMessage, Qt::DirectConnection);
    connect(
        m_client.get(), &WebSocketClient::connected, this,
        [this] {
            // Listeners hear of the connection before the device list is requested, so the table
            // is still empty at this point; deviceChanged follows when the reply arrives.
            emit connected(true);
            deviceList();
        },
        Qt::QueuedConnection);
    connect(
        m_client.get(), &WebSocketClient::disconnected, this,
        [this] {
            // The table is cleared before the two deviceChanged signals, so a listener that reads
            // it again finds no devices left over from the lost connection.
            emit connected(false);
            clear();
            emit deviceChanged(Input);
            emit deviceChanged(Output);
        },
        Qt::QueuedConnection);
    // Opened after the signals are connected, so an early connect or message isn't missed.
    m_client->open();
}

// Defined here because the unique_ptr needs the full WebSocketClient type to delete it.
SoniraControl::~SoniraControl() = default;

bool SoniraControl::isConnected() const
{
    return m_client->isConnected();
}

void SoniraControl::deviceList()
{
    // The answer comes back later with the same cmd and subCmd and is handled at the end of
    // receiveMessage.
    sendMessageBySocketClient(20000, QStringLiteral("listdevice"), QJsonObject());
}

void SoniraControl::sendMessageBySocketClient(int cmd, const QString& subCmd, const QJsonObject& param)
{
    const QJsonObject message{{"cmd", cmd}, {"subCmd", subCmd}, {"param", param}};
    m_client->sendMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Indented)));
}

QStringList SoniraControl::inputDevices() const
{
    // The ids come from a hash, so their order isn't fixed; a caller that shows them should sort
    // them if order matters. With no inputs known the list is empty.
    return m_devices.value(Input).keys();
}

QString SoniraControl::getOutoutID(int index) const
{
    // Outputs are keyed by id, so finding one by index takes a scan. The result is an empty string
    // when no output has that index.
    const QHash<QString, DeviceData> outputs = m_devices.value(Output);
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
        if (it->index == index)
            return it.key();
    }
    return QString();
}

void SoniraControl::run(const QString& actionId, const SoniraActionParam& param)
{
    // The side is taken from param.source, which normalizeForAction has already brought into line
    // with the action id.
    Q_UNUSED(actionId)
    if (param.source != Input && param.source != Output)
        return;
    const ActionType side = ActionType(param.source);
    switch (param.type) {
    case 1: volume(param, side); break;
    case 2: volumeStep(param, side); break;
    case 4: mute(param, side); break;
    case 8: switchMonitor(side); break;
    default: break;
    }
}

void SoniraControl::run(const QJsonObject& message)
{
    const QString uuid = message.value(QStringLiteral("uuid")).toString();
    // The uuid is passed to fromJson as well, so a message with a missing or wrong source still
    // acts on the side its action belongs to.
    run(uuid, SoniraActionParam::fromJson(message.value(QStringLiteral("param")).toObject(), uuid));
}

void SoniraControl::keyEvent(int type, int status, const QString& actionId, const SoniraActionParam& param)
{
    // Events of other types, and those with status 0, are ignored.
    if ((type == 0 || type == 1) && status != 0)
        run(actionId, param);
}

void SoniraControl::keyEvent(int type, int status, const QJsonObject& message)
{
    const QString uuid = message.value(QStringLiteral("uuid")).toString();
    keyEvent(type, status, uuid, SoniraActionParam::fromJson(message.value(QStringLiteral("param")).toObject(), uuid));
}

void SoniraControl::volume(const SoniraActionParam& param, ActionType side)
{
    // The service works with fractions and the settings with percent, so a volume of 50 is sent as
    // 0.5.
    sendMessageBySocketClient(10000, QStringLiteral("volume"),
                              {{"source", int(side)}, {"index", param.index}, {"volume", param.volume / 100.0},
                               {"time", fadeSeconds(param.time)}, {"id", param.id}});
}

void SoniraControl::volumeStep(const SoniraActionParam& param, ActionType side)
{
    // The sign gives the direction: a step of -5 is sent as -0.05.
    sendMessageBySocketClient(10000, QStringLiteral("volumeStep"),
                              {{"source", int(side)}, {"index", param.index}, {"step", param.step / 100.0}, {"id", param.id}});
}

void SoniraControl::mute(const SoniraActionParam& param, ActionType side)
{
    // Sends no wanted state and leaves m_devices alone; the stored mute flag changes when the
    // service reports it.
    sendMessageBySocketClient(10000, QStringLiteral("mute"), {{"source", int(side)}, {"index", param.index}, {"id", param.id}});
}

void SoniraControl::switchMonitor(ActionType side)
{
    // Monitor switching exists for the output side alone, so the same type on an input does
    // nothing.
    if (side == Output)
        sendMessageBySocketClient(10000, QStringLiteral("monitor"), QJsonObject());
}

void SoniraControl::volume(const QJsonObject& param, ActionType side)
{
    // Takes the values straight from the JSON, without the defaults and limits of
    // SoniraActionParam. A missing index goes out as 0 here, not 1, so callers must pass complete
    // values that are in range.
    sendMessageBySocketClient(10000, QStringLiteral("volume"),
                              {{"source", int(side)},
                               {"index", param.value("index").toInt()},
                               {"volume", param.value("volume").toDouble() / 100.0},
                               {"time", fadeSeconds(param.value("time").toInt())},
                               {"id", param.value("id").toString()}});
}

void SoniraControl::volumeStep(const QJsonObject& param, ActionType side)
{
    sendMessageBySocketClient(10000, QStringLiteral("volumeStep"),
                              {{"source", int(side)},
                               {"index", param.value("index").toInt()},
                               {"step", param.value("step").toDouble() / 100.0},
                               {"id", param.value("id").toString()}});
}

void SoniraControl::mute(const QJsonObject& param, ActionType side)
{
    sendMessageBySocketClient(10000, QStringLiteral("mute"),
                              {{"source", int(side)}, {"index", param.value("index").toInt()}, {"id", param.value("id").toString()}});
}

void SoniraControl::clear()
{
    // Emits nothing; the caller signals deviceChanged once the table is in its final state.
    m_devices.clear();
}

void SoniraControl::clear(int side)
{
    m_devices.remove(side);
}

void SoniraControl::addEntry(ActionType side, const QJsonValue& element)
{
    const QJsonObject entry = element.toObject();
    DeviceData device;
    device.id = entry.value(QStringLiteral("id")).toString();
    device.index = entry.value(QStringLiteral("index")).toInt();
    // An input has two mixes with their own mute and volume, kept in slots 0 and 1. An output has
    // one of each, in slot 0. Volumes arrive as fractions and are kept as whole percent, so 0.5 is
    // stored as 50.
    if (side == Input) {
        device.mute[0] = entry.value(QStringLiteral("mute0")).toBool();
        device.mute[1] = entry.value(QStringLiteral("mute1")).toBool();
        device.volume[0] = int(entry.value(QStringLiteral("volume0")).toDouble() * 100);
        device.volume[1] = int(entry.value(QStringLiteral("volume1")).toDouble() * 100);
    } else {
        device.mute[0] = entry.value(QStringLiteral("mute")).toBool();
        device.volume[0] = int(entry.value(QStringLiteral("volume")).toDouble() * 100);
    }
    // Keyed by id, so a second entry with the same id replaces the first.
    m_devices[side].insert(device.id, device);
}

void SoniraControl::receiveMessage(const QString& text)
{
    qDebug() << "soniracontrol.cpp" << "receiveMessage" << text;
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const int cmd = message.value(QStringLiteral("cmd")).toInt();
    const QString subCmd = message.value(QStringLiteral("subCmd")).toString();
    const QJsonObject param = message.value(QStringLiteral("param")).toObject();
    // Also ends the handling of text that isn't valid JSON, since parsing then yields an empty
    // object.
    if (param.isEmpty())
        return;
    if (cmd == 30000) {
        if (subCmd == QLatin1String("listdevice")) {
            // This list replaces the inputs alone; the outputs keep their last reported state.
            clear(Input);
            for (const QJsonValue& element : param.value(QStringLiteral("inputSources")).toArray())
                addEntry(Input, element);
            emit deviceChanged(Input);
        } else if (subCmd == QLatin1String("volume") || subCmd == QLatin1String("mute")) {
            const QString id = param.value(QStringLiteral("id")).toString();
            const int index = param.value(QStringLiteral("index")).toInt();
            const int source = param.value(QStringLiteral("source")).toInt();
            if (index != 1 && index != 2)
                return;
            // Finds the slot to update. For an input, index 1 is slot 0 and index 2 is slot 1; an
            // output always uses slot 0. A device not in the table is ignored.
            int channel = 0;
            if (source == Output && m_devices.value(Output).contains(id))
                channel = 0;
            else if (source == Input && m_devices.value(Input).contains(id))
                channel = index - 1;
            else
                return;
            // The [] operator would create a blank device for an unknown id; the contains() checks
            // above prevent that.
            DeviceData& device = m_devices[source][id];
            if (subCmd == QLatin1String("volume"))
                device.volume[channel] = int(param.value(QStringLiteral("value")).toDouble() * 100);
            else
                device.mute[channel] = param.value(QStringLiteral("value")).toBool();
            // Sent after the new value is stored, so a key image drawn in response already shows
            // it.
            emit deviceVolumeChanged(ActionType(source), id);
        }
    } else if (cmd == 20000 && subCmd == QLatin1String("listdevice")) {
        clear();
        for (const QJsonValue& element : param.value(QStringLiteral("inputSources")).toArray())
            addEntry(Input, element);
        for (const QJsonValue& element : param.value(QStringLiteral("outputSources")).toArray())
            addEntry(Output, element);
        // Both sides are filled before either signal, so a listener for the inputs can already
        // read the new outputs.
        emit deviceChanged(Input);
        emit deviceChanged(Output);
    }
}

// ---- key images ----

QString SoniraControl::getDeviceSvgData64(const QJsonObject& param)
{
    // No action id is at hand, so the JSON itself must name the source; without one the image is
    // empty.
    return getDeviceSvgData64(SoniraActionParam::fromJson(param, QString()));
}

QString SoniraControl::getDeviceSvgData64(const SoniraActionParam& param)
{
    const int side = (param.source == Input || param.source == Output) ? param.source : 0;
    if (side == 0)
        return QString();
    QString path = m_pluginFolder + QStringLiteral("images/key/");
    QList<int> levels;
    if (param.type == 1) {
        // A volume key shows no live level, so levels stays empty. An id with "Sonira Music" in it
        // leads to input/musicset.svg.
        path += side == Input ? QStringLiteral("input/") + inputChannelName(param.id) + QStringLiteral("set")
                              : QStringLiteral("output/") + outputChannelName() + QStringLiteral("set");
    } else if (param.type == 2) {
        path += stepName(param.step);
    } else if (param.type == 4) {
        bool muted = false;
        if (side == Input) {
            const auto inputs = m_devices.value(Input);
            const auto found = inputs.constFind(param.id);
            const bool known = found != inputs.cend();
            // Index 1 or 2 picks one mix, in slot index - 1; index 3 covers both mixes and shows
            // two levels.
            if (param.index == 1 || param.index == 2) {
                const int k = param.index - 1;
                muted = known && found->mute[k];
                // An input that isn't in the table counts as not muted and shows "--".
                levels << (known ? found->volume[k] : kMissingLevel);
            } else if (param.index == 3) {
                // One muted mix is enough to show the muted image.
                muted = known && (found->mute[0] || found->mute[1]);
                levels << (known ? found->volume[0] : kMissingLevel) << (known ? found->volume[1] : kMissingLevel);
            }
            // For "Sonira Music" with index 1 and mute on, the parts join to
            // input/musicmonitormute.svg.
            path += QStringLiteral("input/") + inputChannelName(param.id) + outputName(param.index) + muteName(muted);
        } else {
            const auto outputs = m_devices.value(Output);
            if (param.index == 1 || param.index == 2) {
                const auto found = outputs.constFind(param.id);
                muted = found != outputs.cend() && found->mute[0];
                levels << (found != outputs.cend() ? found->volume[0] : kMissingLevel);
            } else if (param.index == 3) {
                // Both places start as unknown, so if just the output with index 2 is present at
                // 40, the text reads "-- | 40".
                levels << kMissingLevel << kMissingLevel;
                // Index 3 stands for both outputs, so they are found by their own index and
                // param.id isn't used.
                for (const DeviceData& output : outputs) {
                    if (output.index == 1 || output.index == 2) {
                        muted = muted || output.mute[0];
                        levels[output.index - 1] = output.volume[0];
                    }
                }
            }
            path += QStringLiteral("output/") + outputChannelName() + outputName(param.index) + muteName(muted);
        }
    }
    path += QStringLiteral(".svg");
    qDebug() << "getDeviceSvgData64" << path;
    return svgToBase64(path, levels);
}

QString SoniraControl::svgToBase64(const QString& path, const QList<int>& levels)
{
    // A missing or unreadable file gives an empty string, not an error.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QByteArray bytes = file.readAll();
    file.close();
    // The text goes in just before the last closing tag, so it is inside the drawing and painted
    // over what comes before it. Without levels or a closing tag the file is passed on unchanged.
    const qsizetype end = bytes.lastIndexOf("</svg>");
    if (!levels.isEmpty() && end >= 0) {
        auto level = [](int value) { return value == kMissingLevel ? QStringLiteral("--") : QString::number(value); };
        // One level prints as "50%", two as "50 | 30" without a percent sign. The second form
        // reads two entries, so a list that isn't empty must hold one or at least two.
        QString text = levels.size() == 1 ? level(levels.first()) + QLatin1Char('%')
                                          : level(levels.at(0)) + QStringLiteral(" | ") + level(levels.at(1));
        const QString element = QStringLiteral(R"(<text x="98" y="180" text-anchor="middle" font-family="Arial" )"
                                               R"(font-size="40" fill="gray">%1</text>)")
                                    .arg(text);
        bytes.insert(end, element.toUtf8());
    }
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing, whatever the file contains.
    return QString::fromLatin1(bytes.toBase64());
}
