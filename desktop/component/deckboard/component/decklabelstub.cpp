/*
 * Shows one board control as a text and an icon, and lets its action be dragged away, swapped or
 * replaced by a drop. A move has two halves: the receiving side's dropEvent() only accepts it, and
 * once the drag has ended the source's mouseMoveEvent() calls finishMoveDrag(), which swaps the
 * two records. Catalogue actions and files are stored by the receiving side during the drop
 * itself. The look is worked out from the profile, m_selected and m_defaultText, so it has to be
 * refreshed after one of them changes.
 */
#include "decklabelstub.h"
#include "itembeandragkeys.h"

#include "analytics.h"
#include "baseinfo.h"
#include "boarddrop.h"
#include "boardelementinput.h"
#include "deckboardlog.h"
#include "dinfohelper.h"
#include "elementmanager.h"
#include "itembeanbutton.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "labeltitle.h"
#include "neighbours/pluginactionparameter.h"
#include "roundpixlabel.h"
#include "ui_diallabelwidget.h"

#include <QDrag>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

// Called only after the action has been stored, so a refused or cancelled drop is not counted.
void reportActionSet(const QString& action, const QString& name, const QString& group)
{
    cly::Analytics::getInstance().recordActionSet(action.toStdString(), name.toStdString(), group.toStdString());
}
}  // namespace

DeckLabelStub::DeckLabelStub(QWidget* parent) : Q3XWidgetStub(parent), m_ui(new Ui_DialLabelWidget)
{
    m_ui->setupUi(this);
    // The labels exist only after setupUi(), which makes them children of this widget. They go
    // with it, and the destructor has just the struct of pointers to delete.
    m_text = m_ui->label;
    m_icon = m_ui->label_2;
}

DeckLabelStub::~DeckLabelStub()
{
    delete m_ui;
}

void DeckLabelStub::onCreate()
{
    Q3XWidgetStub::onCreate();
    setText(DInfoHelper::getDefaultLabel(m_control));
    updateStyle();
    setVisiblity(false);
}

void DeckLabelStub::setText(const QString& text)
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    QString shown;
    // An unsupported action overrides whatever text was passed in. m_defaultText records which
    // case was shown, and setTextColor() reads it, so the colour has to be set after the text.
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

QString DeckLabelStub::shownText() const
{
    return m_text->text();
}

void DeckLabelStub::setIcon()
{
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    // Without a profile only the tint is cleared; the picture shown before stays.
    if (!profile) {
        m_icon->setMaskColor(Qt::transparent);
        return;
    }
    if (profile->isQuestionMark()) {
        m_icon->setPixmap(QPixmap(DInfoHelper::getNoSupportIconUrl()));
        m_icon->setMaskColor(Qt::transparent);
        return;
    }
    QString icon = profile->getSvgIconPath();
    if (icon.isEmpty())
        icon = DInfoHelper::getDefaultIconUrl(m_control);
    m_icon->setPixmap(QPixmap(icon));
    // The action's own default picture takes the selection colour.
    const bool tint = m_selected && profile->isSystemDefaultIcon(profile->GetState());
    m_icon->setMaskColor(tint ? QColor(QStringLiteral("#00FFE6")) : QColor(Qt::transparent));
}

void DeckLabelStub::setTextColor()
{
    m_text->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-family: \"SF Pro Text\"; font-weight: 400; "
                                         "line-height: 14px;")
                              .arg(DInfoHelper::getTextColor(m_control, m_defaultText)));
}

void DeckLabelStub::updateStyle()
{
    setIcon();
    // The type selector keeps the background on this widget; a bare rule would be inherited by the
    // text and icon labels as well.
    setStyleSheet(QStringLiteral("DeckLabelStub { border-image: url(%1); }").arg(DInfoHelper::getDefaultBgUrl(m_control)));
    setTextColor();
}

bool DeckLabelStub::setSelected(bool selected)
{
    // The base call comes first because setIcon() reads m_selected for the tint. The restyling
    // runs even when the selection did not change, unlike in setEnable().
    const bool changed = DWidget::setSelected(selected);
    Q3XWidgetStub::updateStyle();
    updateStyle();
    return changed;
}

bool DeckLabelStub::setEnable(bool enabled)
{
    const bool changed = DWidget::setEnable(enabled);
    if (changed) {
        Q3XWidgetStub::updateStyle();
        updateStyle();
    }
    return changed;
}

void DeckLabelStub::update(BaseInfo* info)
{
    if (!info)
        return;
    Q3XWidgetStub::update(info);
    setIcon();
    // The text is the user's title, else the catalogue's name for the action, else the info's own
    // name. When all three are empty, setText() shows the control's default label.
    QString text = info->m_title;
    if (text.isEmpty())
        text = PluginActionParameter::instance()->getActionName(info->m_actionUuid);
    if (text.isEmpty())
        text = info->m_name;
    setText(text);
    setTextColor();
}

void DeckLabelStub::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateStyle();
}

// Takes the same path as a drop delivered by Qt, so the checks in dropEvent() apply here too.
void DeckLabelStub::postDropEvent(QDropEvent* event)
{
    dropEvent(event);
}

void DeckLabelStub::postMouseMoveEvent(QMouseEvent* event)
{
    mouseMoveEvent(event);
}

bool DeckLabelStub::replaceMessagePopup()
{
    return ItemBeanCommonUtils::showReplaceWindow(window());
}

void DeckLabelStub::parseUrls(const QUrl& url, QString& file, QString& path, QString& third)
{
    ItemBeanCommonUtils::parseUrls(url, file, path, third);
}

void DeckLabelStub::mousePressEvent(QMouseEvent* event)
{
    Q3XWidgetStub::mousePressEvent(event);
    // The drag distance is measured from this point. An empty control records none, and
    // mouseMoveEvent() starts no drag from it either.
    if (event->button() == Qt::LeftButton && !getAction().isEmpty())
        m_labelPressPos = event->position().toPoint();
}

void DeckLabelStub::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        Q3XWidgetStub::mouseDoubleClickEvent(event);
}

void DeckLabelStub::mouseMoveEvent(QMouseEvent* event)
{
    if (!BoardElementInput::isDragMove(event, m_labelPressPos))
        return;
    const QString action = getAction();
    // The back key stays where it is.
    if (action.isEmpty() || action == ItemBeanActionIds::PageBack)
        return;
    // Taken before the drag runs, because exec() processes events until the drop and the label may
    // be gone or show another record by then.
    const QSharedPointer<ItemBeanProfile> source = getProfile();

    auto* drag = new QDrag(this);
    // Qt deletes the drag once it has run; the label may be gone by then.
    drag->setParent(nullptr);
    const QPixmap picture = m_icon->pixmap().scaled(m_icon->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    BoardDrop::dressMoveDrag(drag, picture, getActionID(), getActionType());
    // Follows the object under the pointer while the drag runs. Both QPointers turn null if their
    // object is deleted meanwhile, which is why they are tested only after exec() has returned.
    QPointer<QObject> target;
    connect(drag, &QDrag::targetChanged, drag, [&target](QObject* t) { target = t; });
    QPointer<DeckLabelStub> self(this);
    if (drag->exec(Qt::MoveAction) != Qt::MoveAction || !target || !self)
        return;
    finishMoveDrag(target.data(), source);
}

void DeckLabelStub::finishMoveDrag(QObject* target, QSharedPointer<ItemBeanProfile> source)
{
    // The drop may have landed on a child of the receiving element or key.
    ItemBeanButton* key = nullptr;
    DWidget* element = nullptr;
    // Climbs from the object that took the drop to the first board element or grid key. For a
    // label inside a key, the first step finds nothing and a later parent gives the key.
    for (QObject* o = target; o && !key && !element; o = o->parent()) {
        element = qobject_cast<DWidget*>(o);
        if (!element)
            key = qobject_cast<ItemBeanButton*>(o);
    }
    QSharedPointer<ItemBeanProfile> targetProfile;
    if (element)
        targetProfile = element->getProfile();
    else if (key)
        targetProfile = key->getProfile();
    // Nothing is swapped when the drop landed outside an element or key, or when one side has no
    // record.
    if (!targetProfile || !source)
        return;
    const auto swapped = ElementManager::getInstance()->swapPosition(targetProfile, source);
    if (!swapped.success) {
        BoardDrop::sayNotStored(qobject_cast<QWidget*>(target), targetProfile->m_control, swapped);
        return;
    }
    // Only a grid key is refreshed and selected here; for an element the work ends with the swap.
    if (key) {
        key->updateState(targetProfile->GetState());
        key->updateStyleSheet(true);
        SelectedButton::instance()->update(key);
        emit key->sigItemClicked(targetProfile);
        // The grid key is the one selection now.
        ElementManager::getInstance()->clearSelected();
    }
}

void DeckLabelStub::dragMoveEvent(QDragMoveEvent* event)
{
    // Each move is accepted whatever is dragged, since Qt delivers no drop after a refused move
    // and dropEvent() is where a refusal gets its reason.
    event->setDropAction(event->proposedAction());
    event->accept();
    startTimer();
}

void DeckLabelStub::dragLeaveEvent(QDragLeaveEvent* event)
{
    ElementManager::getInstance()->setDragLeave(m_control);
    event->accept();
    stopTimer();
}

bool DeckLabelStub::dropCatalogueAction(const QMimeData* mime)
{
    const QString actionId = mimeText(mime, kActionMime);
    // Nothing to place the action into: the drop is not taken.
    const QSharedPointer<ItemBeanProfile> profile = getProfile();
    if (!BoardDrop::isOnPage(profile)) {
        BoardDrop::sayRefused(this, BoardDrop::Refusal::NoPage, m_control);
        return false;
    }
    if (getAction() == ItemBeanActionIds::Folder) {
        BoardDrop::sayRefused(this, BoardDrop::Refusal::FixedKey, m_control);
        return false;
    }
    // An occupied control asks first, and a "no" ends the drop without a notice. The question
    // comes after the checks above, so the user is not asked about a drop that they would refuse
    // anyway.
    if (!getAction().isEmpty() && !replaceMessagePopup())
        return false;

    const QString name = mimeText(mime, QStringLiteral("application/plugin_action_name"));
    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = actionId;
    // Missing or malformed parameter data gives an empty object here, not a failure.
    action.actionParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_action_param"))).object();
    action.viewParam = PluginActionParameter::instance()->getActionViewParam(actionId, 2);
    action.name = name;
    action.beanType = mimeText(mime, kTypeMime);
    // The flag travels as text: "1" turns the linked title on, while "0", a missing value or one
    // that is not a number leaves it off.
    action.linkedTitle = mimeText(mime, QStringLiteral("application/plugin_action_linktitle")).toInt() != 0;
    action.plugin = PluginActionParameter::instance()->getPluginInfo(actionId);
    const auto result = ItemBeanProfileManager::instance()->replaceAction(profile, action);
    if (!result.success) {
        BoardDrop::sayNotStored(this, m_control, result);
        return false;
    }
    reportActionSet(actionId, name, mimeText(mime, QStringLiteral("application/plugin_action_group")));
    ElementManager* registry = ElementManager::getInstance();
    // From here on the store has taken the action, so the registry and the handler are told about
    // a change that has happened.
    registry->handleActionDrop(m_control, profile.data(), true);
    if (m_handler) {
        m_handler->onClick(m_control);
        // A new container opens at once, as a double click on it would.
        if (profile->isContainFlowItem())
            m_handler->onDoubleClick(m_control);
    }
    return true;
}

bool DeckLabelStub::dropFile(const QMimeData* mime)
{
    qCDebug(lcDeckBoard) << "DeckLabelStub::dropEvent hasUrls";
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty())
        return false;
    // The page is checked before the path is parsed and handed to the registry, so a control
    // without a page gets its own notice.
    if (!BoardDrop::isOnPage(getProfile())) {
        BoardDrop::sayRefused(this, BoardDrop::Refusal::NoPage, m_control);
        return false;
    }
    QString file;
    QString path;
    QString third;
    parseUrls(urls.last(), file, path, third);
    if (!ElementManager::getInstance()->handleUrlDrop(m_control, file, path, third))
        return false;
    if (m_handler)
        m_handler->onClick(m_control);
    reportActionSet(kOpenAction, PluginActionParameter::instance()->getActionName(kOpenAction),
                    PluginActionParameter::instance()->getActionGroup(kOpenAction));
    return true;
}

void DeckLabelStub::dropEvent(QDropEvent* event)
{
    m_hoverPending = false;
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    ElementManager* registry = ElementManager::getInstance();
    bool accepted = false;
    // The drop answers as the drag enter did: a drop this control would not have taken at the
    // start of the drag is refused here too.
    if (acceptsDrag(mime)) {
        if (mime->hasFormat(kMoveMime)) {
            // The drag source swaps once its drag has ended; here the target only takes the drop.
            const QString moved = mimeText(mime, kMoveMime);
            // Accepting is all that happens for a move. A disabled control, or one that is handed
            // its own action, turns it down, and the source then swaps nothing.
            accepted = !moved.isEmpty() && moved != getActionID() && isEnable();
        } else if (mime->hasFormat(kActionMime)) {
            accepted = dropCatalogueAction(mime);
        } else if (mime->hasUrls()) {
            accepted = dropFile(mime);
        }
    } else if (const auto why = BoardDrop::elementDragRefusal(mime, takenType(), DeviceType)) {
        BoardDrop::sayRefused(this, *why, m_control);
    }
    if (!accepted) {
        // A refused drop leaves no drag highlight behind.
        registry->setDragLeave(m_control);
        // An ignored drop makes the source's exec() return something other than MoveAction, which
        // stops mouseMoveEvent() before the swap.
        event->ignore();
        return;
    }
    // The action set here is what exec() returns at the source; for a move between elements it has
    // to be MoveAction for the swap to follow.
    event->setDropAction(event->proposedAction());
    event->accept();
    registry->setDropOn(m_control);
    setFocus(Qt::OtherFocusReason);
}

// The empty body replaces the inherited handler, so a resize runs none of its code for this label.
void DeckLabelStub::resizeEvent(QResizeEvent*) {}
