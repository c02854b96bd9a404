#pragma once

#include "appbaseitemwidget.h"

class QSpinBox;
class ValidatedSaveButton;

// The editor of the Pomodoro timer and the BUSY clock: working and break phases in minutes.
class ToolTomatoClockItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    ToolTomatoClockItemWidget(TikoraAppType type, QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool success, const QString& message) override;

    TikoraAppType appType() const { return m_type; }
    QSpinBox* busyInput() const { return m_busy; }
    QSpinBox* restInput() const { return m_rest; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }

private:
    void onSave();

    TikoraAppType m_type;
    QSpinBox* m_busy = nullptr;
    QSpinBox* m_rest = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
};
