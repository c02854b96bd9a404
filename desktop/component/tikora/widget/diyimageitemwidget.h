#pragma once

#include "appbaseitemwidget.h"

#include <imageitemdata.h>

struct DownloaderData;
class FileDownloadController;
class ImageContainerWidget;
class ImageEditorDialog;
class ImageUploadButton;
class InputLineEdit;
class LinkLabel;
class SaveButton;

// The editor of the DIY images app: pictures come from a file or from the link of a published
// work, pass through the image editor dialog and land in the upload history grid. Each change of
// the grid updates the record, the store and, where it concerns the clock, pushes just that
// picture, deletion or order.
class DiyImageItemWidget : public AppBaseItemWidget
{
    Q_OBJECT

public:
    explicit DiyImageItemWidget(QWidget* parent = nullptr);
    ~DiyImageItemWidget() override;

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> app) override;

    ImageEditorDialog* imageEditor() const { return m_imageEditor; }
    ImageContainerWidget* imageContainer() const { return m_imageContainer; }
    ImageUploadButton* uploadButton() const { return m_uploadButton; }
    InputLineEdit* linkInput() const { return m_linkInput; }
    SaveButton* importButton() const { return m_importButton; }
    LinkLabel* helpLink() const { return m_helpLink; }

public slots:
    void showImageEditor(const QString& path);
    void onBtnClicked();
    void onImageEditorFinished(const ImageItemData& item, int slot);
    void onDownloadFinished(const DownloaderData& data);
    void onReplace(int position);

private:
    void update(AppDataMsgType type, int changedIndex);
    void onLinkTextChanged(const QString& text);
    void runImageEditor();

    ImageEditorDialog* m_imageEditor = nullptr;
    FileDownloadController* m_downloader = nullptr;
    ImageUploadButton* m_uploadButton = nullptr;
    InputLineEdit* m_linkInput = nullptr;
    SaveButton* m_importButton = nullptr;
    LinkLabel* m_helpLink = nullptr;
    ImageContainerWidget* m_imageContainer = nullptr;
};
