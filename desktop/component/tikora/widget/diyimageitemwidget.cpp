/*
 * Runs the card that brings pictures into a clock's DIY image app by upload, by link or by
 * replacing one already listed. All three ways load the picture into one shared ImageEditorDialog,
 * and its result goes into the ImageContainerWidget. The container's signals then lead to
 * update(), which rewrites the DiyImageData record from the widgets and passes the change on
 * through updateData(). The container therefore holds the working state, and the record follows
 * it.
 */
#include "diyimageitemwidget.h"

#include "editortext.h"
#include "imagecontainerwidget.h"
#include "imageeditorresources.h"
#include "imageeditordialog.h"
#include "imageuploadbutton.h"

#include <documentationlink.h>
#include <filedownloader.h>
#include <iconlabel.h>
#include <itemtextlabel.h>
#include <linklabel.h>
#include <savebutton.h>
#include <tikoralocale.h>

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QUrl>

#include <algorithm>
#include <climits>

DiyImageItemWidget::DiyImageItemWidget(QWidget* parent) : AppBaseItemWidget(parent)
{
    setFixedHeight(242);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    m_uploadButton = new ImageUploadButton(this);
    grid->addWidget(new ItemDesTextLabel(tikoraText("图片导入"), this), 0, 0);
    grid->addWidget(m_uploadButton, 0, 1, Qt::AlignLeft);

    auto* hint = new ItemTextLabel(
        tikoraText("点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素"), this);
    // The kit's caption grey is too faint on the card's dark ground for a hint this long.
    hint->setStyleSheet(QStringLiteral("QLabel{font-family: 'Source Han Sans SC'; font-weight: 400; font-size: 12px;"
                                       " line-height: 18px; color: #A6A6A6; background: transparent; border: none;"
                                       " padding: 0px;}"));
    grid->addWidget(hint, 1, 1);

    auto* linkRow = new QHBoxLayout;
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(16);
    m_linkInput = new InputLineEdit(this);
    m_linkInput->setPlaceholderText(tikoraText("请输入作品链接"));
    m_importButton = new SaveButton(this);
    m_importButton->initStyleV2();
    // There is no link yet; onLinkTextChanged() enables the button once the field has text.
    m_importButton->setEnabled(false);
    linkRow->addWidget(m_linkInput);
    linkRow->addWidget(m_importButton);
    linkRow->addStretch();
    grid->addWidget(new ItemDesTextLabel(tikoraText("链接导入"), this), 2, 0);
    grid->addLayout(linkRow, 2, 1);

    m_helpLink = new LinkLabel(this);
    m_helpLink->setLink(TikoraNameSpace::makeDocumentationLink(QStringLiteral("ugc/diy-images.html"),
                                                                TikoraLocale::instance()->m_locale),
                        tikoraText("如何获取DIY图像作品？"));
    grid->addWidget(m_helpLink, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);

    m_imageContainer = new ImageContainerWidget(this);
    grid->addWidget(new ItemDesTextLabel(tikoraText("上传记录"), this), 4, 0);
    grid->addWidget(m_imageContainer, 4, 1, Qt::AlignLeft);

    m_imageEditor = new ImageEditorDialog(this);

    connect(m_linkInput, &QLineEdit::textChanged, this, &DiyImageItemWidget::onLinkTextChanged);
    connect(m_importButton, &QPushButton::clicked, this, &DiyImageItemWidget::onBtnClicked);
    connect(m_uploadButton, &ImageUploadButton::imageSelected, this, &DiyImageItemWidget::showImageEditor);
    connect(m_imageEditor, &ImageEditorDialog::imageFinished, this, &DiyImageItemWidget::onImageEditorFinished);
    connect(m_imageContainer, &ImageContainerWidget::requestReplace, this, &DiyImageItemWidget::onReplace);
    // Only a positive protocol index is reported; for other values the record is left as it is.
    // Deleting and replacing follow the same rule.
    connect(m_imageContainer, &ImageContainerWidget::imageAdded, this, [this](int, int protocolIndex) {
        if (protocolIndex > 0)
            update(MsgDiyImageAdded, protocolIndex);
    });
    connect(m_imageContainer, &ImageContainerWidget::imageDeleted, this, [this](int, int protocolIndex) {
        if (protocolIndex > 0)
            update(MsgDiyImageDeleted, protocolIndex);
    });
    connect(m_imageContainer, &ImageContainerWidget::imageReplaced, this, [this](int, int protocolIndex) {
        if (protocolIndex > 0)
            update(MsgDiyImageReplaced, protocolIndex);
    });
    // A new order concerns no single picture, hence -1 as the changed index.
    connect(m_imageContainer, &ImageContainerWidget::imageOrderUpdate, this,
            [this] { update(MsgDiyImageOrderChanged, -1); });
    connect(m_imageContainer, &ImageContainerWidget::selectionChanged, this,
            [this](int protocolIndex) { update(MsgDiyImageSelected, protocolIndex); });
}

// exec() runs its own event loop, so the card can be destroyed while the editor is open. Closing
// the editor first ends that loop before the child dialog is deleted.
DiyImageItemWidget::~DiyImageItemWidget()
{
    if (m_imageEditor && m_imageEditor->isVisible())
        m_imageEditor->close();
}

void DiyImageItemWidget::onLinkTextChanged(const QString& text)
{
    // Only emptiness is tested; whether the text is a usable link shows when the download ends.
    if (text.isEmpty()) {
        m_importButton->initStyleV2();
        m_importButton->setEnabled(false);
    } else {
        m_importButton->initStyleV3();
        m_importButton->setEnabled(true);
    }
}

void DiyImageItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    AppBaseItemWidget::setData(sn, app);
    // The cast gives null both without a record and for the record of another app, and the card is
    // then left unchanged.
    auto* diy = dynamic_cast<DiyImageData*>(m_data.get());
    if (!diy)
        return;
    m_linkInput->setText(diy->url);
    // setText() emits textChanged only when the text differs, so the direct call sets the button's
    // state in the other case too.
    onLinkTextChanged(diy->url);

    // Sorts the record's own list into the stored order. With imageOrder {3, 1} and pictures 1, 2,
    // 3, the positions are 3 at 0 and 1 at 1, while 2 gets INT_MAX, so the result is 3, 1, 2.
    // Pictures missing from the order go last, by ascending index. If an index is listed twice,
    // its last place counts, because insert() overwrites.
    if (!diy->imageOrder.isEmpty()) {
        QHash<int, int> position;
        for (int i = 0; i < diy->imageOrder.size(); ++i)
            position.insert(diy->imageOrder.at(i), i);
        std::stable_sort(diy->imageList.begin(), diy->imageList.end(),
                         [&position](const ImageItemData& a, const ImageItemData& b) {
                             const int pa = position.value(a.index, INT_MAX);
                             const int pb = position.value(b.index, INT_MAX);
                             if (pa != pb)
                                 return pa < pb;
                             return a.index < b.index;
                         });
    }
    // A stored selection is not restored; update() later writes the container's selection here.
    diy->selectedIndex = -1;
    m_imageContainer->addImageItems(diy->imageList);
}

// The picture must be loaded before this call, since the refusal belongs to the last load. exec()
// returns only when the editor is closed.
void DiyImageItemWidget::runImageEditor()
{
    // A refused picture has had its notice; an empty editor would only add a second window.
    if (m_imageEditor->lastLoadRefused())
        return;
    m_imageEditor->exec();
}

void DiyImageItemWidget::showImageEditor(const QString& path)
{
    m_imageEditor->setImage(path);
    runImageEditor();
}

void DiyImageItemWidget::onBtnClicked()
{
    const QString link = m_linkInput->text();
    // Created on first use and kept, so the signal is connected just once; connecting on each
    // click would handle one download several times.
    if (!m_downloader) {
        m_downloader = new FileDownloadController(this);
        connect(m_downloader, &FileDownloadController::downloadFinished, this,
                &DiyImageItemWidget::onDownloadFinished);
    }
    m_downloader->start(QUrl(link));
    // The whole card is blocked until onDownloadFinished(), which keeps a second download or an
    // edit from starting in between.
    setEnabled(false);
}

void DiyImageItemWidget::onDownloadFinished(const DownloaderData& data)
{
    // Comes before the early returns, so that a failed download also gives the card back.
    setEnabled(true);
    if (!data.success) {
        qCDebug(lcTikoraImages).noquote() << QStringLiteral("DiyImageItemWidget::onDownloadFinished: ")
                                                 + data.url.toString() + QLatin1Char(' ') + data.errorString;
        return;
    }
    // The format is taken from the bytes, not from the link's ending, and falls back to PNG when
    // they are not recognised. The record keeps it in upper case, while the Base64 helper gets it
    // in lower case: "JPG" and "jpg".
    if (data.isImageData) {
        QString format = QString::fromLatin1(TikoraLocale::getImageFormatFromByteArray(data.data)).toUpper();
        if (format.isEmpty())
            format = QStringLiteral("PNG");
        ImageItemData item;
        item.index = -1;
        item.base64 = TikoraLocale::byteArrayToBase64(data.data, format.toLower());
        item.format = format;
        item.enable = true;
        // Slot -1 marks a picture that has no place in the container yet; onImageEditorFinished()
        // decides where it goes.
        m_imageEditor->setImageItem(item, -1);
        runImageEditor();
        return;
    }
    if (!QFile::exists(data.filePath))
        return;
    m_imageEditor->setImage(data.filePath);
    // Removed before the editor opens, because runImageEditor() may return early or block for
    // long. The file is gone by then, so the editor has to work from what setImage() loaded.
    QFile::remove(data.filePath);
    runImageEditor();
}

// A slot of 0 or more, as set by onReplace(), names the position to overwrite. For -1 the
// selection decides: with position 2 selected, the new picture replaces that one, and with nothing
// selected it is added.
void DiyImageItemWidget::onImageEditorFinished(const ImageItemData& item, int slot)
{
    m_imageEditor->close();
    if (slot == -1) {
        const int selected = m_imageContainer->selectedIndex();
        if (selected >= 0)
            m_imageContainer->replaceImageItemAt(selected, item);
        else
            m_imageContainer->addImageItem(item);
        return;
    }
    m_imageContainer->replaceImageItemAt(slot, item);
}

void DiyImageItemWidget::onReplace(int position)
{
    m_imageEditor->setImageItem(m_imageContainer->imageItemAt(position), position);
    runImageEditor();
}

// Despite the name this is not QWidget's repaint: it copies the state of the widgets into the
// record and reports the change. changedIndex is a protocol index, or -1 when no single picture is
// meant.
void DiyImageItemWidget::update(AppDataMsgType type, int changedIndex)
{
    auto* diy = dynamic_cast<DiyImageData*>(m_data.get());
    if (!diy)
        return;
    diy->changedIndex = changedIndex;
    // Pictures the clock listed but whose bytes were never fetched stay in the record and keep
    // their places in the order: dropping them would lose them on the clock at the next push.
    diy->imageOrder = m_imageContainer->buildImageOrder(diy->imageOrder);
    // The unfetched pictures are appended at the end, so this list is not in display order.
    // imageOrder carries that order, and setData() sorts by it.
    diy->imageList = m_imageContainer->imageItemList() + m_imageContainer->unfetchedItems();
    // A typed link reaches the record only here, with the next change to the pictures or the
    // selection.
    diy->url = m_linkInput->text();
    diy->selectedIndex = m_imageContainer->selectedIndex();
    // Comes last, so that the record is complete when the change is passed on.
    updateData(type);
}
