#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

class CustomIconWidget;
class HoverWidget;
class ProfileEditWidget;
class ProfileMainWidget;
class ProfilePushButton;
class QDrag;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidgetAction;

// The MIME type of a profile tile's reorder drag: the UTF-8 profile name.
inline constexpr char kProfileTileMime[] = "application/x-profilecomponent";

// One tile of the profile strip: the profile's icon, a menu arrow and a selection bar. A click
// selects the profile, the menu offers rename, copy, export, delete and edit icon, and dragging
// the icon onto another tile reorders the row.
class ProfileCompenent : public QWidget
{
    Q_OBJECT

public:
    enum Edit { Rename = 1, Copy = 2, Export = 4, Delete = 8, EditIcon = 16 };
    // Runs a tile drag and returns the action it ended with; the default is QDrag::exec.
    using DragRunner = std::function<Qt::DropAction(QDrag*)>;

    explicit ProfileCompenent(QWidget* parent = nullptr);
    ~ProfileCompenent() override;

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setDes(const QString& name);
    QString getDes() const;
    void setIcon(const QString& path);
    void setIcon(const QPixmap& picture);
    QScrollArea* getParentScrollArea() const;
    ProfileMainWidget* getParentMainWidget() const;
    void swap(ProfileCompenent* other);

    ProfilePushButton* iconButton() const { return m_icon; }
    QPushButton* menuButton() const { return m_menuButton; }
    QLabel* selectionBar() const { return m_bar; }
    QMenu* menu() const { return m_menu; }
    QWidgetAction* deleteAction() const { return m_deleteAction; }

    static void setDragRunner(DragRunner runner);

signals:
    void sigClicked(QString name);
    void sigEdit(int edit);
    void sigUpdatePos(ProfileCompenent* sourcePosPc, ProfileCompenent* targetPosPc);

public slots:
    void showMenu();
    void closeMenu();
    void onRename();
    void onCopy();
    void onExport();
    void onDelete();
    void onCustomIcon();
    void onClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void startDrag();
    QWidgetAction* addRow(const QString& text, const QString& icon, void (ProfileCompenent::*slot)());

    QPoint m_pressPos;
    bool m_pressed = false;
    QVBoxLayout* m_layout = nullptr;
    ProfilePushButton* m_icon = nullptr;
    HoverWidget* m_lower = nullptr;
    QPushButton* m_menuButton = nullptr;
    QLabel* m_bar = nullptr;
    QMenu* m_menu = nullptr;
    QWidgetAction* m_deleteAction = nullptr;
    QLabel* m_nameLine = nullptr;
    bool m_selected = false;
};

// The row of profile tiles inside the strip: adds, renames and removes tiles, keeps one
// selected, runs the tile menu's operations against the profile store, and moves a tile when
// another is dropped on it.
class ProfileListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileListWidget(QWidget* parent = nullptr);
    ~ProfileListWidget() override;
    using QWidget::update;

    void update(const QString& device, const QString& current);
    void addProfileCompenent(const QString& name, const QString& iconPath);
    void addProfileCompenent();
    bool isExist(const QString& name) const;
    int setSelected(const QString& name);
    void setSelected(int index);
    int isSetSelected() const;
    QStringList getProfiles() const;
    QString getProfileName(int index) const;
    void renameProfile(const QString& oldName, const QString& newName);
    void removeProfile(const QString& name);
    void deleteProfileCompenent(const QString& name);
    void deleteProfileCompenent();
    void clear();
    int count() const;
    ProfileCompenent* tile(int index) const;
    ProfileCompenent* tile(const QString& name) const;
    QString device() const { return m_device; }
    CustomIconWidget* iconEditor() const { return m_iconEditor; }

    void renameProfile(ProfileCompenent* tile, const QString& name);
    void copyProfile(const QString& name);
    void exportProfile(const QString& name);
    void deleteProfile(ProfileCompenent* tile, const QString& name);
    void updateProfileIcon(ProfileCompenent* tile, const QString& name);
    QWidget* getMainWidget() const;

signals:
    void sigClicked(QString name);
    void sigUpdateSort();

public slots:
    void onClicked(const QString& name);
    void onEdit(int edit);
    void onUpdatePos(ProfileCompenent* sourcePosPc, ProfileCompenent* targetPosPc);

private:
    ProfileCompenent* appendTile(const QString& name, const QPixmap& picture);
    void updateWidth();
    void takeTile(ProfileCompenent* tile);

    QHBoxLayout* m_outer = nullptr;
    QHBoxLayout* m_tiles = nullptr;
    QString m_device;
    CustomIconWidget* m_iconEditor = nullptr;
};
