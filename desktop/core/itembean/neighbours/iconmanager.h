#pragma once

#include <QImage>
#include <QString>

// The part of the icon library the action model needs: the image-file test and saving the
// icon of a dropped file as a PNG under the application-data "Images/" folder.
class IconManager
{
public:
    static IconManager* GetInstance();

    static bool isImageFile(const QString& path);
    QString saveExeImg(const QString& path);
    QString saveIcoImg(const QString& path);
    // The image of an image file, fitted into width x height; for an ".ico" file its largest
    // size. A null image when the file is no image. Writes nothing.
    QImage convertIcoToPng(const QString& path, int width, int height) const;

private:
    IconManager() = default;
    QString saveIconOf(const QString& path);
};
