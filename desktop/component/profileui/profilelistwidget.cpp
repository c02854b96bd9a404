/*
 * Shows a device's profiles as a row of tiles and carries out what the user does with them. A tile
 * does no profile work itself: it reports clicks, menu choices and drops by signal, and the list
 * acts on them through the profile store. The profile name is the key throughout, since tiles are
 * looked up, selected and removed by it, so names must be unique within the strip. m_device, set
 * by update(), says whose profiles the edits go to. Reordering works through a shared drop target
 * that the receiving tile sets and the dragging tile reads after the drag.
 */
#include "profilelistwidget.h"

#include "confirmdialogimpl.h"
#include "customiconwidget.h"
#include "devicemanager.h"
#include "profiledialogs.h"
#include "refusalnotice.h"
#include "profileeditwidget.h"
#include "profilemainwidget.h"
#include "profilemanager.h"
#include "profilepushbutton.h"
#include "profileuilog.h"
#include "typewidget.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
// These two feed updateWidth() and must agree with the tile's fixed size and the layout's spacing.
constexpr int kTileWidth = 24;
constexpr int kTileSpacing = 20;

// A function-local static, so one replacement serves all tiles and exists before its first use.
ProfileCompenent::DragRunner& dragRunner()
{
    static ProfileCompenent::DragRunner runner;
    return runner;
}

// The tile that accepted the last drop; read by the drag's source once the drag has ended.
QPointer<ProfileCompenent>& dropTarget()
{
    static QPointer<ProfileCompenent> target;
    return target;
}

QLabel* menuLabel(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedHeight(22);
    label->setStyleSheet(style);
    return label;
}
} // namespace

ProfileCompenent::ProfileCompenent(QWidget* parent) : QWidget(parent)
{
    ensureProfileUiResources();
    setFixedSize(24, 42);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_icon = new ProfilePushButton(this);
    // The tile watches the button's mouse events to recognise a drag; see eventFilter().
    m_icon->installEventFilter(this);
    m_lower = new HoverWidget(this);
    m_lower->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* lowerLayout = new QVBoxLayout(m_lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    m_menuButton = new QPushButton(m_lower);
    m_menuButton->setFixedSize(24, 20);
    m_menuButton->setIcon(QIcon(QStringLiteral(":/profileui/images/downArrow.png")));
    m_menuButton->setIconSize(QSize(12, 12));
    m_menuButton->setStyleSheet(QStringLiteral("border:none;"));
    m_bar = new QLabel(m_lower);
    m_bar->setFixedSize(24, 2);
    lowerLayout->addWidget(m_menuButton);
    lowerLayout->addWidget(m_bar);
    m_layout->addWidget(m_icon);
    m_layout->addWidget(m_lower);

    m_menu = new QMenu(this);
    m_menu->setContentsMargins(0, 0, 0, 0);
    m_menu->setWindowFlags(m_menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setStyleSheet(QStringLiteral("QMenu{background-color: #18191B; color: #FFFFFF; border: 1px solid #545454;"
                                         "border-radius: 8px; padding: 8px; margin: 6px;}"));
    auto addLabel = [this](QLabel* label) {
        auto* action = new QWidgetAction(m_menu);
        action->setDefaultWidget(label);
        // Disabled, so that headings and the separator cannot be chosen like the rows below.
        action->setEnabled(false);
        m_menu->addAction(action);
    };
    addLabel(menuLabel(tr("文件名称"),
                       QStringLiteral("font-weight: 400; font-size: 12px; line-height: 18px; letter-spacing: 0px;"
                                      "color: rgba(255, 255, 255, 167); background: transparent; border: none;"
                                      "margin: 4px 4px 0px 4px;"),
                       m_menu));
    m_nameLine = menuLabel(QString(),
                           QStringLiteral("font-weight: 300; font-size: 12px; line-height: 18px; color: #FFFFFF;"
                                          "background: transparent; border: none; margin: 4px 4px 0px 4px;"),
                           m_menu);
    addLabel(m_nameLine);
    auto* separator = new QLabel(m_menu);
    separator->setFixedHeight(5);
    separator->setStyleSheet(QStringLiteral("background: #FFFFFF; border: none; margin: 4px 4px 0px 6px;"));
    auto* opacity = new QGraphicsOpacityEffect(separator);
    opacity->setOpacity(0.1);
    separator->setGraphicsEffect(opacity);
    addLabel(separator);
    addRow(tr("重命名"), QStringLiteral(":/profileui/images/rename.png"), &ProfileCompenent::onRename);
    addRow(tr("复制"), QStringLiteral(":/profileui/images/copy.png"), &ProfileCompenent::onCopy);
    addRow(tr("导出"), QStringLiteral(":/profileui/images/export.png"), &ProfileCompenent::onExport);
    m_deleteAction = addRow(tr("删除"), QStringLiteral(":/profileui/images/del.png"), &ProfileCompenent::onDelete);
    addRow(tr("修改图标"), QStringLiteral(":/profileui/images/edit.svg"), &ProfileCompenent::onCustomIcon);

    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_icon, &ProfilePushButton::sigClicked, this, &ProfileCompenent::onClicked);
    connect(m_menuButton, &QPushButton::clicked, this, &ProfileCompenent::showMenu);
    // The signal's position is dropped: a right click opens the menu at the same place as the
    // arrow button.
    connect(this, &QWidget::customContextMenuRequested, this, &ProfileCompenent::showMenu);
    setSelected(false);
}

ProfileCompenent::~ProfileCompenent()
{
    closeMenu();
}

// Adds a menu entry whose look is a ProfileEditWidget and whose trigger runs the given member
// function. The action owns the row widget, and the menu owns the action.
QWidgetAction* ProfileCompenent::addRow(const QString& text, const QString& icon, void (ProfileCompenent::*slot)())
{
    auto* row = new ProfileEditWidget(m_menu);
    row->setDes(text);
    row->setIcon(icon);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(row);
    m_menu->addAction(action);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Replaces the blocking QDrag::exec() for all tiles; an empty function brings it back.
void ProfileCompenent::setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

// Changes the look and the flag without a signal, so the list can clear a tile without starting
// another selection.
void ProfileCompenent::setSelected(bool selected)
{
    m_selected = selected;
    m_bar->setStyleSheet(selected ? QStringLiteral("background: #00FFE6; border-radius:1px;")
                                  : QStringLiteral("background: transparent;"));
    m_icon->setSel(selected);
}

// The name is stored in the button, where getDes() reads it, and repeated in the menu's name line;
// setting both here keeps them the same.
void ProfileCompenent::setDes(const QString& name)
{
    m_icon->setName(name);
    m_nameLine->setText(name);
}

QString ProfileCompenent::getDes() const
{
    return m_icon->name();
}

void ProfileCompenent::setIcon(const QString& path)
{
    setIcon(QPixmap(path));
}

void ProfileCompenent::setIcon(const QPixmap& picture)
{
    m_icon->setIcon(picture);
}

// Climbs from tile to list to viewport to scroll area. Another container put between them would
// make this return null, and edge scrolling during a drag would stop working.
QScrollArea* ProfileCompenent::getParentScrollArea() const
{
    QWidget* list = parentWidget();
    QWidget* viewport = list ? list->parentWidget() : nullptr;
    return viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

ProfileMainWidget* ProfileCompenent::getParentMainWidget() const
{
    QScrollArea* area = getParentScrollArea();
    return area ? qobject_cast<ProfileMainWidget*>(area->parentWidget()) : nullptr;
}

// Exchanges name, picture and selection while both widgets keep their places in the layout. The
// tile's own values are saved first because the next three calls overwrite them.
void ProfileCompenent::swap(ProfileCompenent* other)
{
    if (!other)
        return;
    const QString name = getDes();
    const QPixmap picture = m_icon->icon();
    const bool selected = m_selected;
    setDes(other->getDes());
    setIcon(other->iconButton()->icon());
    setSelected(other->isSelected());
    other->setDes(name);
    other->setIcon(picture);
    other->setSelected(selected);
    if (ProfileMainWidget* strip = getParentMainWidget())
        strip->updateSort();
}

void ProfileCompenent::showMenu()
{
    const QPoint pos = m_lower->mapToGlobal(QPoint(0, m_lower->height() - 6));
    // popup() returns at once, so the tile is not held up while the menu is open.
    m_menu->popup(pos);
}

void ProfileCompenent::closeMenu()
{
    if (m_menu && m_menu->isVisible())
        m_menu->close();
}

// Like the four handlers after it, this just turns a menu entry into a sigEdit code; the list
// finds the tile through sender() and does the work.
void ProfileCompenent::onRename()
{
    qCDebug(lcProfileUi) << "onRename";
    emit sigEdit(Rename);
}

void ProfileCompenent::onCopy()
{
    qCDebug(lcProfileUi) << "onCopy";
    emit sigEdit(Copy);
}

void ProfileCompenent::onExport()
{
    qCDebug(lcProfileUi) << "onExport";
    emit sigEdit(Export);
}

void ProfileCompenent::onDelete()
{
    qCDebug(lcProfileUi) << "onDelete";
    emit sigEdit(Delete);
}

void ProfileCompenent::onCustomIcon()
{
    qCDebug(lcProfileUi) << "onCustomIcon";
    emit sigEdit(EditIcon);
}

// Also called by the list's setSelected(), so selection from code takes the same path as a mouse
// click: the tile marks itself, then the signal lets the list clear the earlier one.
void ProfileCompenent::onClicked()
{
    qCDebug(lcProfileUi) << "ProfileCompenent::onClicked: 1" << getDes();
    setSelected(true);
    emit sigClicked(getDes());
}

// Recognises a drag on the icon button. Press and release pass through, so ordinary clicks still
// work; the one event consumed is the move that starts the drag.
bool ProfileCompenent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_icon) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                m_pressPos = press->position().toPoint();
                m_pressed = true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressed = false;
        } else if (event->type() == QEvent::MouseMove && m_pressed) {
            auto* move = static_cast<QMouseEvent*>(event);
            if ((move->buttons() & Qt::LeftButton)
                && (move->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the drag, whose event loop may take the release; otherwise a
                // later move would start a second drag.
                m_pressed = false;
                startDrag();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the whole drag and returns when it has ended. The tile's name travels as the payload, and
// the receiving tile comes back through dropTarget(), not through the drag itself.
void ProfileCompenent::startDrag()
{
    // The drag runs an event loop in which this tile may be deleted; after that no member may be
    // touched.
    QPointer<ProfileCompenent> self(this);
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kProfileTileMime), getDes().toUtf8());
    drag->setMimeData(data);
    const QPixmap picture = grab();
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    // Clears what an earlier drag may have left, so a drop outside the strip is not taken for a
    // drop on an old target.
    dropTarget().clear();
    const Qt::DropAction action = dragRunner() ? dragRunner()(drag) : drag->exec(Qt::MoveAction);
    if (!self)
        return;
    // The button saw the press but may have missed the release, so it is raised by hand.
    m_icon->setDown(false);
    ProfileCompenent* target = dropTarget().data();
    // The target is taken out and the shared pointer cleared before the signal, so slots that run
    // now find no stale target.
    dropTarget().clear();
    if (action == Qt::MoveAction && target && target != this) {
        qCDebug(lcProfileUi) << "ProfileCompenent::mouseMoveEvent" << action;
        emit sigUpdatePos(this, target);
    }
    drag->deleteLater();
}

void ProfileCompenent::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags that do not carry the tile format are not accepted here.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kProfileTileMime)))
        event->acceptProposedAction();
}

void ProfileCompenent::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
    ProfileMainWidget* strip = getParentMainWidget();
    QScrollArea* area = getParentScrollArea();
    if (!strip || !area)
        return;
    // The position is converted to the scroll area's coordinates, since the edge zones belong to
    // the visible part and not to the tile. With an area 300 wide and a zone of 30, x = 290
    // scrolls right, x = 10 scrolls left and x = 150 stops.
    const int x = mapTo(area, event->position().toPoint()).x();
    if (x < strip->edgeZoneWidth())
        strip->startAutoScroll(-1);
    else if (x > area->width() - strip->edgeZoneWidth())
        strip->startAutoScroll(1);
    else
        strip->stopAutoScroll();
}

void ProfileCompenent::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void ProfileCompenent::dropEvent(QDropEvent* event)
{
    const QByteArray payload = event->mimeData()->data(QString::fromLatin1(kProfileTileMime));
    // A tile dropped on itself carries its own name and is left out, so no target is recorded and
    // the order stays.
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kProfileTileMime)) || QString::fromUtf8(payload) == getDes())
        return;
    event->acceptProposedAction();
    // Just records the receiver; the move is made by the source tile's signal once its drag has
    // returned.
    dropTarget() = this;
}

ProfileListWidget::ProfileListWidget(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color: transparent; "));
    setFixedHeight(42);
    m_outer = new QHBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // Tiles have a layout of their own, so count() and the indexes cover tiles alone and the
    // stretch in the outer layout is not counted.
    m_tiles = new QHBoxLayout;
    m_tiles->setContentsMargins(0, 0, 0, 0);
    m_tiles->setSpacing(kTileSpacing);
    m_outer->addLayout(m_tiles);
    m_outer->addStretch(1);
}

ProfileListWidget::~ProfileListWidget() = default;

int ProfileListWidget::count() const
{
    return m_tiles->count();
}

// Returns null for an index out of range, which lets callers pass count() - 1 on an empty strip.
ProfileCompenent* ProfileListWidget::tile(int index) const
{
    QLayoutItem* item = (index >= 0 && index < m_tiles->count()) ? m_tiles->itemAt(index) : nullptr;
    return item ? qobject_cast<ProfileCompenent*>(item->widget()) : nullptr;
}

// Compares names exactly, with case, and returns the first match or null.
ProfileCompenent* ProfileListWidget::tile(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (ProfileCompenent* t = tile(i); t && t->getDes() == name)
            return t;
    }
    return nullptr;
}

// The last tile has no gap after it: three tiles give 3 * 44 - 20 = 112, and an empty strip gives
// 0.
void ProfileListWidget::updateWidth()
{
    const int n = count();
    setFixedWidth(n > 0 ? n * (kTileWidth + kTileSpacing) - kTileSpacing : 0);
}

// Adds tiles and removes none: names already shown are skipped, so when the device changes the
// strip has to be cleared first.
void ProfileListWidget::update(const QString& device, const QString& current)
{
    m_device = device;
    ProfileManager* store = ProfileManager::instance();
    const QList<ProfileInfo> profiles = store->profileInfoList(device);
    const bool defaultImported = DeviceManager::instance().getDefProfileState(device) != 0;
    for (const ProfileInfo& info : profiles) {
        qCDebug(lcProfileUi) << "ProfileListWidget::update: profile" << (info.name == current)
                             << QFileInfo::exists(info.iconPath) << info.iconPath;
        addProfileCompenent(info.name, info.iconPath);
    }
    // A device that already has profiles keeps them: the strip selects the first tile when the
    // current name is unknown (empty, or a profile deleted since). Only a device left without
    // any profile after its default set was imported gets a fresh one.
    if (profiles.isEmpty() && defaultImported) {
        // The wanted name is used if there is one; otherwise the store supplies one based on the
        // default text. No tile is added here for the new profile.
        const QString name = current.isEmpty() ? store->checkDefaultProfileName(device, tr("预设文件")) : current;
        qCInfo(lcProfileUi) << "device without profiles, creating" << name;
        store->createProfile(device, name, QPixmap(QStringLiteral(":/profileui/images/defaultProfile.png")), QString());
    }
}

// Creates, fills and connects a tile, but leaves the strip's width and the reorder signal to the
// caller.
ProfileCompenent* ProfileListWidget::appendTile(const QString& name, const QPixmap& picture)
{
    auto* tile = new ProfileCompenent(this);
    tile->setDes(name);
    tile->setIcon(picture);
    m_tiles->addWidget(tile, 0, Qt::AlignLeft);
    connect(tile, &ProfileCompenent::sigClicked, this, &ProfileListWidget::onClicked);
    connect(tile, &ProfileCompenent::sigEdit, this, &ProfileListWidget::onEdit);
    return tile;
}

// Ignores a name already in the strip, which keeps names usable as keys.
void ProfileListWidget::addProfileCompenent(const QString& name, const QString& iconPath)
{
    if (isExist(name))
        return;
    ProfileCompenent* tile = appendTile(name, QPixmap(iconPath));
    connect(tile, &ProfileCompenent::sigUpdatePos, this, &ProfileListWidget::onUpdatePos);
    updateWidth();
}

void ProfileListWidget::addProfileCompenent()
{
    ProfileCompenent* tile = appendTile(QString(), QPixmap(QStringLiteral(":/profileui/images/defaultProfile_2.png")));
    // The tile is already counted here, so the first one is named "1" and one added after two
    // others is named "3".
    tile->setDes(QStringLiteral("%1").arg(count()));
}

bool ProfileListWidget::isExist(const QString& name) const
{
    return tile(name) != nullptr;
}

// Returns the index of the tile it selected. It returns -1 both when the name is missing and when
// that tile is already selected; in neither case is sigClicked sent.
int ProfileListWidget::setSelected(const QString& name)
{
    for (int i = 0; i < count(); ++i) {
        ProfileCompenent* t = tile(i);
        if (t && t->getDes() == name && !t->isSelected()) {
            t->onClicked();
            return i;
        }
    }
    return -1;
}

// Unlike the version by name, this clicks the tile even if it is already selected, so sigClicked
// is sent again.
void ProfileListWidget::setSelected(int index)
{
    if (index < 0 || index > count())
        return;
    if (ProfileCompenent* t = tile(index))
        t->onClicked();
}

// Returns an index, not a yes or no: 0 means the first tile is selected and -1 means none is, so
// compare with -1.
int ProfileListWidget::isSetSelected() const
{
    for (int i = 0; i < count(); ++i) {
        if (ProfileCompenent* t = tile(i); t && t->isSelected())
            return i;
    }
    return -1;
}

// Names come in the order shown, so after a drag this gives the new order.
QStringList ProfileListWidget::getProfiles() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (ProfileCompenent* t = tile(i))
            names << t->getDes();
    }
    return names;
}

QString ProfileListWidget::getProfileName(int index) const
{
    ProfileCompenent* t = tile(index);
    return t ? t->getDes() : QString();
}

// Changes the tile alone; the store is not told. The private overload that takes a tile asks for
// the name and does both.
void ProfileListWidget::renameProfile(const QString& oldName, const QString& newName)
{
    if (ProfileCompenent* t = tile(oldName))
        t->setDes(newName);
}

// Takes one tile out of the strip. It leaves the layout first, so that updateWidth() counts
// without it, and is deleted later because the call may come from a signal that this very tile is
// still sending.
void ProfileListWidget::takeTile(ProfileCompenent* t)
{
    m_tiles->removeWidget(t);
    t->hide();
    t->setParent(nullptr);
    t->deleteLater();
    updateWidth();
}

void ProfileListWidget::removeProfile(const QString& name)
{
    deleteProfileCompenent(name);
}

void ProfileListWidget::deleteProfileCompenent(const QString& name)
{
    if (ProfileCompenent* t = tile(name))
        takeTile(t);
}

void ProfileListWidget::deleteProfileCompenent()
{
    if (ProfileCompenent* t = tile(count() - 1))
        takeTile(t);
}

void ProfileListWidget::clear()
{
    while (count() > 0) {
        // takeAt() hands over the layout item, which does not own its widget, so the two are
        // released separately. The widget goes by deleteLater() in case one of its handlers is
        // still running.
        QLayoutItem* item = m_tiles->takeAt(count() - 1);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    updateWidth();
}

// Clears the previously selected tile and passes the click on. Stopping at the first one found
// relies on at most one other tile being selected; the clicked tile has already marked itself.
void ProfileListWidget::onClicked(const QString& name)
{
    qCDebug(lcProfileUi) << "ProfileListWidget::onClicked: start";
    for (int i = 0; i < count(); ++i) {
        ProfileCompenent* t = tile(i);
        if (t && t->isSelected() && t->getDes() != name) {
            t->setSelected(false);
            break;
        }
    }
    qCDebug(lcProfileUi) << "ProfileListWidget::onClicked: 1";
    emit sigClicked(name);
    qCDebug(lcProfileUi) << "ProfileListWidget::onClicked: 2";
}

void ProfileListWidget::onEdit(int edit)
{
    // Works just when called through a tile's signal; a direct call has no sender and does
    // nothing.
    auto* t = qobject_cast<ProfileCompenent*>(sender());
    if (!t)
        return;
    const QString name = t->getDes();
    switch (edit) {
    case ProfileCompenent::Rename:
        renameProfile(t, name);
        break;
    case ProfileCompenent::Copy:
        copyProfile(name);
        break;
    case ProfileCompenent::Export:
        exportProfile(name);
        break;
    case ProfileCompenent::Delete:
        deleteProfile(t, name);
        break;
    case ProfileCompenent::EditIcon:
        updateProfileIcon(t, name);
        break;
    default:
        break;
    }
}

// Moves the source to the target's place, and the tiles between shift by one; it is not an
// exchange. With A B C D, A dropped on C gives B C A D, and D dropped on B gives A D B C.
void ProfileListWidget::onUpdatePos(ProfileCompenent* source, ProfileCompenent* target)
{
    if (!source || !target)
        return;
    const int i = m_tiles->indexOf(source);
    const int j = m_tiles->indexOf(target);
    if (i < 0 || j < 0)
        return;
    // Both indexes were read before the source was taken out, which is why a move to the right
    // lands after the target and a move to the left lands before it.
    QLayoutItem* item = m_tiles->takeAt(i);
    m_tiles->insertItem(j, item);
    emit sigUpdateSort();
}

QWidget* ProfileListWidget::getMainWidget() const
{
    return mainWindowWidget();
}

void ProfileListWidget::renameProfile(ProfileCompenent* t, const QString& name)
{
    // The name is checked in a copy, so the old one is still at hand to tell the store which
    // profile to rename.
    QString newName = name;
    if (TypeWidget::checkName(m_device, newName, 2, getMainWidget()) != 1)
        return;
    // The tile is renamed before the store is called, so a lookup by the new name during that call
    // already finds it.
    if (t)
        t->setDes(newName);
    ProfileManager::instance()->renameProfile(m_device, name, newName);
}

// Asks the store for a copy under the checked name; no tile is added here.
void ProfileListWidget::copyProfile(const QString& name)
{
    QString newName = name;
    if (TypeWidget::checkName(m_device, newName, 3, getMainWidget()) != 1)
        return;
    ProfileManager::instance()->copyProfile(m_device, name, newName);
}

void ProfileListWidget::exportProfile(const QString& name)
{
    // The profile's name is offered as the file name; an empty result means the chooser was
    // cancelled and nothing is exported.
    const QString path = ProfileDialogs::saveFileName(this, tr("导出配置"), name + QStringLiteral(".taveloDeckProfile"),
                                                      tr("tdProfile (*.taveloDeckProfile)"));
    if (path.isEmpty())
        return;
    ProfileManager::instance()->exportProfile(m_device, name, path);
}

void ProfileListWidget::deleteProfile(ProfileCompenent* t, const QString& name)
{
    // Delete stays offered on the last profile, so that the click is answered.
    if (count() <= 1) {
        qCWarning(lcProfileUi) << "the last profile of a device is kept:" << name;
        RefusalNotice::say(this, ProfileDialogs::lastProfileKept());
        return;
    }
    auto* confirm = new ConfirmDialogImpl(DialogDeleteEntry, nullptr);
    // Centring needs the question on screen, so it is shown early when there is a main window;
    // without one, ProfileDialogs::exec() is left to show it.
    if (QWidget* main = getMainWidget()) {
        confirm->show();
        centreOnWindow(confirm, main);
    }
    const int answer = ProfileDialogs::exec(confirm);
    delete confirm;
    if (answer != 1)
        return;
    Q_UNUSED(t);
    // Removes by name and not by the tile pointer, since the tile may have gone while the question
    // was open; a missing name is simply skipped.
    deleteProfileCompenent(name);
    ProfileManager::instance()->removeProfiles(m_device, {name});
}

// Opens one icon editor shared by all tiles and ties its save signal to the given profile. The
// editor is shown without waiting, so the result arrives later in the lambda.
void ProfileListWidget::updateProfileIcon(ProfileCompenent* t, const QString& name)
{
    const QString iconPath = ProfileManager::instance()->getProfileIcon(m_device, name);
    if (!m_iconEditor)
        m_iconEditor = new CustomIconWidget(this);
    // Drops the connection left by an earlier tile whose edit was not saved, or one save would
    // change both icons. With null arguments this cuts each outgoing connection of the editor, so
    // others added elsewhere would go too.
    disconnect(m_iconEditor, nullptr, nullptr, nullptr);
    const QPointer<ProfileCompenent> tile(t);
    // The device and name are captured by value because update() may switch the strip to another
    // device while the editor is open.
    const QString device = m_device;
    connect(
        m_iconEditor, &CustomIconWidget::sigSaveImage, this,
        [this, tile, device, name](const QString& path) {
            if (tile)
                tile->setIcon(path);
            // The store is updated even if the tile has been deleted meanwhile; the tile is
            // guarded by the QPointer above.
            ProfileManager::instance()->setProfileIcon(device, name, path);
            disconnect(m_iconEditor, nullptr, nullptr, nullptr);
        },
        Qt::QueuedConnection);
    // Prefers the stored file and falls back to the picture on the tile when the path is empty or
    // the file is missing.
    if (!iconPath.isEmpty() && QFileInfo(iconPath).isFile())
        m_iconEditor->setImage(iconPath);
    else if (t)
        m_iconEditor->setImage(t->iconButton()->icon());
    m_iconEditor->show();
}
