/*
 * Declares the icon browser window and the tables its loading, searching and pack deletion share.
 * Several tables lead back to a pack's folder path: some use it as key, others hold objects that
 * carry it in a "folder_path" property. Dropping a pack therefore means clearing each of them,
 * which deletePack does before it runs the filter again.
 */
#pragma once

#include "folderpackage.h"
#include "iconlibrarywindowconfig.h"

#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <functional>

class FolderScannerThread;
class IconBatchLoader;
class IconLoadQueueThread;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// Browses the installed icon packs, searches them by keyword and hands one image to the key
// being edited.
class IconLibraryWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Asks the user whether the named pack may be deleted.
    using DeleteConfirmation = std::function<bool(QWidget* parent, const QString& packName)>;

    IconLibraryWindow(const QString& rootDir, QWidget* parent = nullptr, IconLibraryWindowConfig* config = nullptr);
    ~IconLibraryWindow() override;

    void startLoading();
    void clearLoading();
    void showNotFindPage(bool show);
    void updateStyleSheet(QPointer<QWidget> widget, bool selected);
    void update_all_filename_visibility();
    void update_filename_visibility(QWidget* widget, bool visible);
    bool isDeletablePack(const QString& path) const;
    // Checks isDeletablePack itself but asks no question; onDeleteClicked is the path that asks
    // first.
    void deletePack(const QString& path);
    // Replaces the question asked before a pack is deleted (a dialog by default).
    void setDeleteConfirmation(DeleteConfirmation confirmation);

    // The folder whose packs may be deleted: the data root's "Icons/".
    static QString installedPacksFolder();

signals:
    void icon_clicked(const QString& file_path);
    void sig_icon_download();

public slots:
    void _filter_icons(const QString& text);
    void _do_filter_icons();
    void _toggle_filename_visibility();
    void _on_icon_clicked(QMouseEvent* event, QLabel* icon_label, QWidget* widget);
    void _on_scan_finished();
    void _on_batch_finished(IconBatchLoader* loader);
    void _load_image(QPointer<QLabel> icon_label, const QString& file_path);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void _add_folder(const QString& path, const QStringList& images, FolderPackage* package);
    void _create_icons_grid(QWidget* section, QVBoxLayout* layout, QPushButton* toggle, FolderPackage* package,
                            QLabel* loadingLabel);
    void _toggle_folder_content(bool expand, QWidget* grid, FolderPackage* package, QVBoxLayout* layout,
                                QPushButton* toggle);
    void onDeleteClicked(const QString& path);

    int generation = 0;
    // Has to name an existing folder, otherwise isDeletablePack refuses every path.
    QString root_dir;
    IconLibraryWindowConfig* config = nullptr;
    bool show_filename = false;
    QScrollArea* scroll_area = nullptr;
    // Plain pointers, valid only while package_refs holds the matching entry, so both entries must
    // go together.
    QMap<QString, FolderPackage*> packages;
    QMap<QString, QWidget*> pack_sections;
    // Deletion finds a pack's images by key prefix, so a key has to begin with the pack path
    // spelled as in the other tables, followed by a slash.
    QMap<QString, QPixmap> pixmap_cache;
    QTimer search_timer;
    QString search_text;
    // deletePack reads a property from each key, so a button must not be destroyed while it is
    // still listed here.
    QMap<QPushButton*, QWidget*> pack_grids;
    IconLoadQueueThread* load_queue = nullptr;
    IconBatchLoader* search_loader = nullptr;
    // While this is null, deletePack returns without touching the disk.
    FolderScannerThread* scanner = nullptr;
    QScrollArea* search_area = nullptr;
    QLineEdit* search_edit = nullptr;
    QVBoxLayout* content_layout = nullptr;
    QVBoxLayout* main_layout = nullptr;
    QList<IconBatchLoader*> pack_loaders;
    // Turns null by itself when the cell is destroyed, for example along with its pack's section.
    QPointer<QWidget> selected_cell;
    QWidget* not_found_page = nullptr;
    bool in_filter_result = false;
    QWidget* title_bar = nullptr;
    // Keeps the packages shown alive while the window shows them (the scanner shares them).
    QMap<QString, QSharedPointer<FolderPackage>> package_refs;
    // An empty function means the pack is deleted without a question.
    DeleteConfirmation delete_confirmation;
};
