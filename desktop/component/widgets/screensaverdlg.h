#pragma once

#include "screensaverparam.h"

#include <QDialog>

#include <functional>

class ImageLabel;
class QPushButton;
class QSlider;

// Makes a deck's screen-saver image from a picture file: the user picks a PNG or JPEG, zooms,
// drags or aligns it over the deck's key grid, and "Set Image" saves the visible part. The caller
// applies the saved file to the device.
class ScreenSaverDlg : public QDialog
{
    Q_OBJECT
public:
    // Asks the user for a picture file; an empty answer means none was chosen.
    using FilePicker = std::function<QString(QWidget* parent, const QString& caption,
                                             const QString& folder, const QString& filter)>;

    explicit ScreenSaverDlg(QWidget* parent);

    void setScreenSaverParam(const ScreenSaverParam& param);
    // The device the image is made for; its crops stay apart from other decks'.
    void setDeviceSerial(const QString& serial);
    QString getScreenSaverPath() const { return m_screenSaverPath; }
    void setFilePicker(FilePicker picker) { m_filePicker = std::move(picker); }

    ImageLabel* imageLabel() const { return m_imageLabel; }

public slots:
    void slotSelectImage();
    void slotApplyBtnClicked();

private:
    void initWidget();
    void initConnect();
    void setToolsEnabled(bool enabled);

    QWidget* m_toolBar = nullptr;
    QPushButton* m_displayKeyButton = nullptr;
    QPushButton* m_hideKeyButton = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QPushButton* m_alignWidthButton = nullptr;
    QPushButton* m_alignHeightButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QWidget* m_imageArea = nullptr;
    ImageLabel* m_imageLabel = nullptr;
    QWidget* m_bottomBar = nullptr;
    QPushButton* m_localImageButton = nullptr;
    QPushButton* m_setImageButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QString m_screenSaverPath;
    bool m_displayKeys = true;
    FilePicker m_filePicker;
};
