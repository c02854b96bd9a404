#pragma once

// What the desk clock module's panel test programs share: the store in a home of its own,
// loopback clocks connected to the real synchronisation service, and the side bar's, list's and
// cards' helpers.
#include "privatehome.h"
#include "clocksimulator.h"
#include "windowreadability.h"

#include <appconfigpanel.h>
#include <iconlabel.h>
#include <offlinemaskwidget.h>
#include <appitemeditor.h>
#include <appparameterpanel.h>
#include <configpanel.h>
#include <customsearchbox.h>
#include <customtreeview.h>
#include <searchwindow.h>
#include <devicegeneralsettingswidget.h>
#include <deviceinfowidget.h>
#include <devicesettinspanel.h>
#include <devicesyncservice.h>
#include <itemtextlabel.h>
#include <savebutton.h>
#include <switchbutton.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <tvcombobox.h>
#include <tvpushbutton.h>
#include <validatedinput.h>

#include <QDir>
#include <QDrag>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

using IndexMap = QMap<int, int>;

namespace {

const QString kAppsGroup = QStringLiteral("com.tavelo.clock.applicationmanagement");
const QString kSettingsGroup = QStringLiteral("com.tavelo.clock.devicesettings");

inline TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

inline QString fixture(const QString& name)
{
    return QStringLiteral(TAVELO_TEST_DATA_DIR "/bundles/") + name;
}

// Every row the tree shows, groups and actions, in model order.
inline QStringList shownRows(const CustomTreeView& tree)
{
    QStringList rows;
    QStandardItemModel* model = tree.model();
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        if (!tree.isRowHidden(g, QModelIndex()))
            rows << group.data().toString();
        for (int a = 0; a < model->rowCount(group); ++a)
            if (!tree.isRowHidden(a, group))
                rows << model->index(a, 0, group).data().toString();
    }
    return rows;
}

inline QModelIndex actionIndex(const CustomTreeView& tree, int group, int action)
{
    return tree.model()->index(action, 0, tree.model()->index(group, 0));
}

inline void setHiddenSetting(const QStringList& ids)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "tavelo", "Tikora");
    if (ids.isEmpty())
        settings.remove("ActionTreeHideItems");
    else
        settings.setValue("ActionTreeHideItems", ids);
}

inline QStringList hiddenSetting()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "tavelo", "Tikora");
    return settings.value("ActionTreeHideItems").toStringList();
}

inline std::shared_ptr<NodeData> node(const QString& group, const QString& entry, const QString& groupName = "Group",
                               const QString& entryName = "Entry")
{
    auto n = std::make_shared<NodeData>();
    n->name = entryName;
    n->uuid = entry;
    n->parent = std::make_shared<NodeData>();
    n->parent->name = groupName;
    n->parent->uuid = group;
    return n;
}

// True when every member of `expected` is in `actual` with the same value (objects compared
// member by member, so an expectation may name only part of a body).
inline bool containsJson(const QJsonValue& actual, const QJsonValue& expected)
{
    if (expected.isObject()) {
        if (!actual.isObject())
            return false;
        const QJsonObject a = actual.toObject();
        const QJsonObject e = expected.toObject();
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!a.contains(it.key()) || !containsJson(a.value(it.key()), it.value()))
                return false;
        return true;
    }
    return actual == expected;
}

inline QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A clock on loopback that accepts every push, connected to the synchronisation service. It is
// new to the store: what an earlier run of the same function stored for it is forgotten first.
struct ConnectedClock
{
    ClockSimulator sim;
    QString sn;

    bool start(const QString& serial, const char* address)
    {
        sn = serial;
        store()->removeDevice(sn, false);
        if (!sim.listen(QHostAddress(QString::fromLatin1(address)), 0))
            return false;
        for (const char* path : {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setConfig",
                                 "POST /switchApp"})
            sim.setAnswer(path, 200, R"({"code":200})");
        DeviceSyncService::instance()->connectDevice(sn, sim.host(), sim.port());
        return DeviceSyncService::instance()->isDeviceConnected(sn);
    }
};

// Drags a card of the list to a row by the events a real drop delivers to the list.
inline void dragCard(AppParameterPanel* list, TikoraAppType type, int row)
{
    QWidget* content = list->scrollContent();
    const QList<TikoraAppType> order = list->order();
    QPoint target(20, 0);
    if (row < order.size())
        target.setY(qMax(0, list->card(order.at(row))->geometry().top()));
    else
        target.setY(list->card(order.last())->geometry().bottom() + 2);
    QMimeData mime;
    mime.setData(kAppItemMimeType, QByteArray::number(int(type)));
    const QPoint start = list->card(type)->geometry().center();
    QDragEnterEvent enter(start, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content, &enter);
    QDragMoveEvent move(target, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content, &move);
    QDropEvent drop(target, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content, &drop);
}

inline void setIndexes(const QString& sn, TikoraAppCategory category, const QMap<int, int>& indexOfType)
{
    QList<std::shared_ptr<TikoraAppData>> records = store()->getAppDataByCategory(sn, category, false);
    for (auto& record : records)
        if (indexOfType.contains(record->type))
            record->index = indexOfType.value(record->type);
    store()->updateAppDataByCategory(sn, records, category, false);
}


// The tools page of a new, connected clock, shown as the content panel shows it (what an earlier
// run stored for the clock forgotten first).
inline bool showToolsPage(AppConfigPanel& page, const QString& sn)
{
    store()->removeDevice(sn, false);
    store()->addDevice(sn, false);
    page.setCategory(CategoryTools);
    page.setDevice(sn);
    page.refreshData(sn);
    page.setDeviceConnectState(sn, true);
    page.resize(1000, 900);
    page.show();
    return QTest::qWaitForWindowExposed(&page);
}

class TikoraPanelsFixture : public QObject
{
protected:
    void prepareCase();
    void prepareFunction();
    QTemporaryDir m_settingsDir;
    int m_clockAddress = 40;
    const char* nextAddress();
    QByteArray m_address;
};

inline void TikoraPanelsFixture::prepareCase()
{
    // The store writes its data file; keep it out of the user's folders.
    usePrivateHome();
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    store()->start();
}

inline void TikoraPanelsFixture::prepareFunction()
{
    setHiddenSetting({});
    TikoraLocale::instance()->m_locale = QStringLiteral("en_US");
}

inline const char* TikoraPanelsFixture::nextAddress()
{
    m_address = QByteArray("127.0.0.") + QByteArray::number(++m_clockAddress);
    return m_address.constData();
}

} // namespace
