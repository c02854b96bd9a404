/*
 * Keeps the device menu as two runs of rows, each ended by a separator, and moves a row by
 * inserting it before the separator of its section. m_rows finds a row by serial, while the
 * DeviceInfo in the row's data says which device it stands for, so the two have to agree. addRow()
 * comes first for a device; place() then follows its link state, and sort() rebuilds the order of
 * all rows.
 */
#include "devicemenu.h"

#include "deviceiolog.h"

#include <customwidgetaction.h>
#include <deviceinfo.h>

#include <QActionGroup>
#include <QMenu>
#include <QTimer>

#include <algorithm>

CustomWidgetAction *DeviceMenu::asRow(QAction *action)
{
    return qobject_cast<CustomWidgetAction *>(action);
}

DeviceInfo DeviceMenu::rowInfo(const QAction *action)
{
    return action ? action->data().value<DeviceInfo>() : DeviceInfo();
}

DeviceMenu::DeviceMenu(QWidget *window, const QString &onlineTitle, const QString &offlineTitle)
{
    m_menu = new QMenu(window);
    m_menu->setObjectName(QStringLiteral("deviceMenu"));
    m_onlineHeader = m_menu->addAction(onlineTitle);
    m_onlineHeader->setEnabled(false);
    m_offlineSeparator = m_menu->addSeparator();
    m_offlineHeader = m_menu->addAction(offlineTitle);
    m_offlineHeader->setEnabled(false);
    m_addDeviceSeparator = m_menu->addSeparator();
    m_group = new QActionGroup(window);
    // Exclusion is off because m_checkedRow keeps track of the checked row instead.
    m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

CustomWidgetAction *DeviceMenu::row(const QString &serial) const
{
    return asRow(m_rows.value(serial));
}

void DeviceMenu::setCheckedRow(CustomWidgetAction *row)
{
    // Null leaves no row checked, and passing the row that is already checked does not uncheck it
    // first.
    if (m_checkedRow && m_checkedRow != row)
        m_checkedRow->setChecked(false);
    m_checkedRow = row;
    if (row)
        row->setChecked(true);
}

void DeviceMenu::checkRowOf(const QString &serial)
{
    for (QAction *action : m_group->actions()) {
        if (rowInfo(action).uuid != serial)
            continue;
        if (auto *row = qobject_cast<CustomWidgetAction *>(action)) {
            m_checkedRow = row;
            row->setChecked(true);
        }
        break;
    }
}

void DeviceMenu::addRow(const QString &serial, CustomWidgetAction *row, bool online)
{
    m_menu->insertAction(online ? m_offlineSeparator : m_addDeviceSeparator, row);
    m_group->addAction(row);
    m_rows.insert(serial, row);
    // Numbers start at 1 and are not reused, so a later row sorts after an earlier one.
    row->sortOrder = ++m_rowCounter;
}

void DeviceMenu::sort(const std::function<bool(const QString &serial)> &online)
{
    // Each group lists its devices in the order they were first added; the link state may have
    // moved a device between the groups since the menu was last open.
    QList<QWidgetAction *> rows = m_rows.values();
    const auto order = [](const QWidgetAction *row) {
        const auto *custom = qobject_cast<const CustomWidgetAction *>(row);
        // A row of another type counts as 0 and so sorts before the numbered ones.
        return custom ? static_cast<quint64>(custom->sortOrder) : quint64(0);
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&order](const QWidgetAction *a, const QWidgetAction *b) { return order(a) < order(b); });
    for (QWidgetAction *row : std::as_const(rows)) {
        const DeviceInfo info = rowInfo(row);
        // Rows are put back at the end of their section in ascending order, which rebuilds both
        // sections in one pass: 1 online, 2 offline and 3 online give 1, 3 above and 2 below.
        m_menu->removeAction(row);
        m_menu->insertAction(online(info.uuid) ? m_offlineSeparator : m_addDeviceSeparator, row);
    }
}

void DeviceMenu::place(const QString &serial, bool online)
{
    CustomWidgetAction *device = row(serial);
    if (!device)
        return;
    const QList<QAction *> entries = m_menu->actions();
    const int at = entries.indexOf(device);
    // The position tells the section: with the online header at 0, a row at 1 and the separator at
    // 2, the row is online. A row that is not in the menu has -1 and goes on to be inserted.
    const bool inOnline = at >= 0 && at < entries.indexOf(m_offlineSeparator);
    if (at >= 0 && inOnline == online)
        return;
    m_menu->removeAction(device);
    m_menu->insertAction(online ? m_offlineSeparator : m_addDeviceSeparator, device);
    // A row going offline keeps its number, and the next sort() ranks it by that.
    if (online)
        device->sortOrder = ++m_rowCounter;
}

void DeviceMenu::renameRow(const QString &serial, const QString &name)
{
    const QList<QAction *> entries = m_menu->actions();
    for (QAction *entry : entries) {
        qCDebug(lcDeviceIo) << "action->text()=" << entry->text();
        CustomWidgetAction *row = asRow(entry);
        if (!row)
            continue;
        DeviceInfo info = rowInfo(row);
        if (info.uuid != serial)
            continue;
        info.name = name;
        // rowInfo() returned a copy, so the changed record has to be stored back.
        row->setData(QVariant::fromValue(info));
        row->setTextEx(name);
        break;
    }
}

QAction *DeviceMenu::firstRealRow(const QString &excluded, const QString &standIn) const
{
    const QList<QAction *> entries = m_menu->actions();
    for (QAction *entry : entries) {
        CustomWidgetAction *row = asRow(entry);
        if (!row || row->actionGroup() != m_group)
            continue;
        const QString serial = rowInfo(row).uuid;
        if (!serial.isEmpty() && serial != excluded && serial != standIn)
            return row;
    }
    return nullptr;
}

void DeviceMenu::removeRow(const QString &serial)
{
    CustomWidgetAction *row = asRow(m_rows.take(serial));
    // Without an entry in m_rows the group is searched by the serial in the row data, which still
    // finds a row that did not come through addRow().
    if (!row) {
        const QList<QAction *> rows = m_group->actions();
        for (QAction *entry : rows) {
            if (rowInfo(entry).uuid == serial) {
                row = asRow(entry);
                break;
            }
        }
    }
    if (!row)
        return;
    // This is a plain pointer and would dangle once the row is deleted.
    if (m_checkedRow == row)
        m_checkedRow = nullptr;
    m_group->removeAction(row);
    m_menu->removeAction(row);
    // Deletion waits for the event loop, so a row whose own signal led here outlives that call.
    row->deleteLater();
    // The resize runs once control is back in the event loop; with m_menu as context it is dropped
    // if the menu is gone by then.
    QTimer::singleShot(0, m_menu, [menu = m_menu] { menu->adjustSize(); });
}
