#pragma once

#include <apiservice.h>
#include <tokenmanager.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <imageitemdata.h>

// The desk clock module's hub: its language, the last image folder, the models of its clocks,
// the one cloud client and token tracking, and the module's image and data-URL helpers.
class TikoraLocale : public QObject
{
    Q_OBJECT
public:
    static TikoraLocale* instance();

    explicit TikoraLocale(QObject* parent = nullptr);
    ~TikoraLocale() override;

    bool isCN() const;
    bool isZH() const;

    static QString getVersion();
    static QString getAppDataDir();
    static bool createDir(const QString& path);
    static QString imageFileFilter();

    // Image formats and data URLs ("data:image/<format>;base64,<payload>").
    static QByteArray getImageFormatFromByteArray(const QByteArray& bytes);
    static QByteArray getImageFormatFromByteArray(const QString& filePath);
    static QString getBase64FormatPrefix(QString format);
    static QString qimageToBase64(const QImage& image, const char* format);
    static QString byteArrayToBase64(const QByteArray& bytes, const QString& format);
    static QImage base64ToQImage(const QString& text, QString& format);
    static QByteArray base64ToByteArray(const QString& text, QString& format);

    // The one firmware check of a clock, which the module's automatic check at start and the
    // About Device page both run: asks the cloud about firmware newer than the clock's version
    // (its MCU version, then "_" and its app version). The answer comes as the cloud client's
    // updateEventsReceived or updateEventsFetchFailed with the request returned; the answer to the
    // clock's latest check is told by firmwareCheckOutcome, and a failure kept for the clock
    // (firmwareCheckFailure). Null, and nothing asked, while the clock's model or version is not
    // known.
    std::shared_ptr<FirmwareCheckRequest> checkFirmware(const QString& sn, const QString& mcuVersion,
                                                        const QString& appVersion);
    // The version a check asks about: the MCU version, then "_" and the app version when there is
    // one, without any "V" or "v"; empty without an MCU version.
    static QString firmwareVersion(const QString& mcuVersion, const QString& appVersion);
    // A failed check in the window's words: a refusal of the service with its code (and its
    // message for people when it sent one), else what failed on the way.
    static QString firmwareCheckFailureText(const ApiError& error);
    // Why the last check of the clock failed, in those words; empty when it was answered or none ran.
    QString firmwareCheckFailure(const QString& sn) const { return m_firmwareCheckFailures.value(sn); }

    QString m_locale = QStringLiteral("en_US");
    QString m_lastImageDir;
    TokenManager m_tokenManager;
    ApiService m_apiService;
    QHash<QString, QString> m_deviceModels;

signals:
    void resetWifi();
    void checkUpdateResult(QString sn, const UpdateResult& result);
    void checkUpdateError(const QString& error);
    void updateImageData(const ImageItemData& item);
    void updateButtonVisible(const QString& sn, bool visible);
    // A firmware check of a clock failed (words) or was answered (empty words), for the clock's page.
    void firmwareCheckOutcome(const QString& sn, const QString& words);

private:
    void onFirmwareCheckAnswered(const std::shared_ptr<FirmwareCheckRequest>& request, const QString& words);

    // The latest check of each clock: only its answer tells the clock's state.
    QHash<QString, std::shared_ptr<FirmwareCheckRequest>> m_latestFirmwareChecks;
    QHash<QString, QString> m_firmwareCheckFailures;
};
