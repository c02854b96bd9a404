#pragma once

#include <QPushButton>

// The DIY editor's upload button: picks a picture file by file dialog or takes one dropped on it.
class ImageUploadButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ImageUploadButton(QWidget* parent = nullptr);

    QString imagePath() const { return m_imagePath; }
    // Stores the path and remembers its folder for the next file dialog.
    void setImage(const QString& path);
    // An existing regular file with a png, jpg, jpeg or gif suffix (any letter case).
    static bool isImageFile(const QString& path);

public slots:
    void selectImage();

signals:
    void imageSelected(const QString& filePath);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString m_imagePath;
};
