/*
 * Keeps one editor's record in step with the store and the clock. setData takes a snapshot of the
 * stored record, and updateData compares the edited record with it, stores the differing fields
 * and pushes the record. Cloud requests are tied to their answers by a number: beginCloudRequest
 * sets it and shows the busy state, and finishCloudRequest accepts that number once.
 */
#include "appbaseitemwidget.h"

#include "loadingdialog.h"

#include <devicesyncservice.h>
#include <tikoradatamanagercontroller.h>

namespace {

constexpr int kBusyTimeoutMs = 30000;

int nextRequestNumber()
{
    // GUI thread only; starts above every app type so a number never reads as one.
    static int number = 1000;
    return ++number;
}

} // namespace

AppBaseItemWidget::AppBaseItemWidget(QWidget* parent) : QWidget(parent)
{
    connect(DeviceSyncService::instance(), &DeviceSyncService::appSaveResult, this,
            &AppBaseItemWidget::onAppSaveResult);
}

AppBaseItemWidget::~AppBaseItemWidget() = default;

void AppBaseItemWidget::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    m_sn = sn;
    m_data = std::move(data);
    // The record as the store holds it now: what the editor was given beyond that is its edit.
    const auto stored = m_data ? TikoraDataManagerController::instance()->getAppData(m_sn, m_data->type, false) : nullptr;
    m_storedJson = stored ? stored->toJson() : QJsonObject();
}

void AppBaseItemWidget::updateData(AppDataMsgType type)
{
    if (type != MsgDiyImageOrderChanged)
        emit dataChanged();
    if (type == MsgDiyImageSelected)
        return;
    if (m_data) {
        const QJsonObject json = m_data->toJson();
        QJsonObject changed;
        for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
            // A key missing from the snapshot reads as undefined and so counts as changed. If the
            // store had no record, the first edit therefore stores every field.
            if (m_storedJson.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        }
        if (!changed.isEmpty())
            TikoraDataManagerController::instance()->updateAppFields(m_sn, m_data->type, changed, true);
        // The snapshot moves on, so the next edit is compared with this state and does not store
        // the same fields again.
        m_storedJson = json;
    }
    DeviceSyncService::instance()->pushAppDataToDevice(m_sn, m_data, type);
}

void AppBaseItemWidget::onSaveToDeviceResult(bool, const QString&) {}

void AppBaseItemWidget::onAppSaveResult(const QString& sn, TikoraAppCategory, TikoraAppType type, bool success,
                                        const QString& message)
{
    if (sn != m_sn)
        return;
    const int ownType = m_data ? int(m_data->type) : -1;
    if (int(type) != ownType)
        return;
    onSaveToDeviceResult(success, message);
}

void AppBaseItemWidget::startModalMovieUI()
{
    if (m_loadingDialog)
        return;
    if (isEnabled())
        setEnabled(false);
    auto* dialog = new LoadingDialog(this);
    m_loadingDialog = dialog;
    // The handler remembers its own dialog and clears the member only if it still points there, so
    // a newer indicator is left alone. The pending request number stays, so an answer after the
    // timeout is still accepted.
    connect(dialog, &LoadingDialog::timeout, this, [this, dialog] {
        if (!isEnabled())
            setEnabled(true);
        dialog->deleteLater();
        if (m_loadingDialog == dialog)
            m_loadingDialog = nullptr;
    });
    dialog->startNonBlocking(kBusyTimeoutMs);
}

void AppBaseItemWidget::stopModalMovieUI()
{
    if (!isEnabled())
        setEnabled(true);
    if (m_loadingDialog)
        m_loadingDialog->stop();
}

int AppBaseItemWidget::beginCloudRequest()
{
    // Replaces the number of an earlier request, so only the latest answer is accepted.
    m_pendingRequestType = nextRequestNumber();
    startModalMovieUI();
    return m_pendingRequestType;
}

bool AppBaseItemWidget::finishCloudRequest(int number)
{
    // The check for a negative number keeps -1, the mark for no request, from matching itself.
    if (m_pendingRequestType < 0 || number != m_pendingRequestType)
        return false;
    m_pendingRequestType = -1;
    stopModalMovieUI();
    return true;
}

int AppBaseItemWidget::toSocialPlatform(TikoraAppType type)
{
    switch (int(type)) {
    case AppXiaohongshu: return 6;
    case AppBilibili: return 7;
    case AppWeibo: return 0;
    case AppDouyin: return 8;
    case AppYoutube: return 5;
    case AppInstagram: return 4;
    case AppFacebook: return 2;
    case AppTiktok: return 3;
    case AppX: return 1;
    default: return -1;
    }
}
