#include "iconbatchloader.h"

#include "iconlibrarylog.h"
#include "iconloadqueuethread.h"
#include "limitgridlayout.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kCellStyle[] = "QWidget { background-color: #5B5B5B; border-radius: 4px; border:0px; padding: 0px; }";
const char kImageStyle[] = "QLabel { border: 0px solid transparent; border-radius: 0px; padding: 0px; }";

} // namespace

IconBatchLoader::IconBatchLoader(IconLibraryWindowConfig* config, QMap<QString, QPixmap>& pixmapCache,
                                 bool showFilename, int batch_size, int interval)
    : config(config)
    , pixmap_cache(pixmapCache)
    , show_filename(showFilename)
    , batch_size(batch_size)
    , interval(interval)
{
    qCDebug(lcIconLibrary) << "Creating IconBatchLoader with batch_size:" << batch_size << "interval:" << interval;
}

IconBatchLoader::~IconBatchLoader()
{
    qCDebug(lcIconLibrary) << "Destroying IconBatchLoader";
    stop();
    on_click = nullptr;
    on_finished = nullptr;
    images.clear();
}

void IconBatchLoader::initialize(const QList<ImageFile*>& list, ClickCallback onClick, FinishedCallback onFinished,
                                 IconLoadQueueThread* queue)
{
    qCDebug(lcIconLibrary) << "Initializing IconBatchLoader with" << list.size() << "icons";
    images = list;
    on_click = std::move(onClick);
    on_finished = std::move(onFinished);
    next_index = 0;

    widget = new QWidget();
    layout = new LimitGridLayout(widget, 1000, 200);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setColumnStretch(config->columns, 1);
    connect(layout, &LimitGridLayout::loadWidget, this, &IconBatchLoader::requestThumbnail);

    if (queue) {
        queue_thread = queue;
        owns_queue_thread = false;
    } else {
        queue_thread = new IconLoadQueueThread();
        connect(queue_thread, &IconLoadQueueThread::load_image, this, &IconBatchLoader::load_image);
        queue_thread->start(QThread::InheritPriority);
        owns_queue_thread = true;
    }

    timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &IconBatchLoader::_load_next_batch);
}

void IconBatchLoader::start()
{
    qCDebug(lcIconLibrary) << "Starting IconBatchLoader";
    if (!running && next_index < images.size() && widget) {
        running = true;
        _load_next_batch();
    }
}

void IconBatchLoader::_load_next_batch()
{
    if (!running)
        return;
    const int end = qMin(int(images.size()), next_index + batch_size);
    qCDebug(lcIconLibrary) << "Loading next batch:" << next_index << "to" << end;
    const int columns = qMax(1, config->columns);
    int row = next_index / columns;
    int column = next_index % columns;
    while (running && next_index < end) {
        const ImageFile* image = images.at(next_index);
        auto* cell = new QWidget(widget);
        cell->setFixedSize(config->cell_size, config->cell_size);
        cell->setStyleSheet(QString::fromLatin1(kCellStyle));
        auto* cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setAlignment(Qt::AlignCenter);

        auto* label = new QLabel(cell);
        label->setFixedSize(config->image_width, config->image_height);
        label->setAlignment(Qt::AlignCenter);
        label->setProperty("file_path", image->path);
        label->setStyleSheet(QString::fromLatin1(kImageStyle));
        auto* filter = new LambdaEventFilter(label, [this, label, cell](QObject*, QEvent* event) {
            if (event->type() == QEvent::MouseButtonPress && on_click)
                on_click(static_cast<QMouseEvent*>(event), label, cell);
            return false;
        });
        label->installEventFilter(filter);
        cellLayout->addWidget(label);
        if (show_filename) {
            auto* caption = new QLabel(image->fileName, cell);
            caption->setAlignment(Qt::AlignCenter);
            caption->setWordWrap(true);
            caption->setVisible(true);
            cellLayout->addWidget(caption);
        }
        layout->addWidget(cell, label, row, column);
        if (++column == columns) {
            column = 0;
            ++row;
        }
        ++next_index;
    }
    if (next_index < images.size()) {
        timer->start(interval);
    } else {
        running = false;
        if (on_finished)
            on_finished();
    }
}

void IconBatchLoader::requestThumbnail(QWidget* /*cell*/, QLabel* label)
{
    if (!label)
        return;
    const QString path = label->property("file_path").toString();
    const auto cached = pixmap_cache.constFind(path);
    if (cached != pixmap_cache.constEnd()) {
        label->setPixmap(cached.value());
        return;
    }
    if (queue_thread)
        queue_thread->add_task(label, path, QFileInfo(path).path());
}

void IconBatchLoader::load_image(QPointer<QLabel> icon_label, const QString& file_path)
{
    if (!icon_label || !QFileInfo::exists(file_path))
        return;
    const auto cached = pixmap_cache.constFind(file_path);
    if (cached != pixmap_cache.constEnd()) {
        icon_label->setPixmap(cached.value());
        qCDebug(lcIconLibrary) << "Loading icon from cache:" << file_path;
        return;
    }
    const QPixmap thumbnail = QPixmap(file_path).scaled(config->thumbnail_width, config->thumbnail_height,
                                                        Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap_cache.insert(file_path, thumbnail);
    icon_label->setPixmap(thumbnail);
    qCDebug(lcIconLibrary) << "Loading and caching icon:" << file_path;
}

void IconBatchLoader::stop()
{
    qCDebug(lcIconLibrary) << "Stopping IconBatchLoader";
    running = false;
    QMutexLocker locker(&mutex);
    if (timer) {
        timer->stop();
        disconnect(timer, &QTimer::timeout, this, &IconBatchLoader::_load_next_batch);
    }
    if (queue_thread && owns_queue_thread) {
        queue_thread->stop();
        disconnect(queue_thread, &IconLoadQueueThread::load_image, this, &IconBatchLoader::load_image);
        queue_thread->wait();
        delete queue_thread;
    }
    queue_thread = nullptr;
    qCDebug(lcIconLibrary) << "Stopping IconBatchLoader 3";
    if (layout) {
        disconnect(layout, nullptr, this, nullptr);
        layout = nullptr;
    }
    qCDebug(lcIconLibrary) << "Stopping IconBatchLoader 4";
    if (widget) {
        delete widget;
        widget = nullptr;
    }
    qCDebug(lcIconLibrary) << "Stopping IconBatchLoader 5";
}
