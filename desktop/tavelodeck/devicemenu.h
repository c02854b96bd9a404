#pragma once

#include <QMap>
#include <QString>

#include <functional>

class CustomWidgetAction;
struct DeviceInfo;
class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class QWidgetAction;

// The device menu of the main window and its rows: one row per device, online devices above
// offline ones, each section in the order the devices were first added, and the row of the shown
// device checked. The menu and its rows are children of the window.
class DeviceMenu
{
public:
    DeviceMenu(QWidget *window, const QString &onlineTitle, const QString &offlineTitle);

    // A menu entry as a device row (null for the headers and separators), and the device it names.
    static CustomWidgetAction *asRow(QAction *action);
    static DeviceInfo rowInfo(const QAction *action);

    QMenu *menu() const { return m_menu; }
    QActionGroup *group() const { return m_group; }
    // The row of a device, null when it has none.
    CustomWidgetAction *row(const QString &serial) const;
    bool contains(const QString &serial) const { return m_rows.contains(serial); }

    CustomWidgetAction *checkedRow() const { return m_checkedRow; }
    // Checks the row, unchecking the one checked before.
    void setCheckedRow(CustomWidgetAction *row);
    // Checks the row of the device (the one that was checked stays so).
    void checkRowOf(const QString &serial);

    // A device's first row: into its section, with the next order number.
    void addRow(const QString &serial, CustomWidgetAction *row, bool online);
    // Every row into its section by the devices' link state, in the order first added.
    void sort(const std::function<bool(const QString &serial)> &online);
    // The device's row back into its section; a row coming online gets a new order number.
    void place(const QString &serial, bool online);
    // The new name on the device's row.
    void renameRow(const QString &serial, const QString &name);
    // The first row of a real device other than excluded (nor the stand-in deck, standIn).
    QAction *firstRealRow(const QString &excluded, const QString &standIn) const;
    // The device's row leaves the menu and is deleted.
    void removeRow(const QString &serial);

private:
    QMenu *m_menu = nullptr;
    QAction *m_onlineHeader = nullptr;
    QAction *m_offlineSeparator = nullptr;
    QAction *m_offlineHeader = nullptr;
    QAction *m_addDeviceSeparator = nullptr;
    QActionGroup *m_group = nullptr;
    QMap<QString, QWidgetAction *> m_rows;
    qint64 m_rowCounter = 0;
    CustomWidgetAction *m_checkedRow = nullptr;
};
