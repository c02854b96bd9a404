// Draws the deck program's pictures at build time: the standalone page icons listed in a text
// file, the run-result mark, the built-in wallpaper and the web-site picture of the status page.
//   deckkey_assetgen <icons.txt> <output folder> <web address>
#include <QFile>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {

bool save(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void drawFitted(QPainter &painter, const QRect &box, const QString &text, int maxPixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    for (int size = maxPixels; size > 8; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text).width() <= box.width()
            && QFontMetrics(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text).height() <= box.height())
            break;
    }
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

QImage keyIcon(const QString &label, const QColor &colour)
{
    QImage image(144, 144, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(4, 4, 136, 136), 22, 22);
    painter.setPen(Qt::white);
    drawFitted(painter, QRect(12, 12, 120, 120), label, 30);
    return image;
}

QImage exclamationMark()
{
    QImage image(190, 190, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(95, 20);
    triangle.lineTo(175, 165);
    triangle.lineTo(15, 165);
    triangle.closeSubpath();
    painter.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xE5, 0x39, 0x35));
    painter.drawPath(triangle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(87, 65, 16, 60), 8, 8);
    painter.drawEllipse(QPointF(95, 143), 9, 9);
    return image;
}

QImage wallpaper()
{
    QImage image(260, 260, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A three-by-three block of key outlines: the deck at rest.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.setBrush(QColor(0x2f, 0x6f, 0xd6, 90 + 40 * ((row + column) % 3)));
            painter.drawRoundedRect(QRectF(40 + column * 62, 40 + row * 62, 54, 54), 10, 10);
        }
    }
    return image;
}

QImage website(const QString &address)
{
    QImage image(458, 196, QImage::Format_ARGB32);
    image.fill(QColor(0x20, 0x20, 0x24));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xad, 0xad, 0xad));
    drawFitted(painter, QRect(20, 30, 418, 50), QStringLiteral("TaveloDeck"), 34);
    painter.setPen(Qt::white);
    drawFitted(painter, QRect(20, 95, 418, 60), address, 40);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: deckkey_assetgen <icons.txt> <output folder> <web address>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);

    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    QTextStream in(&list);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() != 3) {
            std::fprintf(stderr, "bad icon line: %s\n", qPrintable(line));
            return 1;
        }
        ok &= save(keyIcon(fields.at(1), QColor(fields.at(2))), out + QStringLiteral("/standalone/Images/") + fields.at(0));
    }
    ok &= save(exclamationMark(), out + QStringLiteral("/icon/exclamation_mark.png"));
    ok &= save(wallpaper(), out + QStringLiteral("/icon/wallpaper.png"));
    ok &= save(website(QString::fromLocal8Bit(argv[3])), out + QStringLiteral("/icon/website.png"));
    return ok ? 0 : 1;
}
