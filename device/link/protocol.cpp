#include "protocol.h"

#include "board.h"
#include "device_info.h"
#include "link_log.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>

#include <sys/statvfs.h>

#include <cctype>
#include <cstring>
#include <limits>

unsigned short Crc::calculate(const char *data, unsigned int length, unsigned short initial)
{
    unsigned short crc = initial;
    for (unsigned int i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned short>(static_cast<unsigned char>(data[i]) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<unsigned short>((crc << 1) ^ 0x1021)
                                 : static_cast<unsigned short>(crc << 1);
    }
    return crc;
}

Protocol::DeviceType Protocol::hostKindOfCommand(uint8_t command)
{
    switch (command) {
    case 0:
    case 2:
        return TAVELO_DECK;
    case 4:
    case 6:
        return SECOND_HOST;
    default:
        return UNKNOWN;
    }
}

bool Protocol::isTextId(uint8_t id)
{
    return id == uint8_t(ID::SMALL_WINDOW) || id == uint8_t(ID::BRIGHTNESS) || id == uint8_t(ID::GETBASE)
        || id == uint8_t(ID::FONT);
}

std::optional<QByteArray> Protocol::decodeHex(const QString &text)
{
    QByteArray out;
    const QByteArray latin = text.toLatin1();
    for (int at = 0; at < latin.size(); at += 2) {
        const QByteArray piece = latin.mid(at, 2);
        int i = 0;
        while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece.at(i))))
            ++i;
        int value = 0;
        int digits = 0;
        for (; i < piece.size() && std::isxdigit(static_cast<unsigned char>(piece.at(i))); ++i, ++digits)
            value = value * 16 + QByteArray(1, piece.at(i)).toInt(nullptr, 16);
        if (digits == 0)
            return std::nullopt;
        out.append(char(value & 0xFF));
    }
    return out;
}

QByteArray Protocol::frame(unsigned char command, unsigned char id, const QByteArray &payload)
{
    const unsigned short crc = Crc::calculate(payload.constData(), unsigned(payload.size()));
    QByteArray out(kReportSize, '\0');
    out[0] = char(0x7C);
    out[1] = char(0x7C);
    out[2] = char(command);
    out[3] = char(id);
    out[4] = char(kPayloadSize & 0xFF);
    out[5] = char((kPayloadSize >> 8) & 0xFF);
    out[6] = 0;
    out[7] = 0;
    std::memcpy(out.data() + kHeaderSize, payload.constData(), size_t(qMin(payload.size(), kPayloadSize)));
    out[kReportSize - 2] = char(crc & 0xFF);
    out[kReportSize - 1] = char(crc >> 8);
    return out;
}

QByteArray Protocol::package(unsigned char command, unsigned char id, const QString &text)
{
    const std::optional<QByteArray> payload = decodeHex(text);
    if (!payload) {
        qCWarning(lcDeckLink) << "message is no hexadecimal text, nothing sent:" << text;
        return {};
    }
    return frame(command, id, *payload);
}

QByteArray Protocol::package(unsigned char id, const QString &text)
{
    return package(1, id, text);
}

QByteArray Protocol::packageString(unsigned char command, unsigned char id, const QString &text)
{
    return frame(command, id, text.toUtf8());
}

QString Protocol::package(DeckKey key)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(key.key, 0, 16)
        .arg(key.position, 0, 16)
        .arg(key.type, 0, 16)
        .arg(key.status, 0, 16);
}

QString Protocol::packageDeviceInfo()
{
    QString error = QStringLiteral("1");
    struct statvfs stats {};
    const QByteArray userdata = QFile::encodeName(Board::path(QStringLiteral("/userdata")));
    if (statvfs(userdata.constData(), &stats) != 0) {
        qCCritical(lcDeckLink) << "statvfs failed";
    } else {
        const unsigned long long freeMb =
            (static_cast<unsigned long long>(stats.f_bavail) * stats.f_frsize) >> 20;
        qCDebug(lcDeckLink) << "Free Disk Space:" << freeMb << "MB";
        error = freeMb < 5 ? QStringLiteral("1") : QStringLiteral("0");
    }
    QJsonObject info;
    info.insert(QStringLiteral("SerialNumber"), DeviceInfo::serialNumber());
    info.insert(QStringLiteral("Dversion"), DeviceInfo::firmwareNumber());
    info.insert(QStringLiteral("error"), error);
    // Names this run of the program: a host that hears another run on the same link knows the
    // deck started afresh and shows its own pages, whatever it sent the run before.
    static const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces);
    info.insert(QStringLiteral("RunId"), run);
    return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact));
}

QByteArray Protocol::inUseNotice()
{
    QJsonObject info;
    info.insert(QStringLiteral("SerialNumber"), DeviceInfo::serialNumber());
    info.insert(QStringLiteral("InUse"), QStringLiteral("1"));
    return frame(3, uint8_t(ID::GETBASE), QJsonDocument(info).toJson(QJsonDocument::Compact));
}

namespace {
std::optional<QJsonObject> readManifest(const QString &manifestPath)
{
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcDeckLink) << manifestPath << " open fail ";
        return std::nullopt;
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// One part of a "column_row" key. A text that is no number reads as 0; a number too large for an
// int is no position at all.
std::optional<qint64> positionPart(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        return value;
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (number.match(text).hasMatch())
        return std::nullopt;
    return 0;
}

// "c_r" -> column + 5 * row; nullopt when the key has no "_", not exactly two parts when those are
// required, or a position that is no tile. The sum is taken in 64 bits, so no key can wrap round
// onto a tile.
std::optional<int> tileId(const QString &key, bool requireTwoParts)
{
    if (!key.contains(QLatin1Char('_'))) {
        qCDebug(lcDeckLink) << "key is " << key;
        return std::nullopt;
    }
    const QStringList parts = key.split(QLatin1Char('_'));
    if (requireTwoParts && parts.size() != 2)
        return std::nullopt;
    const std::optional<qint64> column = positionPart(parts.value(0));
    const std::optional<qint64> row = positionPart(parts.value(1));
    if (!column || !row) {
        qCDebug(lcDeckLink) << "position is " << key;
        return std::nullopt;
    }
    const qint64 id = *column + 5 * *row;
    // A negative id passes: no tile has it, so its event changes nothing.
    if (id > 13 || id < std::numeric_limits<int>::min()) {
        qCDebug(lcDeckLink) << "position is " << id;
        return std::nullopt;
    }
    return int(id);
}

bool staysInside(const QString &path, const QString &folder)
{
    const QString base = QDir::cleanPath(folder);
    const QString clean = QDir::cleanPath(path);
    return clean == base || clean.startsWith(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/'));
}

KeyAction::ViewParam::FontInfo readFont(const QJsonObject &object)
{
    KeyAction::ViewParam::FontInfo font;
    font.align = object.value(QStringLiteral("Align")).toString();
    font.color = object.value(QStringLiteral("Color")).toInt();
    font.fontName = object.value(QStringLiteral("FontName")).toString();
    font.showTitle = object.value(QStringLiteral("ShowTitle")).toBool(true);
    font.size = object.value(QStringLiteral("Size")).toInt();
    font.weight = object.value(QStringLiteral("Weight")).toInt();
    return font;
}
}

std::optional<QList<KeyAction>> Protocol::parseManifest(const QString &manifestPath, const QString &baseFolder)
{
    const std::optional<QJsonObject> root = readManifest(manifestPath);
    if (!root)
        return std::nullopt;
    QList<KeyAction> keys;
    for (auto it = root->constBegin(); it != root->constEnd(); ++it) { // QJsonObject keeps keys sorted
        const std::optional<int> id = tileId(it.key(), false);
        if (!id)
            continue;
        const QJsonObject value = it.value().toObject();
        KeyAction key;
        key.id = *id;
        key.state = value.value(QStringLiteral("State")).toInt(0);
        const QJsonArray views = value.value(QStringLiteral("ViewParam")).toArray();
        for (const QJsonValue &element : views) {
            const QJsonObject view = element.toObject();
            KeyAction::ViewParam param;
            param.icon = baseFolder + view.value(QStringLiteral("Icon")).toString();
            if (!baseFolder.isEmpty() && !staysInside(param.icon, baseFolder)) {
                // A package names its own pictures; a path out of its folder would show any
                // picture of the deck on a key.
                qCWarning(lcDeckLink) << "icon outside the package refused:" << param.icon;
                param.icon.clear();
            } else if (!QFile::exists(param.icon))
                qCDebug(lcDeckLink) << "File does not exist!" << param.icon;
            param.name = view.value(QStringLiteral("Name")).toString();
            param.text = view.value(QStringLiteral("Text")).toString();
            const QJsonValue font = view.value(QStringLiteral("Font"));
            if (font.isObject())
                param.font = readFont(font.toObject());
            key.viewParams.append(param);
        }
        key.path = value.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Path")).toString();
        keys.append(key);
    }
    return keys;
}

std::optional<KeyAction::ViewParam::FontInfo> Protocol::parseFontInfo(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCDebug(lcDeckLink) << "json parse error:" << error.errorString();
        qCDebug(lcDeckLink) << "json: " << text;
        return std::nullopt;
    }
    return readFont(document.object());
}

std::optional<SmallWindowMessage> Protocol::parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() < 4)
        return std::nullopt;
    SmallWindowMessage message;
    message.page = parts.at(0).toInt();
    message.cpu = parts.at(1).toInt();
    message.ram = parts.at(2).toInt();
    message.time = QTime::fromString(parts.at(3), QStringLiteral("hh:mm:ss"));
    message.gpu = parts.size() > 4 ? parts.at(4).toInt() : 0;
    if (parts.size() > 5 && parts.at(5) == QLatin1String("12H"))
        message.timeFormat = 1;
    return message;
}

std::optional<QList<RunResultMessage>> Protocol::parseRunResultData(const QString &manifestPath)
{
    const std::optional<QJsonObject> root = readManifest(manifestPath);
    if (!root)
        return std::nullopt;
    QList<RunResultMessage> results;
    for (auto it = root->constBegin(); it != root->constEnd(); ++it) {
        const std::optional<int> id = tileId(it.key(), true);
        if (!id)
            continue;
        const QJsonObject value = it.value().toObject();
        if (value.isEmpty() || !value.contains(QStringLiteral("State")))
            continue;
        RunResultMessage result;
        result.page = 1;
        result.id = *id;
        result.state = value.value(QStringLiteral("State")).toInt();
        result.progress = value.value(QStringLiteral("Progress")).toInt(100);
        result.keyType = value.value(QStringLiteral("KeyType")).toInt(1);
        results.append(result);
    }
    return results;
}
