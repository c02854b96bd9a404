#pragma once

#include <imageitemdata.h>

#include <QByteArray>
#include <QDialog>
#include <QFutureWatcher>
#include <QSize>

class ImageEditorArea;
class ImagePreviewArea;
class ItemTextLabel;
class LoadingDialog;
class QTimer;
class TvPushButton;

// Fits a picture to the clock's 52 x 16 display before it becomes a DIY image. A still picture
// is cut to what the editor area shows and scaled down by four; a GIF is resized whole on the
// thread pool, dropping frames until it fits kGifByteLimit. The result leaves as imageFinished;
// the receiver closes the dialog.
class ImageEditorDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kGifByteLimit = 51200;

    explicit ImageEditorDialog(QWidget* parent = nullptr);
    ~ImageEditorDialog() override;

    // Opens a picture file as a new picture (index -1).
    void setImage(const QString& path);
    // Opens a picture of the grid for modification; index is handed back with the result.
    void setImageItem(const ImageItemData& item, int index);

    QString format() const { return m_format; }
    int index() const { return m_index; }
    ImageEditorArea* editorArea() const { return m_editorArea; }
    ImagePreviewArea* previewArea() const { return m_previewArea; }
    // The last picture given was a GIF too large to decode: it was refused with a notice and
    // the dialog holds no picture.
    bool lastLoadRefused() const { return m_refused; }

signals:
    void imageFinished(const ImageItemData& itemData, int index);

public slots:
    void onZoomInClicked();
    void onZoomOutClicked();
    void onFitClicked();
    void onUploadClicked();
    void onSaveClicked();
    void updatePreview();
    void onGifProcessFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void loadFile(const QString& path);
    void applyButtonStates();
    // False, with the notice to the user, for a GIF too large to decode.
    bool acceptGif(const QByteArray& bytes);

    const QSize m_targetSize{52, 16};
    int m_index = -1;
    QByteArray m_gifData;
    QString m_format = QStringLiteral("PNG");
    bool m_refused = false;
    QFutureWatcher<QByteArray>* m_gifWatcher = nullptr;
    LoadingDialog* m_loading = nullptr;
    QTimer* m_previewTimer = nullptr;

    ImageEditorArea* m_editorArea = nullptr;
    ImagePreviewArea* m_previewArea = nullptr;
    TvPushButton* m_zoomInButton = nullptr;
    TvPushButton* m_zoomOutButton = nullptr;
    TvPushButton* m_fitButton = nullptr;
    TvPushButton* m_cancelButton = nullptr;
    TvPushButton* m_saveButton = nullptr;
    TvPushButton* m_uploadButton = nullptr;
};
