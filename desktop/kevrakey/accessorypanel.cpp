#include "accessorypanel.h"

#include "accessorypanellog.h"

#include <devicecontrolitem.h>
#include <devicecontrolregistry.h>
#include <isignal.h>
#include <itembeanprofile.h>
#include <pluginslotwidget.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

// The pictures live in this static library; the linker keeps them only when asked for.
static void initAccessoryPanelResources()
{
    Q_INIT_RESOURCE(kevrakey);
    Q_INIT_RESOURCE(turnlet);
}

AccessoryPanel::AccessoryPanel(QWidget* parent) : QWidget(parent)
{
    initAccessoryPanelResources();
}

AccessoryPanel::~AccessoryPanel() = default;

void AccessoryPanel::buildControls(const QString& model, const QList<ControlRow>& rows, int indicatorMode,
                                   const char* panelName)
{
    QHash<QString, QPixmap> images;
    for (const ControlRow& row : rows) {
        DeviceControlDescriptor descriptor;
        if (!DeviceControlRegistry::instance().findByControl(model, static_cast<DeckControl>(row.control),
                                                             &descriptor)) {
            qCWarning(lcAccessoryPanel).noquote() << QStringLiteral("Missing %1 control descriptor").arg(panelName);
            continue;
        }
        if (!images.contains(row.selectionImage))
            images.insert(row.selectionImage, QPixmap(row.selectionImage));
        DeviceControlItemViewParts parts;
        parts.pictureLabel = row.icon;
        parts.slot = row.slot;
        parts.indicator = row.indicator;
        parts.indicatorAlwaysShown = indicatorMode;
        auto* item = new DeviceControlItem(
            descriptor, parts, DeviceControlItemAppearance::standard(QPixmap(), images.value(row.selectionImage)), this);
        if (!item->isValid()) {
            qCWarning(lcAccessoryPanel).noquote() << QStringLiteral("Unable to initialize %1 control").arg(panelName);
            delete item;
            continue;
        }
        item->setIndicatorAllowed(true);
        m_controls.append(item);
        connectItem(item);
    }
}

void AccessoryPanel::connectItem(DeviceControlItem* item)
{
    connect(item, &DeviceControlItem::selectionChanged, this, &AccessoryPanel::onItemSelectionChanged);
    connect(item, &DeviceControlItem::supportStateChanged, this, &AccessoryPanel::onItemSupportStateChanged);
    connect(item, &DeviceControlItem::clicked, this, [this](QSharedPointer<ItemBeanProfile> profile) {
        if (listener)
            listener->onItemClicked(profile);
    });
    connect(item, &DeviceControlItem::doubleClicked, this, [this](QSharedPointer<ItemBeanProfile> profile) {
        if (listener)
            listener->onItemDoubleClicked(profile);
    });
    connect(item, &DeviceControlItem::addChildPage, this, [this](const QString& a, const QString& b) {
        if (listener)
            listener->onAddChildPage(a, b);
    });
    connect(item, &DeviceControlItem::deleteItem, this, [this](QSharedPointer<ItemBeanProfile> profile) {
        if (listener)
            listener->onItemDelete(profile);
    });
    connect(item, &DeviceControlItem::pastedItem, this, [this](QSharedPointer<ItemBeanProfile> profile, bool selected) {
        if (listener)
            listener->onItemPasted(profile, selected);
    });
    // A changed action goes to the device again.
    connect(item, &DeviceControlItem::actionParamUpdateRequested, this, [this](QSharedPointer<ItemBeanProfile> profile) {
        if (listener)
            listener->onLoadButtonFuntion(profile);
    });
}

void AccessoryPanel::onItemSelectionChanged(bool selected)
{
    auto* item = qobject_cast<DeviceControlItem*>(sender());
    if (!item)
        return;
    if (selected) {
        if (m_selected && m_selected != item)
            m_selected->setSelected(false);
        m_selected = item;
    } else if (m_selected == item) {
        m_selected = nullptr;
    }
}

void AccessoryPanel::onItemSupportStateChanged(bool supported)
{
    Q_UNUSED(supported)
    auto* item = qobject_cast<DeviceControlItem*>(sender());
    if (!item || item != m_selected)
        return;
    item->setSelected(false);
    if (listener)
        listener->onClearContent();
}

void AccessoryPanel::mousePressEvent(QMouseEvent* event)
{
    // A press beside every control ends the selection and empties the editor.
    if (!m_selected)
        return;
    QWidget* under = QApplication::widgetAt(event->globalPosition().toPoint());
    if (!under || DeviceControlItem::fromWidget(under))
        return;
    m_selected->setSelected(false);
    if (listener)
        listener->onClearContent();
}

void AccessoryPanel::setProfiles(const QHash<QString, QSharedPointer<ItemBeanProfile>>& profiles)
{
    clearSelected();
    for (DeviceControlItem* item : std::as_const(m_controls)) {
        QSharedPointer<ItemBeanProfile> profile = profiles.value(item->getKeyPosString());
        if (profile && profile->m_beanType == item->getType()) {
            item->setProfile(profile);
            if (listener)
                listener->onLoadButtonFuntion(profile);
        } else {
            item->clear();
        }
    }
}

void AccessoryPanel::onLoadButtonFuntions()
{
    for (DeviceControlItem* item : std::as_const(m_controls)) {
        const QSharedPointer<ItemBeanProfile> profile = item->getProfile();
        if (listener && profile)
            listener->onLoadButtonFuntion(profile);
    }
}

void AccessoryPanel::deleteItemProfile(const QString& keyPosition)
{
    if (keyPosition.isEmpty())
        return;
    for (DeviceControlItem* item : std::as_const(m_controls)) {
        if (item->getKeyPosString() == keyPosition) {
            item->onDelete();
            return;
        }
    }
}

bool AccessoryPanel::isContains(QSharedPointer<ItemBeanProfile>& profile) const
{
    return std::any_of(m_controls.cbegin(), m_controls.cend(),
                       [&profile](DeviceControlItem* item) { return item->getProfile() == profile; });
}

void AccessoryPanel::setSelected(QSharedPointer<ItemBeanProfile>& profile)
{
    for (DeviceControlItem* item : std::as_const(m_controls)) {
        if (item->getProfile() == profile) {
            item->setSelected(true);
            if (listener)
                listener->onItemClicked(profile);
            return;
        }
    }
}

bool AccessoryPanel::isContains(const QString& keyPosition) const
{
    return std::any_of(m_controls.cbegin(), m_controls.cend(),
                       [&keyPosition](DeviceControlItem* item) { return item->getKeyPosString() == keyPosition; });
}

void AccessoryPanel::setSelected(const QString& keyPosition)
{
    for (DeviceControlItem* item : std::as_const(m_controls)) {
        if (item->getKeyPosString() == keyPosition) {
            item->setSelected(true);
            if (listener && item->getProfile())
                listener->onItemClicked(item->getProfile());
            return;
        }
    }
}

void AccessoryPanel::clearSelected()
{
    if (m_selected)
        m_selected->setSelected(false);
}

void AccessoryPanel::setSlotEnable(const QString& kind, bool enable)
{
    for (DeviceControlItem* item : std::as_const(m_controls)) {
        if (enable) {
            if (!item->isEnabled())
                item->setEnabled(true);
        } else if (item->getType() != kind) {
            item->setEnabled(false);
        }
    }
}

void AccessoryPanel::setIndicatorAndSlotVisible(bool visible)
{
    for (DeviceControlItem* item : std::as_const(m_controls))
        item->setIndicatorAllowed(visible);
}

bool AccessoryPanel::isItemWidget(QWidget* widget) const
{
    return DeviceControlItem::fromWidget(widget) != nullptr;
}
