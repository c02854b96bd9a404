#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CustomIconWidget;
class QDialog;
class QWidget;

// What the editor frame needs of the dialog in which the user places and zooms a picture before
// it becomes a key image. The frame reaches the dialog through this port, made by a factory, so
// tests can stand in for the dialog.
class CustomIconDialog : public QObject
{
    Q_OBJECT

public:
    // The picture kinds of the dialog: the square key image and the wide status-key image.
    enum IconType { SquareIcon = 2, SmallWindowIcon = 4 };

    using QObject::QObject;

    // The dialog window itself.
    virtual QDialog* dialog() const = 0;
    virtual void setType(int type) = 0;
    virtual void setImage(const QString& path) = 0;
    // True while a GIF is being prepared: the dialog shows itself busy and takes no input.
    virtual void setGifProcessing(bool busy) = 0;

signals:
    // The edited picture was saved to this file.
    void sigSaveImage(const QString& path);
};

// The port over the profile panels' icon editor, the dialog the application uses.
class CustomIconWidgetPort : public CustomIconDialog
{
    Q_OBJECT

public:
    // The dialog is made with the given parent (the editor), which owns it.
    explicit CustomIconWidgetPort(QWidget* parent);
    ~CustomIconWidgetPort() override;

    QDialog* dialog() const override;
    void setType(int type) override;
    void setImage(const QString& path) override;
    void setGifProcessing(bool busy) override;

private:
    // Owned by the parent widget as well; whichever goes first, the other knows.
    QPointer<CustomIconWidget> m_widget;
};
