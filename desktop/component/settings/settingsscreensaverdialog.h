#pragma once

#include <QDialog>

#include <functional>

class ImageLabel;
class QPushButton;
class QToolButton;
class SettingsSlider;

// Makes the screen-saver image of a deck from a picture file: the user zooms, drags and aligns
// the picture under the deck's key grid, and "Save" renders the visible crop into a 1220 x 708
// image whose path the caller reads from savedImagePath() after an accepted run.
class SettingsScreenSaverDialog : public QDialog
{
    Q_OBJECT

public:
    // Asks the user for a picture file; empty when cancelled.
    using FilePicker = std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                                             const QString &filter)>;

    explicit SettingsScreenSaverDialog(QWidget *parent = nullptr);

    QString savedImagePath() const { return m_savedImagePath; }
    // The deck the image is for; its crops are kept apart from other decks'.
    void setDeviceSerial(const QString &serial);
    void setFilePicker(FilePicker picker) { m_filePicker = std::move(picker); }

    // Loads a picture as if it had been chosen; false (with a notice) when it cannot be read.
    bool loadImage(const QString &path);
    void chooseImage();
    void saveImage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildUi();
    void setToolsEnabled(bool enabled);
    void showToast(const QString &text);

    ImageLabel *m_imageLabel = nullptr;
    SettingsSlider *m_zoomSlider = nullptr;
    QToolButton *m_keysButton = nullptr;
    QToolButton *m_alignHeightButton = nullptr;
    QToolButton *m_alignWidthButton = nullptr;
    QToolButton *m_resetButton = nullptr;
    QPushButton *m_chooseButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QString m_savedImagePath;
    bool m_showKeys = true;
    FilePicker m_filePicker;
};
