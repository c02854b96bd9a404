#pragma once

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

private:
    IconManager() = default;
    QString saveIconOf(const QString& path);
};
