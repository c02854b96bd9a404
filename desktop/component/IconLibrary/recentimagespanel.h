#pragma once

#include <QStringList>
#include <QWidget>

// A small pop-up that offers the recently used key images as a grid of rounded thumbnails and
// reports the one picked.
class RecentImagesPanel : public QWidget
{
    Q_OBJECT

public:
    // Reads the recent images of the application context once.
    explicit RecentImagesPanel(QWidget* parent = nullptr);
    // Shows the given images, most recent first.
    RecentImagesPanel(const QStringList& paths, QWidget* parent);

    void showCenteredOn(QWidget* widget);
    void fillCell(QWidget* cell, const QString& path) const;

    static constexpr int kCellSide = 84;
    static constexpr int kCellRadius = 4;

signals:
    void sigImageSelected(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupUI(const QStringList& paths);
};

// A size x size thumbnail of source, fitted, centred and clipped to rounded corners, for a
// screen of the given device pixel ratio.
QPixmap roundedCover(const QPixmap& source, int size, int radius, double ratio);
