#pragma once

#include "appbaseitemwidget.h"

#include <cloudrecords.h>

class QGridLayout;
class ValidatedInput;
class ValidatedSaveButton;

// The editor of a follower app that needs the account's user id alone. Save first asks the cloud
// for the account's followers; only a positive answer to this editor's own request stores the
// checked account and pushes it to the clock.
class SocialItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    SocialItemWidget(TikoraAppType type, QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> app) override;
    void onSaveToDeviceResult(bool ok, const QString& message) override;

public slots:
    void validInput();
    void onFollowerInfoReceived(const FollowerRequest& request, const FollowerInfo& info);
    void onFollowerInfoFetchFailed(const FollowerRequest& request, const ApiError& error);

protected:
    SocialItemWidget(TikoraAppType type, bool withToken, QWidget* parent);

private:
    bool isOwnAnswer(const FollowerRequest& request);
    void saveData();

    TikoraAppType m_type;
    ValidatedInput* m_userIdInput = nullptr;
    ValidatedInput* m_tokenInput = nullptr; // the token editor's only
    ValidatedSaveButton* m_saveButton = nullptr;
    QString m_pendingUserId;
    QString m_pendingToken;
};

// The editor of a follower app that needs an access token besides the user id.
class SocialTokenItemWidget : public SocialItemWidget
{
    Q_OBJECT
public:
    SocialTokenItemWidget(TikoraAppType type, QWidget* parent = nullptr);
};
