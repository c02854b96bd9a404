#pragma once

#include "appbaseitemwidget.h"

class QVBoxLayout;
class TvPushButton;
class ValidatedSaveButton;

// The alarm app's editor: up to three alarms, each switched on or off or removed, added through
// the alarm dialog and sent with Save.
class ToolAlarmItemWidget : public AppBaseItemWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxAlarms = 3;

    explicit ToolAlarmItemWidget(QWidget* parent = nullptr);

    void setData(const QString& sn, std::shared_ptr<TikoraAppData> data) override;
    void onSaveToDeviceResult(bool success, const QString& message) override;

    // Adds an alarm to the list being edited; a fourth is refused with a notice.
    bool addAlarm(const ToolAlarmItem& item);
    void removeAlarm(int position);
    void setAlarmEnabled(int position, bool enabled);
    const QList<ToolAlarmItem>& alarms() const { return m_alarms; }

    TvPushButton* addButton() const { return m_addButton; }
    ValidatedSaveButton* saveButton() const { return m_saveButton; }

    // "07:30" and the repeat mode's name, as a row shows an alarm.
    static QString describe(const ToolAlarmItem& item);

private:
    void rebuildRows();
    void onAdd();
    void onSave();

    QList<ToolAlarmItem> m_alarms;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    TvPushButton* m_addButton = nullptr;
    ValidatedSaveButton* m_saveButton = nullptr;
};
