/*
 * Builds editor widgets by kind, fills their fields by object name, clicks Save and reads back the
 * status text and icon. startEditorPeers() comes before any save, because it brings up the cloud,
 * the store and the clock that the editors work with. Everything sits in an unnamed namespace, so
 * each source file that includes it has its own g_log.
 */
#pragma once

// What the app editors' test programs share: the loopback clock and cloud they save through, the
// editors made by kind, their inputs and the status line beside their Save.
#include "editorpeers.h"

#include <appbaseitemwidget.h>
#include <appitemeditor.h>
#include <applink.h>
#include <appparameterpanel.h>
#include <devicesyncservice.h>
#include <diymqttitemwidget.h>
#include <loadingdialog.h>
#include <scheduleitemwidget.h>
#include <socialitemwidget.h>
#include <socialweiboitemwidget.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <toolweatheritemwidget.h>
#include <tvcombobox.h>
#include <validatedinput.h>
#include <savebutton.h>

#include <translatorresources.h>

#include <QDir>
#include <QGridLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

namespace {

const QString kSn = QStringLiteral("SN-EDIT");

inline TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

inline QJsonObject body(const ClockSimulator::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

QStringList g_log;

// Once installed, this replaces the previous handler, so messages land in g_log instead of being
// printed. Nothing here empties the list, so it grows over the whole run.
inline void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

enum EditorKind { Mqtt, Social, SocialToken, CalDav, WebCal, Weather, Weibo };

// The widget is created without a parent, so the caller owns it. The type matters only for Social,
// SocialToken, CalDav and the default case, which is where WebCal ends up.
inline AppBaseItemWidget* makeEditor(int kind, int type)
{
    switch (kind) {
    case Mqtt: return new DiyMqttItemWidget;
    case Social: return new SocialItemWidget(TikoraAppType(type));
    case SocialToken: return new SocialTokenItemWidget(TikoraAppType(type));
    case CalDav: return new ScheduleGeneralItemWidget(TikoraAppType(type));
    case Weather: return new ToolWeatherItemWidget;
    case Weibo: return new SocialWeiboItemWidget;
    default: return new ScheduleUrlItemWidget(TikoraAppType(type));
    }
}

inline QLineEdit* input(QWidget* editor, const QString& name)
{
    return editor->findChild<QLineEdit*>(name);
}

inline void fill(QWidget* editor, const QVariantMap& texts)
{
    // Each key must be the object name of a QLineEdit inside the editor, because the lookup result
    // is used without a null check. setText emits textChanged but not textEdited.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        input(editor, it.key())->setText(it.value().toString());
}

inline ValidatedSaveButton* saveRow(QWidget* editor)
{
    // Searches by type alone, through all nested children, so it relies on the editor holding a
    // single save row.
    return editor->findChild<ValidatedSaveButton*>();
}

inline void clickSave(QWidget* editor)
{
    QTest::mouseClick(saveRow(editor)->m_saveButton, Qt::LeftButton);
}

inline QString status(QWidget* editor)
{
    return saveRow(editor)->statusLabel()->text();
}

inline QString statusIcon(QWidget* editor)
{
    return saveRow(editor)->statusLabel()->iconPath();
}

const QString kSuccessIcon = QStringLiteral(":/resource/images/success.svg");
const QString kErrorIcon = QStringLiteral(":/resource/images/alert.svg");

// Starts the loopback cloud and clock, the store in a home of its own, and connects the clock;
// every push the editors make is taken.
inline void startEditorPeers(ClockSimulator& clock, CloudServer& cloud)
{
    // Installed before the peers start, so that messages logged during their startup are captured
    // too.
    qInstallMessageHandler(capture);
    startEditorClockAndCloud(clock, cloud, kSn, "127.0.0.6",
                             {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setMqttConfig",
                              "POST /switchApp", "POST /setDiyImages"});
}

} // namespace
