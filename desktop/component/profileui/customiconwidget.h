#pragma once

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QLabel;
class QMovie;
class QPushButton;
class QVBoxLayout;
class TvImageLabel;
class TvSlider;

// The modal editor that turns a picture into an icon: a zoomable, draggable crop with rounded
// corners and a live preview. Saving writes the crop as one PNG under a fixed name in the data
// root's "temp/" folder and emits its path; an animated GIF is passed on as the file itself.
class CustomIconWidget : public QDialog
{
    Q_OBJECT

public:
    enum IconType : qint32 { SquareIcon = 2, SmallWindowImage = 4 };

    explicit CustomIconWidget(QWidget* parent = nullptr);
    ~CustomIconWidget() override;

    void setType(IconType type);
    IconType type() const { return m_iconType; }
    void setImage(const QString& path);
    void setImage(const QPixmap& pixmap);
    void setGifProcessing(bool processing);
    bool pixmapSizeIsValid(const QString& path) const;
    static void setPointingHandCursor(QWidget* widget);
    // The file every save writes.
    static QString saveFilePath();

    bool isGif() const { return m_isGif; }
    QString imagePath() const { return m_imagePath; }
    TvImageLabel* imageLabel() const { return m_imageLabel; }
    TvSlider* slider() const { return m_slider; }
    QLabel* previewLabel() const { return m_previewLabel; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

public slots:
    void stopGifPreview();

signals:
    void sigSaveImage(const QString& path);

private slots:
    void onSelect();
    void onSave();
    void saveImage(const QString& path);

private:
    void creatWidget();
    void createConnect();
    void dropPreviewMovie();
    void updateSaveEnabled();

    QVBoxLayout* m_layout = nullptr;
    QLabel* m_title = nullptr;
    QFrame* m_imageFrame = nullptr;
    TvImageLabel* m_imageLabel = nullptr;
    QWidget* m_previewPanel = nullptr;
    QLabel* m_previewLabel = nullptr;
    QLabel* m_previewCaption = nullptr;
    QWidget* m_sliderCell = nullptr;
    TvSlider* m_slider = nullptr;
    QWidget* m_buttonCell = nullptr;
    QPushButton* m_reupload = nullptr;
    QWidget* m_buttonRow = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;

    QString m_lastDir;
    IconType m_iconType = SquareIcon;
    bool m_isGif = false;
    bool m_gifProcessing = false;
    QString m_imagePath;
    QMovie* m_previewMovie = nullptr;
};
