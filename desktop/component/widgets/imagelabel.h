#pragma once

#include "screensaverparam.h"

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QSize>

class TransparencyWidget;

// The working area of the screen-saver dialogs: shows the chosen picture, lets the user zoom,
// drag and align it to a crop frame with the screen's proportions, previews the keys, and writes
// the cropped screen picture for one device.
class ImageLabel : public QLabel
{
    Q_OBJECT
public:
    enum PreviewMode { PreviewCrop = 0, PreviewMask = 1 };

    explicit ImageLabel(QWidget *parent);

    void setScreenSaverParam(const ScreenSaverParam &param);
    void setPreviewMode(PreviewMode mode);
    void setPreviewClipSize(const QSize &size);
    void setImage(const QString &path);
    // The device the crop is for: its crop lives in a folder of its own under "ScreenFiles", so
    // cropping for one deck never removes another deck's picture.
    void setDeviceSerial(const QString &serial);

    // Crops and saves; the written file's path, or empty on failure.
    QString clipImage();
    QString clipImageAlignWidthHeight();

    double zoom() const { return m_zoom; }
    QPoint panOffset() const { return m_pan; }
    QSize fittedSize() const { return m_fittedSize; }
    QSize clipSize() const { return m_clipSize; }
    // The folder the crops of the current device go to.
    QString screenFilesFolder() const;

    void paintMaskGrid();
    void drawMaskImage(QPainter &painter, double opacity);

signals:
    void sigZoomValueChanged(double value);

public slots:
    void slotValueChanged(int value);
    void slotResetImage();
    void slotDisplaykey(bool show);
    void slotAlignWidth();
    void slotAlignHeight();

private slots:
    void slotZoomInImage();
    void slotZoomOutImage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize drawnSize() const;
    QSize fitSize() const;
    QString prepareFolder();
    QString outputFileName(bool alignMode) const;
    bool writePicture(const QImage &picture, const QString &path);

    QPixmap m_picture;
    QString m_path;
    double m_zoom = 1.0;
    QPoint m_pan;
    bool m_dragging = false;
    QPoint m_lastPos;
    QSize m_fittedSize{-1, -1};
    QString m_dataRoot;
    QString m_deviceSerial;
    ScreenSaverParam m_param;
    QSize m_clipSize{-1, -1};
    TransparencyWidget *m_overlay = nullptr;
    bool m_alignWidth = false;
    bool m_alignHeight = false;
    PreviewMode m_mode = PreviewCrop;
    bool m_displayKey = false;
};
