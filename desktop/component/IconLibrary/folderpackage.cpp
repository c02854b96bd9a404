#include "folderpackage.h"

#include <QFileInfo>

ImageFile::ImageFile(const QString& filePath)
    : path(filePath)
    , fileName(QFileInfo(filePath).fileName())
{
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    keywords = base.split(QLatin1Char('_'), Qt::SkipEmptyParts);
}

FolderPackage::FolderPackage(const QString& folderPath)
    : m_folderPath(folderPath)
{
}

FolderPackage::~FolderPackage()
{
    clear();
}

void FolderPackage::add_image(const QString& path)
{
    m_images.append(new ImageFile(path));
    ++m_imageCount;
}

void FolderPackage::clear()
{
    qDeleteAll(m_images);
    m_images.clear();
    m_imageCount = 0;
}
