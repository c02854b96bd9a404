#pragma once

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// One image of an icon pack.
struct ImageFile
{
    explicit ImageFile(const QString& filePath);

    QString path;
    QString fileName;
    QStringList keywords;  // the base name split at "_", for the library's search
};

// One icon pack: a folder directly below the library's root, with its images.
class FolderPackage
{
public:
    explicit FolderPackage(const QString& folderPath);
    ~FolderPackage();
    FolderPackage(const FolderPackage&) = delete;
    FolderPackage& operator=(const FolderPackage&) = delete;

    QString get_folder_path() const { return m_folderPath; }
    bool is_expanded() const { return m_expanded; }
    void set_expanded(bool expanded) { m_expanded = expanded; }
    int get_image_count() const { return m_imageCount; }
    const QList<ImageFile*>& get_image_files() const { return m_images; }

    void add_image(const QString& path);
    void clear();

private:
    QString m_folderPath;
    bool m_expanded = false;
    int m_imageCount = 0;
    QList<ImageFile*> m_images;
};

Q_DECLARE_METATYPE(QSharedPointer<FolderPackage>)
