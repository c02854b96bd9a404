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
    // The module's own firmware check of a clock failed, told in words for the clock's page.
    void firmwareCheckFailed(const QString& sn, const QString& words);
};
