#pragma once

// What the tool editors' test programs share: the loopback clock and cloud they save through, the
// store's records and the alarm dialog's own loop.
#include "editorpeers.h"

#include <apptheme.h>

#include <apiservice.h>
#include <citydatamanager.h>
#include <customsearchbox.h>
#include <devicesyncservice.h>
#include <loadingdialog.h>
#include <searchbox.h>
#include <searchresultlist.h>
#include <searchwindow.h>
#include <widgetcitysearchmodel.h>
#include <iconlabel.h>
#include <savebutton.h>
#include <switchbutton.h>
#include <tikoradatamanagercontroller.h>
#include <itemtextlabel.h>
#include <linklabel.h>
#include <tikoralocale.h>
#include <toolalarmdialog.h>
#include <toolalarmitemwidget.h>
#include <tooltomatoclockitemwidget.h>
#include <toolweatheritemwidget.h>
#include <toolworldclockitemwidget.h>
#include <tvcombobox.h>
#include <tvpushbutton.h>
#include <validatedinput.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>


namespace {


const QString kSn = QStringLiteral("SN-TOOLS");

// The one tool entry of a partial tools configuration.
inline QJsonObject toolEntry(const ClockSimulator::Request& request)
{
    const QJsonObject infos = QJsonDocument::fromJson(request.body).object().value("toolsInfos").toObject();
    return infos.size() == 1 ? infos.begin()->toObject() : QJsonObject();
}

inline std::shared_ptr<TikoraAppData> storedApp(TikoraAppType type)
{
    return TikoraDataManagerController::instance()->getAppData(kSn, type, false);
}

// Stores the record of that type with the factory's settings, its place in the list and its
// switch kept: a function starts from them whatever an earlier one saved.
inline std::shared_ptr<TikoraAppData> storeFactorySettings(TikoraAppType type)
{
    const auto stored = storedApp(type);
    if (!stored)
        return nullptr;
    const auto fresh = TikoraAppFactory::instance().createApp(type);
    QJsonObject json = fresh->toJson();
    const QJsonObject kept = stored->toJson();
    for (const char* key : {"category", "type", "name", "enabled", "index"})
        json.insert(QLatin1String(key), kept.value(QLatin1String(key)));
    fresh->fromJson(json);
    TikoraDataManagerController::instance()->updateAppData(kSn, fresh, false);
    return storedApp(type);
}

inline void clickSave(ValidatedSaveButton* button)
{
    QTest::mouseClick(button->m_saveButton, Qt::LeftButton);
}

inline QStringList entries(TvComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->popup()->count(); ++i)
        texts << box->popup()->listWidget()->item(i)->text();
    return texts;
}

// Calls `open`, runs `act` on the alarm dialog once it shows (it runs its own modal loop, maybe
// inside `open`), then waits until it has closed.
inline bool runDialog(const std::function<void()>& open, const std::function<void(AlarmEditDialog*)>& act)
{
    bool done = false;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, &done] {
        auto* dialog = qobject_cast<AlarmEditDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(dialog);
        done = true;
    });
    poll->start();
    open();
    return QTest::qWaitFor([&done] { return done && !QApplication::activeModalWidget(); }, 10000);
}

inline std::shared_ptr<ToolAlarmData> alarmRecord(const QList<ToolAlarmItem>& alarms)
{
    auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(TikoraAppFactory::instance().createApp(AppAlarm));
    alarm->alarmList = alarms;
    return alarm;
}

inline ToolAlarmItem alarmItem(const QString& time, const QString& mode = "daily", const QList<int>& days = {},
                        bool enable = true)
{
    ToolAlarmItem item;
    item.time = time;
    item.repeatMode = mode;
    item.repeatDays = days;
    item.enable = enable;
    return item;
}


// Starts the store in a home of its own, the loopback clock (its tools configuration and app
// switch taken) and the cloud.
inline void startToolPeers(ClockSimulator& clock, CloudServer& cloud)
{
    startEditorClockAndCloud(clock, cloud, kSn, "127.0.0.7", {"POST /setToolsConfig", "POST /switchApp"});
}

} // namespace
