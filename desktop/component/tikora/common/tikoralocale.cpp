/*
 * Runs the firmware check of a clock from request to outcome, and turns pictures into data URLs
 * and back. A check is filled from the clock's known model and version, recorded as that clock's
 * latest, then handed to the cloud client. Both answer signals of the client, connected in the
 * constructor, end in onFirmwareCheckAnswered, which drops answers to superseded checks, updates
 * the stored failure and then tells the outcome. The image helpers are static and keep no state
 * between calls: encoding goes through byteArrayToBase64, decoding through decodePayload.
 */
#include "tikoralocale.h"

#include <citydatamanager.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcTikoraLocale, "tavelo.tikora.locale")

TikoraLocale* TikoraLocale::instance()
{
    // Built on the first call and owned by the program until exit, so callers must not delete the
    // pointer they get.
    static TikoraLocale hub;
    return &hub;
}

TikoraLocale::TikoraLocale(QObject* parent)
    : QObject(parent)
{
    CityDataManager::instance();
    connect(&m_apiService, &ApiService::weiboTokenInfoReceived, &m_tokenManager,
            &TokenManager::onWeiboTokenInfoReceived);
    connect(&m_apiService, &ApiService::weiboTokenInfoFetchFailed, &m_tokenManager,
            &TokenManager::tokenInfoFetchFailed);
    // Before anyone else hears the answer: a page told of it reads the clock's state anew.
    connect(&m_apiService, &ApiService::updateEventsReceived, this,
            [this](const std::shared_ptr<FirmwareCheckRequest>& request, const UpdateResult&) {
                // Empty words stand for an answered check, so this also clears an older failure of
                // the clock.
                onFirmwareCheckAnswered(request, QString());
            });
    connect(&m_apiService, &ApiService::updateEventsFetchFailed, this,
            [this](const std::shared_ptr<FirmwareCheckRequest>& request, const ApiError& error) {
                onFirmwareCheckAnswered(request, firmwareCheckFailureText(error));
            });
}

// Without an MCU version the result is empty even when an app version is given, and checkFirmware
// then refuses to ask. For example, "V1.0.3" and "v2.1" are joined to "V1.0.3_v2.1" and come out
// as "1.0.3_2.1".
QString TikoraLocale::firmwareVersion(const QString& mcuVersion, const QString& appVersion)
{
    if (mcuVersion.isEmpty())
        return QString();
    QString version = mcuVersion;
    if (!appVersion.isEmpty())
        version += QLatin1Char('_') + appVersion;
    static const QRegularExpression letterV(QStringLiteral("[Vv]"));
    return version.remove(letterV);
}

std::shared_ptr<FirmwareCheckRequest> TikoraLocale::checkFirmware(const QString& sn, const QString& mcuVersion,
                                                                  const QString& appVersion)
{
    auto request = std::make_shared<FirmwareCheckRequest>();
    request->lang = m_locale;
    request->deviceSn = sn;
    // A clock missing from the model table yields an empty pid, which the test below turns into a
    // null result. An earlier check of that clock then remains its latest.
    request->pid = m_deviceModels.value(sn);
    request->firmwareVer = firmwareVersion(mcuVersion, appVersion);
    request->deckAppVer = getVersion();
    if (sn.isEmpty() || request->pid.isEmpty() || request->firmwareVer.isEmpty())
        return nullptr;
    // Recorded before sending, because the answer counts only if this very request object is found
    // here. A second check of the same clock replaces the first.
    m_latestFirmwareChecks.insert(sn, request);
    m_apiService.fetchFirmwareUpdateEvents(request);
    return request;
}

QString TikoraLocale::firmwareCheckFailureText(const ApiError& error)
{
    // A refusal the service sent as such (not an error status of the reply, which its words
    // tell): with its code where the answer had one, and its message for people after it.
    if (error.type == ApiErrorType::Server && error.words.isEmpty() && error.code != -1) {
        const QString message = error.message.trimmed();
        if (error.code != 0 && message.isEmpty())
            return QCoreApplication::translate("TikoraLocale", "更新服务拒绝了检查(代码 %1)").arg(error.code);
        // The message is put in last, so a percent sign followed by a digit inside it is not taken
        // for a placeholder.
        if (error.code != 0)
            return QCoreApplication::translate("TikoraLocale", "更新服务拒绝了检查(代码 %1):%2").arg(error.code).arg(message);
        if (!message.isEmpty())
            return QCoreApplication::translate("TikoraLocale", "更新服务拒绝了检查:%1").arg(message);
        return QCoreApplication::translate("TikoraLocale", "更新服务拒绝了检查。请稍后再试。");
    }
    return error.userText();
}

void TikoraLocale::onFirmwareCheckAnswered(const std::shared_ptr<FirmwareCheckRequest>& request, const QString& words)
{
    // Compares pointers, not contents: if checks A and B of one clock are both under way, A's
    // answer is ignored and B's is told. A clock without a pending check yields null here, which
    // matches no request.
    if (!request || request->deviceSn.isEmpty() || m_latestFirmwareChecks.value(request->deviceSn) != request)
        return;
    m_latestFirmwareChecks.remove(request->deviceSn);
    if (words.isEmpty())
        m_firmwareCheckFailures.remove(request->deviceSn);
    else
        m_firmwareCheckFailures.insert(request->deviceSn, words);
    // Emitted after both tables are updated, so a slot that calls firmwareCheckFailure reads the
    // new state, and one that starts another check does not have its entry removed.
    emit firmwareCheckOutcome(request->deviceSn, words);
}

// Members go in reverse order of declaration: the model table, the cloud client (its pending
// replies with it), then the token tracking and its timers.
TikoraLocale::~TikoraLocale() = default;

bool TikoraLocale::isCN() const
{
    // Compares the whole name: "zh_cn" matches and "zh_TW" does not, while isZH accepts both.
    return m_locale.compare(QLatin1String("zh_CN"), Qt::CaseInsensitive) == 0;
}

bool TikoraLocale::isZH() const
{
    return m_locale.startsWith(QLatin1String("zh"), Qt::CaseInsensitive);
}

QString TikoraLocale::getVersion()
{
    return QStringLiteral("3.4.16");
}

QString TikoraLocale::getAppDataDir()
{
    // Steps up from the application's own data folder to a neighbouring one. The closing slash
    // lets callers append a file name directly; the folder is not created here.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/../Tavelo/Tikora/");
}

bool TikoraLocale::createDir(const QString& path)
{
    if (QDir(path).exists())
        return true;
    // Missing parent folders are created too.
    if (QDir().mkpath(path)) {
        qCDebug(lcTikoraLocale).noquote() << "Created directory:" << path;
        return true;
    }
    qCWarning(lcTikoraLocale).noquote() << "Failed to create directory:" << path;
    return false;
}

QString TikoraLocale::imageFileFilter()
{
    return QCoreApplication::translate("TikoraStrTranslations", "图片文件") + QStringLiteral(" (*.png *.jpg *.jpeg *.gif)");
}

QByteArray TikoraLocale::getImageFormatFromByteArray(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QByteArray();
    QBuffer buffer;
    // The data must be set before opening, since QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QByteArray();
    QImageReader reader(&buffer);
    return reader.format();
}

QByteArray TikoraLocale::getImageFormatFromByteArray(const QString& filePath)
{
    if (!QFileInfo::exists(filePath))
        return QByteArray();
    QImageReader reader(filePath);
    return reader.format();
}

QString TikoraLocale::getBase64FormatPrefix(QString format)
{
    return QStringLiteral("data:image/%1;base64,").arg(format);
}

QString TikoraLocale::qimageToBase64(const QImage& image, const char* format)
{
    if (image.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes in memory; a format Qt cannot write ends in an empty string, like a null image.
    if (!image.save(&buffer, format))
        return QString();
    return byteArrayToBase64(bytes, QString::fromLatin1(format));
}

QString TikoraLocale::byteArrayToBase64(const QByteArray& bytes, const QString& format)
{
    // No bytes give an empty string rather than a prefix without a payload.
    if (bytes.isEmpty())
        return QString();
    return getBase64FormatPrefix(format) + QString::fromLatin1(bytes.toBase64());
}

namespace {

// The payload of a data URL, and its format; bare Base64 leaves the format alone.
QByteArray decodePayload(const QString& text, QString* format)
{
    QString payload = text;
    if (text.startsWith(QLatin1String("data:image/"))) {
        // Base64 has no comma, so the part after the last one is the payload. In
        // "data:image/png;base64" the slash is at 10 and the semicolon at 14, so three characters
        // from 11 are taken: "png".
        const QStringList parts = text.split(QLatin1Char(','));
        payload = parts.last();
        const QString header = parts.first();
        const int slash = header.indexOf(QLatin1Char('/'));
        const int semicolon = header.indexOf(QLatin1Char(';'));
        *format = semicolon < 0 ? header.mid(slash + 1) : header.mid(slash + 1, semicolon - slash - 1);
    }
    return QByteArray::fromBase64(payload.toLatin1());
}

} // namespace

QImage TikoraLocale::base64ToQImage(const QString& text, QString& format)
{
    const QByteArray bytes = decodePayload(text, &format);
    // The picture type is detected from the bytes; the format named in the URL is handed to the
    // caller but does not steer decoding.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        qCDebug(lcTikoraLocale) << "Base64 转图片失败！";
    return image;
}

QByteArray TikoraLocale::base64ToByteArray(const QString& text, QString& format)
{
    QString detected = format;
    const bool isDataUrl = text.startsWith(QLatin1String("data:image/"));
    const QByteArray bytes = decodePayload(text, &detected);
    // A data URL naming "jpeg" sets the format to "JPEG", unlike base64ToQImage, which keeps the
    // case. For bare Base64 the caller's format stays untouched.
    if (isDataUrl)
        format = detected.toUpper();
    return bytes;
}
