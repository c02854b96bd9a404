#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// What the editor frame needs of the dialog in which the user places and zooms a picture before
// it becomes a key image. The frame makes it through a factory, so the full icon editor of the
// profile panels plugs in without the editors depending on that library.
class CustomIconDialog : public QDialog
{
    Q_OBJECT

public:
    // The picture kinds of the dialog: the square key image and the wide status-key image.
    enum IconType { SquareIcon = 2, SmallWindowIcon = 4 };

    using QDialog::QDialog;

    virtual void setType(int type) = 0;
    virtual void setImage(const QString& path) = 0;
    // True while a GIF is being prepared: the dialog shows itself busy and takes no input.
    virtual void setGifProcessing(bool busy) = 0;

signals:
    // The edited picture was saved to this file.
    void sigSaveImage(const QString& path);
};

// The dialog used until a richer one is plugged in: it shows the picture as it is and, when the
// user confirms, hands the file on unchanged.
class PlainIconDialog : public CustomIconDialog
{
    Q_OBJECT

public:
    explicit PlainIconDialog(QWidget* parent = nullptr);

    void setType(int type) override { m_type = type; }
    void setImage(const QString& path) override;
    void setGifProcessing(bool busy) override;

    int type() const { return m_type; }
    QString imagePath() const { return m_path; }
    bool isGifProcessing() const { return m_busy; }

private:
    void save();

    QLabel* m_preview = nullptr;
    QPushButton* m_save = nullptr;
    QString m_path;
    int m_type = SquareIcon;
    bool m_busy = false;
};
