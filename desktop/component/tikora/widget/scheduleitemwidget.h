#pragma once

#include "appbaseitemwidget.h"

#include <cloudrecords.h>

class QGridLayout;
class ValidatedInput;
class ValidatedSaveButton;

// The editor of a CalDAV calendar account (Feishu, DingTalk, WeCom, iCloud). Save first has the
// cloud fetch the calendar with the entered account; only a successful answer to this editor's
// own request stores the checked account and pushes it to the clock.
class ScheduleGeneralItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    ScheduleGeneralItemWidget(TikoraAppType type, QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> app) override;
    void onSaveToDeviceResult(bool ok, const QString& message) override;
    void saveData();

public slots:
    void validInput();
    void onCalDavEventsReceived(const CalDavRequest& request, const QList<CalendarEvent>& events);
    void onCalDavEventsFetchFailed(const CalDavRequest& request, const ApiError& error);

private:
    bool isOwnAnswer(const CalDavRequest& request);

    ValidatedInput* m_usernameInput = nullptr;
    ValidatedInput* m_passwordInput = nullptr;
    ValidatedInput* m_serverInput = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
    QString m_pendingUsername;
    QString m_pendingPassword;
    QString m_pendingServer;
};

// The editor of a calendar subscription address (Google Calendar, Outlook), checked the same way.
class ScheduleUrlItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    ScheduleUrlItemWidget(TikoraAppType type, QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> app) override;
    void onSaveToDeviceResult(bool ok, const QString& message) override;
    void saveData();

public slots:
    void validInput();
    void onWebCalEventsReceived(const WebCalRequest& request, const QList<CalendarEvent>& events);
    void onWebCalEventsFetchFailed(const WebCalRequest& request, const ApiError& error);

private:
    bool isOwnAnswer(const WebCalRequest& request);

    ValidatedInput* m_urlInput = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
    QString m_pendingUrl;
};
