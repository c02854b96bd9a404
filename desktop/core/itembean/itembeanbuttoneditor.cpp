#include "itembeanbuttoneditor.h"
#include "itembeandragkeys.h"

#include "common.h"
#include "iconmanager.h"
#include "itembeanlog.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "orderitemwidget.h"
#include "recentimagespanel.h"
#include "shellcontext.h"
#include "smallwindowview.h"
#include "titleitemwidget.h"
#include "ui_itembeanview.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QWidgetAction>

namespace {
// Content mode of the small window when its action names none: the clock face.

QWidgetAction* addRow(QMenu* menu, QWidget* row)
{
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(row);
    menu->addAction(action);
    return action;
}
}  // namespace

ItemBeanButtonEditor::ItemBeanButtonEditor(QWidget* parent)
    : ItemBeanButton(parent), m_btnSetIcon(new QPushButton(this)), m_menu(new QMenu(this))
{
    m_btnSetIcon->setObjectName(QStringLiteral("btnSetIcon"));
    m_menu->setObjectName(QStringLiteral("iconMenu"));
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setToolTip(tr("双击可换图标，支持多种格式"));
    // Again, so the preview's own sizes and look take effect.
    setupUI();
    initBtnSetIcon();
    installEventFilter(this);
}

ItemBeanButtonEditor::~ItemBeanButtonEditor() = default;

void ItemBeanButtonEditor::initBtnSetIcon()
{
    initMenu();
    m_btnSetIcon->setFixedSize(16, 16);
    m_btnSetIcon->setCursor(Qt::PointingHandCursor);
    m_btnSetIcon->setStyleSheet(QStringLiteral(
        "QPushButton{border-image: url(:/TaveloDeck/resource/setIcon_normal.png); background: transparent;"
        " border: none;}"
        "QPushButton:hover{border-image: url(:/TaveloDeck/resource/setIcon_hover.png);}"
        "QPushButton::menu-indicator{image: none; width: 0px;}"));
    m_btnSetIcon->setMenu(m_menu);
    connect(m_menu, &QMenu::aboutToShow, this, &ItemBeanButtonEditor::onShowResetToDefaultIcon);
}

void ItemBeanButtonEditor::initMenu()
{
    m_menu->installEventFilter(this);
    QWidgetAction* title = addRow(m_menu, new TitleItemWidget(tr("图标"), m_menu));
    title->setEnabled(false);

    const struct
    {
        QString text;
        void (ItemBeanButtonEditor::*handler)();
    } rows[] = {
        {QCoreApplication::translate("UiStrings", "最近使用图片"), &ItemBeanButtonEditor::onSelectRecentImages},
        {tr("选择本地文件"), &ItemBeanButtonEditor::onSelectLocalFile},
        {tr("打开图标库"), &ItemBeanButtonEditor::onSelectIconLibraryFile},
        {tr("重置为默认"), &ItemBeanButtonEditor::onResetToDefaultIcon},
    };
    int number = 0;
    for (const auto& row : rows) {
        auto* widget = new OrderItemWidget(row.text, number++, m_menu);
        QWidgetAction* action = addRow(m_menu, widget);
        // The row's text on its action too: the menu tells assistive tools its entries by them.
        action->setText(row.text);
        // The row reports the press; the menu then closes through the action it holds.
        connect(widget, &OrderItemWidget::clicked, this, row.handler);
        m_resetAction = action;
    }
    m_resetAction->setVisible(false);

    m_menu->setContentsMargins(0, 4, 0, 4);
    m_menu->setMinimumWidth(120);
    m_menu->setWindowFlags(m_menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color: #18191B; border: 1px solid #545454; border-radius: 8px; padding: 0px;"
        " margin-left: 4px; margin-right: 4px; margin-bottom: 4px; border-image: none;"
        " background-clip: border;}"
        "QMenu::item:disabled{background-color: transparent;}"));
}

bool ItemBeanButtonEditor::hasRecord() const
{
    return m_profile && !m_profile->m_actionUuid.isEmpty();
}

bool ItemBeanButtonEditor::iconActionsAllowed() const
{
    return hasRecord() && !m_profile->isQuestionMark();
}

bool ItemBeanButtonEditor::isDialOrTurnlet() const
{
    return hasRecord() && (m_profile->isDialType() || m_profile->isTurnletType());
}

bool ItemBeanButtonEditor::isFlowChild() const
{
    return hasRecord() && m_profile->isExecutableMultiFlowProfile();
}

void ItemBeanButtonEditor::onShowResetToDefaultIcon()
{
    bool shown = true;
    if (hasRecord()) {
        shown = !m_profile->isQuestionMark()
            && !m_profile->isDefaultIcon(m_profile->editorIconState(m_editorState));
    }
    m_resetAction->setVisible(shown);
}

void ItemBeanButtonEditor::onSelectRecentImages()
{
    if (!iconActionsAllowed())
        return;
    // After the menu has closed, so the popup is not taken for part of it.
    QTimer::singleShot(0, this, [this] {
        QWidget* top = window();
        auto* panel = new RecentImagesPanel(top);
        connect(panel, &RecentImagesPanel::sigImageSelected, this, &ItemBeanButtonEditor::sigApplyRecentIcon);
        panel->showCenteredOn(top);
    });
}

void ItemBeanButtonEditor::onSelectLocalFile()
{
    if (iconActionsAllowed())
        emit SignalsItemDoubleClickedPreview(false);
}

void ItemBeanButtonEditor::onSelectIconLibraryFile()
{
    if (iconActionsAllowed())
        emit SignalsItemDoubleClickedPreview(true);
}

void ItemBeanButtonEditor::onResetToDefaultIcon()
{
    if (!iconActionsAllowed())
        return;
    const int state = m_profile->editorIconState(m_editorState);
    // The picture being replaced leaves the recent images with the reset.
    const QString replaced = m_profile->isDefaultIcon(state) ? QString() : m_profile->getDefaultIconPath(state);
    m_profile->resetDefaultIcon(state);
    if (ShellContext* shell = Common::getShellContext())
        shell->removeRecentImagePath(replaced);
    if (state == m_profile->GetState())
        ItemBeanProfileManager::instance()->updateProfileToDeck(m_profile, DeckSyncPolicy::Allow);
}

bool ItemBeanButtonEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A dial's preview has no tooltip.
    if (watched == this && event->type() == QEvent::ToolTip && isDialOrTurnlet()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return ItemBeanButton::eventFilter(watched, event);
}

void ItemBeanButtonEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!iconActionsAllowed() || isFlowChild() || isDialOrTurnlet() || m_profile->isKevraDeviceType()) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton)
        emit SignalsItemDoubleClickedPreview(false);
    event->accept();
}

void ItemBeanButtonEditor::resizeEvent(QResizeEvent* event)
{
    ItemBeanButton::resizeEvent(event);
    placeSetIconButton();
}

void ItemBeanButtonEditor::placeSetIconButton()
{
    if (!m_btnSetIcon)
        return;
    // In the top right corner of the key face it belongs to, above the face's own children (they
    // are made after the button and would cover it); in small-window mode, of that preview.
    QWidget* host = m_btnSetIcon->parentWidget();
    const int inset = 4;
    QPoint corner(host->width() - m_btnSetIcon->width() - inset, inset);
    if (host == this && m_ui->item_par->isVisibleTo(this)) {
        const QPoint topRight = m_ui->item_par->mapTo(this, QPoint(m_ui->item_par->width(), 0));
        corner = QPoint(topRight.x() - m_btnSetIcon->width() - inset, topRight.y() + inset);
    }
    m_btnSetIcon->move(corner);
    m_btnSetIcon->raise();
}

QString ItemBeanButtonEditor::droppedPicture(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return QString();
    // One picture per drop: the last of the list.
    const QUrl url = mime->urls().constLast();
    if (!url.isLocalFile())
        return QString();
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    return IconManager::isImageFile(path) ? path : QString();
}

void ItemBeanButtonEditor::dragEnterEvent(QDragEnterEvent* event)
{
    if (!iconActionsAllowed() || isDialOrTurnlet() || droppedPicture(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void ItemBeanButtonEditor::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void ItemBeanButtonEditor::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void ItemBeanButtonEditor::dropEvent(QDropEvent* event)
{
    const QString path = droppedPicture(event->mimeData());
    if (path.isEmpty() || !iconActionsAllowed() || isDialOrTurnlet()) {
        qCDebug(lcItemBean) << "ItemBeanButtonEditor: drop refused";
        event->ignore();
        return;
    }
    emit sigUpdateIcon(path, false);
    event->acceptProposedAction();
}

void ItemBeanButtonEditor::initSize()
{
    m_ui->icon->setFixedSize(72, 72);
    m_ui->item_par->setFixedSize(78, 78);
}

void ItemBeanButtonEditor::updateStyleSheet(bool selected)
{
    if (!hasRecord() || isDialOrTurnlet())
        selected = false;
    if (isSmallWindowKey())
        ItemBeanButton::updateStyleSheet(selected);
    m_ui->item_par->setLineWidth(0);
    m_ui->item_par->setStyleSheet(QStringLiteral(
        "QFrame#item_par{border: 3px solid rgba(64, 66, 71, 1); background-color: rgba(30, 31, 34, 1);"
        " border-radius: 8px;}"));
    m_ui->icon->setLineWidth(0);
    // The selection is shown on the title, not on the icon.
    m_ui->icon->setStyleSheet(
        QStringLiteral("QFrame#icon{border-radius: 8px; background-color: transparent; border: none;}"));
    m_ui->text->setSelected(selected, 6.0);
    setChecked(selected);
}

void ItemBeanButtonEditor::updateStyleSheetEx(bool selected)
{
    if (m_smallWindow)
        m_smallWindow->setStyleSheetForItem(selected);
}

void ItemBeanButtonEditor::updateState(int state)
{
    if (isFlowChild()) {
        updateText(state);
        updateIcon(state);
        return;
    }
    if (state != m_editorState)
        return;
    if (isSmallWindowKey()) {
        updateActionParam();
        updateIcon(0);
        return;
    }
    ItemBeanButton::updateState(state);
}

void ItemBeanButtonEditor::updateText(int state)
{
    if (isFlowChild()) {
        ItemBeanButton::updateText(m_profile->flowTitleState());
        return;
    }
    if (state != m_editorState || isSmallWindowKey())
        return;
    ItemBeanButton::updateText(state);
}

void ItemBeanButtonEditor::updateIcon(int state)
{
    const bool child = isFlowChild();
    if (child)
        state = m_profile->multiActionDisplayState();
    else if (state != m_editorState)
        return;
    if (m_smallWindow) {
        const std::shared_ptr<ImageStruct> image = m_profile ? m_profile->getImage(state) : nullptr;
        if (!image)
            return;
        if (image->type == 1)
            m_smallWindow->setBackgroundImage(image->movie);
        else if (image->type == 0)
            m_smallWindow->setBackgroundImage(image->pixmap);
        return;
    }
    if (!child) {
        ItemBeanButton::updateIcon(state);
        return;
    }
    const std::shared_ptr<ImageStruct> image = m_profile->getMultiActionDisplayImage();
    if (image && image->type == 1)
        m_ui->icon->setMovie(image->movie);
    else
        m_ui->icon->setPixmap(image ? image->pixmap : QPixmap());
}

void ItemBeanButtonEditor::updateWidget()
{
    if (!m_btnSetIcon)
        return;
    // The preview is given one record after another: the button follows the record shown now.
    m_btnSetIcon->setVisible(!(!hasRecord() || m_profile->isQuestionMark() || isFlowChild() || isDialOrTurnlet()
                               || m_profile->isKevraDeviceType()));
    placeSetIconButton();
}

void ItemBeanButtonEditor::selectStateFromUI(int state)
{
    if (state == m_editorState)
        return;
    m_editorState = state;
    updateState(state);
}

void ItemBeanButtonEditor::resetSmallWindow()
{
    updateStyleSheet(false);
    setFixedSize(166, 72);
    m_ui->icon->hide();
    m_ui->item_par->hide();
    if (m_smallWindow)
        return;
    m_smallWindow = SmallWindowView::create(QSize(166, 72), this);
    m_smallWindow->setType(SmallWindowView::EditorPreview);
    updateStyleSheetEx(false);
    // The button keeps whatever visibility the record gave it.
    const bool shown = !m_btnSetIcon->isHidden();
    m_btnSetIcon->setParent(m_smallWindow);
    m_btnSetIcon->setVisible(shown);
    placeSetIconButton();
    updateActionParam();
}

void ItemBeanButtonEditor::updateActionParam()
{
    if (!m_smallWindow)
        return;
    // The mode the deck is sent, so the preview shows what the deck shows.
    m_smallWindow->changeMode(m_profile ? m_profile->getSmallWindowMode() : kDefaultSmallViewMode);
}

void ItemBeanButtonEditor::updateUsage(int cpu, int gpu, int ram)
{
    if (!m_smallWindow)
        return;
    m_smallWindow->setValue(QStringLiteral("CPU"), cpu);
    m_smallWindow->setValue(QStringLiteral("GPU"), gpu);
    m_smallWindow->setValue(QStringLiteral("RAM"), ram);
}

void ItemBeanButtonEditor::setupLayoutProcessor(LayoutProcessor* processor)
{
    if (m_smallWindow)
        m_smallWindow->setupLayoutProcessor(processor);
}
