#pragma once

#include <QLineEdit>

#include <functional>

// A path field into which a local file can be dropped: it takes the file's path as its text and
// announces it together with a scaled copy of its image.
class CustomLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Makes a copy of the image at a path scaled to width × height and returns the copy's path,
    // empty when none can be made (the icon library's scaledImg).
    using ImageScaler = std::function<QString(const QString &path, int width, int height)>;

    explicit CustomLineEdit(QWidget *parent = nullptr);

    void setImageScaler(ImageScaler scaler);

signals:
    void dragSignals(const QString &imagePath, const QString &filePath);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    ImageScaler m_scaler;
};
