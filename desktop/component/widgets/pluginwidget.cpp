/*
 * Builds a two-column panel with the plug-in list beside the details of the selected entry, and
 * turns clicks into calls on the plug-in managers. updatePlugin() reads records and failures
 * through replaceable functions, keeps both maps and rebuilds the rows; each row carries its uuid,
 * by which later steps look the plug-in up again. Connection signals refresh one row's dot, while
 * a reported failure rebuilds the list. The constructor leaves the list empty, so updatePlugin()
 * must run once before rows appear or failures are followed. Switching debug mode stores the
 * setting, starts a second copy of the program and quits this one.
 */
#include "pluginwidget.h"
#include <filechooser.h>

#include "confirmdialogimpl.h"
#include "destructivecommand.h"
#include "nativepluginmanager.h"
#include "plugininstall.h"
#include "pluginmanager.h"
#include "profileuilog.h"
#include "taveloenv.h"
#include "websocketserver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Rows with the plug-in's icon, elided name and its connection dot.
class PluginStatusDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole row without calling the base class, so the style's own selection look does
    // not appear. For a row with top 0 and bottom 35 the highlight is 32 pixels high, and the last
    // 4 stay empty as a gap to the next row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect& r = option.rect;
        const int l = r.left(), t = r.top(), right = r.right(), b = r.bottom();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(QStringLiteral("#404249")));
            painter->drawRoundedRect(QRect(l, t, right - l + 1, b - t - 3), 4, 4);
        }
        // Content is centred in the highlighted part, not in the full row: with t 0 and b 35,
        // contentBottom is 31 and c is 15, so the icon covers 3 to 26 and the dot 11 to 18.
        const int contentBottom = b - 4;
        const int c = (t + contentBottom) / 2;
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        int x = l + 12;
        // A QRect made from two points includes both corners, so 12 to 35 gives a 24 pixel icon.
        // Without an icon the text moves left into its place.
        if (!icon.isNull()) {
            icon.paint(painter, QRect(QPoint(l + 12, c - 12), QPoint(l + 35, c + 11)), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
            x = l + 46;
        }
        QFont font = option.font;
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(Qt::white);
        // Keeps 30 pixels at the right for the dot. With l 0, right 199 and an icon, x is 46 and w
        // is 123, so the text ends at 168 and the dot starts at 179. A very narrow row gives 0
        // rather than a negative width.
        const int w = qMax(0, right - x - 30);
        const QString text = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, w);
        painter->drawText(QRect(QPoint(x, t), QPoint(x + w - 1, contentBottom)), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->setPen(Qt::NoPen);
        painter->setBrush(index.data(PluginWidget::ConnectedRole).toBool() ? QColor(QStringLiteral("#00FFE6"))
                                                                           : QColor(QStringLiteral("#FA5659")));
        painter->drawEllipse(QRect(QPoint(right - 20, c - 4), QPoint(right - 13, c + 3)));
        painter->restore();
    }

    // The width of 0 sets no limit, since this unwrapped top-to-bottom list stretches its rows to
    // the viewport. The height includes the 4 pixel gap that paint() leaves.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(0, 36); }
};

// The object name is what the # rules of the style sheet match, so renaming a label silently loses
// its colour or weight. The parent owns the label.
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Creates the widgets first, then the connections, then the default functions. The setters can
// replace those defaults, even with an empty function, because the code that calls them checks for
// that.
PluginWidget::PluginWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PluginWidget"));
    resize(720, 516);
    auto* root = new QVBoxLayout(this);
    root->setSpacing(16);
    root->setContentsMargins(0, 0, 0, 0);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    root->addLayout(columns);

    m_listColumn = new QWidget(this);
    m_listColumn->setObjectName(QStringLiteral("widget_listColumn"));
    auto* listLayout = new QVBoxLayout(m_listColumn);
    listLayout->setSpacing(16);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(m_listColumn);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setSpacing(0);
    // Several rows can be marked at once, but the details and the actions work on a single one,
    // which firstSelected() picks.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMovement(QListView::Static);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->setViewMode(QListView::ListMode);
    m_list->setUniformItemSizes(false);
    listLayout->addWidget(m_list);
    columns->addWidget(m_listColumn);

    m_detailColumn = new QWidget(this);
    m_detailColumn->setObjectName(QStringLiteral("widget_detailColumn"));
    auto* detailLayout = new QVBoxLayout(m_detailColumn);
    detailLayout->setSpacing(0);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    m_details = new QWidget(m_detailColumn);
    m_details->setObjectName(QStringLiteral("widget"));
    auto* details = new QVBoxLayout(m_details);
    details->setSpacing(16);
    details->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->setSpacing(16);
    m_icon = label(QStringLiteral("label_icon"), QString(), m_details);
    m_icon->setFixedSize(80, 80);
    m_icon->setScaledContents(true);
    m_icon->setAlignment(Qt::AlignCenter);
    head->addWidget(m_icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(8);
    m_name = label(QStringLiteral("label_name"), tr("应用"), m_details);
    m_author = label(QStringLiteral("label_author"), tr("Tavelo"), m_details);
    m_version = label(QStringLiteral("label_version"), tr("1.0.1"), m_details);
    for (QLabel* l : {m_name, m_author, m_version}) {
        l->setMinimumHeight(20);
        names->addWidget(l);
    }
    head->addLayout(names);
    details->addLayout(head);
    m_description = label(QStringLiteral("label_description"), QString(), m_details);
    m_description->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_description->setMaximumHeight(384);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_description->setWordWrap(true);
    details->addWidget(m_description);
    detailLayout->addWidget(m_details);
    m_hint = new QWidget(m_detailColumn);
    m_hint->setObjectName(QStringLiteral("widget_3"));
    auto* hintLayout = new QVBoxLayout(m_hint);
    auto* hint = label(QStringLiteral("label_2"), tr("选择插件"), m_hint);
    hint->setAlignment(Qt::AlignCenter);
    hintLayout->addWidget(hint);
    detailLayout->addWidget(m_hint);
    columns->addWidget(m_detailColumn);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget_4"));
    auto* row = new QHBoxLayout(buttons);
    row->setSpacing(32);
    row->setContentsMargins(0, 0, 0, 0);
    m_add = new QPushButton(QIcon(QStringLiteral(":/TaveloDeck/resource/AddPlugin.svg")), tr("添加"), buttons);
    m_add->setObjectName(QStringLiteral("pushButton_add"));
    m_remove = new QPushButton(QIcon(QStringLiteral(":/TaveloDeck/resource/DeleteProfile.svg")), tr("删除"), buttons);
    m_remove->setObjectName(QStringLiteral("pushButton_remove"));
    for (QPushButton* b : {m_add, m_remove}) {
        b->setIconSize(QSize(20, 20));
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
    }
    DestructiveCommand::markButton(m_remove);
    m_debug = new QCheckBox(tr("调试模式"), buttons);
    m_debug->setObjectName(QStringLiteral("checkBox_debug"));
    m_debug->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_debug);
    row->addStretch();
    m_import = new QPushButton(tr("加载"), buttons);
    m_import->setObjectName(QStringLiteral("pushButton_import"));
    m_import->setMinimumWidth(50);
    row->addWidget(m_import);
    root->addWidget(buttons);

    setStyleSheet(QStringLiteral(
        "#PluginWidget { background: #252629; } QLabel { color: white; font-size: 14px; }"
        "#label_author, #label_version, #label_description, #label_2 { color: #A6A6A6; } #label_name { font-weight: bold; }"
        "QListWidget { background: transparent; border: 1px solid #4F5058; border-radius: 8px; padding: 4px; color: white;"
        " font-size: 12px; outline: none; } QListWidget::item { background: transparent; }"
        "QPushButton { color: white; background: transparent; border: none; padding: 0px; font-size: 12px; }"
        "QCheckBox { color: white; font-size: 14px; }"
        "QScrollBar:vertical { width: 8px; background: transparent; } QScrollBar::handle { background: #4F5058;"
        " min-height: 20px; border-radius: 4px; margin: 2px; } QScrollBar::add-line, QScrollBar::sub-line,"
        " QScrollBar::add-page, QScrollBar::sub-page { height: 0px; background: none; }"));

    m_list->setWordWrap(false);
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // A view does not take ownership of its delegate, so the list is passed as the parent that
    // deletes it.
    m_list->setItemDelegate(new PluginStatusDelegate(m_list));

    m_menu = new QMenu(this);
    QAction* reload = m_menu->addAction(tr("重新加载插件"));
    QAction* logs = m_menu->addAction(tr("查看日志"));
    m_menu->addSeparator();
    QAction* remove = m_menu->addAction(tr("删除"));
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu { background: rgb(75, 76, 78); color: white; } QMenu::item:disabled { color: grey; }"
        " QMenu::item:hover { background: rgb(10, 132, 255); } QMenu::item:selected { background: #0078FF; }"));

    connect(m_list, &QWidget::customContextMenuRequested, this, &PluginWidget::onShowMenu);
    connect(reload, &QAction::triggered, this, &PluginWidget::onReloadAction);
    connect(logs, &QAction::triggered, this, &PluginWidget::onOpenLogAction);
    connect(remove, &QAction::triggered, this, &PluginWidget::onRemoveAction);
    connect(m_add, &QPushButton::clicked, this, &PluginWidget::onAdd);
    connect(m_remove, &QPushButton::clicked, this, &PluginWidget::onRemove);
    connect(m_import, &QPushButton::clicked, this, &PluginWidget::onImport);
    // Unlike toggled, clicked is not emitted by setChecked(), so putting the box back in
    // refreshDebugLogMode() cannot ask for another restart.
    connect(m_debug, &QCheckBox::clicked, this, &PluginWidget::onToggleDebugLogMode);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &PluginWidget::on_listWidget_itemSelectionChanged);
    connect(m_list, &QListWidget::itemClicked, this, &PluginWidget::on_listWidget_itemClicked);
    WebSocketServer* server = WebSocketServer::instance();
    connect(server, &WebSocketServer::connected, this, &PluginWidget::onPluginConnected);
    connect(server, &WebSocketServer::disconnected, this, &PluginWidget::onPluginDisconnected);

    // Nothing is selected yet, so the hint shows and the details are hidden. From here on
    // on_listWidget_itemSelectionChanged() keeps just one of the two visible.
    m_details->hide();
    m_list->setIconSize(QSize(24, 24));
    // Read once, so a later change of the flag does not show or hide the button of an existing
    // panel.
    m_import->setVisible(TaveloEnv::Instance().m_pluginLoad);

    // Blocks until the dialog is answered; a result other than 1 counts as a refusal.
    m_confirm = [this](int type, const QString& content) {
        ConfirmDialogImpl dialog(DialogType(type), this);
        dialog.setContent(content);
        return dialog.exec() == 1;
    };
    m_notice = [this](const QString& title, const QString& text, bool warning) {
        if (warning)
            QMessageBox::warning(this, title, text, QMessageBox::Ok);
        else
            QMessageBox::information(this, title, text, QMessageBox::Ok);
    };
    // A detached process does not depend on this one, so it lives on after m_quit. The result only
    // tells whether it could be started.
    m_launcher = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    m_quit = [] { QCoreApplication::quit(); };
    m_records = [] { return PluginJsManager::instance()->pluginData(); };
    // The list follows failures from its first reading on; the runtime is not created for it.
    m_failures = [this] {
        PluginJsManager* manager = PluginJsManager::instance();
        // updatePlugin() calls this function on each rebuild. Without the check every rebuild
        // would add a connection, and one failure would then trigger several rebuilds.
        if (!m_failureWatch)
            m_failureWatch = connect(manager, &PluginJsManager::pluginFailed, this, &PluginWidget::updatePlugin);
        return manager->failedPlugins();
    };
    m_runFlag = [] { return TaveloEnv::Instance().m_log; };
    // Comes after m_runFlag is set, as an empty function reads as false and would leave the box
    // unchecked in debug mode.
    refreshDebugLogMode();
}

PluginWidget::~PluginWidget() = default;

bool PluginWidget::runFlag() const
{
    return m_runFlag && m_runFlag();
}

// Rebuilds the list from scratch: a row for each record, then one for each failure without a
// record. QMap iterates in key order, so both groups are sorted by uuid. With records A and B and
// failures B and C, the rows are A, then B and C marked as failed.
void PluginWidget::updatePlugin()
{
    // Deletes the items and drops the selection, so an item pointer must not be used after a call
    // to updatePlugin().
    m_list->clear();
    m_plugins = m_records ? m_records() : QMap<QString, PluginData>();
    // A plug-in that could not load or start stays in the list, marked, with the reason from the
    // log; so does a listed one whose process ended with an error.
    m_failed = m_failures ? m_failures() : QMap<QString, PluginFailure>();
    const auto& failures = m_failed;
    for (auto it = m_plugins.cbegin(); it != m_plugins.cend(); ++it) {
        const auto failure = failures.constFind(it.key());
        const bool failed = failure != failures.cend();
        auto* item = new QListWidgetItem(failed ? tr("%1（启动失败）").arg(it->name) : it->name);
        // The parts are joined without a separator, so the path has to bring its own trailing
        // slash. If the file does not exist, the row simply has no icon.
        const QString iconPath = it->path + it->icon;
        const QFileInfo iconFile(iconPath);
        if (!it->icon.isEmpty() && iconFile.isFile())
            item->setIcon(QIcon(iconPath));
        item->setToolTip(failed ? tr("启动失败：%1").arg(failure->reason) : it->name);
        item->setData(UuidRole, it.key());
        // Asked of the server directly, because a connection made before this row existed will not
        // be signalled again.
        item->setData(ConnectedRole, WebSocketServer::instance()->contains(it.key()));
        if (failed)
            item->setData(FailureRole, failure->reason);
        m_list->addItem(item);
    }
    for (auto it = failures.cbegin(); it != failures.cend(); ++it) {
        // The first loop has already shown this one with its mark. A second row with the same uuid
        // would never be refreshed, since updatePluginItemStatus() stops at the first match.
        if (m_plugins.contains(it.key()))
            continue;
        const QString name = it->data.name.isEmpty() ? it.key() : it->data.name;
        auto* item = new QListWidgetItem(tr("%1（启动失败）").arg(name));
        item->setToolTip(tr("启动失败：%1").arg(it->reason));
        item->setData(UuidRole, it.key());
        // updatePluginItemStatus() skips a uuid without a record, so this dot keeps the
        // unconnected colour until the next rebuild.
        item->setData(ConnectedRole, false);
        item->setData(FailureRole, it->reason);
        m_list->addItem(item);
    }
}

void PluginWidget::refreshDebugLogMode()
{
    if (!m_debug)
        return;
    // setChecked() would emit toggled; the blocker keeps this correction from reaching listeners
    // as a change.
    const QSignalBlocker blocker(m_debug);
    m_debug->setChecked(runFlag());
}

void PluginWidget::onPluginConnected(const QString& uuid)
{
    updatePluginItemStatus(uuid);
}

void PluginWidget::onPluginDisconnected(const QString& uuid)
{
    updatePluginItemStatus(uuid);
}

// Serves both connecting and disconnecting: it does not trust the kind of signal but asks the
// server again, so the dot shows the state at this moment. A uuid whose row is gone finds no match
// and changes nothing.
void PluginWidget::updatePluginItemStatus(const QString& uuid)
{
    if (!m_plugins.contains(uuid) || m_list->count() == 0)
        return;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        if (item->data(UuidRole).toString() != uuid)
            continue;
        item->setData(ConnectedRole, WebSocketServer::instance()->contains(uuid));
        m_list->viewport()->update();
        return;
    }
}

// Leaves one selected row after a click, even one made with Ctrl or Shift. Clearing and selecting
// can each emit itemSelectionChanged, so the hint may be switched on briefly before the details
// return.
void PluginWidget::on_listWidget_itemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    m_list->clearSelection();
    item->setSelected(true);
}

void PluginWidget::on_listWidget_itemSelectionChanged()
{
    QListWidgetItem* item = firstSelected();
    if (!item) {
        m_details->hide();
        m_hint->show();
        return;
    }
    m_details->show();
    m_hint->hide();
    showPluginData(item->data(UuidRole).toString());
}

// The uuid may be among the records, the failures or both. With both, the record supplies the
// texts and the failure the reason; with only a failure, the data kept in it is used. An unknown
// uuid leaves the labels untouched.
void PluginWidget::showPluginData(const QString& uuid)
{
    // A failed entry shows its own record and why it failed, never what was shown before.
    const auto failure = m_failed.constFind(uuid);
    const auto it = m_plugins.constFind(uuid);
    if (it == m_plugins.cend() && failure == m_failed.cend())
        return;
    const PluginData data = it != m_plugins.cend() ? *it : failure->data;
    m_icon->setPixmap(data.categoryIcon.isEmpty() ? QPixmap() : QPixmap(data.path + data.categoryIcon));
    m_name->setText(data.name.isEmpty() ? uuid : data.name);
    m_author->setText(data.author);
    // For a failed plug-in the reason comes first, and its own description, if there is one,
    // follows on the next line.
    QString description = data.description;
    if (failure != m_failed.cend())
        description = tr("启动失败：%1").arg(failure->reason)
            + (description.isEmpty() ? QString() : QStringLiteral("\n") + description);
    m_description->setText(description);
    // Version 2.1 appears as "V 2.1"; an empty version clears the label instead of leaving a lone
    // V.
    m_version->setText(data.version.isEmpty() ? QString() : QStringLiteral("V ") + data.version);
}

// Returns null when nothing is selected, which the callers have to check.
QListWidgetItem* PluginWidget::firstSelected() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// The menu actions carry no item and read the selection when they run. Deselecting the other rows
// therefore keeps firstSelected() from returning a row other than the one under the pointer. A
// click on empty space opens no menu.
void PluginWidget::onShowMenu(QPoint pos)
{
    QListWidgetItem* item = m_list->itemAt(pos);
    if (!item)
        return;
    for (QListWidgetItem* other : m_list->selectedItems()) {
        if (other != item)
            other->setSelected(false);
    }
    // pos is relative to the list while a menu is placed in screen coordinates, hence the cursor
    // position. show() returns at once; the chosen action arrives later as a signal.
    m_menu->move(QCursor::pos());
    m_menu->show();
}

void PluginWidget::onRemove()
{
    onRemoveAction();
}

void PluginWidget::onAdd()
{
    // The panel adds nothing itself and leaves the work to whoever is connected to the signal.
    emit addPlugin();
}

// Takes the row away first and then the plug-in from the manager that knows it. PluginManager is
// asked first, so a uuid known to both managers is handled there alone.
void PluginWidget::onRemoveAction()
{
    QListWidgetItem* item = firstSelected();
    if (!item)
        return;
    if (!m_confirm || !m_confirm(7, tr("删除选中的插件：%1？").arg(item->text())))
        return;
    // Copied out before the item is deleted, since everything below works by uuid.
    const QString uuid = item->data(UuidRole).toString();
    m_list->removeItemWidget(item);
    // Deleting a QListWidgetItem also takes its row out of the list.
    delete item;
    if (PluginManager::instance()->contain(uuid)) {
        // Looked up while the manager still knows the plug-in, because the signal sent after
        // unloading has to carry the folder.
        const QString folder = PluginManager::instance()->pluginPath(uuid);
        PluginManager::instance()->unloadPlugin(uuid);
        emit removePlugin(folder);
    } else if (PluginJsManager::instance()->pluginData().contains(uuid)) {
        // Also a plug-in whose process has ended: it is still listed and still installed.
        const QString folder = PluginJsManager::instance()->pluginPath(uuid);
        PluginJsManager::instance()->uninstallPlugin(uuid);
        emit removePlugin(folder);
    }
}

// Rebuilds the list whether or not the reload worked, so that name, mark and dot are read afresh,
// and shows the blocking notice only afterwards. The uuid is taken from the item before
// updatePlugin() deletes it.
void PluginWidget::onReloadAction()
{
    QListWidgetItem* item = firstSelected();
    if (!item)
        return;
    const bool reloaded = PluginJsManager::instance()->reloadPlugin(item->data(UuidRole).toString());
    updatePlugin();
    if (!reloaded && m_notice)
        m_notice(tr("重新加载插件"), tr("插件重新加载失败"), true);
}

void PluginWidget::onOpenLogAction()
{
    QListWidgetItem* item = firstSelected();
    if (!item || !m_notice)
        return;
    // Outside debug mode the user is told to switch it on, and no log is looked for.
    if (!runFlag()) {
        m_notice(tr("查看日志"), tr("请先开启调试模式"), false);
        return;
    }
    if (!PluginJsManager::instance()->attachOrOpenLog(item->data(UuidRole).toString()))
        m_notice(tr("查看日志"), tr("未找到该插件的日志文件"), false);
}

// Passes one chosen folder to the installer; a cancelled dialog changes nothing. The list is not
// rebuilt here.
void PluginWidget::onImport()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dialog.setDirectory(QDir::homePath());
    ::FileChooser::prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    PluginInstall::instance()->installLocal(dialog.selectedFiles().first());
}

// The wanted state is the opposite of the running one. The box itself is no guide, as it has
// already flipped when clicked arrives.
void PluginWidget::onToggleDebugLogMode()
{
    restartWithDebugLogMode(!runFlag());
}

// Ends either with a restart in the new mode or with the stored setting and the box put back.
// Every exit without a restart refreshes the box, because the click has already flipped it.
void PluginWidget::restartWithDebugLogMode(bool enable)
{
    const QString question = enable ? tr("开启调试模式需要重启程序，是否立即重启？") : tr("取消调试模式需要重启程序，是否立即重启？");
    if (!m_confirm || !m_confirm(12, question)) {
        refreshDebugLogMode();
        return;
    }
    // Saved before the setting is written, because runFlag() may report the new value afterwards.
    const bool previous = runFlag();
    // Written ahead of the launch so that the new copy can already read it while starting.
    TaveloEnv::setPluginDebugLogModeEnabled(enable);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.isEmpty()) {
        TaveloEnv::setPluginDebugLogModeEnabled(previous);
        refreshDebugLogMode();
        return;
    }
    // Drops the program name at index 0 and both flags, so they do not pile up over several
    // restarts. Switching off from "app --log x" passes "x --restart"; switching on from "app x"
    // passes "x --log --restart".
    QStringList rest = arguments.mid(1);
    rest.removeAll(QStringLiteral("--log"));
    rest.removeAll(QStringLiteral("--restart"));
    if (enable)
        rest.append(QStringLiteral("--log"));
    // The new copy waits for this one to go ("--restart"), so it does not hand over to the
    // instance that is exiting and vanish with it.
    rest.append(QStringLiteral("--restart"));
    if (m_launcher && m_launcher(QCoreApplication::applicationFilePath(), rest)) {
        qCInfo(lcProfileUi) << "Restarting for plug-in debug mode" << enable;
        if (m_quit)
            m_quit();
        return;
    }
    qCWarning(lcProfileUi) << "Restart for plug-in debug mode failed to start";
    // The setting was written before the launch, so a failed start has to undo it; otherwise the
    // next ordinary start would come up in the other mode.
    TaveloEnv::setPluginDebugLogModeEnabled(previous);
    refreshDebugLogMode();
    if (m_notice)
        m_notice(tr("调试模式"), tr("重启程序失败"), true);
}

// Halves the width that remains after the 16 pixel column spacing. A width of 720 leaves 704, so
// 352 each; 721 leaves 705, and the odd pixel goes to the details as 352 and 353.
void PluginWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Covers an event that arrives before the columns exist, and a width that leaves nothing to
    // share.
    if (!m_listColumn || !m_detailColumn || width() <= 16)
        return;
    const int room = width() - 16;
    const int listWidth = room / 2;
    // Widths are set only when they differ, as setting them makes the layout run again.
    if (m_listColumn->width() != listWidth || m_listColumn->minimumWidth() != listWidth)
        m_listColumn->setFixedWidth(listWidth);
    if (m_detailColumn->minimumWidth() != room - listWidth)
        m_detailColumn->setFixedWidth(room - listWidth);
}
