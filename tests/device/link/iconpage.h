#pragma once

// A host page of 15 keys, each with its own 196x196 PNG icon, as the desktop application sends
// one: a manifest and the pictures, deflated. The centre of each icon is one plain colour, so a
// drawn tile can be told from its neighbours; around it a gradient and a label, so the pictures
// are about as large as real ones.

#include "testzip.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

namespace iconpage {

constexpr int kKeys = 15;
constexpr int kColumns = 5;
constexpr int kIconSize = 196;

inline QColor colourOf(int key)
{
    return QColor::fromHsv((key * 360 / kKeys) % 360, 255, 230);
}

inline QByteArray iconName(int key)
{
    return "Images/key" + QByteArray::number(key) + ".png";
}

inline QByteArray icon(int key)
{
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32);
    QRadialGradient gradient(98, 98, 120);
    gradient.setColorAt(0, QColor::fromHsv((key * 37) % 360, 200, 240));
    gradient.setColorAt(1, QColor::fromHsv((key * 37 + 120) % 360, 255, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignBottom | Qt::AlignHCenter, QStringLiteral("Key %1").arg(key));
    painter.fillRect(QRect(58, 58, 80, 80), colourOf(key));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The entries of the page: the manifest first, then one icon per key.
inline QList<testzip::Entry> entries()
{
    QByteArray manifest = "{";
    QList<testzip::Entry> files;
    for (int key = 0; key < kKeys; ++key) {
        if (key > 0)
            manifest += ',';
        manifest += '"' + QByteArray::number(key % kColumns) + '_' + QByteArray::number(key / kColumns)
            + R"(":{"State":0,"ViewParam":[{"Icon":")" + iconName(key) + R"(","Text":""}]})";
        testzip::Entry picture{iconName(key), icon(key)};
        picture.deflate = true;
        files.append(picture);
    }
    manifest += '}';
    testzip::Entry head{"manifest.json", manifest};
    head.deflate = true;
    files.prepend(head);
    return files;
}

inline QByteArray package()
{
    return testzip::build(entries());
}

} // namespace iconpage
