/*
 * Shows the icon and title of a dial control's action and turns mouse, key, menu and drag input
 * into changes to that action. Display runs one way: setText decides the title and whether it is
 * the default one, then setTextColor reads that flag, so text comes before colour. Copy and paste
 * meet at the profile manager's clipboard record, which the menu and the keys share. Moving an
 * action takes two halves: the receiving label's dropEvent only accepts the drop, and the label
 * the drag started from then performs the swap in finishMoveDrag. Every other drop is stored by
 * the receiving label itself.
 */
#include "diallabelstub.h"
#include "itembeandragkeys.h"

#include "analytics.h"
#include "baseinfo.h"
#include "boarddrop.h"
#include "boardelementinput.h"
#include "deckboardlog.h"
#include "dinfohelper.h"
#include "elementmanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "labeltitle.h"
#include "neighbours/pluginactionparameter.h"
#include "roundpixlabel.h"
#include "ui_diallabelwidget.h"

#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

void recordActionSet(const QString& actionId, const QString& name, const QString& group)
{
    cly::Analytics::getInstance().recordActionSet(actionId.toStdString(), name.toStdString(), group.toStdString());
}

const char* const kMenuStyle =
    "QMenu { background-color: rgba(60, 60, 60, 255); color: white; }"
    "QMenu::item { color: white; }"
    "QMenu::item:disabled { color: grey; }"
    "QMenu::item:hover { background-color: rgba(10, 132, 255, 255); }"
    "QMenu::item:selected { background-color: #0078FF; }";
}  // namespace

DialLabelStub::DialLabelStub(QWidget* parent) : DWidgetStub(parent), m_ui(new Ui_DialLabelWidget)
{
    // The form creates the labels and menu actions, so the pointers and connections below are
    // valid only after this call.
    m_ui->setupUi(this);
    m_text = m_ui->label;
    m_icon = m_ui->label_2;

    // With this policy Qt emits customContextMenuRequested instead of calling contextMenuEvent;
    // the connection to onShowMenu depends on it.
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_menu->addAction(m_ui->act_copy_item);
    m_menu->addAction(m_ui->act_paste_item);
    m_menu->addSeparator();
    m_menu->addAction(m_ui->act_del_item);
    m_menu->setStyleSheet(QLatin1String(kMenuStyle));
    connect(this, &QWidget::customContextMenuRequested, this, &DialLabelStub::onShowMenu);
    connect(m_ui->act_copy_item, &QAction::triggered, this, &DialLabelStub::onCopy);
    connect(m_ui->act_paste_item, &QAction::triggered, this, &DialLabelStub::onPaste);
    connect(m_ui->act_del_item, &QAction::triggered, this, &DialLabelStub::onDelete);
}

DialLabelStub::~DialLabelStub()
{
    // This frees only the form's struct of pointers. The widgets it points to are children of this
    // label, and Qt deletes them with it.
    delete m_ui;
}

void DialLabelStub::onCreate()
{
    DWidgetStub::onCreate();
    // The text goes first because updateStyle picks the text colour from m_defaultText, which
    // setText sets.
    setText(DInfoHelper::getDefaultLabel(m_control));
    updateStyle();
}

QString DialLabelStub::getActionClip() const
{
    // In a record, m_actionUuid says which action it is, while m_actionId identifies the one
    // instance bound to a control. Two dials with the same action share the first and differ in
    // the second.
    return ItemBeanProfileManager::instance()->getProfileClip().m_actionUuid;
}

QString DialLabelStub::getActionIDClip() const
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_actionId;
}

QString DialLabelStub::getActionNameClip() const
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_name;
}

QString DialLabelStub::getActionTypeClip() const
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_beanType;
}

// An unsupported action outranks the caller's text: its own label is shown even when text is
// empty, and it does not count as default text. Otherwise an empty text brings the control's
// default label and sets m_defaultText, while "Volume" is shown as it is and clears the flag.
void DialLabelStub::setText(const QString& text)
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    QString shown;
    if (profile && profile->isQuestionMark()) {
        shown = DInfoHelper::getNoSupportLabel(profile->m_actionUuid);
        m_defaultText = false;
    } else if (text.isEmpty()) {
        shown = DInfoHelper::getDefaultLabel(m_control);
        m_defaultText = true;
    } else {
        shown = text;
        m_defaultText = false;
    }
    LabelTitle::show(m_text, shown);
}

QString DialLabelStub::shownText() const
{
    return m_text->text();
}

void DialLabelStub::setIcon()
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    if (!profile) {
        // Without a profile only the tint is removed; the picture set last stays on the label.
        m_icon->setMaskColor(Qt::transparent);
        return;
    }
    if (profile->isQuestionMark()) {
        m_icon->setPixmap(QPixmap(DInfoHelper::getNoSupportIconUrl()));
        // The mask is reset on this path too, otherwise a tint left from an earlier selection
        // would colour the no-support icon.
        m_icon->setMaskColor(Qt::transparent);
        return;
    }
    QString icon = profile->getSvgIconPath();
    if (icon.isEmpty())
        icon = DInfoHelper::getDefaultIconUrl(m_control);
    m_icon->setPixmap(QPixmap(icon));
    // The built-in default icon takes the selection colour while the control is selected.
    const bool tint = m_selected && profile->isSystemDefaultIcon(profile->GetState());
    m_icon->setMaskColor(tint ? QColor(QStringLiteral("#00FFE6")) : QColor(Qt::transparent));
}

// The colour depends on m_defaultText as the last setText left it, so a change of text needs this
// call afterwards.
void DialLabelStub::setTextColor()
{
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-family: \"SF Pro Text\"; font-weight: 400; "
                                         "line-height: 14px;")
                              .arg(DInfoHelper::getTextColor(m_control, m_defaultText)));
}

void DialLabelStub::updateStyle()
{
    setIcon();
    // The class selector keeps the background on this label; a bare border-image rule would also
    // reach the child labels.
    setStyleSheet(QStringLiteral("DialLabelStub { border-image: url(%1); }").arg(DInfoHelper::getDefaultBgUrl(m_control)));
    setTextColor();
}

void DialLabelStub::update(BaseInfo* info)
{
    if (!info)
        return;
    DWidgetStub::update(info);
    setIcon();
    // The title falls back step by step: the user's title, the catalogue's name for the action,
    // the record's own name, and finally, through setText, the control's default label. A record
    // with an empty title whose action the catalogue calls "Zoom" shows "Zoom", whatever its
    // m_name holds.
    QString text = info->m_title;
    if (text.isEmpty())
        text = PluginActionParameter::instance()->getActionName(info->m_actionUuid);
    if (text.isEmpty())
        text = info->m_name;
    setText(text);
    setTextColor();
}

bool DialLabelStub::setSelected(bool selected)
{
    // The state has to change before the restyle, because setIcon chooses the tint from
    // m_selected. Unlike setEnable, the restyle runs even when the state did not change.
    const bool changed = DWidget::setSelected(selected);
    DWidgetStub::updateStyle();
    updateStyle();
    return changed;
}

bool DialLabelStub::setEnable(bool enabled)
{
    const bool changed = DWidget::setEnable(enabled);
    if (changed) {
        DWidgetStub::updateStyle();
        updateStyle();
    }
    return changed;
}

void DialLabelStub::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateStyle();
}

void DialLabelStub::postDropEvent(QDropEvent* event)
{
    // Gives callers outside the class the protected handler, so a drop passed on from elsewhere
    // follows the same rules as one on the label.
    dropEvent(event);
}

void DialLabelStub::postMouseMoveEvent(QMouseEvent* event)
{
    mouseMoveEvent(event);
}

bool DialLabelStub::prepareContextMenu()
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    if (!profile)
        return false;
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const bool hasAction = !profile->m_actionUuid.isEmpty();
    // A copied empty control is nothing to paste.
    const bool hasClip = manager->hasClipProfile() && !getActionClip().isEmpty();
    if (!hasAction && !hasClip)
        return false;
    // Compares instances, not actions: a control cannot be pasted onto itself, but a second
    // instance of the same action can be. Testing hasClip first keeps two empty ids from counting
    // as a match.
    const bool same = hasClip && getActionIDClip() == profile->m_actionId;
    m_ui->act_copy_item->setVisible(hasAction);
    // Paste stays visible whenever the menu opens and is greyed out when it cannot be used. An
    // empty control with a copied action shows Paste alone; a bound control with nothing copied
    // shows Copy, a grey Paste and Delete.
    m_ui->act_paste_item->setVisible(true);
    m_ui->act_del_item->setVisible(hasAction);
    // The dial is asked about by name, and the clipboard's controller type must be this
    // control's own: the catalogue's open tab says nothing about what this control can take.
    const bool pasteable = hasClip && !same
                           && clipSupported()
                           && getActionTypeClip() == profile->m_beanType;
    m_ui->act_paste_item->setEnabled(pasteable);
    return true;
}

void DialLabelStub::onShowMenu()
{
    // The entries are worked out anew at each opening, since both the clipboard and the bound
    // action may have changed since the last one.
    if (prepareContextMenu())
        m_menu->exec(QCursor::pos());
}

void DialLabelStub::onCopy()
{
    if (const QSharedPointer<ItemBeanProfile> profile = getProfile())
        ItemBeanProfileManager::instance()->setProfileClip(*profile);
}

void DialLabelStub::onPaste()
{
    // Control+V reaches here as the menu does.
    BoardDrop::pasteOnElement(this, m_control, getActionClip().isEmpty() || clipSupported());
}

bool DialLabelStub::clipSupported() const
{
    return PluginActionParameter::instance()->isSupportForDevice(getActionClip(), kDial, false);
}

void DialLabelStub::onDelete()
{
    ElementManager::getInstance()->removeActionInfo(m_control);
}

void DialLabelStub::mousePressEvent(QMouseEvent* event)
{
    DWidgetStub::mousePressEvent(event);
    // An empty control records no press position; it has nothing to drag, and mouseMoveEvent stops
    // on the empty action.
    if (event->button() == Qt::LeftButton && !getAction().isEmpty())
        m_labelPressPos = event->position().toPoint();
}

void DialLabelStub::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        DWidgetStub::mouseDoubleClickEvent(event);
}

void DialLabelStub::mouseMoveEvent(QMouseEvent* event)
{
    if (!BoardElementInput::isDragMove(event, m_labelPressPos))
        return;
    const QString action = getAction();
    // The back key stays where it is.
    if (action.isEmpty() || action == ItemBeanActionIds::PageBack)
        return;

    auto* drag = new QDrag(this);
    const QPixmap picture = m_icon->pixmap().scaled(m_icon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    BoardDrop::dressMoveDrag(drag, picture, getActionID(), getActionType());
    // exec runs its own event loop, in which the receiving widget may be destroyed. The guarded
    // pointer then turns null and no swap is tried.
    QPointer<QObject> target;
    connect(drag, &QDrag::targetChanged, drag, [&target](QObject* t) { target = t; });
    // A refused drop does not come back as a move, so the actions change places only after the
    // receiver has accepted.
    if (drag->exec(Qt::MoveAction) != Qt::MoveAction || !target)
        return;
    finishMoveDrag(target.data());
}

void DialLabelStub::finishMoveDrag(QObject* target)
{
    // The drop may have landed on a child of the receiving element.
    DWidgetStub* element = nullptr;
    // Climbs from the widget under the cursor to the nearest dial element. If the drop landed on
    // an icon inside another dial label, the first step up finds that label; a target with no such
    // ancestor ends with null and nothing moves.
    for (QObject* o = target; o && !element; o = o->parent())
        element = qobject_cast<DWidgetStub*>(o);
    // A dial action moves only between dial controls, and never onto a disabled one.
    if (!element || element == this || !element->isEnable())
        return;
    const auto swapped = ElementManager::getInstance()->swapPosition(element->getProfile(), getProfile());
    if (!swapped.success)
        BoardDrop::sayNotStored(element, element->type(), swapped);
}

void DialLabelStub::keyPressEvent(QKeyEvent* event)
{
    if (BoardElementInput::isCopyKey(event) && !getAction().isEmpty())
        onCopy();
    else if (BoardElementInput::isPasteKey(event) && !getActionClip().isEmpty())
        onPaste();
}

void DialLabelStub::keyReleaseEvent(QKeyEvent* event)
{
    if (BoardElementInput::isDeleteRelease(event))
        onDelete();
}

void DialLabelStub::dragMoveEvent(QDragMoveEvent* event)
{
    // Accepts every position, because Qt delivers no drop where the last move was ignored. Whether
    // the content fits is decided in dropEvent, which can also tell the user why not.
    event->setDropAction(event->proposedAction());
    event->accept();
}

void DialLabelStub::dragLeaveEvent(QDragLeaveEvent* event)
{
    // Qt sends no leave event after a drop, so dropEvent has to clear the drag state itself when
    // it refuses one.
    ElementManager::getInstance()->setDragLeave(m_control);
    event->accept();
}

bool DialLabelStub::replaceMessagePopup()
{
    return ItemBeanCommonUtils::showReplaceWindow(window());
}

void DialLabelStub::parseUrls(const QUrl& url, QString& path, QString& target, QString& icon)
{
    ItemBeanCommonUtils::parseUrls(url, path, target, icon);
}

bool DialLabelStub::dropCatalogueAction(const QMimeData* mime)
{
    const QString actionId = mimeText(mime, kActionMime);
    const QString current = getAction();
    // A folder is refused before the replace question, so the user is not asked about something
    // that cannot happen. An empty control skips the question and takes the action directly.
    if (current == ItemBeanActionIds::Folder) {
        BoardDrop::sayRefused(this, BoardDrop::Refusal::FixedKey, m_control);
        return false;
    }
    if (!current.isEmpty() && !replaceMessagePopup())
        return false;

    // Missing or malformed JSON gives an empty object here, so the action is then stored without
    // parameters rather than refused.
    const QJsonObject dragged = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_action_param"))).object();
    const QString name = mimeText(mime, QStringLiteral("application/plugin_action_name"));
    const QString group = mimeText(mime, QStringLiteral("application/plugin_action_group"));
    // Missing or non-numeric text converts to 0 and so means false; "1" means true.
    const bool linkedTitle = mimeText(mime, QStringLiteral("application/plugin_action_linktitle")).toInt() != 0;
    const QString type = mimeText(mime, kTypeMime);
    const PluginActionParameter* catalogue = PluginActionParameter::instance();

    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    if (!BoardDrop::isOnPage(profile)) {
        // Nothing to place the action in: the drop is refused, and the user told why.
        BoardDrop::sayRefused(this, BoardDrop::Refusal::NoPage, m_control);
        return false;
    }
    recordActionSet(actionId, name, group);

    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = actionId;
    action.actionParam = dragged;
    action.viewParam = catalogue->getActionViewParam(actionId, 2);
    action.name = name;
    action.beanType = type;
    action.linkedTitle = linkedTitle;
    action.plugin = catalogue->getPluginInfo(actionId);
    const auto result = ItemBeanProfileManager::instance()->replaceAction(profile, action);
    if (!result.success) {
        BoardDrop::sayNotStored(this, m_control, result);
        return false;
    }
    // Reached only once the profile holds the new action, so the element manager never hears of a
    // drop that was not stored.
    ElementManager::getInstance()->handleActionDrop(m_control, profile.data(), true);
    return true;
}

bool DialLabelStub::dropFile(const QMimeData* mime)
{
    qCDebug(lcDeckBoard) << "DialLabelStub::dropEvent hasUrls";
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty())
        return false;
    if (!BoardDrop::isOnPage(getProfile())) {
        BoardDrop::sayRefused(this, BoardDrop::Refusal::NoPage, m_control);
        return false;
    }
    QString file;
    QString path;
    QString icon;
    // Only the last URL counts: of three files dropped together, the third is bound and the other
    // two are ignored.
    parseUrls(urls.last(), file, path, icon);
    if (!ElementManager::getInstance()->handleUrlDrop(m_control, file, path, icon))
        return false;
    if (m_handler)
        m_handler->onClick(m_control);
    recordActionSet(kOpenAction, PluginActionParameter::instance()->getActionName(kOpenAction),
                    PluginActionParameter::instance()->getActionGroup(kOpenAction));
    return true;
}

void DialLabelStub::dropEvent(QDropEvent* event)
{
    // The drop starts out ignored and is accepted only at the very end, so each early return and
    // each refusal leaves it refused.
    event->ignore();
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    bool accepted = false;
    const QString ownType = BoardDrop::takenType(getActionType(), getInfo() != nullptr, kDial, m_control);
    if (const auto why = BoardDrop::elementDragRefusal(mime, ownType, kDial)) {
        BoardDrop::sayRefused(this, *why, m_control);
    } else if (mime->hasFormat(kMoveMime)) {
        // The drag source swaps once its drag has ended; here the target only takes the drop.
        const QString moved = mimeText(mime, kMoveMime);
        // The moved instance must differ from this control's own, and the types must match. A
        // label dropped on itself carries its own id, is not accepted, and so starts no swap.
        accepted = !moved.isEmpty() && moved != getActionID() && isEnable() && getProfile()
                   && mimeText(mime, kTypeMime) == getActionType();
    } else if (mime->hasFormat(kActionMime)) {
        accepted = dropCatalogueAction(mime);
        if (accepted && m_handler) {
            m_handler->onClick(m_control);
            // A new container action opens at once, as a double click would.
            const BaseInfo* info = getInfo();
            if (info && info->isContainFlowItem())
                m_handler->onDoubleClick(m_control);
        }
    } else if (mime->hasUrls()) {
        // dropFile reports the click to the handler itself, so this branch must not repeat it.
        accepted = dropFile(mime);
    }
    if (!accepted) {
        // A refused drop leaves no highlight behind on this control.
        ElementManager::getInstance()->setDragLeave(m_control);
        return;
    }
    event->setDropAction(event->proposedAction());
    event->accept();
    ElementManager::getInstance()->setDropOn(m_control);
    // Key events go to the focused widget; taking focus lets copy, paste and delete act on this
    // control right after the drop.
    setFocus(Qt::OtherFocusReason);
}

void DialLabelStub::resizeEvent(QResizeEvent*) {}
