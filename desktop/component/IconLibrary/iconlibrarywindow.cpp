/*
 * Showing the window starts a load queue and a folder scanner; folders the scanner reports become
 * collapsible sections, whose thumbnail grids are built by a batch loader on first expansion.
 * Typing in the search box, after a pause, replaces the sections with a grid of matching images or
 * a page saying nothing was found. Clicking a thumbnail highlights its cell and emits its path.
 * Hiding keeps the loaded state for the next show, while closing or destroying the window goes
 * through clearLoading, which stops the threads and raises a generation counter so that late scan
 * results are dropped.
 */
#include "iconlibrarywindow.h"

#include "folderscannerthread.h"
#include "iconbatchloader.h"
#include "iconlibrarylog.h"
#include "iconloadqueuethread.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's rounded frame, painted inside an inset so the translucent margin stays clear.
class LibraryFrame : public QWidget
{
public:
    explicit LibraryFrame(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }

    int inset = 6;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // One pixel more than the inset leaves room for the outline. With an inset of 6, a frame
        // 412 wide gets a rectangle 398 wide, 7 pixels in from either side.
        const int shrink = inset + 1;
        painter.setPen(QPen(QColor(QStringLiteral("#474747")), 1));
        painter.setBrush(QColor(QStringLiteral("#18191B")));
        painter.drawRoundedRect(rect().adjusted(shrink, shrink, -shrink, -shrink), 12, 12);
        QWidget::paintEvent(event);
    }
};

// A cell carries one of these two sheets at a time; updateStyleSheet swaps the whole string, so
// whatever both states share has to be repeated in both.
const char kSelectedCell[] =
    "QWidget { background-color: #5B5B5B; border: 1.5px solid #00FFE6; border-radius: 4px; padding: 0px; }";
const char kPlainCell[] = "QWidget { background-color: #5B5B5B; border-radius: 4px; border:0px; padding: 0px; }";

// The two variants differ in three placeholders: line edit padding, scroll handle margin and
// scroll handle border. The constructor applies the unpolished one, and event() switches to the
// polished one.
QString windowStyle(bool polished)
{
    QString style = QStringLiteral(
        "QMainWindow, QWidget { background-color: #18191B; color: #ffffff; border-radius: 12px; padding: 0px; }"
        "QLineEdit { background-color: #313338; border: 1px solid #393A3C; border-radius: 6px; %1"
        "color: #ffffff; font-family: Source Han Sans SC; font-size: 14px; }"
        "QLabel { color: #ffffff; font-family: Source Han Sans SC; font-size: 14px; }"
        "QPushButton { background-color: #3b3b3b; border: 1px solid #555555; border-radius: 5px; padding: 5px; "
        "color: #ffffff; font-family: Source Han Sans SC; font-size: 14px; }"
        "QPushButton:hover { background-color: #4b4b4b; }"
        "QScrollArea#IconLibraryScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollArea#IconLibraryScrollArea { padding-right: 6px; padding-bottom: 4px; }"
        "QScrollArea#IconLibraryScrollArea QScrollBar:vertical { background: #18191B; width: 4px; margin: 0px; "
        "border-radius: 2px; }"
        "QScrollArea#IconLibraryScrollArea QScrollBar::handle:vertical { background: #313338; min-height: 30px; "
        "%2border-radius: 2px; %3}"
        "QScrollArea#IconLibraryScrollArea QScrollBar::add-line:vertical, "
        "QScrollArea#IconLibraryScrollArea QScrollBar::sub-line:vertical { background: none; }"
        "QScrollArea#IconLibraryScrollArea QWidget { background-color: #18191B; }"
        "QScrollArea#IconLibraryScrollArea QScrollBar::add-page:vertical, "
        "QScrollArea#IconLibraryScrollArea QScrollBar::sub-page:vertical { background: none; }"
        "QScrollArea#IconLibraryScrollArea QScrollArea::corner { background: #18191B; }"
        "QScrollArea#IconLibraryScrollArea { border: none; background: transparent; }");
    return style.arg(polished ? QStringLiteral("padding: 5px; ") : QString(),
                     polished ? QStringLiteral("margin: 0px; ") : QString(),
                     polished ? QStringLiteral("border: none; ") : QString());
}

// No is the default button, and any answer other than Yes returns false, so dismissing the dialog
// keeps the pack.
bool askBeforeDeleting(QWidget* parent, const QString& packName)
{
    return QMessageBox::question(parent, IconLibraryWindow::tr("删除图标包"),
                                 IconLibraryWindow::tr("确定要删除图标包“%1”吗？").arg(packName),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

// Takes ownership of cfg: the destructor deletes config whether it was passed in or created here,
// so a caller must neither delete it nor give the same object to a second window.
IconLibraryWindow::IconLibraryWindow(const QString& rootDir, QWidget* parent, IconLibraryWindowConfig* cfg)
    : QMainWindow(parent, Qt::FramelessWindowHint)
    , root_dir(rootDir)
    , config(cfg ? cfg : new IconLibraryWindowConfig)
    , delete_confirmation(&askBeforeDeleting)
{
    // Registers the compiled resources explicitly, which Qt requires when they are linked in from
    // a static library; the icon paths used below depend on them.
    Q_INIT_RESOURCE(iconlibrary);
    qCDebug(lcIconLibrary) << "Creating IconLibraryWindow with dir:" << rootDir;
    setObjectName(QStringLiteral("IconLibraryWindow"));
    setProperty("class", QStringLiteral("IconLibraryWindow"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyleSheet);
    setWindowTitle(tr("图标库"));
    // The existing flags are read back and extended, because setWindowFlags replaces the whole set
    // and would otherwise drop the frameless hint given to the base class.
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);

    // The extra 12 pixels are the frame's 6-pixel inset on both sides. A scale of 1 gives 412 by
    // 496, and 1.5 gives 612 by 738. Equal minimum and maximum sizes then stop the user resizing
    // the window.
    const QSize size(int(400 * config->scale) + 12, int(484 * config->scale) + 12);
    setMinimumSize(size);
    setMaximumSize(size);

    auto* frame = new LibraryFrame(this);
    frame->inset = 6;
    setCentralWidget(frame);
    main_layout = new QVBoxLayout(frame);
    main_layout->setContentsMargins(config->window_margin, config->window_margin, config->window_margin,
                                    config->window_margin);
    main_layout->setSpacing(10);

    title_bar = new QWidget(frame);
    title_bar->setFixedHeight(38);
    title_bar->setStyleSheet(QStringLiteral(
        "background-color: transparent ; border-bottom: 1px solid #474747; border-radius: 0px;"));
    // A frameless window has no system title bar to drag, so eventFilter moves the window from the
    // mouse events of this widget.
    title_bar->installEventFilter(this);
    title_bar->setContentsMargins(20, 0, 20, 0);
    auto* titleLayout = new QHBoxLayout(title_bar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(windowTitle(), title_bar);
    title->setStyleSheet(QStringLiteral("QLabel {font-family: Source Han Sans SC; font-size: 12px; line-height: 150%;} "));
    titleLayout->addWidget(title);
    titleLayout->addStretch();
    auto* closeButton = new QToolButton(title_bar);
    closeButton->setObjectName(QStringLiteral("iconLibraryCloseButton"));
    closeButton->setFixedSize(12, 12);
    closeButton->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/iconlibrary_close.svg")));
    closeButton->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: 0px;}QToolButton:hover {  }"));
    // Hides rather than closes, so closeEvent does not run and the sections and cached thumbnails
    // are still there at the next show.
    connect(closeButton, &QToolButton::clicked, this, &QWidget::hide);
    titleLayout->addWidget(closeButton);
    main_layout->addWidget(title_bar);

    auto* searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(20, 0, 20, 0);
    // With search turned off, search_edit is not created here, and the row is added to the layout
    // empty.
    if (config->show_search) {
        search_edit = new QLineEdit(frame);
        search_edit->setPlaceholderText(tr("搜索图标"));
        search_edit->setFixedHeight(38);
        search_edit->addAction(QIcon(QStringLiteral(":/TaveloDeck/resource/icon_search.svg")),
                               QLineEdit::LeadingPosition);
        connect(search_edit, &QLineEdit::textChanged, this, &IconLibraryWindow::_filter_icons);
        searchRow->addWidget(search_edit);
    }
    main_layout->addLayout(searchRow);

    scroll_area = new QScrollArea(frame);
    scroll_area->setObjectName(QStringLiteral("IconLibraryScrollArea"));
    scroll_area->setAttribute(Qt::WA_StyleSheet);
    scroll_area->setWidgetResizable(true);
    scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_area->setContentsMargins(20, 0, 0, 0);
    auto* content = new QWidget();
    content_layout = new QVBoxLayout(content);
    content_layout->setSpacing(0);
    content_layout->setContentsMargins(20, 0, 0, 0);
    // Keeps the sections packed at the top when they are shorter than the viewport.
    content_layout->setAlignment(Qt::AlignTop);
    scroll_area->setWidget(content);
    main_layout->addWidget(scroll_area);

    setStyleSheet(windowStyle(false));
    // Single shot with a restart on each text change: the filter runs once the text has been still
    // for 500 ms. Changes at 0, 200 and 400 ms lead to one run at about 900 ms.
    search_timer.setSingleShot(true);
    search_timer.setInterval(500);
    connect(&search_timer, &QTimer::timeout, this, &IconLibraryWindow::_do_filter_icons);
}

IconLibraryWindow::~IconLibraryWindow()
{
    // Has to come before config is deleted, because the loaders destroyed here hold a pointer to
    // it.
    clearLoading();
    delete config;
}

// Replaces the message box that the constructor installs as the default confirmation.
void IconLibraryWindow::setDeleteConfirmation(DeleteConfirmation confirmation)
{
    delete_confirmation = std::move(confirmation);
}

bool IconLibraryWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
        setStyleSheet(windowStyle(true));
    return QMainWindow::event(event);
}

bool IconLibraryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Offset from the window's top left corner to the cursor, kept from the press for the moves
    // that follow. A press at (510, 310) on a window at (500, 300) stores (10, 10); dragging to
    // (600, 400) then puts the window at (590, 390).
    static QPoint dragPosition;
    if (watched != title_bar)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        dragPosition = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves without the left button held fall through to the default handling.
        if (mouse->buttons() & Qt::LeftButton) {
            move(mouse->globalPosition().toPoint() - dragPosition);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void IconLibraryWindow::closeEvent(QCloseEvent* event)
{
    // Unlike hiding, closing throws away the sections, the cache and both threads; the next show
    // starts again from an empty window.
    clearLoading();
    QMainWindow::closeEvent(event);
}

void IconLibraryWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    startLoading();
}

void IconLibraryWindow::hideEvent(QHideEvent* event)
{
    // Removes the highlight so the window does not reopen with a cell marked. Loaded content is
    // left in place.
    updateStyleSheet(selected_cell, false);
    QMainWindow::hideEvent(event);
}

// Runs on every show and creates just what is absent, so after a plain hide the existing queue and
// scanner are reused, while after clearLoading both are built anew.
void IconLibraryWindow::startLoading()
{
    if (!load_queue) {
        load_queue = new IconLoadQueueThread(this);
        connect(load_queue, &IconLoadQueueThread::load_image, this, &IconLibraryWindow::_load_image);
        load_queue->start(QThread::InheritPriority);
    }
    if (!scanner) {
        // Captured by value to identify this round of loading. If g is 3 and clearLoading raises
        // generation to 4, a result still waiting in the event queue no longer matches and is
        // ignored.
        const int g = generation;
        scanner = new FolderScannerThread(root_dir, this);
        FolderScannerThread* current = scanner;
        // The scanner reports from its own thread; naming this as the context object makes the
        // lambda run in the window's thread, where widgets may be created.
        connect(scanner, &FolderScannerThread::folder_found, this,
                [this, g, current](const QString& path, const QStringList& images,
                                   QSharedPointer<FolderPackage> package) {
                    // Drops results from an earlier round or a replaced scanner, and packages that
                    // the scanner no longer regards as current for that path.
                    if (g != generation || scanner != current || !current->isCurrentPackage(path, package.data()))
                        return;
                    package_refs.insert(path, package);
                    _add_folder(path, images, package.data());
                });
        connect(scanner, &QThread::finished, this, [this, g] {
            if (g == generation)
                _on_scan_finished();
        });
    }
    // A scanner that has finished is started again, so showing the window rescans the root folder.
    // Folders already listed then take the short branch in _add_folder.
    if (!scanner->isRunning())
        scanner->start();
}

// Returns the window to its state before the first load. The order matters: the generation changes
// first to disown queued results, loaders go before the queue they were given, and the threads
// have ended before the maps and widgets are emptied.
void IconLibraryWindow::clearLoading()
{
    ++generation;
    search_timer.stop();
    delete search_loader;
    search_loader = nullptr;
    qDeleteAll(pack_loaders);
    pack_loaders.clear();
    if (load_queue) {
        load_queue->stop();
        // Deleting a QThread that is still running aborts the program, so the stop request is
        // followed by a wait. The scanner below is handled the same way.
        load_queue->wait();
        delete load_queue;
        load_queue = nullptr;
    }
    if (scanner) {
        scanner->stop();
        scanner->wait();
        delete scanner;
        scanner = nullptr;
    }
    packages.clear();
    package_refs.clear();
    pack_sections.clear();
    pack_grids.clear();
    selected_cell = nullptr;
    pixmap_cache.clear();
    // takeAt removes the item from the layout and passes ownership to the caller, so both the
    // section widget and its layout item are deleted here. The loop ends when the layout returns
    // null.
    while (QLayoutItem* item = content_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    delete search_area;
    search_area = nullptr;
    if (not_found_page)
        not_found_page->deleteLater();
    not_found_page = nullptr;
}

// Handles two cases. A path not seen before gets a new section with header, toggle and, if
// expanded, a grid; a path already listed, as after a rescan, just has its thumbnails queued again
// or its grid kept hidden.
void IconLibraryWindow::_add_folder(const QString& path, const QStringList& images, FolderPackage* package)
{
    qCDebug(lcIconLibrary) << "Adding folder:" << path << images.size() << in_filter_result;
    const QString name = QFileInfo(path).fileName();
    // During a search the folder list stays hidden, so a folder found meanwhile does not push the
    // results aside.
    if (!in_filter_result) {
        if (not_found_page) {
            main_layout->removeWidget(not_found_page);
            not_found_page->deleteLater();
            not_found_page = nullptr;
        }
        scroll_area->show();
    }

    if (packages.contains(path)) {
        FolderPackage* shown = packages.value(path);
        QPushButton* toggle = nullptr;
        // Grids are keyed by their toggle button, so the folder is found through the path stored
        // on the button. If no grid has been built yet, toggle stays null and there is nothing to
        // reload.
        for (auto it = pack_grids.constBegin(); it != pack_grids.constEnd(); ++it) {
            if (it.key()->property("folder_path").toString() == path)
                toggle = it.key();
        }
        QWidget* grid = toggle ? pack_grids.value(toggle) : nullptr;
        if (shown->is_expanded()) {
            qCDebug(lcIconLibrary) << "Reloading icons for expanded folder:" << path;
            if (grid) {
                // Direct children of the grid are the cells. The first label found in a cell is
                // taken as the thumbnail, and a label without a file path has nothing to load.
                for (QWidget* cell : grid->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    auto* label = cell->findChild<QLabel*>();
                    if (label && !label->property("file_path").toString().isEmpty())
                        load_queue->add_task(label, label->property("file_path").toString(), path);
                }
            }
        } else {
            qCDebug(lcIconLibrary) << "Folder is not expanded:" << path;
            if (grid && grid->isVisible())
                grid->hide();
        }
        return;
    }

    // The first folder to arrive opens by itself and later ones start collapsed. The test has to
    // precede the insert below, or the map would not be empty for the first folder either.
    if (packages.isEmpty())
        package->set_expanded(true);
    packages.insert(path, package);
    // The new pack may hold matches for the current search. Restarting the timer lets a burst of
    // folders cause one new filter run instead of one per folder.
    if (in_filter_result)
        search_timer.start();

    auto* section = new QWidget();
    pack_sections.insert(path, section);
    auto* sectionLayout = new QVBoxLayout(section);
    sectionLayout->setContentsMargins(0, 0, config->section_right_margin, 0);
    sectionLayout->setSpacing(5);

    auto* header = new QWidget(section);
    header->setFixedHeight(44);
    header->setStyleSheet(QStringLiteral(
        "QWidget {    padding: 0px;    border: 0px;    background-color: transparent;    border-bottom: 1px solid "
        "#313338; border-radius: 0px;}"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    auto* arrow = new QLabel(header);
    arrow->setFixedSize(20, 20);
    arrow->setStyleSheet(QStringLiteral("QLabel {border: 0px; margin: 0px }"));
    const auto arrowPixmap = [](bool expanded) {
        return QIcon(expanded ? QStringLiteral(":/TaveloDeck/resource/folder_expand.svg")
                              : QStringLiteral(":/TaveloDeck/resource/folder_collape.svg"))
            .pixmap(20, 20);
    };
    arrow->setPixmap(arrowPixmap(package->is_expanded()));
    headerLayout->addWidget(arrow);

    auto* toggle = new QPushButton(header);
    toggle->setCheckable(true);
    toggle->setChecked(package->is_expanded());
    // The path is read back from the button in the lookup above and in
    // update_all_filename_visibility, so the property name must stay the same in all these places.
    toggle->setProperty("folder_path", path);
    toggle->setText(QStringLiteral("%1 (%2)").arg(name).arg(package->get_image_count()));
    toggle->setStyleSheet(QStringLiteral(
        "QPushButton {    text-align: left;    padding: 0px;    padding-bottom: 2px;    margin: 0px;    font-family: "
        "Source Han Sans SC;    font-weight: 600;    font-size: 14px;    margin-left: 4px;    border: 0px;}"));
    headerLayout->addWidget(toggle);
    headerLayout->addStretch();

    // Packs that isDeletablePack rejects get no delete button.
    if (isDeletablePack(path)) {
        auto* remove = new QPushButton(header);
        remove->setObjectName(QStringLiteral("iconPackDeleteButton"));
        remove->setProperty("folder_path", path);
        remove->setAccessibleName(name);
        remove->setIcon(QIcon(QStringLiteral(":/TaveloDeck/resource/close_2.svg")));
        remove->setIconSize(QSize(16, 16));
        remove->setFixedSize(28, 28);
        remove->setStyleSheet(QStringLiteral(
            "QPushButton { background: transparent; border: 0px; border-radius: 4px; } QPushButton:hover { "
            "background: #4b4b4b; }"));
        connect(remove, &QPushButton::clicked, this, [this, path] { onDeleteClicked(path); });
        headerLayout->addWidget(remove);
    }
    sectionLayout->addWidget(header);

    auto* loading = new QLabel(tr("正在加载图标"), section);
    loading->setAlignment(Qt::AlignCenter);
    loading->setStyleSheet(QStringLiteral("color: #888888;"));
    loading->hide();
    sectionLayout->addWidget(loading);
    content_layout->addWidget(section);

    if (package->is_expanded()) {
        // The section is the timer's context object, so if clearLoading deletes it within these 50
        // ms the call is cancelled and the captured pointers are not used.
        QTimer::singleShot(50, section, [this, section, sectionLayout, toggle, package, loading] {
            _create_icons_grid(section, sectionLayout, toggle, package, loading);
        });
    } else {
        loading->deleteLater();
    }

    // Lets a press on the header or arrow act like a press on the toggle button. Returning true
    // also stops a press on the arrow from travelling on to the header, where a second toggle
    // would undo the first.
    const auto pressToggles = [toggle](QObject*, QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        toggle->toggle();
        return true;
    };
    header->installEventFilter(new LambdaEventFilter(toggle, pressToggles));
    arrow->installEventFilter(new LambdaEventFilter(toggle, pressToggles));

    // Header presses, arrow presses and the button itself all end up here. The grid is looked up
    // at the time of the change, because it may not have existed when this connection was made;
    // null means it still has to be built.
    connect(toggle, &QPushButton::toggled, this,
            [this, package, arrow, arrowPixmap, sectionLayout, toggle](bool checked) {
                package->set_expanded(checked);
                arrow->setPixmap(arrowPixmap(checked));
                _toggle_folder_content(checked, pack_grids.value(toggle, nullptr), package, sectionLayout, toggle);
            });
}

// Grids are built lazily. Collapsing hides an existing grid, expanding shows it again, and the
// first expansion puts up a loading label and builds the grid 50 ms later, once control is back in
// the event loop.
void IconLibraryWindow::_toggle_folder_content(bool expand, QWidget* grid, FolderPackage* package,
                                               QVBoxLayout* layout, QPushButton* toggle)
{
    if (!expand) {
        // isHidden reports the grid's own state, whereas isVisible would also be false when just a
        // parent is hidden.
        if (grid && !grid->isHidden())
            grid->hide();
        return;
    }
    if (grid) {
        grid->show();
        return;
    }
    auto* loading = new QLabel(tr("正在加载图标"));
    loading->setAlignment(Qt::AlignCenter);
    loading->setStyleSheet(QStringLiteral("color: #888888;"));
    layout->addWidget(loading);
    // With toggle as context, the call is cancelled if the section and its button are deleted
    // first.
    QTimer::singleShot(50, toggle, [this, layout, toggle, package, loading] {
        _create_icons_grid(nullptr, layout, toggle, package, loading);
    });
}

void IconLibraryWindow::_create_icons_grid(QWidget* /*section*/, QVBoxLayout* layout, QPushButton* toggle,
                                           FolderPackage* package, QLabel* loadingLabel)
{
    if (pack_grids.contains(toggle))
        return;  // a second expand before the first grid was built
    // Batch size 80 and interval 320; the search grid uses 160 and 1000.
    auto* loader = new IconBatchLoader(config, pixmap_cache, show_filename, 80, 320);
    loader->setProperty("folder_path", package->get_folder_path());
    // The loader gets no parent, so this list is how clearLoading finds and deletes it.
    pack_loaders.append(loader);
    loader->initialize(
        package->get_image_files(),
        [this](QMouseEvent* event, QLabel* label, QWidget* cell) { _on_icon_clicked(event, label, cell); },
        [] {}, load_queue);
    // Fetched after initialize, since the loader's widget pointer is null on construction.
    QWidget* grid = loader->get_widget();
    loader->start();
    if (loadingLabel) {
        layout->removeWidget(loadingLabel);
        loadingLabel->deleteLater();
    }
    layout->addWidget(grid);
    // From here on, expanding this folder shows the stored grid instead of building another.
    pack_grids.insert(toggle, grid);
}

// Receives the queue's load_image signal. A label that was destroyed in the meantime or a file
// that no longer exists is skipped, and a label still alive keeps what it was showing.
void IconLibraryWindow::_load_image(QPointer<QLabel> icon_label, const QString& file_path)
{
    if (!icon_label || !QFileInfo::exists(file_path))
        return;
    const auto cached = pixmap_cache.constFind(file_path);
    if (cached != pixmap_cache.constEnd()) {
        icon_label->setPixmap(cached.value());
        return;
    }
    // The image is fitted inside the thumbnail box without distortion: a 200 by 100 image in a 50
    // by 50 box becomes 50 by 25. An unreadable file yields a null pixmap, which is cached too and
    // so is not read again until the cache is cleared.
    const QPixmap thumbnail = QPixmap(file_path).scaled(config->thumbnail_width, config->thumbnail_height,
                                                        Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The key is the path alone, so entries rely on the thumbnail size staying the same while the
    // cache lives.
    pixmap_cache.insert(file_path, thumbnail);
    icon_label->setPixmap(thumbnail);
}

// Stores the text and restarts the delay; the filtering itself happens in _do_filter_icons when
// the timer fires.
void IconLibraryWindow::_filter_icons(const QString& text)
{
    qCDebug(lcIconLibrary) << "Filtering icons with text:" << text;
    search_text = text;
    search_timer.stop();
    search_timer.start();
}

// Reached from the search timer and at the end of a scan. Empty text brings back the folder list,
// or the nothing-found page if there are no packs; otherwise the outcome is a result grid or that
// same page.
void IconLibraryWindow::_do_filter_icons()
{
    qCDebug(lcIconLibrary) << "Executing filter with text:" << search_text;
    if (search_text.isEmpty()) {
        delete search_loader;
        search_loader = nullptr;
        if (search_area) {
            search_area->deleteLater();
            search_area = nullptr;
            scroll_area->show();
        }
        if (!packages.isEmpty() && not_found_page) {
            main_layout->removeWidget(not_found_page);
            not_found_page->deleteLater();
            not_found_page = nullptr;
            scroll_area->show();
        }
        // With no packs there is nothing to list, so the page with the download button appears
        // even though no search is active.
        if (packages.isEmpty()) {
            showNotFindPage(true);
            scroll_area->hide();
        }
        in_filter_result = false;
        return;
    }

    in_filter_result = true;
    // Both sides are lowercased and compared from the start of the keyword: "arr" finds "Arrow",
    // but "row" does not.
    const QString needle = search_text.toLower();
    QList<ImageFile*> matches;
    for (auto it = packages.constBegin(); it != packages.constEnd(); ++it) {
        for (ImageFile* image : it.value()->get_image_files()) {
            for (const QString& word : std::as_const(image->keywords)) {
                if (word.toLower().startsWith(needle)) {
                    matches.append(image);
                    // One matching keyword is enough; without the break an image with two matching
                    // keywords would be listed twice.
                    break;
                }
            }
        }
    }
    delete search_loader;
    search_loader = nullptr;

    if (!matches.isEmpty()) {
        if (not_found_page) {
            main_layout->removeWidget(not_found_page);
            not_found_page->deleteLater();
            not_found_page = nullptr;
        }
        // The area is created for the first successful search and reused by later ones, which
        // replace just the grid inside it.
        if (!search_area) {
            search_area = new QScrollArea(this);
            search_area->setObjectName(QStringLiteral("IconLibrarySearchArea"));
            search_area->setWidgetResizable(true);
            search_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            search_area->setStyleSheet(QStringLiteral("QScrollArea { border: none; padding-left: 20px}"));
            main_layout->addWidget(search_area);
            scroll_area->hide();
        }
        search_loader = new IconBatchLoader(config, pixmap_cache, show_filename, 160, 1000);
        search_loader->initialize(
            matches,
            [this](QMouseEvent* event, QLabel* label, QWidget* cell) { _on_icon_clicked(event, label, cell); },
            nullptr, nullptr);
        // The loader owns its grid until it stops; the area must not delete it.
        search_area->takeWidget();
        search_area->setWidget(search_loader->get_widget());
        search_loader->start();
        return;
    }

    if (search_area) {
        search_area->takeWidget();
        search_area->deleteLater();
        search_area = nullptr;
    }
    if (!not_found_page) {
        showNotFindPage(true);
        scroll_area->hide();
    }
}

// Asking for the page when it already exists changes nothing, so repeated searches without a match
// do not stack up copies. Passing false removes it.
void IconLibraryWindow::showNotFindPage(bool show)
{
    if (!show) {
        if (not_found_page)
            not_found_page->deleteLater();
        not_found_page = nullptr;
        return;
    }
    if (not_found_page)
        return;
    not_found_page = new QWidget();
    not_found_page->setObjectName(QStringLiteral("iconLibraryNotFoundPage"));
    auto* layout = new QVBoxLayout(not_found_page);
    layout->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(tr("未找到内容"), not_found_page);
    text->setStyleSheet(QStringLiteral("QLabel {  color: #A6ffffff; font-size: 12px; font-family: Source Han Sans SC; }"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* more = new QPushButton(tr("获取图标包"), not_found_page);
    more->setObjectName(QStringLiteral("iconLibraryDownloadButton"));
    more->setMinimumSize(124, 32);
    more->setStyleSheet(QStringLiteral(
        "font-weight: 600; line-height: 20px; font-size: 14px; font-family: Source Han Sans SC; color: #1E1F22; "
        "background-color: #00FFE6; padding: 6px 16px; border-radius: 8px;"));
    // The signal goes out before the window hides; what the user downloads is handled by whoever
    // is connected to it.
    connect(more, &QPushButton::clicked, this, [this] {
        emit sig_icon_download();
        hide();
    });
    layout->addWidget(more);
    main_layout->setContentsMargins(8, 8, 8, 8);
    main_layout->addWidget(not_found_page);
}

void IconLibraryWindow::_on_icon_clicked(QMouseEvent* event, QLabel* icon_label, QWidget* widget)
{
    // The old cell is reset before the new one is marked, so clicking the selected cell again
    // leaves it highlighted. In the opposite order it would end up plain.
    updateStyleSheet(selected_cell, false);
    selected_cell = widget;
    updateStyleSheet(selected_cell, true);
    // Any mouse button moves the highlight, but the path is emitted just for a left click on a
    // label that has one.
    if (event && event->button() == Qt::LeftButton && icon_label) {
        const QString path = icon_label->property("file_path").toString();
        if (!path.isEmpty())
            emit icon_clicked(path);
    }
}

void IconLibraryWindow::updateStyleSheet(QPointer<QWidget> widget, bool selected)
{
    // Covers the case where nothing has been selected yet.
    if (!widget)
        return;
    widget->setStyleSheet(QString::fromLatin1(selected ? kSelectedCell : kPlainCell));
}

void IconLibraryWindow::_toggle_filename_visibility()
{
    // The flag is also passed to loaders created later, so grids built after the change start with
    // the new setting.
    show_filename = !show_filename;
    update_all_filename_visibility();
}

void IconLibraryWindow::update_all_filename_visibility()
{
    for (auto it = pack_grids.constBegin(); it != pack_grids.constEnd(); ++it) {
        if (!it.value())
            continue;
        const QString path = it.key()->property("folder_path").toString();
        if (path.isEmpty() || !packages.contains(path) || !packages.value(path)->is_expanded())
            continue;
        // Visits descendants at any depth, including the labels themselves; widgets with fewer
        // than two labels are left alone by the check in update_filename_visibility.
        for (QWidget* w : it.value()->findChildren<QWidget*>())
            update_filename_visibility(w, show_filename);
    }
}

void IconLibraryWindow::update_filename_visibility(QWidget* widget, bool visible)
{
    const QList<QLabel*> labels = widget->findChildren<QLabel*>();
    // The second label in child order is treated as the filename, after the thumbnail. Adding or
    // reordering labels in a cell would make this show or hide the wrong one.
    if (labels.size() >= 2)
        labels.at(1)->setVisible(visible);
}

void IconLibraryWindow::_on_scan_finished()
{
    // Runs the filter again now that the set of packs is known: an empty library gets the
    // nothing-found page, and an active search takes in the folders just scanned.
    _do_filter_icons();
}

void IconLibraryWindow::_on_batch_finished(IconBatchLoader* /*loader*/)
{
}
