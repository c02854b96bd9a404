#include "tikorapicturefiles.h"

#include "storefiles.h"
#include "tikorastoreparts.h"

#include <pathcontainment.h>

#include <QCryptographicHash>
#include <QJsonArray>

namespace tikorastore {

namespace {

// A format word of the file names: 1 to 8 lower-case letters or digits.
bool isFormatWord(QStringView word)
{
    if (word.isEmpty() || word.size() > 8)
        return false;
    for (QChar c : word) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// The file of one picture: the image bytes of a plain base64 data URL, named by their hash and
// format, or else the text itself ("<hash>.txt"), so that reading it back gives the same text.
QPair<QString, QByteArray> pictureFile(const QString& dataUrl)
{
    static constexpr QLatin1String kPrefix("data:image/");
    static constexpr QLatin1String kMarker(";base64,");
    const qsizetype marker = dataUrl.indexOf(kMarker);
    const QStringView format = marker > kPrefix.size() ? QStringView(dataUrl).mid(kPrefix.size(), marker - kPrefix.size())
                                                       : QStringView();
    if (dataUrl.startsWith(kPrefix) && isFormatWord(format) && format != u"txt") {
        const QByteArray text = dataUrl.mid(marker + kMarker.size()).toLatin1();
        const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && decoded.decoded.toBase64() == text)
            return {QString::fromLatin1(QCryptographicHash::hash(*decoded, QCryptographicHash::Sha256).toHex())
                        + QLatin1Char('.') + format.toString(),
                    *decoded};
    }
    const QByteArray raw = dataUrl.toUtf8();
    return {QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toHex())
                + QStringLiteral(".txt"),
            raw};
}

QString dataUrlOf(const QString& name, const QByteArray& bytes)
{
    const QString format = name.section(QLatin1Char('.'), -1);
    if (format == QLatin1String("txt"))
        return QString::fromUtf8(bytes);
    return QStringLiteral("data:image/%1;base64,").arg(format) + QString::fromLatin1(bytes.toBase64());
}

// What the data URL of a picture file of that many bytes takes in memory (dataUrlOf).
qint64 pictureTextBytes(const QString& name, qint64 fileBytes)
{
    const QString format = name.section(QLatin1Char('.'), -1);
    if (format == QLatin1String("txt"))
        return 2 * fileBytes; // UTF-8 gives at most one character a byte
    return 2 * (qint64(QStringLiteral("data:image/;base64,").size() + format.size()) + 4 * ((fileBytes + 2) / 3));
}

} // namespace

// A picture file's name: 64 lower-case hex digits, a dot and a format word. Checked by hand:
// saves may still run in the store's thread while static objects go at exit.
bool isPictureName(const QString& name)
{
    if (name.size() < 66 || name.at(64) != u'.' || !isFormatWord(QStringView(name).mid(65)))
        return false;
    for (qsizetype i = 0; i < 64; ++i) {
        const QChar c = name.at(i);
        if (!((c >= u'a' && c <= u'f') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// A device object of the file with its pictures moved out: each picture's text is replaced by
// the name of its file under "file", and the files' contents are returned by name. named gets
// every picture file the object names, also those of entries that already held a name only (a
// clock carried over from the file, a picture whose file could not be read).
QJsonObject withoutPictures(const QJsonObject& device, QHash<QString, QByteArray>* files, QSet<QString>* named)
{
    QJsonObject apps = device.value("appData").toObject();
    if (!apps.value("diyApps").isArray())
        return device;
    QJsonArray list = apps.value("diyApps").toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject app = list.at(i).toObject();
        if (!app.value("imageList").isArray())
            continue;
        QJsonArray images = app.value("imageList").toArray();
        for (qsizetype j = 0; j < images.size(); ++j) {
            QJsonObject image = images.at(j).toObject();
            const QString text = image.value("base64").toString();
            if (text.isEmpty()) {
                const QString name = image.value("file").toString();
                if (isPictureName(name))
                    named->insert(name);
                continue;
            }
            const auto [name, bytes] = pictureFile(text);
            files->insert(name, bytes);
            named->insert(name);
            image.insert("base64", QString());
            image.insert("file", name);
            images[j] = image;
        }
        app.insert("imageList", images);
        list[i] = app;
    }
    apps.insert("diyApps", list);
    QJsonObject result = device;
    result.insert("appData", apps);
    return result;
}

// Fills the pictures of an app object of the file from their files; inlineFound tells whether
// the object still held a picture's text itself (a file of an earlier version). A picture read
// gives up its file name (the next save names it by its content again) and its text goes to
// texts by its place in the list, shared by every entry that names the file rather than copied
// into the object for each; one whose file could not be read, or past what the pictures may take
// in memory, keeps its name, so its entry still names the file and no save removes it.
void fillPictures(QJsonObject* app, const QString& folder, bool* inlineFound, PictureReads* reads,
                  QHash<qsizetype, QString>* texts)
{
    if (!app->value("imageList").isArray())
        return;
    const auto leftOut = [reads](const QString& name, bool clock) {
        reads->leftOut = true;
        qCWarning(lcTikoraStore).nospace()
            << "A DIY picture of the clock data is left out: "
            << (clock ? "the clock's pictures" : "the pictures of all clocks") << " would take more than "
            << ((clock ? kMaxClockPictureBytes : kMaxPictureBytes) >> 20) << " MiB in memory; its file stays: "
            << name;
    };
    QJsonArray images = app->value("imageList").toArray();
    for (qsizetype j = 0; j < images.size(); ++j) {
        QJsonObject image = images.at(j).toObject();
        if (!image.value("base64").toString().isEmpty()) {
            *inlineFound = true;
            continue;
        }
        const QString name = image.value("file").toString();
        if (name.isEmpty())
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        if (!isPictureName(name)) {
            qCWarning(lcTikoraStore) << "A DIY picture of the clock data could not be read:" << name;
            image.remove("file"); // not a name the store gives; nothing of its own is behind it
            images[j] = image;
            continue;
        }
        auto known = reads->files.find(name);
        if (known == reads->files.end()) {
            // Only the store's own files: a link, a FIFO or a device at the name is not opened.
            PictureReads::Picture picture;
            QFile file;
            QString error;
            if (PathContainment::isPathInside(path, folder) && StoreFiles::openRegular(&file, path, false, &error)
                && file.size() <= kMaxPictureFileBytes) {
                const qint64 size = file.size();
                const qint64 needed = pictureTextBytes(name, size);
                // Not read now when past a bound; a later clock of the file with room for it
                // reads it then, while all clocks' pictures leave room.
                if (reads->clockBytes + needed > kMaxClockPictureBytes || reads->totalBytes + needed > kMaxPictureBytes) {
                    leftOut(name, reads->totalBytes + needed <= kMaxPictureBytes);
                    continue;
                }
                // No more than the size the bounds were weighed with: a file holding more by now
                // is not taken.
                const QByteArray bytes = StoreFiles::readAtMost(&file, size);
                if (file.error() == QFileDevice::NoError && bytes.size() <= size) {
                    picture.dataUrl = dataUrlOf(name, bytes);
                    picture.bytes = TikoraDataManager::heldSize(picture.dataUrl);
                    reads->totalBytes += picture.bytes;
                }
            }
            known = reads->files.insert(name, picture);
        }
        if (known->dataUrl.isEmpty()) {
            qCWarning(lcTikoraStore) << "A DIY picture of the clock data could not be read:" << name;
            continue;
        }
        if (!reads->clockFiles.contains(name)) {
            if (reads->clockBytes + known->bytes > kMaxClockPictureBytes) {
                leftOut(name, true);
                continue;
            }
            reads->clockBytes += known->bytes;
            reads->clockFiles.insert(name);
        }
        texts->insert(j, known->dataUrl);
        image.remove("file");
        images[j] = image;
    }
    app->insert("imageList", images);
}

} // namespace tikorastore
