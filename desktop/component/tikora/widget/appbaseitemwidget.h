#pragma once

#include <tikoraappdata.h>

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <memory>

class LoadingDialog;

// The common base of the desk clock's app editors: the clock's serial and the record being
// edited, storing and pushing an edit in one call, the clock's answer to a save routed back to the
// editor of that clock and app, and the busy state while the editor waits for the cloud.
class AppBaseItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AppBaseItemWidget(QWidget* parent = nullptr);
    ~AppBaseItemWidget() override;

    virtual void setData(const QString& sn, std::shared_ptr<TikoraAppData> data);
    // Emits dataChanged (not for 6), then stores and pushes (not for 7).
    virtual void updateData(AppDataMsgType type);
    virtual void onSaveToDeviceResult(bool success, const QString& message);

    QString sn() const { return m_sn; }
    std::shared_ptr<TikoraAppData> data() const { return m_data; }
    // The cloud request this editor waits for, -1 when none.
    int pendingRequest() const { return m_pendingRequestType; }
    bool isBusy() const { return m_loadingDialog != nullptr; }
    LoadingDialog* loadingDialog() const { return m_loadingDialog; }

    // The follower service's platform of a social app type, -1 for any other value.
    static int toSocialPlatform(TikoraAppType type);

signals:
    void dataChanged();
    void sizeChanged();

protected:
    // Shows the busy indicator and disables the editor; returns at once. One indicator at a time.
    void startModalMovieUI();
    // Closes the indicator and enables the editor again.
    void stopModalMovieUI();

    // Starts waiting for a new cloud request: a number unique among all editors of the process,
    // which the request carries and its answer echoes. Enters the busy state before the request
    // leaves, so an answer given at once (a request refused before sending) finds it to end.
    int beginCloudRequest();
    // True when number is the request this editor waits for. The wait ends: the busy state is
    // left and a repeated answer to the same request is not taken again. Answers to other
    // requests leave the busy state alone.
    bool finishCloudRequest(int number);

    std::shared_ptr<TikoraAppData> m_data;
    QString m_sn;
    int m_pendingRequestType = -1;
    LoadingDialog* m_loadingDialog = nullptr;

private:
    // The record's JSON form as the editor last had it from the store or gave it there: an edit
    // stores only the keys that differ from it, so the fields other writers changed meanwhile
    // (a load's pictures, the card's switch) stay as they wrote them.
    QJsonObject m_storedJson;

    void onAppSaveResult(const QString& sn, TikoraAppCategory category, TikoraAppType type, bool success,
                         const QString& message);
};
