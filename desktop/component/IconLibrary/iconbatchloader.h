/*
 * Callers construct the loader, pass images and callbacks to initialize, take the grid from
 * get_widget and then call start. The icon library window makes one loader for a folder's grid and
 * another for search results, and gives both the same pixmap cache.
 */
#pragma once

#include "folderpackage.h"
#include "iconlibrarywindowconfig.h"

#include <QLabel>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <functional>

class IconLoadQueueThread;
class LimitGridLayout;
class QMouseEvent;
class QTimer;

// Turns a list of images into a grid of clickable thumbnail cells, a batch at a time, fed from
// a shared thumbnail cache or through a load queue.
class IconBatchLoader : public QObject
{
    Q_OBJECT

public:
    using ClickCallback = std::function<void(QMouseEvent*, QLabel*, QWidget*)>;
    using FinishedCallback = std::function<void()>;

    IconBatchLoader(IconLibraryWindowConfig* config, QMap<QString, QPixmap>& pixmapCache, bool showFilename,
                    int batch_size, int interval);
    ~IconBatchLoader() override;

    void initialize(const QList<ImageFile*>& images, ClickCallback onClick, FinishedCallback onFinished,
                    IconLoadQueueThread* queue);
    void start();
    void stop();
    QWidget* get_widget() const { return widget; }
    bool is_running() const { return running; }

public slots:
    // The label is a QPointer, so it reads as null if its cell is destroyed while a thumbnail
    // request is pending.
    void load_image(QPointer<QLabel> icon_label, const QString& file_path);

private:
    void _load_next_batch();
    void requestThumbnail(QWidget* cell, QLabel* label);

    IconLibraryWindowConfig* config;
    // Held by reference, so the map has to outlive the loader.
    QMap<QString, QPixmap>& pixmap_cache;
    bool show_filename;
    int batch_size;
    int interval;
    QWidget* widget = nullptr;
    LimitGridLayout* layout = nullptr;
    // Bare pointers: the ImageFile objects have to stay alive while the loader may still read
    // them.
    QList<ImageFile*> images;
    int next_index = 0;
    bool running = false;
    QTimer* timer = nullptr;
    IconLoadQueueThread* queue_thread = nullptr;
    bool owns_queue_thread = true;
    QMutex mutex;
    ClickCallback on_click;
    FinishedCallback on_finished;
};
